#include "game/npc/ViewDetail.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Services.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

struct DetailViewer final : platform::Service {
    std::int64_t frame = -1;
    bool found = false;
    platform::Vector3 position{0.0f};
    platform::Vector3 forward{0.0f};
};

const DetailViewer& viewerOf(platform::World& world) {
    auto* viewer = world.services().find<DetailViewer>();
    if (!viewer) {
        viewer = &world.services().emplace<DetailViewer>();
    }
    const std::int64_t frame = world.time().frameCount;
    if (viewer->frame != frame) {
        viewer->frame = frame;
        const platform::Camera* camera = platform::Camera::main(world);
        viewer->found = camera != nullptr;
        if (camera) {
            viewer->position = camera->transform().position();
            viewer->forward = camera->forward();
        }
    }
    return *viewer;
}

}  // namespace

int viewDetailInterval(platform::World& world, const platform::Vector3& position) {
    const DetailViewer& viewer = viewerOf(world);
    if (!viewer.found) {
        return 1;
    }
    static const ViewDetailRates kDefaults;
    const auto* given = world.services().find<ViewDetailRates>();
    const ViewDetailRates& rates = given ? *given : kDefaults;
    const platform::Vector3 offset = position - viewer.position;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared <= rates.fullRateDistance * rates.fullRateDistance) {
        return 1;
    }
    const bool behind = glm::dot(offset, viewer.forward) < 0.0f;
    const bool near = distanceSquared <= rates.halfRateDistance * rates.halfRateDistance;
    return std::max(1, !behind && near ? rates.halfRateEvery : rates.farEvery);
}

}  // namespace game
