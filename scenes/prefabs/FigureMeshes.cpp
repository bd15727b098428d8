/*
 * Turns a look into joint offsets and then into one coloured mesh for each kind of body part.
 * figureSize limits height and build and lays out the skeleton; buildFigureMeshes takes its
 * measures from that result and only colours, clothing, headgear and the name from the look. Parts
 * are put together from four shared unit shapes, scaled and moved in the space of the part's own
 * joint, with y up and z to the front. One arm mesh and one leg mesh serve both sides, so they are
 * kept symmetrical in x.
 */
#include "scenes/prefabs/FigureMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Primitives.h"

namespace scenes {
namespace {

using platform::Color;
using platform::MeshBuilder;
using platform::Vector3;
namespace primitives = platform::primitives;

// Leaves alpha alone and does not clamp, so a factor above 1 can push a channel past 1. A factor
// of 0.8 turns a channel of 0.5 into 0.4.
Color shade(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Unit shapes scaled into place: cheap to keep once, and every part stays low-poly.
const platform::Mesh& unitSphere() {
    static const platform::Mesh mesh = primitives::sphere(0.5f, 12, 8);
    return mesh;
}
const platform::Mesh& unitCapsule() {
    static const platform::Mesh mesh = primitives::capsule(0.5f, 2.0f, 10);
    return mesh;
}
const platform::Mesh& unitBox() {
    static const platform::Mesh mesh = primitives::box();
    return mesh;
}
const platform::Mesh& unitCylinder() {
    static const platform::Mesh mesh = primitives::cylinder(0.5f, 1.0f, 12);
    return mesh;
}

// A limb hanging from its joint: a capsule of `radius` and `length` along −y.
void addLimb(MeshBuilder& b, float radius, float length, const Color& color) {
    const float d = radius * 2.0f;
    // The capsule is longer than the limb by one radius, half of it past each joint, so that bent
    // joints show no gap. A radius of 0.055 and a length of 0.29 give a height of 0.345, from
    // 0.0275 above the joint to 0.3175 below it.
    b.add(unitCapsule(), Vector3(0.0f, -length * 0.5f, 0.0f), platform::kIdentity,
          Vector3(d, (length + radius) * 0.5f, d), color);
}

// Offsets are from the neck joint for a figure of 1.8 m and are multiplied by s. The skull they
// must cover is centred at 0.13 and reaches up to 0.2575 and forward to 0.12.
void addHeadTop(MeshBuilder& b, const CharacterLook& look, float s) {
    const Color hair = look.hair;
    switch (look.headTop) {
        case HeadTop::bald:
            break;
        case HeadTop::shortHair:
            // Wider and slightly higher than the skull but set back, so its front ends at 0.113,
            // behind the face at 0.12.
            b.add(unitSphere(), Vector3(0.0f, 0.165f * s, -0.012f * s), platform::kIdentity,
                  Vector3(0.245f, 0.19f, 0.25f) * s, hair);
            break;
        case HeadTop::longHair:
            b.add(unitSphere(), Vector3(0.0f, 0.165f * s, -0.012f * s), platform::kIdentity,
                  Vector3(0.25f, 0.20f, 0.255f) * s, hair);
            // The hair down the back runs from 0.21 above the neck joint to 0.09 below it and
            // stays behind z = -0.04, clear of the face.
            b.add(unitBox(), Vector3(0.0f, 0.06f * s, -0.075f * s), platform::kIdentity,
                  Vector3(0.23f, 0.30f, 0.07f) * s, hair);
            break;
        case HeadTop::cap:
            b.add(unitSphere(), Vector3(0.0f, 0.18f * s, 0.0f), platform::kIdentity,
                  Vector3(0.25f, 0.16f, 0.255f) * s, hair);
            // The peak reaches from z = 0.085, inside the cap, to 0.195, well past the face.
            b.add(unitBox(), Vector3(0.0f, 0.185f * s, 0.14f * s), platform::kIdentity,
                  Vector3(0.19f, 0.018f, 0.11f) * s, shade(hair, 0.8f));
            break;
        case HeadTop::policeHat:
            b.add(unitCylinder(), Vector3(0.0f, 0.2f * s, 0.0f), platform::kIdentity,
                  Vector3(0.25f, 0.07f, 0.25f) * s, hair);
            // The band is a little wider than the crown it surrounds; at equal width the two
            // surfaces would coincide and flicker.
            b.add(unitCylinder(), Vector3(0.0f, 0.19f * s, 0.0f), platform::kIdentity,
                  Vector3(0.255f, 0.025f, 0.255f) * s, look.accent);
            b.add(unitCylinder(), Vector3(0.0f, 0.245f * s, 0.012f * s), platform::kIdentity,
                  Vector3(0.30f, 0.035f, 0.30f) * s, hair);
            b.add(unitBox(), Vector3(0.0f, 0.17f * s, 0.13f * s),
                  platform::Euler(12.0f, 0.0f, 0.0f), Vector3(0.2f, 0.015f, 0.1f) * s,
                  platform::colors::black);
            break;
        case HeadTop::beanie:
            b.add(unitSphere(), Vector3(0.0f, 0.17f * s, 0.0f), platform::kIdentity,
                  Vector3(0.255f, 0.22f, 0.26f) * s, hair);
            b.add(unitCylinder(), Vector3(0.0f, 0.12f * s, 0.0f), platform::kIdentity,
                  Vector3(0.262f, 0.04f, 0.262f) * s, shade(hair, 0.75f));
            break;
    }
}

}  // namespace

FigureSize figureSize(const CharacterLook& look) {
    FigureSize f;
    // Limits heights to 1.2 to 2.4 m, so the scale stays between about 0.67 and 1.33; a height of
    // 1.62 m gives 0.9. The scale applies to widths and depths as well as heights.
    const float s = std::clamp(look.height, 1.2f, 2.4f) / 1.8f;
    const float w = std::clamp(look.build, 0.6f, 1.6f);
    f.scale = s;
    f.build = w;
    // The vertical offsets must add up so that the soles meet the root: 0.95 - 0.05 - 0.43 - 0.42
    // - 0.05 = 0. Changing a leg length means changing the hip height too.
    f.hips = Vector3(0.0f, 0.95f * s, 0.0f);
    f.spine = Vector3(0.0f, 0.05f * s, 0.0f);
    f.neck = Vector3(0.0f, 0.52f * s, 0.0f);
    // Only the 0.17 part widens with build: 0.22 from the middle at build 1, 0.27 x 0.17 more or
    // less is not added by height alone, as the whole sum is scaled afterwards.
    f.shoulderL = Vector3(-(0.17f * w + 0.05f) * s, 0.44f * s, 0.0f);
    f.upperArm = 0.29f * s;
    f.lowerArm = 0.26f * s;
    f.hipL = Vector3(-0.095f * w * s, -0.05f * s, 0.0f);
    f.upperLeg = 0.43f * s;
    f.lowerLeg = 0.42f * s;
    f.ankle = 0.05f * s;
    return f;
}

FigureMeshes buildFigureMeshes(const CharacterLook& look, const FigureSize& f) {
    const float s = f.scale;
    const float w = f.build;
    FigureMeshes m;

    MeshBuilder pelvis;
    // Depth grows with the square root of build, so a heavy figure gets wider faster than deeper:
    // a build of 1.44 gives 1.44 times the width but 1.2 times the depth.
    pelvis.add(unitCapsule(), Vector3(0.0f, -0.03f * s, 0.0f), platform::kIdentity,
               Vector3(0.34f * w, 0.13f, 0.21f * std::sqrt(w)) * s, look.trousers);
    pelvis.add(unitBox(), Vector3(0.0f, 0.045f * s, 0.0f), platform::kIdentity,
               Vector3(0.33f * w, 0.045f, 0.2f * std::sqrt(w)) * s, shade(look.trousers, 0.6f));
    m.pelvis = pelvis.build(look.name + ".pelvis");

    MeshBuilder torso;
    // Not yet scaled by s, so positions that use it multiply by s themselves.
    const float depth = 0.22f * std::sqrt(w);
    torso.add(unitCapsule(), Vector3(0.0f, 0.27f * s, 0.0f), platform::kIdentity,
              Vector3(0.34f * w, 0.29f, depth) * s, look.shirt);
    const Vector3 shoulderR(-f.shoulderL.x, f.shoulderL.y, 0.0f);
    torso.add(unitSphere(), f.shoulderL + Vector3(0.01f * s, -0.01f * s, 0.0f), platform::kIdentity,
              Vector3(0.13f * s), look.shirt);
    torso.add(unitSphere(), shoulderR + Vector3(-0.01f * s, -0.01f * s, 0.0f), platform::kIdentity,
              Vector3(0.13f * s), look.shirt);
    // The neck spans 0.48 to 0.58, across the head's joint at 0.52, so it stays joined to the head
    // as that turns.
    torso.add(unitCylinder(), Vector3(0.0f, 0.53f * s, 0.0f), platform::kIdentity,
              Vector3(0.1f, 0.1f, 0.1f) * s, look.skin);
    if (look.jacket) {
        // An open coat: the shirt shows as a strip down the front, the hem covers the belt.
        torso.add(unitBox(), Vector3(0.0f, 0.27f * s, depth * 0.5f * s), platform::kIdentity,
                  Vector3(0.075f * w, 0.4f, 0.012f) * s, look.accent);
        // Measured from the hips, the hem spans 0 to 0.1 and the belt 0.0225 to 0.0675, and the
        // hem is both wider and deeper.
        torso.add(unitBox(), Vector3(0.0f, 0.0f, 0.0f), platform::kIdentity,
                  Vector3(0.35f * w, 0.1f, depth * 1.04f) * s, look.shirt);
    }
    if (look.badge) {
        torso.add(unitBox(), Vector3(-0.08f * w * s, 0.38f * s, depth * 0.5f * s),
                  platform::kIdentity, Vector3(0.045f, 0.05f, 0.012f) * s, look.accent);
    }
    m.torso = torso.build(look.name + ".torso");

    MeshBuilder head;
    head.add(unitSphere(), Vector3(0.0f, 0.13f * s, 0.0f), platform::kIdentity,
             Vector3(0.23f, 0.255f, 0.24f) * s, look.skin);
    const Color eye{0.06f, 0.06f, 0.08f, 1.0f};
    // The eye centres lie about on the skull's surface, so roughly half of each sphere shows.
    head.add(unitSphere(), Vector3(-0.042f * s, 0.15f * s, 0.108f * s), platform::kIdentity,
             Vector3(0.028f * s), eye);
    head.add(unitSphere(), Vector3(0.042f * s, 0.15f * s, 0.108f * s), platform::kIdentity,
             Vector3(0.028f * s), eye);
    head.add(unitBox(), Vector3(0.0f, 0.115f * s, 0.118f * s), platform::kIdentity,
             Vector3(0.03f, 0.05f, 0.03f) * s, shade(look.skin, 0.85f));
    addHeadTop(head, look, s);
    m.head = head.build(look.name + ".head");

    // Limbs follow a fifth of the change in build: a build of 1.5 makes them 1.1 times as thick.
    const float limb = 0.8f + 0.2f * w;
    MeshBuilder upperArm;
    addLimb(upperArm, 0.055f * limb * s, f.upperArm, look.shirt);
    m.upperArm = upperArm.build(look.name + ".upperArm");

    MeshBuilder lowerArm;
    addLimb(lowerArm, 0.046f * limb * s, f.lowerArm, look.sleeve);
    m.lowerArm = lowerArm.build(look.name + ".lowerArm");

    MeshBuilder hand;
    hand.add(unitBox(), Vector3(0.0f, -0.05f * s, 0.0f), platform::kIdentity,
             Vector3(0.065f, 0.1f, 0.045f) * s, look.skin);
    m.hand = hand.build(look.name + ".hand");

    MeshBuilder upperLeg;
    addLimb(upperLeg, 0.078f * limb * s, f.upperLeg, look.trousers);
    m.upperLeg = upperLeg.build(look.name + ".upperLeg");

    MeshBuilder lowerLeg;
    addLimb(lowerLeg, 0.06f * limb * s, f.lowerLeg, look.trousers);
    m.lowerLeg = lowerLeg.build(look.name + ".lowerLeg");

    MeshBuilder foot;
    // The shoe runs from 0.4 ankle heights above the joint to exactly one below it, which is the
    // sole. The ankle height already includes s, so it is divided out before the whole vector is
    // scaled.
    foot.add(unitBox(), Vector3(0.0f, -f.ankle * 0.3f, 0.05f * s), platform::kIdentity,
             Vector3(0.1f, f.ankle * 1.4f / s, 0.25f) * s, look.shoes);
    m.foot = foot.build(look.name + ".foot");
    return m;
}

// White leaves the vertex colours as they are. The one material is shared by its users, so
// changing it changes them all.
const std::shared_ptr<platform::Material>& vertexColourMaterial() {
    static const std::shared_ptr<platform::Material> material =
        platform::makeMaterial(platform::colors::white, "vertex colours");
    return material;
}

}  // namespace scenes
