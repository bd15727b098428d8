#include "scenes/prefabs/RagdollBuilder.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/FigureSkin.h"
#include "scenes/prefabs/Ragdoll.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Rigidbody;
using platform::Transform;
using platform::Vector3;

struct BoneDef {
    const char* name;
    FigureBone source;
    float massShare;  // of the whole body's mass
    int parent;       // index of the bone it hangs from, −1 for the pelvis
};

// The skin's bones without a body of their own, each riding on a physics bone.
struct AttachedDef {
    const char* name;
    FigureBone source;
    int carrier;  // index of the physics bone it rides on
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

// The physics bones, made the first time the ragdoll switches on.
void makeRagdollBones(Ragdoll& ragdoll, const std::vector<platform::Ref<Transform>>& sources,
                      const FigureSize& size, const platform::SkinnedMeshRenderer* modelSkin) {
    static constexpr BoneDef kBones[] = {
        {"Pelvis", kHipsBone, 0.16f, -1},
        {"Torso", kSpineBone, 0.30f, 0},
        {"Head", kHeadBone, 0.08f, 1},
        {"UpperArm.L", kUpperArmLBone, 0.03f, 1},
        {"UpperArm.R", kUpperArmRBone, 0.03f, 1},
        {"LowerArm.L", kLowerArmLBone, 0.025f, 3},
        {"LowerArm.R", kLowerArmRBone, 0.025f, 4},
        {"UpperLeg.L", kUpperLegLBone, 0.1f, 0},
        {"UpperLeg.R", kUpperLegRBone, 0.1f, 0},
        {"LowerLeg.L", kLowerLegLBone, 0.07f, 7},
        {"LowerLeg.R", kLowerLegRBone, 0.07f, 8},
    };
    static constexpr AttachedDef kAttached[] = {
        {"Neck", kNeckBone, 1},    {"Hand.L", kHandLBone, 5},  {"Hand.R", kHandRBone, 6},
        {"Foot.L", kFootLBone, 9}, {"Foot.R", kFootRBone, 10},
    };
    platform::World& world = ragdoll.world();
    GameObject& bonesRoot = *ragdoll.bonesRoot;
    std::vector<platform::Ref<Transform>> skinBones(kFigureBoneCount);
    std::vector<Rigidbody*> bodies;
    int index = 0;
    for (const BoneDef& def : kBones) {
        GameObject& bone = world.CreateGameObject(def.name, &bonesRoot.transform());
        auto& rigidbody = bone.AddComponent<Rigidbody>();
        rigidbody.setMass(70.0f * def.massShare);
        rigidbody.setDrag(0.05f);
        rigidbody.setAngularDrag(0.5f);
        addBoneCollider(bone, index, size);
        if (def.parent >= 0) {
            auto& joint = bone.AddComponent<platform::CharacterJoint>();
            joint.setConnectedBody(bodies[static_cast<std::size_t>(def.parent)]);
            joint.setAxis(Vector3(0.0f, 1.0f, 0.0f));
            joint.setSwingAxis(Vector3(1.0f, 0.0f, 0.0f));
            const bool neck = index == 2;
            const bool torso = index == 1;
            joint.setLimits(neck || torso ? 35.0f : 80.0f, neck || torso ? 20.0f : 35.0f,
                            torso ? 15.0f : 25.0f);
        }
        bodies.push_back(&rigidbody);
        ragdoll.links.push_back({sources[def.source], bone.transform()});
        skinBones[def.source] = bone.transform();
        ++index;
    }
    for (const AttachedDef& def : kAttached) {
        Transform& carrier = *ragdoll.links[static_cast<std::size_t>(def.carrier)].bone;
        Transform& rider = world.CreateGameObject(def.name, &carrier).transform();
        ragdoll.attached.push_back({sources[def.source], rider});
        skinBones[def.source] = rider;
    }
    if (modelSkin) {
        // The same skin as the model, with the same bind poses: put where the model's bones
        // stood, these bones show the figure exactly as it was at the moment it fell.
        auto& skin = bonesRoot.AddComponent<platform::SkinnedMeshRenderer>(modelSkin->mesh,
                                                                           modelSkin->material);
        skin.setBones(std::move(skinBones), modelSkin->bindposes());
    }
}

}  // namespace

void buildRagdoll(platform::World& world, CharacterBody& body, const FigureSize& size) {
    GameObject& bonesRoot = world.CreateGameObject("Ragdoll", &body.root->transform());
    bonesRoot.SetActive(false);
    auto& ragdoll = body.root->AddComponent<Ragdoll>();
    ragdoll.bonesRoot = bonesRoot;
    ragdoll.model = body.model;
    ragdoll.makeBones = [sources = skinBones(body.bones), size, modelSkin = body.skin](Ragdoll& r) {
        makeRagdollBones(r, sources, size, modelSkin.get());
    };
    body.ragdoll = ragdoll;
    body.ragdollRoot = bonesRoot;
}

}  // namespace scenes
