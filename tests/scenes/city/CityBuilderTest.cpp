/*
 * Turns city plans into world objects and compares the two: parents, tags, colliders, sizes,
 * shutters and markers. The CityBuilderTest cases share one plan, one world and one set of object
 * lists held in statics, so a case that moves something must put it back. The later cases plan a
 * small 3 by 3 city in a world of their own, because they depend on when the city appears relative
 * to waking, scene loading and the next frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/city/CityBuilder.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// One default city built once for the whole suite: building is deterministic and these
// tests only look at what was built.
class CityBuilderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The plan comes first because buildCity reads it, and it is kept afterwards as the source
        // of the expected counts and sizes.
        plan_ = std::make_unique<scenes::CityPlan>(scenes::planCity(scenes::CityConfig{}));
        world_ = std::make_unique<platform::World>();
        objects_ = std::make_unique<scenes::CityObjects>(scenes::buildCity(*world_, *plan_));
    }
    static void TearDownTestSuite() {
        // Torn down in the reverse order of building: the lists refer to objects that live in the
        // world, so they go before it.
        objects_.reset();
        world_.reset();
        plan_.reset();
    }
    static const scenes::CityPlan& plan() { return *plan_; }
    static const scenes::CityObjects& city() { return *objects_; }
    static GameObject& root() { return *city().root; }

    static std::unique_ptr<scenes::CityPlan> plan_;
    static std::unique_ptr<platform::World> world_;
    static std::unique_ptr<scenes::CityObjects> objects_;
};

std::unique_ptr<scenes::CityPlan> CityBuilderTest::plan_;
std::unique_ptr<platform::World> CityBuilderTest::world_;
std::unique_ptr<scenes::CityObjects> CityBuilderTest::objects_;

TEST_F(CityBuilderTest, everything_hangs_under_one_root_named_City) {
    EXPECT_EQ(root().name(), "City");
    for (const auto& object : world_->objects()) {
        EXPECT_EQ(&object->transform().root(), &root().transform()) << object->name();
    }
}

TEST_F(CityBuilderTest, every_trigger_sits_on_layer_two_and_carries_its_exact_tag) {
    std::map<std::string, std::size_t> triggersByTag;
    for (platform::Collider* collider : root().GetComponentsInChildren<platform::Collider>()) {
        if (!collider->isTrigger()) {
            continue;
        }
        const GameObject& object = collider->gameObject();
        EXPECT_EQ(object.layer(), platform::kIgnoreRaycastLayer) << object.name();
        ++triggersByTag[object.tag()];
    }
    EXPECT_EQ(triggersByTag["pool"], plan().water.size());
    EXPECT_EQ(triggersByTag["GunShopingPoint"], plan().shops.size());
    EXPECT_EQ(triggersByTag["healthBag"], plan().healthBags.size());
    EXPECT_EQ(triggersByTag["Untagged"], plan().garages.size()) << "one shutter trigger each";
    // Looking up a tag with square brackets adds it with a count of zero, so the four lines above
    // guarantee four entries. A fifth can then come only from a trigger with some other tag.
    EXPECT_EQ(triggersByTag.size(), 4u) << "no trigger with another tag";

    for (const auto& list : {city().water, city().gunShops, city().healthBags}) {
        for (const auto& object : list) {
            ASSERT_TRUE(object);
            auto* collider = object->GetComponent<platform::Collider>();
            ASSERT_NE(collider, nullptr) << object->name();
            EXPECT_TRUE(collider->isTrigger());
        }
    }
    // Fixed minimums that hold for the default settings. The comparisons with the plan above would
    // also pass for a city planned without shops or water.
    EXPECT_GE(city().gunShops.size(), 3u);
    EXPECT_GE(city().water.size(), 1u);
    EXPECT_FALSE(city().healthBags.empty());
    EXPECT_NE(city().healthBags.front()->GetComponent<platform::MeshRenderer>(), nullptr)
        << "a health bag can be seen";
}

TEST_F(CityBuilderTest, only_the_tags_the_game_tests_for_are_used) {
    const std::set<std::string> known{"Untagged",        "building",  "pool",
                                      "GunShopingPoint", "healthBag", "targetPoint"};
    std::map<std::string, std::size_t> count;
    for (const auto& object : world_->objects()) {
        EXPECT_TRUE(known.count(object->tag())) << object->tag();
        ++count[object->tag()];
    }
    // Shops and garages carry the building tag too: with 20 buildings, 4 shops and 3 garages the
    // count must be 27.
    EXPECT_EQ(count["building"],
              plan().buildings.size() + plan().shops.size() + plan().garages.size());
    EXPECT_EQ(count["targetPoint"], plan().spawns.missionTargets.size());
    EXPECT_EQ(city().targetPoints.size(), plan().spawns.missionTargets.size());
}

TEST_F(CityBuilderTest, buildings_are_solid_boxes_of_their_planned_size) {
    // Counts the buildings met so far and doubles as the index into the plan, so the test relies
    // on the world listing them in the plan's order.
    std::size_t checked = 0;
    for (const auto& object : world_->objects()) {
        if (object->name() != "Building") {
            continue;
        }
        ASSERT_TRUE(object->CompareTag("building"));
        auto* box = object->GetComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger());
        const scenes::BuildingPlan& b = plan().buildings[checked];
        EXPECT_FLOAT_EQ(box->size().y, b.height);
        // The object's origin is at half its height, not at its foot: a building 12 high on a base
        // of 0.2 has its origin at y = 6.2.
        EXPECT_FLOAT_EQ(object->transform().position().y, b.base + b.height * 0.5f);
        ++checked;
    }
    // Without this, a changed object name would make the loop skip everything and the test would
    // pass having checked nothing.
    EXPECT_EQ(checked, plan().buildings.size());
}

TEST_F(CityBuilderTest, street_props_stand_still_until_knocked_and_can_be_hit) {
    ASSERT_EQ(city().props.size(), plan().props.size());
    ASSERT_FALSE(city().props.empty());
    for (const auto& prop : city().props) {
        auto* body = prop->GetComponent<platform::Rigidbody>();
        ASSERT_NE(body, nullptr) << prop->name();
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        auto* collider = prop->GetComponent<platform::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        // The order of the two renderers matters: index 0 is the static one, shown now, and index
        // 1 the movable one, hidden now. With both enabled the standing prop would be drawn twice.
        const auto renderers = prop->GetComponents<platform::MeshRenderer>();
        ASSERT_EQ(renderers.size(), 2u);
        EXPECT_TRUE(renderers[0]->isStatic && renderers[0]->enabled()) << "standing: merged";
        EXPECT_TRUE(!renderers[1]->isStatic && !renderers[1]->enabled())
            << "the movable look waits for the fall";
    }
}

// The shutter object is a hinge at the top of the door, so the local point (0, -doorHeight, 0) is
// the panel's lower edge. Turning 90 degrees about z carries that point to (doorHeight, 0, 0),
// level with the hinge. For a door 3 high the edge rises from door.y to door.y + 3 and ends about
// 3 behind the door line, past the required 2.7.
TEST_F(CityBuilderTest, a_shutter_turned_ninety_degrees_about_its_z_axis_rolls_up_into_the_bay) {
    ASSERT_EQ(city().shutters.size(), plan().garages.size());
    for (std::size_t i = 0; i < city().shutters.size(); ++i) {
        const scenes::GarageObjects& g = city().shutters[i];
        const scenes::GaragePlan& p = plan().garages[i];
        ASSERT_TRUE(g.shutter && g.trigger && g.garage);
        EXPECT_EQ(g.shutter->name(), "Shutter");
        platform::Transform* panel = g.shutter->transform().Find("ShutterPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->gameObject().GetComponent<platform::BoxCollider>(), nullptr);
        EXPECT_NE(panel->gameObject().GetComponent<platform::MeshRenderer>(), nullptr);

        platform::Transform& hinge = g.shutter->transform();
        const Vector3 closedAngles = hinge.localEulerAngles();
        EXPECT_NEAR(platform::DeltaAngle(closedAngles.z, 0.0f), 0.0f, 1e-3f);
        const Vector3 bottomClosed = hinge.TransformPoint({0, -p.doorHeight, 0});
        EXPECT_NEAR(bottomClosed.y, p.door.y, 0.01f) << "closed, the panel reaches the floor";

        hinge.setLocalEulerAngles({closedAngles.x, closedAngles.y, 90.0f});
        const Vector3 bottomOpen = hinge.TransformPoint({0, -p.doorHeight, 0});
        // Closed again as soon as the point is taken, because the suite's other cases see the same
        // shutter.
        hinge.setLocalEulerAngles(closedAngles);
        EXPECT_NEAR(bottomOpen.y, p.door.y + p.doorHeight, 0.01f) << "open, it is overhead";
        EXPECT_LT(glm::dot(bottomOpen - p.door, p.outward), -p.doorHeight * 0.9f)
            << "and it lies inside the garage, not over the pavement";
    }
}

TEST_F(CityBuilderTest, spawn_markers_follow_the_plan) {
    ASSERT_TRUE(city().spawns.player);
    EXPECT_EQ(city().spawns.player->name(), "PlayerStart");
    EXPECT_TRUE(platform::Approximately(city().spawns.player->transform().position(),
                                        plan().spawns.player.position));
    EXPECT_EQ(city().spawns.pedestrians.size(), plan().spawns.pedestrians.size());
    EXPECT_EQ(city().spawns.parking.size(), plan().spawns.parking.size());
    EXPECT_EQ(city().roads.nodes.size(), plan().roads.nodes.size());
}

TEST_F(CityBuilderTest, static_geometry_is_marked_for_merging) {
    platform::Transform* geometry = root().transform().Find("Geometry");
    ASSERT_NE(geometry, nullptr);
    ASSERT_GT(geometry->childCount(), 0);
    for (const platform::Transform* piece : geometry->children()) {
        auto* renderer = piece->gameObject().GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->isStatic);
        std::string why;
        EXPECT_TRUE(renderer->mesh->isValid(&why)) << why;
    }
}

// Records whether it has woken, to see when the prefab's wiring runs.
class WakeProbe : public platform::Behaviour {
  public:
    void Awake() override { woke = true; }
    bool woke = false;
};

TEST(CityPrefab, builds_the_city_at_the_given_place_and_wires_it_before_it_wakes) {
    scenes::CityConfig small;
    small.blocksX = 3;
    small.blocksZ = 3;
    const scenes::CityPlan plan = scenes::planCity(small);
    platform::World world;
    int wired = 0;
    WakeProbe* probe = nullptr;
    // Starts as true so that a callback which never runs fails the check below instead of passing
    // by default.
    bool awakeWhileWiring = true;
    const platform::Prefab prefab = scenes::cityPrefab(plan, [&](scenes::CityObjects& objects) {
        ++wired;
        // The probe is added during wiring and read at once: adding a component here must not wake
        // it, while by the time Instantiate returns it must be awake.
        probe = &objects.root->AddComponent<WakeProbe>();
        awakeWhileWiring = probe->woke;
    });
    EXPECT_EQ(prefab.name(), "City");
    GameObject* root =
        world.Instantiate(prefab, {500.0f, 0.0f, -200.0f}, platform::Euler(0.0f, 90.0f, 0.0f));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "City");
    EXPECT_EQ(wired, 1);
    EXPECT_FALSE(awakeWhileWiring);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->woke);
    GameObject* start = world.Find("PlayerStart");
    ASSERT_NE(start, nullptr);
    // Plan positions are relative to the city's root, so the expected place is the planned one
    // turned by 90 degrees and then shifted by (500, 0, -200).
    EXPECT_TRUE(
        platform::Approximately(start->transform().position(),
                                root->transform().TransformPoint(plan.spawns.player.position)));
}

// The first static renderer of the city's merged geometry.
platform::MeshRenderer& someStaticGeometry(GameObject& root) {
    return *root.transform()
                .Find("Geometry")
                ->GetChild(0)
                .gameObject()
                .GetComponent<platform::MeshRenderer>();
}

TEST(CityBatching, a_city_placed_after_its_scene_loaded_merges_its_static_geometry) {
    scenes::CityConfig small;
    small.blocksX = 3;
    small.blocksZ = 3;
    const scenes::CityPlan plan = scenes::planCity(small);
    platform::World world;
    platform::Renderer::install(world);
    // An empty scene lets loading finish before the city exists, so merging done at load has no
    // city to work on. The frame after Instantiate has to pick up the new geometry.
    world.scenes().add("Empty", [](platform::World&) {});
    world.LoadSceneImmediately("Empty");
    GameObject* root = world.Instantiate(scenes::cityPrefab(plan));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(someStaticGeometry(*root).isBatched());
    world.frame(0.02);
    EXPECT_TRUE(someStaticGeometry(*root).isBatched());
}

TEST(CityBatching, a_city_built_with_its_scene_is_merged_once) {
    scenes::CityConfig small;
    small.blocksX = 3;
    small.blocksZ = 3;
    const scenes::CityPlan plan = scenes::planCity(small);
    platform::World world;
    platform::Renderer::install(world);
    world.scenes().add("City", [&plan](platform::World& w) { scenes::buildCity(w, plan); });
    platform::Log::clear();
    world.LoadSceneImmediately("City");
    world.frame(0.02);
    // Covers both the load and the frame after it: 0 would mean no merge, 2 that the same city was
    // merged again.
    EXPECT_EQ(platform::Log::countContaining("Renderer: merged"), 1u);
    EXPECT_TRUE(someStaticGeometry(*world.Find("City")).isBatched());
}

}  // namespace
