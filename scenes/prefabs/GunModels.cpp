/*
 * Builds low-poly guns out of boxes, cylinders and spheres, and hangs them in the scene as hidden
 * objects. A gun's index ties everything together: it picks the row of the table with name, kind
 * and barrel tip, and the case that assembles the mesh. The mesh goes on a model object under the
 * given socket, with a muzzle point below it and a glowing flash below that. Gun meshes are built
 * anew for each model, while one flash mesh and one flash material serve every gun. A preview
 * reuses the same model, scaled and centred under a holder.
 */
#include "scenes/prefabs/GunModels.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/prefabs/FigureMeshes.h"
#include "scenes/prefabs/SkyShading.h"

namespace scenes {
namespace {

using platform::Color;
using platform::MeshBuilder;
using platform::Vector3;
namespace primitives = platform::primitives;

struct GunDef {
    const char* name;
    bool pistol;
    Vector3 muzzle;  // barrel tip in the model's space (grip at the origin, barrel along +z)
};

// The row order is the gun index and must match the cases in `gunMesh`. Each `muzzle` repeats by
// hand where that case's barrel ends, so change both together: the revolver's barrel starts at z
// 0.04 and is 0.16 long, hence 0.2 here.
constexpr GunDef kGuns[kGunCount] = {
    {"Pistol", true, {0.0f, 0.04f, 0.17f}},        {"Revolver", true, {0.0f, 0.045f, 0.2f}},
    {"AssaultRifle", false, {0.0f, 0.05f, 0.62f}}, {"Shotgun", false, {0.0f, 0.055f, 0.6f}},
    {"SniperRifle", false, {0.0f, 0.05f, 0.8f}},
};

// Dark enough to read as blued or blackened steel, light enough that the sky shading still
// shows the shape against a dark backdrop.
const Color kBlack{0.16f, 0.16f, 0.18f, 1.0f};
const Color kGrip{0.11f, 0.11f, 0.12f, 1.0f};
const Color kSteel{0.70f, 0.72f, 0.76f, 1.0f};
const Color kDarkSteel{0.36f, 0.37f, 0.40f, 1.0f};
const Color kWood{0.55f, 0.32f, 0.15f, 1.0f};
const Color kOlive{0.38f, 0.42f, 0.25f, 1.0f};
const Color kLens{0.25f, 0.45f, 0.6f, 1.0f};

// A round part lying along +z from `from`, `length` long: barrels, cylinders, scopes.
void barrel(MeshBuilder& b, const Vector3& from, float radius, float length, const Color& c) {
    // The cylinder stands along y until the turn about x lays it along z, so its length goes into
    // the y scale. Shifting the centre by half the length makes `from` the rear end: from z 0.06
    // with length 0.54, the centre is at 0.33 and the tip at 0.6.
    b.add(primitives::cylinder(0.5f, 1.0f, 10), from + Vector3(0.0f, 0.0f, length * 0.5f),
          platform::Euler(90.0f, 0.0f, 0.0f), Vector3(radius * 2.0f, length, radius * 2.0f), c);
}
// A box part, pitched `pitch` degrees about x (grips lean back, magazines forward).
void block(MeshBuilder& b, const Vector3& centre, const Vector3& size, const Color& c,
           float pitch = 0.0f) {
    // `size` is the full extent, not the half, and the pitch turns the box about its own centre,
    // so tilting a part never moves that centre.
    b.add(primitives::box(), centre, platform::Euler(pitch, 0.0f, 0.0f), size, c);
}
// A trigger guard under a receiver whose underside is at `y`, the trigger at `z`, with the
// trigger inside it.
void triggerGuard(MeshBuilder& b, float y, float z, float width) {
    // The bar under the trigger reaches from z - 0.025 to z + 0.033, where its front end is flush
    // with the upright below. The back has no upright.
    block(b, {0.0f, y - 0.034f, z + 0.004f}, {width, 0.006f, 0.058f}, kBlack);
    block(b, {0.0f, y - 0.017f, z + 0.03f}, {width, 0.034f, 0.006f}, kBlack);
    // Half as wide as the guard, and it ends above the bar, so the trigger stays visible as a
    // separate piece.
    block(b, {0.0f, y - 0.014f, z}, {width * 0.5f, 0.024f, 0.007f}, kDarkSteel, -15.0f);
}

// `index` must already be in range: an unknown one adds no parts, yet still indexes `kGuns` for
// the name. `buildGunModel` checks it first. Neighbouring parts overlap slightly so that no gaps
// show.
std::shared_ptr<platform::Mesh> gunMesh(int index) {
    MeshBuilder b;
    switch (index) {
        case 0:  // a compact black automatic: slide, frame, grip, sights
            block(b, {0.0f, 0.047f, 0.07f}, {0.03f, 0.034f, 0.2f}, kBlack);
            block(b, {0.0f, 0.022f, 0.075f}, {0.026f, 0.018f, 0.17f}, kDarkSteel);
            // Runs from z 0.165 to 0.173, so 3 mm stand out of the slide, which ends at 0.17.
            barrel(b, {0.0f, 0.04f, 0.165f}, 0.007f, 0.008f, kGrip);
            block(b, {0.0f, -0.035f, -0.005f}, {0.028f, 0.1f, 0.042f}, kGrip, 12.0f);
            block(b, {0.0f, 0.067f, -0.022f}, {0.02f, 0.008f, 0.01f}, kGrip);
            block(b, {0.0f, 0.067f, 0.158f}, {0.006f, 0.008f, 0.008f}, kGrip);
            // The first number is the underside of the frame above, 0.022 - 0.009 = 0.013. If the
            // frame moves or changes height, this has to follow.
            triggerGuard(b, 0.013f, 0.035f, 0.012f);
            break;
        case 1:  // a silver revolver: barrel and rib, the cylinder, hammer, wooden grip
            barrel(b, {0.0f, 0.045f, 0.04f}, 0.011f, 0.16f, kSteel);
            block(b, {0.0f, 0.06f, 0.115f}, {0.008f, 0.01f, 0.15f}, kSteel);
            block(b, {0.0f, 0.066f, 0.19f}, {0.006f, 0.014f, 0.01f}, kSteel);
            // With a radius of 0.028 against the frame's half width of 0.012, the cylinder bulges
            // out on both sides.
            barrel(b, {0.0f, 0.036f, -0.012f}, 0.028f, 0.054f, kDarkSteel);
            block(b, {0.0f, 0.03f, -0.01f}, {0.024f, 0.05f, 0.1f}, kSteel);
            block(b, {0.0f, 0.066f, -0.05f}, {0.008f, 0.024f, 0.014f}, kDarkSteel, -30.0f);
            block(b, {0.0f, -0.04f, -0.05f}, {0.03f, 0.1f, 0.044f}, kWood, 22.0f);
            triggerGuard(b, 0.006f, 0.012f, 0.01f);
            break;
        case 2:  // a black assault rifle: receiver, handguard, barrel, curved magazine,
                 // pistol grip, stock and a sight rail
            block(b, {0.0f, 0.035f, 0.08f}, {0.05f, 0.07f, 0.3f}, kBlack);
            block(b, {0.0f, 0.045f, 0.33f}, {0.056f, 0.055f, 0.2f}, kGrip);
            barrel(b, {0.0f, 0.05f, 0.43f}, 0.01f, 0.19f, kDarkSteel);
            barrel(b, {0.0f, 0.05f, 0.6f}, 0.015f, 0.025f, kGrip);
            block(b, {0.0f, 0.09f, 0.44f}, {0.008f, 0.04f, 0.01f}, kBlack);
            // Two straight boxes at 10 and 28 degrees, overlapping where they meet, give the
            // magazine its curve.
            block(b, {0.0f, -0.045f, 0.17f}, {0.032f, 0.1f, 0.055f}, kDarkSteel, 10.0f);
            block(b, {0.0f, -0.12f, 0.2f}, {0.032f, 0.08f, 0.052f}, kDarkSteel, 28.0f);
            block(b, {0.0f, -0.045f, -0.01f}, {0.03f, 0.09f, 0.04f}, kGrip, 15.0f);
            block(b, {0.0f, 0.025f, -0.17f}, {0.04f, 0.06f, 0.2f}, kBlack);
            block(b, {0.0f, 0.0f, -0.27f}, {0.042f, 0.12f, 0.03f}, kGrip);
            block(b, {0.0f, 0.08f, 0.09f}, {0.022f, 0.02f, 0.22f}, kDarkSteel);
            triggerGuard(b, 0.0f, 0.05f, 0.014f);
            break;
        case 3:  // a pump shotgun: steel barrel over the magazine tube, wooden pump and stock
            barrel(b, {0.0f, 0.055f, 0.06f}, 0.017f, 0.54f, kDarkSteel);
            // The tube's top, at y 0.039, just overlaps the barrel's underside at 0.038, so the
            // two read as joined.
            barrel(b, {0.0f, 0.025f, 0.14f}, 0.014f, 0.38f, kBlack);
            block(b, {0.0f, 0.027f, 0.32f}, {0.05f, 0.05f, 0.15f}, kWood);
            block(b, {0.0f, 0.04f, 0.04f}, {0.046f, 0.07f, 0.17f}, kSteel);
            block(b, {0.0f, 0.075f, 0.59f}, {0.006f, 0.01f, 0.008f}, kSteel);
            block(b, {0.0f, -0.04f, -0.06f}, {0.036f, 0.09f, 0.05f}, kWood, 25.0f);
            block(b, {0.0f, 0.0f, -0.24f}, {0.042f, 0.1f, 0.3f}, kWood, -6.0f);
            // Shares the stock's pitch so that the pad stays square to its end.
            block(b, {0.0f, -0.005f, -0.395f}, {0.046f, 0.13f, 0.02f}, kGrip, -6.0f);
            triggerGuard(b, 0.005f, 0.0f, 0.012f);
            break;
        case 4:  // an olive sniper rifle: long barrel, scope with its lenses and mounts, bolt,
                 // cheek rest
            block(b, {0.0f, 0.03f, 0.12f}, {0.048f, 0.066f, 0.46f}, kOlive);
            barrel(b, {0.0f, 0.05f, 0.34f}, 0.011f, 0.46f, kBlack);
            barrel(b, {0.0f, 0.05f, 0.76f}, 0.016f, 0.04f, kBlack);
            barrel(b, {0.0f, 0.115f, -0.03f}, 0.02f, 0.26f, kBlack);
            barrel(b, {0.0f, 0.115f, -0.07f}, 0.027f, 0.05f, kBlack);
            barrel(b, {0.0f, 0.115f, 0.2f}, 0.03f, 0.06f, kBlack);
            // A thin disc reaching 1 mm past the front of the scope, at z 0.26; set any further
            // back it would be buried inside.
            barrel(b, {0.0f, 0.115f, 0.259f}, 0.024f, 0.002f, kLens);
            block(b, {0.0f, 0.08f, 0.0f}, {0.014f, 0.03f, 0.02f}, kBlack);
            block(b, {0.0f, 0.08f, 0.15f}, {0.014f, 0.03f, 0.02f}, kBlack);
            // The bolt's knob, with its handle below, sits off the centre plane on the +x side, so
            // this gun is not symmetrical.
            b.add(primitives::sphere(0.5f, 8, 6), Vector3(0.045f, 0.06f, -0.03f),
                  platform::kIdentity, Vector3(0.02f, 0.02f, 0.02f), kDarkSteel);
            block(b, {0.03f, 0.06f, -0.03f}, {0.03f, 0.007f, 0.007f}, kDarkSteel);
            block(b, {0.0f, -0.045f, -0.01f}, {0.03f, 0.09f, 0.04f}, kGrip, 15.0f);
            block(b, {0.0f, 0.005f, -0.24f}, {0.045f, 0.1f, 0.28f}, kOlive);
            block(b, {0.0f, 0.065f, -0.25f}, {0.04f, 0.03f, 0.16f}, kOlive);
            block(b, {0.0f, 0.0f, -0.385f}, {0.048f, 0.13f, 0.02f}, kGrip);
            triggerGuard(b, -0.003f, 0.05f, 0.012f);
            break;
        default:
            break;
    }
    platform::Mesh shape = b.build(std::string("gun.") + kGuns[index].name);
    // The shading works on the finished shape, so it has to run before the mesh is moved into
    // shared ownership.
    shadeFromSky(shape, 0.45f);
    return platform::shareMesh(std::move(shape));
}

// Built on the first call and then handed to every gun, so changing it would change all the
// flashes.
std::shared_ptr<platform::Mesh> flashMesh() {
    static const std::shared_ptr<platform::Mesh> mesh = [] {
        MeshBuilder b;
        const Color core{1.0f, 0.95f, 0.6f, 1.0f};
        const Color flame{1.0f, 0.6f, 0.15f, 1.0f};
        b.add(primitives::sphere(0.5f, 8, 6), Vector3(0.0f, 0.0f, 0.04f), platform::kIdentity,
              Vector3(0.06f, 0.06f, 0.1f), core);
        // Three flat slabs through the barrel's axis at 0, 60 and 120 degrees look like a
        // six-pointed star from the front. Each runs from z 0 to 0.16, starting at the muzzle.
        for (int i = 0; i < 3; ++i) {
            b.add(primitives::box(), Vector3(0.0f, 0.0f, 0.08f),
                  platform::Euler(0.0f, 0.0f, 60.0f * static_cast<float>(i)),
                  Vector3(0.12f, 0.015f, 0.16f), flame);
        }
        return b.share("muzzle flash");
    }();
    return mesh;
}

const std::shared_ptr<platform::Material>& flashMaterial() {
    static const std::shared_ptr<platform::Material> material = [] {
        auto m = platform::makeMaterial(platform::colors::white, "muzzle flash");
        // Unlit, so the flash looks equally bright in a dark scene.
        m->unlit = true;
        m->emissive = Color{1.0f, 0.8f, 0.4f, 1.0f};
        return m;
    }();
    return material;
}

}  // namespace

// Keeps the order of `guns`, so a position here is the gun index for a set from `buildGunSet`.
std::vector<platform::Ref<platform::GameObject>> GunSet::models() const {
    std::vector<platform::Ref<platform::GameObject>> out;
    out.reserve(guns.size());
    for (const GunModel& gun : guns) {
        out.push_back(gun.model);
    }
    return out;
}

std::vector<platform::Ref<platform::GameObject>> GunSet::flashes() const {
    std::vector<platform::Ref<platform::GameObject>> out;
    out.reserve(guns.size());
    for (const GunModel& gun : guns) {
        out.push_back(gun.flash);
    }
    return out;
}

// Also false for an index outside the table, so false alone does not mean a long gun.
bool gunIsPistol(int index) {
    return index >= 0 && index < kGunCount && kGuns[index].pistol;
}

// An unknown index gives an empty string, never null, so the result can go straight into a
// `std::string`.
const char* gunName(int index) {
    return index >= 0 && index < kGunCount ? kGuns[index].name : "";
}

GunModel buildGunModel(platform::World& world, int index, platform::Transform* socket) {
    GunModel gun;
    // Checked before anything is created: a bad index leaves the world untouched and returns a gun
    // whose `model` is empty, which `buildGunPreview` tests for.
    if (index < 0 || index >= kGunCount) {
        platform::Log::Error("Gun model " + std::to_string(index) +
                             " does not exist (guns are 0 to " + std::to_string(kGunCount - 1) +
                             ")");
        return gun;
    }
    const GunDef& def = kGuns[index];
    platform::GameObject& model = world.CreateGameObject(def.name, socket);
    auto& renderer =
        model.AddComponent<platform::MeshRenderer>(gunMesh(index), vertexColourMaterial());
    renderer.castShadows = false;

    platform::GameObject& muzzle = world.CreateGameObject("Muzzle", &model.transform());
    muzzle.transform().setLocalPosition(def.muzzle);
    // Placed under the muzzle without an offset, so the flash mesh's origin is the barrel tip.
    platform::GameObject& flash = world.CreateGameObject("MuzzleFlash", &muzzle.transform());
    auto& glow = flash.AddComponent<platform::MeshRenderer>(flashMesh(), flashMaterial());
    glow.castShadows = false;
    // The flash and the model are switched off separately; whoever shows the gun turns on the
    // model alone, as the preview does.
    flash.SetActive(false);
    model.SetActive(false);

    gun.model = model;
    gun.muzzle = muzzle.transform();
    gun.flash = flash;
    gun.isPistol = def.pistol;
    return gun;
}

platform::GameObject* buildGunPreview(platform::World& world, int index, float length,
                                      float height) {
    platform::GameObject* model = buildGunModel(world, index, nullptr).model.get();
    // Tested before the holder is made, so a bad index leaves no empty object behind.
    if (!model) {
        return nullptr;
    }
    platform::GameObject& holder = world.CreateGameObject(std::string(gunName(index)) + "Preview");
    model->transform().SetParent(&holder.transform(), false);
    const platform::Bounds& shape = model->GetComponent<platform::MeshRenderer>()->mesh->bounds();
    const Vector3 size = shape.extents() * 2.0f;
    // The smaller ratio makes the gun fit both limits while keeping its proportions: 0.8 long and
    // 0.2 high into 0.4 by 0.2 gives min(0.5, 1) = 0.5. Width is not limited. The 1e-3 floor
    // avoids dividing by zero for a flat or empty mesh.
    const float scale =
        std::min(length / std::max(size.z, 1e-3f), height / std::max(size.y, 1e-3f));
    model->transform().setLocalScale(Vector3(scale));
    // The offset is in the holder's space, where the mesh is already scaled, so the centre is
    // scaled too: a centre at z 0.3 with scale 0.5 needs -0.15 to land on the holder's origin.
    model->transform().setLocalPosition(-shape.center() * scale);
    model->SetActive(true);
    return &holder;
}

// All guns hang on the same socket and start hidden, so the caller chooses which one to show.
GunSet buildGunSet(platform::World& world, platform::Transform& socket) {
    GunSet set;
    set.guns.reserve(kGunCount);
    for (int i = 0; i < kGunCount; ++i) {
        set.guns.push_back(buildGunModel(world, i, &socket));
    }
    return set;
}

}  // namespace scenes
