/*
 * Poses a mesh by a list of bones, each paired by index with a bind pose. A new binding drops the
 * cached spheres and the cached drawable check, then rewires the bone watches, which report
 * movement to the renderer. appendPalette multiplies each pair into one bind-to-world matrix, and
 * skinnedVertices blends those matrices on the CPU. bounds avoids touching vertices each time by
 * moving one cached sphere per bone.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {

void SkinnedMeshRenderer::setBones(std::vector<Ref<Transform>> bones,
                                   std::vector<Matrix4> bindposes) {
    bones_ = std::move(bones);
    bindposes_ = std::move(bindposes);
    spheresKnown_ = false;
    checked_ = false;
    // Without a registered renderer there is nobody to notify, so the watches are left alone.
    if (renderer_) {
        watchBones(true);
        renderer_->noteMoved(*this);
    }
}

void SkinnedMeshRenderer::BoneWatch::transformChanged(Transform&) {
    if (owner->renderer_) {
        owner->renderer_->noteMoved(*owner);
    }
}

void SkinnedMeshRenderer::watchBones(bool follow) {
    if (!follow) {
        boneWatches_.reset();
        return;
    }
    // Replacing the array destroys the watches on the previous bones. Its length is fixed by the
    // current binding, so any change of bones has to come through here again.
    boneWatches_ = std::make_unique<BoneWatch[]>(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        boneWatches_[i].owner = this;
        boneWatches_[i].watch(bones_[i].get());
    }
}

void SkinnedMeshRenderer::bindAtCurrentPose(std::vector<Ref<Transform>> bones,
                                            const Matrix4& meshToWorld) {
    std::vector<Matrix4> bindposes;
    bindposes.reserve(bones.size());
    for (const Ref<Transform>& bone : bones) {
        // At the binding pose the palette entry reduces to meshToWorld, so the mesh starts
        // undeformed. With a bone at x = 5 and the mesh at x = 2 the bind pose shifts by -3;
        // moving the bone to 6 then puts the mesh origin at 3. A null bone gets the identity to
        // keep both lists equally long.
        bindposes.push_back(bone ? glm::affineInverse(bone->localToWorldMatrix()) * meshToWorld
                                 : Matrix4(1.0f));
    }
    setBones(std::move(bones), std::move(bindposes));
}

bool SkinnedMeshRenderer::isDrawable(std::string* why) const {
    auto fail = [&](const std::string& reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    if (!mesh) {
        return fail("no mesh");
    }
    if (!material) {
        return fail("no material");
    }
    // The two lists are compared before anything indexes one by the other.
    if (bones_.size() != bindposes_.size()) {
        return fail(std::to_string(bones_.size()) + " bones but " +
                    std::to_string(bindposes_.size()) + " bind poses");
    }
    if (bones_.empty() || bones_.size() > static_cast<std::size_t>(kMaxBones)) {
        return fail(std::to_string(bones_.size()) + " bones (1 to " + std::to_string(kMaxBones) +
                    " can be drawn)");
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (!bones_[i]) {
            return fail("bone " + std::to_string(i) + " is gone");
        }
    }
    if (mesh->skin.empty()) {
        return fail("mesh \"" + mesh->name + "\" has no bone weights");
    }
    if (!mesh->isValid(why)) {
        return false;
    }
    for (const BoneWeights& w : mesh->skin) {
        for (std::size_t k = 0; k < w.bones.size(); ++k) {
            // Slots without weight may name any index because they do not pull on the vertex. With
            // 3 bones, a weighted slot naming bone 3 is refused, since the last valid index is 2.
            if (w.weights[k] > 0.0f && w.bones[k] >= bones_.size()) {
                return fail("mesh \"" + mesh->name + "\" names bone " + std::to_string(w.bones[k]) +
                            " of " + std::to_string(bones_.size()));
            }
        }
    }
    return true;
}

bool SkinnedMeshRenderer::appendPalette(std::vector<Matrix4>& palette) const {
    if (bones_.empty() || bones_.size() != bindposes_.size()) {
        return false;
    }
    // All bones are checked before the first push, so a failure leaves the caller's palette as it
    // was, with no half-written skeleton at its end.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (!bones_[i]) {
            return false;
        }
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        // Read right to left: the bind pose takes a vertex into the bone's space, then the bone's
        // present transform takes it to the world.
        palette.push_back(bones_[i]->localToWorldMatrix() * bindposes_[i]);
    }
    return true;
}

std::vector<Vector3> SkinnedMeshRenderer::skinnedVertices() const {
    std::vector<Matrix4> palette;
    std::vector<Vector3> posed;
    if (!mesh || mesh->skin.size() != mesh->vertices.size() || !appendPalette(palette)) {
        return posed;
    }
    posed.reserve(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector4 rest(mesh->vertices[i], 1.0f);
        const BoneWeights& w = mesh->skin[i];
        Vector3 p{0.0f};
        for (std::size_t k = 0; k < w.bones.size(); ++k) {
            if (w.weights[k] > 0.0f && w.bones[k] < palette.size()) {
                // Weights are used as given, without normalising. Weights 0.75 and 0.25 on bones
                // that put the vertex at x = 4 and x = 8 give x = 5.
                p += w.weights[k] * Vector3(palette[w.bones[k]] * rest);
            }
        }
        posed.push_back(p);
    }
    return posed;
}

void SkinnedMeshRenderer::refreshBoneSpheres() const {
    // The pointer catches a replaced mesh and the version an edited one; setBones clears
    // spheresKnown_ for a new binding.
    if (spheresKnown_ && spheresMesh_ == mesh.get() && spheresVersion_ == mesh->version()) {
        return;
    }
    // A box per bone around the vertices it carries (in the bone's space), then the sphere
    // around that box.
    std::vector<Bounds> boxes(bones_.size());
    for (std::size_t v = 0; v < mesh->vertices.size() && v < mesh->skin.size(); ++v) {
        const BoneWeights& w = mesh->skin[v];
        for (std::size_t k = 0; k < w.bones.size(); ++k) {
            if (w.weights[k] > 0.0f && w.bones[k] < boxes.size()) {
                // A vertex shared by several bones enters the box of each, whatever its share of
                // the weight.
                boxes[w.bones[k]].Encapsulate(
                    Vector3(bindposes_[w.bones[k]] * Vector4(mesh->vertices[v], 1.0f)));
            }
        }
    }
    boneSpheres_.clear();
    for (const Bounds& box : boxes) {
        boneSpheres_.push_back(box.empty() ? Vector4(0.0f, 0.0f, 0.0f, -1.0f)
                                           : Vector4(box.center(), glm::length(box.extents())));
    }
    spheresMesh_ = mesh.get();
    spheresVersion_ = mesh->version();
    spheresKnown_ = true;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh || mesh->skin.empty() || bones_.empty() || bones_.size() != bindposes_.size()) {
        return {};
    }
    refreshBoneSpheres();
    Bounds world;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Vector4& sphere = boneSpheres_[i];
        // Skipped before the null test below, so a lost bone that carries no vertices does not
        // empty the whole bounds.
        if (sphere.w < 0.0f) {
            continue;
        }
        if (!bones_[i]) {
            return {};
        }
        const Matrix4& pose = bones_[i]->localToWorldMatrix();
        const Vector3 centre(pose * Vector4(Vector3(sphere), 1.0f));
        // The columns hold the bone's scaled axes, and the longest one sizes the sphere: scale (1,
        // 2, 1) with radius 0.5 reaches 1. Comparing squares needs just one square root.
        const float scale = std::sqrt(std::max({glm::dot(Vector3(pose[0]), Vector3(pose[0])),
                                                glm::dot(Vector3(pose[1]), Vector3(pose[1])),
                                                glm::dot(Vector3(pose[2]), Vector3(pose[2]))}));
        const Vector3 reach(sphere.w * scale);
        world.Encapsulate(centre - reach);
        world.Encapsulate(centre + reach);
    }
    return world;
}

void SkinnedMeshRenderer::OnEnable() {
    // A world without a Renderer service leaves the component unregistered.
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->add(*this);
    }
}

void SkinnedMeshRenderer::OnDisable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->remove(*this);
    }
}

}  // namespace platform
