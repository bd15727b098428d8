#pragma once

// A figure's parts merged into one mesh bent by its skeleton, so a whole person is one draw.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "scenes/prefabs/BodyBones.h"
#include "scenes/prefabs/FigureMeshes.h"

namespace scenes {

/// The bones of a figure's skin, in the order its vertices name them (that of `BodyBones`).
enum FigureBone : std::uint8_t {
    kHipsBone,
    kSpineBone,
    kNeckBone,
    kHeadBone,
    kUpperArmLBone,
    kUpperArmRBone,
    kLowerArmLBone,
    kLowerArmRBone,
    kHandLBone,
    kHandRBone,
    kUpperLegLBone,
    kUpperLegRBone,
    kLowerLegLBone,
    kLowerLegRBone,
    kFootLBone,
    kFootRBone,
    kFigureBoneCount,
};

/// The transforms of `bones` in skin order.
std::vector<platform::Ref<platform::Transform>> skinBones(const BodyBones& bones);

/// Every part of `parts` in one mesh, in the space of the figure's model standing at rest
/// (`size`), each vertex carried by its part's joint; around the elbows, knees, shoulders,
/// hips, waist and neck the vertices of both sides blend the two bones there, so the limbs
/// bend smoothly instead of turning about separate balls.
std::shared_ptr<platform::Mesh> buildFigureSkin(const FigureMeshes& parts, const FigureSize& size,
                                                const std::string& name);

}  // namespace scenes
