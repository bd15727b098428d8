/*
 * Turns the pose file's JSON into a `PoseFile`, starting from the built-in values and overwriting
 * only what reads correctly. `loadPoseTable` walks the top-level keys once, sending arm poses to
 * `readPose` and the posing rates to `readRates`, while the whole-body motion keys wait until the
 * walk is over. The section readers return nothing: a bad value is logged through the shared
 * `TuningFile` and the field keeps what it held. Keys starting with an underscore are passed over
 * silently at the levels walked here.
 */
#include "scenes/gameplay/PoseTableFile.h"

#include <cmath>
#include <string>

#include "scenes/city/TuningFile.h"
#include "scenes/gameplay/BodyMotionsFile.h"

namespace scenes {
namespace {

using platform::Vector3;

// Joint angles beyond a full turn either way are typing slips, not poses.
constexpr double kMostAngle = 360.0;

// Writes `out` only on success, which lets callers pass a field that still holds its default. The
// comparison is negated so that a NaN, for which `<=` is false, is refused too; 360 itself passes.
bool angle(const nlohmann::json& value, float& out) {
    if (!value.is_number() || !(std::fabs(value.get<double>()) <= kMostAngle)) {
        return false;
    }
    out = value.get<float>();
    return true;
}

bool angles(const nlohmann::json& value, Vector3& out) {
    // Collected apart from `out`, so [10, 20, "x"] changes nothing instead of leaving two new
    // angles beside an old third.
    Vector3 read(0.0f);
    if (!value.is_array() || value.size() != 3 || !angle(value[0], read.x) ||
        !angle(value[1], read.y) || !angle(value[2], read.z)) {
        return false;
    }
    out = read;
    return true;
}

void readPose(const TuningFile& file, const std::string& name, const nlohmann::json& section,
              ArmPose& pose) {
    if (!file.expectObject(section, name)) {
        return;
    }
    const std::string range = " (degrees, -360 to 360)";
    for (const auto& [key, value] : section.items()) {
        if (key.starts_with("_")) {
            continue;
        }
        const std::string path = name + "." + key;
        // A null pointer means the key is no joint, and the next group of names is tried.
        Vector3* joint = key == "upperArmR"   ? &pose.upperArmR
                         : key == "lowerArmR" ? &pose.lowerArmR
                         : key == "upperArmL" ? &pose.upperArmL
                         : key == "lowerArmL" ? &pose.lowerArmL
                                              : nullptr;
        if (joint) {
            if (!angles(value, *joint)) {
                file.complain(path, "'" + path + "' must be three angles [x, y, z]" + range +
                                        "; keeping the built-in angles");
            }
            continue;
        }
        // `null` and a missing key differ here: `null` clears a built-in head angle, while a
        // missing key leaves it, such as the rifle pose's pitch of 6.
        std::optional<float>* head = key == "headPitch" ? &pose.headPitch
                                     : key == "headYaw" ? &pose.headYaw
                                                        : nullptr;
        if (head) {
            float read = 0.0f;
            if (value.is_null()) {
                head->reset();  // the head stays as the body's motion holds it
            } else if (angle(value, read)) {
                *head = read;
            } else {
                file.complain(path, "'" + path + "' must be an angle" + range +
                                        " or null; keeping the built-in value");
            }
            continue;
        }
        if (key == "leftArmBob") {
            if (!angle(value, pose.leftArmBob)) {
                file.complain(path, "'" + path + "' must be an angle" + range +
                                        "; keeping the built-in value");
            }
            continue;
        }
        platform::Log::Warning(file.at(path) + "unknown key '" + path + "' is ignored");
    }
}

constexpr TuningField<PoseRates> kRateFields[] = {
    {"fullRateDistance", &PoseRates::fullRateDistance, 0.0, 1000.0},
    {"halfRateDistance", &PoseRates::halfRateDistance, 0.0, 1000.0},
    {"halfRateEvery", &PoseRates::halfRateEvery, 1, 16},
    {"farEvery", &PoseRates::farEvery, 1, 16},
};

void readRates(const TuningFile& file, const std::string& name, const nlohmann::json& section,
               PoseRates& rates) {
    if (!file.expectObject(section, name)) {
        return;
    }
    const PoseRates defaults;
    file.readSection(section, name, kRateFields, rates, defaults);
    // Checked only after both distances are in, since each can be within its own range and still
    // clash with the other, or with a default the file left alone. Both go back together, because
    // resetting one could leave the pair out of order; the `Every` values are kept. Equal
    // distances pass.
    if (rates.halfRateDistance < rates.fullRateDistance) {
        file.complain(name + ".halfRateDistance",
                      "'" + name + ".halfRateDistance' is nearer than 'fullRateDistance'; using " +
                          TuningFile::number(defaults.fullRateDistance) + " and " +
                          TuningFile::number(defaults.halfRateDistance));
        rates.fullRateDistance = defaults.fullRateDistance;
        rates.halfRateDistance = defaults.halfRateDistance;
    }
}

}  // namespace

PoseFile loadPoseTable(const std::filesystem::path& path) {
    PoseFile poses;
    const TuningFile file(path, "Pose table");
    for (const auto& [key, value] : file.json().items()) {
        if (key.starts_with("_")) {
            continue;
        }
        ArmPose* pose = key == "pistolAim"  ? &poses.arms.pistolAim
                        : key == "rifleAim" ? &poses.arms.rifleAim
                        : key == "reload"   ? &poses.arms.reload
                                            : nullptr;
        if (pose) {
            readPose(file, key, value, *pose);
        } else if (key == "posingRates") {
            readRates(file, key, value, poses.rates);
        } else if (key == "pieces" || key == "motions" || key == "everyMotion" ||
                   key == "stridePace") {
            continue;  // read together below, pieces first
        } else {
            platform::Log::Warning(file.at(key) + "unknown pose '" + key + "' is ignored");
        }
    }
    // When this fails, `motions` keeps the built-in set from its member initialiser.
    if (file.ok()) {
        poses.motions = readBodyMotions(file);
    }
    return poses;
}

// Reads the whole file and drops the rest, so problems in the rates and motions are logged here as
// well.
ArmPoses loadArmPoses(const std::filesystem::path& path) {
    return loadPoseTable(path).arms;
}

}  // namespace scenes
