#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "scenes/prefabs/CharacterBody.h"
#include "tests/scenes/prefabs/PrefabFixture.h"

namespace {

using game::GlobalConstant;
using platform::Vector3;
using scenes::ArmsMotion;
using scenes::Motion;

// Records the tags of what enters the triggers of its body.
class TriggerTags : public platform::Behaviour {
  public:
    void OnTriggerEnter(platform::Collider& other) override {
        tags.push_back(other.gameObject().tag());
    }
    bool saw(const std::string& tag) const {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }
    std::vector<std::string> tags;
};

// A player and a pedestrian standing face to face at arm's length on a floor, both posed by
// hand (their animators do not move them).
class FaceToFace : public prefab_test::PrefabFixture {
  protected:
    FaceToFace() {
        world.CreateGameObject("Floor").AddComponent<platform::BoxCollider>(
            Vector3(20.0f, 1.0f, 20.0f), Vector3(0.0f, -0.5f, 0.0f));
        player =
            scenes::buildCharacterBody(world, scenes::playerLooks()[0], scenes::BodyKind::player);
        pedestrian = scenes::buildCharacterBody(world, scenes::pedestrianLook(2),
                                                scenes::BodyKind::pedestrian);
        pedestrian.root->transform().SetPositionAndRotation(Vector3(0.0f, 0.0f, 0.8f),
                                                            platform::Euler(0.0f, 180.0f, 0.0f));
        playerTags = &player.root->AddComponent<TriggerTags>();
        pedestrianTags = &pedestrian.root->AddComponent<TriggerTags>();
        pose(player, Motion::idle, 0.0f);
        pose(pedestrian, Motion::idle, 0.0f);
        step(5);
    }
    // The strike windows are process-wide: none is left open for the next test.
    ~FaceToFace() override {
        GlobalConstant::isAttack = false;
        GlobalConstant::isEnemyFight = false;
    }
    static void pose(const scenes::CharacterBody& body, Motion motion, float t) {
        body.pose->setEnabled(false);
        body.pose->ApplyMotion(motion, t, ArmsMotion::relaxed);
    }

    scenes::CharacterBody player;
    scenes::CharacterBody pedestrian;
    TriggerTags* playerTags = nullptr;
    TriggerTags* pedestrianTags = nullptr;
};

TEST_F(FaceToFace, APunchReachesThePedestrianAndItsOwnBodyNeverFeelsIt) {
    EXPECT_TRUE(pedestrianTags->tags.empty());
    GlobalConstant::isAttack = true;  // as the fight controller opens a punch
    pose(player, Motion::punch, 0.43f);
    step(3);
    EXPECT_TRUE(pedestrianTags->saw("fightingOrgan"));
    EXPECT_FALSE(playerTags->saw("fightingOrgan"));
}

TEST_F(FaceToFace, APedestriansFistReachesThePlayer) {
    GlobalConstant::isEnemyFight = true;  // as a fighter engaging the player does
    pedestrian.animator->SetBool("isAttack", true);
    pose(pedestrian, Motion::fightPunch, 0.25f);
    step(3);
    EXPECT_TRUE(playerTags->saw("EnemyfightingOrgan"));
    EXPECT_FALSE(pedestrianTags->saw("EnemyfightingOrgan"));
}

// While someone fights the player, only the figures set on the player have their fists in
// physics: a bystander's swinging arm neither touches the player nor costs a trigger.
TEST_F(FaceToFace, DuringAFightOnlyTheFightingFiguresFistsTakePart) {
    struct Case {
        const char* what;
        bool punching;
        bool inStance;
        bool live;
    };
    const Case cases[] = {
        {"bystander", false, false, false},
        {"punching", true, false, true},
        {"in the fight stance", false, true, true},
    };
    GlobalConstant::isEnemyFight = true;
    pose(pedestrian, Motion::fightPunch, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pedestrian.animator->SetBool("isAttack", false);
        pedestrian.animator->SetBool("StartFight", false);
        step(2);
        playerTags->tags.clear();
        pedestrian.animator->SetBool("isAttack", c.punching);
        pedestrian.animator->SetBool("StartFight", c.inStance);
        step(3);
        EXPECT_EQ(pedestrian.fistL->enabled(), c.live);
        EXPECT_EQ(pedestrian.fistR->enabled(), c.live);
        EXPECT_EQ(playerTags->saw("EnemyfightingOrgan"), c.live);
    }
}

// A park walker's controller has no fight stance: while the player fights someone else its
// fists stay out of physics, and asking after the stance it lacks logs nothing.
TEST_F(FaceToFace, AWalkersFistsStayOutOfAFightWithoutAskingForAStanceItLacks) {
    const scenes::CharacterBody walker =
        scenes::buildCharacterBody(world, scenes::pedestrianLook(3), scenes::BodyKind::walker);
    walker.root->transform().setPosition(Vector3(3.0f, 0.0f, 0.0f));
    platform::Log::clear();
    GlobalConstant::isEnemyFight = true;
    step(3);
    EXPECT_FALSE(walker.fistL->enabled());
    EXPECT_FALSE(walker.fistR->enabled());
    EXPECT_FALSE(platform::Log::contains("StartFight"));
}

// Outside a strike window the fists are out of physics: the same poses touch nobody, and the
// window closing takes them out again.
TEST_F(FaceToFace, FistsTouchNobodyWhileNoStrikeIsLive) {
    pose(player, Motion::punch, 0.43f);
    pose(pedestrian, Motion::fightPunch, 0.25f);
    step(3);
    EXPECT_TRUE(pedestrianTags->tags.empty());
    EXPECT_TRUE(playerTags->tags.empty());

    GlobalConstant::isAttack = true;
    step(2);
    GlobalConstant::isAttack = false;
    pose(player, Motion::idle, 0.0f);
    step(2);
    pedestrianTags->tags.clear();
    pose(player, Motion::punch, 0.43f);
    step(3);
    EXPECT_TRUE(pedestrianTags->tags.empty());
}

TEST_F(FaceToFace, ARayThroughAGuardingFistFindsTheHumanBehindIt) {
    pose(pedestrian, Motion::fightIdle, 0.0f);
    step(1);
    // The fist sticks out of the front of the capsule, so a ray from the front meets it first
    // unless fists stay out of rays.
    const Vector3 fist = pedestrian.fistR->bounds().center();
    const float capsuleFront =
        pedestrian.root->transform().position().z - pedestrian.capsule->radius();
    // The pedestrian faces -z, so a smaller z is further out in front. If the fist did not stick
    // out, the ray would meet the capsule first in any case and the test would prove nothing.
    ASSERT_LT(fist.z - pedestrian.fistR->radius(), capsuleFront);
    // Starts 0.4 in front of the fist's centre and runs through it toward the body.
    const auto hit = platform::Physics::Raycast(world, fist + Vector3(0.0f, 0.0f, -0.4f),
                                                Vector3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), pedestrian.root.get());
    EXPECT_EQ(hit->collider->gameObject().tag(), "Human");
}

}  // namespace
