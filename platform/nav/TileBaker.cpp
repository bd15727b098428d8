#include "platform/nav/TileBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavTypes.h"

namespace platform::nav {

namespace {

// Recast reports its own failures through the context; errors reach the debug log.
class BakeContext final : public rcContext {
  public:
    BakeContext() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            Log::Error("NavMesh: Recast: " + std::string(msg, static_cast<std::size_t>(len)));
        }
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) {
        ++bits;
    }
    return bits;
}

// The walkable area of each triangle: what it asks for if it faces up and is flat enough,
// else none. A triangle faces up when it runs clockwise seen from above (the engine's
// left-handed front side), so the undersides of floors and boxes are never walked on.
std::vector<unsigned char> finalAreas(const NavGeometry& geometry, float maxSlopeDegrees) {
    const float minUp = std::cos(maxSlopeDegrees * kDeg2Rad);
    const auto& v = geometry.vertices();
    const auto& t = geometry.triangles();
    std::vector<unsigned char> areas(geometry.areas().begin(), geometry.areas().end());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] == kNotWalkableArea) {
            continue;
        }
        const Vector3 a(v[t[i * 3] * 3], v[t[i * 3] * 3 + 1], v[t[i * 3] * 3 + 2]);
        const Vector3 b(v[t[i * 3 + 1] * 3], v[t[i * 3 + 1] * 3 + 1], v[t[i * 3 + 1] * 3 + 2]);
        const Vector3 c(v[t[i * 3 + 2] * 3], v[t[i * 3 + 2] * 3 + 1], v[t[i * 3 + 2] * 3 + 2]);
        const Vector3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length <= 0.0f || n.y / length < minUp) {
            areas[i] = RC_NULL_AREA;
        }
    }
    return areas;
}

// Whether a triangle faces down from the very bottom of the input. Nothing can stand below
// it, so it shapes no walkable surface; leaving it out spares a second layer of voxels under
// every ground slab (the underside of the city's ground would be one).
bool underneath(const NavGeometry& geometry, int i) {
    const auto& v = geometry.vertices();
    const auto& t = geometry.triangles();
    const float bottom = geometry.boundsMin().y;
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) {
        const std::size_t at = static_cast<std::size_t>(t[static_cast<std::size_t>(i) * 3 + k]) * 3;
        p[k] = Vector3(v[at], v[at + 1], v[at + 2]);
        if (p[k].y > bottom) {
            return false;
        }
    }
    return glm::cross(p[1] - p[0], p[2] - p[0]).y < 0.0f;
}

// The Recast settings of one tile, from the bake settings.
rcConfig tileConfig(const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Long outline edges are split at 40 m: fewer, larger polygons keep path searches fast,
    // while shorter splits would make their costs (taken at edge midpoints) more exact.
    cfg.maxEdgeLen = static_cast<int>(40.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Everything one tile build needs besides its own coordinates.
struct BakeJob {
    const NavGeometry& geometry;
    const std::vector<unsigned char>& areas;
    const NavMeshSettings& settings;
    rcConfig config;
    Vector3 origin;
    float tileWidth;
    int maxPolys;
    BakeContext& context;
};

std::string tileName(int tx, int ty) {
    return "tile (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
}

// Runs the Recast pipeline over the triangles of one tile; empty data when the tile has no
// walkable surface or fails (failures are logged).
std::vector<unsigned char> bakeTile(const BakeJob& job, int tx, int ty,
                                    const std::vector<int>& triangleIndices) {
    rcConfig cfg = job.config;
    rcContext* ctx = &job.context;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = job.origin.x + static_cast<float>(tx) * job.tileWidth - border;
    cfg.bmin[1] = job.geometry.boundsMin().y - 1.0f;
    cfg.bmin[2] = job.origin.z + static_cast<float>(ty) * job.tileWidth - border;
    cfg.bmax[0] = job.origin.x + static_cast<float>(tx + 1) * job.tileWidth + border;
    cfg.bmax[1] = job.geometry.boundsMax().y + 1.0f;
    cfg.bmax[2] = job.origin.z + static_cast<float>(ty + 1) * job.tileWidth + border;

    // Voxelise the solid.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        Log::Error("NavMesh: out of memory for the height field of " + tileName(tx, ty));
        return {};
    }
    const float* v = job.geometry.vertices().data();
    const int* t = job.geometry.triangles().data();
    for (int i : triangleIndices) {
        if (!rcRasterizeTriangle(ctx, v + t[i * 3] * 3, v + t[i * 3 + 1] * 3, v + t[i * 3 + 2] * 3,
                                 job.areas[static_cast<std::size_t>(i)], *solid,
                                 cfg.walkableClimb)) {
            Log::Error("NavMesh: rasterising " + tileName(tx, ty) + " failed");
            return {};
        }
    }

    // Keep what an agent can stand on with headroom. Ledges need no filter of their own: the
    // erosion by the agent radius below already keeps agents that far from every drop.
    rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::Error("NavMesh: building the compact height field of " + tileName(tx, ty) + " failed");
        return {};
    }
    solid.reset();
    if (!rcErodeWalkableArea(ctx, cfg.walkableRadius, *chf)) {
        Log::Error("NavMesh: eroding " + tileName(tx, ty) + " failed");
        return {};
    }

    // Partition into regions, trace their outlines and turn them into convex polygons.
    // Monotone partitioning needs no distance field, which halves the bake, keeps areas
    // apart and leaves few polygons on a street grid.
    if (!rcBuildRegionsMonotone(ctx, *chf, cfg.borderSize, cfg.minRegionArea,
                                cfg.mergeRegionArea)) {
        Log::Error("NavMesh: building the regions of " + tileName(tx, ty) + " failed");
        return {};
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Log::Error("NavMesh: tracing the contours of " + tileName(tx, ty) + " failed");
        return {};
    }
    if (contours->nconts == 0) {
        return {};
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        Log::Error("NavMesh: building the polygons of " + tileName(tx, ty) + " failed");
        return {};
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        Log::Error("NavMesh: building the height detail of " + tileName(tx, ty) + " failed");
        return {};
    }
    chf.reset();
    contours.reset();
    if (pmesh->npolys == 0) {
        return {};
    }
    if (pmesh->npolys > job.maxPolys) {
        Log::Error("NavMesh: " + tileName(tx, ty) + " has " + std::to_string(pmesh->npolys) +
                   " polygons, more than the " + std::to_string(job.maxPolys) +
                   " a tile can hold; it is left out");
        return {};
    }

    // Recast stands every surface on top of the voxel that holds it, and lifts the height
    // detail by one more voxel. Lowering both puts a surface that lies on a voxel boundary
    // exactly where it is, and any other at most one voxel below.
    for (int i = 0; i < dmesh->nverts; ++i) {
        dmesh->verts[i * 3 + 1] -= 2.0f * cfg.ch;
    }
    pmesh->bmin[1] -= cfg.ch;
    pmesh->bmax[1] -= cfg.ch;

    // Serialise for Detour. Polygon flags carry the area's mask bit, so area masks filter.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = static_cast<unsigned short>(areaBit(pmesh->areas[i]));
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = job.settings.agentHeight;
    params.walkableRadius = job.settings.agentRadius;
    params.walkableClimb = job.settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("NavMesh: serialising " + tileName(tx, ty) + " failed");
        return {};
    }
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

}  // namespace

std::optional<BakedMesh> bakeTiles(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (geometry.empty()) {
        return std::nullopt;
    }
    BakeContext context;
    const std::vector<unsigned char> areas = finalAreas(geometry, settings.agentMaxSlope);
    const float tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
    const Vector3 lo = geometry.boundsMin();
    const Vector3 hi = geometry.boundsMax();
    const int columns = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWidth)));
    const int rows = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWidth)));

    // Polygon references hold tile, polygon and a salt of at least 10 bits in 32 bits.
    const int tileBits = bitsFor(columns * rows);
    if (tileBits > 14) {
        Log::Error("NavMesh: the walkable area needs " + std::to_string(columns) + " x " +
                   std::to_string(rows) +
                   " tiles, more than a mesh can address; raise the tile size");
        return std::nullopt;
    }
    const int polyBits = std::min(22 - tileBits, 16);

    BakedMesh mesh;
    mesh.origin[0] = lo.x;
    mesh.origin[1] = lo.y;
    mesh.origin[2] = lo.z;
    mesh.tileWidth = tileWidth;
    mesh.maxTiles = 1 << tileBits;
    mesh.maxPolys = 1 << polyBits;

    // Sort triangles into the tiles their footprint (plus the tile border) touches.
    const rcConfig config = tileConfig(settings);
    const float border = static_cast<float>(config.borderSize) * config.cs;
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(columns * rows));
    const auto& v = geometry.vertices();
    const auto& t = geometry.triangles();
    for (int i = 0; i < geometry.triangleCount(); ++i) {
        if (underneath(geometry, i)) {
            continue;
        }
        float minX = v[t[i * 3] * 3];
        float maxX = minX;
        float minZ = v[t[i * 3] * 3 + 2];
        float maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            minX = std::min(minX, v[t[i * 3 + k] * 3]);
            maxX = std::max(maxX, v[t[i * 3 + k] * 3]);
            minZ = std::min(minZ, v[t[i * 3 + k] * 3 + 2]);
            maxZ = std::max(maxZ, v[t[i * 3 + k] * 3 + 2]);
        }
        const int x0 = std::clamp(static_cast<int>(std::floor((minX - border - lo.x) / tileWidth)),
                                  0, columns - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((maxX + border - lo.x) / tileWidth)),
                                  0, columns - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((minZ - border - lo.z) / tileWidth)),
                                  0, rows - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((maxZ + border - lo.z) / tileWidth)),
                                  0, rows - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                buckets[static_cast<std::size_t>(z * columns + x)].push_back(i);
            }
        }
    }

    const BakeJob job{geometry, areas, settings, config, lo, tileWidth, mesh.maxPolys, context};
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            const auto& bucket = buckets[static_cast<std::size_t>(z * columns + x)];
            if (bucket.empty()) {
                continue;
            }
            std::vector<unsigned char> data = bakeTile(job, x, z, bucket);
            if (!data.empty()) {
                mesh.tiles.push_back(BakedTile{x, z, std::move(data)});
            }
        }
    }
    if (mesh.tiles.empty()) {
        return std::nullopt;
    }
    return mesh;
}

}  // namespace platform::nav
