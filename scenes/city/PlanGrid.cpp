/*
 * Lays out the road grid, cuts it into blocks and fixes the outlines that bound the city. planGrid
 * sets the road lines first, because block edges, quay, land and wall are all measured from them.
 * It fills the block list before chooseBlockKinds turns a few entries into plaza, park and marina,
 * drawing from the context's random sequence.
 */
#include <algorithm>
#include <cstdlib>

#include "scenes/city/PlanSteps.h"

namespace scenes::cityplan {
namespace {

// Road centre lines, the central one on 0 so the middle junction sits at the origin.
std::vector<float> roadLines(int blocks, float pitch) {
    // The halving is whole-number: 5 blocks give six lines from -2 to 3 pitches, so an odd count
    // reaches one block further east or north.
    std::vector<float> lines;
    for (int i = 0; i <= blocks; ++i) {
        lines.push_back(static_cast<float>(i - blocks / 2) * pitch);
    }
    return lines;
}

// Index of the block at (ix, iz) in the row-by-row list.
std::size_t blockIndex(const CityConfig& c, int ix, int iz) {
    return static_cast<std::size_t>(iz * c.blocksX + ix);
}

// Picks one block among `candidates` that is still ordinary buildings; -1 when none is.
int pickFree(PlanContext& ctx, const std::vector<std::size_t>& candidates) {
    // Blocks that already have a special kind drop out, so a later pick cannot overwrite an
    // earlier one.
    std::vector<std::size_t> free;
    for (std::size_t i : candidates) {
        if (ctx.plan.blocks[i].kind == BlockKind::Buildings) {
            free.push_back(i);
        }
    }
    if (free.empty()) {
        return -1;
    }
    return static_cast<int>(
        free[static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(free.size())))]);
}

// The plaza beside the central junction, the park a little away from it, the marina on the
// waterfront row.
void chooseBlockKinds(PlanContext& ctx) {
    const CityConfig& c = ctx.plan.config;
    const int cx = c.blocksX / 2;
    const int cz = c.blocksZ / 2;
    // The four blocks round the junction at the origin. Both cx - 1 and cz - 1 must exist, so the
    // grid needs at least two blocks each way.
    std::vector<std::size_t> central;
    for (int dz = -1; dz <= 0; ++dz) {
        for (int dx = -1; dx <= 0; ++dx) {
            central.push_back(blockIndex(c, cx + dx, cz + dz));
        }
    }
    // Needs no check for -1: this is the first pick, while every block is still Buildings.
    const int plaza = pickFree(ctx, central);
    ctx.plan.blocks[static_cast<std::size_t>(plaza)].kind = BlockKind::Plaza;

    const BlockPlan& p = ctx.plan.blocks[static_cast<std::size_t>(plaza)];
    std::vector<std::size_t> away;
    for (std::size_t i = 0; i < ctx.plan.blocks.size(); ++i) {
        const BlockPlan& b = ctx.plan.blocks[i];
        // Distance is the larger of the column and row steps: with the plaza at (2, 2), block (4,
        // 3) qualifies and (3, 3) does not. Row 0 is left for the marina.
        if (b.iz > 0 && std::max(std::abs(b.ix - p.ix), std::abs(b.iz - p.iz)) >= 2) {
            away.push_back(i);
        }
    }
    if (away.empty()) {
        for (std::size_t i = 0; i < ctx.plan.blocks.size(); ++i) {
            away.push_back(i);
        }
    }
    if (const int park = pickFree(ctx, away); park >= 0) {
        ctx.plan.blocks[static_cast<std::size_t>(park)].kind = BlockKind::Park;
    }

    std::vector<std::size_t> waterfront;
    for (int ix = 0; ix < c.blocksX; ++ix) {
        waterfront.push_back(blockIndex(c, ix, 0));
    }
    if (const int marina = pickFree(ctx, waterfront); marina >= 0) {
        ctx.plan.blocks[static_cast<std::size_t>(marina)].kind = BlockKind::Marina;
    }
}

}  // namespace

void planGrid(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    plan.roadWidth = 2.0f * static_cast<float>(c.lanesPerDirection) * c.laneWidth;
    plan.pitch = c.blockSize + plan.roadWidth;
    plan.roadX = roadLines(c.blocksX, plan.pitch);
    plan.roadZ = roadLines(c.blocksZ, plan.pitch);
    const float half = plan.roadWidth * 0.5f;

    for (int iz = 0; iz < c.blocksZ; ++iz) {
        for (int ix = 0; ix < c.blocksX; ++ix) {
            BlockPlan block;
            block.ix = ix;
            block.iz = iz;
            // Pads run between carriageway edges: with a 14 m road and a 120 m pitch, the pad east
            // of the road at 0 spans 7 to 113.
            block.pad = {plan.roadX[static_cast<std::size_t>(ix)] + half,
                         plan.roadZ[static_cast<std::size_t>(iz)] + half,
                         plan.roadX[static_cast<std::size_t>(ix) + 1] - half,
                         plan.roadZ[static_cast<std::size_t>(iz) + 1] - half};
            block.interior = block.pad.shrunk(c.pavementWidth);
            plan.blocks.push_back(block);
        }
    }
    chooseBlockKinds(ctx);

    const float west = plan.roadX.front() - half;
    const float east = plan.roadX.back() + half;
    const float south = plan.roadZ.front() - half;
    const float north = plan.roadZ.back() + half;
    const float margin = c.pavementWidth + c.outskirtsWidth;
    // The land starts at the quay's south edge, so the quay counts as land and the harbour fills
    // the strip from there to the south wall.
    plan.quay = {west - margin, south - c.pavementWidth - c.quayWidth, east + margin, south};
    plan.land = {plan.quay.minX, plan.quay.minZ, plan.quay.maxX, north + margin};
    plan.cityWall = {plan.land.minX, plan.land.minZ - c.harbourDepth, plan.land.maxX,
                     plan.land.maxZ};
}

}  // namespace scenes::cityplan
