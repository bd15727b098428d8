/*
 * Loads baked tiles into a live Detour mesh and answers nearest-point and path queries on it.
 * Loading checks each tile before Detour sees it and gives up at the first failure. A path query
 * puts both ends on the mesh with `nearest`, links them through a chain of polygons with
 * `polygonPath`, then pulls that chain into straight corners. Path searches share one query object
 * and one scratch buffer, so two of them must not run at once on the same mesh.
 */
#include "platform/nav/RuntimeMesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::nav {

namespace {

// Polygons a path search may visit, and the longest polygon path kept.
constexpr int kSearchNodes = 8192;
constexpr int kMaxPathPolygons = 4096;
// Searches reach no farther than this many metres, whatever distance they are given.
constexpr float kFarthestSearch = 100000.0f;

// Collects, among the polygons a box touches, the one whose surface lies nearest a point.
class NearestPolygon final : public dtPolyQuery {
  public:
    // Keeps a reference and a pointer, not copies, so the query and the three floats must outlive
    // this object.
    NearestPolygon(const dtNavMeshQuery& query, const float* center)
        : query_(query), center_(center) {}

    // May run several times in one search, a batch of polygons each time; the best result carries
    // over between batches.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs,
                 int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, &over))) {
                continue;
            }
            const float d = dtVdistSqr(center_, closest);
            if (d < bestSquared) {
                bestSquared = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }

    dtPolyRef best = 0;
    float bestSquared = INFINITY;
    float bestPoint[3] = {0.0f, 0.0f, 0.0f};

  private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

// Byte size a tile's header claims, laid out as Detour lays it out when it adds the tile.
std::size_t claimedTileSize(const dtMeshHeader& h) {
    // Rounds up to a multiple of 4, as Detour aligns its sections: 13 bytes take 16, and 16 stay
    // 16.
    const auto section = [](std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; };
    const auto count = [](int n) { return static_cast<std::size_t>(n); };
    return section(sizeof(dtMeshHeader)) + section(sizeof(float) * 3 * count(h.vertCount)) +
           section(sizeof(dtPoly) * count(h.polyCount)) +
           section(sizeof(dtLink) * count(h.maxLinkCount)) +
           section(sizeof(dtPolyDetail) * count(h.detailMeshCount)) +
           section(sizeof(float) * 3 * count(h.detailVertCount)) +
           section(4 * count(h.detailTriCount)) + section(sizeof(dtBVNode) * count(h.bvNodeCount)) +
           section(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
}

// Why a tile cannot be added, or empty when it looks sound.
std::string tileProblem(const BakedTile& tile) {
    if (tile.data.size() < sizeof(dtMeshHeader)) {
        return "a tile is shorter than its header";
    }
    dtMeshHeader h;
    std::memcpy(&h, tile.data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        return "a tile has an unknown format";
    }
    if (h.x != tile.x || h.y != tile.y || h.layer != 0) {
        return "a tile's position disagrees with its header";
    }
    // Negative counts are ruled out first because the size calculation would convert them to huge
    // unsigned values. Spare bytes after the claimed size are accepted.
    if (h.vertCount < 0 || h.polyCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 ||
        h.offMeshConCount < 0 || claimedTileSize(h) > tile.data.size()) {
        return "a tile's counts do not fit its size";
    }
    return {};
}

Vector3 toVector(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}

constexpr float kAreaCost = 0.8f;

}  // namespace

dtQueryFilter filterFor(int areaMask) {
    dtQueryFilter filter;
    // The bake flags a polygon with its area's mask bit, and a polygon passes when it shares a bit
    // with the mask: 5 admits areas 1 and 3, -1 all 16, and 0 none.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    // Detour's search weighs its distance-to-go estimate against the area costs. Costs below 1
    // make it trust the estimate more: across a street grid, where many routes are equally
    // short, it then stops exploring the whole rectangle between the ends. At 0.8 a
    // corner-to-corner path of the city is found about 3.5 times faster and comes out within
    // 2 % of the shortest.
    for (int area = 0; area < DT_MAX_AREAS; ++area) {
        // One cost for all areas: they are admitted or excluded, never preferred over each other.
        filter.setAreaCost(area, kAreaCost);
    }
    return filter;
}

// `result` owns both Detour objects from the start, so every early return frees them through the
// destructor.
std::unique_ptr<RuntimeMesh> RuntimeMesh::assemble(const BakedMesh& baked, std::string& problem) {
    std::unique_ptr<RuntimeMesh> result(new RuntimeMesh());
    result->mesh_ = dtAllocNavMesh();
    result->query_ = dtAllocNavMeshQuery();
    if (!result->mesh_ || !result->query_) {
        problem = "out of memory";
        return nullptr;
    }
    dtNavMeshParams params{};
    dtVcopy(params.orig, baked.origin);
    params.tileWidth = baked.tileWidth;
    params.tileHeight = baked.tileWidth;
    params.maxTiles = baked.maxTiles;
    params.maxPolys = baked.maxPolys;
    // Negated so that a NaN width fails too; `init` runs only once the plain checks have passed.
    if (!(baked.tileWidth > 0.0f) || baked.maxTiles <= 0 || baked.maxPolys <= 0 ||
        static_cast<int>(baked.tiles.size()) > baked.maxTiles ||
        dtStatusFailed(result->mesh_->init(&params))) {
        problem = "the tile grid is malformed";
        return nullptr;
    }
    for (const BakedTile& tile : baked.tiles) {
        problem = tileProblem(tile);
        if (!problem.empty()) {
            return nullptr;
        }
        const int size = static_cast<int>(tile.data.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        if (!data) {
            problem = "out of memory";
            return nullptr;
        }
        std::memcpy(data, tile.data.data(), tile.data.size());
        // With DT_TILE_FREE_DATA the mesh takes over the buffer and releases it with dtFree, hence
        // dtAlloc above. A refused tile leaves ownership here, so it is freed by hand.
        if (dtStatusFailed(result->mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            problem = "a tile was refused (duplicate or out of range)";
            return nullptr;
        }
        dtMeshHeader header;
        std::memcpy(&header, tile.data.data(), sizeof header);
        result->polygonCount_ += header.polyCount;
        ++result->tileCount_;
    }
    if (dtStatusFailed(result->query_->init(result->mesh_, kSearchNodes))) {
        problem = "out of memory for the query";
        return nullptr;
    }
    result->polys_.resize(kMaxPathPolygons);
    return result;
}

RuntimeMesh::~RuntimeMesh() {
    // The query refers to the mesh, so it goes first. Both calls accept null, which a
    // half-assembled object may hold.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::optional<MeshPoint> RuntimeMesh::nearest(const Vector3& point, float maxDistance,
                                              const dtQueryFilter& filter) {
    // The negated test also rejects a NaN distance; an infinite one passes and is capped below.
    if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z)) {
        return std::nullopt;
    }
    // Start with a small box and widen it. Once a point at distance d is found inside a box of
    // half-size e ≥ d, nothing nearer can lie outside the box, so the answer is exact.
    const float center[3] = {point.x, point.y, point.z};
    const float limit = std::min(maxDistance, kFarthestSearch);
    float reach = std::min(limit, 2.0f);
    for (;;) {
        const float extents[3] = {reach, reach, reach};
        NearestPolygon search(*query_, center);
        query_->queryPolygons(center, extents, &filter, &search);
        if (search.best != 0) {
            const float distance = std::sqrt(search.bestSquared);
            // A polygon can touch the box while its surface lies beyond `reach`, and a nearer one
            // may still be outside. With reach 2 and distance 3, the next round uses 3; under a
            // limit of 2.5 it tries 2.5, then gives up.
            if (distance <= reach) {
                if (distance > maxDistance) {
                    return std::nullopt;
                }
                return MeshPoint{search.best, toVector(search.bestPoint), distance};
            }
            if (reach >= limit) {
                return std::nullopt;
            }
            reach = std::min(distance, limit);
            continue;
        }
        if (reach >= limit) {
            return std::nullopt;
        }
        // No polygon found: with a limit of 50 the half-size runs 2, 8, 32, 50.
        reach = std::min(reach * 4.0f, limit);
    }
}

// `endPosition` is read as the target and rewritten only for a partial path. When the result is
// empty, neither it nor `partial` has been touched.
std::vector<dtPolyRef> RuntimeMesh::polygonPath(dtPolyRef start, const Vector3& startPosition,
                                                dtPolyRef end, Vector3& endPosition,
                                                const dtQueryFilter& filter, bool& partial) {
    int count = 0;
    const dtStatus status = query_->findPath(start, end, &startPosition.x, &endPosition.x, &filter,
                                             polys_.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) {
        return {};
    }
    // Three signs of an incomplete path: a different last polygon, Detour's own partial flag, or a
    // chain cut off at `kMaxPathPolygons`.
    partial = polys_[static_cast<std::size_t>(count - 1)] != end ||
              dtStatusDetail(status, DT_PARTIAL_RESULT) ||
              dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    if (partial) {
        // Move the target onto the last polygon reached, so that the corners end there.
        float closest[3];
        bool over = false;
        if (dtStatusSucceed(query_->closestPointOnPoly(polys_[static_cast<std::size_t>(count - 1)],
                                                       &endPosition.x, closest, &over))) {
            endPosition = toVector(closest);
        }
    }
    return std::vector<dtPolyRef>(polys_.begin(), polys_.begin() + count);
}

// Every early return hands back the default result: no corners and PathInvalid.
NavMeshPath RuntimeMesh::path(const Vector3& from, const Vector3& to, const dtQueryFilter& filter) {
    NavMeshPath result;
    const std::optional<MeshPoint> start = nearest(from, kPlaceSearchDistance, filter);
    const std::optional<MeshPoint> end = nearest(to, kDestinationSearchDistance, filter);
    if (!start || !end) {
        return result;
    }
    Vector3 endPosition = end->position;
    bool partial = false;
    const std::vector<dtPolyRef> polys =
        polygonPath(start->ref, start->position, end->ref, endPosition, filter, partial);
    if (polys.empty()) {
        return result;
    }
    // N polygons in a chain share N-1 edges where the path can turn, plus two ends: 3 polygons
    // need at most 4 corners and get 5 slots.
    std::vector<float> corners((polys.size() + 2) * 3);
    std::vector<unsigned char> flags(polys.size() + 2);
    std::vector<dtPolyRef> refs(polys.size() + 2);
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(
            &start->position.x, &endPosition.x, polys.data(), static_cast<int>(polys.size()),
            corners.data(), flags.data(), refs.data(), &count, static_cast<int>(flags.size())))) {
        return result;
    }
    result.corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        result.corners.push_back(toVector(&corners[static_cast<std::size_t>(i) * 3]));
    }
    result.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return result;
}

// An invalid reference gives 0, the number of the blocking area.
int RuntimeMesh::areaOf(dtPolyRef ref) const {
    unsigned char area = 0;
    if (dtStatusFailed(mesh_->getPolyArea(ref, &area))) {
        return 0;
    }
    return area;
}

}  // namespace platform::nav
