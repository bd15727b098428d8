/*
 * Builds the mix of pedestrians from a JSON file laid over the built-in defaults. Loading starts
 * from a default PeopleMix, lets each recognised key overwrite one field, and sends the result
 * through checkedPeopleMix, which also serves mixes made in code. The kFields table pairs each key
 * with its member and range and drives both steps, so a tunable without a row there can be neither
 * read nor range-checked.
 */
#include "scenes/traffic/PeopleMix.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "scenes/city/TuningFields.h"

namespace scenes {

namespace {

using platform::Log;

using Field = TuningField<PeopleMix>;

// Counts stay small enough for the frame budget; distances keep the roles' reactions sensible
// (a shooter must stop farther off than arm's length).
const Field kFields[] = {
    {"fighterShare", &PeopleMix::fighterShare, 0, 100},
    {"runnerShare", &PeopleMix::runnerShare, 0, 100},
    {"shooterShare", &PeopleMix::shooterShare, 0, 100},
    {"policeShare", &PeopleMix::policeShare, 0, 100},
    {"womanShare", &PeopleMix::womanShare, 0, 100},
    {"maxPedestrians", &PeopleMix::maxPedestrians, 0, 300},
    {"placedNearStart", &PeopleMix::placedNearStart, 0, 40},
    {"walkSpeed", &PeopleMix::walkSpeed, 0.3, 3},
    {"meleeStoppingDistance", &PeopleMix::meleeStoppingDistance, 0.5, 3},
    {"shooterStoppingDistance", &PeopleMix::shooterStoppingDistance, 2, 30},
    {"policeStoppingDistance", &PeopleMix::policeStoppingDistance, 2, 30},
    {"fightRange", &PeopleMix::fightRange, 0.5, 5},
    {"chaseGiveUpDistance", &PeopleMix::chaseGiveUpDistance, 0, 1000},
    {"alarmRadius", &PeopleMix::alarmRadius, 5, 100},
    {"policeGroups", &PeopleMix::policeGroups, 0, 8},
    {"officersPerGroup", &PeopleMix::officersPerGroup, 1, 8},
    {"activatorZoneSize", &PeopleMix::activatorZoneSize, 2, 40},
    {"parkWalkers", &PeopleMix::parkWalkers, 0, 40},
    {"walkerSpeed", &PeopleMix::walkerSpeed, 0.3, 3},
};

std::string prefix(const std::filesystem::path& file) {
    return "People mix " + file.string() + ": ";
}

}  // namespace

PeopleMix checkedPeopleMix(PeopleMix mix) {
    // Must come before the sum below, so that an out-of-range share, such as a negative one, has
    // been replaced and cannot cancel out the others.
    checkTuningRanges(kFields, mix, "People mix");
    const PeopleMix defaults;
    // Shares are weights and need not add up to 100, but a sum of 0 leaves no role to pick. Shares
    // of 5, 0, 0 and 0 stay as they are, while four zeros become 40, 35, 10 and 15. womanShare is
    // a separate percentage and is left out of the sum.
    if (mix.fighterShare + mix.runnerShare + mix.shooterShare + mix.policeShare <= 0.0f) {
        Log::Error("People mix: every role's share is 0; using the default shares");
        mix.fighterShare = defaults.fighterShare;
        mix.runnerShare = defaults.runnerShare;
        mix.shooterShare = defaults.shooterShare;
        mix.policeShare = defaults.policeShare;
    }
    return mix;
}

PeopleMix loadPeopleMix(const std::filesystem::path& file) {
    PeopleMix mix;
    std::ifstream in(file);
    if (!in) {
        Log::Error(prefix(file) + "cannot be read; using the built-in mix");
        return mix;
    }
    // The last two arguments mean no callback and no exceptions: a syntax error gives a discarded
    // value, which the next test catches together with valid JSON that is not an object, such as
    // an array.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error(prefix(file) + "is not a JSON object; using the built-in mix");
        return mix;
    }
    for (const auto& [key, value] : json.items()) {
        if (key.starts_with("_")) {
            continue;  // comments
        }
        const Field* field = nullptr;
        for (const Field& f : kFields) {
            if (key == f.key) {
                field = &f;
            }
        }
        if (!field) {
            Log::Error(prefix(file) + "unknown key '" + key + "' is ignored");
            continue;
        }
        readTuningField(*field, value, mix, prefix(file));
    }
    // The shares can only be judged together once the last key is in, because keys come one at a
    // time and a missing one keeps its default.
    return checkedPeopleMix(mix);
}

}  // namespace scenes
