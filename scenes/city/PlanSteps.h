#pragma once

// The steps planCity runs, in this order, sharing one random sequence. Internal to the
// city planner; the order is part of determinism, so a new step goes at the end.

#include <vector>

#include "platform/math/Random.h"
#include "scenes/city/CityPlan.h"

namespace scenes::cityplan {

/// Depth of the bottom of every ground piece; the harbour and basins sit above it.
inline constexpr float kGroundBottom = -7.0f;
/// Height of the city wall above the road.
inline constexpr float kWallHeight = 8.0f;
/// Thickness of the city wall.
inline constexpr float kWallThickness = 2.0f;

/// A street side of a block or lot.
enum class Side { South, North, West, East };

/// Unit direction pointing out of `side` (toward the street).
platform::Vector3 outwardOf(Side side);

/// A spot the street furniture keeps clear of (a door, a car-park entrance), on the pavement.
struct KeepClear {
    platform::Vector3 point;  ///< where
    float radius = 4.0f;      ///< how far
};

/// State shared by the steps.
struct PlanContext {
    CityPlan& plan;                    ///< what is being filled in
    platform::Random random;           ///< the one random sequence of the plan
    float kerb = 0.15f;                ///< pavement top
    std::vector<KeepClear> keepClear;  ///< filled by the lot step, read by the street step

    /// A uniform integer in [lo, hi], both included.
    int between(int lo, int hi) { return random.Range(lo, hi + 1); }
    /// A uniform float in [lo, hi].
    float between(float lo, float hi) { return random.Range(lo, hi); }
    /// Whether a draw with probability `p` succeeds.
    bool chance(float p) { return random.value() < p; }
};

/// Road lines, blocks with their kinds, land, wall and harbour outlines.
void planGrid(PlanContext& ctx);
/// Carriageway pieces, crossings, kerbs, pavements and the road network.
void planRoads(PlanContext& ctx);
/// Block pavements and the ground outside the grid: outskirts, quay, harbour, piers, wall.
void planGround(PlanContext& ctx);
/// Lots of the building blocks: buildings, gun shops, garages, car parks, courtyards.
void planLots(PlanContext& ctx);
/// The park, the plaza and the marina.
void planOpenSpaces(PlanContext& ctx);
/// Lamps, bins, hydrants, health bags, outskirts trees and spawn points.
void planStreetLife(PlanContext& ctx);

/// A box standing on `rect` from `bottom` to `top`.
BoxPlan boxOn(const CityRect& rect, float bottom, float top);
/// Adds a walkable box whose top is `top` over `rect`.
void addWalkable(CityPlan& plan, const CityRect& rect, float top);

}  // namespace scenes::cityplan
