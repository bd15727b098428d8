/*
 * Enters an obstacle in its world's navigation service when enabled and takes it out again when
 * disabled or destroyed.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/ServiceState.h"

namespace platform {

void NavMeshObstacle::OnEnable() {
    NavMeshService* service = world().services().find<NavMeshService>();
    if (!service) {
        Log::Warning("NavMeshObstacle '" + name() +
                     "' found no navigation service in its world; no agent avoids it");
        return;
    }
    service_ = service;
    service->state_->obstacles.push_back(this);
    // Marks lastPosition_ as stale, since the object may have moved while the obstacle was
    // disabled.
    seen_ = false;
    velocity_ = Vector3(0.0f);
}

void NavMeshObstacle::OnDisable() {
    leaveService();
}

void NavMeshObstacle::OnDestroy() {
    leaveService();
}

void NavMeshObstacle::leaveService() {
    // Lets OnDestroy follow OnDisable, or run after the service is gone, without effect.
    if (!service_) {
        return;
    }
    auto& obstacles = service_->state_->obstacles;
    obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), this), obstacles.end());
    service_ = nullptr;
}

}  // namespace platform
