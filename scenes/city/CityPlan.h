#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "scenes/city/CityConfig.h"
#include "scenes/city/CityRect.h"
#include "scenes/city/RoadNetwork.h"

namespace scenes {

/// What a block between four roads holds.
enum class BlockKind {
    Buildings,  ///< lots with buildings, shops, garages and car parks
    Park,       ///< grass, paths and trees
    Plaza,      ///< paved square with a fountain
    Marina,     ///< a water basin inside a ring of pavement
};

/// One block of the grid.
struct BlockPlan {
    int ix = 0;                             ///< column, west to east
    int iz = 0;                             ///< row, south to north
    BlockKind kind = BlockKind::Buildings;  ///< what it holds
    CityRect pad;                           ///< kerb to kerb
    CityRect interior;                      ///< inside the pavement ring
};

/// How a building's walls look.
enum class BuildingStyle {
    Residential,  ///< brick and render with punched windows
    Office,       ///< concrete and glass with window bands
};

/// A solid building: a box standing on its block.
struct BuildingPlan {
    CityRect footprint;                                ///< ground plan
    float base = 0.0f;                                 ///< height of the ground it stands on
    float height = 10.0f;                              ///< from `base` to the roof
    platform::Color color;                             ///< wall colour
    BuildingStyle style = BuildingStyle::Residential;  ///< wall look
    bool rooftopUnit = false;                          ///< a plant room on the roof
    platform::Vector3 front{0.0f, 0.0f, -1.0f};        ///< unit direction its street side faces
    bool shopfront = false;  ///< a shop window and awning along the ground floor of that side
};

/// A box given by its centre and full size, axis-aligned.
struct BoxPlan {
    platform::Vector3 center;  ///< middle of the box
    platform::Vector3 size;    ///< full size along x, y, z
};

/// A gun shop: a low building whose street front is a shop window, with the shopping area
/// on the pavement in front of its door.
struct ShopPlan {
    BuildingPlan building;      ///< the shop's building
    platform::Vector3 door;     ///< middle of the door on the building line, at ground level
    platform::Vector3 outward;  ///< unit direction from the door toward the street
    BoxPlan area;               ///< the shopping trigger volume on the pavement
};

/// A garage with an up-and-over roller shutter facing the street.
struct GaragePlan {
    std::vector<BoxPlan> walls;  ///< solid parts around the bay (and beside it)
    platform::Color color;       ///< wall colour
    platform::Vector3 door;      ///< middle of the door's bottom edge, on the building line
    platform::Vector3 outward;   ///< unit direction from the bay toward the street
    float doorWidth = 4.0f;      ///< opening width
    float doorHeight = 3.2f;     ///< opening height
    float bayDepth = 9.0f;       ///< depth of the hollow bay behind the door
    BoxPlan trigger;             ///< where a vehicle makes the shutter roll up
};

/// Ground-level position and heading (yaw in degrees; 0 faces +z, 90 faces +x).
struct SpawnPoint {
    platform::Vector3 position;  ///< on the ground
    float yaw = 0.0f;            ///< heading
};

/// An open car park with marked bays.
struct CarParkPlan {
    CityRect area;                 ///< the asphalt
    std::vector<SpawnPoint> bays;  ///< one parked car each
    bool baysAlongX = false;       ///< bays' long side runs along x
};

/// Kinds of street props that can be knocked over.
enum class PropKind { Lamp, Bin, Hydrant };

/// A street prop on a pavement.
struct PropPlan {
    PropKind kind = PropKind::Lamp;  ///< what it is
    platform::Vector3 position;      ///< foot, on the pavement
    float yaw = 0.0f;                ///< lamps face the road
};

/// A tree: trunk and crown.
struct TreePlan {
    platform::Vector3 position;  ///< foot of the trunk
    float scale = 1.0f;          ///< overall size
    int variant = 0;             ///< crown shape
};

/// A bench.
struct BenchPlan {
    platform::Vector3 position;  ///< on the ground
    float yaw = 0.0f;            ///< the way a sitter faces
};

/// A water volume: a basin below ground level.
struct WaterPlan {
    CityRect area;          ///< surface outline
    float surface = -1.2f;  ///< water level
    float floor = -6.0f;    ///< basin floor
};

/// A moored boat.
struct BoatPlan {
    platform::Vector3 position;  ///< on the water surface
    float yaw = 0.0f;            ///< bow direction
    float length = 8.0f;         ///< hull length
    platform::Color color;       ///< hull colour
};

/// What the top of a ground piece is.
enum class Surface {
    Asphalt,   ///< carriageway and car parks
    Pavement,  ///< pavements and the park's paths
    Lot,       ///< paved yards behind the building line
    Grass,     ///< park, courtyards and outskirts
    Paving,    ///< the plaza's square
    Quay,      ///< the harbour promenade and piers
    Wall,      ///< the city wall
    Basin,     ///< the floor under the water
};

/// A solid piece of the ground: a box that is both drawn and collided with.
struct GroundPlan {
    BoxPlan box;                     ///< its extent
    Surface surface = Surface::Lot;  ///< how its top looks
};

/// A zebra crossing over one road.
struct CrossingPlan {
    CityRect area;               ///< painted area
    bool stripesAlongX = false;  ///< stripes run along x (the crossing crosses a road along x)
};

/// Where people and cars start.
struct CitySpawnPoints {
    SpawnPoint player;                           ///< the player's start: a pavement near the centre
    std::vector<platform::Vector3> pedestrians;  ///< points on pavements
    std::vector<SpawnPoint> parking;             ///< parked cars (car-park bays)
    std::vector<platform::Vector3> missionTargets;  ///< for objects tagged "targetPoint"
};

/// The whole city as data, before any scene object exists. Positions are in the city
/// root's space: the central junction is near the origin, +x east, +z north, the harbour to
/// the south, roads at y = 0 and pavements at the kerb height.
struct CityPlan {
    CityConfig config;         ///< the checked configuration it came from
    float roadWidth = 14.0f;   ///< carriageway width, both directions
    float pitch = 120.0f;      ///< distance between neighbouring road centre lines
    std::vector<float> roadX;  ///< x of the roads running north–south, west to east
    std::vector<float> roadZ;  ///< z of the roads running west–east, south to north
    CityRect land;             ///< ground at road level, quay edge to the city wall
    CityRect cityWall;         ///< inner outline of the wall round the land and harbour

    std::vector<BlockPlan> blocks;              ///< every block, row by row
    std::vector<BuildingPlan> buildings;        ///< ordinary buildings
    std::vector<ShopPlan> shops;                ///< gun shops
    std::vector<GaragePlan> garages;            ///< garages
    std::vector<CarParkPlan> carParks;          ///< car parks
    std::vector<CityRect> courtyards;           ///< green courtyards inside blocks
    std::vector<PropPlan> props;                ///< lamps, bins, hydrants
    std::vector<TreePlan> trees;                ///< park, plaza, courtyard and outskirts trees
    std::vector<BenchPlan> benches;             ///< park and plaza benches
    std::vector<platform::Vector3> healthBags;  ///< health bags on the ground
    std::vector<WaterPlan> water;               ///< harbour and marina basins
    std::vector<CityRect> piers;                ///< walkable piers over the harbour
    std::vector<BoatPlan> boats;                ///< moored boats
    std::vector<CrossingPlan> crossings;        ///< zebra crossings
    std::vector<CityRect> pavements;            ///< every pavement strip (block rings and outer)
    std::vector<GroundPlan> ground;  ///< the solid ground: roads, pads, quay, basins, wall
    std::vector<BoxPlan> kerbs;      ///< kerb stones along the pavement edges (drawn only)
    std::vector<CityRect> paths;     ///< footpaths painted over the park's grass
    CityRect quay;                   ///< promenade between the south road and the water
    BoxPlan fountain;                ///< the plaza fountain's basin

    std::vector<BoxPlan> walkable;   ///< walkable tops for the navigation mesh
    std::vector<BoxPlan> obstacles;  ///< boxes the navigation mesh keeps clear of

    RoadNetwork roads;       ///< road network for the traffic system
    CitySpawnPoints spawns;  ///< start points
};

/// Lays out the whole city from `config` (checked first). Deterministic: the same config
/// gives the same plan on every run; only the plan's own seeded sequence is drawn from.
CityPlan planCity(const CityConfig& config);

/// Whether `point` lies on the top of one of `plan`'s walkable boxes (height within `tolerance`).
bool onWalkableSurface(const CityPlan& plan, const platform::Vector3& point,
                       float tolerance = 0.05f);

}  // namespace scenes
