/*
 * Prepares a car's traffic component from a path node: lane and driving state first, then heading,
 * route and sideways offset. Without both references it changes nothing.
 */
#include "game/vehicles/AutoRunCar.h"

#include "platform/core/Log.h"

namespace game {

void AutoRunCar::Start() {
    if (!CurrentNode || !AIVehicleScript) {
        platform::Log::Error("AutoRunCar " + name() +
                             ": CurrentNode and AIVehicleScript must both be set; the car "
                             "stays where it is");
        return;
    }
    AIVehicle& car = *AIVehicleScript;
    platform::PathNode& node = *CurrentNode;
    car.lane = platform::TrafficLane::Left;
    car.trafficState = platform::TrafficVehicle::kNextPoint;

    platform::Transform& body = car.transform();
    // Turning comes before the shift below, because right() follows the heading; reversing the two
    // would move the car along its old sideways axis.
    if (const platform::PathNode* previous = node.previousNode()) {
        body.LookAt(previous->transform().position());
    } else {
        platform::Log::Warning("AutoRunCar " + name() + ": node " + node.name() +
                               " has no previous node to face; the car keeps its heading");
    }
    car.currentNode = node;
    car.nextNode = node.nextNode();
    body.setPosition(body.position() + body.right() * node.laneWidth);
}

}  // namespace game
