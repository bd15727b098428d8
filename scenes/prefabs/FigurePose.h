#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "scenes/prefabs/ArmPoses.h"
#include "scenes/prefabs/BodyBones.h"
#include "scenes/prefabs/BodyMotions.h"
#include "scenes/prefabs/Motion.h"
#include "scenes/prefabs/PoseRates.h"

namespace platform {
class Animator;
}

namespace scenes {

/// What the upper-body layer adds over the legs' motion.
enum class ArmsMotion { relaxed, pistolAim, rifleAim, reload };

/// The arms' motion an upper-body clip name shows (relaxed for one it does not know).
ArmsMotion armsOfClip(std::string_view clip);

/// Poses the limbs of a figure from its animator: the current states of layer 0
/// and of the upper-body layer (blended through cross-fades) with their normalised times,
/// and the motor's "Forward", "Turn", "Crouch" and "OnGround". Sits on the model object, so
/// hiding the model (a ragdoll taking over) stops it. Every frame near the main camera;
/// less often far from it or behind it (`PoseRates`). The upper-body poses are the world's
/// `ArmPoseTable` service, and the whole-body motions and rates its `BodyPoseTable`, when it
/// has them as the figure wakes, else the built-in ones. Allocates nothing per frame.
class FigurePose : public platform::Behaviour {
  public:
    /// Poses `bones`, reading the animator on the model's parent (the body root).
    explicit FigurePose(BodyBones bones) : bones_(std::move(bones)) {}

    /// Whether the shooting state aims with both hands (a rifle) rather than one.
    bool twoHandedGun = false;
    /// While the upper body plays an aiming clip, where the gun aims: a world point asked for
    /// once a frame (none leaves the arms as the clip holds them). The torso, which carries
    /// both arms, turns so that `gunSocket`'s forward axis, the gun's line, meets it.
    std::function<std::optional<platform::Vector3>()> aimPoint;
    /// The hand transform a held gun points along; needed by `aimPoint`.
    platform::Ref<platform::Transform> gunSocket;

    void Awake() override;
    void LateUpdate() override;

    /// Poses the figure for `motion` at normalised time `t` with `arms` on top, bypassing the
    /// animator (for previews and tests); `forward` is the motor's forward amount, negative
    /// for the clip's own pace.
    void ApplyMotion(Motion motion, float t, ArmsMotion arms, float forward = -1.0f);

  private:
    static constexpr int kJointCount = kPoseJointCount;
    using Pose = BodyPose;

    void composeArms(ArmsMotion arms, float t, Pose& out) const;
    void compose(Motion motion, float t, ArmsMotion arms, float armsT, const MotionDrive& drive,
                 Pose& out) const;
    /// Whether this frame poses the figure: less often far from the main camera or behind
    /// it; always the first time.
    bool dueThisFrame();
    void write(const Pose& pose);
    void aimUpperBody(const platform::Vector3& point, float weight);
    /// With `weight` above 0, brings the palms toward the hand holds of the seat the figure
    /// sits on, if it has any.
    void holdOn(float weight);
    void reach(std::size_t upperSlot, std::size_t lowerSlot, platform::Transform* hand,
               const platform::Transform* hold, float weight);
    /// Whether `motion` leaves the arms to the upper-body layer's aiming and reloading.
    bool armsFree(Motion motion) const;
    void captureRest();

    BodyBones bones_;
    std::array<platform::Ref<platform::Transform>, kJointCount> joints_;
    std::array<platform::Quaternion, kJointCount> restRotation_{};
    platform::Vector3 restHips_{0.0f};
    platform::Ref<platform::Animator> animator_;
    int forwardParam_ = -1;  // parameter indices in the controller, -1 when absent
    int turnParam_ = -1;
    int crouchParam_ = -1;
    int groundParam_ = -1;
    int armsLayer_ = -1;  // the upper-body layer, when the controller has one
    float cycle_ = 0.0f;
    bool posed_ = false;
    Pose blend_;  // scratch poses, kept so a frame allocates nothing
    Pose other_;
    Pose armsBlend_;
    ArmPoses armPoses_;
    PoseRates rates_;
    std::shared_ptr<const BodyMotions> motions_ = builtInBodyMotions();
};

}  // namespace scenes
