/*
 * Swaps a prop's standing look for its moving one once its body stops being kinematic.
 */
#include "scenes/city/StreetPropLook.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace scenes {

void StreetPropLook::Start() {
    if (!body) {
        return;
    }
    body->onKinematicChanged = [look = platform::Ref<StreetPropLook>(this)](bool) {
        if (StreetPropLook* self = look.get(); self && self->isActiveAndEnabled()) {
            self->followBody();
        }
    };
    followBody();
}

void StreetPropLook::followBody() {
    if (!body || body->isKinematic()) {
        return;
    }
    if (standing) {
        standing->setEnabled(false);
    }
    if (moving) {
        moving->setEnabled(true);
    }
    // Disabling this component makes the handler set in Start ignore later changes, so the swap
    // happens once.
    setEnabled(false);
}

}  // namespace scenes
