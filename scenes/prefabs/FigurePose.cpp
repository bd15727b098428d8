/*
 * Poses a figure's joints from what the animator on its parent object is playing. Awake records
 * the rest pose and finds the animator; LateUpdate turns clip names and parameters into a body
 * motion, an arms motion and a stride phase, which compose makes into angles per joint, blended
 * during transitions. The last steps depend on their order: write sets the joints from rest, the
 * aim then turns the spine, and the hands go to their holds last, each step using the joint
 * positions the one before has left. ApplyMotion sets a pose directly, without the animator.
 */
#include "scenes/prefabs/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/ViewDetail.h"
#include "scenes/prefabs/BodyPoseTable.h"
#include "scenes/prefabs/HandHolds.h"

namespace scenes {
namespace {

using platform::Vector3;

constexpr float kTau = 6.2831853f;
// The torso turns at most this far to bring the gun onto its aim; a point further round (the
// body has not turned to it yet) is left to the body's own turn.
constexpr float kMostAimTurnDegrees = 80.0f;
// An aim point this close to the hand gives no line to follow.
constexpr float kNearestAimPoint = 0.3f;
// How far beyond the wrist, along the forearm, the middle of the palm is (the hand at rest).
constexpr float kPalmReach = 0.05f;

// Joint slots of a pose that the upper-body layer and the aim turn.
constexpr std::size_t slot(PoseJoint joint) {
    return static_cast<std::size_t>(joint);
}
constexpr std::size_t kHips = slot(PoseJoint::hips);
constexpr std::size_t kSpine = slot(PoseJoint::spine);
constexpr std::size_t kHead = slot(PoseJoint::head);
constexpr std::size_t kUpperArmL = slot(PoseJoint::upperArmL);
constexpr std::size_t kUpperArmR = slot(PoseJoint::upperArmR);
constexpr std::size_t kLowerArmL = slot(PoseJoint::lowerArmL);
constexpr std::size_t kLowerArmR = slot(PoseJoint::lowerArmR);

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

bool aims(ArmsMotion arms) {
    return arms == ArmsMotion::pistolAim || arms == ArmsMotion::rifleAim;
}

bool isLocomotion(Motion m) {
    return m == Motion::idle || m == Motion::walk || m == Motion::run;
}

// Blends the angles number by number, not along the shortest turn: halfway from 170 to -170
// degrees is 0, not 180. Poses to be blended should keep their angles on the same side. A weight
// of 0 leaves the pose unchanged.
void lerpPose(auto& into, const auto& other, float w) {
    for (std::size_t i = 0; i < into.angles.size(); ++i) {
        into.angles[i] += (other.angles[i] - into.angles[i]) * w;
    }
    into.hipsOffset += (other.hipsOffset - into.hipsOffset) * w;
}

// A looping clip at 2.25 is a quarter through its third round and gives 0.25; one that does not
// loop stays at 1 once it has ended.
float fraction(float normalizedTime, bool loop) {
    return loop ? normalizedTime - std::floor(normalizedTime) : clamp01(normalizedTime);
}

}  // namespace

// Names must match exactly. Any other clip counts as relaxed, which leaves the arms to the body
// motion.
ArmsMotion armsOfClip(std::string_view clip) {
    if (clip == "pistol_aim") {
        return ArmsMotion::pistolAim;
    }
    if (clip == "rifle_aim") {
        return ArmsMotion::rifleAim;
    }
    if (clip == "reload") {
        return ArmsMotion::reload;
    }
    return ArmsMotion::relaxed;
}

void FigurePose::Awake() {
    // Must run while the joints still stand in their rest pose, and comes before the early return
    // below so that ApplyMotion also works on a body without an animator.
    captureRest();
    if (const auto* table = world().services().find<ArmPoseTable>()) {
        armPoses_ = table->poses;
    }
    if (const auto* table = world().services().find<BodyPoseTable>()) {
        rates_ = table->rates;
        // A table without motions changes the update rates only; the motions already set stay in
        // use, as later code reads them without a null check.
        if (table->motions) {
            motions_ = table->motions;
        }
    }
    if (platform::Transform* parent = transform().parent()) {
        animator_ = parent->gameObject().GetComponent<platform::Animator>();
    }
    if (!animator_) {
        platform::Log::Warning("FigurePose of " + gameObject().name() +
                               ": no animator on the body; the figure keeps its rest pose");
        return;
    }
    // The indices serve only to tell whether the controller has a parameter, a negative one
    // meaning it has not; LateUpdate reads the values by name.
    if (const auto& controller = animator_->runtimeAnimatorController()) {
        forwardParam_ = controller->findParameter("Forward");
        turnParam_ = controller->findParameter("Turn");
        crouchParam_ = controller->findParameter("Crouch");
        groundParam_ = controller->findParameter("OnGround");
        // Starts at 1 because layer 0 supplies the body motion.
        for (std::size_t i = 1; i < controller->layers.size(); ++i) {
            if (controller->layers[i].name == "Upper Body") {
                armsLayer_ = static_cast<int>(i);
            }
        }
    }
}

void FigurePose::captureRest() {
    // The order must be that of PoseJoint: the same index picks the joint, its rest rotation and
    // its angles in a pose.
    joints_ = {bones_.hips,      bones_.spine,     bones_.neck,      bones_.upperArmL,
               bones_.upperArmR, bones_.lowerArmL, bones_.lowerArmR, bones_.handL,
               bones_.handR,     bones_.upperLegL, bones_.upperLegR, bones_.lowerLegL,
               bones_.lowerLegR, bones_.footL,     bones_.footR};
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        // A missing bone leaves an empty slot, which write passes over.
        if (joints_[i]) {
            restRotation_[i] = joints_[i]->localRotation();
        }
    }
    if (bones_.hips) {
        restHips_ = bones_.hips->localPosition();
    }
}

void FigurePose::LateUpdate() {
    if (!animator_ || !animator_->runtimeAnimatorController()) {
        return;
    }
    const platform::Animator& a = *animator_;
    MotionDrive drive;
    // -1 marks a controller without a speed; it is replaced below by the forward value of the
    // motion's own clip.
    drive.forward = forwardParam_ >= 0 ? a.GetFloat("Forward") : -1.0f;
    drive.turn = turnParam_ >= 0 ? a.GetFloat("Turn") : 0.0f;
    const bool crouching = crouchParam_ >= 0 && a.GetBool("Crouch");
    // A controller without this parameter counts as standing on the ground, so it is not put into
    // the jump.
    const bool grounded = groundParam_ < 0 || a.GetBool("OnGround");

    const platform::AnimatorStateInfo now = a.GetCurrentAnimatorStateInfo(0);
    Motion motion = motionOfClip(now.clipName);
    // Crouching and being airborne override only idle, walk and run, and crouching wins when both
    // hold. Other clips play as they are.
    if (isLocomotion(motion) && crouching) {
        motion = Motion::crouch;
    } else if (isLocomotion(motion) && !grounded) {
        motion = Motion::jump;
    }
    if (drive.forward < 0.0f) {
        drive.forward = motions_->motions[static_cast<std::size_t>(motion)].clipForward;
    }

    // The stride phase runs at the pace of the speed, so the feet neither skate nor stamp.
    const float speed = drive.forward;
    const StridePace& pace = motions_->stridePace;
    const float stridesPerSecond =
        speed < pace.stillBelow ? 0.0f
                                : pace.stridesPerSecond + pace.stridesPerForward * clamp01(speed);
    cycle_ += stridesPerSecond * world().time().deltaTime;
    // Keeps only the part within one stride: 0.98 plus 0.05 becomes 0.03. Below the still speed
    // nothing is added and the phase waits where it was.
    cycle_ -= std::floor(cycle_);
    drive.cycle = cycle_;
    // Comes after the phase has advanced, so a figure posed less often still strides at the right
    // pace. On a skipped frame the joints keep their last pose.
    if (!dueThisFrame()) {
        return;
    }

    ArmsMotion arms = ArmsMotion::relaxed;
    float armsT = 0.0f;
    bool armsFading = false;
    ArmsMotion armsNext = ArmsMotion::relaxed;
    float armsNextT = 0.0f;
    float armsWeight = 0.0f;
    if (armsLayer_ >= 0) {
        // Without an upper-body layer the arms stay relaxed and the aim weight below stays 0.
        const platform::AnimatorStateInfo upper = a.GetCurrentAnimatorStateInfo(armsLayer_);
        arms = armsOfClip(upper.clipName);
        armsT = fraction(upper.normalizedTime, upper.loop);
        if (a.IsInTransition(armsLayer_)) {
            const platform::AnimatorStateInfo next = a.GetNextAnimatorStateInfo(armsLayer_);
            armsFading = true;
            armsNext = armsOfClip(next.clipName);
            armsNextT = fraction(next.normalizedTime, next.loop);
            armsWeight = clamp01(a.GetAnimatorTransitionInfo(armsLayer_).normalizedTime);
        }
    }

    const float t = fraction(now.normalizedTime, now.loop);
    compose(motion, t, arms, armsT, drive, blend_);
    // Both composed poses share the same body motion, so this blend changes only what the arms
    // motions set.
    if (armsFading) {
        compose(motion, t, armsNext, armsNextT, drive, armsBlend_);
        lerpPose(blend_, armsBlend_, armsWeight);
    }
    if (a.IsInTransition(0)) {
        const platform::AnimatorStateInfo next = a.GetNextAnimatorStateInfo(0);
        const Motion nextMotion = motionOfClip(next.clipName);
        const float weight = clamp01(a.GetAnimatorTransitionInfo(0).normalizedTime);
        // The incoming body motion is given the arms that are being faded to, so the arms do not
        // fall back to the old pose as the body blends over.
        compose(nextMotion, fraction(next.normalizedTime, next.loop), armsFading ? armsNext : arms,
                armsFading ? armsNextT : armsT, drive, other_);
        lerpPose(blend_, other_, weight);
    }
    // The joints must be set before aiming, which measures from where the gun socket now is.
    write(blend_);

    float aimWeight = aims(arms) ? 1.0f : 0.0f;
    // Fading from an aim to relaxed arms at 0.25 leaves an aim weight of 0.75; between two aims it
    // stays at 1.
    if (armsFading) {
        aimWeight = lerp(aimWeight, aims(armsNext) ? 1.0f : 0.0f, armsWeight);
    }
    if (aimWeight > 0.0f && armsFree(motion) && aimPoint) {
        if (const std::optional<Vector3> point = aimPoint()) {
            aimUpperBody(*point, aimWeight);
        }
    }
    // Comes last because turning the spine moves the shoulders and would pull the hands off their
    // holds.
    holdOn(holdsWeight(*motions_, motion, t, drive));
}

void FigurePose::holdOn(float weight) {
    if (weight <= 0.0f) {
        return;
    }
    // The holds belong to the seat the figure's root is held by.
    platform::Transform* root = transform().parent();
    platform::Transform* seat = root ? root->parent() : nullptr;
    const HandHolds* holds = seat ? seat->gameObject().GetComponent<HandHolds>() : nullptr;
    if (!holds) {
        return;
    }
    // Each side is handled alone: a missing hand or hold leaves that arm as posed.
    reach(kUpperArmL, kLowerArmL, bones_.handL.get(), holds->left.get(), weight);
    reach(kUpperArmR, kLowerArmR, bones_.handR.get(), holds->right.get(), weight);
}

// Two turns bring the palm onto the hold: the elbow bends, in the plane the pose bent it in,
// until shoulder and palm are as far apart as shoulder and hold; then the shoulder swings the
// arm onto the hold. A hold out of reach gets the arm stretched toward it.
void FigurePose::reach(std::size_t upperSlot, std::size_t lowerSlot, platform::Transform* hand,
                       const platform::Transform* hold, float weight) {
    platform::Transform* upper = joints_[upperSlot].get();
    platform::Transform* lower = joints_[lowerSlot].get();
    if (!upper || !lower || !hand || !hold) {
        return;
    }
    // The posed turns are kept so that a partial weight can blend back toward them at the end.
    const platform::Quaternion posedUpper = upper->localRotation();
    const platform::Quaternion posedLower = lower->localRotation();
    const Vector3 shoulder = upper->position();
    const Vector3 elbow = lower->position();
    const Vector3 forearm = hand->position() - elbow;
    const float upperLength = glm::length(elbow - shoulder);
    // The forearm is counted as far as the palm, since it is the palm and not the wrist that goes
    // to the hold.
    const float lowerLength = glm::length(forearm) + kPalmReach;
    if (upperLength < 1e-4f || lowerLength < 1e-4f) {
        return;
    }
    const Vector3 towardShoulder = (shoulder - elbow) / upperLength;
    const Vector3 along = glm::normalize(forearm);
    Vector3 bendAxis = glm::cross(towardShoulder, along);
    if (glm::length(bendAxis) < 1e-4f) {
        // A straight arm: bend it as an elbow bends, forward of the body.
        bendAxis = glm::cross(towardShoulder, transform().right());
    }
    // The arm also lies along the body's right axis, so no bending plane can be found and the pose
    // stands.
    if (glm::length(bendAxis) < 1e-4f) {
        return;
    }
    bendAxis = glm::normalize(bendAxis);
    // At right angles to the upper arm, on the side the forearm already bends to, so the elbow
    // keeps its direction.
    const Vector3 inPlane = glm::cross(bendAxis, towardShoulder);
    // Limits the distance to what the two lengths can span: 0.29 and 0.31 allow 0.02 to 0.60.
    const float wanted = std::clamp(glm::length(hold->position() - shoulder),
                                    std::abs(upperLength - lowerLength), upperLength + lowerLength);
    // The law of cosines gives the angle at the elbow. With lengths 0.29 and 0.31, a distance of
    // 0.60 gives -1, a straight arm, and about 0.42 gives 0, a right angle. The clamp keeps
    // rounding from taking acos outside its range.
    const float cosine =
        std::clamp((upperLength * upperLength + lowerLength * lowerLength - wanted * wanted) /
                       (2.0f * upperLength * lowerLength),
                   -1.0f, 1.0f);
    const float bend = std::acos(cosine);
    const Vector3 bentAlong = towardShoulder * std::cos(bend) + inPlane * std::sin(bend);
    // The elbow bends first, while the elbow position read above still holds; the shoulder's turn
    // then carries the bent forearm along.
    lower->setRotation(platform::FromToRotation(along, bentAlong) * lower->rotation());
    const Vector3 palm = elbow + bentAlong * lowerLength;
    const Vector3 toHold = hold->position() - shoulder;
    // A hold right at the shoulder gives no direction to swing to, so only the elbow is bent.
    if (glm::length(toHold) > 1e-4f) {
        upper->setRotation(platform::FromToRotation(platform::Normalized(palm - shoulder),
                                                    platform::Normalized(toHold)) *
                           upper->rotation());
    }
    // Blends local turns, so the forearm's share does not depend on how far the upper arm was
    // turned.
    if (weight < 1.0f) {
        upper->setLocalRotation(platform::Slerp(posedUpper, upper->localRotation(), weight));
        lower->setLocalRotation(platform::Slerp(posedLower, lower->localRotation(), weight));
    }
}

// Turning the torso swings the hand about the small of the back, so the hand's line is taken
// again after the first turn; two passes bring it within a fraction of a degree.
bool FigurePose::armsFree(Motion motion) const {
    // When false, the arms stay as the motion sets them: compose leaves out the arms layer and
    // LateUpdate leaves out the aim.
    return motions_->motions[static_cast<std::size_t>(motion)].armsFree;
}

// Adds its turn to the spine's present one, so write must have set the spine afresh beforehand;
// otherwise the turns would pile up from frame to frame.
void FigurePose::aimUpperBody(const Vector3& point, float weight) {
    platform::Transform* spine = joints_[kSpine].get();
    platform::Transform* socket = gunSocket.get();
    if (!spine || !socket) {
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3 toPoint = point - socket->position();
        if (glm::length(toPoint) < kNearestAimPoint) {
            return;
        }
        const platform::Quaternion turn =
            platform::FromToRotation(socket->forward(), platform::Normalized(toPoint));
        const platform::Quaternion limited =
            platform::RotateTowards(platform::kIdentity, turn, kMostAimTurnDegrees);
        // Multiplied from the left because the turn was measured between world directions; on the
        // right it would act about the spine's own axes.
        spine->setRotation(platform::Slerp(platform::kIdentity, limited, weight) *
                           spine->rotation());
    }
}

// One time drives the body, the arms and the stride phase alike. A negative forward asks for the
// clip's own value. There is no blending or aiming here, but hands still go to their holds.
void FigurePose::ApplyMotion(Motion motion, float t, ArmsMotion arms, float forward) {
    MotionDrive drive;
    drive.forward =
        forward < 0.0f ? motions_->motions[static_cast<std::size_t>(motion)].clipForward : forward;
    drive.cycle = t;
    compose(motion, t, arms, t, drive, blend_);
    write(blend_);
    holdOn(holdsWeight(*motions_, motion, t, drive));
}

void FigurePose::compose(Motion motion, float t, ArmsMotion arms, float armsT,
                         const MotionDrive& drive, Pose& out) const {
    // The body comes first, because composeArms overwrites the arm angles it set.
    composeMotion(*motions_, motion, t, drive, restHips_.y, out);
    // Shooting takes its arms from the kind of gun and runs on the body's time, whatever the arms
    // layer plays and whether or not the motion leaves the arms free.
    if (motion == Motion::shoot) {
        composeArms(twoHandedGun ? ArmsMotion::rifleAim : ArmsMotion::pistolAim, t, out);
    } else if (arms != ArmsMotion::relaxed && armsFree(motion)) {
        composeArms(arms, armsT, out);
    }
}

void FigurePose::composeArms(ArmsMotion arms, float t, Pose& out) const {
    const ArmPose* pose = arms == ArmsMotion::pistolAim  ? &armPoses_.pistolAim
                          : arms == ArmsMotion::rifleAim ? &armPoses_.rifleAim
                          : arms == ArmsMotion::reload   ? &armPoses_.reload
                                                         : nullptr;
    // Relaxed arms have no pose of their own, so the angles from the body motion remain.
    if (!pose) {
        return;
    }
    auto& q = out.angles;
    q[kUpperArmR] = pose->upperArmR;
    q[kLowerArmR] = pose->lowerArmR;
    q[kUpperArmL] = pose->upperArmL;
    // Two full swings per clip: the bob peaks at t = 0.125, passes zero at 0.25 and is back at
    // zero at t = 1, so a looping clip does not jump.
    q[kUpperArmL].x += pose->leftArmBob * std::sin(t * 2.0f * kTau);
    q[kLowerArmL] = pose->lowerArmL;
    // Pitch and yaw are optional one by one; where one is absent the head keeps the body motion's
    // angle.
    if (pose->headPitch) {
        q[kHead].x = *pose->headPitch;
    }
    if (pose->headYaw) {
        q[kHead].y = *pose->headYaw;
    }
}

bool FigurePose::dueThisFrame() {
    const int every = platform::viewDetailInterval(world(), transform().position(), rates_);
    // Spread over the frames by the figure's own number, so the skipped work evens out.
    const std::int64_t slot = world().time().frameCount + GetInstanceID();
    // With an interval of 4 and an instance number of 7, the figure is posed on frames 1, 5, 9 and
    // so on. The first call always poses, so a new figure does not wait in its rest pose. The
    // interval must not be 0.
    if (posed_ && slot % every != 0) {
        return false;
    }
    posed_ = true;
    return true;
}

// Starts from the recorded rest rotation each time, so the turns that aiming and holding added to
// these joints earlier are replaced and do not build up.
void FigurePose::write(const Pose& pose) {
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (platform::Transform* joint = joints_[i].get()) {
            // Most poses leave several joints (the hands always) at rest: no turn to work out.
            const Vector3& angles = pose.angles[i];
            joint->setLocalRotation(angles == Vector3(0.0f)
                                        ? restRotation_[i]
                                        : restRotation_[i] * platform::Euler(angles));
        }
    }
    if (platform::Transform* hips = joints_[kHips].get()) {
        hips->setLocalPosition(restHips_ + pose.hipsOffset);
    }
}

}  // namespace scenes
