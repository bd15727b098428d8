/*
 * Assigns each starting value to GameControl's static fields by hand, so a field added there is
 * reset between tests only once it is listed here.
 */
#include "tests/support/GameControlReset.h"

#include "game/state/GameControl.h"

namespace testing_support {

void restoreGameControlInitialValues() {
    using game::GameControl;
    GameControl::manager = nullptr;
    GameControl::accelFwd = 0.0f;
    GameControl::accelBack = 0.0f;
    GameControl::steerAmount = 0.0f;
    GameControl::shift = false;
    GameControl::brake = false;
    GameControl::driving = false;
    GameControl::jump = false;
    GameControl::isShooting = false;
}

}  // namespace testing_support
