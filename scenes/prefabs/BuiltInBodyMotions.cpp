/*
 * Builds the whole-body motions that stand in when a world brings none of its own, and hands them
 * out as one shared, read-only table. Small helpers make factors, others gather values and factors
 * into layers, and makeBuiltIn puts them together: the shared pieces first, then the layers of the
 * motions, then the flags that sit beside those layers. Motions refer to pieces by index, so the
 * order of the pieces is part of the data. The order of layers matters too, because a later set or
 * blend layer is laid over what the earlier ones left.
 */
#include "scenes/prefabs/BodyMotions.h"

#include <utility>

namespace scenes {
namespace {

using J = PoseJoint;
using Kind = PoseFactor::Kind;
using Wave = PoseFactor::Wave;
using Clock = PoseFactor::Clock;
using Mode = PoseLayer::Mode;

// This slot shares the numbering of the joints but is not one: its values shift the hips, so they
// are small offsets such as -0.69 where the joints carry angles.
constexpr std::uint8_t kShift = kHipsShiftSlot;
// The pieces, in the order they are listed below.
constexpr int kStride = 0;
constexpr int kGuard = 1;
constexpr int kBreathe = 2;
constexpr int kSeated = 3;
constexpr int kSteering = 4;
constexpr int kAstride = 5;

// Only a is filled in and kind keeps its default, which is how a plain constant is written, such
// as the 0.45 stride of fightWalk.
PoseFactor k(float value) {
    PoseFactor f;
    f.a = value;
    return f;
}
// For kinds that need no numbers of their own, such as amount, forward or turn; a and b keep their
// defaults.
PoseFactor named(Kind kind) {
    PoseFactor f;
    f.kind = kind;
    return f;
}
// The field a changes meaning with the kind: here it is the number of cycles, for a bell the
// centre, for a ramp the start and for forwardAbove the threshold. The clock says whether the
// cycles are counted along the stride or along the clip.
PoseFactor wave(Wave shape, Clock clock, float cycles, bool invert = false) {
    PoseFactor f;
    f.kind = Kind::wave;
    f.wave = shape;
    f.clock = clock;
    f.a = cycles;
    f.invert = invert;
    return f;
}
PoseFactor bell(float at, float width, bool invert = false) {
    PoseFactor f;
    f.kind = Kind::bell;
    f.a = at;
    f.b = width;
    f.invert = invert;
    return f;
}
// The ramps below all have from less than to. One that falls is written with invert, not by
// swapping the ends: ramp(0, 1) brings the rider onto the bike and ramp(0, 1, true) takes him off.
PoseFactor ramp(float from, float to, bool invert = false) {
    PoseFactor f;
    f.kind = Kind::ramp;
    f.a = from;
    f.b = to;
    f.invert = invert;
    return f;
}
PoseFactor forwardAbove(float threshold, bool invert = false) {
    PoseFactor f;
    f.kind = Kind::forwardAbove;
    f.a = threshold;
    f.invert = invert;
    return f;
}

// Lets the tables below be written as bare triples. The two constructors take a joint or a raw
// slot, so {J::spine, 0, 2.0f} and {kShift, 1, -0.03f} can stand in the same list. Both narrow the
// axis to eight bits without a check; the tables use 0, 1 and 2.
struct Value {
    std::uint8_t slot;
    std::uint8_t axis;
    float value;
    Value(J joint, int a, float v)
        : slot(static_cast<std::uint8_t>(joint)), axis(static_cast<std::uint8_t>(a)), value(v) {}
    Value(std::uint8_t s, int a, float v) : slot(s), axis(static_cast<std::uint8_t>(a)), value(v) {}
};

// Here by holds the factors that set how strongly the values apply, and when holds the conditions
// for the layer to take part. Leaving both out gives a layer that names no factor and no
// condition, as the fixed poses do.
PoseLayer layer(Mode mode, std::initializer_list<Value> values, std::vector<PoseFactor> by = {},
                std::vector<PoseFactor> when = {}) {
    PoseLayer l;
    l.mode = mode;
    for (const Value& v : values) {
        l.values.push_back({v.slot, v.axis, v.value});
    }
    l.by = std::move(by);
    l.when = std::move(when);
    return l;
}

// The layer carries no values of its own, only the index of a shared piece. The amount goes into
// the same field as the factors of an ordinary layer, and the index is not checked here, so pass
// one of the constants above.
PoseLayer piece(int index, std::vector<PoseFactor> amount, std::vector<PoseFactor> when) {
    PoseLayer l;
    l.mode = Mode::piece;
    l.piece = index;
    l.by = std::move(amount);
    l.when = std::move(when);
    return l;
}

// Adds a fixed clip time to the plain form. The get-in and get-out motions use it to hold breathe
// at clip time 0, so the wave inside that piece does not run on while the body moves over to
// another pose.
PoseLayer piece(int index, std::vector<PoseFactor> amount, std::vector<PoseFactor> when,
                float clipTime) {
    PoseLayer l = piece(index, std::move(amount), std::move(when));
    l.fixedClipTime = true;
    l.clipTime = clipTime;
    return l;
}

// Gives a reference into the table, so assigning to it replaces the whole entry, flags included.
// That is why armsFree, holds and clipForward are set only after the layers.
MotionLayers& motion(BodyMotions& t, Motion m) {
    return t.motions[static_cast<std::size_t>(m)];
}

// The motions as they shipped: each one's layers, the shared pieces first.
BodyMotions makeBuiltIn() {
    BodyMotions t;
    // Each push_back must land on the index its constant names: stride is 0, guard 1, breathe 2,
    // seated 3, steering 4 and astride 5. A piece inserted in the middle would make the motions
    // pick up the wrong ones; add new pieces at the end, with a new constant. In stride, most
    // movement comes in pairs, a small fixed part and a larger one driven by amount01: the thighs
    // swing 8, and 8 + 34 = 42 at full amount. The forearms bend -12, and -12 - 73 = -85 at full
    // amount.
    t.pieces.push_back(
        {"stride",
         {
             layer(Mode::add, {{J::spine, 0, 2.0f},
                               {J::upperArmL, 2, -4.0f},
                               {J::upperArmR, 2, 4.0f},
                               {J::lowerArmL, 0, -12.0f},
                               {J::lowerArmR, 0, -12.0f},
                               {J::lowerLegL, 0, 4.0f},
                               {J::lowerLegR, 0, 4.0f}}),
             layer(Mode::add,
                   {{J::spine, 0, 10.0f}, {J::lowerArmL, 0, -73.0f}, {J::lowerArmR, 0, -73.0f}},
                   {named(Kind::amount01)}),
             layer(Mode::add, {{J::upperLegL, 0, -8.0f}, {J::upperLegR, 0, 8.0f}},
                   {wave(Wave::sin, Clock::stride, 1.0f)}),
             layer(Mode::add, {{J::upperLegL, 0, -34.0f}, {J::upperLegR, 0, 34.0f}},
                   {named(Kind::amount01), wave(Wave::sin, Clock::stride, 1.0f)}),
             layer(Mode::add, {{J::spine, 1, 6.0f}},
                   {named(Kind::amount), wave(Wave::sin, Clock::stride, 1.0f)}),
             layer(Mode::add, {{J::lowerLegL, 0, 10.0f}},
                   {wave(Wave::cosPositive, Clock::stride, 1.0f)}),
             layer(Mode::add, {{J::lowerLegL, 0, 75.0f}},
                   {named(Kind::amount01), wave(Wave::cosPositive, Clock::stride, 1.0f)}),
             layer(Mode::add, {{J::lowerLegR, 0, 10.0f}},
                   {wave(Wave::cosNegative, Clock::stride, 1.0f)}),
             layer(Mode::add, {{J::lowerLegR, 0, 75.0f}},
                   {named(Kind::amount01), wave(Wave::cosNegative, Clock::stride, 1.0f)}),
             layer(Mode::add, {{kShift, 1, -0.03f}},
                   {named(Kind::amount), wave(Wave::absCos, Clock::stride, 1.0f)}),
         }});
    // The guard sets its angles instead of adding them, so it can follow the stride in fightWalk
    // and still bring the arms up. It leaves the legs alone, which is why the fighting motions add
    // their own stance.
    t.pieces.push_back({"guard",
                        {
                            layer(Mode::set, {{J::spine, 0, 8.0f},
                                              {J::upperArmL, 0, -45.0f},
                                              {J::upperArmL, 2, 12.0f},
                                              {J::upperArmR, 0, -45.0f},
                                              {J::upperArmR, 2, -12.0f},
                                              {J::lowerArmL, 0, -115.0f},
                                              {J::lowerArmR, 0, -115.0f}}),
                        }});
    // Sets a relaxed stance, then moves the spine around it on the clip clock: 1.5 at rest,
    // between 0 and 3 over one cycle.
    t.pieces.push_back(
        {"breathe",
         {
             layer(Mode::set, {{J::spine, 0, 1.5f},
                               {J::upperArmL, 2, -5.0f},
                               {J::upperArmR, 2, 5.0f},
                               {J::lowerArmL, 0, -8.0f},
                               {J::lowerArmR, 0, -8.0f}}),
             layer(Mode::add, {{J::spine, 0, 1.5f}}, {wave(Wave::sin, Clock::clip, 1.0f)}),
         }});
    // As a blend driven by amount, this can be laid over a standing pose by degrees, and get-in
    // and get-out ramp it. The hips drop of -0.69 also reaches seatedHipsHeight in the character
    // body through carSit, so changing it moves where seats expect the hips.
    t.pieces.push_back({"seated",
                        {
                            layer(Mode::blend,
                                  {{J::spine, 0, -24.0f},
                                   {J::upperLegL, 0, -100.0f},
                                   {J::upperLegR, 0, -100.0f},
                                   {J::lowerLegL, 0, 50.0f},
                                   {J::lowerLegR, 0, 50.0f},
                                   {kShift, 1, -0.69f}},
                                  {named(Kind::amount)}),
                        }});
    // Covers only the arms, apart from seated, so that the hands can reach the wheel later than
    // the body sits down and leave it earlier.
    t.pieces.push_back({"steering",
                        {
                            layer(Mode::blend,
                                  {{J::upperArmL, 0, -55.0f},
                                   {J::upperArmL, 2, 10.0f},
                                   {J::upperArmR, 0, -55.0f},
                                   {J::upperArmR, 2, -10.0f},
                                   {J::lowerArmL, 0, -35.0f},
                                   {J::lowerArmR, 0, -35.0f}},
                                  {named(Kind::amount)}),
                        }});
    // One piece for both arms and legs, unlike the car's pair, so a single ramp moves the rider's
    // whole body. It has its own hips drop of -0.6.
    t.pieces.push_back({"astride",
                        {
                            layer(Mode::blend,
                                  {{J::spine, 0, 34.0f},
                                   {J::upperArmL, 0, -88.0f},
                                   {J::upperArmL, 2, -14.0f},
                                   {J::upperArmR, 0, -88.0f},
                                   {J::upperArmR, 2, 14.0f},
                                   {J::lowerArmL, 0, -18.0f},
                                   {J::lowerArmR, 0, -18.0f},
                                   {J::upperLegL, 0, -73.0f},
                                   {J::upperLegL, 2, -18.0f},
                                   {J::upperLegR, 0, -73.0f},
                                   {J::upperLegR, 2, 18.0f},
                                   {J::lowerLegL, 0, 104.0f},
                                   {J::lowerLegR, 0, 104.0f},
                                   {kShift, 1, -0.6f}},
                                  {named(Kind::amount)}),
                        }});
    // The same threshold of 0.08 appears three times. Above it the stride and its arm swing take
    // part, otherwise breathe does, thanks to the inverted condition. Change all three together,
    // or the two poses would overlap or leave a gap with neither.
    motion(t, Motion::idle) = {{
        piece(kStride, {named(Kind::forward)}, {forwardAbove(0.08f)}),
        layer(Mode::add, {{J::upperArmL, 0, 44.0f}, {J::upperArmR, 0, -44.0f}},
              {named(Kind::forward), wave(Wave::sin, Clock::stride, 1.0f)}, {forwardAbove(0.08f)}),
        piece(kBreathe, {}, {forwardAbove(0.08f, true)}),
    }};
    // The arm swing has the opposite sign to the thigh swing in stride, so each arm goes forward
    // with the other leg. It reaches 18 + 32 = 50 at a forward01 of 1.
    motion(t, Motion::walk) = {{
        piece(kStride, {named(Kind::forward01)}, {}),
        layer(Mode::add, {{J::upperArmL, 0, 18.0f}, {J::upperArmR, 0, -18.0f}},
              {wave(Wave::sin, Clock::stride, 1.0f)}),
        layer(Mode::add, {{J::upperArmL, 0, 32.0f}, {J::upperArmR, 0, -32.0f}},
              {named(Kind::forward01), wave(Wave::sin, Clock::stride, 1.0f)}),
    }};
    // The same layers as walk; the two differ only in clipForward, set near the end.
    motion(t, Motion::run) = {{
        piece(kStride, {named(Kind::forward01)}, {}),
        layer(Mode::add, {{J::upperArmL, 0, 18.0f}, {J::upperArmR, 0, -18.0f}},
              {wave(Wave::sin, Clock::stride, 1.0f)}),
        layer(Mode::add, {{J::upperArmL, 0, 32.0f}, {J::upperArmR, 0, -32.0f}},
              {named(Kind::forward01), wave(Wave::sin, Clock::stride, 1.0f)}),
    }};
    // The stride runs at a constant 1, whatever the forward speed. The set layer has to come last:
    // it puts the spine at 20 in place of the 2 + 10 = 12 the stride has added on that axis, while
    // the twist on axis 1 stays.
    motion(t, Motion::sprint) = {{
        piece(kStride, {k(1.0f)}, {}),
        layer(Mode::add, {{J::upperArmL, 0, 70.0f}, {J::upperArmR, 0, -70.0f}},
              {wave(Wave::sin, Clock::stride, 1.0f)}),
        layer(Mode::set, {{J::spine, 0, 20.0f}, {J::head, 0, -12.0f}}),
    }};
    // The set layer spreads the arms and replaces the stride's elbow bend with -60. The last layer
    // gives both arms the same sign, so they sway to one side together: at the top of the wave the
    // left goes from -70 to -95 and the right from 70 to 45.
    motion(t, Motion::flee) = {{
        piece(kStride, {k(1.0f)}, {}),
        layer(Mode::add, {{J::upperArmL, 0, 30.0f}, {J::upperArmR, 0, -30.0f}},
              {wave(Wave::sin, Clock::stride, 1.0f)}),
        layer(Mode::set, {{J::upperArmL, 2, -70.0f},
                          {J::upperArmR, 2, 70.0f},
                          {J::lowerArmL, 0, -60.0f},
                          {J::lowerArmR, 0, -60.0f}}),
        layer(Mode::add, {{J::upperArmL, 2, -25.0f}, {J::upperArmR, 2, -25.0f}},
              {wave(Wave::sin, Clock::stride, 1.0f)}),
    }};
    // The stride's amount gets a second factor of 0.35 to keep the steps short. The leg bend is
    // added, so the steps still show through it, while spine, head and hips height are set and so
    // override the stride's lean and bob.
    motion(t, Motion::crouch) = {{
        piece(kStride, {k(0.35f), named(Kind::forward01)}, {}),
        layer(Mode::add, {{J::upperArmL, 0, 10.0f}, {J::upperArmR, 0, -10.0f}},
              {wave(Wave::sin, Clock::stride, 1.0f)}),
        layer(Mode::add, {{J::upperLegL, 0, -70.0f},
                          {J::upperLegR, 0, -70.0f},
                          {J::lowerLegL, 0, 105.0f},
                          {J::lowerLegR, 0, 105.0f}}),
        layer(Mode::set, {{J::spine, 0, 25.0f}, {J::head, 0, -20.0f}, {kShift, 1, -0.361f}}),
    }};
    // The first layer is held throughout and the second tucks the legs around the bell's centre at
    // 0.45. The tuck is uneven on purpose of the pose: the left thigh reaches -10 - 50 = -60 and
    // the right only -20.
    motion(t, Motion::jump) = {{
        layer(Mode::add, {{J::upperArmL, 0, -40.0f},
                          {J::upperArmL, 2, -35.0f},
                          {J::upperArmR, 0, -40.0f},
                          {J::upperArmR, 2, 35.0f},
                          {J::lowerArmL, 0, -30.0f},
                          {J::lowerArmR, 0, -30.0f},
                          {J::upperLegL, 0, -10.0f},
                          {J::lowerLegL, 0, 10.0f},
                          {J::lowerLegR, 0, 10.0f}}),
        layer(Mode::add,
              {{J::upperLegL, 0, -50.0f},
               {J::upperLegR, 0, -20.0f},
               {J::lowerLegL, 0, 80.0f},
               {J::lowerLegR, 0, 50.0f}},
              {bell(0.45f, 0.45f)}),
    }};
    // Right, then left. The blends take each arm from the guard's -45 and -115 to an almost
    // straight -88 and -4, and the spine turns with the blow under the same bell. The spans 0.29
    // to 0.57 and 0.72 to 1.00 do not meet, so one arm is back on guard before the other leaves.
    motion(t, Motion::punch) = {{
        piece(kGuard, {}, {}),
        layer(Mode::blend,
              {{J::upperArmR, 0, -88.0f}, {J::upperArmR, 2, 0.0f}, {J::lowerArmR, 0, -4.0f}},
              {bell(0.43f, 0.14f)}),
        layer(Mode::add, {{J::spine, 1, -18.0f}}, {bell(0.43f, 0.14f)}),
        layer(Mode::blend,
              {{J::upperArmL, 0, -88.0f}, {J::upperArmL, 2, 0.0f}, {J::lowerArmL, 0, -4.0f}},
              {bell(0.86f, 0.14f)}),
        layer(Mode::add, {{J::spine, 1, 18.0f}}, {bell(0.86f, 0.14f)}),
        layer(Mode::add, {{J::upperLegL, 0, -12.0f},
                          {J::upperLegR, 0, 10.0f},
                          {J::lowerLegL, 0, 10.0f},
                          {J::lowerLegR, 0, 12.0f}}),
    }};
    // The mirror of punch, with the left arm leading; keep the times and the sign of the spine
    // twist in step with it.
    motion(t, Motion::punch2) = {{
        piece(kGuard, {}, {}),
        layer(Mode::blend,
              {{J::upperArmL, 0, -88.0f}, {J::upperArmL, 2, 0.0f}, {J::lowerArmL, 0, -4.0f}},
              {bell(0.43f, 0.14f)}),
        layer(Mode::add, {{J::spine, 1, 18.0f}}, {bell(0.43f, 0.14f)}),
        layer(Mode::blend,
              {{J::upperArmR, 0, -88.0f}, {J::upperArmR, 2, 0.0f}, {J::lowerArmR, 0, -4.0f}},
              {bell(0.86f, 0.14f)}),
        layer(Mode::add, {{J::spine, 1, -18.0f}}, {bell(0.86f, 0.14f)}),
        layer(Mode::add, {{J::upperLegL, 0, -12.0f},
                          {J::upperLegR, 0, 10.0f},
                          {J::lowerLegL, 0, 10.0f},
                          {J::lowerLegR, 0, 12.0f}}),
    }};
    // Two bells overlap: the knee is raised around 0.42 and the strike lands around 0.6. The
    // shin's bend of 100 also takes the inverted strike bell, so the leg straightens as the strike
    // peaks. The lean then adds -22 to the guard's 8, giving -14. The two flags after the layers
    // are matched by position to the members of MotionLayers.
    motion(t, Motion::kick) = {
        {
            piece(kGuard, {}, {}),
            layer(Mode::set, {{J::upperLegR, 0, -85.0f}}, {bell(0.42f, 0.3f)}),
            layer(Mode::furthest, {{J::upperLegR, 0, -85.0f}}, {bell(0.6f, 0.16f)}),
            layer(Mode::add, {{J::lowerLegR, 0, 100.0f}},
                  {bell(0.42f, 0.3f), bell(0.6f, 0.16f, true)}),
            layer(Mode::add, {{J::lowerLegL, 0, 8.0f}, {J::lowerLegR, 0, 5.0f}}),
            layer(Mode::add, {{J::spine, 0, -22.0f}, {J::footR, 0, 30.0f}}, {bell(0.6f, 0.16f)}),
        },
        true,
        false};
    // The left leg goes out sideways on axis 2 while the hips and spine tilt. The knee stays bent
    // except near 0.58, where the inverted bell takes the 60 away and leaves the constant 5.
    motion(t, Motion::kick2) = {{
        piece(kGuard, {}, {}),
        layer(Mode::add,
              {{J::hips, 2, 20.0f},
               {J::spine, 2, 10.0f},
               {J::upperLegL, 0, -25.0f},
               {J::upperLegL, 2, -75.0f}},
              {bell(0.55f, 0.3f)}),
        layer(Mode::add, {{J::lowerLegL, 0, 60.0f}}, {bell(0.55f, 0.3f), bell(0.58f, 0.12f, true)}),
        layer(Mode::add, {{J::lowerLegL, 0, 5.0f}, {J::lowerLegR, 0, 10.0f}}),
    }};
    // The hips rest at -0.015 and the wave moves them by as much again, so they stay between 0 and
    // -0.03 and do not rise above the standing height.
    motion(t, Motion::fightIdle) = {{
        piece(kGuard, {}, {}),
        layer(Mode::add, {{J::upperLegL, 0, -10.0f},
                          {J::upperLegR, 0, 12.0f},
                          {J::lowerLegL, 0, 14.0f},
                          {J::lowerLegR, 0, 14.0f},
                          {kShift, 1, -0.015f}}),
        layer(Mode::add, {{kShift, 1, -0.015f}}, {wave(Wave::sin, Clock::clip, 2.0f)}),
    }};
    // The stride must come before the guard, since it adds to the arms and the guard then sets
    // them. The other way round, the stride's elbow bend would pile onto the raised fists.
    motion(t, Motion::fightWalk) = {{
        piece(kStride, {k(0.45f)}, {}),
        piece(kGuard, {}, {}),
    }};
    // Like punch, but with wider and evenly spaced bells, 0.05 to 0.45 and 0.55 to 0.95, which
    // still do not meet.
    motion(t, Motion::fightPunch) = {{
        piece(kGuard, {}, {}),
        layer(Mode::blend,
              {{J::upperArmR, 0, -88.0f}, {J::upperArmR, 2, 0.0f}, {J::lowerArmR, 0, -4.0f}},
              {bell(0.25f, 0.2f)}),
        layer(Mode::add, {{J::spine, 1, -16.0f}}, {bell(0.25f, 0.2f)}),
        layer(Mode::blend,
              {{J::upperArmL, 0, -88.0f}, {J::upperArmL, 2, 0.0f}, {J::lowerArmL, 0, -4.0f}},
              {bell(0.75f, 0.2f)}),
        layer(Mode::add, {{J::spine, 1, 16.0f}}, {bell(0.75f, 0.2f)}),
        layer(Mode::add, {{J::upperLegL, 0, -10.0f}, {J::upperLegR, 0, 12.0f}}),
    }};
    // The right arm starts half a turn away at -180 and both then turn by -360, so the arms stay
    // opposite: at a clipTime of 0.25 the left is at -90 and the right at -270. One whole turn and
    // three whole kick cycles bring the pose at clipTime 1 back to where it began.
    motion(t, Motion::swim) = {
        {
            layer(Mode::add, {{J::hips, 0, 82.0f},
                              {J::head, 0, -55.0f},
                              {J::upperArmR, 0, -180.0f},
                              {J::lowerArmL, 0, -20.0f},
                              {J::lowerArmR, 0, -20.0f},
                              {J::lowerLegL, 0, 10.0f},
                              {J::lowerLegR, 0, 10.0f},
                              {J::footL, 0, 50.0f},
                              {J::footR, 0, 50.0f},
                              {kShift, 1, -0.55f}}),
            layer(Mode::add, {{J::upperArmL, 0, -360.0f}, {J::upperArmR, 0, -360.0f}},
                  {named(Kind::clipTime)}),
            layer(Mode::add,
                  {{J::upperLegL, 0, 14.0f},
                   {J::upperLegR, 0, -14.0f},
                   {J::lowerLegL, 0, 8.0f},
                   {J::lowerLegR, 0, -8.0f}},
                  {wave(Wave::sin, Clock::clip, 3.0f)}),
        },
        false,
        false};
    // Everything is in one layer under one ramp, so the hips drop and slide back in step with the
    // body's tilt. The ramp ends at two thirds of the clip.
    motion(t, Motion::dead) = {{
                                   layer(Mode::add,
                                         {{J::hips, 0, -88.0f},
                                          {J::head, 0, -10.0f},
                                          {J::upperArmL, 2, -75.0f},
                                          {J::upperArmR, 2, 60.0f},
                                          {J::lowerArmL, 0, -25.0f},
                                          {J::upperLegL, 2, -10.0f},
                                          {J::upperLegR, 0, -20.0f},
                                          {J::upperLegR, 2, 6.0f},
                                          {J::lowerLegR, 0, 25.0f},
                                          {kShift, 1, -0.89f},
                                          {kShift, 2, -0.855f}},
                                         {ramp(0.0f, 0.6666667f)}),
                               },
                               false,
                               false};
    motion(t, Motion::carOpenDoor) = {{
        piece(kBreathe, {}, {}),
        layer(Mode::set,
              {{J::spine, 1, -15.0f}, {J::upperArmL, 0, -45.0f}, {J::upperArmL, 2, -55.0f}},
              {ramp(0.0f, 0.5f)}),
        layer(Mode::set, {{J::lowerArmL, 0, -30.0f}}),
    }};
    // The sitting starts at once and the arms follow from 2/7 of the clip. Both ramps end at 1,
    // which matches the full seated and steering pieces that carCloseDoor and carSit begin with.
    motion(t, Motion::carGetIn) = {{
        piece(kBreathe, {}, {}, 0.0f),
        piece(kSeated, {ramp(0.0f, 1.0f)}, {}),
        piece(kSteering, {ramp(0.2857143f, 1.0f)}, {}),
    }};
    // The pieces come first because the left arm's reach is laid over the steering pose: the last
    // layer adds -10 to the -55 that steering gives.
    motion(t, Motion::carCloseDoor) = {{
        piece(kSeated, {}, {}),
        piece(kSteering, {}, {}),
        layer(Mode::set, {{J::upperArmL, 2, -60.0f}}, {bell(0.45f, 0.45f)}),
        layer(Mode::add, {{J::upperArmL, 0, -10.0f}}, {bell(0.45f, 0.45f)}),
    }};
    motion(t, Motion::carSit) = {{
        piece(kSeated, {}, {}),
        piece(kSteering, {}, {}),
        layer(Mode::add, {{J::upperArmL, 0, 12.0f}, {J::upperArmR, 0, -12.0f}},
              {named(Kind::turn)}),
        layer(Mode::set, {{J::spine, 2, -4.0f}}, {named(Kind::turn)}),
    }};
    // The reverse of carGetIn: the hands leave the wheel by 5/7, which is 1 - 2/7, while the body
    // rises over the whole clip.
    motion(t, Motion::carGetOut) = {{
        piece(kBreathe, {}, {}, 0.0f),
        piece(kSeated, {ramp(0.0f, 1.0f, true)}, {}),
        piece(kSteering, {ramp(0.0f, 0.7142857f, true)}, {}),
    }};
    motion(t, Motion::carCloseDoorOutside) = {{
        piece(kBreathe, {}, {}),
        layer(Mode::set,
              {{J::spine, 1, 20.0f}, {J::upperArmR, 0, -70.0f}, {J::upperArmR, 2, 30.0f}},
              {bell(0.5f, 0.45f)}),
        layer(Mode::set, {{J::lowerArmR, 0, -15.0f}}),
    }};
    // The right leg swings out on axis 2 on top of the astride blend. Its bell is centred at 0.45
    // here and at 0.55, which is 1 - 0.45, in bikeGetOff, so one motion reads as the other in
    // reverse.
    motion(t, Motion::bikeGetOn) = {{
        piece(kBreathe, {}, {}, 0.0f),
        piece(kAstride, {ramp(0.0f, 1.0f)}, {}),
        layer(Mode::add, {{J::upperLegR, 2, 70.0f}}, {bell(0.45f, 0.35f)}),
    }};
    motion(t, Motion::bikeSit) = {{
        piece(kAstride, {}, {}),
        layer(Mode::set, {{J::spine, 2, -6.0f}}, {named(Kind::turn)}),
    }};
    motion(t, Motion::bikeGetOff) = {{
        piece(kBreathe, {}, {}, 0.0f),
        piece(kAstride, {ramp(0.0f, 1.0f, true)}, {}),
        layer(Mode::add, {{J::upperLegR, 2, 70.0f}}, {bell(0.55f, 0.35f)}),
    }};
    motion(t, Motion::handsUp) = {{
        layer(Mode::add, {{J::head, 0, 5.0f},
                          {J::upperArmL, 2, -158.0f},
                          {J::upperArmR, 2, 158.0f},
                          {J::lowerArmL, 2, -25.0f},
                          {J::lowerArmR, 2, 25.0f}}),
        layer(Mode::add, {{J::head, 0, 3.0f}}, {wave(Wave::sin, Clock::clip, 1.0f)}),
    }};
    // Both arms get the same sign in the sway, so they swing to one side together. The bounce uses
    // absSin, so the hips only rise from their height, up to 0.04.
    motion(t, Motion::cheer) = {{
        layer(Mode::add, {{J::upperArmL, 2, -150.0f},
                          {J::upperArmR, 2, 150.0f},
                          {J::lowerArmL, 0, -20.0f},
                          {J::lowerArmR, 0, -20.0f}}),
        layer(Mode::add, {{J::upperArmL, 2, -15.0f}, {J::upperArmR, 2, -15.0f}},
              {wave(Wave::sin, Clock::clip, 2.0f)}),
        layer(Mode::add, {{kShift, 1, 0.04f}}, {wave(Wave::absSin, Clock::clip, 2.0f)}),
    }};
    motion(t, Motion::shoot) = {{
        piece(kBreathe, {}, {}),
        layer(Mode::add, {{J::upperLegL, 0, -8.0f}, {J::upperLegR, 0, 10.0f}}),
    }};
    // Kept apart from the single motions and driven by turn. carSit and bikeSit also move the
    // spine on axis 2 by turn, so look at those two when changing the lean here.
    t.everyMotion = {
        layer(Mode::add, {{J::spine, 2, -6.0f}, {J::head, 1, 12.0f}}, {named(Kind::turn)}),
    };
    // This must stay below the assignments above, since each of those replaces a whole entry and
    // would clear the flag.
    for (const Motion m :
         {Motion::idle, Motion::walk, Motion::run, Motion::sprint, Motion::crouch, Motion::jump}) {
        motion(t, m).armsFree = true;
    }
    // A rider takes the grips as a leg swings over and lets go as it swings back.
    motion(t, Motion::bikeGetOn).holds = true;
    // The same ramp as the astride piece in this motion, and the inverted one below matches
    // bikeGetOff, so the grip comes and goes with the body's pose. Change them in pairs. bikeSit
    // sets no holdsBy.
    motion(t, Motion::bikeGetOn).holdsBy = {ramp(0.0f, 1.0f)};
    motion(t, Motion::bikeSit).holds = true;
    motion(t, Motion::bikeGetOff).holds = true;
    motion(t, Motion::bikeGetOff).holdsBy = {ramp(0.0f, 1.0f, true)};
    // Motions not named here keep the default clipForward.
    motion(t, Motion::walk).clipForward = 0.5f;
    motion(t, Motion::fightWalk).clipForward = 0.5f;
    motion(t, Motion::run).clipForward = 1.0f;
    motion(t, Motion::flee).clipForward = 1.0f;
    motion(t, Motion::sprint).clipForward = 1.3f;
    return t;
}

}  // namespace

std::shared_ptr<const BodyMotions> builtInBodyMotions() {
    // Built on the first call and kept in a static, whose setup the language makes safe across
    // threads. All callers share the one table, and the const keeps them from changing it.
    static const std::shared_ptr<const BodyMotions> table =
        std::make_shared<const BodyMotions>(makeBuiltIn());
    return table;
}

}  // namespace scenes
