#pragma once

#include <string>

#include "game/state/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/BodyBones.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/prefabs/FigurePose.h"
#include "scenes/prefabs/Ragdoll.h"

namespace platform {
class World;
}

namespace scenes {

/// Which animator controller a body plays and how its limbs are tagged.
enum class BodyKind {
    player,      ///< player.json; fists and feet tagged "fightingOrgan"; root tagged "Player"
    pedestrian,  ///< pedestrian.json; hands tagged "EnemyfightingOrgan"; root tagged "Human"
    police,      ///< as a pedestrian, in uniform
    walker,      ///< walker.json; hands tagged "EnemyfightingOrgan"
    passenger,   ///< passenger.json; no fighting colliders
};

/// The animator controller file (under the animators folder) a kind of body plays.
const char* controllerFileFor(BodyKind kind);

/// What other builders and components wire on a character body.
struct CharacterBody {
    platform::Ref<platform::GameObject> root;   ///< feet at the origin, facing +z
    platform::Ref<platform::GameObject> model;  ///< the visible figure (hidden under a ragdoll)
    /// On the model: the whole figure as one mesh bent by `bones`.
    platform::Ref<platform::SkinnedMeshRenderer> skin;
    BodyBones bones;
    platform::Ref<platform::Animator> animator;        ///< on the root; controller chosen by kind
    platform::Ref<platform::Rigidbody> rigidbody;      ///< on the root, rotation frozen upright
    platform::Ref<platform::CapsuleCollider> capsule;  ///< on the root, the motor's collider
    platform::Ref<platform::SphereCollider> fistL, fistR;  ///< hand triggers (null if untagged)
    platform::Ref<platform::SphereCollider> footL, footR;  ///< foot triggers (player only)
    platform::Ref<platform::Transform> head;  ///< for head-look; the posing turns the neck only
    platform::Ref<platform::Transform> gunSocket;  ///< right hand; a gun's forward is the aim
    platform::Ref<FigurePose> pose;                ///< poses the model from the animator
    /// Switches the figure to physics bones. A death sequence that works on the ragdoll's
    /// root calls `SwitchOn` (or sends "SwitchOn" to the root) to wake the bones first.
    platform::Ref<Ragdoll> ragdoll;
    platform::Ref<platform::GameObject> ragdollRoot;  ///< root of the ragdoll bones (inactive)
    platform::Ref<game::StatusInGame> status;         ///< pedestrians and police only, on the root
    /// Height of the hips above the root in the car-seat pose: a seat point
    /// this far above the root puts the figure on the seat.
    float seatedHipsHeight = 0.0f;
};

/// Builds a figure of `look` as `kind` at the origin: the model hierarchy, its animator,
/// rigid body and capsule, tagged fighting colliders, the gun socket and the ragdoll. It
/// carries no motor and no game behaviour; those are added by whoever places the character.
CharacterBody buildCharacterBody(platform::World& world, const CharacterLook& look, BodyKind kind);

}  // namespace scenes
