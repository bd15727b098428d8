#pragma once

// Builds the physics bones of a figure (private to the body builder).

#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/FigureMeshes.h"

namespace scenes {

/// Adds an inactive "Ragdoll" root under the body's root and the Ragdoll component on the
/// root that switches to it, and which makes there, when first switched on, one rigid body
/// per moving part joined to its parent part, drawing the body's skin; fills `body.ragdoll`
/// and `body.ragdollRoot`.
void buildRagdoll(platform::World& world, CharacterBody& body, const FigureSize& size);

}  // namespace scenes
