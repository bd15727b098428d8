#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "scenes/city/BuildSteps.h"

namespace scenes::citybuild {
namespace {

using platform::Color;
using platform::Vector3;

const Color kWhitePaint{0.92f, 0.92f, 0.88f, 1};
const Color kYellowPaint{0.95f, 0.76f, 0.16f, 1};
const Color kKerbStone{0.80f, 0.79f, 0.76f, 1};
constexpr float kLine = 0.15f;    // width of a painted line
constexpr float kDash = 3.0f;     // lane divider dash
constexpr float kDashGap = 6.0f;  // and the gap after it

// A painted stripe on the road from (x0, z0) to (x1, z1) (axis-aligned rectangle).
void paint(BuildContext& ctx, float x0, float z0, float x1, float z1, float y, const Color& c) {
    ctx.geometry.flat(Look::Ground, std::min(x0, x1), std::min(z0, z1), std::max(x0, x1),
                      std::max(z0, z1), y + kPaintLift, c);
}

// Lines of one road piece between junctions, for a road along x (`alongX`) or z: double
// yellow centre line, dashed lane dividers, solid edge lines. `a0`, `a1` run along the road,
// `line` is its centre line.
void markSegment(BuildContext& ctx, bool alongX, float a0, float a1, float line) {
    const CityConfig& c = ctx.plan.config;
    auto stripe = [&](float s0, float s1, float offset, float width, const Color& color) {
        const float o0 = line + offset - width * 0.5f;
        const float o1 = line + offset + width * 0.5f;
        if (alongX) {
            paint(ctx, s0, o0, s1, o1, 0.0f, color);
        } else {
            paint(ctx, o0, s0, o1, s1, 0.0f, color);
        }
    };
    stripe(a0, a1, -0.18f, 0.12f, kYellowPaint);
    stripe(a0, a1, 0.18f, 0.12f, kYellowPaint);
    const float edge = ctx.plan.roadWidth * 0.5f - 0.35f;
    stripe(a0, a1, -edge, kLine, kWhitePaint);
    stripe(a0, a1, edge, kLine, kWhitePaint);
    for (int lane = 1; lane < c.lanesPerDirection; ++lane) {
        const float offset = static_cast<float>(lane) * c.laneWidth;
        for (float s = a0 + 2.0f; s + kDash <= a1 - 2.0f; s += kDash + kDashGap) {
            stripe(s, s + kDash, -offset, kLine, kWhitePaint);
            stripe(s, s + kDash, offset, kLine, kWhitePaint);
        }
    }
}

void markRoads(BuildContext& ctx) {
    const CityPlan& plan = ctx.plan;
    const float half = plan.roadWidth * 0.5f;
    // Lines stop short of the crossings at both ends of every piece.
    const float trim = half + 1.0f + plan.config.crossingWidth + 0.5f;
    for (float z : plan.roadZ) {
        for (std::size_t i = 0; i + 1 < plan.roadX.size(); ++i) {
            markSegment(ctx, true, plan.roadX[i] + trim, plan.roadX[i + 1] - trim, z);
        }
    }
    for (float x : plan.roadX) {
        for (std::size_t j = 0; j + 1 < plan.roadZ.size(); ++j) {
            markSegment(ctx, false, plan.roadZ[j] + trim, plan.roadZ[j + 1] - trim, x);
        }
    }
}

// The index of the road line at or just below `v` in `lines`.
std::size_t lineBelow(const std::vector<float>& lines, float v) {
    std::size_t i = 0;
    while (i + 2 < lines.size() && lines[i + 1] <= v) {
        ++i;
    }
    return i;
}

// Zebra stripes along the road and a stop line on the approach to each crossing.
void markCrossings(BuildContext& ctx) {
    const CityPlan& plan = ctx.plan;
    const float half = plan.roadWidth * 0.5f;
    for (const CrossingPlan& crossing : plan.crossings) {
        const CityRect& r = crossing.area;
        if (crossing.stripesAlongX) {
            for (float z = r.minZ + 0.5f; z + 0.5f <= r.maxZ; z += 1.0f) {
                paint(ctx, r.minX, z, r.maxX, z + 0.5f, 0.0f, kWhitePaint);
            }
            const float line = r.center().z;
            const std::size_t i = lineBelow(plan.roadX, r.center().x);
            const bool nearWest = r.center().x < (plan.roadX[i] + plan.roadX[i + 1]) * 0.5f;
            // Traffic keeps right: heading west it uses the north half, heading east the south.
            if (nearWest) {
                paint(ctx, r.maxX + 1.0f, line, r.maxX + 1.4f, line + half - 0.35f, 0.0f,
                      kWhitePaint);
            } else {
                paint(ctx, r.minX - 1.4f, line - half + 0.35f, r.minX - 1.0f, line, 0.0f,
                      kWhitePaint);
            }
        } else {
            for (float x = r.minX + 0.5f; x + 0.5f <= r.maxX; x += 1.0f) {
                paint(ctx, x, r.minZ, x + 0.5f, r.maxZ, 0.0f, kWhitePaint);
            }
            const float line = r.center().x;
            const std::size_t j = lineBelow(plan.roadZ, r.center().z);
            const bool nearSouth = r.center().z < (plan.roadZ[j] + plan.roadZ[j + 1]) * 0.5f;
            // Heading south traffic uses the west half, heading north the east half.
            if (nearSouth) {
                paint(ctx, line - half + 0.35f, r.maxZ + 1.0f, line, r.maxZ + 1.4f, 0.0f,
                      kWhitePaint);
            } else {
                paint(ctx, line, r.minZ - 1.4f, line + half - 0.35f, r.minZ - 1.0f, 0.0f,
                      kWhitePaint);
            }
        }
    }
}

void markCarParks(BuildContext& ctx) {
    const float y = ctx.plan.config.kerbHeight;
    for (const CarParkPlan& park : ctx.plan.carParks) {
        for (const SpawnPoint& bay : park.bays) {
            const Vector3& p = bay.position;
            for (const float side : {-1.3f, 1.3f}) {
                if (park.baysAlongX) {
                    paint(ctx, p.x - 2.5f, p.z + side - 0.05f, p.x + 2.5f, p.z + side + 0.05f, y,
                          kWhitePaint);
                } else {
                    paint(ctx, p.x + side - 0.05f, p.z - 2.5f, p.x + side + 0.05f, p.z + 2.5f, y,
                          kWhitePaint);
                }
            }
        }
    }
}

// A yellow frame on the pavement where a gun shop serves.
void markShopAreas(BuildContext& ctx) {
    const float y = ctx.plan.config.kerbHeight;
    for (const ShopPlan& shop : ctx.plan.shops) {
        const Vector3 c = shop.area.center;
        const Vector3 h = shop.area.size * 0.5f;
        const float w = 0.12f;
        paint(ctx, c.x - h.x, c.z - h.z, c.x + h.x, c.z - h.z + w, y, kYellowPaint);
        paint(ctx, c.x - h.x, c.z + h.z - w, c.x + h.x, c.z + h.z, y, kYellowPaint);
        paint(ctx, c.x - h.x, c.z - h.z + w, c.x - h.x + w, c.z + h.z - w, y, kYellowPaint);
        paint(ctx, c.x + h.x - w, c.z - h.z + w, c.x + h.x, c.z + h.z - w, y, kYellowPaint);
    }
}

// The plaza's paving: a darker square round the fountain and lighter bands leading to it
// from the middle of each side.
void patternPlaza(BuildContext& ctx) {
    const float y = ctx.plan.config.kerbHeight + 0.02f;
    const Color dark{0.52f, 0.49f, 0.45f, 1};
    const Color light{0.80f, 0.77f, 0.72f, 1};
    for (const BlockPlan& block : ctx.plan.blocks) {
        if (block.kind != BlockKind::Plaza) {
            continue;
        }
        const CityRect& in = block.interior;
        const Vector3 c = in.center();
        const float s = 13.0f;
        const float band = 3.0f;
        ctx.geometry.flat(Look::Ground, c.x - s, c.z - s, c.x + s, c.z + s, y, dark);
        ctx.geometry.flat(Look::Ground, in.minX, c.z - band, c.x - s, c.z + band, y, light);
        ctx.geometry.flat(Look::Ground, c.x + s, c.z - band, in.maxX, c.z + band, y, light);
        ctx.geometry.flat(Look::Ground, c.x - band, in.minZ, c.x + band, c.z - s, y, light);
        ctx.geometry.flat(Look::Ground, c.x - band, c.z + s, c.x + band, in.maxZ, y, light);
    }
}

// A small, steady shade change per piece so neighbouring slabs read apart.
Color shaded(const Color& base, const Vector3& at) {
    const auto h = static_cast<unsigned>(std::lround(at.x * 7.0f + at.z * 13.0f)) % 7u;
    const float k = 0.95f + 0.017f * static_cast<float>(h);
    return {base.r * k, base.g * k, base.b * k, base.a};
}

}  // namespace

void buildSurfaces(BuildContext& ctx) {
    platform::GameObject& ground = ctx.group("Ground");
    for (const GroundPlan& piece : ctx.plan.ground) {
        const Look look = piece.surface == Surface::Wall ? Look::Solid : Look::Ground;
        const bool plain = piece.surface == Surface::Asphalt || piece.surface == Surface::Basin;
        const Color base = surfaceColor(piece.surface);
        ctx.geometry.box(look, piece.box.center, piece.box.size,
                         plain ? base : shaded(base, piece.box.center));
        ground.AddComponent<platform::BoxCollider>(piece.box.size, piece.box.center);
    }
    for (const BoxPlan& kerb : ctx.plan.kerbs) {
        ctx.geometry.box(Look::Ground, kerb.center, kerb.size, kKerbStone);
    }
    const float pathTop = ctx.plan.config.kerbHeight + 0.02f;
    for (const CityRect& path : ctx.plan.paths) {
        ctx.geometry.flat(Look::Ground, path.minX, path.minZ, path.maxX, path.maxZ, pathTop,
                          {0.74f, 0.70f, 0.62f, 1});
    }
    markRoads(ctx);
    markCrossings(ctx);
    markCarParks(ctx);
    markShopAreas(ctx);
    patternPlaza(ctx);
}

}  // namespace scenes::citybuild
