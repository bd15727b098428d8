#include "game/state/AIContoller.h"

namespace game {

void AIContoller::Awake() {
    manager = this;
    // The registry's player reference is the follow camera's transform, as the traffic
    // vehicles expect it; the camera component type stays opaque to this folder.
    if (auto* camera =
            static_cast<platform::Component*>(platform::resolveHandle(playerCamera.handle()))) {
        player = &camera->transform();
    }
}

}  // namespace game
