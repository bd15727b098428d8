#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace scenes {

/// Where the rider of a seat puts the hands (a motorbike's grips): on the seat's object, so a
/// figure seated on it, in a motion that holds (`MotionLayers::holds`), bends its arms to
/// bring each palm there.
class HandHolds : public platform::Component {
  public:
    platform::Ref<platform::Transform> left;   ///< where the left palm goes
    platform::Ref<platform::Transform> right;  ///< where the right palm goes
};

}  // namespace scenes
