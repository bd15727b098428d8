/*
 * Keeps one agent's position, path corridor and path state consistent while it is placed, given a
 * destination and moved. A request either shifts the end of the current path or marks it Pending,
 * and computePath later turns a pending request into a corridor. While a request is pending,
 * `following` stays as it was, so an agent already walking continues along its old corridor.
 * Methods that change the path call pathChanged, which makes cached corners and distance be worked
 * out again.
 */
#include "platform/nav/AgentCore.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <vector>

namespace platform::nav {

namespace {

// Polygons a fresh corridor holds; it grows for longer paths.
constexpr int kInitialCorridor = 256;
// A complete path's end moved by at most this many metres is adjusted at once.
constexpr float kRetargetDistance = 3.0f;
// Corners read when measuring the remaining distance; beyond them the rest is straight.
constexpr int kMeasureCorners = 256;

Vector3 toVector(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}

}  // namespace

AgentCore::AgentCore() : filter(filterFor(kAllAreas)) {
    ensureCorridor(kInitialCorridor);
    // Agents made together spread their periodic path upkeep over different frames.
    static unsigned made = 0;
    // The fifth agent made gets phase 4/16 = 0.25, so both timers start at 0.0625 s; the phases
    // repeat after sixteen agents.
    const float phase = static_cast<float>(made++ % 16) / 16.0f;
    cornersAge = phase * kCornerRefreshPeriod;
    visibilityTimer = phase * kShortcutPeriod;
}

void AgentCore::pathChanged() {
    remainingKnown = false;
    cornersStale = true;
}

void AgentCore::setAreaMask(int areaMask) {
    if (areaMask != filterMask) {
        filterMask = areaMask;
        filter = filterFor(areaMask);
    }
}

// Capacity doubles from 256, so 600 polygons give 1024, and it never shrinks. Growing builds a new
// corridor that holds only the first polygon, so a caller that needs a path must set it
// afterwards.
void AgentCore::ensureCorridor(int polygons) {
    if (corridor && polygons <= corridorCapacity) {
        return;
    }
    int capacity = kInitialCorridor;
    while (capacity < polygons) {
        capacity *= 2;
    }
    const dtPolyRef first = corridor ? corridor->getFirstPoly() : 0;
    corridor = std::make_unique<dtPathCorridor>();
    corridor->init(capacity);
    corridor->reset(first, &position.x);
    corridorCapacity = capacity;
}

bool AgentCore::place(RuntimeMesh& mesh, const Vector3& at) {
    const std::optional<MeshPoint> point = mesh.nearest(at, kPlaceSearchDistance, filter);
    if (!point) {
        // Remembered so that AgentSimulation::follow searches again only once the object has moved
        // from here.
        lastPlaceAttempt = at;
        leaveMesh();
        return false;
    }
    onMesh = true;
    warnedOffMesh = false;
    position = point->position;
    velocity = Vector3(0.0f);
    desiredVelocity = Vector3(0.0f);
    steer = Vector3(0.0f);
    corridor->reset(point->ref, &position.x);
    boundary.reset();
    state = PathState::None;
    following = false;
    pathChanged();
    return true;
}

void AgentCore::leaveMesh() {
    onMesh = false;
    corridor->reset(0, &position.x);
    boundary.reset();
    velocity = Vector3(0.0f);
    desiredVelocity = Vector3(0.0f);
    steer = Vector3(0.0f);
    state = PathState::None;
    following = false;
    status = NavMeshPathStatus::PathInvalid;
    pathChanged();
}

// Velocity is left alone, so the agent brakes at its acceleration over the next steps instead of
// stopping dead.
void AgentCore::clearPath() {
    corridor->reset(corridor->getFirstPoly(), &position.x);
    state = PathState::None;
    following = false;
    status = NavMeshPathStatus::PathInvalid;
    destination = position;
    destinationRef = 0;
    pathChanged();
}

void AgentCore::requestPath(RuntimeMesh& mesh, const MeshPoint& target) {
    pathChanged();
    const bool small = dtVdist(corridor->getTarget(), &target.position.x) <= kRetargetDistance;
    if (state == PathState::Valid && following && status == NavMeshPathStatus::PathComplete &&
        small) {
        // The walk from the old end to the new one is appended to the corridor; it counts only
        // when it really arrives there (no wall in between).
        corridor->moveTargetPosition(&target.position.x, &mesh.query(), &filter);
        if (corridor->getLastPoly() == target.ref &&
            dtVdist2DSqr(corridor->getTarget(), &target.position.x) < 1e-6f) {
            destination = target.position;
            destinationRef = target.ref;
            return;
        }
    }
    destination = target.position;
    destinationRef = target.ref;
    // `following` and the corridor are not cleared, so an agent on a path keeps walking it until
    // computePath runs.
    state = PathState::Pending;
}

void AgentCore::computePath(RuntimeMesh& mesh) {
    pathChanged();
    bool partial = false;
    // A copy, so `destination` keeps the requested point whatever happens to `end` in the search.
    Vector3 end = destination;
    const std::vector<dtPolyRef> polys =
        mesh.polygonPath(corridor->getFirstPoly(), position, destinationRef, end, filter, partial);
    if (polys.empty()) {
        corridor->reset(corridor->getFirstPoly(), &position.x);
        state = PathState::None;
        following = false;
        status = NavMeshPathStatus::PathInvalid;
        return;
    }
    // Must come before setCorridor: growing replaces the corridor and would drop a path already
    // set.
    ensureCorridor(static_cast<int>(polys.size()));
    corridor->setCorridor(&end.x, polys.data(), static_cast<int>(polys.size()));
    state = PathState::Valid;
    following = true;
    status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Infinite while a path is pending, and 0 without a path or mesh. Otherwise the corner-to-corner
// length is cached until a move or path change clears remainingKnown.
float AgentCore::remainingDistance(RuntimeMesh* mesh) {
    if (state == PathState::Pending) {
        return std::numeric_limits<float>::infinity();
    }
    if (!following || !mesh) {
        return 0.0f;
    }
    if (remainingKnown) {
        return remaining;
    }
    // Shared by all agents to avoid an allocation per call; the contents matter only within one
    // call, so calls must not overlap on different threads.
    static std::vector<float> points(kMeasureCorners * 3);
    static std::vector<unsigned char> flags(kMeasureCorners);
    static std::vector<dtPolyRef> polys(kMeasureCorners);
    const int count = corridor->findCorners(points.data(), flags.data(), polys.data(),
                                            kMeasureCorners, &mesh->query(), &filter);
    float total = 0.0f;
    const float* from = &position.x;
    for (int i = 0; i < count; ++i) {
        total += dtVdist(from, &points[static_cast<std::size_t>(i) * 3]);
        from = &points[static_cast<std::size_t>(i) * 3];
    }
    // If the corners stop short of the path's end, a straight line covers the rest: corners 4 m
    // and 3 m apart with the target 10 m further on give 17 m.
    if (count == 0 || !(flags[static_cast<std::size_t>(count - 1)] & DT_STRAIGHTPATH_END)) {
        total += dtVdist(from, corridor->getTarget());
    }
    remaining = total;
    remainingKnown = true;
    return total;
}

void AgentCore::moveTo(RuntimeMesh& mesh, const Vector3& to) {
    if (corridor->movePosition(&to.x, &mesh.query(), &filter)) {
        // The corridor's own position is taken rather than `to`, because the walk over the mesh
        // may stop at a wall.
        position = toVector(corridor->getPos());
    }
    remainingKnown = false;
}

}  // namespace platform::nav
