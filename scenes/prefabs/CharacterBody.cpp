/*
 * Assembles a complete character in a world: a physics root, a model with its skeleton and skin,
 * fighting triggers, a gun socket, posing and a ragdoll. The sizes come from the look, while the
 * kind picks tags, animation file and extra components. The steps run in a fixed order, because
 * the skin binds to bones already in their rest places, and the strike reach, posing and ragdoll
 * take parts of the body filled in earlier. Strike sizes and motions come from the world's
 * services, with built-in values when the world has none.
 */
#include "scenes/prefabs/CharacterBody.h"

#include "game/state/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/BodyMotions.h"
#include "scenes/prefabs/BodyPoseTable.h"
#include "scenes/prefabs/FigureMeshes.h"
#include "scenes/prefabs/FigurePose.h"
#include "scenes/prefabs/FigureSkin.h"
#include "scenes/prefabs/Ragdoll.h"
#include "scenes/prefabs/RagdollBuilder.h"
#include "scenes/prefabs/StrikeReach.h"
#include "scenes/prefabs/StrikeSizes.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

constexpr float kBodyMass = 70.0f;

// The position is relative to the parent bone, so the skeleton has to be built from the hips
// outwards.
Transform& addBone(platform::World& world, const char* name, Transform& parent,
                   const Vector3& position) {
    GameObject& bone = world.CreateGameObject(name, &parent);
    bone.transform().setLocalPosition(position);
    return bone.transform();
}

// A trigger sphere on a limb, on the layer queries skip so it never blocks the crosshair.
platform::SphereCollider& addLimbTrigger(Transform& limb, const char* tag, float radius,
                                         const Vector3& centre) {
    // The tag and layer go on the hand or foot bone itself, not on a child made for the trigger,
    // so they apply to that whole object.
    GameObject& object = limb.gameObject();
    object.setTag(tag);
    object.setLayer(platform::kIgnoreRaycastLayer);
    auto& trigger = object.AddComponent<platform::SphereCollider>(radius, centre);
    trigger.setIsTrigger(true);
    return trigger;
}

// Without an animator system this gives null, and the Animator is still added with it, so the body
// is built all the same. The name serves only the log message.
std::shared_ptr<const platform::AnimatorController> controllerOf(platform::World& world,
                                                                 BodyKind kind,
                                                                 const std::string& name) {
    auto* system = world.services().find<platform::AnimatorSystem>();
    if (!system) {
        platform::Log::Warning(
            "Character body " + name +
            ": no animator system in this world; the figure stays in its rest pose");
        return nullptr;
    }
    return system->controller(controllerFileFor(kind));
}

const char* rootTagFor(BodyKind kind) {
    switch (kind) {
        case BodyKind::player:
            return "Player";
        case BodyKind::pedestrian:
        case BodyKind::police:
            return "Human";
        case BodyKind::walker:
        case BodyKind::passenger:
            break;
    }
    return "Untagged";
}

// Null means the body gets no fighting triggers and no StrikeReach at all, as for a passenger. A
// walker does get fists, although its root stays untagged.
const char* handTagFor(BodyKind kind) {
    switch (kind) {
        case BodyKind::player:
            return "fightingOrgan";
        case BodyKind::pedestrian:
        case BodyKind::police:
        case BodyKind::walker:
            return "EnemyfightingOrgan";
        case BodyKind::passenger:
            break;
    }
    return nullptr;
}

}  // namespace

const char* controllerFileFor(BodyKind kind) {
    switch (kind) {
        case BodyKind::player:
            return "player.json";
        case BodyKind::pedestrian:
        case BodyKind::police:
            return "pedestrian.json";
        case BodyKind::walker:
            return "walker.json";
        case BodyKind::passenger:
            return "passenger.json";
    }
    return "pedestrian.json";
}

CharacterBody buildCharacterBody(platform::World& world, const CharacterLook& look, BodyKind kind) {
    const FigureSize size = figureSize(look);
    const float s = size.scale;
    CharacterBody body;

    // Root: the physics body the motor drives, upright, feet at the origin.
    GameObject& root = world.CreateGameObject(look.name);
    root.setTag(rootTagFor(kind));
    body.root = root;
    auto& rigidbody = root.AddComponent<platform::Rigidbody>();
    rigidbody.setMass(kBodyMass);
    // Contacts may push the body but not tip it over, so the root stays upright.
    rigidbody.setFreezeRotation(true);
    body.rigidbody = rigidbody;
    const float height = size.scale * 1.8f;
    // Grows with build and scale up to 0.3: at scale 1, a build of 1 gives 0.28, while 1.2 would
    // give 0.33 and is held at 0.3.
    const float radius = std::min(0.3f, 0.25f * size.build * s + 0.03f);
    // The centre sits at half the height to keep the feet at the origin: at scale 1 the capsule is
    // 1.8 tall and centred at 0.9.
    body.capsule = root.AddComponent<platform::CapsuleCollider>(radius, height,
                                                                Vector3(0.0f, height * 0.5f, 0.0f));
    body.animator = root.AddComponent<platform::Animator>(controllerOf(world, kind, look.name));
    // Other kinds, the player among them, get no status here, and body.status keeps its initial
    // value.
    if (kind == BodyKind::pedestrian || kind == BodyKind::police) {
        body.status = root.AddComponent<game::StatusInGame>();
    }

    // The figure: one skinned mesh on the model, bent by the bones the posing moves.
    GameObject& model = world.CreateGameObject("Model", &root.transform());
    body.model = model;
    BodyBones& b = body.bones;
    Transform& hips = addBone(world, "Hips", model.transform(), size.hips);
    Transform& spine = addBone(world, "Spine", hips, size.spine);
    // The posing turns the neck; the head below it is free for head-look to turn.
    Transform& neck = addBone(world, "Neck", spine, size.neck);
    Transform& head = addBone(world, "Head", neck, Vector3(0.0f));
    // Sizes are given for the left side only; the right shoulder, and the hip further down, negate
    // x and keep y and z.
    const Vector3 shoulderR(-size.shoulderL.x, size.shoulderL.y, size.shoulderL.z);
    Transform& upperArmL = addBone(world, "UpperArm.L", spine, size.shoulderL);
    Transform& upperArmR = addBone(world, "UpperArm.R", spine, shoulderR);
    const Vector3 elbow(0.0f, -size.upperArm, 0.0f);
    Transform& lowerArmL = addBone(world, "LowerArm.L", upperArmL, elbow);
    Transform& lowerArmR = addBone(world, "LowerArm.R", upperArmR, elbow);
    const Vector3 wrist(0.0f, -size.lowerArm, 0.0f);
    Transform& handL = addBone(world, "Hand.L", lowerArmL, wrist);
    Transform& handR = addBone(world, "Hand.R", lowerArmR, wrist);
    const Vector3 hipR(-size.hipL.x, size.hipL.y, size.hipL.z);
    Transform& upperLegL = addBone(world, "UpperLeg.L", hips, size.hipL);
    Transform& upperLegR = addBone(world, "UpperLeg.R", hips, hipR);
    const Vector3 knee(0.0f, -size.upperLeg, 0.0f);
    Transform& lowerLegL = addBone(world, "LowerLeg.L", upperLegL, knee);
    Transform& lowerLegR = addBone(world, "LowerLeg.R", upperLegR, knee);
    const Vector3 ankle(0.0f, -size.lowerLeg, 0.0f);
    Transform& footL = addBone(world, "Foot.L", lowerLegL, ankle);
    Transform& footR = addBone(world, "Foot.R", lowerLegR, ankle);
    // Filled by position, so this list must follow the member order of BodyBones. Two bones
    // swapped here would still compile and would bend the wrong limbs.
    b = BodyBones{hips,  spine, neck,      head,      upperArmL, upperArmR, lowerArmL, lowerArmR,
                  handL, handR, upperLegL, upperLegR, lowerLegL, lowerLegR, footL,     footR};
    body.head = head;
    auto& skin = model.AddComponent<platform::SkinnedMeshRenderer>(
        buildFigureSkin(buildFigureMeshes(look, size), size, look.name + ".skin"),
        vertexColourMaterial());
    // Takes the bones as they stand now as the rest pose, so it has to come after the whole
    // skeleton is placed and before anything poses it.
    skin.bindAtCurrentPose(skinBones(b), model.transform().localToWorldMatrix());
    body.skin = skin;

    // Fighting colliders: fists (and, for the player, feet) as triggers.
    if (const char* tag = handTagFor(kind)) {
        const auto* table = world.services().find<StrikeSizeTable>();
        const StrikeSizes sizes = table ? table->sizes : StrikeSizes{};
        // The arm runs down its local y, as the wrist offset does, so a negative y puts the sphere
        // beyond the wrist. Reach and radius both scale with the figure.
        const Vector3 fist(0.0f, -sizes.fistReach * s, 0.0f);
        body.fistL = addLimbTrigger(handL, tag, sizes.fistRadius * s, fist);
        body.fistR = addLimbTrigger(handR, tag, sizes.fistRadius * s, fist);
        if (kind == BodyKind::player) {
            const Vector3 toe(0.0f, -sizes.toeDrop * s, sizes.toeReach * s);
            body.footL = addLimbTrigger(footL, tag, sizes.footRadius * s, toe);
            body.footR = addLimbTrigger(footR, tag, sizes.footRadius * s, toe);
        }
        // Added once the triggers exist, because it is given the body's fields as they are at this
        // point. For kinds other than the player the two feet still hold their initial values.
        root.AddComponent<StrikeReach>(
            kind == BodyKind::player, body.animator,
            StrikeReach::Limbs{body.fistL, body.fistR, body.footL, body.footR});
    }

    // The gun socket in the right fist: its forward runs along the forearm, out of the fist.
    GameObject& socket = world.CreateGameObject("GunSocket", &handR);
    socket.transform().setLocalPosition(Vector3(0.0f, -0.06f * s, 0.015f * s));
    // A quarter turn about x takes the socket's z axis onto the hand's negative y, the direction
    // in which the forearm runs from elbow to wrist.
    socket.transform().setLocalRotation(platform::Euler(90.0f, 0.0f, 0.0f));
    body.gunSocket = socket.transform();

    body.pose = model.AddComponent<FigurePose>(body.bones);
    // Seat points put the hips where the car-seat pose lowers them to.
    const auto* poseTable = world.services().find<BodyPoseTable>();
    BodyPose seated;
    // Uses the world's own motions when there are any, so a replaced carSit moves the seat height
    // with it. A table with null motions counts as none. The reference to the built-in table stays
    // valid, as a static keeps that table alive.
    composeMotion(poseTable && poseTable->motions ? *poseTable->motions : *builtInBodyMotions(),
                  Motion::carSit, 0.0f, MotionDrive{}, size.hips.y, seated);
    // The offset is negative for a lowered seat: hips at 0.9 with an offset of -0.6 would give
    // 0.3.
    body.seatedHipsHeight = size.hips.y + seated.hipsOffset.y;
    // Comes last, when bones, rigidbody and colliders are already in the body it receives.
    buildRagdoll(world, body, size);
    return body;
}

}  // namespace scenes
