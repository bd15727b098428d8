/*
 * Fills in the blocks that hold no buildings: grass parks with paths, paved plazas around a
 * fountain, and marinas with a water basin and boats. planOpenSpaces hands a block to the planner
 * for its kind, which appends ground, walkable boxes, obstacles and decoration to the shared plan.
 * Sizes come from the block's interior rectangle and heights mostly from ctx.kerb. Tree and boat
 * details are drawn from ctx.random, so adding, dropping or reordering a draw changes what later
 * draws produce.
 */
#include <algorithm>
#include <cmath>

#include "scenes/city/PlanSteps.h"

namespace scenes::cityplan {
namespace {

constexpr float kPathWidth = 3.0f;
constexpr float kMarinaQuay = 3.0f;
constexpr float kTreeClearance = 1.5f;  // trunks keep this far from paths

void addTree(PlanContext& ctx, const platform::Vector3& at, float scale) {
    TreePlan tree;
    tree.position = at;
    tree.scale = scale;
    // The upper bound is excluded for integers, so the variant is 0, 1 or 2.
    tree.variant = ctx.random.Range(0, 3);
    ctx.plan.trees.push_back(tree);
    const float trunk = 0.8f * scale;
    // The box is 3 high and centred 1.5 above the base, so it stands on the ground.
    ctx.plan.obstacles.push_back({at + platform::Vector3(0, 1.5f, 0), {trunk, 3.0f, trunk}});
}

void addBench(PlanContext& ctx, const platform::Vector3& at, float yaw) {
    ctx.plan.benches.push_back({at, yaw});
    // The obstacle box has no rotation, so the yaw picks which axis takes the 1.8 length: at 0 or
    // 180 the sine is about 0 and it runs along x, at 90 or 270 along z.
    const bool alongX = std::abs(std::sin(yaw * platform::kDeg2Rad)) < 0.5f;
    ctx.plan.obstacles.push_back(
        {at + platform::Vector3(0, 0.5f, 0),
         alongX ? platform::Vector3(1.8f, 1.0f, 0.7f) : platform::Vector3(0.7f, 1.0f, 1.8f)});
}

bool nearAPath(const CityPlan& plan, const platform::Vector3& p) {
    // A negative shrink grows the path by the clearance on its four sides.
    return std::any_of(plan.paths.begin(), plan.paths.end(),
                       [&](const CityRect& r) { return r.shrunk(-kTreeClearance).contains(p); });
}

void planPark(PlanContext& ctx, const BlockPlan& block) {
    CityPlan& plan = ctx.plan;
    const CityRect& in = block.interior;
    plan.ground.push_back({boxOn(in, kGroundBottom, ctx.kerb), Surface::Grass});
    addWalkable(plan, in, ctx.kerb);

    const platform::Vector3 mid = in.center(ctx.kerb);
    const float h = kPathWidth * 0.5f;
    const CityRect ring = in.shrunk(10.0f);
    // One strip runs the full width and the next two stop at its edges, so the crossing is not
    // covered twice.
    plan.paths.push_back({in.minX, mid.z - h, in.maxX, mid.z + h});
    plan.paths.push_back({mid.x - h, in.minZ, mid.x + h, mid.z - h});
    plan.paths.push_back({mid.x - h, mid.z + h, mid.x + h, in.maxZ});
    plan.paths.push_back({ring.minX, ring.minZ, ring.maxX, ring.minZ + kPathWidth});
    plan.paths.push_back({ring.minX, ring.maxZ - kPathWidth, ring.maxX, ring.maxZ});
    // The side pieces of the ring leave the corners to the south and north pieces.
    plan.paths.push_back(
        {ring.minX, ring.minZ + kPathWidth, ring.minX + kPathWidth, ring.maxZ - kPathWidth});
    plan.paths.push_back(
        {ring.maxX - kPathWidth, ring.minZ + kPathWidth, ring.maxX, ring.maxZ - kPathWidth});

    const CityRect area = in.shrunk(2.0f);
    // The paths must be in the plan by now, since nearAPath tests against them. A tree that finds
    // no free spot in 20 tries is left out, so parkTrees is an upper limit.
    for (int i = 0; i < plan.config.parkTrees; ++i) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const platform::Vector3 p(ctx.between(area.minX, area.maxX), ctx.kerb,
                                      ctx.between(area.minZ, area.maxZ));
            if (!nearAPath(plan, p)) {
                addTree(ctx, p, ctx.between(0.8f, 1.4f));
                break;
            }
        }
    }
    // Benches beside the cross paths, facing them.
    for (const float d : {-0.3f, 0.3f}) {
        const float along = in.width() * d;
        addBench(ctx, {mid.x + along, ctx.kerb, mid.z + h + 0.8f}, 180.0f);
        addBench(ctx, {mid.x + along, ctx.kerb, mid.z - h - 0.8f}, 0.0f);
        addBench(ctx, {mid.x + h + 0.8f, ctx.kerb, mid.z + along}, 270.0f);
        addBench(ctx, {mid.x - h - 0.8f, ctx.kerb, mid.z + along}, 90.0f);
    }
}

void planPlaza(PlanContext& ctx, const BlockPlan& block) {
    CityPlan& plan = ctx.plan;
    const CityRect& in = block.interior;
    plan.ground.push_back({boxOn(in, kGroundBottom, ctx.kerb), Surface::Paving});
    addWalkable(plan, in, ctx.kerb);
    const platform::Vector3 mid = in.center(ctx.kerb);
    plan.fountain = {mid + platform::Vector3(0, 0.35f, 0), {10.0f, 0.7f, 10.0f}};
    plan.obstacles.push_back(plan.fountain);
    // The shorter side sets the circle, so it fits an oblong block: 40 by 60 gives 12.8 for the
    // trees and 7.68 for the benches, beyond the fountain's half width of 5.
    const float radius = std::min(in.width(), in.depth()) * 0.32f;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * platform::kDeg2Rad;
        addTree(ctx, mid + platform::Vector3(std::cos(a) * radius, 0, std::sin(a) * radius), 1.1f);
        const float b = a + 22.5f * platform::kDeg2Rad;
        const platform::Vector3 at =
            mid + platform::Vector3(std::cos(b) * radius * 0.6f, 0, std::sin(b) * radius * 0.6f);
        // Facing the fountain.
        const float yaw = std::atan2(mid.x - at.x, mid.z - at.z) * platform::kRad2Deg;
        plan.benches.push_back({at, yaw});
    }
}

void planMarina(PlanContext& ctx, const BlockPlan& block) {
    CityPlan& plan = ctx.plan;
    const CityRect& in = block.interior;
    const CityRect basin = in.shrunk(kMarinaQuay);
    // The south and north strips take the full width and the other two fit between them, so the
    // quay pieces meet without overlapping.
    for (const CityRect& r : {CityRect{in.minX, in.minZ, in.maxX, basin.minZ},
                              CityRect{in.minX, basin.maxZ, in.maxX, in.maxZ},
                              CityRect{in.minX, basin.minZ, basin.minX, basin.maxZ},
                              CityRect{basin.maxX, basin.minZ, in.maxX, basin.maxZ}}) {
        plan.ground.push_back({boxOn(r, kGroundBottom, ctx.kerb), Surface::Quay});
        addWalkable(plan, r, ctx.kerb);
    }
    WaterPlan water;
    water.area = basin;
    plan.water.push_back(water);
    plan.ground.push_back({boxOn(basin, kGroundBottom, water.floor), Surface::Basin});
    const platform::Color hulls[] = {
        {0.95f, 0.95f, 0.93f, 1}, {0.85f, 0.60f, 0.20f, 1}, {0.25f, 0.35f, 0.60f, 1}};
    for (int i = 0; i < 3; ++i) {
        BoatPlan boat;
        boat.length = ctx.between(6.0f, 9.0f);
        // Boats sit at a quarter, half and three quarters of the basin's width. Adding half the
        // length keeps the near end 4 from the basin's south edge: a length of 8 puts the centre 8
        // from it.
        boat.position = {basin.minX + basin.width() * (0.25f + 0.25f * static_cast<float>(i)),
                         water.surface, basin.minZ + 4.0f + boat.length * 0.5f};
        boat.yaw = 0.0f;
        boat.color = hulls[i];
        plan.boats.push_back(boat);
    }
}

}  // namespace

void planOpenSpaces(PlanContext& ctx) {
    // Copies: the steps add to the plan's lists while walking the blocks.
    const std::vector<BlockPlan> blocks = ctx.plan.blocks;
    for (const BlockPlan& block : blocks) {
        switch (block.kind) {
            case BlockKind::Park:
                planPark(ctx, block);
                break;
            case BlockKind::Plaza:
                planPlaza(ctx, block);
                break;
            case BlockKind::Marina:
                planMarina(ctx, block);
                break;
            case BlockKind::Buildings:
                break;
        }
    }
}

}  // namespace scenes::cityplan
