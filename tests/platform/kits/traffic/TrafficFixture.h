#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/kits/traffic/PathNode.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace testing_support {

/// A physics world with helpers to lay path nodes and put box cars on them.
class TrafficFixture : public PhysicsFixture {
  protected:
    /// A path node at `position`.
    platform::PathNode& node(const platform::Vector3& position, bool crossing = false) {
        platform::GameObject& object =
            world.CreateGameObject("Node" + std::to_string(nodes.size()));
        object.transform().setPosition(position);
        auto& n = object.AddComponent<platform::PathNode>();
        n.crossing = crossing;
        nodes.push_back(&n);
        return n;
    }

    /// Nodes at `points`, each linked to the one after it.
    void road(const std::vector<platform::Vector3>& points) {
        platform::PathNode* last = nullptr;
        for (const platform::Vector3& p : points) {
            platform::PathNode& n = node(p);
            if (last) {
                last->linkTo(n);
            }
            last = &n;
        }
    }

    /// A 2 × 1.5 × 4.4 m box car on a kinematic body, with the traffic component.
    platform::TrafficVehicle& boxCar(const std::string& name) {
        platform::GameObject& car = world.CreateGameObject(name);
        car.setTag("Vehicle");
        car.AddComponent<platform::BoxCollider>(platform::Vector3(2.0f, 1.5f, 4.4f),
                                                platform::Vector3(0.0f, 0.75f, 0.0f));
        car.AddComponent<platform::Rigidbody>().setIsKinematic(true);
        return car.AddComponent<platform::TrafficVehicle>();
    }

    std::vector<platform::PathNode*> nodes;
};

}  // namespace testing_support
