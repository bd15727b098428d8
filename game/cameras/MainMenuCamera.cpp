#include "game/cameras/MainMenuCamera.h"

#include "platform/core/Time.h"

namespace game {

void MainMenuCamera::Update() {
    if (!target) {
        return;  // nothing chosen yet: the camera stays where the scene put it
    }
    // The blends clamp the factor, so a long frame lands exactly on the viewpoint.
    const float blend = time().deltaTime * speed;
    platform::Transform& self = transform();
    self.setPosition(platform::Lerp(self.position(), target->position(), blend));
    self.setRotation(platform::Lerp(self.rotation(), target->rotation(), blend));
}

}  // namespace game
