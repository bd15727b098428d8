/*
 * Hides the marker at start by disabling its mesh renderer, if it has one.
 */
#include "game/npc/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void Waypoint::Start() {
    if (auto* renderer = GetComponent<platform::MeshRenderer>()) {
        renderer->setEnabled(false);
    }
}

}  // namespace game
