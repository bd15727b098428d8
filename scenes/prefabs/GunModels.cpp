/*
 * Builds five gun models out of boxes and cylinders and hangs them under a character's socket. A
 * table holds the name, handedness and barrel tip for each gun index, and a switch over the same
 * index builds the shape, so the two must stay in step. Each build makes a small chain: model,
 * then a muzzle point at the barrel tip, then a flash under that. Flash mesh and material are made
 * once and shared between guns. Model and flash are handed back inactive, so the caller decides
 * when either is shown.
 */
#include "scenes/prefabs/GunModels.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/prefabs/FigureMeshes.h"

namespace scenes {
namespace {

using platform::Color;
using platform::MeshBuilder;
using platform::Vector3;
namespace primitives = platform::primitives;

struct GunDef {
    const char* name;
    bool pistol;
    // Must match the shape built in gunMesh: the revolver's barrel starts at z 0.03 and is 0.17
    // long, which gives the 0.2 in its row.
    Vector3 muzzle;  // barrel tip in the model's space (grip at the origin, barrel along +z)
};

// Row order is the gun index, which gunMesh and the callers use as a bare number. Raising
// kGunCount without adding a row would still compile, but leaves a zeroed row whose null name
// breaks the string building in gunMesh.
constexpr GunDef kGuns[kGunCount] = {
    {"Pistol", true, {0.0f, 0.04f, 0.17f}},        {"Revolver", true, {0.0f, 0.045f, 0.2f}},
    {"AssaultRifle", false, {0.0f, 0.05f, 0.62f}}, {"Shotgun", false, {0.0f, 0.055f, 0.6f}},
    {"SniperRifle", false, {0.0f, 0.05f, 0.8f}},
};

const Color kBlack{0.08f, 0.08f, 0.09f, 1.0f};
const Color kSteel{0.62f, 0.64f, 0.68f, 1.0f};
const Color kDarkSteel{0.30f, 0.31f, 0.34f, 1.0f};
const Color kWood{0.45f, 0.26f, 0.12f, 1.0f};
const Color kOlive{0.30f, 0.34f, 0.20f, 1.0f};

// A barrel: a cylinder lying along +z from `from`, `length` long.
void barrel(MeshBuilder& b, const Vector3& from, float radius, float length, const Color& c) {
    // The cylinder stands along y, so the quarter turn about x lays it along z. The scale applies
    // before that turn, which is why length sits in the y slot. Its origin is its middle, so it is
    // pushed forward by half the length to make it start at `from`.
    b.add(primitives::cylinder(0.5f, 1.0f, 10), from + Vector3(0.0f, 0.0f, length * 0.5f),
          platform::Euler(90.0f, 0.0f, 0.0f), Vector3(radius * 2.0f, length, radius * 2.0f), c);
}
void block(MeshBuilder& b, const Vector3& centre, const Vector3& size, const Color& c,
           float pitch = 0.0f) {
    // Unlike a barrel, a block is placed by its centre, and pitch tilts it about that centre.
    b.add(primitives::box(), centre, platform::Euler(pitch, 0.0f, 0.0f), size, c);
}

// Needs an index already checked against the table, since the name lookup at the end reads kGuns
// even when no case matched. The builder is filled afresh on each call.
std::shared_ptr<platform::Mesh> gunMesh(int index) {
    MeshBuilder b;
    switch (index) {
        case 0:  // a compact black automatic
            block(b, {0.0f, 0.04f, 0.065f}, {0.032f, 0.04f, 0.2f}, kBlack);
            block(b, {0.0f, -0.03f, -0.005f}, {0.028f, 0.11f, 0.045f}, kDarkSteel, 12.0f);
            block(b, {0.0f, 0.0f, 0.04f}, {0.01f, 0.03f, 0.04f}, kBlack);
            break;
        case 1:  // a silver revolver with a wooden grip
            barrel(b, {0.0f, 0.045f, 0.03f}, 0.013f, 0.17f, kSteel);
            barrel(b, {0.0f, 0.038f, -0.005f}, 0.026f, 0.05f, kDarkSteel);
            block(b, {0.0f, -0.035f, -0.02f}, {0.03f, 0.1f, 0.045f}, kWood, 18.0f);
            block(b, {0.0f, 0.06f, 0.06f}, {0.008f, 0.012f, 0.16f}, kSteel);
            break;
        case 2:  // a black assault rifle with a curved magazine
            // This body spans z -0.09 to 0.33 (0.12 plus or minus 0.21). The barrel starts at its
            // front face and the stock ends at its back face, so resizing it means moving both.
            block(b, {0.0f, 0.035f, 0.12f}, {0.05f, 0.075f, 0.42f}, kBlack);
            barrel(b, {0.0f, 0.05f, 0.33f}, 0.012f, 0.29f, kDarkSteel);
            block(b, {0.0f, -0.07f, 0.19f}, {0.035f, 0.15f, 0.06f}, kDarkSteel, 18.0f);
            block(b, {0.0f, 0.015f, -0.2f}, {0.04f, 0.09f, 0.22f}, kBlack);
            block(b, {0.0f, -0.04f, -0.01f}, {0.03f, 0.09f, 0.04f}, kBlack, 15.0f);
            block(b, {0.0f, 0.09f, 0.12f}, {0.02f, 0.025f, 0.14f}, kDarkSteel);
            break;
        case 3:  // a pump shotgun, steel barrel on a wooden stock
            barrel(b, {0.0f, 0.055f, 0.05f}, 0.017f, 0.55f, kDarkSteel);
            barrel(b, {0.0f, 0.028f, 0.14f}, 0.015f, 0.36f, kDarkSteel);
            block(b, {0.0f, 0.03f, 0.3f}, {0.045f, 0.045f, 0.13f}, kWood);
            block(b, {0.0f, 0.035f, 0.03f}, {0.045f, 0.06f, 0.16f}, kSteel);
            block(b, {0.0f, -0.005f, -0.2f}, {0.042f, 0.1f, 0.3f}, kWood, -6.0f);
            break;
        case 4:  // an olive sniper rifle with a long barrel and a scope
            block(b, {0.0f, 0.03f, 0.1f}, {0.048f, 0.07f, 0.5f}, kOlive);
            barrel(b, {0.0f, 0.05f, 0.34f}, 0.011f, 0.46f, kBlack);
            barrel(b, {0.0f, 0.11f, 0.0f}, 0.022f, 0.28f, kBlack);
            // Bridges the gap between the body's top at y 0.065 and the scope's underside at y
            // 0.088.
            block(b, {0.0f, 0.08f, 0.14f}, {0.015f, 0.03f, 0.02f}, kBlack);
            block(b, {0.0f, 0.0f, -0.24f}, {0.045f, 0.11f, 0.26f}, kOlive);
            block(b, {0.0f, -0.045f, -0.01f}, {0.03f, 0.09f, 0.04f}, kBlack, 15.0f);
            break;
        default:
            break;
    }
    return b.share(std::string("gun.") + kGuns[index].name);
}

std::shared_ptr<platform::Mesh> flashMesh() {
    // Built on the first call and kept for the life of the program, so all flashes draw the same
    // mesh.
    static const std::shared_ptr<platform::Mesh> mesh = [] {
        MeshBuilder b;
        const Color core{1.0f, 0.95f, 0.6f, 1.0f};
        const Color flame{1.0f, 0.6f, 0.15f, 1.0f};
        b.add(primitives::sphere(0.5f, 8, 6), Vector3(0.0f, 0.0f, 0.04f), platform::kIdentity,
              Vector3(0.06f, 0.06f, 0.1f), core);
        // Three flat boxes rolled 0, 60 and 120 degrees about the barrel axis form a six-pointed
        // star. Each is 0.16 deep around z 0.08, so the flame begins exactly at the muzzle.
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
    // One material serves all flashes, so changing it at run time changes them together.
    static const std::shared_ptr<platform::Material> material = [] {
        auto m = platform::makeMaterial(platform::colors::white, "muzzle flash");
        m->unlit = true;
        m->emissive = Color{1.0f, 0.8f, 0.4f, 1.0f};
        return m;
    }();
    return material;
}

}  // namespace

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

bool gunIsPistol(int index) {
    // The range test comes first, so a bad index never reaches the table.
    return index >= 0 && index < kGunCount && kGuns[index].pistol;
}

const char* gunName(int index) {
    return index >= 0 && index < kGunCount ? kGuns[index].name : "";
}

GunModel buildGunModel(platform::World& world, int index, platform::Transform* socket) {
    GunModel gun;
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
    platform::GameObject& flash = world.CreateGameObject("MuzzleFlash", &muzzle.transform());
    auto& glow = flash.AddComponent<platform::MeshRenderer>(flashMesh(), flashMaterial());
    glow.castShadows = false;
    // The flash has its own switch besides the model's, so showing the gun does not also show its
    // flash.
    flash.SetActive(false);
    model.SetActive(false);

    gun.model = model;
    gun.muzzle = muzzle.transform();
    gun.flash = flash;
    gun.isPistol = def.pistol;
    return gun;
}

GunSet buildGunSet(platform::World& world, platform::Transform& socket) {
    GunSet set;
    set.guns.reserve(kGunCount);
    for (int i = 0; i < kGunCount; ++i) {
        // A model is pushed on each pass, which keeps guns[i] equal to gun index i.
        set.guns.push_back(buildGunModel(world, i, &socket));
    }
    return set;
}

}  // namespace scenes
