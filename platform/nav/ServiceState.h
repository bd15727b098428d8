#pragma once

// What a NavMeshService holds behind its public face. Private to platform/nav.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Scenes.h"
#include "platform/nav/AgentSimulation.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/RuntimeMesh.h"

namespace platform::nav {

/// The state of one navigation service.
struct ServiceState {
    NavMeshSettings settings;                 ///< bake settings, checked
    std::filesystem::path cacheDirectory;     ///< resolved cache directory; empty: no cache
    NavGeometry added;                        ///< geometry added through the service
    std::unique_ptr<RuntimeMesh> mesh;        ///< the current mesh, if any
    SceneInfo meshScene;                      ///< the scene active when it was made
    NavMeshStats stats;                       ///< what was done so far
    std::vector<NavMeshAgent*> agents;        ///< registered agents, in registration order
    std::vector<NavMeshObstacle*> obstacles;  ///< registered obstacles
    AgentSimulation simulation;               ///< the per-frame agent work
    int agentSerials = 0;                     ///< numbers handed to agents as they first join
};

}  // namespace platform::nav
