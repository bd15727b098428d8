#include "platform/nav/AgentSimulation.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/AgentCore.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace platform::nav {

namespace {

using Avoidance = NavMeshAgent::ObstacleAvoidanceType;

// Agents and obstacles within this many agent radii are avoided.
constexpr float kAvoidRangeRadii = 12.0f;
// Look-ahead of the shortcut search along the path, in agent radii.
constexpr float kShortcutRangeRadii = 30.0f;
// An agent this close (metres of path) to its stopping point has arrived.
constexpr float kArrived = 0.01f;
// An object moved this far from where its agent left it is placed anew rather than walked.
constexpr float kTeleportDistance = 2.0f;
// Circles and segments one avoidance query takes.
constexpr int kMaxCircles = 32;
constexpr int kMaxSegments = 16;
// Circles standing in for one box obstacle when agents steer around it.
constexpr int kMaxCirclesPerBox = 6;

Vector3 flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

float flatLength(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Sampling patterns per avoidance quality: more divisions, rings and refinements cost more
// and find tighter gaps.
dtObstacleAvoidanceParams avoidanceParams(Avoidance type) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    switch (type) {
        case Avoidance::LowQualityObstacleAvoidance:
            p.velBias = 0.5f;
            p.adaptiveDivs = 5;
            p.adaptiveRings = 2;
            p.adaptiveDepth = 1;
            break;
        case Avoidance::MedQualityObstacleAvoidance:
            p.velBias = 0.5f;
            p.adaptiveDivs = 5;
            p.adaptiveRings = 2;
            p.adaptiveDepth = 2;
            break;
        case Avoidance::GoodQualityObstacleAvoidance:
            p.adaptiveDivs = 7;
            p.adaptiveRings = 2;
            p.adaptiveDepth = 3;
            break;
        case Avoidance::HighQualityObstacleAvoidance:
        // Present to complete the switch; avoid() returns before asking for parameters when
        // avoidance is off.
        case Avoidance::NoObstacleAvoidance:
            p.adaptiveDivs = 7;
            p.adaptiveRings = 3;
            p.adaptiveDepth = 3;
            break;
    }
    return p;
}

// Horizontal gap between a point and an obstacle's outline (negative inside), with the
// outward direction from the outline toward the point.
float gapTo(const ObstacleShape& s, const Vector3& point, Vector3& outward) {
    const Vector3 d = flat(point - s.center);
    if (!s.box) {
        const float length = flatLength(d);
        // At the exact centre no direction exists, so +X is used instead of dividing by zero.
        outward = length > 1e-5f ? d / length : Vector3(1.0f, 0.0f, 0.0f);
        return length - s.radius;
    }
    // The offset is expressed along the box's own axes and clamped to its sides. With half sizes 2
    // and 1, a point at (5, 5) clamps to (2, 1); the difference (3, 4) gives a gap of 5.
    const float lx = glm::dot(d, s.axisX);
    const float lz = glm::dot(d, s.axisZ);
    const float cx = std::clamp(lx, -s.halfX, s.halfX);
    const float cz = std::clamp(lz, -s.halfZ, s.halfZ);
    if (cx != lx || cz != lz) {
        const Vector3 away = s.axisX * (lx - cx) + s.axisZ * (lz - cz);
        const float length = flatLength(away);
        outward = away / length;
        return length;
    }
    // Inside: the nearest side is the way out.
    const float toX = s.halfX - std::abs(lx);
    const float toZ = s.halfZ - std::abs(lz);
    // With half sizes 2 and 1, a point at (1.5, 0.2) is 0.5 from the X side and 0.8 from the Z
    // side, so the result is -0.5 and points along +X.
    if (toX < toZ) {
        outward = s.axisX * (lx < 0.0f ? -1.0f : 1.0f);
        return -toX;
    }
    outward = s.axisZ * (lz < 0.0f ? -1.0f : 1.0f);
    return -toZ;
}

// Both comparisons are strict, so an agent standing exactly on top of an obstacle, or just
// touching its underside with its head, does not overlap it.
bool overlapsVertically(const ObstacleShape& s, const Vector3& feet, float height) {
    return feet.y < s.top && feet.y + height > s.bottom;
}

}  // namespace

// The grid stays null here; ensureGrid makes it once the number of agents is known.
AgentSimulation::AgentSimulation() : avoidance_(dtAllocObstacleAvoidanceQuery()), grid_(nullptr) {
    avoidance_->init(kMaxCircles, kMaxSegments);
}

AgentSimulation::~AgentSimulation() {
    dtFreeObstacleAvoidanceQuery(avoidance_);
    dtFreeProximityGrid(grid_);
}

void AgentSimulation::writeTransform(NavMeshAgent& agent) {
    AgentCore& c = *agent.core_;
    if (agent.updatePosition && c.onMesh) {
        agent.transform().setPosition(c.position);
        // Recording what was written lets follow() tell a move made by other code from the
        // simulation's own.
        c.written = c.position;
        c.hasWritten = true;
    }
    c.wasUpdatingPosition = agent.updatePosition;
}

void AgentSimulation::computeRequestedPaths(RuntimeMesh& mesh,
                                            const std::vector<NavMeshAgent*>& agents) {
    for (NavMeshAgent* agent : agents) {
        AgentCore& c = *agent->core_;
        // Until this runs, an agent with a pending request steers by its old corridor, if it has
        // one.
        if (c.onMesh && c.state == PathState::Pending) {
            c.computePath(mesh);
        }
    }
}

void AgentSimulation::trackObstacles(const std::vector<NavMeshObstacle*>& obstacles, float dt) {
    shapes_.clear();
    for (NavMeshObstacle* o : obstacles) {
        const Transform& t = o->transform();
        const Vector3 scale = glm::abs(t.lossyScale());
        ObstacleShape s;
        s.center = t.TransformPoint(o->center);
        // Velocity is displacement over time: 0.1 m in 0.02 s is 5 m/s. An obstacle seen for the
        // first time has no earlier position and counts as still. dt must be positive, which
        // step() checks before calling.
        o->velocity_ = o->seen_ ? (s.center - o->lastPosition_) / dt : Vector3(0.0f);
        o->lastPosition_ = s.center;
        o->seen_ = true;
        s.velocity = flat(o->velocity_);
        if (o->shape == NavMeshObstacle::Shape::Box) {
            const Vector3 side = flat(t.right());
            // Only the heading of the box is kept, so a tilted box is treated as upright. If its
            // right axis points straight up or down there is no heading to read, and world X
            // stands in.
            s.axisX = flatLength(side) > 1e-4f ? side / flatLength(side) : Vector3(1, 0, 0);
            // A quarter turn in the ground plane: axisX (1, 0, 0) gives axisZ (0, 0, 1).
            s.axisZ = Vector3(-s.axisX.z, 0.0f, s.axisX.x);
            s.halfX = 0.5f * o->size.x * scale.x;
            s.halfZ = 0.5f * o->size.z * scale.z;
            s.bottom = s.center.y - 0.5f * o->size.y * scale.y;
            s.top = s.center.y + 0.5f * o->size.y * scale.y;
        } else {
            s.box = false;
            // The outline must stay a circle under uneven scale, so the larger horizontal scale is
            // used.
            s.radius = o->radius * std::max(scale.x, scale.z);
            // The half height is at least the radius, as for a capsule: radius 1 and height 1 give
            // 1, not 0.5.
            const float half = std::max(0.5f * o->height * scale.y, s.radius);
            s.bottom = s.center.y - half;
            s.top = s.center.y + half;
        }
        shapes_.push_back(s);
    }
}

// Keeps the agent with its object: walks it to where something else moved the object, or
// places it anew after a jump. Agents off the mesh try again whenever their object moves.
void AgentSimulation::follow(RuntimeMesh& mesh, NavMeshAgent& agent) {
    AgentCore& c = *agent.core_;
    const Vector3 objectAt = agent.transform().position();
    if (!c.onMesh) {
        if (agent.updatePosition && Distance(objectAt, c.lastPlaceAttempt) > 1e-3f &&
            c.place(mesh, objectAt)) {
            writeTransform(agent);
        }
        return;
    }
    if (!agent.updatePosition) {
        c.wasUpdatingPosition = false;
        return;
    }
    if (!c.wasUpdatingPosition || !c.hasWritten) {
        writeTransform(agent);  // switched on: the object joins its agent
        return;
    }
    if (Distance(objectAt, c.written) <= 1e-4f) {
        return;
    }
    moveAgentTo(mesh, agent, objectAt);
    c.written = objectAt;
}

void AgentSimulation::moveAgentTo(RuntimeMesh& mesh, NavMeshAgent& agent, const Vector3& at) {
    AgentCore& c = *agent.core_;
    if (Distance(at, c.position) > kTeleportDistance) {
        const bool hadDestination = c.state != PathState::None;
        const Vector3 destination = c.destination;
        if (c.place(mesh, at) && hadDestination) {
            if (auto target = mesh.nearest(destination, kDestinationSearchDistance, c.filter)) {
                c.requestPath(mesh, *target);
            }
        }
    } else {
        c.moveTo(mesh, at);
    }
}

// Steering toward the next corner at the speed that still allows braking to the stop.
void AgentSimulation::prepare(RuntimeMesh& mesh, NavMeshAgent& agent, float dt) {
    AgentCore& c = *agent.core_;
    // Comes first because the corridor queries below use the filter, which must match the agent's
    // current area mask.
    c.setAreaMask(agent.areaMask);
    // Infinity stands for an end beyond the corners looked up, in which case no braking for the
    // stop is applied.
    c.distanceToEnd = std::numeric_limits<float>::infinity();
    c.desiredVelocity = Vector3(0.0f);
    c.remainingKnown = false;
    // With no path the desired velocity stays zero, so integrate() brings the agent to rest.
    if (!c.following) {
        c.cornerCount = 0;
        return;
    }
    c.visibilityTimer -= dt;
    if (c.cornerCount > 0 && c.visibilityTimer <= 0.0f) {
        c.visibilityTimer = kShortcutPeriod;
        // Aims at the second corner of the last lookup, or the first if there is just one. The
        // search can change the corridor, so the corners are marked stale and read again below.
        const float* ahead = &c.corners[std::min(1, c.cornerCount - 1) * 3];
        c.corridor->optimizePathVisibility(ahead, agent.radius * kShortcutRangeRadii, &mesh.query(),
                                           &c.filter);
        c.cornersStale = true;
    }
    // Looking the corners up walks the corridor to the next turn, which on a long straight
    // street is many polygons: it is done when needed, not every frame.
    c.cornersAge += dt;
    // Close to a corner a lookup every frame lets the agent turn on to the next one promptly
    // instead of steering at a point it has already reached.
    const bool nearCorner =
        c.cornerCount > 0 && flatLength(Vector3(c.corners[0], 0.0f, c.corners[2]) -
                                        flat(c.position)) < kCornerRefreshDistance;
    if (c.cornersStale || nearCorner || c.cornerCount == 0 ||
        c.cornersAge >= kCornerRefreshPeriod) {
        c.cornerCount = c.corridor->findCorners(c.corners, c.cornerFlags, c.cornerPolys,
                                                kSteerCorners, &mesh.query(), &c.filter);
        c.cornersStale = false;
        c.cornersAge = 0.0f;
    }
    if (c.cornerCount == 0) {
        c.distanceToEnd = 0.0f;
    } else if (c.cornerFlags[c.cornerCount - 1] & DT_STRAIGHTPATH_END) {
        // The last corner is the path's end, so the exact distance is the sum of the legs: 2 m to
        // the first corner and 3 m onward give 5 m.
        float total = 0.0f;
        const float* from = &c.position.x;
        for (int i = 0; i < c.cornerCount; ++i) {
            total += dtVdist(from, &c.corners[i * 3]);
            from = &c.corners[i * 3];
        }
        c.distanceToEnd = total;
    }
    // Room is the path left before the stopping point; a negative stopping distance counts as
    // zero.
    const float room = c.distanceToEnd - std::max(agent.stoppingDistance, 0.0f);
    if (agent.isStopped || room <= kArrived || c.cornerCount == 0) {
        return;
    }
    const Vector3 toCorner = flat(Vector3(c.corners[0], c.corners[1], c.corners[2]) - c.position);
    const float length = flatLength(toCorner);
    // The corner lies directly at the agent, so there is no direction to normalise.
    if (length < 1e-5f) {
        return;
    }
    float allowed = std::max(agent.speed, 0.0f);
    if (std::isfinite(room)) {
        // From v² = 2·a·d, the highest speed that can still be braked to zero in the room left:
        // acceleration 8 and 1 m of room allow 4 m/s. An infinite room leaves just the agent's own
        // speed limit.
        allowed = std::min(allowed, std::sqrt(2.0f * std::max(agent.acceleration, 0.0f) * room));
    }
    c.desiredVelocity = toCorner / length * allowed;
}

// Needs the grid filled from active_ in this step, since the ids it returns are used as indices
// into that list. At most 32 grid hits are looked at, and the agent itself is among the candidates
// and skipped.
void AgentSimulation::findNeighbours(int self) {
    NavMeshAgent& agent = *active_[static_cast<std::size_t>(self)];
    AgentCore& c = *agent.core_;
    c.neighbourCount = 0;
    const float range = agent.radius * kAvoidRangeRadii;
    unsigned short ids[32];
    const int found = grid_->queryItems(c.position.x - range, c.position.z - range,
                                        c.position.x + range, c.position.z + range, ids, 32);
    float distances[kMaxNeighbours];
    for (int k = 0; k < found; ++k) {
        if (ids[k] == self) {
            continue;
        }
        NavMeshAgent& other = *active_[ids[k]];
        const AgentCore& o = *other.core_;
        const Vector3 diff = o.position - c.position;
        // Agents on different floors ignore each other: two 2 m tall agents need a height
        // difference under 2 m to count.
        if (std::abs(diff.y) >= (agent.height + other.height) * 0.5f) {
            continue;
        }
        const float d = flatLength(diff);
        if (d > range) {
            continue;
        }
        // Keep the nearest few, sorted by distance.
        int slot = c.neighbourCount;
        // Finds the insertion place from the far end: with distances 1, 3 and 5, a new 2 goes into
        // slot 1 and pushes 3 and 5 back.
        while (slot > 0 && distances[slot - 1] > d) {
            --slot;
        }
        if (slot >= kMaxNeighbours) {
            continue;
        }
        // When the list is full, the shift overwrites its last entry, so the farthest neighbour
        // drops out.
        const int last = std::min(c.neighbourCount, kMaxNeighbours - 1);
        for (int m = last; m > slot; --m) {
            c.neighbours[m] = c.neighbours[m - 1];
            distances[m] = distances[m - 1];
        }
        c.neighbours[slot] = ids[k];
        distances[slot] = d;
        c.neighbourCount = std::min(c.neighbourCount + 1, kMaxNeighbours);
    }
}

// Turns the desired velocity into one that keeps clear of nearby agents, obstacles and walls.
void AgentSimulation::avoid(RuntimeMesh& mesh, NavMeshAgent& agent) {
    AgentCore& c = *agent.core_;
    // The default result, so the early returns below leave the agent steering straight along its
    // path.
    c.steer = c.desiredVelocity;
    if (agent.obstacleAvoidanceType == Avoidance::NoObstacleAvoidance ||
        flatLength(c.desiredVelocity) < 1e-4f) {
        return;
    }
    const float range = agent.radius * kAvoidRangeRadii;
    // One query object serves all agents, so the previous agent's circles and segments must be
    // cleared.
    avoidance_->reset();
    // Neighbours go in before obstacles, and Detour ignores circles beyond the query's limit, so
    // in a crowded spot obstacles are the ones left out.
    for (int k = 0; k < c.neighbourCount; ++k) {
        const AgentCore& o = *active_[static_cast<std::size_t>(c.neighbours[k])]->core_;
        avoidance_->addCircle(&o.position.x,
                              active_[static_cast<std::size_t>(c.neighbours[k])]->radius,
                              &o.velocity.x, &o.desiredVelocity.x);
    }
    bool nearObstacle = false;
    for (const ObstacleShape& s : shapes_) {
        Vector3 outward;
        if (!overlapsVertically(s, c.position, agent.height) ||
            gapTo(s, c.position, outward) > range) {
            continue;
        }
        nearObstacle = true;
        if (!s.box) {
            const Vector3 at(s.center.x, c.position.y, s.center.z);
            // An obstacle has no separate intention, so its measured velocity serves as both
            // actual and desired velocity.
            avoidance_->addCircle(&at.x, s.radius, &s.velocity.x, &s.velocity.x);
            continue;
        }
        // A box is steered around as a row of circles that covers it: the sampler treats
        // circles as solid bodies and turns early, where it only brushes past segments. The
        // push-out afterwards keeps to the exact box.
        const bool alongX = s.halfX >= s.halfZ;
        const float longHalf = alongX ? s.halfX : s.halfZ;
        // The floor of 1 cm keeps a paper-thin box from causing a division by zero in the circle
        // count.
        const float shortHalf = std::max(alongX ? s.halfZ : s.halfX, 0.01f);
        const Vector3 axis = alongX ? s.axisX : s.axisZ;
        const int count =
            std::clamp(static_cast<int>(std::ceil(longHalf / shortHalf)), 1, kMaxCirclesPerBox);
        const float section = longHalf / static_cast<float>(count);
        // Each circle reaches the corners of its section, so the row leaves no gap. Half sizes 3
        // and 1 give three circles of radius about 1.41 centred at -2, 0 and 2. At 12 and 1 the
        // count is capped at six, so sections grow to a half length of 2 and the radius to about
        // 2.24.
        const float coverRadius = std::hypot(shortHalf, section);
        for (int i = 0; i < count; ++i) {
            Vector3 at = s.center + axis * (section * static_cast<float>(2 * i + 1) - longHalf);
            at.y = c.position.y;
            avoidance_->addCircle(&at.x, coverRadius, &s.velocity.x, &s.velocity.x);
        }
    }
    if (c.neighbourCount == 0 && !nearObstacle) {
        return;  // open ground: the path alone keeps the agent off the walls
    }
    // Nearby walls are collected again only after the agent has moved a quarter of the range, or
    // when their polygons no longer pass. For a radius of 0.5 the range is 6 m, so that is every
    // 1.5 m.
    if (dtVdist2DSqr(&c.position.x, c.boundary.getCenter()) > dtSqr(range * 0.25f) ||
        !c.boundary.isValid(&mesh.query(), &c.filter)) {
        c.boundary.update(c.corridor->getFirstPoly(), &c.position.x, range, &mesh.query(),
                          &c.filter);
    }
    for (int i = 0; i < c.boundary.getSegmentCount(); ++i) {
        const float* s = c.boundary.getSegment(i);
        // The sign of the area tells which side of the wall the agent is on; walls with the agent
        // on the negative side are left out.
        if (dtTriArea2D(&c.position.x, s, s + 3) < 0.0f) {
            continue;
        }
        avoidance_->addSegment(s, s + 3);
    }
    const dtObstacleAvoidanceParams params = avoidanceParams(agent.obstacleAvoidanceType);
    avoidance_->sampleVelocityAdaptive(&c.position.x, agent.radius, std::max(agent.speed, 0.0f),
                                       &c.velocity.x, &c.desiredVelocity.x, &c.steer.x, &params);
}

// Speeds up or brakes toward the steering velocity, never past the stopping point.
void AgentSimulation::integrate(NavMeshAgent& agent, float dt) {
    AgentCore& c = *agent.core_;
    // The whole velocity vector changes by a limited amount, so turning and braking share one
    // budget: acceleration 8 over 0.02 s allows a change of 0.16 m/s.
    c.velocity = MoveTowards(c.velocity, c.steer, std::max(agent.acceleration, 0.0f) * dt);
    const float room = c.distanceToEnd - std::max(agent.stoppingDistance, 0.0f);
    const float step = glm::length(c.velocity) * dt;
    // Scales the step to end at the stopping point: with 0.05 m of room and a 0.1 m step, velocity
    // is halved. Within the arrival distance, or past the stop, it becomes zero, which also avoids
    // a negative factor that would reverse the agent.
    if (std::isfinite(room) && step > 0.0f && step > room) {
        c.velocity *= room > kArrived ? room / step : 0.0f;
    }
    // Just a proposal; `position` keeps its old value until finish(), so agents handled later in
    // the loop still measure from where everyone started.
    c.planned = c.position + c.velocity * dt;
}

// Pushes overlapping agents apart (each takes half) and agents out of obstacles.
void AgentSimulation::separate(int self) {
    NavMeshAgent& agent = *active_[static_cast<std::size_t>(self)];
    const AgentCore& c = *agent.core_;
    Vector3 push(0.0f);
    for (int k = 0; k < c.neighbourCount; ++k) {
        const NavMeshAgent& other = *active_[static_cast<std::size_t>(c.neighbours[k])];
        const Vector3 diff = flat(c.planned - other.core_->planned);
        const float d = flatLength(diff);
        // Two agents of radius 0.5 planned 0.8 m apart overlap by 0.2, so each is pushed 0.1.
        const float overlap = agent.radius + other.radius - d;
        if (overlap <= 0.0f) {
            continue;
        }
        // Agents on the same spot part along a fixed axis, in opposite directions.
        const Vector3 away =
            d > 1e-4f ? diff / d : Vector3(self < c.neighbours[k] ? 1.0f : -1.0f, 0, 0);
        push += away * (overlap * 0.5f);
    }
    for (const ObstacleShape& s : shapes_) {
        Vector3 outward;
        if (!overlapsVertically(s, c.planned, agent.height)) {
            continue;
        }
        const float gap = gapTo(s, c.planned, outward);
        if (gap < agent.radius) {
            // An obstacle does not give way, so the agent takes the full correction. With radius
            // 0.5, a gap of 0.2 pushes it 0.3, and being 0.5 deep inside pushes it 1.0.
            push += outward * (agent.radius - gap);
        }
    }
    // Stored rather than applied, so agents handled later still compare against unpushed plans and
    // the result does not depend on order.
    pushes_[static_cast<std::size_t>(self)] = push;
}

// Moves the agent over the mesh surface and hands the result to its object.
void AgentSimulation::finish(RuntimeMesh& mesh, NavMeshAgent& agent, float dt) {
    AgentCore& c = *agent.core_;
    if (Distance(c.planned, c.position) > 1e-6f) {
        // The corridor keeps the agent on the mesh, so a push toward a wall cannot carry it
        // through.
        c.moveTo(mesh, c.planned);
    }
    writeTransform(agent);
    if (!agent.updateRotation) {
        return;
    }
    Vector3 heading = flat(c.velocity);
    // Below 0.1 m/s the direction of motion is unsteady, so the agent faces where it wants to go;
    // with no wish either, it keeps its rotation.
    if (flatLength(heading) < 0.1f) {
        heading = flat(c.desiredVelocity);
    }
    if (flatLength(heading) < 1e-3f) {
        return;
    }
    Transform& t = agent.transform();
    // Turning is limited by degrees per second times dt: an angular speed of 120 over 0.02 s turns
    // at most 2.4 degrees.
    t.setRotation(RotateTowards(t.rotation(), LookRotation(heading),
                                std::max(agent.angularSpeed, 0.0f) * dt));
}

void AgentSimulation::ensureGrid(int agents) {
    if (grid_ && agents <= gridAgents_) {
        return;
    }
    dtFreeProximityGrid(grid_);
    // Sized for twice the present number, so a slowly growing crowd does not rebuild the grid each
    // step: 40 agents give 64, and 100 give 200.
    gridAgents_ = std::max(64, agents * 2);
    grid_ = dtAllocProximityGrid();
    // Four entries per agent, because an item is stored in each cell it touches, and one less than
    // 4 m wide touches at most two cells along each axis.
    grid_->init(gridAgents_ * 4, 4.0f);
}

void AgentSimulation::step(RuntimeMesh* mesh, const std::vector<NavMeshAgent*>& agents,
                           const std::vector<NavMeshObstacle*>& obstacles, float dt) {
    if (dt <= 0.0f) {
        return;
    }
    trackObstacles(obstacles, dt);
    if (!mesh) {
        return;
    }
    active_.clear();
    for (NavMeshAgent* agent : agents) {
        follow(*mesh, *agent);
        // The grid names agents by 16-bit ids; agents beyond that many stand still.
        if (agent->core_->onMesh && active_.size() < 0xffff) {
            active_.push_back(agent);
        }
    }
    ensureGrid(static_cast<int>(active_.size()));
    grid_->clear();
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const AgentCore& c = *active_[i]->core_;
        const float r = active_[i]->radius;
        grid_->addItem(static_cast<unsigned short>(i), c.position.x - r, c.position.z - r,
                       c.position.x + r, c.position.z + r);
    }
    // Agents with a longer interval step on their own frames by the time since, or at once
    // for a new path; those waiting stand where they are for the others.
    due_.clear();
    for (std::size_t i = 0; i < active_.size(); ++i) {
        AgentCore& c = *active_[i]->core_;
        c.banked += dt;
        if (c.stepInterval <= 1 || --c.stepCountdown <= 0 || c.cornersStale) {
            c.stepCountdown = c.stepInterval;
            due_.push_back({static_cast<int>(i), c.banked});
            c.banked = 0.0f;
        } else {
            c.planned = c.position;
        }
    }
    for (const Due& d : due_) {
        prepare(*mesh, *active_[static_cast<std::size_t>(d.index)], d.dt);
    }
    for (const Due& d : due_) {
        findNeighbours(d.index);
        avoid(*mesh, *active_[static_cast<std::size_t>(d.index)]);
        integrate(*active_[static_cast<std::size_t>(d.index)], d.dt);
    }
    pushes_.assign(active_.size(), Vector3(0.0f));
    for (const Due& d : due_) {
        separate(d.index);
    }
    for (const Due& d : due_) {
        const auto i = static_cast<std::size_t>(d.index);
        active_[i]->core_->planned += pushes_[i];
        finish(*mesh, *active_[i], d.dt);
    }
}

}  // namespace platform::nav
