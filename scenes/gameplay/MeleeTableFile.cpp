/*
 * Lays the author's fighting and pickup values over the built-in ones. loadMeleeTuning sends each
 * top-level key to its reader: lists go through readList with a function that checks one entry,
 * and the hit sizes go field by field through a range table. The two differ in how they fail: one
 * bad entry discards its whole list, while a bad hit size costs just that size.
 */
#include "scenes/gameplay/MeleeTableFile.h"

#include <cstddef>

#include "scenes/city/TuningFile.h"
#include "scenes/gameplay/SoundFileName.h"

namespace scenes {
namespace {

constexpr std::size_t kMostEntries = 8;

// Smaller triggers slip between bodies' capsules; larger ones land blows from arm's length.
constexpr TuningField<StrikeSizes> kHitSizeFields[] = {
    {"fistRadius", &StrikeSizes::fistRadius, 0.02, 0.3},
    {"fistReach", &StrikeSizes::fistReach, 0.0, 0.3},
    {"footRadius", &StrikeSizes::footRadius, 0.02, 0.3},
    {"toeReach", &StrikeSizes::toeReach, 0.0, 0.3},
    {"toeDrop", &StrikeSizes::toeDrop, -0.2, 0.2},
};

// A list of 1 to kMostEntries entries, each taken by `take` (which says whether it is good);
// anything else keeps `list` as it is, with a log line.
template <class T, class Take>
void readList(const TuningFile& file, const std::string& key, const nlohmann::json& value,
              const char* what, std::vector<T>& list, Take take) {
    // Entries gather in a separate list, so a failure midway leaves the built-in one whole: [20,
    // "x", 40] stops at the second entry, and none of the three is taken.
    std::vector<T> read;
    // An empty list is refused as well, so the values later drawn from it cannot run out to
    // nothing.
    bool good = value.is_array() && !value.empty() && value.size() <= kMostEntries;
    for (std::size_t i = 0; good && i < value.size(); ++i) {
        T entry{};
        good = take(value[i], entry);
        read.push_back(entry);
    }
    if (good) {
        list = std::move(read);
        return;
    }
    file.complain(key, "'" + key + "' must be a list of 1 to " + std::to_string(kMostEntries) +
                           " " + what + "; keeping the built-in list");
}

bool takeSound(const nlohmann::json& value, std::string& out) {
    if (!value.is_string() || !isPlainSoundName(value.get<std::string>())) {
        return false;
    }
    out = value.get<std::string>();
    return true;
}

auto takeWhole(int lo, int hi) {
    return [lo, hi](const nlohmann::json& value, int& out) {
        if (!value.is_number_integer()) {
            return false;
        }
        // Read wider than int so the range is checked before narrowing: 3000000000 is refused
        // here, where a direct read as int would already have changed it.
        const auto n = value.get<long long>();
        if (n < lo || n > hi) {
            return false;
        }
        out = static_cast<int>(n);
        return true;
    };
}

}  // namespace

MeleeTuning loadMeleeTuning(const std::filesystem::path& path) {
    MeleeTuning tuning;
    const TuningFile file(path, "Melee tuning");
    for (const auto& [key, value] : file.json().items()) {
        if (key.starts_with("_")) {
            continue;
        }
        if (key == "punchSounds" || key == "kickSounds") {
            readList(file, key, value, ".wav file names of the sound folder",
                     key == "punchSounds" ? tuning.punchSounds : tuning.kickSounds, takeSound);
        } else if (key == "kickVariants") {
            readList(file, key, value, "kick variants (0 or 1)", tuning.kickVariants,
                     takeWhole(0, 1));
        } else if (key == "moneyPickupCoins") {
            readList(file, key, value, "whole numbers from 0 to 10000", tuning.moneyPickupCoins,
                     takeWhole(0, 10000));
        } else if (key == "hitSizes") {
            if (file.expectObject(value, key)) {
                // The fallback is a fresh StrikeSizes, which equals what `tuning` starts with.
                file.readSection(value, key, kHitSizeFields, tuning.hitSizes, StrikeSizes{});
            }
        } else {
            platform::Log::Warning(file.at(key) + "unknown key '" + key + "' is ignored");
        }
    }
    return tuning;
}

}  // namespace scenes
