/*
 * Turns triangles and settings into a live mesh, timing the work and counting it in the caller's
 * stats. The input is hashed to a key that both names the cache file and is checked when the file
 * is read. A cached mesh that reads and assembles ends the job; otherwise the tiles are baked,
 * assembled and then stored for the next run.
 */
#include "platform/nav/BakePipeline.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/Hash64.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/TileBaker.h"

namespace platform::nav {

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace

// A change in any hashed value gives another key, hence another cache lookup. A setting that
// affects the bake has to be added here, or meshes baked with its old value would still match.
std::uint64_t bakeKey(const NavGeometry& geometry, const NavMeshSettings& settings) {
    Hash64 h;
    h.addValue(kBakeRevision);
    h.addValue(DT_NAVMESH_VERSION);
    h.addValue(settings.agentRadius);
    h.addValue(settings.agentHeight);
    h.addValue(settings.agentMaxClimb);
    h.addValue(settings.agentMaxSlope);
    h.addValue(settings.cellSize);
    h.addValue(settings.cellHeight);
    h.addValue(settings.tileSize);
    h.addValue(geometry.hash());
    return h.value();
}

std::unique_ptr<RuntimeMesh> buildMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       const std::filesystem::path& cacheDirectory,
                                       NavMeshStats& stats) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t key = bakeKey(geometry, settings);
    const std::filesystem::path file =
        cacheDirectory.empty() ? std::filesystem::path() : cacheFile(cacheDirectory, key);

    // An empty path skips both this read and the write at the end.
    if (!file.empty()) {
        CacheRead read = readCache(file, key);
        // Holds the reader's reason, and assemble is handed the same string for its own, so the
        // warning below serves both failures.
        std::string problem = read.problem;
        if (read.mesh) {
            if (auto mesh = RuntimeMesh::assemble(*read.mesh, problem)) {
                ++stats.cacheLoads;
                stats.lastBuildMilliseconds = millisecondsSince(start);
                Log::Info("NavMesh: loaded from cache " + file.string() + " (" +
                          std::to_string(mesh->tileCount()) + " tiles, " +
                          milliseconds(stats.lastBuildMilliseconds) + ")");
                return mesh;
            }
        }
        // A missing file is a normal first run, so only one that was found counts as a reject.
        if (read.found) {
            ++stats.cacheRejects;
            Log::Warning("NavMesh: cache file " + file.string() + " is unusable (" + problem +
                         "); rebaking");
        }
    }

    std::optional<BakedMesh> baked = bakeTiles(geometry, settings);
    // Counted before the result is checked, so a bake that finds no walkable surface counts too.
    ++stats.bakes;
    if (!baked) {
        Log::Warning("NavMesh: the input has no walkable surface; there is no navigation mesh");
        return nullptr;
    }
    std::string problem;
    std::unique_ptr<RuntimeMesh> mesh = RuntimeMesh::assemble(*baked, problem);
    if (!mesh) {
        Log::Error("NavMesh: the baked mesh cannot be assembled (" + problem + ")");
        return nullptr;
    }
    // Taken before the cache write, which the reported time therefore leaves out.
    stats.lastBuildMilliseconds = millisecondsSince(start);
    Log::Info("NavMesh: baked " + std::to_string(mesh->tileCount()) + " tiles, " +
              std::to_string(mesh->polygonCount()) + " polygons from " +
              std::to_string(geometry.triangleCount()) + " triangles in " +
              milliseconds(stats.lastBuildMilliseconds));
    // Only a bake that has assembled gets here. A failed write costs just a warning, as the mesh
    // is already usable.
    if (!file.empty() && !writeCache(file, key, *baked, problem)) {
        Log::Warning("NavMesh: could not cache the baked mesh: " + problem);
    }
    return mesh;
}

}  // namespace platform::nav
