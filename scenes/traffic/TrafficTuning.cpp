/*
 * Loads the street traffic's tuning and copies it onto the objects that use it. loadTrafficTuning
 * reads the file through the kFields table, which holds one key, member and range per value, and
 * then checks the values that depend on each other. The two apply functions share the result out:
 * driving and spacing go to a vehicle, passes and distances to the spawner. A new tunable
 * therefore needs a row in the table and, to have an effect on either object, a line in the
 * matching apply function.
 */
#include "scenes/traffic/TrafficTuning.h"

#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "scenes/city/TuningFile.h"

namespace scenes {
namespace {

using Field = TuningField<TrafficTuning>;

// Speeds stay within a city's limits; counts within the frame budget (bench_gameplay); the
// spawning ring stays beyond the view and inside the removal distance.
const Field kFields[] = {
    {"cruisingSpeed", &TrafficTuning::cruisingSpeed, 2, 30},
    {"crossingSpeed", &TrafficTuning::crossingSpeed, 1, 30},
    {"slowDistance", &TrafficTuning::slowDistance, 0, 60},
    {"acceleration", &TrafficTuning::acceleration, 0.5, 10},
    {"deceleration", &TrafficTuning::deceleration, 1, 20},
    {"turnRate", &TrafficTuning::turnRate, 20, 360},
    {"lookAhead", &TrafficTuning::lookAhead, 1, 20},
    {"stopGap", &TrafficTuning::stopGap, 0.5, 10},
    {"reactionTime", &TrafficTuning::reactionTime, 0, 5},
    {"sensorRadius", &TrafficTuning::sensorRadius, 0.2, 2},
    {"senseInterval", &TrafficTuning::senseInterval, 0.02, 1},
    {"patience", &TrafficTuning::patience, 0.5, 60},
    {"maxVehicles", &TrafficTuning::maxVehicles, 0, 300},
    {"spawnInterval", &TrafficTuning::spawnInterval, 0.05, 5},
    {"spawnsPerPass", &TrafficTuning::spawnsPerPass, 1, 20},
    {"spawnMinDistance", &TrafficTuning::spawnMinDistance, 20, 500},
    {"spawnMaxDistance", &TrafficTuning::spawnMaxDistance, 30, 800},
    {"removeDistance", &TrafficTuning::removeDistance, 40, 1000},
    {"clearRadius", &TrafficTuning::clearRadius, 1, 20},
};

}  // namespace

// Plain copies, so a later change to the tuning reaches a vehicle only when this is called again.
// The cruising speed becomes the vehicle's maxSpeed, the one field here whose name differs.
void applyTrafficDriving(const TrafficTuning& tuning, platform::TrafficVehicle& vehicle) {
    vehicle.maxSpeed = tuning.cruisingSpeed;
    vehicle.crossingSpeed = tuning.crossingSpeed;
    vehicle.slowDistance = tuning.slowDistance;
    vehicle.acceleration = tuning.acceleration;
    vehicle.deceleration = tuning.deceleration;
    vehicle.turnRate = tuning.turnRate;
    vehicle.lookAhead = tuning.lookAhead;
    vehicle.stopGap = tuning.stopGap;
    vehicle.reactionTime = tuning.reactionTime;
    vehicle.sensorRadius = tuning.sensorRadius;
    vehicle.senseInterval = tuning.senseInterval;
    vehicle.patience = tuning.patience;
}

// Copies the ring distances as they are, without checking their order; loadTrafficTuning is where
// that order is enforced, so a tuning made by hand must already respect it.
void applyTrafficSpawning(const TrafficTuning& tuning, platform::TrafficSpawner& spawner) {
    spawner.spawnInterval = tuning.spawnInterval;
    spawner.spawnsPerPass = tuning.spawnsPerPass;
    spawner.spawnMinDistance = tuning.spawnMinDistance;
    spawner.spawnMaxDistance = tuning.spawnMaxDistance;
    spawner.removeDistance = tuning.removeDistance;
    spawner.clearRadius = tuning.clearRadius;
}

TrafficTuning loadTrafficTuning(const std::filesystem::path& path) {
    const TrafficTuning defaults;
    TrafficTuning tuning;
    const TuningFile file(path, "Traffic tuning");
    file.readSection(file.json(), "", kFields, tuning, defaults);
    // Each speed can be within its own range and still clash with the other: a file that sets only
    // cruisingSpeed to 4 leaves crossingSpeed at its default of 4.5. Both go back to their
    // defaults, because resetting one may not be enough: with 3 and 5, a crossing speed of 4.5
    // would still be above 3. Equal speeds are accepted.
    if (tuning.crossingSpeed > tuning.cruisingSpeed) {
        file.complain("crossingSpeed", "'crossingSpeed' is above 'cruisingSpeed'; using " +
                                           TuningFile::number(defaults.crossingSpeed) + " and " +
                                           TuningFile::number(defaults.cruisingSpeed));
        tuning.crossingSpeed = defaults.crossingSpeed;
        tuning.cruisingSpeed = defaults.cruisingSpeed;
    }
    // Both comparisons are strict, so equal distances are refused as well. A file that sets only
    // spawnMaxDistance to 200 is within range but goes past the default removeDistance of 190,
    // where new arrivals could be removed at once; all three then return to 70, 150 and 190, a set
    // known to be in order.
    if (!(tuning.spawnMinDistance < tuning.spawnMaxDistance &&
          tuning.spawnMaxDistance < tuning.removeDistance)) {
        file.complain("spawnMinDistance",
                      "the spawning ring must keep 'spawnMinDistance' < 'spawnMaxDistance' < "
                      "'removeDistance'; using " +
                          TuningFile::number(defaults.spawnMinDistance) + ", " +
                          TuningFile::number(defaults.spawnMaxDistance) + " and " +
                          TuningFile::number(defaults.removeDistance));
        tuning.spawnMinDistance = defaults.spawnMinDistance;
        tuning.spawnMaxDistance = defaults.spawnMaxDistance;
        tuning.removeDistance = defaults.removeDistance;
    }
    return tuning;
}

}  // namespace scenes
