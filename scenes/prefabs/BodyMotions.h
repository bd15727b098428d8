#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "scenes/prefabs/Motion.h"

namespace scenes {

/// The joints a whole-body pose turns, in the order a pose stores them. `head` turns the neck,
/// which carries the head.
enum class PoseJoint : std::uint8_t {
    hips,
    spine,
    head,
    upperArmL,
    upperArmR,
    lowerArmL,
    lowerArmR,
    handL,
    handR,
    upperLegL,
    upperLegR,
    lowerLegL,
    lowerLegR,
    footL,
    footR,
};
inline constexpr int kPoseJointCount = 15;
/// The slot after the joints: the hips' shift from their rest place.
inline constexpr int kHipsShiftSlot = kPoseJointCount;

/// A figure's pose: local Euler angles (degrees) of every joint over its rest rotation, and how
/// far the hips move from their rest place (metres).
struct BodyPose {
    std::array<platform::Vector3, kPoseJointCount> angles{};
    platform::Vector3 hipsOffset{0.0f};
};

/// One number of a layer's weight; a weight is the product of its factors.
struct PoseFactor {
    enum class Kind : std::uint8_t {
        constant,      ///< `a`
        forward,       ///< the motor's forward amount
        forward01,     ///< the forward amount held to 0..1
        turn,          ///< the motor's turn, -1..1
        amount,        ///< inside a piece: the amount it was called with
        amount01,      ///< that amount held to 0..1
        clipTime,      ///< the clip's normalised time, 0..1
        wave,          ///< `wave` of `a` turns per cycle of `clock`
        bell,          ///< a hump over clip time peaking at 1 at `a`, 0 further than `b` away
        ramp,          ///< eases from 0 at clip time `a` to 1 at `b`
        forwardAbove,  ///< 1 while the forward amount is above `a`, else 0
    };
    enum class Wave : std::uint8_t { sin, cos, cosPositive, cosNegative, absCos, absSin };
    enum class Clock : std::uint8_t { clip, stride };

    Kind kind = Kind::constant;
    Wave wave = Wave::sin;
    Clock clock = Clock::clip;
    bool invert = false;  ///< one minus the value
    float a = 1.0f;
    float b = 0.0f;
};

/// One value a layer lays on a pose: an axis of a joint (or of the hips' shift, in shares
/// of the hips' rest height).
struct PoseValue {
    std::uint8_t slot = 0;  ///< a `PoseJoint`, or `kHipsShiftSlot`
    std::uint8_t axis = 0;  ///< 0 x, 1 y, 2 z
    float value = 0.0f;
};

/// One step of a motion: values laid on the pose so far, scaled by a weight, or a piece (a
/// shared list of layers) played at an amount.
struct PoseLayer {
    enum class Mode : std::uint8_t {
        add,       ///< adds weight × value
        set,       ///< replaces with weight × value
        blend,     ///< moves the pose towards the value by the weight
        furthest,  ///< weight × value where that is further from zero than the pose
        piece,     ///< plays `piece` with its `amount` factors = `by`
    };
    Mode mode = Mode::add;
    std::vector<PoseValue> values;
    std::vector<PoseFactor> by;    ///< the weight (a piece's amount); empty is 1
    std::vector<PoseFactor> when;  ///< the layer counts only while this is above 0; empty always
    int piece = -1;                ///< index into `BodyMotions::pieces`
    bool fixedClipTime = false;    ///< the piece is played at `clipTime` instead of the clip's
    float clipTime = 0.0f;
};

/// A motion: its layers from the rest pose, and which feet stay flat on the floor.
struct MotionLayers {
    std::vector<PoseLayer> layers;
    bool flatFootL = true;
    bool flatFootR = true;
    /// How fast the figure seems to move in it when its controller has no "Forward".
    float clipForward = 0.0f;
    /// Whether the upper-body layer's aiming and reloading poses may lie over it.
    bool armsFree = false;
    /// Whether the hands take hold of the seat's hand holds (a motorbike's grips), and how
    /// firmly: `holdsBy`'s product (empty is 1), from 0 (the posed arms) to 1 (on the holds).
    bool holds = false;
    std::vector<PoseFactor> holdsBy;
};

/// How fast the stride's phase runs: at the pace of the forward amount, so the feet neither
/// skate nor stamp.
struct StridePace {
    float stillBelow = 0.05f;        ///< below this forward amount the stride stands still
    float stridesPerSecond = 0.75f;  ///< strides a second when just moving
    float stridesPerForward = 0.7f;  ///< strides a second added per forward amount, up to 1
};

/// A named list of layers that motions share.
struct PosePiece {
    std::string name;
    std::vector<PoseLayer> layers;
};

/// The whole-body motions as layers of keyed poses (`assets/poses.json`, documented in
/// `assets/poses.md`).
struct BodyMotions {
    std::vector<PosePiece> pieces;
    std::array<MotionLayers, kMotionCount> motions;
    std::vector<PoseLayer> everyMotion;  ///< laid over every motion after its own layers
    StridePace stridePace;
};

/// The built-in motions (the same as the shipped file), shared by every figure using them.
std::shared_ptr<const BodyMotions> builtInBodyMotions();

/// What a motion's posing reads besides the clip's time.
struct MotionDrive {
    float forward = 0.0f;
    float turn = 0.0f;
    float cycle = 0.0f;  ///< locomotion phase, in strides
};

/// How firmly the hands hold the seat's hand holds in `motion` at clip time `t`: 0 for a
/// motion that does not hold them.
float holdsWeight(const BodyMotions& motions, Motion motion, float t, const MotionDrive& drive);

/// Poses `out` for `motion` at clip time `t` (0..1) of a figure whose hips stand
/// `hipsHeight` above its feet. Allocates nothing.
void composeMotion(const BodyMotions& motions, Motion motion, float t, const MotionDrive& drive,
                   float hipsHeight, BodyPose& out);

}  // namespace scenes
