/*
 * Lays out a city as plain data before any objects exist. planCity checks the config, then runs
 * the planning steps in a fixed order over one shared context that carries the plan, the random
 * generator and the kerb height. The small helpers turn flat rectangles into boxes, and
 * onWalkableSurface queries the finished slabs.
 */
#include "scenes/city/CityPlan.h"

#include <cmath>

#include "scenes/city/PlanSteps.h"

namespace scenes {

namespace cityplan {

platform::Vector3 outwardOf(Side side) {
    switch (side) {
        case Side::South:
            return platform::vec3::back;
        case Side::North:
            return platform::vec3::forward;
        case Side::West:
            return platform::vec3::left;
        case Side::East:
            return platform::vec3::right;
    }
    return platform::vec3::forward;
}

// The top must be above the bottom, or the height turns out zero or negative.
BoxPlan boxOn(const CityRect& rect, float bottom, float top) {
    return {rect.center((bottom + top) * 0.5f), {rect.width(), top - bottom, rect.depth()}};
}

void addWalkable(CityPlan& plan, const CityRect& rect, float top) {
    // A thin slab: only its top is walked on, and a thin input bakes quickly.
    plan.walkable.push_back(boxOn(rect, top - 0.2f, top));
}

}  // namespace cityplan

CityPlan planCity(const CityConfig& config) {
    CityPlan plan;
    plan.config = checkedCityConfig(config);
    // Seed and kerb height come from the checked copy, not from the raw argument, which may be out
    // of range.
    cityplan::PlanContext ctx{plan, platform::Random(plan.config.seed), plan.config.kerbHeight, {}};
    cityplan::planGrid(ctx);
    cityplan::planRoads(ctx);
    cityplan::planGround(ctx);
    cityplan::planLots(ctx);
    cityplan::planOpenSpaces(ctx);
    cityplan::planStreetLife(ctx);
    return plan;
}

bool onWalkableSurface(const CityPlan& plan, const platform::Vector3& point, float tolerance) {
    for (const BoxPlan& box : plan.walkable) {
        const float top = box.center.y + box.size.y * 0.5f;
        if (std::abs(point.y - top) <= tolerance &&
            std::abs(point.x - box.center.x) <= box.size.x * 0.5f &&
            std::abs(point.z - box.center.z) <= box.size.z * 0.5f) {
            return true;
        }
    }
    return false;
}

}  // namespace scenes
