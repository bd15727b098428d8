/*
 * Gathers boxes and triangles from its own calls and from the scene's source tags, bakes them into
 * one mesh, then places and drives the agents on it. The hooks set up by install do the regular
 * work: a scene load bakes, the input phase computes requested paths, and the animation phase
 * moves the agents. The mesh, the added geometry and the lists of agents and obstacles live in a
 * ServiceState that the components reach through their service pointer. The mesh pointer is null
 * whenever the last bake gave nothing, so its users test it first.
 */
#include "platform/nav/NavMeshService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/AgentCore.h"
#include "platform/nav/BakePipeline.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "platform/nav/ServiceState.h"

namespace platform {

namespace {

// Replaces a setting outside its sensible range by its default, with a log line.
template <class T>
void checkSetting(T& value, T lo, T hi, T fallback, const char* name) {
    // The negated test also catches NaN, which fails both comparisons; testing for below lo or
    // above hi would let it through. Both ends are allowed: a slope of 89 stays, while 90 falls
    // back to the default of 45.
    if (!(value >= lo && value <= hi)) {
        Log::Error(std::string("NavMesh: setting ") + name + " = " + std::to_string(value) +
                   " is outside " + std::to_string(lo) + " to " + std::to_string(hi) + "; using " +
                   std::to_string(fallback));
        value = fallback;
    }
}

// The fallbacks come from a default-constructed NavMeshSettings, so a default changed in the
// header is followed here. The cache directory and switch pass through unchecked.
NavMeshSettings checked(NavMeshSettings s) {
    const NavMeshSettings d;
    checkSetting(s.agentRadius, 0.0f, 10.0f, d.agentRadius, "agentRadius");
    checkSetting(s.agentHeight, 0.1f, 20.0f, d.agentHeight, "agentHeight");
    checkSetting(s.agentMaxClimb, 0.0f, 10.0f, d.agentMaxClimb, "agentMaxClimb");
    checkSetting(s.agentMaxSlope, 0.0f, 89.0f, d.agentMaxSlope, "agentMaxSlope");
    checkSetting(s.cellSize, 0.05f, 5.0f, d.cellSize, "cellSize");
    checkSetting(s.cellHeight, 0.05f, 5.0f, d.cellHeight, "cellHeight");
    checkSetting(s.tileSize, 16, 1024, d.tileSize, "tileSize");
    return s;
}

// The rotation applies first, about the origin, and the move to the centre second, which is why
// the boxes below are passed with a zero local centre. Normalizing matters because a quaternion of
// another length would distort the box as well as turn it.
Matrix4 poseMatrix(const Vector3& center, const Quaternion& rotation) {
    return glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(glm::normalize(rotation));
}

}  // namespace

NavMeshService::NavMeshService(World& world, NavMeshSettings settings)
    : world_(world), state_(std::make_unique<nav::ServiceState>()) {
    state_->settings = checked(std::move(settings));
    // With the cache switched off the directory stays empty, the same state as when no directory
    // can be found, and that empty path is what bakeMesh hands on.
    if (state_->settings.useCache) {
        state_->cacheDirectory = state_->settings.cacheDirectory.empty()
                                     ? nav::defaultCacheDirectory()
                                     : state_->settings.cacheDirectory;
        if (state_->cacheDirectory.empty()) {
            Log::Warning(
                "NavMesh: neither XDG_CACHE_HOME nor HOME names a directory; baked meshes are "
                "not cached");
        }
    }
}

NavMeshService::~NavMeshService() {
    // Components that outlive the service must not reach back into it.
    for (NavMeshAgent* agent : state_->agents) {
        // With a null service_, the agent's own leaveService later returns at once instead of
        // reaching for a list that no longer exists.
        agent->service_ = nullptr;
        agent->core_->leaveMesh();
    }
    for (NavMeshObstacle* obstacle : state_->obstacles) {
        obstacle->service_ = nullptr;
    }
}

NavMeshService& NavMeshService::install(World& world, NavMeshSettings settings) {
    // Returning before any hook is added keeps a second call from baking twice per scene load or
    // moving agents twice per frame.
    if (NavMeshService* existing = world.services().find<NavMeshService>()) {
        return *existing;
    }
    NavMeshService& service = world.services().emplace<NavMeshService>(world, std::move(settings));
    // The hooks look the service up each time, so they stay harmless once it is gone.
    World* w = &world;
    world.onSceneLoaded([w](const SceneInfo&) {
        if (auto* s = w->services().find<NavMeshService>()) {
            s->bakeForScene();
        }
    });
    world.addHook(FramePhase::Input, [w] {
        if (auto* s = w->services().find<NavMeshService>()) {
            s->computeRequestedPaths();
        }
    });
    world.addHook(FramePhase::Animate, [w] {
        if (auto* s = w->services().find<NavMeshService>()) {
            s->stepAgents();
        }
    });
    return service;
}

void NavMeshService::addWalkableBox(const Vector3& center, const Vector3& size,
                                    const Quaternion& rotation, int area) {
    state_->added.addBox(poseMatrix(center, rotation), Vector3(0.0f), size, area,
                         "a walkable box added to the service");
}

void NavMeshService::addTriangles(const std::vector<Vector3>& vertices,
                                  const std::vector<int>& indices, int area) {
    // The vertices are already in world space, hence the identity matrix.
    state_->added.addMesh(Matrix4(1.0f), vertices, indices, area,
                          "a triangle mesh added to the service");
}

void NavMeshService::addObstacleBox(const Vector3& center, const Vector3& size,
                                    const Quaternion& rotation) {
    state_->added.addBox(poseMatrix(center, rotation), Vector3(0.0f), size, kNotWalkableArea,
                         "an obstacle box added to the service");
}

void NavMeshService::clearGeometry() {
    state_->added.clear();
}

bool NavMeshService::bake() {
    return bakeMesh(true);
}

bool NavMeshService::bakeMesh(bool reportNoGeometry) {
    // Works on a copy, so the triangles of the tags do not pile up in the added geometry when bake
    // is called repeatedly.
    nav::NavGeometry geometry = state_->added;
    for (NavMeshSourceTag* tag : world_.FindObjectsOfType<NavMeshSourceTag>()) {
        const Matrix4& toWorld = tag->transform().localToWorldMatrix();
        const std::string source = "the source tag on '" + tag->name() + "'";
        if (tag->shape == NavMeshSourceTag::Shape::Box) {
            geometry.addBox(toWorld, tag->center, tag->size, tag->area, source);
        } else {
            geometry.addMesh(toWorld, tag->vertices, tag->indices, tag->area, source);
        }
    }

    // The old mesh goes first, so empty geometry or a failed build leaves no mesh rather than the
    // one of an earlier scene.
    state_->mesh.reset();
    if (geometry.empty()) {
        if (reportNoGeometry) {
            Log::Info("NavMesh: no walkable geometry; there is no navigation mesh");
        }
    } else {
        state_->mesh =
            nav::buildMesh(geometry, state_->settings, state_->cacheDirectory, state_->stats);
    }
    // Recorded even when no mesh came out. An agent enabled later compares it with the active
    // scene to tell whether the mesh is meant for that scene.
    state_->meshScene = world_.activeScene();
    state_->stats.tiles = state_->mesh ? state_->mesh->tileCount() : 0;
    state_->stats.polygons = state_->mesh ? state_->mesh->polygonCount() : 0;

    // Every agent starts over on the new mesh and looks for its destination again.
    for (NavMeshAgent* agent : state_->agents) {
        nav::AgentCore& c = *agent->core_;
        // State and destination are copied out before place or leaveMesh runs, so the search
        // further down does not depend on what those calls leave in the core.
        const bool hadDestination = c.state != nav::PathState::None;
        const Vector3 destination = c.destination;
        // With updatePosition off the object may stand elsewhere, so the agent's own position
        // counts.
        const Vector3 at = agent->updatePosition ? agent->transform().position() : c.position;
        c.setAreaMask(agent->areaMask);
        if (!state_->mesh) {
            c.leaveMesh();
            continue;
        }
        if (!c.place(*state_->mesh, at)) {
            Log::Warning("NavMeshAgent '" + agent->name() +
                         "' is not close enough to the navigation mesh to be placed on it");
            continue;
        }
        nav::AgentSimulation::writeTransform(*agent);
        if (hadDestination) {
            // The old destination was a point on the previous mesh and may have no ground now, so
            // it is searched again. If nothing is in range, no new path is requested.
            if (auto target =
                    state_->mesh->nearest(destination, nav::kDestinationSearchDistance, c.filter)) {
                c.requestPath(*state_->mesh, *target);
            }
        }
    }
    return state_->mesh != nullptr;
}

// Most scenes (menus, the start screen) need no mesh, so an empty one is worth a line only
// when agents are waiting to walk on it.
void NavMeshService::bakeForScene() {
    bakeMesh(!state_->agents.empty());
    // Only the bake after a scene load forgets the added geometry. A direct call to bake keeps it,
    // so calling that twice bakes the same boxes again.
    state_->added.clear();
}

bool NavMeshService::hasMesh() const {
    return state_->mesh != nullptr;
}

const std::filesystem::path& NavMeshService::cacheDirectory() const {
    return state_->cacheDirectory;
}

const NavMeshStats& NavMeshService::stats() const {
    return state_->stats;
}

std::optional<NavMeshHit> NavMeshService::SamplePosition(const Vector3& point, float maxDistance,
                                                         int areaMask) const {
    // NaN needs its own test because it is not below 0. An infinite distance passes, as does 0.
    // Bad input is logged even when there is no mesh, so the mistake shows up in any scene.
    if (std::isnan(maxDistance) || maxDistance < 0.0f || !std::isfinite(point.x) ||
        !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::Error(
            "NavMesh: SamplePosition needs a finite point and a maximum distance of 0 or "
            "more");
        return std::nullopt;
    }
    if (!state_->mesh) {
        return std::nullopt;
    }
    // The filter is built from the caller's mask for this one query and shares nothing with the
    // agents' filters.
    const dtQueryFilter filter = nav::filterFor(areaMask);
    const auto found = state_->mesh->nearest(point, maxDistance, filter);
    if (!found) {
        return std::nullopt;
    }
    return NavMeshHit{found->position, found->distance, state_->mesh->areaOf(found->ref)};
}

// Computes the path within the call, unlike an agent's request, which normally waits for the next
// input phase.
NavMeshPath NavMeshService::CalculatePath(const Vector3& from, const Vector3& to,
                                          int areaMask) const {
    if (!state_->mesh) {
        return {};
    }
    return state_->mesh->path(from, to, nav::filterFor(areaMask));
}

void NavMeshService::computeRequestedPaths() {
    if (state_->mesh) {
        state_->simulation.computeRequestedPaths(*state_->mesh, state_->agents);
    }
}

void NavMeshService::stepAgents() {
    // Runs without a mesh too and then passes a null pointer, so the simulation must cope with
    // null; computeRequestedPaths is skipped in that case.
    state_->simulation.step(state_->mesh.get(), state_->agents, state_->obstacles,
                            world_.time().deltaTime);
}

}  // namespace platform
