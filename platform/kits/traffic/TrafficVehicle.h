#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/kits/traffic/PathNode.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;

/// Who has a vehicle. Only `AI` vehicles are driven by the traffic kit; `Player` ones by the
/// vehicle kit; empty ones stand where they are (engine off or still running).
enum class VehicleStatus : std::int32_t {
    EmptyOff = 0,  ///< parked, engine off
    EmptyOn = 1,   ///< nobody at the wheel, engine running (the player got out)
    AI = 2,        ///< driven by the traffic kit
    Player = 3,    ///< driven by the player through the vehicle kit
};

/// Which lane of its direction a traffic vehicle keeps to.
enum class TrafficLane : std::int32_t {
    Left = 0,   ///< the lane next to the centre line
    Right = 1,  ///< the kerb-side lane (the outermost when a road has more than two)
};

/// The traffic kit's per-vehicle component. While its `vehicleStatus` is `AI` and its
/// `trafficState` is "NextPoint" it drives kinematically from `currentNode` to `nextNode` in
/// its lane, chooses a new next node on arrival, slows down toward crossings and junctions and
/// brakes for vehicles, characters and the player in front of it (a sphere cast a few times a
/// second). The vehicle kit writes the instrument fields while the player drives.
class TrafficVehicle : public Behaviour {
  public:
    /// The state text of a vehicle driving toward its next node.
    static constexpr const char* kNextPoint = "NextPoint";
    /// The state text of a vehicle standing for something in front of it.
    static constexpr const char* kBrake = "Brake";
    /// The state text of a vehicle with no route (set "NextPoint" to start it).
    static constexpr const char* kIdle = "Idle";

    // Instruments, written by the vehicle kit's driving controller.
    int currentGear = 0;        ///< gear engaged (0 with neutral or reverse)
    float vehicleSpeed = 0.0f;  ///< speed shown on the dial (the vehicle kit's unit)
    bool automaticGear = true;  ///< the gearbox shifts by itself
    bool neutralGear = false;   ///< no gear engaged
    float motorRPM = 0.0f;      ///< engine revolutions per minute
    float powerShift = 0.0f;    ///< shift power, 0 to 100

    // Route and state.
    VehicleStatus vehicleStatus = VehicleStatus::AI;  ///< who has the vehicle
    std::string trafficState = kIdle;                 ///< "NextPoint", "Brake" or "Idle"
    TrafficLane lane = TrafficLane::Right;            ///< lane kept on every road
    Ref<PathNode> currentNode;                        ///< node last passed (route start)
    Ref<PathNode> nextNode;                           ///< node driven toward
    Ref<Transform> player;                            ///< the player reference (clean-up)

    // Driving tuning.
    float maxSpeed = 11.0f;      ///< cruising speed in m/s
    float crossingSpeed = 4.5f;  ///< speed when passing a crossing or junction node, m/s
    float slowDistance = 18.0f;  ///< distance before such a node at which slowing starts, m
    float acceleration = 3.0f;   ///< speed gained per second, m/s²
    float deceleration = 9.0f;   ///< speed lost per second when braking, m/s²
    float turnRate = 110.0f;     ///< greatest heading change per second, degrees
    float lookAhead = 5.0f;      ///< distance ahead on the lane that the steering aims at, m
    float rideHeight = 0.0f;     ///< height of the object's origin above the lane, m

    // Obstacle sensing.
    float senseInterval = 0.1f;  ///< seconds between two casts
    float sensorRadius = 0.8f;   ///< radius of the cast sphere, m
    float sensorHeight = 0.9f;   ///< height of the cast above the vehicle's origin, m
    float stopGap = 2.5f;        ///< free space kept in front when stopped, m
    float reactionTime = 1.2f;   ///< seconds of travel that the cast looks beyond the gap
    int sensorLayers = ~0;       ///< layers the cast sees (triggers never)
    float patience = 4.0f;  ///< seconds standing behind another traffic vehicle before passing it

    /// Puts the vehicle at the start of its lane from `from` toward `to`, facing `to`, and
    /// starts it driving.
    void PlaceOnRoute(PathNode& from, PathNode& to);
    /// Centre of the vehicle's lane at `at` on the way from `from`.
    Vector3 LanePoint(const PathNode& from, const PathNode& at) const;
    /// Current speed along the heading, m/s.
    float currentSpeed() const { return speed_; }
    /// Distance to the obstacle the last cast found, or a negative number for none.
    float obstacleDistance() const { return obstacle_; }
    /// Lane index on a road of `lanes` lanes each way.
    int laneIndex(int lanes) const;

    /// Measures the vehicle, finds physics and completes a route given only its start.
    void Start() override;
    /// One frame of driving (nothing unless `AI` and "NextPoint" or "Brake").
    void Update() override;

  private:
    void drive(float dt);
    void sense();
    float wantedSpeed() const;
    void advanceIfArrived(const Vector3& position);
    PathNode* chooseAfter(const PathNode& from, const PathNode& at);
    void takeBody(bool traffic);

    PhysicsWorld* physics_ = nullptr;
    float speed_ = 0.0f;
    float obstacle_ = -1.0f;
    bool obstacleIsTraffic_ = false;  // what stops it is another vehicle the kit drives
    float heldByTraffic_ = 0.0f;      // seconds stood behind one
    double passTrafficUntil_ = -1.0;  // other traffic is not an obstacle until then
    float halfLength_ = 2.2f;
    double nextSense_ = 0.0;
    bool drivingBody_ = false;
};

}  // namespace platform
