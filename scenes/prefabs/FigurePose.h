#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "scenes/prefabs/ArmPoses.h"
#include "scenes/prefabs/BodyBones.h"
#include "scenes/prefabs/PoseRates.h"

namespace platform {
class Animator;
}

namespace scenes {

/// What a figure is doing, as far as its posing is concerned.
enum class Motion {
    idle,
    walk,
    run,
    sprint,
    crouch,
    jump,
    punch,
    punch2,
    kick,
    kick2,
    fightIdle,
    fightWalk,
    fightPunch,
    swim,
    dead,
    carOpenDoor,
    carGetIn,
    carCloseDoor,
    carSit,
    carGetOut,
    carCloseDoorOutside,
    bikeGetOn,
    bikeSit,
    bikeGetOff,
    handsUp,
    cheer,
    flee,
    shoot,  ///< a pedestrian's whole-body shooting state: aims the gun it carries
};

/// What the upper-body layer adds over the legs' motion.
enum class ArmsMotion { relaxed, pistolAim, rifleAim, reload };

/// The motion a clip name shows (idle for a name it does not know).
Motion motionOfClip(std::string_view clip);
/// The arms' motion an upper-body clip name shows (relaxed for one it does not know).
ArmsMotion armsOfClip(std::string_view clip);

/// Poses the limbs of a figure from its animator: the current states of layer 0
/// and of the upper-body layer (blended through cross-fades) with their normalised times,
/// and the motor's "Forward", "Turn", "Crouch" and "OnGround". Sits on the model object, so
/// hiding the model (a ragdoll taking over) stops it. Every frame near the main camera;
/// less often far from it or behind it (`PoseRates`). The upper-body poses are the world's
/// `ArmPoseTable` service and the rates its `BodyPoseTable` when it has them as the figure
/// wakes, else the built-in ones. Allocates nothing per frame.
class FigurePose : public platform::Behaviour {
  public:
    /// Poses `bones`, reading the animator on the model's parent (the body root).
    explicit FigurePose(BodyBones bones) : bones_(std::move(bones)) {}

    /// How far the seated car pose lowers the hips, as a share of their standing height: with
    /// the thighs a little above level and the shins reaching forward to the pedals, the hips
    /// sit low over the floor, as in a car seat, so a tall figure's head stays under the roof.
    static constexpr float kSeatedDrop = 0.69f;
    /// How far riding astride lowers the hips, as a share of their standing height.
    static constexpr float kAstrideDrop = 0.6f;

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
    static constexpr int kJointCount = 15;
    /// Local Euler angles (degrees) of every joint over its rest rotation, and how far the
    /// hips move from their rest place.
    struct Pose {
        std::array<platform::Vector3, kJointCount> angles{};
        platform::Vector3 hipsOffset{0.0f};
    };
    struct Drive {
        float forward = 0.0f;
        float turn = 0.0f;
        bool crouch = false;
        float cycle = 0.0f;  // locomotion phase, in strides
    };

    void composeBody(Motion motion, float t, const Drive& drive, Pose& out) const;
    void composeArms(ArmsMotion arms, float t, Pose& out) const;
    void compose(Motion motion, float t, ArmsMotion arms, float armsT, const Drive& drive,
                 Pose& out) const;
    /// Whether this frame poses the figure: less often far from the main camera or behind
    /// it; always the first time.
    bool dueThisFrame();
    void write(const Pose& pose);
    void aimUpperBody(const platform::Vector3& point, float weight);
    void captureRest();

    BodyBones bones_;
    std::array<platform::Ref<platform::Transform>, kJointCount> joints_;
    std::array<platform::Quaternion, kJointCount> restRotation_{};
    platform::Vector3 restHips_{0.0f};
    float legLength_ = 0.9f;  // hip joint to sole, for seated and lying heights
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
};

}  // namespace scenes
