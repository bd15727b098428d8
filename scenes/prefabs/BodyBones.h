#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace scenes {

/// The limb transforms of a figure. The model is posed by moving these; each carries the
/// mesh of its part. Rest pose: standing, arms hanging, facing +z.
struct BodyBones {
    platform::Ref<platform::Transform> hips;
    platform::Ref<platform::Transform> spine;  ///< the torso, pivoting at the small of the back
    platform::Ref<platform::Transform> neck;   ///< posed with the body; carries the head
    platform::Ref<platform::Transform> head;   ///< the head itself, left to head-look
    platform::Ref<platform::Transform> upperArmL, upperArmR;
    platform::Ref<platform::Transform> lowerArmL, lowerArmR;
    platform::Ref<platform::Transform> handL, handR;
    platform::Ref<platform::Transform> upperLegL, upperLegR;
    platform::Ref<platform::Transform> lowerLegL, lowerLegR;
    platform::Ref<platform::Transform> footL, footR;
};

}  // namespace scenes
