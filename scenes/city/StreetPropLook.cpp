#include "scenes/city/StreetPropLook.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace scenes {

void StreetPropLook::FixedUpdate() {
    if (!body || body->isKinematic()) {
        return;
    }
    if (standing) {
        standing->setEnabled(false);
    }
    if (moving) {
        moving->setEnabled(true);
    }
    setEnabled(false);
}

}  // namespace scenes
