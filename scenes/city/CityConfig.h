#pragma once

#include <cstdint>
#include <filesystem>

namespace scenes {

/// The seed and sizes the city is generated from (the scene author's values in
/// `assets/city.json`, documented in `assets/city.md`). Lengths in metres.
struct CityConfig {
    std::uint32_t seed = 20240611;     ///< same seed and sizes, same city
    int blocksX = 8;                   ///< blocks along x (west to east)
    int blocksZ = 8;                   ///< blocks along z (south to north)
    float blockSize = 106.0f;          ///< side of a block, kerb to kerb
    int lanesPerDirection = 2;         ///< traffic lanes each way on every road
    float laneWidth = 3.5f;            ///< width of one lane
    float pavementWidth = 4.5f;        ///< pavement between kerb and building line
    float kerbHeight = 0.15f;          ///< pavement top above the road
    float crossingWidth = 4.0f;        ///< width of a zebra crossing
    float floorHeight = 3.2f;          ///< storey height of the buildings
    int minFloors = 3;                 ///< lowest building, in storeys
    int maxFloors = 26;                ///< tallest tower, in storeys
    int gunShops = 3;                  ///< gun-shop areas
    int garages = 4;                   ///< garages with roller shutters
    int carParks = 4;                  ///< open car parks with marked bays
    int healthBags = 12;               ///< health bags on pavements, in the park and the plaza
    int parkTrees = 48;                ///< trees in the park
    float lampSpacing = 30.0f;         ///< distance between street lamps along a pavement
    float binChance = 0.35f;           ///< chance of a bin between two lamps
    float hydrantChance = 0.2f;        ///< chance of a hydrant between two lamps
    float propDrawDistance = 180.0f;   ///< farthest metres lamps, bins and hydrants are drawn
    int pedestrianSpawnsPerBlock = 4;  ///< spawn points on each block's pavement
    int missionTargets = 6;            ///< mission target points
    float quayWidth = 10.0f;           ///< promenade between the south road and the water
    float harbourDepth = 140.0f;       ///< water south of the quay
    float outskirtsWidth = 36.0f;      ///< grass between the outer pavement and the city wall
};

/// Reads a city configuration from JSON. A missing or unreadable file, a value of the wrong
/// type or out of range is logged and replaced by its default; unknown keys are logged.
CityConfig loadCityConfig(const std::filesystem::path& file);

/// Checks the ranges of `config`, logging and replacing each value outside its range by its
/// default; returns the checked copy.
CityConfig checkedCityConfig(CityConfig config);

}  // namespace scenes
