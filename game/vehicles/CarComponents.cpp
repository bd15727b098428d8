/*
 * Keeps a car's AI driver on the seat point until `driving` is cleared, then moves the body to the
 * door and hands it over exactly once, either to the traffic manager's callback or to the
 * limp-body helpers.
 */
#include "game/vehicles/CarComponents.h"

#include "game/state/AIContoller.h"
#include "game/vehicles/LimpBody.h"

namespace game {

void CarComponents::Update() {
    platform::Transform* body = driver.get();
    if (!body) {
        return;
    }
    if (driving) {
        if (const platform::Transform* seat = sitPoint.get()) {
            body->SetPositionAndRotation(seat->position(), seat->rotation());
        }
        return;
    }
    // The player has taken the wheel: the driver lands outside the door.
    if (const platform::Transform* outside = handleTrigger.get()) {
        body->SetPositionAndRotation(outside->position(), outside->rotation());
    }
    platform::GameObject& figure = body->gameObject();
    // Reset before the hand-over, so both exits below leave no driver and the next Update returns
    // at once.
    driver.reset();
    const AIContoller* traffic = AIContoller::manager.get();
    if (traffic && traffic->driverThrownOut && traffic->driverThrownOut(figure)) {
        return;
    }
    makeLimp(figure);
    cry(figure, deathSoundClips);
    dropFromVehicle(figure);
}

}  // namespace game
