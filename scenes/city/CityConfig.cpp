/*
 * Turns the JSON text of a city description into a CityConfig that the generator can work with.
 * The table kFields ties each key to a member and its limits, and drives both reading and the
 * final range check. Loading starts from the defaults and overwrites values key by key, so a short
 * file changes just what it names. The result then passes through the same check that callers with
 * a hand-made config can use.
 */
#include "scenes/city/CityConfig.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "scenes/city/TuningFields.h"

namespace scenes {
namespace {

using platform::Log;

using Field = TuningField<CityConfig>;

// Ranges keep the generator's arithmetic sound: a block must hold its pavement and lots,
// a kerb must stay within a walker's step, and counts stay small enough to build quickly.
const Field kFields[] = {
    {"blocksX", &CityConfig::blocksX, 3, 16},
    {"blocksZ", &CityConfig::blocksZ, 3, 16},
    {"blockSize", &CityConfig::blockSize, 60, 200},
    {"lanesPerDirection", &CityConfig::lanesPerDirection, 1, 3},
    {"laneWidth", &CityConfig::laneWidth, 2.5, 5},
    {"pavementWidth", &CityConfig::pavementWidth, 2, 8},
    {"kerbHeight", &CityConfig::kerbHeight, 0.05, 0.3},
    {"crossingWidth", &CityConfig::crossingWidth, 2, 8},
    {"floorHeight", &CityConfig::floorHeight, 2.5, 5},
    {"minFloors", &CityConfig::minFloors, 1, 10},
    {"maxFloors", &CityConfig::maxFloors, 1, 60},
    {"gunShops", &CityConfig::gunShops, 0, 8},
    {"garages", &CityConfig::garages, 0, 16},
    {"carParks", &CityConfig::carParks, 0, 16},
    {"healthBags", &CityConfig::healthBags, 0, 100},
    {"parkTrees", &CityConfig::parkTrees, 0, 200},
    {"lampSpacing", &CityConfig::lampSpacing, 10, 100},
    {"binChance", &CityConfig::binChance, 0, 1},
    {"hydrantChance", &CityConfig::hydrantChance, 0, 1},
    {"propDrawDistance", &CityConfig::propDrawDistance, 30, 600},
    {"pedestrianSpawnsPerBlock", &CityConfig::pedestrianSpawnsPerBlock, 0, 16},
    {"missionTargets", &CityConfig::missionTargets, 0, 32},
    {"quayWidth", &CityConfig::quayWidth, 4, 30},
    {"harbourDepth", &CityConfig::harbourDepth, 30, 400},
    {"outskirtsWidth", &CityConfig::outskirtsWidth, 10, 200},
};

std::string prefix(const std::filesystem::path& file) {
    return "City config " + file.string() + ": ";
}

}  // namespace

// Works on its own copy, so the caller's config stays as it was. Ranges come first, because the
// floor comparison needs two values that are already within their limits.
CityConfig checkedCityConfig(CityConfig config) {
    checkTuningRanges(kFields, config, "City config");
    if (config.maxFloors < config.minFloors) {
        Log::Error("City config: maxFloors " + std::to_string(config.maxFloors) +
                   " is below minFloors " + std::to_string(config.minFloors) +
                   "; using minFloors for both");
        // Raises the maximum instead of lowering the minimum: a file that sets just maxFloors to 2
        // meets the default minFloors of 3 and ends with 3 for both.
        config.maxFloors = config.minFloors;
    }
    return config;
}

CityConfig loadCityConfig(const std::filesystem::path& file) {
    CityConfig config;
    std::ifstream in(file);
    if (!in) {
        Log::Error(prefix(file) + "cannot be read; using the built-in city");
        return config;
    }
    // The false turns exceptions off, so malformed or empty text gives a discarded value, which
    // the next test catches.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error(prefix(file) + "is not a JSON object; using the built-in city");
        return config;
    }
    for (const auto& [key, value] : json.items()) {
        // The seed has no entry in kFields, so it must be handled before the lookup or it would be
        // reported as unknown.
        if (key == "seed") {
            // Negative numbers and fractions, even 5.0, are not unsigned in this library and fail
            // here before the size is compared.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFu) {
                config.seed = value.get<std::uint32_t>();
            } else {
                Log::Error(prefix(file) +
                           "'seed' must be a whole number from 0 to 4294967295; keeping the "
                           "default");
            }
            continue;
        }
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
            Log::Warning(prefix(file) + "unknown key '" + key + "' is ignored");
            continue;
        }
        readTuningField(*field, value, config, prefix(file));
    }
    // Limits that depend on two keys can be judged just here, once every key has been read.
    return checkedCityConfig(config);
}

}  // namespace scenes
