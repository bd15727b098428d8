#include "scenes/prefabs/FigureSkin.h"

#include <array>
#include <cmath>

#include "platform/render/Primitives.h"

namespace scenes {
namespace {

using platform::Vector3;

// Where each joint stands in the model at rest, found as the body builder places the bones.
std::array<Vector3, kFigureBoneCount> restJoints(const FigureSize& f) {
    std::array<Vector3, kFigureBoneCount> at{};
    const auto mirrored = [](const Vector3& v) { return Vector3(-v.x, v.y, v.z); };
    at[kHipsBone] = f.hips;
    at[kSpineBone] = at[kHipsBone] + f.spine;
    at[kNeckBone] = at[kSpineBone] + f.neck;
    at[kHeadBone] = at[kNeckBone];
    at[kUpperArmLBone] = at[kSpineBone] + f.shoulderL;
    at[kUpperArmRBone] = at[kSpineBone] + mirrored(f.shoulderL);
    for (int side = 0; side < 2; ++side) {
        const auto b = static_cast<std::size_t>(side);
        at[kLowerArmLBone + b] = at[kUpperArmLBone + b] + Vector3(0.0f, -f.upperArm, 0.0f);
        at[kHandLBone + b] = at[kLowerArmLBone + b] + Vector3(0.0f, -f.lowerArm, 0.0f);
    }
    at[kUpperLegLBone] = at[kHipsBone] + f.hipL;
    at[kUpperLegRBone] = at[kHipsBone] + mirrored(f.hipL);
    for (int side = 0; side < 2; ++side) {
        const auto b = static_cast<std::size_t>(side);
        at[kLowerLegLBone + b] = at[kUpperLegLBone + b] + Vector3(0.0f, -f.upperLeg, 0.0f);
        at[kFootLBone + b] = at[kLowerLegLBone + b] + Vector3(0.0f, -f.lowerLeg, 0.0f);
    }
    return at;
}

// A joint a part shares with a neighbouring bone: past the joint along `toward` (the side
// the neighbour lies on) its vertices go over to the neighbour, half and half at the joint
// itself, over `reach` metres on either side. Both parts at a joint use the same rule, so
// their surfaces bend alike. With `within` above 0 only vertices that close to the joint's
// upright axis blend (the neck, not the shoulders beside it).
struct SharedJoint {
    FigureBone neighbour;
    Vector3 at;    // in the part's own joint space
    float toward;  // +1: the neighbour lies up the y axis, −1: down
    float reach;
    float within = 0.0f;
};

class SkinBuilder {
  public:
    explicit SkinBuilder(const FigureSize& size) : joints_(restJoints(size)) {}

    void add(const platform::Mesh& part, FigureBone bone,
             std::initializer_list<SharedJoint> shared) {
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        const Vector3 origin = joints_[bone];
        for (std::size_t i = 0; i < part.vertices.size(); ++i) {
            const Vector3& local = part.vertices[i];
            mesh_.vertices.push_back(origin + local);
            mesh_.normals.push_back(part.normals.empty() ? platform::vec3::up : part.normals[i]);
            mesh_.uv.push_back(part.uv.empty() ? platform::Vector2(0.0f) : part.uv[i]);
            mesh_.colors.push_back(part.colors.empty() ? platform::colors::white : part.colors[i]);
            platform::BoneWeights w{{bone, bone, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}};
            for (const SharedJoint& joint : shared) {
                if (joint.within > 0.0f &&
                    std::hypot(local.x - joint.at.x, local.z - joint.at.z) > joint.within) {
                    continue;
                }
                const float past = (local.y - joint.at.y) * joint.toward;
                const float share = glm::smoothstep(-joint.reach, joint.reach, past);
                if (share > w.weights[1]) {
                    w.bones[1] = joint.neighbour;
                    w.weights[1] = share;
                }
            }
            w.weights[0] = 1.0f - w.weights[1];
            mesh_.skin.push_back(w);
        }
        for (std::uint32_t index : part.triangles) {
            mesh_.triangles.push_back(base + index);
        }
    }

    std::shared_ptr<platform::Mesh> share(const std::string& name) {
        mesh_.name = name;
        return platform::shareMesh(std::move(mesh_));
    }

  private:
    std::array<Vector3, kFigureBoneCount> joints_;
    platform::Mesh mesh_;
};

}  // namespace

std::vector<platform::Ref<platform::Transform>> skinBones(const BodyBones& b) {
    return {b.hips,      b.spine,     b.neck,  b.head,  b.upperArmL, b.upperArmR,
            b.lowerArmL, b.lowerArmR, b.handL, b.handR, b.upperLegL, b.upperLegR,
            b.lowerLegL, b.lowerLegR, b.footL, b.footR};
}

std::shared_ptr<platform::Mesh> buildFigureSkin(const FigureMeshes& parts, const FigureSize& f,
                                                const std::string& name) {
    const float s = f.scale;
    // How far each joint's blend reaches either side of it: about half the limb's thickness,
    // so a bend rounds off without the joint thinning.
    const float waist = 0.05f * s;
    const float neck = 0.03f * s;
    const float shoulder = 0.04f * s;
    const float elbow = 0.045f * s;
    const float hip = 0.05f * s;
    const float knee = 0.06f * s;
    SkinBuilder skin(f);
    skin.add(parts.pelvis, kHipsBone, {{kSpineBone, f.spine, 1.0f, waist}});
    // The torso's lower end sits inside the pelvis, whose top follows the spine: the waist
    // bends on the pelvis side only, where the rings of vertices lie close enough to share it.
    skin.add(parts.torso, kSpineBone, {{kHeadBone, f.neck, 1.0f, neck, 0.07f * s}});
    skin.add(parts.head, kHeadBone, {});
    const Vector3 elbowAt(0.0f, -f.upperArm, 0.0f);
    const Vector3 kneeAt(0.0f, -f.upperLeg, 0.0f);
    for (int side = 0; side < 2; ++side) {
        const auto b = static_cast<std::uint8_t>(side);
        const auto upperArm = static_cast<FigureBone>(kUpperArmLBone + b);
        const auto lowerArm = static_cast<FigureBone>(kLowerArmLBone + b);
        const auto upperLeg = static_cast<FigureBone>(kUpperLegLBone + b);
        const auto lowerLeg = static_cast<FigureBone>(kLowerLegLBone + b);
        skin.add(parts.upperArm, upperArm,
                 {{kSpineBone, Vector3(0.0f), 1.0f, shoulder}, {lowerArm, elbowAt, -1.0f, elbow}});
        skin.add(parts.lowerArm, lowerArm, {{upperArm, Vector3(0.0f), 1.0f, elbow}});
        skin.add(parts.hand, static_cast<FigureBone>(kHandLBone + b), {});
        skin.add(parts.upperLeg, upperLeg,
                 {{kHipsBone, Vector3(0.0f), 1.0f, hip}, {lowerLeg, kneeAt, -1.0f, knee}});
        skin.add(parts.lowerLeg, lowerLeg, {{upperLeg, Vector3(0.0f), 1.0f, knee}});
        skin.add(parts.foot, static_cast<FigureBone>(kFootLBone + b), {});
    }
    return skin.share(name);
}

}  // namespace scenes
