#pragma once

// Builds the physics bones of a figure (private to the body builder).

#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/FigureMeshes.h"

namespace scenes {

/// Adds an inactive "Ragdoll" hierarchy under the body's root, one rigid body per moving
/// part joined to its parent part, and the Ragdoll component on the root that switches to
/// it; fills `body.ragdoll` and `body.ragdollRoot`.
void buildRagdoll(platform::World& world, CharacterBody& body, const FigureSize& size,
                  const FigureMeshes& meshes);

}  // namespace scenes
