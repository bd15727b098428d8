/*
 * Runs street scenery through the physics world built by the vehicle fixture: a car placed on a
 * path node, a rolling shutter and a lamp that can be knocked over. Each test builds its objects,
 * steps the world so that components and collisions take effect, then reads back transforms, body
 * flags or the log. The tag on a moving body decides the outcome: the shutter and the lamp react
 * to "Vehicle" and ignore "P_Vehicle".
 */
#include <gtest/gtest.h>

#include "game/vehicles/AutoRunCar.h"
#include "game/vehicles/PropsFallControl.h"
#include "game/vehicles/ShutterController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/vehicles/VehicleGameFixture.h"

using platform::Vector3;

namespace {

class StreetProps : public testing_support::VehicleGameFixture {
  protected:
    // A body tagged `tag` that the test moves by hand.
    platform::Rigidbody& mover(const char* tag, const Vector3& at, bool kinematic) {
        platform::GameObject& object = world.CreateGameObject(tag);
        object.setTag(tag);
        object.transform().setPosition(at);
        object.AddComponent<platform::BoxCollider>(Vector3(2, 1.5f, 4));
        auto& body = object.AddComponent<platform::Rigidbody>();
        // A kinematic mover stays where the test puts it, while a non-kinematic one can be driven
        // by setVelocity. Gravity is off for both because the tests build no ground to hold them
        // up.
        body.setIsKinematic(kinematic);
        body.setUseGravity(false);
        return body;
    }
};

// The nodes lie at z = -20, 0 and 20, linked in that order, and the car starts on the middle one.
// It must look back towards z = -20 while its next node is the one at z = 20, so facing and route
// point opposite ways.
TEST_F(StreetProps, AnAutoRunCarFacesThePreviousNodeAndStepsALaneWidthToItsRight) {
    platform::PathNode* nodes[3];
    for (int i = 0; i < 3; ++i) {
        platform::GameObject& object = world.CreateGameObject("node");
        object.transform().setPosition(Vector3(0, 0, -20.0f + 20.0f * i));
        nodes[i] = &object.AddComponent<platform::PathNode>();
        nodes[i]->laneWidth = 3.0f;
    }
    nodes[0]->linkTo(*nodes[1]);
    nodes[1]->linkTo(*nodes[2]);
    // The local variable hides the fixture method of the same name, hence the explicit this.
    auto car = this->car(1000.0f);
    car.object->transform().setPosition(Vector3(0, 0, 0));
    auto& placer = car.object->AddComponent<game::AutoRunCar>();
    placer.CurrentNode = nodes[1];
    placer.AIVehicleScript = car.vehicle;
    // No time passes, so the placement is seen before any driving.
    world.setTimeScale(0.0f);
    step();

    EXPECT_EQ(car.vehicle->lane, platform::TrafficLane::Left);
    EXPECT_EQ(car.vehicle->trafficState, "NextPoint");
    EXPECT_EQ(car.vehicle->currentNode.get(), nodes[1]);
    EXPECT_EQ(car.vehicle->nextNode.get(), nodes[2]);
    const platform::Transform& t = car.object->transform();
    EXPECT_LT(platform::Distance(t.forward(), Vector3(0, 0, -1)), 1e-4f);
    // Facing −z, the car's right is −x.
    EXPECT_LT(platform::Distance(t.position(), Vector3(-3, 0, 0)), 1e-4f);
}

TEST_F(StreetProps, AnAutoRunCarWithoutItsWiringSaysSo) {
    world.CreateGameObject("placer").AddComponent<game::AutoRunCar>();
    step();
    EXPECT_TRUE(logged("AutoRunCar placer: CurrentNode and AIVehicleScript must both be set"));
}

TEST_F(StreetProps, AShutterRollsUpForAVehicleAndEasesDownAfterIt) {
    platform::GameObject& gate = world.CreateGameObject("gate");
    gate.setLayer(2);
    gate.AddComponent<platform::BoxCollider>(Vector3(6, 4, 6)).setIsTrigger(true);
    platform::GameObject& roll = world.CreateGameObject("shutter", &gate.transform());
    auto& controller = gate.AddComponent<game::ShutterController>();
    controller.shutter = &roll.transform();
    controller.speed = 2.0f;

    // The story car does not open it.
    platform::Rigidbody& story = mover("P_Vehicle", Vector3(0, 1, 0), true);
    // A full second inside the trigger must leave the angle at zero, so the later opening can be
    // put down to the tag.
    stepSeconds(1.0);
    EXPECT_NEAR(roll.transform().localEulerAngles().z, 0.0f, 1e-3f);
    world.Destroy(story.gameObject());
    step();

    platform::Rigidbody& car = mover("Vehicle", Vector3(0, 1, 0), true);
    stepSeconds(0.3);
    const float opening = roll.transform().localEulerAngles().z;
    // The angle is sampled part of the way, after 0.3 s, to show that the shutter turns gradually
    // and does not jump open.
    EXPECT_GT(opening, 10.0f);
    EXPECT_LT(opening, 90.0f);
    stepSeconds(2.0);
    const float open = roll.transform().localEulerAngles().z;
    EXPECT_GT(open, 90.0f);
    EXPECT_LT(open, 100.0f);
    EXPECT_FALSE(controller.isClose);

    // Moving the body far along z takes it out of the trigger, which starts the closing.
    car.transform().setPosition(Vector3(0, 1, 30));
    stepSeconds(0.5);
    EXPECT_TRUE(controller.isClose);
    const float closing = roll.transform().localEulerAngles().z;
    EXPECT_LT(closing, open);
    stepSeconds(3.0);
    EXPECT_LT(roll.transform().localEulerAngles().z, 0.5f);
    EXPECT_EQ(roll.transform().localEulerAngles().x, 0.0f);
}

TEST_F(StreetProps, APropFallsWhenAVehicleHitsItAndOnlyThen) {
    // Both tags run through the same collision, so the tag is the one difference between a lamp
    // that falls and one that stays.
    for (const char* tag : {"P_Vehicle", "Vehicle"}) {
        SCOPED_TRACE(tag);
        platform::GameObject& lamp = world.CreateGameObject("lamp");
        lamp.transform().setPosition(Vector3(0, 1.5f, 6));
        lamp.AddComponent<platform::BoxCollider>(Vector3(0.3f, 3, 0.3f));
        auto& prop = lamp.AddComponent<platform::Rigidbody>();
        prop.setIsKinematic(true);
        prop.setUseGravity(false);
        lamp.AddComponent<game::PropsFallControl>();
        platform::Rigidbody& car = mover(tag, Vector3(0, 1, 0), false);
        step();
        // At 10 units a second for 0.5 s the car's centre could travel from z = 0 to z = 5, and
        // its box reaches ahead of that to the lamp at z = 6.
        car.setVelocity(Vector3(0, 0, 10));
        stepSeconds(0.5);
        // Converting to std::string compares the text; comparing the raw pointers would compare
        // addresses.
        const bool vehicle = std::string(tag) == "Vehicle";
        EXPECT_EQ(prop.isKinematic(), !vehicle);
        EXPECT_EQ(prop.useGravity(), vehicle);
        // Both objects go before the next tag, otherwise the next lamp and car would be created on
        // top of the old ones.
        world.Destroy(lamp);
        world.Destroy(car.gameObject());
        step();
    }
}

}  // namespace
