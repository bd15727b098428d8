#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

/// The map views of the gameplay HUD, wired by the scene.
struct MapUI {
    platform::Ref<platform::GameObject> playerIcon;  ///< a marker configured for the map; unread
    platform::Ref<platform::Camera> miniMapView;     ///< looks straight down over the player
    platform::Ref<platform::Camera> bigMapView;      ///< orthographic, looks straight down
    platform::Ref<platform::Transform> mapPlane;     ///< the map's ground; its height is the base
    platform::Ref<platform::GameObject> bigMapViewCamera;  ///< active only while the map is open
};

}  // namespace game
