#pragma once

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/kits/motor/CharacterControls.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Animator;
class CapsuleCollider;
class Collider;
class PhysicsWorld;
class Rigidbody;
struct Collision;

/// The third-person character motor: turns, moves, jumps and crouches a character on a
/// dynamic rigid body with a capsule, and writes its locomotion parameters to the animator.
///
/// Callers hand it `CharacterControls`: every physics step from FixedUpdate (the player), or
/// now and then from a routine or frame update (a pedestrian's decision pass). The motor acts
/// once per physics step, after every FixedUpdate (see MotorPass), on the controls given:
/// those given inside a step hold for that step only, so a step without any stands the
/// character still; those given outside a step hold for `m_RequestHoldTime`, so an occasional
/// caller moves smoothly in between, then the character comes to rest. The object needs a
/// Rigidbody (its rotation is locked here), a CapsuleCollider along Y whose bottom is the
/// character's feet, and an Animator (optional: without it only the body moves). Disabling
/// the motor stops the character where it stands.
///
/// Animator parameters: "Forward" (0 idle, 0.5 walk, 1 run), "Turn" (radians still to turn),
/// "OnGround", "Crouch", "Jump" (vertical speed while airborne), "JumpLeg" (which foot leads,
/// −1 or 1 scaled by "Forward").
class ThirdPersonCharacter : public Behaviour {
  public:
    /// Hands over what the character is to do (see the class comment for how long it holds).
    /// A move that is not finite is logged and taken as standing still. Ignored while the
    /// motor is disabled.
    void setControls(const CharacterControls& controls);
    /// The controls last handed over (a jump is cleared once acted on).
    const CharacterControls& controls() const { return controls_; }
    /// Whether the feet were on walkable ground at the last physics step.
    bool isGrounded() const { return grounded_; }
    /// Whether the capsule is in its crouched (shortened) shape.
    bool isCrouching() const { return crouching_; }
    /// Casts for the ground under the feet only every `steps`-th physics step (1, the
    /// default: every step; values below 1 count as 1) while the character stands or walks on
    /// level ground; in between it stands on the last cast, carried along by its own rise.
    /// Kerbs are looked for every step, and slopes, edges, climbs and falls cast every step.
    /// For figures far from the view, whose ground casts are most of their motor's cost.
    void setGroundProbeInterval(int steps);
    /// Steps between two ground casts.
    int groundProbeInterval() const { return probeInterval_; }

    // Tuning; the scene author may change any of these.
    float m_MovingTurnSpeed = 360.0f;      ///< degrees per second per radian left, at full speed
    float m_StationaryTurnSpeed = 180.0f;  ///< the same, standing still
    float m_WalkSpeed = 1.6f;              ///< m/s at "Forward" 0.5
    float m_RunSpeed = 4.0f;               ///< m/s at "Forward" 1
    float m_SprintSpeedMultiplier = 1.5f;  ///< scales the ground speed while sprinting
    float m_CrouchSpeedFactor = 0.5f;      ///< ground speed while crouched, as a share
    float m_JumpPower = 6.0f;              ///< upward speed of a jump, m/s
    float m_GravityMultiplier = 2.0f;      ///< gravity while airborne, times the world's
    float m_AirControl = 6.0f;             ///< m/s² of horizontal steering while airborne
    float m_GroundCheckDistance = 0.2f;    ///< gap below the feet still counted as ground, m
    float m_StepHeight = 0.3f;             ///< highest kerb or stair climbed without a jump, m
    float m_StepClimbSpeed = 2.5f;         ///< upward speed while climbing a step, m/s
    float m_MaxSlope = 50.0f;              ///< steepest walkable ground, degrees
    float m_CrouchHeight = 0.5f;           ///< crouched capsule height as a share of standing
    float m_RequestHoldTime = 0.25f;       ///< seconds a request from outside a step acts
    float m_SleepAfterRest = 0.5f;         ///< seconds standing still before the body sleeps
    int m_GroundLayers = kDefaultRaycastLayers;  ///< layers the feet, kerbs and ceilings see

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

  private:
    friend class MotorPass;

    struct Wall {
        Vector3 normal;  // horizontal, pointing away from the wall
        float rise;      // height of the contact above the feet, m
    };
    struct Ground {
        bool found = false;  // walkable ground within reach
        float gap = 0.0f;    // feet height above it (negative: it is above the feet)
        Vector3 normal{0.0f, 1.0f, 0.0f};
    };
    // The last ground cast, kept to stand in for the casts of the steps between.
    struct Probe {
        bool valid = false;
        Vector3 feet{0.0f};  // where the feet were
        Ground ground;
    };

    bool bind();
    void step();
    void runStep(const CharacterControls& controls);
    Ground probeGround(const Vector3& feet) const;
    bool carriesProbe(const Vector3& feet) const;
    static float stepLookAhead(float speed);
    float stepUpAhead(const Vector3& feet, const Vector3& direction, float speed,
                      const Ground& ground) const;
    Vector3 groundVelocity(const Vector3& wanted, const Ground& ground, float step, float speed,
                           float dt) const;
    Vector3 airVelocity(const Vector3& wanted, const Vector3& current, float dt) const;
    bool restsAsleep(const CharacterControls& request, float dt);
    bool restedLongEnough(bool standing, float dt);
    bool headroomFor(float height) const;
    void applyCapsule(bool crouched);
    void recordWalls(const Collision& collision);
    void writeAnimator(float forward, float turn, float verticalSpeed, float speed, float dt);
    std::optional<RaycastHit> rayIgnoringSelf(const Vector3& origin, const Vector3& direction,
                                              float distance) const;
    std::optional<RaycastHit> sphereIgnoringSelf(const Vector3& origin, float radius,
                                                 const Vector3& direction, float distance) const;
    bool isOwn(const Collider& collider) const;
    float capsuleRadius() const;
    float capsuleHeight() const;
    Vector3 feet() const;

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    PhysicsWorld* physics_ = nullptr;  // the world's physics service (lives as long as it)
    bool bound_ = false;               // parts looked up (successfully or not)
    bool reportedMissing_ = false;
    bool reportedBadMove_ = false;
    float standingHeight_ = 2.0f;  // capsule as the scene built it
    Vector3 standingCenter_{0.0f, 1.0f, 0.0f};

    CharacterControls controls_;   // the last controls, acted on until they expire
    double controlsUntil_ = -1.0;  // last fixed-step time they act in
    bool grounded_ = true;
    bool crouching_ = false;
    double jumpLockUntil_ = -1.0;  // ground is ignored until then, so a jump can leave it
    float stridePhase_ = 0.0f;     // 0..1 through a two-step cycle, for "JumpLeg"
    std::vector<Wall> walls_;      // steep contacts of the last step, to slide along
    int serial_ = -1;              // this motor's number in its world's pass, once enabled
    int probeInterval_ = 1;        // steps between two ground casts
    int probeCountdown_ = 0;       // steps left until the next cast
    Probe probe_;
    float restedFor_ = 0.0f;   // seconds stood still on the ground with nothing asked
    bool putToSleep_ = false;  // this motor sent its body to sleep and has not moved it since
};

}  // namespace platform
