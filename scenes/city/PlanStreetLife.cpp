/*
 * Dresses the finished city layout: lamps, bins and hydrants along the kerbs, then health bags,
 * trees outside the grid and spawn points. Kerbs are reduced to KerbLine records by blockKerbs and
 * outerKerbs, so furnish can treat both alike. The steps read blocks, road lines, car parks and
 * ctx.keepClear, which earlier planning must have filled, and append to the plan. They share
 * ctx.random, so their order and the number of draws decide the result.
 */
#include <algorithm>
#include <cmath>

#include "scenes/city/PlanSteps.h"

namespace scenes::cityplan {
namespace {

constexpr float kLampFromKerb = 0.7f;
constexpr float kHydrantFromKerb = 0.5f;
constexpr float kBinFromBuildings = 0.6f;
constexpr float kOutskirtsTreeSpacing = 14.0f;

using platform::Vector3;

// A straight kerb with its pavement on the `inward` side.
struct KerbLine {
    Vector3 start;              // one end, at pavement height
    Vector3 along;              // unit direction to the other end
    float length = 0.0f;        // metres
    Vector3 inward;             // unit direction from the road onto the pavement
    std::vector<float> breaks;  // distances along the line kept clear (crossings)
    float breakRadius = 0.0f;   // how far around each break
};

// Yaw in degrees, 0 along +z and 90 along +x.
float yawOf(const Vector3& direction) {
    return std::atan2(direction.x, direction.z) * platform::kRad2Deg;
}

bool keptClear(const PlanContext& ctx, const Vector3& p) {
    // Distance is measured flat, ignoring height, and a point exactly on the radius counts as
    // free.
    return std::any_of(ctx.keepClear.begin(), ctx.keepClear.end(), [&](const KeepClear& k) {
        return std::hypot(k.point.x - p.x, k.point.z - p.z) < k.radius;
    });
}

// Works on distance along the line, so a break clears the pavement across its full depth.
bool inBreak(const KerbLine& line, float at) {
    return std::any_of(line.breaks.begin(), line.breaks.end(),
                       [&](float b) { return std::abs(b - at) < line.breakRadius; });
}

// Lamps at even spacing along the kerb, with bins and hydrants between some of them.
void furnish(PlanContext& ctx, const KerbLine& line) {
    const CityConfig& c = ctx.plan.config;
    const float spacing = c.lampSpacing;
    const int count = static_cast<int>(std::floor(line.length / spacing));
    // Half of what is left over goes to each end, which centres the row: length 50 and spacing 12
    // give 4 lamps at 7, 19, 31 and 43. A line shorter than the spacing has a count of 0 and gets
    // nothing.
    const float first = (line.length - static_cast<float>(count - 1) * spacing) * 0.5f;
    // Opposite to inward, so the props face the road.
    const float lampYaw = yawOf(-line.inward);
    for (int i = 0; i < count; ++i) {
        const float at = first + static_cast<float>(i) * spacing;
        const Vector3 lamp = line.start + line.along * at + line.inward * kLampFromKerb;
        if (!inBreak(line, at) && !keptClear(ctx, lamp)) {
            ctx.plan.props.push_back({PropKind::Lamp, lamp, lampYaw});
        }
        // Bins and hydrants belong to the gap after a lamp, and the last lamp has none.
        if (i + 1 == count) {
            break;
        }
        const float binAt = at + spacing * 0.5f;
        // The chance is drawn before the spot is tested, so a break or a kept-clear spot does not
        // change how many numbers the line uses.
        if (ctx.chance(c.binChance)) {
            const Vector3 bin = line.start + line.along * binAt +
                                line.inward * (c.pavementWidth - kBinFromBuildings);
            if (!inBreak(line, binAt) && !keptClear(ctx, bin)) {
                ctx.plan.props.push_back({PropKind::Bin, bin, lampYaw});
            }
        }
        const float hydrantAt = at + spacing * 0.25f;
        if (ctx.chance(c.hydrantChance)) {
            const Vector3 hydrant =
                line.start + line.along * hydrantAt + line.inward * kHydrantFromKerb;
            if (!inBreak(line, hydrantAt) && !keptClear(ctx, hydrant)) {
                ctx.plan.props.push_back({PropKind::Hydrant, hydrant, lampYaw});
            }
        }
    }
}

// A block's four kerbs, corners kept clear for the crossings.
std::vector<KerbLine> blockKerbs(const PlanContext& ctx, const BlockPlan& b) {
    // From the block's corner the crossing starts 1 in, the setback used in PlanRoads.cpp, and is
    // crossingWidth long; 1.5 more is margin. A width of 4 clears 6.5 from both corners.
    const float clear = 1.0f + ctx.plan.config.crossingWidth + 1.5f;
    const CityRect& p = b.pad;
    const float y = ctx.kerb;
    const std::vector<KerbLine> lines = {
        {{p.minX, y, p.minZ}, platform::vec3::right, p.width(), platform::vec3::forward, {}, 0},
        {{p.minX, y, p.maxZ}, platform::vec3::right, p.width(), platform::vec3::back, {}, 0},
        {{p.minX, y, p.minZ}, platform::vec3::forward, p.depth(), platform::vec3::right, {}, 0},
        {{p.maxX, y, p.minZ}, platform::vec3::forward, p.depth(), platform::vec3::left, {}, 0},
    };
    std::vector<KerbLine> out;
    for (KerbLine line : lines) {
        line.breaks = {0.0f, line.length};
        line.breakRadius = clear;
        out.push_back(line);
    }
    return out;
}

// The kerbs of the outer pavements and the quay, broken where the roads meet them.
std::vector<KerbLine> outerKerbs(const PlanContext& ctx) {
    const CityPlan& plan = ctx.plan;
    const float half = plan.roadWidth * 0.5f;
    const float west = plan.roadX.front() - half;
    const float east = plan.roadX.back() + half;
    const float south = plan.roadZ.front() - half;
    const float north = plan.roadZ.back() + half;
    const float y = ctx.kerb;
    // Breaks here are centred on the road's centre line rather than its edge, hence the extra half
    // road width: 13.5 for a half width of 7 and a crossing of 4.
    const float clear = half + 1.0f + plan.config.crossingWidth + 1.5f;
    std::vector<float> alongZ;
    for (float z : plan.roadZ) {
        // Stored as distance from the line's south end, because inBreak compares along the line.
        alongZ.push_back(z - south);
    }
    std::vector<float> alongX;
    for (float x : plan.roadX) {
        alongX.push_back(x - west);
    }
    // Inward points away from the grid here, since these pavements lie on the far side of the
    // outermost roads.
    return {
        {{west, y, south},
         platform::vec3::forward,
         north - south,
         platform::vec3::left,
         alongZ,
         clear},
        {{east, y, south},
         platform::vec3::forward,
         north - south,
         platform::vec3::right,
         alongZ,
         clear},
        {{west, y, north},
         platform::vec3::right,
         east - west,
         platform::vec3::forward,
         alongX,
         clear},
        {{west, y, south}, platform::vec3::right, east - west, platform::vec3::back, alongX, clear},
    };
}

// The middle of a block's pavement on `side`, a fraction `t` along it.
Vector3 ringPoint(const PlanContext& ctx, const BlockPlan& b, Side side, float t) {
    const float m = ctx.plan.config.pavementWidth * 0.5f;
    const CityRect& p = b.pad;
    switch (side) {
        case Side::South:
            return {p.minX + p.width() * t, ctx.kerb, p.minZ + m};
        case Side::North:
            return {p.minX + p.width() * t, ctx.kerb, p.maxZ - m};
        case Side::West:
            return {p.minX + m, ctx.kerb, p.minZ + p.depth() * t};
        case Side::East:
            return {p.maxX - m, ctx.kerb, p.minZ + p.depth() * t};
    }
    return p.center(ctx.kerb);
}

Vector3 randomRingPoint(PlanContext& ctx, const BlockPlan& b) {
    // The upper bound is excluded, so 0 to 3 covers the four sides. The fraction below stops short
    // of the ends to keep points off the corners.
    const auto side = static_cast<Side>(ctx.random.Range(0, 4));
    return ringPoint(ctx, b, side, ctx.between(0.1f, 0.9f));
}

void placeHealthBags(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    int left = plan.config.healthBags;
    for (const BlockPlan& b : plan.blocks) {
        if (left > 0 && (b.kind == BlockKind::Park || b.kind == BlockKind::Plaza)) {
            // Off the middle, clear of the fountain and the paths' crossing.
            plan.healthBags.push_back(b.interior.center(ctx.kerb) + Vector3(8.5f, 0, 8.5f));
            --left;
        }
    }
    // The rest on pavements, away from shop doors and garage fronts: leaving any trigger
    // clears the player's gun-shop flag, so a bag's volume inside a shop's area would make
    // the shop button flicker.
    while (left-- > 0) {
        Vector3 at;
        // After ten rejected tries the last point is used anyway, so the number of bags still
        // matches the config. The block list must not be empty.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const BlockPlan& b = plan.blocks[static_cast<std::size_t>(
                ctx.random.Range(0, static_cast<int>(plan.blocks.size())))];
            at = randomRingPoint(ctx, b);
            if (!keptClear(ctx, at)) {
                break;
            }
        }
        plan.healthBags.push_back(at);
    }
}

void plantOutskirts(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    const float half = plan.roadWidth * 0.5f;
    const float pw = plan.config.pavementWidth;
    const float west = plan.roadX.front() - half - pw;
    const float east = plan.roadX.back() + half + pw;
    const float north = plan.roadZ.back() + half + pw;
    const float south = plan.roadZ.front() - half;
    const float middle = plan.config.outskirtsWidth * 0.5f;
    auto plant = [&](const Vector3& at) {
        TreePlan tree;
        // With a shift of up to 2 either way, neighbours 14 apart in a row stay at least 10 apart.
        tree.position = at + Vector3(ctx.between(-2.0f, 2.0f), 0, ctx.between(-2.0f, 2.0f));
        tree.scale = ctx.between(0.9f, 1.5f);
        tree.variant = ctx.random.Range(0, 3);
        plan.trees.push_back(tree);
    };
    // These two rows run on nearly to the land's north edge and so take the corners; the north row
    // below spans just the width between them.
    for (float z = south + 6.0f; z < plan.land.maxZ - 4.0f; z += kOutskirtsTreeSpacing) {
        plant({west - middle, ctx.kerb, z});
        plant({east + middle, ctx.kerb, z});
    }
    for (float x = west + 6.0f; x < east - 4.0f; x += kOutskirtsTreeSpacing) {
        plant({x, ctx.kerb, north + middle});
    }
}

void placeSpawns(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    // The player starts on the west pavement of the block north-east of the middle junction,
    // facing north along the road.
    const BlockPlan& start =
        plan.blocks[static_cast<std::size_t>((c.blocksZ / 2) * c.blocksX + c.blocksX / 2)];
    // Blocks are indexed row by row along x: a 4 by 4 grid picks index 2 * 4 + 2 = 10. The z
    // offset puts the player past the crossing at the block's south end.
    plan.spawns.player = {{start.pad.minX + c.pavementWidth * 0.5f, ctx.kerb,
                           start.pad.minZ + c.crossingWidth + 8.0f},
                          0.0f};
    for (const BlockPlan& b : plan.blocks) {
        for (int i = 0; i < c.pedestrianSpawnsPerBlock; ++i) {
            plan.spawns.pedestrians.push_back(randomRingPoint(ctx, b));
        }
    }
    for (const CarParkPlan& park : plan.carParks) {
        plan.spawns.parking.insert(plan.spawns.parking.end(), park.bays.begin(), park.bays.end());
    }
    std::vector<std::size_t> order(plan.blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Shuffles the block indices by swapping from the back, with the partner drawn from 0 to i -
    // 1.
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1],
                  order[static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(i)))]);
    }
    for (int i = 0; i < c.missionTargets; ++i) {
        // Targets take different blocks until the list is used up, then start over: with 4 blocks,
        // the fifth target shares the first one's block. At least one block is needed, as the size
        // is the divisor.
        const BlockPlan& b = plan.blocks[order[static_cast<std::size_t>(i) % order.size()]];
        plan.spawns.missionTargets.push_back(
            ringPoint(ctx, b, static_cast<Side>(ctx.random.Range(0, 4)), 0.5f));
    }
}

}  // namespace

void planStreetLife(PlanContext& ctx) {
    // furnish appends to props and leaves the blocks alone, so walking them by reference stays
    // valid.
    for (const BlockPlan& b : ctx.plan.blocks) {
        for (const KerbLine& line : blockKerbs(ctx, b)) {
            furnish(ctx, line);
        }
    }
    for (const KerbLine& line : outerKerbs(ctx)) {
        furnish(ctx, line);
    }
    placeHealthBags(ctx);
    plantOutskirts(ctx);
    placeSpawns(ctx);
}

}  // namespace scenes::cityplan
