#include "platform/kits/traffic/TrafficVehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Tags of things a traffic vehicle stops for even when they carry no rigid body.
bool isTrafficObstacleTag(const GameObject& object) {
    return object.CompareTag("Vehicle") || object.CompareTag("P_Vehicle") ||
           object.CompareTag("Player") || object.CompareTag("Human");
}

Vector3 flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// The vehicle is measured once: how far its solid colliders reach in front of its origin.
float frontReach(const GameObject& vehicle) {
    const Transform& t = vehicle.transform();
    const Vector3 origin = t.position();
    const Vector3 forward = t.forward();
    float reach = 0.0f;
    for (Collider* collider : vehicle.GetComponentsInChildren<Collider>()) {
        if (collider->isTrigger()) {
            continue;
        }
        const BoundingBox box = collider->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p{(corner & 1) ? box.max.x : box.min.x,
                            (corner & 2) ? box.max.y : box.min.y,
                            (corner & 4) ? box.max.z : box.min.z};
            reach = std::max(reach, glm::dot(p - origin, forward));
        }
    }
    return reach;
}

}  // namespace

int TrafficVehicle::laneIndex(int lanes) const {
    return lane == TrafficLane::Left ? 0 : std::max(lanes, 1) - 1;
}

Vector3 TrafficVehicle::LanePoint(const PathNode& from, const PathNode& at) const {
    const Vector3 end = at.transform().position();
    const Vector3 heading = flat(end - from.transform().position());
    if (glm::dot(heading, heading) < 1e-8f) {
        return end;
    }
    const Vector3 right = Normalized(Vector3{heading.z, 0.0f, -heading.x});
    return end + right * from.laneOffset(laneIndex(from.lanes));
}

void TrafficVehicle::PlaceOnRoute(PathNode& from, PathNode& to) {
    currentNode = from;
    nextNode = to;
    const Vector3 start = from.laneStart(to, laneIndex(from.lanes));
    const Vector3 heading = flat(to.transform().position() - from.transform().position());
    transform().SetPositionAndRotation(start + Vector3{0.0f, rideHeight, 0.0f},
                                       glm::dot(heading, heading) > 1e-8f
                                           ? LookRotation(Normalized(heading))
                                           : transform().rotation());
    speed_ = 0.0f;
    trafficState = kNextPoint;
}

void TrafficVehicle::Start() {
    physics_ = world().services().find<PhysicsWorld>();
    if (!physics_) {
        Log::Warning("TrafficVehicle " + name() +
                     ": no physics service, so it will not brake for what is ahead");
    }
    halfLength_ = std::max(frontReach(gameObject()), 0.5f);
    // Spread the casts of vehicles that start together over the sensing interval.
    nextSense_ = time().time + world().random().Range(0.0f, senseInterval);
    if (currentNode && !nextNode) {
        nextNode = chooseAfter(*currentNode, *currentNode);
    }
}

void TrafficVehicle::Update() {
    drive(time().deltaTime);
}

void TrafficVehicle::takeBody(bool traffic) {
    if (traffic == drivingBody_) {
        return;
    }
    drivingBody_ = traffic;
    // While the kit drives, the body follows the transform; handed back, physics moves it.
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->setIsKinematic(traffic);
    }
}

PathNode* TrafficVehicle::chooseAfter(const PathNode& from, const PathNode& at) {
    std::vector<PathNode*> choices = at.neighbours();
    // No turning back while there is another way on; a dead end turns the vehicle round.
    const auto back = std::remove(choices.begin(), choices.end(), &from);
    if (back != choices.begin()) {
        choices.erase(back, choices.end());
    }
    if (choices.empty()) {
        return nullptr;
    }
    const int pick = world().random().Range(0, static_cast<int>(choices.size()));
    return choices[static_cast<std::size_t>(pick)];
}

void TrafficVehicle::sense() {
    obstacle_ = -1.0f;
    obstacleIsTraffic_ = false;
    if (!physics_) {
        return;
    }
    const Transform& t = transform();
    const Vector3 forward = Normalized(flat(t.forward()));
    // The sphere starts just clear of the front bumper.
    const float clearance = sensorRadius + 0.05f;
    const Vector3 origin =
        t.position() + forward * (halfLength_ + clearance) + Vector3{0.0f, sensorHeight, 0.0f};
    const float range = stopGap + std::max(6.0f, speed_ * reactionTime) +
                        speed_ * speed_ / (2.0f * std::max(deceleration, 0.1f));
    const auto hit = physics_->SphereCast(origin, sensorRadius, forward, range, sensorLayers,
                                          QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) {
        return;
    }
    // Buildings and other static scenery are the road's edge, not traffic.
    const GameObject& struck = hit->collider->gameObject();
    const GameObject* body = hit->transform ? &hit->transform->gameObject() : &struck;
    if (body->transform().IsChildOf(t) ||
        (!hit->rigidbody && !isTrafficObstacleTag(struck) && !isTrafficObstacleTag(*body))) {
        return;
    }
    // Traffic meeting in a junction would wait for each other for ever: oncoming traffic
    // vehicles (crossing the path in a turn) are let through, and after standing `patience`
    // seconds behind one a vehicle goes on through the traffic for a few seconds.
    const auto* other = body->GetComponent<TrafficVehicle>();
    if (other && other->vehicleStatus == VehicleStatus::AI) {
        if (glm::dot(flat(other->transform().forward()), forward) < -0.3f ||
            time().time < passTrafficUntil_) {
            return;
        }
        obstacleIsTraffic_ = true;
    }
    // Distance from the bumper: the clearance, the sphere's travel and its front half.
    obstacle_ = clearance + hit->distance + sensorRadius;
}

float TrafficVehicle::wantedSpeed() const {
    float wanted = maxSpeed;
    const PathNode* from = currentNode.get();
    const PathNode* to = nextNode.get();
    const Vector3 position = transform().position();
    const Vector3 end = LanePoint(*from, *to);
    if (to->crossing || to->junction) {
        const float d = glm::length(flat(end - position));
        if (d < slowDistance) {
            wanted = std::min(wanted, Lerp(crossingSpeed, maxSpeed, d / slowDistance));
        }
    }
    // A vehicle that has just passed a junction keeps the slow speed until it is out of it.
    if ((from->crossing || from->junction) &&
        glm::length(flat(position - from->transform().position())) <
            from->lanes * from->laneWidth) {
        wanted = std::min(wanted, crossingSpeed);
    }
    if (obstacle_ >= 0.0f) {
        // Within half a metre of the gap it stands rather than creeping up ever slower.
        const float free = obstacle_ - stopGap;
        wanted = free <= 0.5f ? 0.0f : std::min(wanted, free / std::max(reactionTime, 0.1f));
    }
    return wanted;
}

void TrafficVehicle::advanceIfArrived(const Vector3& position) {
    PathNode* from = currentNode.get();
    PathNode* to = nextNode.get();
    const Vector3 start = from->laneStart(*to, laneIndex(from->lanes));
    const Vector3 end = LanePoint(*from, *to);
    const Vector3 along = flat(end - start);
    const float length = glm::length(along);
    const float travelled =
        length > 1e-4f ? glm::dot(flat(position - start), along / length) : length;
    if (travelled < length - 1.5f) {
        return;
    }
    PathNode* after = chooseAfter(*from, *to);
    currentNode = to;
    nextNode = after ? after : from;
}

void TrafficVehicle::drive(float dt) {
    if (vehicleStatus != VehicleStatus::AI) {
        takeBody(false);
        speed_ = 0.0f;
        return;
    }
    if (trafficState == kIdle) {
        speed_ = 0.0f;
        return;
    }
    if (!currentNode || !nextNode) {
        Log::Warning("TrafficVehicle " + name() + ": no route to drive, standing idle");
        trafficState = kIdle;
        speed_ = 0.0f;
        return;
    }
    takeBody(true);
    if (dt <= 0.0f) {
        return;
    }
    if (time().time >= nextSense_) {
        nextSense_ = time().time + senseInterval;
        sense();
    }

    Transform& t = transform();
    Vector3 position = t.position();
    advanceIfArrived(position);
    const PathNode& from = *currentNode;
    const PathNode& to = *nextNode;

    // Steering: aim at the lane a little ahead of the point nearest the vehicle.
    const Vector3 start = from.laneStart(to, laneIndex(from.lanes));
    const Vector3 end = LanePoint(from, to);
    const Vector3 along = flat(end - start);
    const float length = std::max(glm::length(along), 1e-4f);
    const Vector3 direction = along / length;
    const float travelled = std::clamp(glm::dot(flat(position - start), direction), 0.0f, length);
    const Vector3 aim = start + direction * std::min(travelled + lookAhead, length);
    Vector3 heading = Normalized(flat(t.forward()));
    const Vector3 toAim = flat(aim - position);
    float wanted = wantedSpeed();
    if (glm::dot(toAim, toAim) > 1e-6f) {
        const Vector3 desired = Normalized(toAim);
        const float error = Angle(heading, desired);
        // Sharp turns are taken slowly; the heading turns no faster than a 3 m circle allows.
        if (error > 30.0f) {
            wanted = std::min(wanted, crossingSpeed);
        }
        const float maxTurn = std::min(turnRate * kDeg2Rad, speed_ / 3.0f) * dt;
        heading = Normalized(flat(RotateTowards(heading, desired, maxTurn, 0.0f)));
    }

    const float rate = wanted > speed_ ? acceleration : deceleration;
    speed_ = MoveTowards(speed_, wanted, rate * dt);
    heldByTraffic_ = speed_ <= 0.0f && obstacleIsTraffic_ ? heldByTraffic_ + dt : 0.0f;
    if (heldByTraffic_ > patience) {
        heldByTraffic_ = 0.0f;
        passTrafficUntil_ = time().time + 3.0;
        obstacle_ = -1.0f;
        obstacleIsTraffic_ = false;
    }
    trafficState = wanted <= 0.0f && obstacle_ >= 0.0f ? kBrake : kNextPoint;

    position += heading * speed_ * dt;
    const float progress =
        std::clamp(glm::dot(flat(position - start), direction) / length, 0.0f, 1.0f);
    position.y = Lerp(start.y, end.y, progress) + rideHeight;
    t.SetPositionAndRotation(position, LookRotation(heading));
}

}  // namespace platform
