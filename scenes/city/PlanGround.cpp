/*
 * Turns the outlines of the grid step into solid ground, kerb stones and walkable tops. planGround
 * rings every block with pavement, then closes the city's edge with outer pavements, grass, the
 * quay, the harbour with its piers and boats, and the wall. The road lines, blocks, land, quay and
 * wall outline must already be in the plan, as everything here is measured from them.
 */
#include <algorithm>

#include "scenes/city/PlanSteps.h"

namespace scenes::cityplan {
namespace {

constexpr float kKerbWidth = 0.3f;
constexpr float kKerbRise = 0.03f;      // kerb stones stand a little proud of the pavement
constexpr float kKerbOverhang = 0.02f;  // and a little out over the road, so no faces coincide
constexpr int kPiers = 3;
constexpr float kPierWidth = 4.0f;

// Keeps three lists in step: the solid box, the pavement strip and the walkable top all come from
// the same rectangle.
void addPavement(PlanContext& ctx, const CityRect& rect) {
    ctx.plan.ground.push_back({boxOn(rect, kGroundBottom, ctx.kerb), Surface::Pavement});
    ctx.plan.pavements.push_back(rect);
    addWalkable(ctx.plan, rect, ctx.kerb);
}

// Kerb stones go only into the kerb list, not into the solid ground or the walkable tops. Each
// reaches 0.3 m below the pavement's top and 0.03 m above it.
void addKerb(PlanContext& ctx, const CityRect& rect) {
    ctx.plan.kerbs.push_back(boxOn(rect, ctx.kerb - 0.3f, ctx.kerb + kKerbRise));
}

// The pavement ring of a block, as four strips (north and south run the full width), with
// kerb stones along its outer edge.
void addBlockRing(PlanContext& ctx, const BlockPlan& block) {
    const CityRect& p = block.pad;
    const CityRect& in = block.interior;
    // The west and east strips below stop at the interior's edges, so each corner is covered once;
    // two tops at the same height would flicker when drawn. The kerb stones split their corners
    // the same way.
    addPavement(ctx, {p.minX, p.minZ, p.maxX, in.minZ});
    addPavement(ctx, {p.minX, in.maxZ, p.maxX, p.maxZ});
    addPavement(ctx, {p.minX, in.minZ, in.minX, in.maxZ});
    addPavement(ctx, {in.maxX, in.minZ, p.maxX, in.maxZ});
    const float o = kKerbOverhang;
    const float w = kKerbWidth;
    addKerb(ctx, {p.minX - o, p.minZ - o, p.maxX + o, p.minZ + w});
    addKerb(ctx, {p.minX - o, p.maxZ - w, p.maxX + o, p.maxZ + o});
    addKerb(ctx, {p.minX - o, p.minZ + w, p.minX + w, p.maxZ - w});
    addKerb(ctx, {p.maxX - w, p.minZ + w, p.maxX + o, p.maxZ - w});
}

void addHarbour(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    WaterPlan harbour;
    // Water fills everything between the south wall and the quay's edge; its surface and floor
    // heights are the WaterPlan defaults.
    harbour.area = {plan.land.minX, plan.cityWall.minZ, plan.land.maxX, plan.land.minZ};
    plan.water.push_back(harbour);
    plan.ground.push_back({boxOn(harbour.area, kGroundBottom, harbour.floor), Surface::Basin});

    // Piers take at most 40% of the harbour's depth: 50 m of water gives 20 m piers, and from 75 m
    // on they stay at 30 m.
    const float length = std::min(30.0f, c.harbourDepth * 0.4f);
    const platform::Color hulls[] = {{0.92f, 0.92f, 0.90f, 1},
                                     {0.15f, 0.30f, 0.55f, 1},
                                     {0.70f, 0.16f, 0.14f, 1},
                                     {0.20f, 0.45f, 0.35f, 1}};
    for (int i = 1; i <= kPiers; ++i) {
        // Even spacing with a gap at both ends: three piers stand at a quarter, half and three
        // quarters of the land's width.
        const float x = plan.land.minX +
                        plan.land.width() * static_cast<float>(i) / static_cast<float>(kPiers + 1);
        const CityRect pier{x - kPierWidth * 0.5f, plan.land.minZ - length, x + kPierWidth * 0.5f,
                            plan.land.minZ};
        plan.piers.push_back(pier);
        // The deck is at kerb height and its north end touches the quay, so the walkable surface
        // continues without a step.
        plan.ground.push_back({boxOn(pier, ctx.kerb - 0.6f, ctx.kerb), Surface::Quay});
        addWalkable(plan, pier, ctx.kerb);
        for (int b = 0; b < 2; ++b) {
            BoatPlan boat;
            // The length is drawn first because the mooring range depends on it: beside a 30 m
            // pier, a 10 m boat gets its centre 6 to 25 m from the pier's outer end, so the hull
            // never runs into the quay.
            boat.length = ctx.between(7.0f, 12.0f);
            const float side = b == 0 ? -1.0f : 1.0f;
            boat.position = {
                x + side * (kPierWidth * 0.5f + 2.2f), harbour.surface,
                pier.minZ + ctx.between(boat.length * 0.5f + 1.0f, length - boat.length * 0.5f)};
            // At 0 the bow points north to the quay, at 180 out to the open water.
            boat.yaw = ctx.chance(0.5f) ? 0.0f : 180.0f;
            boat.color = hulls[ctx.random.Range(0, 4)];
            plan.boats.push_back(boat);
        }
    }
}

void addWall(PlanContext& ctx) {
    const CityRect& w = ctx.plan.cityWall;
    const float t = kWallThickness;
    // The slabs stand outside the outline, so their inner faces lie exactly on it. The west and
    // east ones are longer by the wall's thickness at both ends and close the corners.
    for (const CityRect& r : {CityRect{w.minX - t, w.minZ - t, w.minX, w.maxZ + t},
                              CityRect{w.maxX, w.minZ - t, w.maxX + t, w.maxZ + t},
                              CityRect{w.minX, w.minZ - t, w.maxX, w.minZ},
                              CityRect{w.minX, w.maxZ, w.maxX, w.maxZ + t}}) {
        ctx.plan.ground.push_back({boxOn(r, kGroundBottom, kWallHeight), Surface::Wall});
    }
}

}  // namespace

void planGround(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    for (const BlockPlan& block : plan.blocks) {
        addBlockRing(ctx, block);
    }

    const float half = plan.roadWidth * 0.5f;
    const float pw = c.pavementWidth;
    const float west = plan.roadX.front() - half;
    const float east = plan.roadX.back() + half;
    const float south = plan.roadZ.front() - half;
    const float north = plan.roadZ.back() + half;
    const float o = kKerbOverhang;
    const float w = kKerbWidth;

    // Outer pavements on the three landward sides, then grass up to the wall.
    addPavement(ctx, {west - pw, south, west, north});
    addPavement(ctx, {east, south, east + pw, north});
    // This strip runs past the road edges by the pavement's width, which fills the two northern
    // corners left open by the side strips.
    addPavement(ctx, {west - pw, north, east + pw, north + pw});
    addKerb(ctx, {west - w, south, west + o, north});
    addKerb(ctx, {east - o, south, east + w, north});
    addKerb(ctx, {west, north - o, east, north + w});
    // Grass is solid ground at kerb height but is not added to the walkable tops.
    for (const CityRect& r : {CityRect{plan.land.minX, south, west - pw, plan.land.maxZ},
                              CityRect{east + pw, south, plan.land.maxX, plan.land.maxZ},
                              CityRect{west - pw, north + pw, east + pw, plan.land.maxZ}}) {
        plan.ground.push_back({boxOn(r, kGroundBottom, ctx.kerb), Surface::Grass});
    }

    // The quay: one promenade from the south road down to the harbour's edge.
    plan.ground.push_back({boxOn(plan.quay, kGroundBottom, ctx.kerb), Surface::Quay});
    addWalkable(plan, plan.quay, ctx.kerb);
    // Only the strip beside the road is listed as pavement. It skips addPavement because the
    // quay's own box and walkable top already cover it.
    plan.pavements.push_back({plan.quay.minX, south - pw, plan.quay.maxX, south});
    addKerb(ctx, {west, south - w, east, south + o});
    // A coping stone along the water's edge.
    addKerb(ctx, {plan.quay.minX, plan.quay.minZ - o, plan.quay.maxX, plan.quay.minZ + 0.4f});

    addHarbour(ctx);
    addWall(ctx);
}

}  // namespace scenes::cityplan
