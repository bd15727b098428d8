#include "scenes/prefabs/Pickups.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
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

const Color kGold{0.95f, 0.78f, 0.15f, 1.0f};
const Color kSack{0.62f, 0.50f, 0.32f, 1.0f};

// The lambda runs once, when the static is first reached, so a change to the returned mesh would
// show on every money bag. The sack is a sphere of radius 0.5 scaled to 0.4 high and centred at
// 0.2, so it spans 0 to 0.4 and rests on the object's origin.
std::shared_ptr<platform::Mesh> moneyBagMesh() {
    static const std::shared_ptr<platform::Mesh> mesh = [] {
        MeshBuilder b;
        b.add(primitives::sphere(0.5f, 12, 8), Vector3(0.0f, 0.2f, 0.0f), platform::kIdentity,
              Vector3(0.42f, 0.4f, 0.4f), kSack);
        b.add(primitives::cylinder(0.5f, 1.0f, 10), Vector3(0.0f, 0.43f, 0.0f), platform::kIdentity,
              Vector3(0.12f, 0.08f, 0.12f), kSack);
        // The tie is a little wider than the neck it circles, 0.14 against 0.12, or it would be
        // buried inside it.
        b.add(primitives::cylinder(0.5f, 1.0f, 10), Vector3(0.0f, 0.4f, 0.0f), platform::kIdentity,
              Vector3(0.14f, 0.03f, 0.14f), Color{0.35f, 0.2f, 0.1f, 1.0f});
        b.add(primitives::sphere(0.5f, 8, 6), Vector3(0.0f, 0.5f, 0.0f), platform::kIdentity,
              Vector3(0.18f, 0.08f, 0.18f), kSack);
        // A big coin on the front and a few spilled beside the sack.
        b.add(primitives::cylinder(0.5f, 1.0f, 14), Vector3(0.0f, 0.22f, 0.2f),
              platform::Euler(90.0f, 0.0f, 0.0f), Vector3(0.18f, 0.02f, 0.18f), kGold);
        const Vector3 spilled[] = {
            {0.28f, 0.01f, 0.1f}, {0.22f, 0.03f, -0.12f}, {-0.26f, 0.01f, 0.06f}};
        for (const Vector3& at : spilled) {
            b.add(primitives::cylinder(0.5f, 1.0f, 12), at, platform::kIdentity,
                  Vector3(0.09f, 0.015f, 0.09f), kGold);
        }
        return b.share("money bag");
    }();
    return mesh;
}

std::shared_ptr<platform::Mesh> healthBagMesh() {
    static const std::shared_ptr<platform::Mesh> mesh = [] {
        MeshBuilder b;
        const Color white{0.95f, 0.95f, 0.95f, 1.0f};
        const Color red{0.85f, 0.1f, 0.1f, 1.0f};
        b.add(primitives::box(), Vector3(0.0f, 0.2f, 0.0f), platform::kIdentity,
              Vector3(0.55f, 0.38f, 0.22f), white);
        for (const float side : {1.0f, -1.0f}) {
            // Half the case's depth is 0.11, so a plate 0.01 thick centred at 0.112 reaches 0.117
            // and stands just proud of the face; flush with it, the two surfaces would flicker.
            const float z = side * 0.112f;
            b.add(primitives::box(), Vector3(0.0f, 0.2f, z), platform::kIdentity,
                  Vector3(0.26f, 0.08f, 0.01f), red);
            b.add(primitives::box(), Vector3(0.0f, 0.2f, z), platform::kIdentity,
                  Vector3(0.08f, 0.26f, 0.01f), red);
        }
        b.add(primitives::box(), Vector3(0.0f, 0.42f, 0.0f), platform::kIdentity,
              Vector3(0.2f, 0.04f, 0.05f), Color{0.2f, 0.2f, 0.2f, 1.0f});
        return b.share("health bag");
    }();
    return mesh;
}

// A cone along +z, its base disc of `radius` at z = 0 and its point `length` ahead, with flat
// facets: the sun shades each side differently, so the head reads as a solid point.
platform::Mesh cone(float radius, float length, int segments) {
    platform::Mesh m;
    const Vector3 tip(0.0f, 0.0f, length);
    const Vector3 inside(0.0f, 0.0f, length * 0.25f);
    // One flat triangle wound with the engine's clockwise front faces, so that
    // cross(b - a, c - a) points away from the inside.
    auto facet = [&m, &inside](const Vector3& a, Vector3 b, Vector3 c) {
        Vector3 normal = glm::cross(b - a, c - a);
        if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
            normal = -normal;
        }
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vector3& v : {a, b, c}) {
            m.vertices.push_back(v);
            m.normals.push_back(glm::normalize(normal));
        }
        m.triangles.insert(m.triangles.end(), {first, first + 1, first + 2});
    };
    const float step = 2.0f * glm::pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const Vector3 p0(radius * std::cos(a0), radius * std::sin(a0), 0.0f);
        const Vector3 p1(radius * std::cos(a1), radius * std::sin(a1), 0.0f);
        facet(p0, p1, tip);
        facet(p0, p1, platform::vec3::zero);
    }
    m.markChanged();
    return m;
}

// The guide arrow, centred on its object and pointing along +z: a round shaft and a faceted
// head with a dark collar between them, so its length and direction read from behind, from the
// side and from above; lit by the sun and shaded from the sky, brighter on top.
std::shared_ptr<platform::Mesh> arrowMesh() {
    static const std::shared_ptr<platform::Mesh> mesh = [] {
        MeshBuilder b;
        // The yellow of the story markers the arrow leads to.
        const Color yellow{1.0f, 0.82f, 0.12f, 1.0f};
        const Color collar{0.7f, 0.3f, 0.04f, 1.0f};
        b.add(primitives::cylinder(0.5f, 1.0f, 12), Vector3(0.0f, 0.0f, -0.16f),
              platform::Euler(90.0f, 0.0f, 0.0f), Vector3(0.14f, 0.42f, 0.14f), yellow);
        b.add(primitives::cylinder(0.5f, 1.0f, 12), Vector3(0.0f, 0.0f, 0.06f),
              platform::Euler(90.0f, 0.0f, 0.0f), Vector3(0.3f, 0.04f, 0.3f), collar);
        b.add(cone(0.2f, 0.34f, 8), Vector3(0.0f, 0.0f, 0.08f), platform::kIdentity,
              platform::vec3::one, yellow);
        platform::Mesh shape = b.build("guide arrow");
        shadeFromSky(shape, 0.55f);
        return platform::shareMesh(std::move(shape));
    }();
    return mesh;
}

std::shared_ptr<platform::Mesh> deliveryBagMesh() {
    static const std::shared_ptr<platform::Mesh> mesh = [] {
        MeshBuilder b;
        b.add(primitives::box(), Vector3(0.0f, 0.0f, 0.0f), platform::kIdentity,
              Vector3(0.42f, 0.44f, 0.2f), Color{0.85f, 0.15f, 0.1f, 1.0f});
        // The panel goes on the -z face, which looks away from the carrier, and the straps below
        // on the +z face, against the back.
        b.add(primitives::box(), Vector3(0.0f, 0.06f, -0.101f), platform::kIdentity,
              Vector3(0.3f, 0.12f, 0.01f), Color{0.98f, 0.85f, 0.2f, 1.0f});
        for (const float x : {-0.14f, 0.14f}) {
            b.add(primitives::box(), Vector3(x, 0.05f, 0.11f), platform::kIdentity,
                  Vector3(0.04f, 0.34f, 0.02f), Color{0.15f, 0.15f, 0.15f, 1.0f});
        }
        return b.share("delivery bag");
    }();
    return mesh;
}

const std::shared_ptr<platform::Material>& arrowMaterial() {
    static const std::shared_ptr<platform::Material> material = [] {
        auto m = platform::makeMaterial(platform::colors::white, "guide arrow");
        // A yellow glow keeps the sides turned from the sun from going dull, while the sunlit
        // sides stay brighter, so the shape still shows.
        m->emissive = Color{0.3f, 0.24f, 0.02f, 1.0f};
        return m;
    }();
    return material;
}

// A pickup: a visible prop on the trigger layer with a trigger volume the player walks into.
platform::GameObject& pickup(platform::World& world, const char* name, const char* tag,
                             const std::shared_ptr<platform::Mesh>& mesh) {
    // The object leaves here without a collider; the caller must add one and mark it as a trigger.
    platform::GameObject& object = world.CreateGameObject(name);
    object.setTag(tag);
    object.setLayer(platform::kIgnoreRaycastLayer);
    object.AddComponent<platform::MeshRenderer>(mesh, vertexColourMaterial());
    return object;
}

}  // namespace

platform::GameObject& buildMoneyBag(platform::World& world) {
    platform::GameObject& bag = pickup(world, "MoneyBag", "money", moneyBagMesh());
    // The radius of 0.55 is well beyond the sack's half width of 0.21, so brushing past is enough.
    // As a trigger it reports the touch without blocking the way.
    bag.AddComponent<platform::SphereCollider>(0.55f, Vector3(0.0f, 0.3f, 0.0f)).setIsTrigger(true);
    return bag;
}

platform::Prefab moneyBagPrefab() {
    // The lambda captures nothing, so the template can be kept and copied freely and takes its
    // world at each instantiation.
    return platform::Prefab("MoneyBag", [](platform::World& world) -> platform::GameObject& {
        return buildMoneyBag(world);
    });
}

platform::GameObject& buildHealthBag(platform::World& world) {
    platform::GameObject& bag = pickup(world, "HealthBag", "healthBag", healthBagMesh());
    // The volume is 0.9 wide around a case 0.55 wide, and reaches from just under the ground to
    // 0.85.
    bag.AddComponent<platform::BoxCollider>(Vector3(0.9f, 0.9f, 0.9f), Vector3(0.0f, 0.4f, 0.0f))
        .setIsTrigger(true);
    return bag;
}

platform::Prefab healthBagPrefab() {
    return platform::Prefab("HealthBag", [](platform::World& world) -> platform::GameObject& {
        return buildHealthBag(world);
    });
}

platform::GameObject& buildGuideArrow(platform::World& world, platform::Transform& character) {
    platform::GameObject& arrow = world.CreateGameObject("GuideArrow", &character);
    arrow.transform().setLocalPosition(Vector3(0.0f, 2.25f, 0.0f));
    auto& renderer = arrow.AddComponent<platform::MeshRenderer>(arrowMesh(), arrowMaterial());
    renderer.castShadows = false;
    return arrow;
}

platform::GameObject& buildDeliveryBag(platform::World& world, platform::Transform& carrier) {
    platform::GameObject& bag = world.CreateGameObject("DeliveryBag", &carrier);
    bag.transform().setLocalPosition(Vector3(0.0f, 0.3f, -0.22f));
    bag.AddComponent<platform::MeshRenderer>(deliveryBagMesh(), vertexColourMaterial());
    // The caller keeps the returned reference to show the bag later, by setting it active.
    bag.SetActive(false);
    return bag;
}

}  // namespace scenes
