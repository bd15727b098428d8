/*
 * Checks how rays and falling bodies meet the colliders of a built city. The fixture plans a city
 * of four by four blocks, installs physics and builds the objects into the world. The tests take
 * places and expected heights from the plan, then cast rays or step time and compare the outcome.
 * A dropped ball carries a log that is filled by trigger callbacks during the steps, so it is read
 * after stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/city/CityBuilder.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Vector3;

// Remembers the tags of the triggers its body enters.
class TriggerLog : public platform::Behaviour {
  public:
    void OnTriggerEnter(platform::Collider& other) override {
        entered.push_back(other.gameObject().tag());
    }
    // Tags stay in order of entry and may repeat, so the front is the first volume met.
    std::vector<std::string> entered;
};

// A small city with physics: what bodies and rays meet there.
class CityPhysicsTest : public testing_support::WorldFixture {
  protected:
    CityPhysicsTest() {
        config.blocksX = 4;
        config.blocksZ = 4;
        // The block counts must be set before this call, because the city is built from the
        // finished plan and not from the config.
        plan = scenes::planCity(config);
        physics = &platform::PhysicsWorld::install(world);
        city = scenes::buildCity(world, plan);
    }

    // A dynamic ball of radius 0.3 at `at`, logging its trigger entries.
    TriggerLog& dropBall(const Vector3& at) {
        platform::GameObject& ball = world.CreateGameObject("Ball");
        ball.transform().setPosition(at);
        ball.AddComponent<platform::SphereCollider>(0.3f);
        ball.AddComponent<platform::Rigidbody>();
        // The log is a component of the ball, so the reference is good only while the ball exists.
        return ball.AddComponent<TriggerLog>();
    }

    scenes::CityConfig config;
    scenes::CityPlan plan;
    platform::PhysicsWorld* physics = nullptr;
    scenes::CityObjects city;
};

TEST_F(CityPhysicsTest, a_ray_from_the_sky_meets_a_roof_tagged_building) {
    const scenes::BuildingPlan& b = plan.buildings.front();
    // The ray starts at height 500 over the middle of the footprint and drops straight on to the
    // roof.
    const auto hit = physics->Raycast(b.footprint.center(500.0f), platform::vec3::down);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->collider->gameObject().CompareTag("building"));
    EXPECT_NEAR(hit->point.y, b.base + b.height, 0.01f);
}

TEST_F(CityPhysicsTest, rays_pass_through_trigger_volumes_unless_asked_to_meet_them) {
    const Vector3 bag = plan.healthBags.back() + Vector3(0.0f, 5.0f, 0.0f);
    const auto ground = physics->Raycast(bag, platform::vec3::down);
    ASSERT_TRUE(ground.has_value());
    EXPECT_FALSE(ground->collider->isTrigger());
    // The default query ignores the bag's trigger and reports the pavement below it.
    EXPECT_NEAR(ground->point.y, config.kerbHeight, 0.01f);

    // The same ray with triggers included. It starts 5 above the bag and reaches 10, so bag and
    // pavement are both in range and the nearer one, the bag, has to win.
    const auto withTriggers =
        physics->Raycast(bag, platform::vec3::down, 10.0f, platform::kAllLayers,
                         platform::QueryTriggerInteraction::Collide);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_TRUE(withTriggers->collider->gameObject().CompareTag("healthBag"))
        << withTriggers->collider->gameObject().name() << " at " << withTriggers->point.y;
}

TEST_F(CityPhysicsTest, a_body_on_the_pavement_comes_to_rest_at_kerb_height) {
    const Vector3 start = plan.spawns.player.position;
    dropBall(start + Vector3(0.0f, 1.0f, 0.0f));
    stepSeconds(2.0);
    const Vector3 at = world.Find("Ball")->transform().position();
    // The transform is at the ball's centre, which rests one radius, 0.3, above the pavement.
    EXPECT_NEAR(at.y, config.kerbHeight + 0.3f, 0.05f);
}

TEST_F(CityPhysicsTest, a_body_falling_into_the_harbour_enters_a_volume_tagged_pool) {
    const scenes::WaterPlan& harbour = plan.water.front();
    TriggerLog& log = dropBall(harbour.area.center(1.0f) + Vector3(13.0f, 0.0f, 0.0f));
    stepSeconds(2.0);
    // This must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_FALSE(log.entered.empty());
    EXPECT_EQ(log.entered.front(), "pool");
}

TEST_F(CityPhysicsTest, a_knocked_prop_leaves_the_merged_street_and_is_drawn_as_it_falls) {
    platform::GameObject& prop = *city.props.front();
    // Renderer 0 shows the prop while it is part of the merged street and renderer 1 shows it once
    // it moves alone. Exactly one of them is enabled at a time.
    const auto renderers = prop.GetComponents<platform::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    step(3, 0.02);
    EXPECT_TRUE(renderers[0]->enabled());
    EXPECT_FALSE(renderers[1]->enabled());

    // What a falling-prop component does when a vehicle hits it.
    auto* body = prop.GetComponent<platform::Rigidbody>();
    // The body is made dynamic before the push, because a kinematic body is not moved by forces.
    body->setIsKinematic(false);
    body->setUseGravity(true);
    // VelocityChange ignores the mass, so the prop starts at 4 units per second whatever it
    // weighs.
    body->AddForce({0.0f, 0.0f, 4.0f}, platform::ForceMode::VelocityChange);
    step(1, 0.02);
    EXPECT_FALSE(renderers[0]->enabled());
    EXPECT_TRUE(renderers[1]->enabled());
    const Vector3 before = prop.transform().position();
    // Ten steps of 0.02 make 0.2 seconds, about 0.8 units at the starting speed, so 0.1 leaves
    // ample room for friction and turning.
    step(10, 0.02);
    EXPECT_GT(platform::Distance(prop.transform().position(), before), 0.1f);
}

}  // namespace
