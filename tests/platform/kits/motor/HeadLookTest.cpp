/*
 * Checks how HeadLook turns a head toward a target and back again, on a bare body with one head
 * child. The fixture places the target relative to the head and steps the world until the turn has
 * settled; the tests then compare the angles the component reports with the direction the head
 * really faces. Other cases read the yaw after a few frames to catch a turn in progress. Positive
 * yaw is toward +X and positive pitch is upward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/kits/motor/HeadLook.h"
#include "platform/math/Math.h"
#include "tests/support/WorldFixture.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Stands in for the animation: poses the head the same way every frame before LateUpdate.
class HeadPoser : public platform::Behaviour {
  public:
    void Update() override { head->setLocalRotation(pose); }
    platform::Ref<platform::Transform> head;
    Quaternion pose{1.0f, 0.0f, 0.0f, 0.0f};
};

class HeadLookTest : public testing_support::WorldFixture {
  protected:
    HeadLookTest() {
        platform::GameObject& body = world.CreateGameObject("body");
        platform::GameObject& headObject = world.CreateGameObject("head", &body.transform());
        headObject.transform().setLocalPosition({0.0f, 1.7f, 0.0f});
        head = &headObject.transform();
        look = &body.AddComponent<platform::HeadLook>();
        look->head = head;
        target = &world.CreateGameObject("target").transform();
    }

    /// Places the target at `offset` from the head and lets the head settle.
    void lookAt(const Vector3& offset) {
        // The offset starts at the head's world position, so {0, -1.7, 1} lands level with the
        // body's origin, 1.7 m below the head.
        target->setPosition(head->position() + offset);
        look->target = target;
        stepSeconds(3.0);
    }
    /// Heading and elevation of the head's forward axis in world space, degrees.
    float headYaw() const {
        const Vector3 f = head->forward();
        return std::atan2(f.x, f.z) * platform::kRad2Deg;
    }
    float headPitch() const {
        const Vector3 f = head->forward();
        // Forward has unit length, so its y is the sine of the elevation.
        return std::asin(f.y) * platform::kRad2Deg;
    }

    platform::Transform* head = nullptr;
    platform::Transform* target = nullptr;
    platform::HeadLook* look = nullptr;
};

struct LimitCase {
    const char* name;
    Vector3 offset;  // target from the head
    float yaw;       // expected turn, degrees
    float pitch;
};

class HeadLookLimits : public HeadLookTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(HeadLookLimits, turns_toward_the_target_within_its_limits) {
    lookAt(GetParam().offset);
    EXPECT_NEAR(look->yaw(), GetParam().yaw, 0.1f);
    EXPECT_NEAR(look->pitch(), GetParam().pitch, 0.1f);
    EXPECT_NEAR(headYaw(), GetParam().yaw, 0.1f);
    EXPECT_NEAR(headPitch(), GetParam().pitch, 0.1f);
}

// {5, 0, 0.1} lies about 89° to the right and is held at 70. {-2, 2, 2} has an elevation of atan(2
// / 2.83), about 35°, held at 30. A target behind gives 0, not the 70° limit.
INSTANTIATE_TEST_SUITE_P(
    Targets, HeadLookLimits,
    testing::Values(LimitCase{"ahead_right", {std::tan(0.5236f) * 4.0f, 0.0f, 4.0f}, 30.0f, 0.0f},
                    LimitCase{"far_right", {5.0f, 0.0f, 0.1f}, 70.0f, 0.0f},
                    LimitCase{"left_and_up", {-2.0f, 2.0f, 2.0f}, -45.0f, 30.0f},
                    LimitCase{"at_the_feet", {0.0f, -1.7f, 1.0f}, 0.0f, -40.0f},
                    LimitCase{"behind", {0.5f, 0.0f, -5.0f}, 0.0f, 0.0f},
                    LimitCase{"too_far", {0.0f, 0.0f, 40.0f}, 0.0f, 0.0f}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The point at -45° is not withdrawn before the target is set, so ending at +45° shows that the
// target wins.
TEST_F(HeadLookTest, looks_at_a_point_and_prefers_a_target_transform) {
    look->LookAt(head->position() + Vector3(-3.0f, 0.0f, 3.0f));
    stepSeconds(3.0);
    EXPECT_NEAR(look->yaw(), -45.0f, 0.1f);
    lookAt({3.0f, 0.0f, 3.0f});
    EXPECT_NEAR(look->yaw(), 45.0f, 0.1f);
}

TEST_F(HeadLookTest, turns_gradually_and_blends_back_when_the_target_goes) {
    target->setPosition(head->position() + Vector3(4.0f, 0.0f, 4.0f));
    look->target = target;
    step(3);
    EXPECT_GT(look->yaw(), 1.0f);
    EXPECT_LT(look->yaw(), 30.0f);
    stepSeconds(3.0);
    world.Destroy(target->gameObject());
    step(3);
    // Three frames after the target is gone the yaw is still above 15, so the head eases back
    // instead of snapping to 0.
    EXPECT_GT(look->yaw(), 15.0f);
    EXPECT_LT(look->yaw(), 45.0f);
    stepSeconds(3.0);
    EXPECT_NEAR(look->yaw(), 0.0f, 0.01f);
    EXPECT_NEAR(headYaw(), 0.0f, 0.01f);
}

TEST_F(HeadLookTest, blends_back_to_the_animated_pose_when_switched_off) {
    lookAt({4.0f, 0.0f, 4.0f});
    look->setEnabled(false);
    step(3);
    EXPECT_GT(look->yaw(), 15.0f);
    EXPECT_LT(look->yaw(), 45.0f);
    stepSeconds(3.0);
    EXPECT_EQ(look->yaw(), 0.0f);
    // Nothing poses the head here, so the pose to return to is the identity rotation it started
    // with.
    EXPECT_TRUE(platform::Approximately(head->localRotation(), platform::kIdentity));
}

TEST_F(HeadLookTest, turns_from_the_pose_the_animation_gives_each_frame) {
    auto& poser = head->parent()->gameObject().AddComponent<HeadPoser>();
    poser.head = head;
    poser.pose = platform::Euler(0.0f, -20.0f, 0.0f);
    lookAt({std::tan(0.5236f) * 4.0f, 0.0f, 4.0f});  // 30° right of the body
    // yaw() counts from the animated pose: 30° right of the body minus a pose of -20° makes 50,
    // while the head itself ends at 30.
    EXPECT_NEAR(look->yaw(), 50.0f, 0.1f);
    EXPECT_NEAR(headYaw(), 30.0f, 0.1f);
}

}  // namespace
