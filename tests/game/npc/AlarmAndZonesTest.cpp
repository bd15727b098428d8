/*
 * Checks how characters near the player answer shared alarm flags, and how a trigger zone, the
 * guide arrow, simple walkers, waypoints and movers behave. The alarm tests raise a flag in
 * GlobalConstant, let 0.22 s pass so that a scan has run, and then read both the flag and the
 * characters. The zone tests call trigger handlers directly or step frames, instead of steering
 * bodies into each other.
 */
#include <gtest/gtest.h>

#include "game/npc/ArrowManager.h"
#include "game/npc/EnemyActivater.h"
#include "game/npc/MoveBetweenPoints.h"
#include "game/npc/NavmeshController.h"
#include "game/npc/NearObjectController.h"
#include "game/npc/Waypoint.h"
#include "game/state/GlobalConstant.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "tests/game/npc/PeopleFixture.h"

namespace {

using game::GlobalConstant;
using people_testing::Role;
using platform::Vector3;

// Centres the scanner on the player at the origin, so a character's distance from the origin
// decides whether an alarm reaches it until a test moves the player.
class Alarm : public people_testing::PeopleFixture {
  protected:
    Alarm() {
        scanner.areaCenterPoint = &player.transform();
        step();
    }
    game::NearObjectController& scanner =
        world.CreateGameObject("NearObjects").AddComponent<game::NearObjectController>();
};

TEST_F(Alarm, AShotAlarmsEveryoneWithinThirtyMetresWithinAScanAndIsLowered) {
    // The first three stand 5, about 14.1 and 20 m from the player. The last, at 25 m along both
    // axes, is about 35.4 m away, so a check made per axis would let it in.
    game::AICharacterControl& a = person(Role::Fighter, Vector3(5.0f, 0.0f, 0.0f));
    game::AICharacterControl& b = person(Role::Runner, Vector3(-10.0f, 0.0f, 10.0f));
    game::AICharacterControl& c = person(Role::PoliceMan, Vector3(0.0f, 0.0f, -20.0f));
    game::AICharacterControl& far = person(Role::Fighter, Vector3(25.0f, 0.0f, 25.0f));
    GlobalConstant::runOnFire = true;
    stepSeconds(0.22);
    EXPECT_FALSE(GlobalConstant::runOnFire);
    EXPECT_TRUE(a.isFleeing());
    EXPECT_TRUE(b.isFleeing());
    EXPECT_TRUE(c.isAttack);
    EXPECT_FALSE(far.isFleeing());
}

TEST_F(Alarm, WithNobodyInRangeTheFlagWaitsForTheFirstToComeNear) {
    // 28 m along both axes is about 39.6 m from the origin, out of range but still on the floor,
    // which ends at 30 m. Once the player moves to (20, 20) the distance is about 11.3 m.
    game::AICharacterControl& late = person(Role::Fighter, Vector3(28.0f, 0.0f, 28.0f));
    GlobalConstant::runOnFire = true;
    stepSeconds(1.0);
    EXPECT_TRUE(GlobalConstant::runOnFire);
    EXPECT_FALSE(late.isFleeing());
    player.transform().setPosition(Vector3(20.0f, 0.0f, 20.0f));
    stepSeconds(0.22);
    EXPECT_TRUE(late.isFleeing());
    EXPECT_FALSE(GlobalConstant::runOnFire);
}

TEST_F(Alarm, ARunOverAlertsPoliceAndScaresCiviliansButNotShooters) {
    // All three are within 6 m, so the role alone decides who attacks, who flees and who ignores
    // the flag.
    game::AICharacterControl& officer = person(Role::PoliceMan, Vector3(5.0f, 0.0f, 0.0f));
    game::AICharacterControl& shooter = person(Role::Shooter, Vector3(-5.0f, 0.0f, 0.0f));
    game::AICharacterControl& fighter = person(Role::Fighter, Vector3(0.0f, 0.0f, 6.0f));
    GlobalConstant::policeManActive = true;
    stepSeconds(0.22);
    EXPECT_FALSE(GlobalConstant::policeManActive);
    EXPECT_TRUE(officer.isAttack);
    EXPECT_FALSE(shooter.isAttack);
    EXPECT_TRUE(fighter.isFleeing());
}

TEST_F(Alarm, WhileThePlayerTakesACarEveryScanAlarmsAgainAndDisabledOnesAreSkipped) {
    game::AICharacterControl& shooter = person(Role::Shooter, Vector3(5.0f, 0.0f, 0.0f));
    game::AICharacterControl& off = person(Role::PoliceMan, Vector3(-5.0f, 0.0f, 0.0f));
    off.setEnabled(false);
    GlobalConstant::isHumanFireOnCar = true;
    stepSeconds(0.22);
    EXPECT_TRUE(shooter.isAttack);
    EXPECT_FALSE(off.isAttack);
    // Unlike the other two flags this one is not lowered by a scan, which is why a character
    // created afterwards is alarmed without it being raised again.
    EXPECT_TRUE(GlobalConstant::isHumanFireOnCar);
    game::AICharacterControl& newcomer = person(Role::Shooter, Vector3(0.0f, 0.0f, 8.0f));
    stepSeconds(0.22);
    EXPECT_TRUE(newcomer.isAttack);
}

TEST_F(Alarm, HiddenAndDestroyedCharactersAreNotListedAndOneShownAgainIs) {
    game::AICharacterControl& hidden = person(Role::Fighter, Vector3(5.0f, 0.0f, 0.0f));
    game::AICharacterControl& gone = person(Role::Runner, Vector3(-5.0f, 0.0f, 0.0f));
    game::AICharacterControl& seen = person(Role::Fighter, Vector3(0.0f, 0.0f, 5.0f));
    hidden.gameObject().SetActive(false);
    world.Destroy(gone.gameObject());
    stepSeconds(0.22);
    ASSERT_EQ(scanner.nearObjects.size(), 1u);
    EXPECT_EQ(scanner.nearObjects[0].get(), &seen);
    hidden.gameObject().SetActive(true);
    GlobalConstant::runOnFire = true;
    stepSeconds(0.22);
    EXPECT_TRUE(hidden.isFleeing());
    EXPECT_TRUE(seen.isFleeing());
}

class Zone : public people_testing::PeopleFixture {
  protected:
    Zone() {
        auto& zoneObject = world.CreateGameObject("Zone");
        zoneObject.AddComponent<platform::BoxCollider>(Vector3(4.0f)).setIsTrigger(true);
        zone = &zoneObject.AddComponent<game::EnemyActivater>();
    }
    // A body tagged `tag` entering the zone, a vehicle of `status` when given.
    void enter(const char* tag, std::optional<game::VehicleStatus> status = std::nullopt) {
        // Calls the handler directly, so no frame has to run and the visitor needs no position
        // inside the box.
        auto& object = world.CreateGameObject("Visitor");
        object.setTag(tag);
        if (status) {
            object.AddComponent<game::AIVehicle>().vehicleStatus = *status;
        }
        zone->OnTriggerEnter(object.AddComponent<platform::BoxCollider>(Vector3(1.0f)));
    }
    game::EnemyActivater* zone = nullptr;
};

TEST_F(Zone, OnlyThePlayerOrTheCarThePlayerDrivesAlertsTheGroup) {
    struct Case {
        const char* name;
        const char* tag;
        std::optional<game::VehicleStatus> status;
        bool alerts;
    };
    const Case cases[] = {
        {"the player", "Player", std::nullopt, true},
        {"the player's car", "Vehicle", game::VehicleStatus::Player, true},
        {"a traffic car", "Vehicle", game::VehicleStatus::AI, false},
        {"a car with nobody at the wheel", "Vehicle", game::VehicleStatus::EmptyOn, false},
        {"a pedestrian", "Human", std::nullopt, false},
    };
    game::AICharacterControl& officer = person(Role::PoliceManStatic, Vector3(10.0f, 0.0f, 10.0f));
    zone->nearObjController = {&officer};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lowered before each case, otherwise the alert from the player's case would still be set
        // when the traffic car is checked.
        officer.activeEnemy = false;
        enter(c.tag, c.status);
        EXPECT_EQ(officer.activeEnemy, c.alerts);
    }
    zone->nearObjController.clear();
    officer.activeEnemy = false;
    enter("Player");
    EXPECT_FALSE(officer.activeEnemy);
}

TEST_F(Zone, TheGuideArrowTurnsToANewTargetWithinAFrameAndCarriesTheBag) {
    auto& point = world.CreateGameObject("Target");
    // No target is assigned to the guide at first, so the first direction has to come from the
    // object with this tag.
    point.setTag("targetPoint");
    point.transform().setPosition(Vector3(0.0f, 2.0f, 50.0f));
    auto& arrow = world.CreateGameObject("Arrow", &player.transform());
    // The arrow hangs at 2 m, the height of both targets, so its direction is level: along +z to
    // the first and along -x to the second. The limit of 0.999 allows about 2.6 degrees of error.
    arrow.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
    auto& bag = world.CreateGameObject("Bag", &player.transform());
    bag.SetActive(false);
    auto& guide = player.AddComponent<game::ArrowManager>();
    guide.arrow = arrow;
    guide.bag = bag;
    step();
    EXPECT_GT(arrow.transform().forward().z, 0.999f);
    auto& next = world.CreateGameObject("Next");
    next.transform().setPosition(Vector3(-40.0f, 2.0f, 0.0f));
    guide.target = &next.transform();
    step();
    EXPECT_LT(arrow.transform().forward().x, -0.999f);
    guide.callOperation("BagOn");
    EXPECT_TRUE(bag.activeSelf());
    guide.callOperation("BagOf");
    EXPECT_FALSE(bag.activeSelf());
    GlobalConstant::isGameOver = true;  // the player has fallen: no arrow over the body
    step();
    EXPECT_FALSE(arrow.activeSelf());
}

TEST_F(Zone, ASimpleWalkerKeepsWalkingAndGoesForThePlayerWhenKicked) {
    auto& walker = world.CreateGameObject("Walker");
    walker.transform().setPosition(Vector3(10.0f, 0.0f, 10.0f));
    auto& agent = walker.AddComponent<platform::NavMeshAgent>();
    agent.speed = 2.0f;
    auto& controller = walker.AddComponent<game::NavmeshController>();
    std::vector<Vector3> goals;
    // Samples the destination twice a second for 20 s and keeps it when it has moved by more than
    // 1 cm, so the list counts goals, not samples. The empty() test comes first because back()
    // needs an element.
    for (int i = 0; i < 40; ++i) {
        stepSeconds(0.5);
        if (goals.empty() || glm::distance(goals.back(), agent.destination()) > 0.01f) {
            goals.push_back(agent.destination());
        }
    }
    EXPECT_GE(goals.size(), 3u);  // it arrived and went on, more than once
    GlobalConstant::isAttack = true;
    controller.OnTriggerEnter(fist);
    EXPECT_TRUE(logged("KickHit"));
    EXPECT_TRUE(controller.isAttack);
    // No frame has run since the kick, so the test compares the agent's new goal with the player,
    // not the walker's position.
    EXPECT_LT(glm::distance(agent.destination(), player.transform().position()), 1.0f);
}

TEST_F(Zone, AWaypointHidesItselfAndAMoverGoesToAndFro) {
    auto& marker = world.CreateGameObject("Marker");
    auto& look = marker.AddComponent<platform::MeshRenderer>(
        platform::shareMesh(platform::primitives::box(Vector3(1.0f))), nullptr);
    marker.AddComponent<game::Waypoint>();
    auto& jogger = world.CreateGameObject("Jogger");
    auto& mover = jogger.AddComponent<game::MoveBetweenPoints>();
    mover.pointA = Vector3(0.0f, 0.0f, 0.0f);
    mover.pointB = Vector3(4.0f, 0.0f, 0.0f);
    mover.speed = 2.0f;
    step();
    EXPECT_FALSE(look.enabled());
    stepSeconds(1.0);
    EXPECT_NEAR(jogger.transform().position().x, 2.0f, 0.1f);
    EXPECT_GT(jogger.transform().forward().x, 0.99f);
    // One leg is 4 m at 2 m/s, thus 2 s. At 1 s the jogger is halfway out at x = 2; at 3 s it has
    // turned at B and is halfway back at the same x, so the facing and headingToB() tell the two
    // apart. The 0.1 m tolerance covers 0.05 s of extra walking, such as the first frame.
    stepSeconds(2.0);
    EXPECT_NEAR(jogger.transform().position().x, 2.0f, 0.1f);
    EXPECT_FALSE(mover.headingToB());
    EXPECT_LT(jogger.transform().forward().x, -0.99f);
}

}  // namespace
