/*
 * Ties an agent component to its world's navigation service. Enabling puts the agent in the
 * service's list and tries to place it on the current mesh; disabling, destroying or destructing
 * takes it out. service_ is set only while the agent is listed, so calls that need a mesh test it
 * first and then the mesh behind it. Movement and path state sit in the core object, which the
 * service's simulation advances and the getters here read.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/AgentCore.h"
#include "platform/nav/AgentSimulation.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/ServiceState.h"

namespace platform {

namespace {

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : core_(std::make_unique<nav::AgentCore>()) {}

// Defined here, where AgentCore is a complete type, because the unique_ptr member cannot delete a
// type that is only forward declared.
NavMeshAgent::~NavMeshAgent() {
    leaveService();
}

void NavMeshAgent::OnEnable() {
    NavMeshService* service = world().services().find<NavMeshService>();
    if (!service) {
        Log::Warning("NavMeshAgent '" + name() +
                     "' found no navigation service in its world; it stays off the mesh");
        return;
    }
    service_ = service;
    nav::ServiceState& state = *service->state_;
    state.agents.push_back(this);
    // The serial is handed out once, so an agent that is disabled and enabled again keeps its
    // number and with it its slot in setStepInterval.
    if (core_->serial < 0) {
        core_->serial = state.agentSerials++;
    }
    core_->setAreaMask(areaMask);
    // While a scene loads, the mesh is the last scene's until the new one is baked; that
    // bake places the agent.
    const SceneInfo& scene = world().activeScene();
    if (!state.mesh || state.meshScene.name != scene.name ||
        state.meshScene.buildIndex != scene.buildIndex) {
        return;
    }
    if (core_->place(*state.mesh, transform().position())) {
        nav::AgentSimulation::writeTransform(*this);
    } else {
        Log::Warning("NavMeshAgent '" + name() +
                     "' is not close enough to the navigation mesh to be placed on it");
    }
}

void NavMeshAgent::setStepInterval(int frames) {
    // The lower bound of 1 also keeps the remainder below from dividing by zero.
    frames = std::max(1, frames);
    nav::AgentCore& c = *core_;
    // Setting the same interval again leaves the running countdown alone, so a caller may do it
    // every frame without restarting it.
    if (frames == c.stepInterval) {
        return;
    }
    // With frames at 4, serials 4, 5, 6 and 7 get countdowns 1, 2, 3 and 4. A negative serial
    // counts as 0, since its remainder could pull the countdown below 1.
    c.stepInterval = frames;
    // Spread the steps of many agents over the frames between.
    c.stepCountdown = 1 + (c.serial < 0 ? 0 : c.serial % frames);
}

int NavMeshAgent::stepInterval() const {
    return core_->stepInterval;
}

void NavMeshAgent::OnDisable() {
    leaveService();
}

void NavMeshAgent::OnDestroy() {
    leaveService();
}

// May run several times for one agent, from OnDisable, OnDestroy and the destructor; after the
// first, the null service_ makes it do nothing. The list holds raw pointers, so the agent must be
// out of it before it dies.
void NavMeshAgent::leaveService() {
    if (!service_) {
        return;
    }
    auto& agents = service_->state_->agents;
    agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
    service_ = nullptr;
    core_->leaveMesh();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    nav::AgentCore& c = *core_;
    if (!service_ || !c.onMesh || !service_->state_->mesh) {
        // Logged once and then muted by the flag, as callers may retry every frame.
        if (!c.warnedOffMesh) {
            Log::Warning("NavMeshAgent '" + name() +
                         "': SetDestination needs an active agent placed on a navigation mesh");
            c.warnedOffMesh = true;
        }
        return false;
    }
    if (!finite(target)) {
        Log::Error("NavMeshAgent '" + name() + "': SetDestination was given a non-finite point");
        return false;
    }
    nav::RuntimeMesh& mesh = *service_->state_->mesh;
    // areaMask is a public field that can change at any moment, so it is carried into the filter
    // just before the search that uses it.
    c.setAreaMask(areaMask);
    const auto point = mesh.nearest(target, nav::kDestinationSearchDistance, c.filter);
    if (!point) {
        return false;
    }
    c.requestPath(mesh, *point);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return core_->state == nav::PathState::None ? nextPosition() : core_->destination;
}

void NavMeshAgent::ResetPath() {
    core_->clearPath();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!service_ || !service_->state_->mesh) {
        Log::Warning("NavMeshAgent '" + name() + "': Warp needs an active agent and a mesh");
        return false;
    }
    nav::RuntimeMesh& mesh = *service_->state_->mesh;
    core_->setAreaMask(areaMask);
    // The search comes before place so that a failed warp leaves the agent's position and path as
    // they were.
    if (!finite(position) || !mesh.nearest(position, nav::kPlaceSearchDistance, core_->filter)) {
        Log::Warning("NavMeshAgent '" + name() + "': Warp found no navigation mesh near the point");
        return false;
    }
    core_->place(mesh, position);
    nav::AgentSimulation::writeTransform(*this);
    return true;
}

void NavMeshAgent::setNextPosition(const Vector3& position) {
    // While updatePosition is on, the agent moves the object itself, so a position from outside is
    // ignored without a log line.
    if (updatePosition || !service_ || !service_->state_->mesh || !core_->onMesh ||
        !finite(position)) {
        return;
    }
    nav::AgentSimulation::moveAgentTo(*service_->state_->mesh, *this, position);
}

float NavMeshAgent::remainingDistance() const {
    // The mesh pointer is null when the agent is unregistered or nothing is baked, so the core has
    // to accept null here.
    return core_->remainingDistance(service_ ? service_->state_->mesh.get() : nullptr);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    return core_->steer;
}

Vector3 NavMeshAgent::velocity() const {
    return core_->velocity;
}

Vector3 NavMeshAgent::nextPosition() const {
    return core_->onMesh ? core_->position : transform().position();
}

bool NavMeshAgent::hasPath() const {
    return core_->following;
}

bool NavMeshAgent::pathPending() const {
    return core_->state == nav::PathState::Pending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return core_->status;
}

bool NavMeshAgent::isOnNavMesh() const {
    return core_->onMesh;
}

}  // namespace platform
