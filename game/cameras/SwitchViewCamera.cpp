#include "game/cameras/SwitchViewCamera.h"

#include "game/cameras/VehicleCamera.h"
#include "game/state/GlobalConstant.h"

namespace game {

void SwitchViewCamera::LateUpdate() {
    const VehicleCamera* camera = chase.get();
    if (!camera || !camera->isActiveAndEnabled() || GlobalConstant::isGameOver) {
        return;
    }
    const int chosen = camera->Switch;
    if (chosen < 1 || chosen > static_cast<int>(camera->cameraSwitchView.size())) {
        return;
    }
    if (const platform::Transform* view =
            camera->cameraSwitchView[static_cast<std::size_t>(chosen - 1)].get()) {
        transform().SetPositionAndRotation(view->position(), view->rotation());
    }
}

}  // namespace game
