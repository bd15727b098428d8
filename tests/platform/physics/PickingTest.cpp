/*
 * Places flat colliders in the fixture's world, asks the physics service which one lies under a
 * point, and compares object names. No step or sync runs between placing and asking, so the
 * queries must pick up new colliders by themselves. The last test needs no world: it checks the
 * static layer-name table from which query masks are built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider2D;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

class Picking : public testing_support::PhysicsFixture {
  protected:
    // An empty string stands for no hit, so one comparison covers both outcomes. Where colliders
    // overlap, the first one created is returned.
    std::string at(const Vector2& point, int mask = platform::kDefaultRaycastLayers) {
        const Collider2D* found = physics.OverlapPoint2D(point, mask);
        return found ? found->gameObject().name() : "";
    }
};

TEST_F(Picking, APointFindsTheFlatColliderItLiesInWhateverItsDepth) {
    GameObject& button = world.CreateGameObject("button");
    button.transform().setPosition(Vector3(10, 5, -3));
    button.transform().setRotation(platform::Euler(0, 0, 90));  // 4 wide, 2 tall once turned
    // The offset is in the box's own axes, so the quarter turn carries (0, 1) to (-1, 0) and the
    // centre lands at (9, 5). The box then covers y 4 to 6.
    button.AddComponent<BoxCollider2D>(Vector2(2, 4)).setOffset(Vector2(0, 1));
    GameObject& knob = world.CreateGameObject("knob");
    knob.transform().setPosition(Vector3(-5, 0, 7));
    // The uneven scale keeps the circle round and multiplies its radius by 3. The point (-7.2,
    // 2.2) is 2.2 off on both axes, about 3.11 from the centre, so it misses.
    knob.transform().setLocalScale(Vector3(1, 3, 1));
    knob.AddComponent<CircleCollider2D>(1.0f);

    struct Case {
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{9, 5}, "button"},        // the offset moved the turned box to x 7..11
        {{7.1f, 5.9f}, "button"},  // near a corner
        {{11.5f, 5}, ""},          // past its far end
        {{9, 6.1f}, ""},           // above it
        {{-5, 2.9f}, "knob"},      // the circle grew to radius 3
        {{-7.2f, 2.2f}, ""},       // outside the circle, inside its square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        EXPECT_EQ(at(c.point), c.expected);
    }
}

TEST_F(Picking, OverlappingCollidersComeInCreationOrderAndMasksAndDisablingApply) {
    GameObject& back = world.CreateGameObject("back");
    auto& backBox = back.AddComponent<BoxCollider2D>(Vector2(10, 10));
    GameObject& front = world.CreateGameObject("front");
    front.setLayer(5);
    front.AddComponent<CircleCollider2D>(2.0f);

    // The default mask admits both layers here, so creation order alone decides.
    EXPECT_EQ(at(Vector2(0)), "back");
    const auto all = physics.OverlapPointAll2D(Vector2(0), platform::kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->gameObject().name(), "front");
    EXPECT_EQ(at(Vector2(0), platform::LayerMask::GetMask("UI")), "front");

    backBox.setEnabled(false);
    EXPECT_EQ(at(Vector2(0)), "front");
    front.SetActive(false);
    EXPECT_EQ(platform::Physics::OverlapPoint2D(world, Vector2(0)), nullptr);
}

TEST(Layers, BuiltInNamesAreFixedAndTheGameCanNameTheRest) {
    using platform::LayerMask;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
    // Layer n is bit n of a mask, so layers 0 and 4 give 17.
    EXPECT_EQ(LayerMask::GetMask("Default", "Water"), 1 | 16);
    EXPECT_FALSE(platform::layerInMask(platform::kDefaultRaycastLayers, 2));
    EXPECT_TRUE(platform::layerInMask(platform::kDefaultRaycastLayers, 31));

    platform::Log::clear();
    EXPECT_TRUE(LayerMask::SetLayerName(31, "LayersTestTop"));
    // Bit 31 is the sign bit of an int mask, so the shift is done unsigned before the cast.
    EXPECT_EQ(LayerMask::GetMask("LayersTestTop"), static_cast<int>(1u << 31));
    EXPECT_EQ(LayerMask::LayerToName(31), "LayersTestTop");
    // Refused in turn: renaming a built-in layer, reusing a taken name, an index above 31, and an
    // empty name.
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Triggers"));
    EXPECT_FALSE(LayerMask::SetLayerName(30, "LayersTestTop"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_FALSE(LayerMask::SetLayerName(29, ""));
    EXPECT_EQ(LayerMask::GetMask("Typo"), 0);
    EXPECT_TRUE(platform::Log::contains("Layer 2 is built in as \"Ignore Raycast\""));
    EXPECT_TRUE(
        platform::Log::contains("Layer name \"LayersTestTop\" is already used by layer 31"));
    EXPECT_TRUE(platform::Log::contains("LayerMask.GetMask: no layer is named \"Typo\""));
}

}  // namespace
