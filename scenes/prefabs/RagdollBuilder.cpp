/*
 * Gives a figure a second, inactive skeleton of rigid bodies that Ragdoll::SwitchOn later swaps in
 * for the animated model. One table drives the work: for each row the loop makes a bone with mesh,
 * mass and collider, joins it to its parent row and links it to its model bone. No bone is posed
 * here, as CopyPose does that at the moment of the switch. Row numbers carry meaning beyond the
 * table, because the colliders and joint limits are chosen by them.
 */
#include "scenes/prefabs/RagdollBuilder.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/prefabs/Ragdoll.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Rigidbody;
using platform::Transform;
using platform::Vector3;

struct BoneDef {
    const char* name;
    Transform* source;
    std::shared_ptr<platform::Mesh> mesh;
    float massShare;  // of the whole body's mass
    int parent;       // index of the bone it hangs from, −1 for the pelvis
};

// The collider of a bone, slimmer than its mesh so neighbours that are not jointed start
// apart and the bones do not kick each other when they wake.
void addBoneCollider(GameObject& bone, int index, const FigureSize& size) {
    // The fixed sizes below are for a figure of scale 1; build widens only the pelvis and torso,
    // and only sideways.
    const float s = size.scale;
    const float w = size.build;
    switch (index) {
        case 0:  // pelvis
            bone.AddComponent<platform::BoxCollider>(Vector3(0.26f * w, 0.18f, 0.16f) * s,
                                                     Vector3(0.0f, -0.02f * s, 0.0f));
            break;
        case 1:  // torso
            bone.AddComponent<platform::BoxCollider>(Vector3(0.26f * w, 0.46f, 0.18f) * s,
                                                     Vector3(0.0f, 0.27f * s, 0.0f));
            break;
        case 2:  // head
            bone.AddComponent<platform::SphereCollider>(0.11f * s, Vector3(0.0f, 0.13f * s, 0.0f));
            break;
        default: {
            // Rows 3 and 4 are upper arms, 5 and 6 lower arms, 7 and 8 upper legs, 9 and 10 lower
            // legs. The lower arm gets an extra 0.08 because the hand has no bone of its own.
            const bool arm = index <= 6;
            const float length = arm ? (index <= 4 ? size.upperArm : size.lowerArm + 0.08f * s)
                                     : (index <= 8 ? size.upperLeg : size.lowerLeg);
            const float radius = (arm ? 0.04f : 0.06f) * s;
            // A limb hangs down from its joint at the bone's origin, so the capsule's centre lies
            // half a length below it.
            bone.AddComponent<platform::CapsuleCollider>(radius, length,
                                                         Vector3(0.0f, -length * 0.5f, 0.0f));
            break;
        }
    }
}

}  // namespace

void buildRagdoll(platform::World& world, CharacterBody& body, const FigureSize& size,
                  const FigureMeshes& meshes) {
    const BodyBones& b = body.bones;
    // A parent must stand above its children, and a new or moved row means updating the parent
    // numbers, addBoneCollider and the neck and torso tests below.
    const BoneDef bones[] = {
        {"Pelvis", b.hips.get(), meshes.pelvis, 0.16f, -1},
        {"Torso", b.spine.get(), meshes.torso, 0.30f, 0},
        {"Head", b.head.get(), meshes.head, 0.08f, 1},
        {"UpperArm.L", b.upperArmL.get(), meshes.upperArm, 0.03f, 1},
        {"UpperArm.R", b.upperArmR.get(), meshes.upperArm, 0.03f, 1},
        {"LowerArm.L", b.lowerArmL.get(), meshes.lowerArm, 0.025f, 3},
        {"LowerArm.R", b.lowerArmR.get(), meshes.lowerArm, 0.025f, 4},
        {"UpperLeg.L", b.upperLegL.get(), meshes.upperLeg, 0.1f, 0},
        {"UpperLeg.R", b.upperLegR.get(), meshes.upperLeg, 0.1f, 0},
        {"LowerLeg.L", b.lowerLegL.get(), meshes.lowerLeg, 0.07f, 7},
        {"LowerLeg.R", b.lowerLegR.get(), meshes.lowerLeg, 0.07f, 8},
    };

    GameObject& bonesRoot = world.CreateGameObject("Ragdoll", &body.root->transform());
    // Switched off before any bone is added, so no limb is simulated while the figure still lives.
    bonesRoot.SetActive(false);
    auto& ragdoll = body.root->AddComponent<Ragdoll>();
    ragdoll.bonesRoot = bonesRoot;
    ragdoll.model = body.model;

    std::vector<Rigidbody*> bodies;
    int index = 0;
    for (const BoneDef& def : bones) {
        // The bones are siblings under one root; only the joints hold them together, so physics
        // can move each freely.
        GameObject& bone = world.CreateGameObject(def.name, &bonesRoot.transform());
        bone.AddComponent<platform::MeshRenderer>(def.mesh, vertexColourMaterial());
        auto& rigidbody = bone.AddComponent<Rigidbody>();
        // For example, the torso's share of 0.30 gives it a mass of 21.
        rigidbody.setMass(70.0f * def.massShare);
        rigidbody.setDrag(0.05f);
        rigidbody.setAngularDrag(0.5f);
        addBoneCollider(bone, index, size);
        if (def.parent >= 0) {
            auto& joint = bone.AddComponent<platform::CharacterJoint>();
            // This lookup is why parents come first: a later row would not be in the list yet.
            joint.setConnectedBody(bodies[static_cast<std::size_t>(def.parent)]);
            joint.setAxis(Vector3(0.0f, 1.0f, 0.0f));
            joint.setSwingAxis(Vector3(1.0f, 0.0f, 0.0f));
            const bool neck = index == 2;
            const bool torso = index == 1;
            joint.setLimits(neck || torso ? 35.0f : 80.0f, neck || torso ? 20.0f : 35.0f,
                            torso ? 15.0f : 25.0f);
        }
        bodies.push_back(&rigidbody);
        ragdoll.links.push_back({def.source, bone.transform()});
        ++index;
    }
    body.ragdoll = ragdoll;
    body.ragdollRoot = bonesRoot;
}

}  // namespace scenes
