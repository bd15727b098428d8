#include "scenes/prefabs/FigurePose.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "scenes/prefabs/BodyPoseTable.h"

namespace scenes {
namespace {

using platform::Vector3;

constexpr float kTau = 6.2831853f;
// The torso turns at most this far to bring the gun onto its aim; a point further round (the
// body has not turned to it yet) is left to the body's own turn.
constexpr float kMostAimTurnDegrees = 80.0f;
// An aim point this close to the hand gives no line to follow.
constexpr float kNearestAimPoint = 0.3f;

// The main camera's place, looked up once a frame for all the figures of a world.
struct FigureViewer final : platform::Service {
    std::int64_t frame = -1;
    bool found = false;
    Vector3 position{0.0f};
    Vector3 forward{0.0f};
};

const FigureViewer& viewerOf(platform::World& world) {
    FigureViewer* viewer = world.services().find<FigureViewer>();
    if (!viewer) {
        viewer = &world.services().emplace<FigureViewer>();
    }
    const std::int64_t frame = world.time().frameCount;
    if (viewer->frame != frame) {
        viewer->frame = frame;
        const platform::Camera* camera = platform::Camera::main(world);
        viewer->found = camera != nullptr;
        if (camera) {
            viewer->position = camera->transform().position();
            viewer->forward = camera->forward();
        }
    }
    return *viewer;
}

// Joint slots of a pose.
enum Joint {
    kHips,
    kSpine,
    kHead,
    kUpperArmL,
    kUpperArmR,
    kLowerArmL,
    kLowerArmR,
    kHandL,
    kHandR,
    kUpperLegL,
    kUpperLegR,
    kLowerLegL,
    kLowerLegR,
    kFootL,
    kFootR,
};

struct ClipMotion {
    std::string_view clip;
    Motion motion;
};
constexpr ClipMotion kClipMotions[] = {
    {"idle", Motion::idle},
    {"walk", Motion::walk},
    {"run", Motion::run},
    {"sprint", Motion::sprint},
    {"crouch_walk", Motion::crouch},
    {"jump", Motion::jump},
    {"punch", Motion::punch},
    {"punch_2", Motion::punch2},
    {"kick", Motion::kick},
    {"kick_2", Motion::kick2},
    {"fight_idle", Motion::fightIdle},
    {"fight_walk", Motion::fightWalk},
    {"fight_punch", Motion::fightPunch},
    {"swim", Motion::swim},
    {"death", Motion::dead},
    {"car_open_door", Motion::carOpenDoor},
    {"car_get_in", Motion::carGetIn},
    {"car_close_door", Motion::carCloseDoor},
    {"car_sit", Motion::carSit},
    {"car_get_out", Motion::carGetOut},
    {"car_close_outer", Motion::carCloseDoorOutside},
    {"bike_get_on", Motion::bikeGetOn},
    {"bike_sit", Motion::bikeSit},
    {"bike_get_off", Motion::bikeGetOff},
    {"hands_up", Motion::handsUp},
    {"cheer", Motion::cheer},
    {"flee_run", Motion::flee},
    {"shoot", Motion::shoot},
};

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
float smooth(float v) {
    v = clamp01(v);
    return v * v * (3.0f - 2.0f * v);
}
// A hump that peaks at 1 when `t` is `at` and is 0 further than `width` away.
float bell(float t, float at, float width) {
    const float d = (t - at) / width;
    return d <= -1.0f || d >= 1.0f ? 0.0f : 0.5f + 0.5f * std::cos(d * 3.1415927f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Whether the motion leaves the arms free for the upper-body layer's aiming and reloading.
bool armsFree(Motion m) {
    switch (m) {
        case Motion::idle:
        case Motion::walk:
        case Motion::run:
        case Motion::sprint:
        case Motion::crouch:
        case Motion::jump:
            return true;
        default:
            return false;
    }
}

bool aims(ArmsMotion arms) {
    return arms == ArmsMotion::pistolAim || arms == ArmsMotion::rifleAim;
}

bool isLocomotion(Motion m) {
    return m == Motion::idle || m == Motion::walk || m == Motion::run;
}

// How fast a figure seems to move in a locomotion clip when the controller has no "Forward".
float forwardOfClip(Motion m) {
    switch (m) {
        case Motion::walk:
        case Motion::fightWalk:
            return 0.5f;
        case Motion::run:
        case Motion::flee:
            return 1.0f;
        case Motion::sprint:
            return 1.3f;
        default:
            return 0.0f;
    }
}

void lerpPose(auto& into, const auto& other, float w) {
    for (std::size_t i = 0; i < into.angles.size(); ++i) {
        into.angles[i] += (other.angles[i] - into.angles[i]) * w;
    }
    into.hipsOffset += (other.hipsOffset - into.hipsOffset) * w;
}

float fraction(float normalizedTime, bool loop) {
    return loop ? normalizedTime - std::floor(normalizedTime) : clamp01(normalizedTime);
}

}  // namespace

Motion motionOfClip(std::string_view clip) {
    for (const ClipMotion& entry : kClipMotions) {
        if (entry.clip == clip) {
            return entry.motion;
        }
    }
    return Motion::idle;
}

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
    captureRest();
    if (const auto* table = world().services().find<ArmPoseTable>()) {
        armPoses_ = table->poses;
    }
    if (const auto* table = world().services().find<BodyPoseTable>()) {
        rates_ = table->rates;
    }
    if (platform::Transform* parent = transform().parent()) {
        animator_ = parent->gameObject().GetComponent<platform::Animator>();
    }
    if (!animator_) {
        platform::Log::Warning("FigurePose of " + gameObject().name() +
                               ": no animator on the body; the figure keeps its rest pose");
        return;
    }
    if (const auto& controller = animator_->runtimeAnimatorController()) {
        forwardParam_ = controller->findParameter("Forward");
        turnParam_ = controller->findParameter("Turn");
        crouchParam_ = controller->findParameter("Crouch");
        groundParam_ = controller->findParameter("OnGround");
        for (std::size_t i = 1; i < controller->layers.size(); ++i) {
            if (controller->layers[i].name == "Upper Body") {
                armsLayer_ = static_cast<int>(i);
            }
        }
    }
}

void FigurePose::captureRest() {
    joints_ = {bones_.hips,      bones_.spine,     bones_.neck,      bones_.upperArmL,
               bones_.upperArmR, bones_.lowerArmL, bones_.lowerArmR, bones_.handL,
               bones_.handR,     bones_.upperLegL, bones_.upperLegR, bones_.lowerLegL,
               bones_.lowerLegR, bones_.footL,     bones_.footR};
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (joints_[i]) {
            restRotation_[i] = joints_[i]->localRotation();
        }
    }
    if (bones_.hips) {
        restHips_ = bones_.hips->localPosition();
    }
    // The hips sit just above the hip joints, so their height stands for the leg's length.
    legLength_ = restHips_.y * 0.95f;
}

void FigurePose::LateUpdate() {
    if (!animator_ || !animator_->runtimeAnimatorController()) {
        return;
    }
    const platform::Animator& a = *animator_;
    Drive drive;
    drive.forward = forwardParam_ >= 0 ? a.GetFloat("Forward") : -1.0f;
    drive.turn = turnParam_ >= 0 ? a.GetFloat("Turn") : 0.0f;
    drive.crouch = crouchParam_ >= 0 && a.GetBool("Crouch");
    const bool grounded = groundParam_ < 0 || a.GetBool("OnGround");

    const platform::AnimatorStateInfo now = a.GetCurrentAnimatorStateInfo(0);
    Motion motion = motionOfClip(now.clipName);
    if (isLocomotion(motion) && drive.crouch) {
        motion = Motion::crouch;
    } else if (isLocomotion(motion) && !grounded) {
        motion = Motion::jump;
    }
    if (drive.forward < 0.0f) {
        drive.forward = forwardOfClip(motion);
    }

    // The stride phase runs at the pace of the speed, so the feet neither skate nor stamp.
    const float speed = drive.forward;
    const float stridesPerSecond = speed < 0.05f ? 0.0f : 0.75f + 0.7f * clamp01(speed);
    cycle_ += stridesPerSecond * world().time().deltaTime;
    cycle_ -= std::floor(cycle_);
    drive.cycle = cycle_;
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
    if (armsFading) {
        compose(motion, t, armsNext, armsNextT, drive, armsBlend_);
        lerpPose(blend_, armsBlend_, armsWeight);
    }
    if (a.IsInTransition(0)) {
        const platform::AnimatorStateInfo next = a.GetNextAnimatorStateInfo(0);
        const Motion nextMotion = motionOfClip(next.clipName);
        const float weight = clamp01(a.GetAnimatorTransitionInfo(0).normalizedTime);
        compose(nextMotion, fraction(next.normalizedTime, next.loop), armsFading ? armsNext : arms,
                armsFading ? armsNextT : armsT, drive, other_);
        lerpPose(blend_, other_, weight);
    }
    write(blend_);

    float aimWeight = aims(arms) ? 1.0f : 0.0f;
    if (armsFading) {
        aimWeight = lerp(aimWeight, aims(armsNext) ? 1.0f : 0.0f, armsWeight);
    }
    if (aimWeight > 0.0f && armsFree(motion) && aimPoint) {
        if (const std::optional<Vector3> point = aimPoint()) {
            aimUpperBody(*point, aimWeight);
        }
    }
}

// Turning the torso swings the hand about the small of the back, so the hand's line is taken
// again after the first turn; two passes bring it within a fraction of a degree.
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
        spine->setRotation(platform::Slerp(platform::kIdentity, limited, weight) *
                           spine->rotation());
    }
}

void FigurePose::ApplyMotion(Motion motion, float t, ArmsMotion arms, float forward) {
    Drive drive;
    drive.forward = forward < 0.0f ? forwardOfClip(motion) : forward;
    drive.cycle = t;
    compose(motion, t, arms, t, drive, blend_);
    write(blend_);
}

void FigurePose::compose(Motion motion, float t, ArmsMotion arms, float armsT, const Drive& drive,
                         Pose& out) const {
    composeBody(motion, t, drive, out);
    if (motion == Motion::shoot) {
        composeArms(twoHandedGun ? ArmsMotion::rifleAim : ArmsMotion::pistolAim, t, out);
    } else if (arms != ArmsMotion::relaxed && armsFree(motion)) {
        composeArms(arms, armsT, out);
    }
}

void FigurePose::composeBody(Motion motion, float t, const Drive& drive, Pose& out) const {
    auto& q = out.angles;
    q.fill(Vector3(0.0f));
    out.hipsOffset = Vector3(0.0f);
    const float hipsY = restHips_.y;
    const float seatDrop = hipsY * kSeatedDrop;

    // Shared pieces -------------------------------------------------------------------
    const auto stride = [&](float amount, float phase, float armSwing) {
        // amount: 0 standing to 1 running; phase in strides.
        const float c = phase * kTau;
        const float legSwing = lerp(8.0f, 42.0f, clamp01(amount));
        const float kneeLift = lerp(10.0f, 85.0f, clamp01(amount));
        q[kUpperLegL].x = -legSwing * std::sin(c);
        q[kUpperLegR].x = legSwing * std::sin(c);
        q[kLowerLegL].x = 4.0f + kneeLift * std::max(0.0f, std::cos(c));
        q[kLowerLegR].x = 4.0f + kneeLift * std::max(0.0f, -std::cos(c));
        q[kUpperArmL].x = armSwing * std::sin(c);
        q[kUpperArmR].x = -armSwing * std::sin(c);
        const float elbow = lerp(12.0f, 85.0f, clamp01(amount));
        q[kLowerArmL].x = -elbow;
        q[kLowerArmR].x = -elbow;
        q[kUpperArmL].z = -4.0f;
        q[kUpperArmR].z = 4.0f;
        q[kSpine].x = lerp(2.0f, 12.0f, clamp01(amount));
        q[kSpine].y = 6.0f * amount * std::sin(c);
        out.hipsOffset.y = -0.03f * amount * hipsY * std::abs(std::cos(c));
    };
    const auto guard = [&] {
        q[kUpperArmL].x = -45.0f;
        q[kUpperArmR].x = -45.0f;
        q[kUpperArmL].z = 12.0f;
        q[kUpperArmR].z = -12.0f;
        q[kLowerArmL].x = -115.0f;
        q[kLowerArmR].x = -115.0f;
        q[kSpine].x = 8.0f;
    };
    // Jab with one arm: the upper arm lifts level and the elbow straightens at the peak.
    const auto jab = [&](int upper, int lower, float amount, float twist) {
        q[upper].x = lerp(q[upper].x, -88.0f, amount);
        q[upper].z = lerp(q[upper].z, 0.0f, amount);
        q[lower].x = lerp(q[lower].x, -4.0f, amount);
        q[kSpine].y += twist * amount;
    };
    const auto seated = [&](float amount) {
        // Thighs 10 degrees above level, shins 50 degrees forward of upright, back reclined:
        // the hips drop by kSeatedDrop of their height, which these angles give.
        q[kUpperLegL].x = lerp(q[kUpperLegL].x, -100.0f, amount);
        q[kUpperLegR].x = lerp(q[kUpperLegR].x, -100.0f, amount);
        q[kLowerLegL].x = lerp(q[kLowerLegL].x, 50.0f, amount);
        q[kLowerLegR].x = lerp(q[kLowerLegR].x, 50.0f, amount);
        q[kSpine].x = lerp(q[kSpine].x, -24.0f, amount);
        out.hipsOffset.y = lerp(out.hipsOffset.y, -seatDrop, amount);
    };
    const auto steering = [&](float amount, float turn) {
        q[kUpperArmL].x = lerp(q[kUpperArmL].x, -55.0f + 12.0f * turn, amount);
        q[kUpperArmR].x = lerp(q[kUpperArmR].x, -55.0f - 12.0f * turn, amount);
        q[kUpperArmL].z = lerp(q[kUpperArmL].z, 10.0f, amount);
        q[kUpperArmR].z = lerp(q[kUpperArmR].z, -10.0f, amount);
        q[kLowerArmL].x = lerp(q[kLowerArmL].x, -35.0f, amount);
        q[kLowerArmR].x = lerp(q[kLowerArmR].x, -35.0f, amount);
    };
    const auto astride = [&](float amount) {
        // Knees bent high beside the tank, shins back to the pegs under the saddle, the back
        // leaning forward and the arms reaching down to the bars: the hips drop by
        // kAstrideDrop of their height onto the saddle.
        q[kUpperLegL].x = lerp(q[kUpperLegL].x, -73.0f, amount);
        q[kUpperLegR].x = lerp(q[kUpperLegR].x, -73.0f, amount);
        q[kUpperLegL].z = lerp(q[kUpperLegL].z, -18.0f, amount);
        q[kUpperLegR].z = lerp(q[kUpperLegR].z, 18.0f, amount);
        q[kLowerLegL].x = lerp(q[kLowerLegL].x, 104.0f, amount);
        q[kLowerLegR].x = lerp(q[kLowerLegR].x, 104.0f, amount);
        q[kSpine].x = lerp(q[kSpine].x, 34.0f, amount);
        q[kUpperArmL].x = lerp(q[kUpperArmL].x, -88.0f, amount);
        q[kUpperArmR].x = lerp(q[kUpperArmR].x, -88.0f, amount);
        q[kUpperArmL].z = lerp(q[kUpperArmL].z, -14.0f, amount);
        q[kUpperArmR].z = lerp(q[kUpperArmR].z, 14.0f, amount);
        q[kLowerArmL].x = lerp(q[kLowerArmL].x, -18.0f, amount);
        q[kLowerArmR].x = lerp(q[kLowerArmR].x, -18.0f, amount);
        out.hipsOffset.y = lerp(out.hipsOffset.y, -hipsY * kAstrideDrop, amount);
    };
    const auto breathe = [&](float phase) {
        q[kSpine].x = 1.5f + 1.5f * std::sin(phase * kTau);
        q[kUpperArmL].z = -5.0f;
        q[kUpperArmR].z = 5.0f;
        q[kLowerArmL].x = -8.0f;
        q[kLowerArmR].x = -8.0f;
    };

    switch (motion) {
        case Motion::idle:
            if (drive.forward > 0.08f) {
                stride(drive.forward * 2.0f * 0.5f, drive.cycle, 22.0f * drive.forward * 2.0f);
            } else {
                breathe(t);
            }
            break;
        case Motion::walk:
        case Motion::run: {
            const float amount = clamp01(drive.forward);
            stride(amount, drive.cycle, lerp(18.0f, 50.0f, amount));
            break;
        }
        case Motion::sprint:
            stride(1.0f, drive.cycle, 70.0f);
            q[kSpine].x = 20.0f;
            q[kHead].x = -12.0f;
            break;
        case Motion::flee:
            stride(1.0f, drive.cycle, 30.0f);
            q[kUpperArmL].z = -70.0f - 25.0f * std::sin(drive.cycle * kTau);
            q[kUpperArmR].z = 70.0f - 25.0f * std::sin(drive.cycle * kTau);
            q[kLowerArmL].x = -60.0f;
            q[kLowerArmR].x = -60.0f;
            break;
        case Motion::crouch:
            stride(clamp01(drive.forward) * 0.35f, drive.cycle, 10.0f);
            q[kUpperLegL].x -= 70.0f;
            q[kUpperLegR].x -= 70.0f;
            q[kLowerLegL].x += 105.0f;
            q[kLowerLegR].x += 105.0f;
            q[kSpine].x = 25.0f;
            q[kHead].x = -20.0f;
            out.hipsOffset.y = -legLength_ * 0.38f;
            break;
        case Motion::jump: {
            const float tuck = bell(t, 0.45f, 0.45f);
            q[kUpperLegL].x = -50.0f * tuck - 10.0f;
            q[kUpperLegR].x = -20.0f * tuck;
            q[kLowerLegL].x = 80.0f * tuck + 10.0f;
            q[kLowerLegR].x = 50.0f * tuck + 10.0f;
            q[kUpperArmL].x = -40.0f;
            q[kUpperArmR].x = -40.0f;
            q[kUpperArmL].z = -35.0f;
            q[kUpperArmR].z = 35.0f;
            q[kLowerArmL].x = -30.0f;
            q[kLowerArmR].x = -30.0f;
            break;
        }
        case Motion::punch:
        case Motion::punch2: {
            // Two blows per clip, where its sounds fall.
            guard();
            const bool rightFirst = motion == Motion::punch;
            const float first = bell(t, 0.43f, 0.14f);
            const float second = bell(t, 0.86f, 0.14f);
            jab(rightFirst ? kUpperArmR : kUpperArmL, rightFirst ? kLowerArmR : kLowerArmL, first,
                rightFirst ? -18.0f : 18.0f);
            jab(rightFirst ? kUpperArmL : kUpperArmR, rightFirst ? kLowerArmL : kLowerArmR, second,
                rightFirst ? 18.0f : -18.0f);
            q[kUpperLegL].x = -12.0f;
            q[kUpperLegR].x = 10.0f;
            q[kLowerLegL].x = 10.0f;
            q[kLowerLegR].x = 12.0f;
            break;
        }
        case Motion::kick: {
            // A front kick with the right leg: chamber the knee, snap it straight, recover.
            guard();
            const float chamber = bell(t, 0.42f, 0.3f);
            const float snap = bell(t, 0.6f, 0.16f);
            q[kUpperLegR].x = -85.0f * std::max(chamber, snap);
            q[kLowerLegR].x = 100.0f * chamber * (1.0f - snap) + 5.0f;
            q[kFootR].x = 30.0f * snap;
            q[kSpine].x = 8.0f - 22.0f * snap;
            q[kLowerLegL].x = 8.0f;
            break;
        }
        case Motion::kick2: {
            // A side kick with the left leg out to the side.
            guard();
            const float lift = bell(t, 0.55f, 0.3f);
            q[kUpperLegL].z = -75.0f * lift;
            q[kUpperLegL].x = -25.0f * lift;
            q[kLowerLegL].x = 60.0f * lift * (1.0f - bell(t, 0.58f, 0.12f)) + 5.0f;
            q[kHips].z = 20.0f * lift;
            q[kSpine].z = 10.0f * lift;
            q[kLowerLegR].x = 10.0f;
            break;
        }
        case Motion::fightIdle:
            guard();
            q[kUpperLegL].x = -10.0f;
            q[kUpperLegR].x = 12.0f;
            q[kLowerLegL].x = 14.0f;
            q[kLowerLegR].x = 14.0f;
            out.hipsOffset.y = -0.03f * hipsY * (1.0f + std::sin(t * 2.0f * kTau)) * 0.5f;
            break;
        case Motion::fightWalk:
            stride(0.45f, drive.cycle, 0.0f);
            guard();
            break;
        case Motion::fightPunch:
            guard();
            jab(kUpperArmR, kLowerArmR, bell(t, 0.25f, 0.2f), -16.0f);
            jab(kUpperArmL, kLowerArmL, bell(t, 0.75f, 0.2f), 16.0f);
            q[kUpperLegL].x = -10.0f;
            q[kUpperLegR].x = 12.0f;
            break;
        case Motion::swim: {
            // Face down, arms in a crawl half a stroke apart, legs fluttering.
            q[kHips].x = 82.0f;
            q[kHead].x = -55.0f;
            q[kUpperArmL].x = -360.0f * t;
            q[kUpperArmR].x = -360.0f * t - 180.0f;
            q[kLowerArmL].x = -20.0f;
            q[kLowerArmR].x = -20.0f;
            const float kick = std::sin(t * 3.0f * kTau);
            q[kUpperLegL].x = 14.0f * kick;
            q[kUpperLegR].x = -14.0f * kick;
            q[kLowerLegL].x = 10.0f + 8.0f * kick;
            q[kLowerLegR].x = 10.0f - 8.0f * kick;
            q[kFootL].x = 50.0f;
            q[kFootR].x = 50.0f;
            out.hipsOffset.y = -hipsY * 0.55f;
            break;
        }
        case Motion::dead: {
            // Falls backwards over the first two thirds of the clip, then lies still.
            const float fall = smooth(t * 1.5f);
            q[kHips].x = -88.0f * fall;
            q[kHead].x = -10.0f * fall;
            q[kUpperArmL].z = -75.0f * fall;
            q[kUpperArmR].z = 60.0f * fall;
            q[kLowerArmL].x = -25.0f * fall;
            q[kUpperLegL].z = -10.0f * fall;
            q[kUpperLegR].z = 6.0f * fall;
            q[kLowerLegR].x = 25.0f * fall;
            q[kUpperLegR].x = -20.0f * fall;
            out.hipsOffset.y = -(hipsY - 0.11f * hipsY) * fall;
            out.hipsOffset.z = -legLength_ * 0.9f * fall;
            break;
        }
        case Motion::carOpenDoor:
            breathe(t);
            q[kUpperArmL].z = -55.0f * smooth(t * 2.0f);
            q[kUpperArmL].x = -45.0f * smooth(t * 2.0f);
            q[kLowerArmL].x = -30.0f;
            q[kSpine].y = -15.0f * smooth(t * 2.0f);
            break;
        case Motion::carGetIn:
            breathe(0.0f);
            seated(smooth(t));
            steering(smooth(t * 1.4f - 0.4f), 0.0f);
            break;
        case Motion::carCloseDoor:
            seated(1.0f);
            steering(1.0f, 0.0f);
            q[kUpperArmL].z = -60.0f * bell(t, 0.45f, 0.45f);
            q[kUpperArmL].x -= 10.0f * bell(t, 0.45f, 0.45f);
            break;
        case Motion::carSit:
            seated(1.0f);
            steering(1.0f, drive.turn);
            q[kSpine].z = -4.0f * drive.turn;
            break;
        case Motion::carGetOut:
            breathe(0.0f);
            seated(1.0f - smooth(t));
            steering(1.0f - smooth(t * 1.4f), 0.0f);
            break;
        case Motion::carCloseDoorOutside:
            breathe(t);
            q[kUpperArmR].x = -70.0f * bell(t, 0.5f, 0.45f);
            q[kUpperArmR].z = 30.0f * bell(t, 0.5f, 0.45f);
            q[kLowerArmR].x = -15.0f;
            q[kSpine].y = 20.0f * bell(t, 0.5f, 0.45f);
            break;
        case Motion::bikeGetOn:
            breathe(0.0f);
            astride(smooth(t));
            q[kUpperLegR].z += 70.0f * bell(t, 0.45f, 0.35f);
            break;
        case Motion::bikeSit:
            astride(1.0f);
            q[kSpine].z = -6.0f * drive.turn;
            break;
        case Motion::bikeGetOff:
            breathe(0.0f);
            astride(1.0f - smooth(t));
            q[kUpperLegR].z += 70.0f * bell(t, 0.55f, 0.35f);
            break;
        case Motion::handsUp:
            q[kUpperArmL].z = -158.0f;
            q[kUpperArmR].z = 158.0f;
            q[kLowerArmL].z = -25.0f;
            q[kLowerArmR].z = 25.0f;
            q[kHead].x = 5.0f + 3.0f * std::sin(t * kTau);
            break;
        case Motion::cheer: {
            const float wave = std::sin(t * 2.0f * kTau);
            q[kUpperArmL].z = -150.0f - 15.0f * wave;
            q[kUpperArmR].z = 150.0f - 15.0f * wave;
            q[kLowerArmL].x = -20.0f;
            q[kLowerArmR].x = -20.0f;
            out.hipsOffset.y = 0.04f * hipsY * std::abs(std::sin(t * 2.0f * kTau));
            break;
        }
        case Motion::shoot:
            breathe(t);
            q[kUpperLegL].x = -8.0f;
            q[kUpperLegR].x = 10.0f;
            break;
    }

    q[kSpine].z += -6.0f * drive.turn;
    q[kHead].y += 12.0f * drive.turn;
    // Seated and crouched feet stay flat on the floor.
    if (motion != Motion::swim && motion != Motion::dead) {
        q[kFootL].x -= q[kUpperLegL].x + q[kLowerLegL].x;
        q[kFootR].x -= q[kUpperLegR].x + q[kLowerLegR].x;
        if (motion == Motion::kick) {
            q[kFootR].x = 30.0f * bell(t, 0.6f, 0.16f);
        }
    }
}

void FigurePose::composeArms(ArmsMotion arms, float t, Pose& out) const {
    const ArmPose* pose = arms == ArmsMotion::pistolAim  ? &armPoses_.pistolAim
                          : arms == ArmsMotion::rifleAim ? &armPoses_.rifleAim
                          : arms == ArmsMotion::reload   ? &armPoses_.reload
                                                         : nullptr;
    if (!pose) {
        return;
    }
    auto& q = out.angles;
    q[kUpperArmR] = pose->upperArmR;
    q[kLowerArmR] = pose->lowerArmR;
    q[kUpperArmL] = pose->upperArmL;
    q[kUpperArmL].x += pose->leftArmBob * std::sin(t * 2.0f * kTau);
    q[kLowerArmL] = pose->lowerArmL;
    if (pose->headPitch) {
        q[kHead].x = *pose->headPitch;
    }
    if (pose->headYaw) {
        q[kHead].y = *pose->headYaw;
    }
}

bool FigurePose::dueThisFrame() {
    const FigureViewer& viewer = viewerOf(world());
    int every = 1;
    if (viewer.found) {
        const Vector3 offset = transform().position() - viewer.position;
        const float distanceSquared = glm::dot(offset, offset);
        const float full = rates_.fullRateDistance;
        const float half = rates_.halfRateDistance;
        if (distanceSquared > full * full) {
            const bool behind = glm::dot(offset, viewer.forward) < 0.0f;
            every =
                !behind && distanceSquared <= half * half ? rates_.halfRateEvery : rates_.farEvery;
        }
    }
    // Spread over the frames by the figure's own number, so the skipped work evens out.
    const std::int64_t slot = world().time().frameCount + GetInstanceID();
    if (posed_ && slot % every != 0) {
        return false;
    }
    posed_ = true;
    return true;
}

void FigurePose::write(const Pose& pose) {
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (platform::Transform* joint = joints_[i].get()) {
            joint->setLocalRotation(restRotation_[i] * platform::Euler(pose.angles[i]));
        }
    }
    if (platform::Transform* hips = joints_[kHips].get()) {
        hips->setLocalPosition(restHips_ + pose.hipsOffset);
    }
}

}  // namespace scenes
