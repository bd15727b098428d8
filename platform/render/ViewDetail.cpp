/*
 * Tells callers how many frames to let pass between rounds of work, from their distance to the
 * main camera and whether they lie in front of it.
 */
#include "platform/render/ViewDetail.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Services.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// The main camera's place, looked up once a frame for everything of a world that asks.
struct DetailViewer final : Service {
    // Frame counts from zero up differ from this, so the first call does the lookup.
    std::int64_t frame = -1;
    bool found = false;
    Vector3 position{0.0f};
    Vector3 forward{0.0f};
};

const DetailViewer& viewerOf(World& world) {
    auto* viewer = world.services().find<DetailViewer>();
    if (!viewer) {
        viewer = &world.services().emplace<DetailViewer>();
    }
    const std::int64_t frame = world.time().frameCount;
    // Later callers in the same frame get the stored place, even if the camera has moved since.
    if (viewer->frame != frame) {
        viewer->frame = frame;
        const Camera* camera = Camera::main(world);
        viewer->found = camera != nullptr;
        if (camera) {
            viewer->position = camera->transform().position();
            viewer->forward = camera->forward();
        }
    }
    return *viewer;
}

}  // namespace

int viewDetailInterval(World& world, const Vector3& position, const ViewDetailRates& rates) {
    const DetailViewer& viewer = viewerOf(world);
    if (!viewer.found) {
        return 1;
    }
    const Vector3 offset = position - viewer.position;
    const float distanceSquared = glm::dot(offset, offset);
    // Squared distances are compared to avoid a square root.
    if (distanceSquared <= rates.fullRateDistance * rates.fullRateDistance) {
        return 1;
    }
    const bool behind = glm::dot(offset, viewer.forward) < 0.0f;
    const bool near = distanceSquared <= rates.halfRateDistance * rates.halfRateDistance;
    // With the default rates, 50 metres ahead gives 2, while 50 behind or 90 ahead gives 4. A rate
    // of zero or less is raised to 1.
    return std::max(1, !behind && near ? rates.halfRateEvery : rates.farEvery);
}

}  // namespace platform
