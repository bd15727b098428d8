/*
 * Puts characters of each role into a small world, then punches, alarms, shoots or runs them over,
 * and checks health, engagement, animator parameters, speed and death. A punch is a direct call
 * with the fixture's fist while `GlobalConstant::isAttack` is true, and gunfire is a call to
 * `RunOnFire`. Some reactions come at once and others in the character's next routine pass, for
 * which the tests step 0.12 seconds. The `GlobalConstant` flags are static and shared by the
 * characters, so loops over cases set the ones they rely on again for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/SoundManger.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/PeopleCensus.h"
#include "game/npc/SharedSoundManger.h"
#include "game/npc/ViewDetail.h"
#include "game/state/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/game/npc/PeopleFixture.h"

namespace {

using game::GlobalConstant;
using people_testing::Role;
using platform::Vector3;

// Adds to the people fixture what only some tests need: a working sound manager and a staged
// vehicle contact.
class Pedestrian : public people_testing::PeopleFixture {
  protected:
    // The scene's sound manager with its effects source and the woman's cry; characters that
    // start after it find it.
    platform::AudioSource& soundManager() {
        platform::installAudioSystem(world, platform::makeSilentBackend());
        auto& object = world.CreateGameObject("SoundManger");
        auto& manager = object.AddComponent<game::SoundManger>();
        auto& effects = object.AddComponent<platform::AudioSource>();
        // With this off, the source plays only when something asks it to, so `isPlaying` can stand
        // for a cry.
        effects.playOnAwake = false;
        manager.tempSoundPlay = &effects;
        // 4000 samples at 8000 a second last half a second, so a cry is still playing when it is
        // checked right after the blow.
        manager.s_WomenHitedSound = platform::AudioClip::fromSamples(
            "woman", std::vector<std::int16_t>(4000, 1000), 8000, 1);
        step();
        return effects;
    }

    // A vehicle body moving at `speed`, touching `who`.
    void hitBy(game::AICharacterControl& who, const char* tag, float speed) {
        // The contact is filled in by hand and delivered by a direct call, so the car needs no
        // position or step; its tag and its body's velocity are what vary.
        auto& car = world.CreateGameObject("Car");
        car.setTag(tag);
        auto& body = car.AddComponent<platform::Rigidbody>();
        auto& box = car.AddComponent<platform::BoxCollider>(Vector3(2.0f, 1.5f, 4.0f));
        body.setVelocity(Vector3(speed, 0.0f, 0.0f));
        platform::Collision contact;
        contact.collider = &box;
        contact.rigidbody = &body;
        contact.gameObject = &car;
        who.OnCollisionEnter(contact);
    }
};

TEST_F(Pedestrian, StrikesCountOnceEachAndTheTwentiethOfFivePointsKillsAFighterMidFight) {
    // The damage of one strike: from 100 points, 19 strikes leave 5 and the twentieth leaves none.
    GlobalConstant::hitPower = 5.0f;
    game::AICharacterControl& fighter = person(Role::Fighter, Vector3(0.0f, 0.0f, 1.0f));
    auto& hp = fighter.GetComponent<game::StatusInGame>()->hp;
    holdPunch(true);
    for (int strike = 1; strike <= 20; ++strike) {
        // Holding the punch makes the strike count rise as time passes; the loop waits for the
        // next strike, so each round delivers its touches under a new count.
        while (fight.strikeCount() < strike) {
            step();
        }
        // The two blows of a punch touch three times: one strike all the same.
        for (int touch = 0; touch < 3; ++touch) {
            fighter.OnTriggerEnter(fist);
        }
        if (strike == 19) {
            EXPECT_FLOAT_EQ(hp, 5.0f);
            EXPECT_TRUE(fighter.isAttack);
            EXPECT_TRUE(GlobalConstant::isEnemyFight);
        }
    }
    EXPECT_TRUE(fighter.isDead());
    // The fighter dies while engaged, so its death has to end the shared fight flag too, or the
    // flag would outlive the fight.
    EXPECT_FALSE(GlobalConstant::isEnemyFight);
    EXPECT_EQ(registry.currentHumans, 9);
}

TEST_F(Pedestrian, APunchWithTheAttackWindowClosedDoesNothing) {
    game::AICharacterControl& fighter = person(Role::Fighter, Vector3(0.0f, 0.0f, 1.0f));
    // The same touch that costs health in the other tests must here leave health, engagement and
    // log untouched.
    GlobalConstant::isAttack = false;
    fighter.OnTriggerEnter(fist);
    EXPECT_FLOAT_EQ(fighter.GetComponent<game::StatusInGame>()->hp, 100.0f);
    EXPECT_FALSE(fighter.isAttack);
    EXPECT_FALSE(logged("isFighter"));
}

TEST_F(Pedestrian, AWomanCriesOutWhenAStrikeHurtsHerButNotWhenItKillsAndAManNever) {
    struct Case {
        const char* name;
        bool woman;
        float hitPower;
        bool cries;
    };
    // A hit power of 100 takes the full health in one strike, which separates a killing blow from
    // a hurting one.
    const Case cases[] = {
        {"a woman hurt", true, 5.0f, true},
        {"a woman killed: her death sound instead", true, 100.0f, false},
        {"a man hurt", false, 5.0f, false},
    };
    platform::AudioSource& effects = soundManager();
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cuts off the cry of the case before, which could otherwise still be playing and pass for
        // a new one.
        effects.Stop();
        GlobalConstant::isAttack = true;
        GlobalConstant::hitPower = c.hitPower;
        platform::GameObject& body = world.CreateGameObject("Person");
        body.transform().setPosition(Vector3(x += 8.0f, 0.0f, 12.0f));
        body.AddComponent<game::StatusInGame>();
        auto& who = body.AddComponent<game::AICharacterControl>();
        // The role and `isWoman` are set before the step, so they are in place when the character
        // first runs.
        who.charaterAction = Role::Other;
        who.isWoman = c.woman;
        step();
        who.OnTriggerEnter(fist);
        EXPECT_EQ(effects.isPlaying(), c.cries);
    }
}

// The manager is kept between characters, so a replaced or switched-off one must not be
// handed out.
TEST_F(Pedestrian, CharactersGetTheSoundManagerThatIsActiveWhenTheyStart) {
    auto make = [&](const char* name) -> game::SoundManger& {
        return world.CreateGameObject(name).AddComponent<game::SoundManger>();
    };
    game::SoundManger& first = make("FirstSounds");
    EXPECT_EQ(game::sharedSoundManger(world), &first);
    world.Destroy(first.gameObject());
    // The step carries out the destruction, so the lookup that follows cannot rest on the first
    // manager.
    step();
    game::SoundManger& second = make("SecondSounds");
    EXPECT_EQ(game::sharedSoundManger(world), &second);
    second.gameObject().SetActive(false);
    // With the only manager left switched off the answer is null, so callers must be ready for
    // none. The third one is then found although the second still exists.
    EXPECT_EQ(game::sharedSoundManger(world), nullptr);
    game::SoundManger& third = make("ThirdSounds");
    EXPECT_EQ(game::sharedSoundManger(world), &third);
}

TEST_F(Pedestrian, FarOrUnseenCharactersThinOutTheirGroundCastsAndAnimationButNotWhenEngaged) {
    struct Case {
        const char* where;
        float cameraZ;  // the camera looks along +z; the character stands at z = 10
        bool punched;
        int interval;
    };
    // The distances along z are 10, 50, 90 and 35 metres, then 90 again. At 35 metres behind the
    // camera the interval is already 4, while 50 metres ahead gives 2; being engaged brings it
    // back to 1 at any of these distances.
    const Case cases[] = {
        {"near the camera", 0.0f, false, 1},
        {"ahead, past 30 m", -40.0f, false, 2},
        {"far ahead", -80.0f, false, 4},
        {"behind the camera, past 30 m", 45.0f, false, 4},
        {"far ahead but fighting the player", -80.0f, true, 1},
    };
    platform::GameObject& eye = world.CreateGameObject("Eye");
    eye.setTag("MainCamera");
    eye.AddComponent<platform::Camera>();
    game::AICharacterControl& who = person(Role::Fighter, Vector3(0.0f, 0.0f, 10.0f));
    // One character goes through the rows in order. The punched row must stay last, because it
    // leaves the character engaged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eye.transform().setPosition(Vector3(0.0f, 2.0f, c.cameraZ));
        if (c.punched) {
            GlobalConstant::isAttack = true;
            who.OnTriggerEnter(fist);
        }
        stepSeconds(0.12);
        // Ground casts, animation and navigation have to share one interval.
        EXPECT_EQ(who.character->groundProbeInterval(), c.interval);
        EXPECT_EQ(who.h_animator->advanceInterval(), c.interval);
        EXPECT_EQ(who.agent->stepInterval(), c.interval);
    }
    // The scene hands over the figures' posing rates.
    GlobalConstant::isAttack = false;
    // Ends the fight so that distance counts again. At the same 90 metres the interval is now the
    // 3 given here instead of the 4 seen above.
    who.MoveControlAfterAttack();
    world.services().emplace<game::ViewDetailRates>().rates.farEvery = 3;
    eye.transform().setPosition(Vector3(0.0f, 2.0f, -80.0f));
    stepSeconds(0.12);
    EXPECT_EQ(who.character->groundProbeInterval(), 3);
}

// One role and what a single punch does to it. `bools` names only parameters that must be true;
// others are not checked.
struct HitCase {
    Role role;
    bool engages;
    const char* log;                 // the line it writes, or nullptr
    std::vector<const char*> bools;  // animator parameters set true by the hit
};

TEST_F(Pedestrian, EachRoleReactsToAPunchInItsOwnWay) {
    const std::vector<HitCase> cases = {
        {Role::Fighter, true, "isFighter", {"isAttack"}},
        {Role::Runner, true, "RunAttack", {"isRun", "isAttack"}},
        {Role::Shooter, true, nullptr, {"isShooter"}},
        {Role::PoliceMan, true, nullptr, {"isShooter"}},
        {Role::PoliceManStatic, false, nullptr, {}},
        {Role::Other, false, nullptr, {}},
    };
    float x = -20.0f;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(game::roleName(c.role));
        // The log and the flags carry over from the role before, so without these resets an
        // earlier fighter's line or fight flag could decide a later row.
        platform::Log::clear();
        GlobalConstant::isEnemyFight = false;
        GlobalConstant::isAttack = true;
        game::AICharacterControl& who = person(c.role, Vector3(x += 6.0f, 0.0f, 20.0f));
        who.OnTriggerEnter(fist);
        // Each role loses the same 5 points, even the two that do not engage; the role decides
        // only the reaction.
        EXPECT_FLOAT_EQ(who.GetComponent<game::StatusInGame>()->hp, 95.0f);
        EXPECT_EQ(who.isAttack, c.engages);
        // A runner counts as attacked but does not raise the shared fight flag.
        EXPECT_EQ(GlobalConstant::isEnemyFight, c.role != Role::Runner && c.engages);
        if (c.log) {
            EXPECT_TRUE(logged(c.log));
        }
        for (const char* parameter : c.bools) {
            EXPECT_TRUE(anim(who, parameter)) << parameter;
        }
        if (c.role == Role::Runner) {
            // A punched runner goes at 7, faster than the 6 of someone fleeing gunfire.
            EXPECT_FLOAT_EQ(who.agent->speed, 7.0f);
        }
    }
}

TEST_F(Pedestrian, AShooterPunchedBesideThePlayerDrawsInItsNextPass) {
    game::AICharacterControl& shooter = person(Role::Shooter, Vector3(0.0f, 0.0f, 4.0f));
    GlobalConstant::isAttack = true;
    shooter.OnTriggerEnter(fist);
    stepSeconds(0.12);
    EXPECT_TRUE(anim(shooter, "weaponOn"));
    // Drawing the weapon and starting to fire are told apart here: beside the player the first has
    // happened and `StartFight` is still false.
    EXPECT_FALSE(anim(shooter, "StartFight"));
    // The player walks away: it holds its fire and follows.
    player.transform().setPosition(Vector3(0.0f, 0.0f, 25.0f));
    stepSeconds(0.3);
    EXPECT_FALSE(anim(shooter, "weaponOn"));
    const float before = shooter.transform().position().z;
    stepSeconds(2.0);
    // The player is at z = 25, so a growing z means following; 2 metres in 2 seconds rules out
    // mere drift.
    EXPECT_GT(shooter.transform().position().z, before + 2.0f);
}

TEST_F(Pedestrian, AFighterFightsForEightSecondsThenWandersOff) {
    game::AICharacterControl& fighter = person(Role::Fighter, Vector3(0.0f, 0.0f, 1.0f));
    GlobalConstant::isAttack = true;
    fighter.OnTriggerEnter(fist);
    // Closes the attack window so that no further strike can prolong the fight.
    GlobalConstant::isAttack = false;
    stepSeconds(7.9);
    EXPECT_TRUE(fighter.isAttack);
    EXPECT_FALSE(fighter.character->enabled());  // within reach it stands and fights
    // 7.9 and 0.2 seconds make 8.1, so the two groups of checks lie on either side of the
    // eight-second limit.
    stepSeconds(0.2);
    EXPECT_FALSE(fighter.isAttack);
    EXPECT_FALSE(GlobalConstant::isEnemyFight);
    // The walking component was off during the fight and must come back on, or the character would
    // stay rooted.
    EXPECT_TRUE(fighter.character->enabled());
    EXPECT_FALSE(anim(fighter, "isAttack"));
}

// The first two flags are the state of the world when the alarm sounds, the last two the expected
// answer. No role both flees and engages.
struct AlarmCase {
    const char* name;
    Role role;
    bool policeAlerted;
    bool inVehicle;
    bool flees;
    bool engages;
};

TEST_F(Pedestrian, TheGunfireAlarmMakesEachRoleFleeShootBackOrStay) {
    const AlarmCase cases[] = {
        {"fighter flees", Role::Fighter, false, false, true, false},
        {"runner flees", Role::Runner, false, false, true, false},
        {"not from a player in a vehicle", Role::Fighter, false, true, false, false},
        {"shooter shoots back", Role::Shooter, false, false, false, true},
        {"shooter ignores it once police are alerted", Role::Shooter, true, false, false, false},
        {"officer always shoots back", Role::PoliceMan, true, false, false, true},
        {"static officer waits for its zone", Role::PoliceManStatic, false, false, false, false},
        {"other does nothing", Role::Other, false, false, false, false},
    };
    float x = -25.0f;
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written for every row, since a value left by the row before would change
        // who reacts.
        GlobalConstant::policeManActive = c.policeAlerted;
        GlobalConstant::isOnVehicle = c.inVehicle;
        game::AICharacterControl& who = person(c.role, Vector3(x += 6.0f, 0.0f, -20.0f));
        // The alarm works within the call, so the checks follow without a step.
        who.RunOnFire();
        EXPECT_EQ(who.isFleeing(), c.flees);
        EXPECT_EQ(anim(who, "RunOnfire"), c.flees);
        EXPECT_EQ(who.isAttack, c.engages);
        EXPECT_EQ(anim(who, "isShooter"), c.engages);
        if (c.flees) {
            // Fleeing also sets the agent's pace, not just the animation.
            EXPECT_FLOAT_EQ(who.agent->speed, 6.0f);
        }
    }
}

TEST_F(Pedestrian, AThrownOutDriverReactsByItsRoleAtItsFirstPassEvenWithThePlayerInTheCar) {
    struct Case {
        Role role;
        bool flees;
        bool engages;
        bool fightsWithFists;
    };
    const Case cases[] = {
        {Role::Fighter, false, true, true},
        {Role::Runner, true, false, false},
        {Role::Shooter, false, true, false},
    };
    // This same flag keeps a fighter from fleeing gunfire, yet the thrown-out runner below must
    // still flee.
    GlobalConstant::isOnVehicle = true;
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(game::roleName(c.role));
        // The fighter comes first and raises this flag, which the other two rows expect to find
        // down.
        GlobalConstant::isEnemyFight = false;
        game::AICharacterControl& who = person(c.role, Vector3(x += 8.0f, 0.0f, 6.0f));
        // The call only marks the driver; the reaction waits for the routine, which is why the
        // first check expects nothing yet.
        who.ThrownOutOfVehicle();
        EXPECT_FALSE(who.isAttack || who.isFleeing()) << "it reacts in its routine";
        stepSeconds(0.12);
        EXPECT_EQ(who.isFleeing(), c.flees);
        EXPECT_EQ(anim(who, "RunOnfire"), c.flees);
        EXPECT_EQ(who.isAttack, c.engages);
        EXPECT_EQ(anim(who, "isAttack"), c.fightsWithFists);
        // Only the fighter raises the fight flag here. A shooter raises it when punched, but not
        // when thrown out.
        EXPECT_EQ(GlobalConstant::isEnemyFight, c.fightsWithFists);
        EXPECT_FLOAT_EQ(who.GetComponent<game::StatusInGame>()->hp, 100.0f);
    }
}

TEST_F(Pedestrian, AVehicleKillsOnlyAboveFourMetresASecond) {
    struct Case {
        const char* tag;
        float speed;
        bool dies;
    };
    // The limit itself is survived: 4.0 does no harm and 4.05 kills. Without the vehicle tag even
    // 20 does nothing.
    const Case cases[] = {
        {"Vehicle", 4.0f, false}, {"Vehicle", 4.05f, true}, {"Untagged", 20.0f, false}};
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        GlobalConstant::policeManActive = false;
        game::AICharacterControl& who = person(Role::Runner, Vector3(x += 8.0f, 0.0f, 10.0f));
        hitBy(who, c.tag, c.speed);
        EXPECT_EQ(who.isDead(), c.dies);
        // A death under a vehicle alerts the police, so the flag is cleared before each row to
        // show which hit raised it.
        EXPECT_EQ(GlobalConstant::policeManActive, c.dies);
        if (c.dies) {
            EXPECT_FLOAT_EQ(who.GetComponent<game::StatusInGame>()->hp, 0.0f);
        }
    }
}

TEST_F(Pedestrian, ACarDrivenIntoAPedestrianRunsItOverThroughThePhysicsContact) {
    // Held through a `Ref` because the death removes the component: the `Ref` then tests false,
    // where a plain reference would dangle.
    platform::Ref<game::AICharacterControl> who(&person(Role::Other, Vector3(0.0f, 0.0f, 12.0f)));
    GlobalConstant::policeManActive = false;
    auto& car = world.CreateGameObject("Car");
    car.setTag("Vehicle");
    // The car is 4 metres long, so its front starts at z = 8, 4 metres short of the pedestrian. At
    // 9 metres a second that takes about 0.44 seconds, within the 0.6 stepped below and well above
    // the killing speed.
    car.transform().setPosition(Vector3(0.0f, 0.1f, 6.0f));
    car.AddComponent<platform::BoxCollider>(Vector3(1.8f, 1.2f, 4.0f), Vector3(0.0f, 0.7f, 0.0f));
    auto& body = car.AddComponent<platform::Rigidbody>();
    body.setMass(1200.0f);
    body.setVelocity(Vector3(0.0f, 0.0f, 9.0f));
    stepSeconds(0.6);
    EXPECT_FALSE(who) << "its death removes the behaviour";
    EXPECT_TRUE(logged("I am dead"));
    EXPECT_TRUE(GlobalConstant::policeManActive);
}

TEST_F(Pedestrian, AShotDownCharacterDiesOnceDropsOneBagAndIsGoneTenSecondsLater) {
    game::AICharacterControl& who = person(Role::PoliceMan, Vector3(5.0f, 0.0f, 5.0f));
    // Taken now because `who` is no longer valid once the death removes the component, while the
    // body stays for a while.
    platform::GameObject& body = who.gameObject();
    // Health is set straight to zero, as no blow is involved; the routine notices it in its next
    // pass.
    who.GetComponent<game::StatusInGame>()->hp = 0.0f;
    stepSeconds(0.12);
    EXPECT_TRUE(logged("I am dead"));
    EXPECT_EQ(moneyBags(), 1u);
    EXPECT_EQ(registry.currentHumans, 9);
    EXPECT_EQ(body.GetComponent<game::AICharacterControl>(), nullptr);
    // The body no longer answers to forces while it lies there.
    EXPECT_TRUE(body.GetComponent<platform::Rigidbody>()->isKinematic());
    // The census entry moves this officer from the living to the dead, counted once.
    EXPECT_EQ(game::takeCensus(world)[4].deaths, 1);
    EXPECT_EQ(game::takeCensus(world)[4].live, 0);
    // 0.12 and 9.7 make 9.82 seconds, just short of ten; the further 0.4 reaches 10.22 and the
    // body is gone.
    stepSeconds(9.7);
    EXPECT_NE(world.Find("Person"), nullptr);
    stepSeconds(0.4);
    EXPECT_EQ(world.Find("Person"), nullptr);
    // Checked again after the removal: neither the lying time nor the clean-up may drop a second
    // bag or lower the head count twice.
    EXPECT_EQ(moneyBags(), 1u);
    EXPECT_EQ(registry.currentHumans, 9);
}

TEST_F(Pedestrian, AtGameOverEngagedShootersFinishOnePassThenStandDown) {
    game::AICharacterControl& engaged = person(Role::Shooter, Vector3(0.0f, 0.0f, 5.0f));
    game::AICharacterControl& wandering = person(Role::PoliceMan, Vector3(10.0f, 0.0f, 10.0f));
    game::AICharacterControl& fighter = person(Role::Fighter, Vector3(-10.0f, 0.0f, 10.0f));
    // Engages just this shooter; the officer stays wandering, which gives one armed character of
    // each kind at game over.
    engaged.RunOnFire();
    stepSeconds(0.2);
    // Standing down means something only if the weapon is out first, so the test stops here
    // otherwise.
    ASSERT_TRUE(anim(engaged, "weaponOn"));
    GlobalConstant::isGameOver = true;
    stepSeconds(0.12);
    EXPECT_FALSE(engaged.isAttack);
    EXPECT_TRUE(anim(engaged, "onGameOver"));
    EXPECT_TRUE(anim(wandering, "onGameOver"));
    // The fighter gets no game-over parameter and goes on walking, which the distance below
    // confirms.
    EXPECT_FALSE(anim(fighter, "onGameOver"));
    const Vector3 before = fighter.transform().position();
    stepSeconds(2.0);
    EXPECT_GT(glm::distance(fighter.transform().position(), before), 1.0f);
}

TEST_F(Pedestrian, AStaticOfficerStandsUntilItsZoneAlertsItAndNotAfterGameOver) {
    game::AICharacterControl& officer = person(Role::PoliceManStatic, Vector3(0.0f, 0.0f, 20.0f));
    // Left alone until the game is over, so that its first alert comes too late.
    game::AICharacterControl& late = person(Role::PoliceManStatic, Vector3(5.0f, 0.0f, 20.0f));
    stepSeconds(1.0);
    EXPECT_NEAR(officer.transform().position().z, 20.0f, 0.05f);
    // Stands in for the zone: the officer reads this flag in its next pass and then counts the
    // player as in range.
    officer.activeEnemy = true;
    stepSeconds(0.12);
    EXPECT_TRUE(officer.isPlayerInRange);
    EXPECT_TRUE(anim(officer, "isShooter"));
    EXPECT_FLOAT_EQ(officer.agent->speed, 6.0f);
    stepSeconds(2.0);
    // More than 4 metres nearer after 2 seconds, which fits the raised speed of 6 with time to get
    // going.
    EXPECT_LT(officer.transform().position().z, 16.0f);  // it comes for the player

    GlobalConstant::isGameOver = true;
    stepSeconds(0.12);
    EXPECT_FALSE(officer.isPlayerInRange);
    EXPECT_TRUE(anim(officer, "onGameOver"));
    // The alert is still set, but after game over the routine must not act on it.
    late.activeEnemy = true;
    stepSeconds(0.3);
    EXPECT_FALSE(late.isPlayerInRange);
}

// A chase can be lost: an engaged shooter or officer gives up once the player is farther off
// than its give-up distance, and only then.
TEST_F(Pedestrian, AChaserGivesUpOnlyOnceThePlayerIsFartherThanItsGiveUpDistance) {
    const struct {
        const char* name;
        Role role;
        // Zero means the chase is never given up, as the last row shows.
        float giveUp;
        // The player is moved this far to the other side of the origin from the chaser near z = 5.
        // So 27 means about 32 metres apart, beyond 20, and 12 means about 17, still within it.
        float playerAt;
        bool givesUp;
    } cases[] = {
        {"an officer, the player got away", Role::PoliceMan, 20.0f, 27.0f, true},
        {"a shooter, the player got away", Role::Shooter, 20.0f, 27.0f, true},
        {"an alerted static officer", Role::PoliceManStatic, 20.0f, 27.0f, true},
        {"an officer, the player still near", Role::PoliceMan, 20.0f, 12.0f, false},
        {"an officer that never gives up", Role::PoliceMan, 0.0f, 27.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before moved the player away, so each chase begins again from the origin.
        player.transform().setPosition(Vector3(0.0f));
        game::AICharacterControl& chaser = person(c.role, Vector3(0.0f, 0.0f, 5.0f));
        // Read before the alarm raises the speed, to compare with after the chase.
        const float roundSpeed = chaser.agent->speed;
        chaser.giveUpDistance = c.giveUp;
        // The gunfire alarm leaves a static officer unmoved, so it has to be alerted through its
        // zone flag.
        if (c.role == Role::PoliceManStatic) {
            chaser.activeEnemy = true;
        } else {
            chaser.RunOnFire();
        }
        stepSeconds(0.2);
        ASSERT_TRUE(anim(chaser, "weaponOn"));
        player.transform().setPosition(Vector3(0.0f, 0.0f, -c.playerAt));
        stepSeconds(0.3);
        // Alarmed shooters and officers show the chase in `isAttack`, static officers in
        // `isPlayerInRange`, so either one counts.
        const bool engaged = chaser.isAttack || chaser.isPlayerInRange;
        EXPECT_EQ(engaged, !c.givesUp);
        if (c.givesUp) {
            EXPECT_FALSE(chaser.activeEnemy) << "a static officer waits for its zone again";
            EXPECT_FALSE(anim(chaser, "weaponOn"));
            EXPECT_FLOAT_EQ(chaser.agent->speed, roundSpeed) << "back at walking pace";
        }
        // Every chaser starts on the same spot, so the old one must be gone, after a step, before
        // the next is made.
        world.Destroy(chaser.gameObject());
        step();
    }
}

TEST_F(Pedestrian, WanderersWalkTheMeshAndAreNotShovedByTheWalkingPlayer) {
    // Close enough to the origin for a push from the player to matter if the two collided.
    game::AICharacterControl& walker = person(Role::Fighter, Vector3(0.0f, 0.0f, 0.8f));
    const Vector3 start = walker.transform().position();
    stepSeconds(4.0);
    const Vector3 end = walker.transform().position();
    EXPECT_GT(glm::distance(start, end), 2.0f);
    // Together with the check above, this allows 2 to 16 metres in 4 seconds, an average below 4
    // metres a second.
    EXPECT_LT(glm::distance(start, end), 4.0f * 4.0f);  // walking, not running
    EXPECT_LT(std::abs(end.x), 30.0f);
    EXPECT_LT(std::abs(end.z), 30.0f);
    // The navigation agent and the body move separately, so they must not drift more than a metre
    // apart.
    EXPECT_LT(glm::distance(walker.agent->nextPosition(), end), 1.0f);
}

}  // namespace
