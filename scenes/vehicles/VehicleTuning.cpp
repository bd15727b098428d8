/*
 * Turns a JSON file into the blueprints that cars and the bike are built from, starting from the
 * built-in values so that a key left out keeps its default. `loadVehicleTuning` walks the
 * top-level keys and hands each vehicle to `readCar` or `readBike`, which read plain numbers
 * through the field tables and pass lists, flags and nested groups to the readers here. Rules that
 * span several fields are checked once the whole section has been read, since the keys may come in
 * any order. A refused value is reported and replaced by, or left at, a usable one, so a single
 * mistake does not cost the rest of the file.
 */
#include "scenes/vehicles/VehicleTuning.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "scenes/city/TuningFile.h"

namespace scenes {
namespace {

using nlohmann::json;

// Ranges keep every value inside what the physics and the builders can take: a body that
// still encloses its wheels and seats, an engine that idles below its limit, springs that
// hold the weight.
const TuningField<CarBlueprint> kCarFields[] = {
    {"length", &CarBlueprint::length, 2.5, 8},
    {"width", &CarBlueprint::width, 1.2, 3},
    {"bodyBottom", &CarBlueprint::bodyBottom, 0.1, 1},
    {"bodyTop", &CarBlueprint::bodyTop, 0.4, 2},
    {"cabinBack", &CarBlueprint::cabinBack, -4, 0},
    {"cabinFront", &CarBlueprint::cabinFront, -1, 3},
    {"cabinHeight", &CarBlueprint::cabinHeight, 0.2, 2},
    {"cabinInset", &CarBlueprint::cabinInset, 0, 0.5},
    {"wheelRadius", &CarBlueprint::wheelRadius, 0.2, 0.6},
    {"wheelBase", &CarBlueprint::wheelBase, 1.5, 5},
    {"track", &CarBlueprint::track, 1, 2.5},
    {"seatX", &CarBlueprint::seatX, -1, 1},
    {"seatZ", &CarBlueprint::seatZ, -2, 2},
    {"mass", &CarBlueprint::mass, 300, 6000},
    {"hitPoints", &CarBlueprint::hitPoints, 1, 100000},
    {"cameraDistance", &CarBlueprint::cameraDistance, 2, 20},
    {"cameraHeight", &CarBlueprint::cameraHeight, 0.5, 10},
    {"cameraAngle", &CarBlueprint::cameraAngle, 0, 60},
};

const TuningField<BikeBlueprint> kBikeFields[] = {
    {"mass", &BikeBlueprint::mass, 80, 600},
    {"hitPoints", &BikeBlueprint::hitPoints, 1, 100000},
    {"maxLean", &BikeBlueprint::maxLean, 0, 60},
    {"leanSpeed", &BikeBlueprint::leanSpeed, 0.5, 50},
    {"leanRate", &BikeBlueprint::leanRate, 5, 720},
    {"standLean", &BikeBlueprint::standLean, 0, 30},
    {"balanceStiffness", &BikeBlueprint::balanceStiffness, 0, 5000},
    {"balanceDamping", &BikeBlueprint::balanceDamping, 0, 500},
    {"wheelieDrive", &BikeBlueprint::wheelieDrive, 0, 1},
    {"antiSquat", &BikeBlueprint::antiSquat, 0, 1},
    {"idlePitch", &BikeBlueprint::idlePitch, 0.1, 4},
    {"maxPitch", &BikeBlueprint::maxPitch, 0.1, 6},
    {"cameraDistance", &BikeBlueprint::cameraDistance, 2, 20},
    {"cameraHeight", &BikeBlueprint::cameraHeight, 0.5, 10},
    {"cameraAngle", &BikeBlueprint::cameraAngle, 0, 60},
};

// These ranges judge one field at a time and may overlap: idleRPM may reach 3000 while maxRPM may
// be as low as 2000. `readDrivingGroup` therefore compares the two after reading.
const TuningField<platform::EngineSettings> kEngineFields[] = {
    {"idleRPM", &platform::EngineSettings::idleRPM, 300, 3000},
    {"maxRPM", &platform::EngineSettings::maxRPM, 2000, 20000},
    {"maxTorque", &platform::EngineSettings::maxTorque, 10, 2000},
    {"engineBraking", &platform::EngineSettings::engineBraking, 0, 1},
    {"freeRevRate", &platform::EngineSettings::freeRevRate, 500, 50000},
    {"clutchRPM", &platform::EngineSettings::clutchRPM, 0, 8000},
    {"efficiency", &platform::EngineSettings::efficiency, 0.3, 1},
};

// The shift points overlap too, and their upper bound depends on the engine's maxRPM, which
// belongs to another group. `checkShiftPoints` settles both once all groups are in.
const TuningField<platform::GearboxSettings> kGearboxFields[] = {
    {"reverseRatio", &platform::GearboxSettings::reverseRatio, 0.5, 8},
    {"finalDrive", &platform::GearboxSettings::finalDrive, 1, 10},
    {"shiftUpRPM", &platform::GearboxSettings::shiftUpRPM, 1000, 20000},
    {"shiftDownRPM", &platform::GearboxSettings::shiftDownRPM, 500, 15000},
    {"shiftTime", &platform::GearboxSettings::shiftTime, 0, 2},
};

const TuningField<platform::SteeringSettings> kSteeringFields[] = {
    {"maxAngle", &platform::SteeringSettings::maxAngle, 5, 60},
    {"highSpeedAngle", &platform::SteeringSettings::highSpeedAngle, 0, 60},
    {"fadeSpeed", &platform::SteeringSettings::fadeSpeed, 1, 100},
    {"turnRate", &platform::SteeringSettings::turnRate, 10, 1000},
    {"returnRate", &platform::SteeringSettings::returnRate, 10, 1000},
};

const TuningField<platform::ChassisSettings> kChassisFields[] = {
    {"brakeForce", &platform::ChassisSettings::brakeForce, 100, 100000},
    {"handbrakeForce", &platform::ChassisSettings::handbrakeForce, 0, 100000},
    {"holdBrake", &platform::ChassisSettings::holdBrake, 0, 1},
    {"airDrag", &platform::ChassisSettings::airDrag, 0, 10},
    {"rollingResistance", &platform::ChassisSettings::rollingResistance, 0, 5000},
    {"maxReverseSpeed", &platform::ChassisSettings::maxReverseSpeed, 0.5, 40},
    {"boostTorque", &platform::ChassisSettings::boostTorque, 0, 3},
    {"boostDrain", &platform::ChassisSettings::boostDrain, 0, 200},
    {"boostRefill", &platform::ChassisSettings::boostRefill, 0, 200},
};

const TuningField<platform::SuspensionSettings> kSuspensionFields[] = {
    {"stiffness", &platform::SuspensionSettings::stiffness, 1, 200},
    {"compressionDamping", &platform::SuspensionSettings::compressionDamping, 0, 20},
    {"relaxationDamping", &platform::SuspensionSettings::relaxationDamping, 0, 20},
    {"maxTravel", &platform::SuspensionSettings::maxTravel, 0.02, 1},
    {"maxForce", &platform::SuspensionSettings::maxForce, 1000, 500000},
    {"frictionSlip", &platform::SuspensionSettings::frictionSlip, 0.1, 10},
    {"rollInfluence", &platform::SuspensionSettings::rollInfluence, 0, 1},
};

constexpr std::size_t kMaxGears = 8;
constexpr std::size_t kMaxCurvePoints = 16;
constexpr std::size_t kMaxColours = 16;

// True only for an array of exactly `count` numbers. Callers test this before they index or
// convert an element, because the JSON library throws when a value of another type is read as a
// number.
bool allNumbers(const json& array, std::size_t count) {
    if (!array.is_array() || array.size() != count) {
        return false;
    }
    for (const json& v : array) {
        if (!v.is_number()) {
            return false;
        }
    }
    return true;
}

// Forward gear ratios, first gear first: each falls from the one before.
bool readRatios(const TuningFile& file, const std::string& path, const json& value,
                std::vector<float>& ratios) {
    // Values gather in a local list and are copied out only when the whole list is good, so a bad
    // entry halfway through leaves `ratios` as it was.
    std::vector<float> read;
    bool good = value.is_array() && !value.empty() && value.size() <= kMaxGears;
    for (std::size_t i = 0; good && i < value.size(); ++i) {
        const json& r = value[i];
        // The fall from one gear to the next is strict and compared as float, the type that is
        // stored. 3.5, 2.1, 1.4 passes, while 3.5, 3.5 fails at the second entry and the loop
        // stops there.
        good = r.is_number() && r.get<double>() >= 0.3 && r.get<double>() <= 6.0 &&
               (read.empty() || r.get<float>() < read.back());
        if (good) {
            read.push_back(r.get<float>());
        }
    }
    if (!good) {
        file.complain(path, "'" + path + "' must list 1 to " + std::to_string(kMaxGears) +
                                " falling ratios from 0.3 to 6; keeping the built-in gears");
        // True means that the key was recognised, not that its value was accepted. The complaint
        // has already been made, so the key must not be taken for an unknown one as well. The
        // other value readers here follow the same rule.
        return true;
    }
    ratios = read;
    return true;
}

// Torque over revs: [rpm, share of the peak] points in rising rpm order.
bool readCurve(const TuningFile& file, const std::string& path, const json& value,
               std::vector<platform::Vector2>& curve) {
    std::vector<platform::Vector2> read;
    // At least two points are needed to span a range of revs, and the array test comes first so
    // that `size` counts list entries.
    bool good = value.is_array() && value.size() >= 2 && value.size() <= kMaxCurvePoints;
    for (std::size_t i = 0; good && i < value.size(); ++i) {
        const json& point = value[i];
        // `allNumbers` has to come first, as the later tests index the pair. [[1000, 0.6], [4000,
        // 1.0], [6000, 0.8]] passes because only the rpm must rise; the share may go up and down.
        // Two points at the same rpm are refused.
        good = allNumbers(point, 2) && point[0].get<double>() >= 0.0 &&
               point[0].get<double>() <= 20000.0 && point[1].get<double>() >= 0.0 &&
               point[1].get<double>() <= 1.5 &&
               (read.empty() || point[0].get<float>() > read.back().x);
        if (good) {
            read.emplace_back(point[0].get<float>(), point[1].get<float>());
        }
    }
    if (!good) {
        file.complain(path, "'" + path + "' must list 2 to " + std::to_string(kMaxCurvePoints) +
                                " [rpm, share] points, rpm rising from 0 to 20000, share 0 to "
                                "1.5; keeping the built-in curve");
        return true;
    }
    curve = read;
    return true;
}

// Replaces the whole palette rather than adding to it, and only if every entry is valid. An empty
// list is refused, so a file cannot leave a vehicle without colours this way.
bool readColours(const TuningFile& file, const std::string& path, const json& value,
                 std::vector<platform::Color>& colours) {
    std::vector<platform::Color> read;
    bool good = value.is_array() && !value.empty() && value.size() <= kMaxColours;
    for (std::size_t i = 0; good && i < value.size(); ++i) {
        const json& c = value[i];
        // Exactly three channels are accepted, so an entry with a fourth number for alpha is
        // refused. Alpha is set to 1 below.
        good = allNumbers(c, 3);
        for (std::size_t k = 0; good && k < 3; ++k) {
            good = c[k].get<double>() >= 0.0 && c[k].get<double>() <= 1.0;
        }
        if (good) {
            read.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f});
        }
    }
    if (!good) {
        file.complain(path, "'" + path + "' must list 1 to " + std::to_string(kMaxColours) +
                                " [red, green, blue] colours, each 0 to 1; keeping the built-in "
                                "colours");
        return true;
    }
    colours = read;
    return true;
}

// Takes a JSON boolean only: 0, 1 or "true" in quotes is refused. The flag then keeps the value it
// came in with, which is the one the message names.
bool readFlag(const TuningFile& file, const std::string& path, const json& value, bool& flag) {
    if (!value.is_boolean()) {
        file.complain(path, "'" + path + "' must be true or false; using " +
                                std::string(flag ? "true" : "false"));
        return true;
    }
    flag = value.get<bool>();
    return true;
}

// The five driving groups that cars and the bike share, each an object of its own.
template <class Blueprint>
bool readDrivingGroup(const TuningFile& file, const std::string& path, const std::string& key,
                      const json& value, Blueprint& s, const Blueprint& defaults) {
    const std::string groupPath = path + "." + key;
    const bool known = key == "engine" || key == "gearbox" || key == "steering" ||
                       key == "chassis" || key == "suspension";
    // An unknown key returns false before its value is looked at. A known key whose value is not
    // an object returns true, leaving the group untouched, because the key itself was right.
    if (!known || !file.expectObject(value, groupPath)) {
        return known;
    }
    if (key == "engine") {
        file.readSection(value, groupPath, kEngineFields, s.engine, defaults.engine,
                         [&](const std::string& k, const json& v) {
                             // For any other key the left side is false, so the curve reader is
                             // not run and the key is reported back as not recognised.
                             return k == "torqueCurve" &&
                                    readCurve(file, groupPath + "." + k, v, s.engine.torqueCurve);
                         });
        // Checked after the section is read, when both values are final whichever came first. An
        // idle of 3000 with a limit of 2500 resets both; putting back just one could still clash
        // with the file's other value. The rest of the engine group keeps what was read.
        if (s.engine.idleRPM >= s.engine.maxRPM) {
            file.complain(groupPath, "'" + groupPath +
                                         "' idles at or above its rev limit; using the built-in "
                                         "revs");
            s.engine.idleRPM = defaults.engine.idleRPM;
            s.engine.maxRPM = defaults.engine.maxRPM;
        }
    } else if (key == "gearbox") {
        file.readSection(value, groupPath, kGearboxFields, s.gearbox, defaults.gearbox,
                         [&](const std::string& k, const json& v) {
                             return k == "ratios" &&
                                    readRatios(file, groupPath + "." + k, v, s.gearbox.ratios);
                         });
    } else if (key == "steering") {
        file.readSection(value, groupPath, kSteeringFields, s.steering, defaults.steering);
    } else if (key == "chassis") {
        file.readSection(value, groupPath, kChassisFields, s.chassis, defaults.chassis);
    } else {
        // The test on `known` at the top leaves suspension as the one remaining key, so a new
        // group must be added both there and as a branch of its own above this one.
        file.readSection(value, groupPath, kSuspensionFields, s.suspension, defaults.suspension);
    }
    return true;
}

// Shift points that the automatic gearbox can keep to: down below up, up within the revs.
template <class Blueprint>
void checkShiftPoints(const TuningFile& file, const std::string& path, Blueprint& s,
                      const Blueprint& defaults) {
    // Equal shift points count as a clash, since the gearbox would have no gap between shifting up
    // and down. A shift up exactly at the rev limit is allowed: up 6000 with a limit of 6000
    // passes, with 5500 it does not.
    if (s.gearbox.shiftDownRPM >= s.gearbox.shiftUpRPM || s.gearbox.shiftUpRPM > s.engine.maxRPM) {
        const std::string at = path + ".gearbox";
        file.complain(at, "'" + at +
                              "' shifts down at or above its shift up, or up beyond the rev "
                              "limit; using the built-in shift points");
        s.gearbox.shiftUpRPM = defaults.gearbox.shiftUpRPM;
        s.gearbox.shiftDownRPM = defaults.gearbox.shiftDownRPM;
        // The restored shift up may still lie beyond a limit lowered by the file. If the file sets
        // maxRPM to 2000 and the built-in shift up were 5000, the limit goes back to its built-in
        // value too. This also applies when the file changes maxRPM alone.
        if (s.gearbox.shiftUpRPM > s.engine.maxRPM) {
            s.engine.maxRPM = defaults.engine.maxRPM;
        }
    }
}

// Reads one car over `s`, which arrives holding the built-in values, while `defaults` stays
// unchanged as the source for anything that has to be put back. `path` is the car's place in the
// file, such as "cars." plus its name, and is used in messages.
void readCar(const TuningFile& file, const std::string& path, const json& value, CarBlueprint& s,
             const CarBlueprint& defaults) {
    file.readSection(value, path, kCarFields, s, defaults,
                     [&](const std::string& k, const json& v) {
                         if (k == "colours") {
                             return readColours(file, path + "." + k, v, s.colours);
                         }
                         if (k == "roofSign") {
                             return readFlag(file, path + "." + k, v, s.roofSign);
                         }
                         if (k == "tallBox") {
                             return readFlag(file, path + "." + k, v, s.tallBox);
                         }
                         // Keys that are neither a list nor a flag of the car are tried as driving
                         // groups; a false from there marks the key as unknown.
                         return readDrivingGroup(file, path, k, v, s, defaults);
                     });
    // The builders need a body with a top above its bottom and a cabin with a front before
    // its back, and wheels under the body.
    if (s.bodyBottom >= s.bodyTop || s.cabinBack >= s.cabinFront || s.wheelBase >= s.length) {
        // The ranges alone cannot rule this out: a wheelBase of 5 and a length of 2.5 are each
        // allowed, yet the axles would lie outside the body. Equal values are refused as well.
        file.complain(path, "'" + path +
                                "' has its body bottom above its top, its cabin back before its "
                                "front or its axles beyond its bumpers; using the built-in "
                                "shape");
        // All six measures go back together, even if one pair was at fault, so the shape is not a
        // mix of file and built-in values. Fields outside this check, such as width or
        // cabinHeight, keep what was read.
        s.bodyBottom = defaults.bodyBottom;
        s.bodyTop = defaults.bodyTop;
        s.cabinBack = defaults.cabinBack;
        s.cabinFront = defaults.cabinFront;
        s.wheelBase = defaults.wheelBase;
        s.length = defaults.length;
    }
    // This waits until the engine and gearbox groups have both been read, because it compares
    // values from the two. It runs even if the file names neither.
    checkShiftPoints(file, path, s, defaults);
}

// Works like `readCar` but has no shape to check, as the bike's fields hold no body measures.
// There is a single bike, so its path is fixed.
void readBike(const TuningFile& file, const json& value, BikeBlueprint& s,
              const BikeBlueprint& defaults) {
    file.readSection(value, "bike", kBikeFields, s, defaults,
                     [&](const std::string& k, const json& v) {
                         if (k == "colours") {
                             return readColours(file, "bike." + k, v, s.colours);
                         }
                         return readDrivingGroup(file, "bike", k, v, s, defaults);
                     });
    checkShiftPoints(file, "bike", s, defaults);
}

// Returns the position in `kCarTypes`, which is also the slot in `cars` because
// `builtInVehicleTuning` fills both in step. The name must match exactly, including case; -1 means
// that no type has it.
int carIndex(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kCarTypes); ++i) {
        if (name == carTypeName(kCarTypes[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

const CarBlueprint& VehicleTuning::car(CarType type) const {
    // The enum value itself is the index here, whereas the slots are filled by position in
    // `kCarTypes`. The two orders must therefore agree, or a type would get another's blueprint. A
    // negative value becomes a huge index in the cast, so the one comparison below covers both
    // ends.
    const auto index = static_cast<std::size_t>(type);
    if (index >= cars.size()) {
        platform::Log::Error("Car type " + std::to_string(static_cast<int>(type)) +
                             " does not exist; a hatchback is built instead");
        // The caller always gets a usable blueprint, as a reference into this tuning, so the
        // tuning must outlive it.
        return cars[0];
    }
    return cars[index];
}

VehicleTuning builtInVehicleTuning() {
    VehicleTuning tuning;
    for (std::size_t i = 0; i < std::size(kCarTypes); ++i) {
        tuning.cars[i] = carBlueprint(kCarTypes[i]);
    }
    tuning.bike = bikeBlueprint();
    return tuning;
}

VehicleTuning loadVehicleTuning(const std::filesystem::path& path) {
    // Two copies are kept: `tuning` is overwritten as the file is read, while `defaults` stays as
    // it was, for the checks that put values back.
    const VehicleTuning defaults = builtInVehicleTuning();
    VehicleTuning tuning = defaults;
    const TuningFile file(path, "Vehicle tuning");
    for (const auto& [key, value] : file.json().items()) {
        // Keys that start with an underscore are passed over without a warning, which leaves room
        // for notes in a format that has no comments. The same holds for names inside "cars".
        if (key.starts_with("_")) {
            continue;
        }
        if (key == "bike") {
            if (file.expectObject(value, key)) {
                readBike(file, value, tuning.bike, defaults.bike);
            }
        } else if (key == "cars") {
            if (!file.expectObject(value, key)) {
                // A "cars" value of the wrong kind leaves every car as built in, and the remaining
                // top-level keys are still read.
                continue;
            }
            for (const auto& [name, car] : value.items()) {
                const std::string carPath = "cars." + name;
                if (name.starts_with("_")) {
                    continue;
                }
                const int index = carIndex(name);
                // The test for -1 must come before the cast to an unsigned index below. A misspelt
                // name costs only that entry; the loop goes on to the next car.
                if (index < 0) {
                    file.complain(carPath, "'" + name + "' is not a car type; ignored");
                } else if (file.expectObject(car, carPath)) {
                    const auto i = static_cast<std::size_t>(index);
                    // The same index picks the car and its defaults, so a value that is put back
                    // comes from the same type of car.
                    readCar(file, carPath, car, tuning.cars[i], defaults.cars[i]);
                }
            }
        } else {
            platform::Log::Warning(file.at(key) + "unknown key '" + key + "' is ignored");
        }
    }
    return tuning;
}

}  // namespace scenes
