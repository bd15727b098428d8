#pragma once

#include <filesystem>

namespace platform {
class TrafficSpawner;
class TrafficVehicle;
}  // namespace platform

namespace scenes {

/// How the street traffic drives, keeps its distance and is spawned, as the scene author
/// tuned it (`assets/traffic.json`, documented in `assets/traffic.md`).
struct TrafficTuning {
    // Driving, for every traffic vehicle
    float cruisingSpeed = 11.0f;  ///< speed on the open road, m/s
    float crossingSpeed = 4.5f;   ///< speed over crossings and junctions, m/s
    float slowDistance = 18.0f;   ///< slowing for a crossing starts this far before it, m
    float acceleration = 3.0f;    ///< speed gained per second, m/s²
    float deceleration = 9.0f;    ///< speed lost per second when braking, m/s²
    float turnRate = 110.0f;      ///< greatest heading change per second, degrees
    float lookAhead = 5.0f;       ///< the steering aims this far ahead on the lane, m
    // Spacing
    float stopGap = 2.5f;        ///< free space kept in front when stopped, m
    float reactionTime = 1.2f;   ///< seconds of travel the obstacle cast looks beyond the gap
    float sensorRadius = 0.8f;   ///< radius of the obstacle cast, m
    float senseInterval = 0.1f;  ///< seconds between two obstacle casts
    float patience = 4.0f;       ///< seconds behind a stopped vehicle before passing it
    // Spawning
    int maxVehicles = 20;             ///< traffic vehicles kept alive around the player
    float spawnInterval = 0.25f;      ///< seconds between two spawning passes
    int spawnsPerPass = 2;            ///< most vehicles and most pedestrians per pass
    float spawnMinDistance = 70.0f;   ///< nearest spawn to the player, m
    float spawnMaxDistance = 150.0f;  ///< farthest spawn from the player, m
    float removeDistance = 190.0f;    ///< spawned vehicles and people beyond this go, m
    float clearRadius = 5.0f;         ///< a new vehicle needs this much free room, m
};

/// Gives a traffic vehicle the tuning's driving and spacing.
void applyTrafficDriving(const TrafficTuning& tuning, platform::TrafficVehicle& vehicle);
/// Gives the spawner the tuning's passes and distances (the vehicle limit is the registry's).
void applyTrafficSpawning(const TrafficTuning& tuning, platform::TrafficSpawner& spawner);
/// Reads `file`; unknown keys, wrong types and values out of range or out of order are logged
/// with the file, key and line, and keep the default; a missing or malformed file is logged
/// and gives the defaults.
TrafficTuning loadTrafficTuning(const std::filesystem::path& file);

}  // namespace scenes
