/*
 * Works out a figure's whole-body pose for one moment of a motion by laying weighted values over a
 * zeroed pose. `composeMotion` runs the motion's own layers, then those shared by every motion,
 * and levels the feet last; `applyLayers` does the laying and calls itself for pieces. Each weight
 * is a product of factors read from a `Reading`, which carries the clip time, the drive and waves
 * already computed. Layers act on what earlier ones left, so their order is part of the motion.
 * `holdsWeight` uses the same weighing without posing anything.
 */
#include "scenes/prefabs/BodyMotions.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

constexpr float kTau = 6.2831853f;

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The sine and cosine of one clock at one rate: a motion's layers read the same few waves many
// times over, so each is worked out once per composing.
struct WaveAngle {
    PoseFactor::Clock clock = PoseFactor::Clock::clip;
    float cycles = 0.0f;
    float sine = 0.0f;
    float cosine = 0.0f;
};

// What a weight's factors read while a motion is composed.
struct Reading {
    float t = 0.0f;
    float amount = 1.0f;
    // Borrowed from the caller for the length of one call, and set before the first factor is
    // read.
    const MotionDrive* drive = nullptr;
    std::array<WaveAngle, 4> waves{};
    std::size_t waveCount = 0;

    // The returned slot may be overwritten by the next call, so it must be read at once. Rates are
    // compared exactly, which suits stored numbers that are reused unchanged.
    const WaveAngle& wave(PoseFactor::Clock clock, float cycles) {
        for (std::size_t i = 0; i < waveCount; ++i) {
            if (waves[i].clock == clock && waves[i].cycles == cycles) {
                return waves[i];
            }
        }
        const float x = clock == PoseFactor::Clock::stride ? drive->cycle : t;
        const float angle = cycles * kTau * x;
        // With every slot taken the last one is worked out again each time.
        WaveAngle& slot = waves[waveCount < waves.size() ? waveCount++ : waves.size() - 1];
        slot = {clock, cycles, std::sin(angle), std::cos(angle)};
        return slot;
    }
};

float waveOf(PoseFactor::Wave wave, const WaveAngle& angle) {
    switch (wave) {
        case PoseFactor::Wave::sin:
            return angle.sine;
        case PoseFactor::Wave::cos:
            return angle.cosine;
        // This and `cosNegative` are the two halves of a cosine: at -0.6 this gives 0 and the
        // other 0.6, so at most one is above zero at a time.
        case PoseFactor::Wave::cosPositive:
            return std::max(0.0f, angle.cosine);
        case PoseFactor::Wave::cosNegative:
            return std::max(0.0f, -angle.cosine);
        case PoseFactor::Wave::absCos:
            return std::abs(angle.cosine);
        case PoseFactor::Wave::absSin:
            return std::abs(angle.sine);
    }
    return 0.0f;
}

float factorValue(const PoseFactor& f, Reading& r) {
    switch (f.kind) {
        case PoseFactor::Kind::constant:
            return f.a;
        case PoseFactor::Kind::forward:
            return r.drive->forward;
        case PoseFactor::Kind::forward01:
            return clamp01(r.drive->forward);
        case PoseFactor::Kind::turn:
            return r.drive->turn;
        case PoseFactor::Kind::amount:
            return r.amount;
        case PoseFactor::Kind::amount01:
            return clamp01(r.amount);
        case PoseFactor::Kind::clipTime:
            return r.t;
        case PoseFactor::Kind::wave:
            return waveOf(f.wave, r.wave(f.clock, f.a));
        case PoseFactor::Kind::bell: {
            // Distance from the peak in units of `b`, which must not be zero: with `a` 0.5 and `b`
            // 0.2, time 0.6 gives `d` 0.5 and a value of 0.5.
            const float d = (r.t - f.a) / f.b;
            return d <= -1.0f || d >= 1.0f ? 0.0f : 0.5f + 0.5f * std::cos(d * 3.1415927f);
        }
        case PoseFactor::Kind::ramp: {
            // `a` and `b` must differ, as their gap is the divisor. With `a` 0.2 and `b` 0.6, time
            // 0.3 gives `v` 0.25 and an eased value of about 0.16.
            const float v = clamp01((r.t - f.a) / (f.b - f.a));
            return v * v * (3.0f - 2.0f * v);
        }
        case PoseFactor::Kind::forwardAbove:
            return r.drive->forward > f.a ? 1.0f : 0.0f;
    }
    return 0.0f;
}

float weightOf(const std::vector<PoseFactor>& factors, Reading& r) {
    float w = 1.0f;
    for (const PoseFactor& f : factors) {
        const float v = factorValue(f, r);
        // Inverts the single factor, not the product. Nothing is clamped, so an inverted turn of
        // -1 counts as 2.
        w *= f.invert ? 1.0f - v : v;
    }
    return w;
}

// The hips' shift slot is one past the end of `angles`, so it has to be sent to `hipsOffset`
// before indexing.
float& slotOf(BodyPose& pose, const PoseValue& v) {
    platform::Vector3& axes = v.slot == kHipsShiftSlot ? pose.hipsOffset : pose.angles[v.slot];
    return axes[v.axis];
}

void applyLayers(const BodyMotions& motions, const std::vector<PoseLayer>& layers, Reading& r,
                 float hipsHeight, BodyPose& out) {
    for (const PoseLayer& layer : layers) {
        // `when` only opens or shuts the layer: a product of 0.2 lets it through at its full `by`
        // weight.
        if (!layer.when.empty() && !(weightOf(layer.when, r) > 0.0f)) {
            continue;
        }
        const float w = weightOf(layer.by, r);
        if (layer.mode == PoseLayer::Mode::piece) {
            // A copy, so the caller keeps its own amount and time while the piece starts with the
            // waves found so far. The amount was weighed at the outer clip time. An amount of 0
            // does not skip the piece: its layers that read no amount still apply.
            Reading inner = r;
            inner.amount = w;
            if (layer.fixedClipTime && layer.clipTime != r.t) {
                inner.t = layer.clipTime;
                inner.waveCount = 0;  // the clip's waves stand elsewhere at that time
            }
            // The loader lets only motions call pieces, so this goes one level deep.
            applyLayers(motions, motions.pieces[static_cast<std::size_t>(layer.piece)].layers,
                        inner, hipsHeight, out);
            continue;
        }
        // The hips' shift is written in shares of their height, so it fits every figure.
        const auto valueOf = [hipsHeight](const PoseValue& v) {
            // A share of -0.05 with hips 0.9 m high lowers them by 0.045 m.
            return v.slot == kHipsShiftSlot ? v.value * hipsHeight : v.value;
        };
        switch (layer.mode) {
            case PoseLayer::Mode::add:
                for (const PoseValue& v : layer.values) {
                    slotOf(out, v) += w * valueOf(v);
                }
                break;
            case PoseLayer::Mode::set:
                for (const PoseValue& v : layer.values) {
                    // The weight scales the new value and the old one is lost: 20 at weight 0.5
                    // gives 10 whatever was there.
                    slotOf(out, v) = w * valueOf(v);
                }
                break;
            case PoseLayer::Mode::blend:
                for (const PoseValue& v : layer.values) {
                    float& q = slotOf(out, v);
                    // Weight 0 keeps the pose and 1 reaches the value: from 40 towards 0 at 0.25
                    // gives 30.
                    q += (valueOf(v) - q) * w;
                }
                break;
            case PoseLayer::Mode::furthest:
                for (const PoseValue& v : layer.values) {
                    float& q = slotOf(out, v);
                    // Sizes are compared without sign, so -30 stands against 20, and a tie keeps
                    // the pose.
                    if (std::abs(w * valueOf(v)) > std::abs(q)) {
                        q = w * valueOf(v);
                    }
                }
                break;
            case PoseLayer::Mode::piece:
                break;
        }
    }
}

}  // namespace

float holdsWeight(const BodyMotions& motions, Motion motion, float t, const MotionDrive& drive) {
    const MotionLayers& layers = motions.motions[static_cast<std::size_t>(motion)];
    if (!layers.holds) {
        return 0.0f;
    }
    Reading r;
    r.t = t;
    r.drive = &drive;
    // Factors can multiply to outside 0 to 1, so the product is clamped to remain a usable share.
    return clamp01(weightOf(layers.holdsBy, r));
}

void composeMotion(const BodyMotions& motions, Motion motion, float t, const MotionDrive& drive,
                   float hipsHeight, BodyPose& out) {
    // Cleared first because `add`, `blend` and `furthest` build on what is there; a pose left from
    // the last call would pile up.
    out.angles.fill(platform::Vector3(0.0f));
    out.hipsOffset = platform::Vector3(0.0f);
    Reading r;
    r.t = t;
    r.drive = &drive;
    const MotionLayers& layers = motions.motions[static_cast<std::size_t>(motion)];
    applyLayers(motions, layers.layers, r, hipsHeight, out);
    // Shares `r` with the motion's own layers, so their waves are reused. Running second, a `set`
    // layer here overrides them.
    applyLayers(motions, motions.everyMotion, r, hipsHeight, out);

    // A flat foot turns back what its thigh and shin turn, so it stays level on the floor.
    auto& q = out.angles;
    const auto flatten = [&](PoseJoint foot, PoseJoint thigh, PoseJoint shin) {
        // Runs after all layers, since it needs the final leg angles. It subtracts instead of
        // assigning, so a foot's own angle survives as a tilt: thigh -30, shin 50 and foot 10 give
        // -10, and the three add up to 10.
        q[static_cast<std::size_t>(foot)].x -=
            q[static_cast<std::size_t>(thigh)].x + q[static_cast<std::size_t>(shin)].x;
    };
    if (layers.flatFootL) {
        flatten(PoseJoint::footL, PoseJoint::upperLegL, PoseJoint::lowerLegL);
    }
    if (layers.flatFootR) {
        flatten(PoseJoint::footR, PoseJoint::upperLegR, PoseJoint::lowerLegR);
    }
}

}  // namespace scenes
