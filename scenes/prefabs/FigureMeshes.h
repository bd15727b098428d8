#pragma once

// Proportions and part meshes of a figure, merged into its skin.

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/prefabs/CharacterLook.h"

namespace scenes {

/// Joint positions of a figure in the rest pose, each relative to its parent joint (metres).
struct FigureSize {
    float scale = 1.0f;  ///< height ÷ 1.8 m
    float build = 1.0f;
    platform::Vector3 hips;       ///< from the root (the soles)
    platform::Vector3 spine;      ///< from the hips
    platform::Vector3 neck;       ///< from the spine
    platform::Vector3 shoulderL;  ///< from the spine; the right one mirrors it
    float upperArm = 0.0f;        ///< shoulder to elbow, straight down
    float lowerArm = 0.0f;        ///< elbow to wrist
    platform::Vector3 hipL;       ///< from the hips; the right one mirrors it
    float upperLeg = 0.0f;        ///< hip to knee
    float lowerLeg = 0.0f;        ///< knee to ankle
    float ankle = 0.0f;           ///< ankle above the sole
};

/// The proportions of `look`.
FigureSize figureSize(const CharacterLook& look);

/// One mesh per moving part in the space of its own joint, coloured in its vertices.
struct FigureMeshes {
    platform::Mesh pelvis;
    platform::Mesh torso;  ///< with shoulders and neck
    platform::Mesh head;   ///< with face, hair or hat
    platform::Mesh upperArm;
    platform::Mesh lowerArm;
    platform::Mesh hand;
    platform::Mesh upperLeg;
    platform::Mesh lowerLeg;
    platform::Mesh foot;  ///< the shoe
};

/// Builds the part meshes of `look` at `size`.
FigureMeshes buildFigureMeshes(const CharacterLook& look, const FigureSize& size);

/// The white material every vertex-coloured prop shares.
const std::shared_ptr<platform::Material>& vertexColourMaterial();

}  // namespace scenes
