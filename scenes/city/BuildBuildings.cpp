/*
 * Turns the building, shop and garage plans into scene content. What stays still is drawn into the
 * shared `ctx.geometry` in world coordinates, while separate tagged objects carry the colliders,
 * so a change of shape has to be made in both. Garage shutters are the exception: they turn, so
 * each gets its own object, mesh and collider. `buildBuildings` runs the three builders, which
 * read the plan, and the garage builder also records its shutters in `ctx.objects`.
 */
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/city/BuildSteps.h"

namespace scenes::citybuild {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// The four walls of a box standing on `r` from `y0` to `y1`, tiled by window bays and storeys.
void walls(BuildContext& ctx, Look look, const CityRect& r, float y0, float y1,
           const Color& color) {
    const float h = y1 - y0;
    // Rounded to whole storeys so that no window row is cut, and at least one so that a low wall
    // still gets a tile. With a floor height of 3, a wall 10 high gets round(3.33) = 3 storeys,
    // each stretched slightly. Bays work the same way across.
    const float storeys = std::max(1.0f, std::round(h / ctx.plan.config.floorHeight));
    const Vector3 up(0, h, 0);
    auto wall = [&](const Vector3& a, const Vector3& across, const Vector3& normal) {
        const float bays = std::max(1.0f, std::round(glm::length(across) / kWindowBay));
        ctx.geometry.quad(look, a, across, up, normal, Vector2(bays, storeys), color);
    };
    // Each wall starts at its lower left corner as seen from outside and runs right, which gives
    // all four the same handedness relative to their normals. Moving a start corner means
    // reversing its span too.
    wall({r.minX, y0, r.minZ}, {r.width(), 0, 0}, platform::vec3::back);
    wall({r.maxX, y0, r.maxZ}, {-r.width(), 0, 0}, platform::vec3::forward);
    wall({r.minX, y0, r.maxZ}, {0, 0, -r.depth()}, platform::vec3::left);
    wall({r.maxX, y0, r.minZ}, {0, 0, r.depth()}, platform::vec3::right);
}

platform::GameObject& solidBox(BuildContext& ctx, platform::GameObject& parent,
                               const std::string& name, const BoxPlan& box) {
    // This object has a collider and no renderer. Its centre is passed as an offset from the
    // parent, so plan coordinates fit only while the group sits at the origin.
    platform::GameObject& object = ctx.child(parent, name, box.center);
    object.setTag("building");
    object.AddComponent<platform::BoxCollider>(box.size);
    return object;
}

// the awnings taking turns through `awnings` from `first`.
void shopfronts(BuildContext& ctx, const BuildingPlan& b, const Color* awnings, int count,
                std::size_t first) {
    const CityRect& f = b.footprint;
    const Vector3 o = b.front;
    const Vector3 across = acrossOf(o);
    // The front lies along a ground axis, so the dot product picks either width or depth, and abs
    // drops the sign. `reach` is half the other dimension, from the centre to the front wall.
    const float length = std::abs(glm::dot(across, Vector3(f.width(), 0, f.depth())));
    const float reach = std::abs(glm::dot(o, Vector3(f.width(), 0, f.depth()))) * 0.5f;
    const float usable = length - 1.0f;
    // Units are about 7 wide, with half a metre kept free at both ends. A 22 front leaves 21
    // usable: 3 units of pitch 7, each with 6 of glass, centred at -7, 0 and 7. Below 4.5 the
    // count rounds to 0, and returning then also avoids dividing by zero.
    const int units = static_cast<int>(std::round(usable / 7.0f));
    if (units < 1) {
        return;
    }
    const float pitch = usable / static_cast<float>(units);
    const float glass = pitch - 1.0f;
    const Vector3 face = f.center(b.base) + o * reach;
    for (int u = 0; u < units; ++u) {
        const Vector3 mid =
            face + across * (-usable * 0.5f + pitch * (static_cast<float>(u) + 0.5f));
        const Color& awning =
            awnings[(first + static_cast<std::size_t>(u)) % static_cast<std::size_t>(count)];
        // The glass stands 3 cm off the wall so the two surfaces do not flicker, and starts at
        // 0.8, where the plinth ends.
        ctx.geometry.quad(Look::Solid,
                          mid + o * 0.03f - across * (glass * 0.5f) + Vector3(0, 0.8f, 0),
                          across * glass, {0, 2.2f, 0}, o, {1, 1}, {0.16f, 0.22f, 0.28f, 1});
        // Box sizes must be positive although `across` and `o` may point along a negative axis,
        // hence the abs. The awning is 1.2 deep and centred 0.6 out, so its back edge meets the
        // wall.
        ctx.geometry.box(Look::Solid, mid + o * 0.6f + Vector3(0, 3.25f, 0),
                         glm::abs(across) * glass + glm::abs(o) * 1.2f + Vector3(0, 0.14f, 0),
                         awning);
        ctx.geometry.box(Look::Solid, mid + o * 1.2f + Vector3(0, 3.05f, 0),
                         glm::abs(across) * glass + glm::abs(o) * 0.04f + Vector3(0, 0.3f, 0),
                         scaled(awning, 0.8f));
    }
}

void buildOrdinary(BuildContext& ctx, platform::GameObject& group) {
    const Color roofs[] = {{0.36f, 0.36f, 0.37f, 1},
                           {0.46f, 0.45f, 0.43f, 1},
                           {0.27f, 0.27f, 0.29f, 1},
                           {0.52f, 0.47f, 0.41f, 1}};
    const Color awnings[] = {{0.70f, 0.14f, 0.12f, 1},
                             {0.16f, 0.42f, 0.26f, 1},
                             {0.18f, 0.30f, 0.58f, 1},
                             {0.86f, 0.62f, 0.14f, 1},
                             {0.45f, 0.20f, 0.40f, 1}};
    std::size_t n = 0;
    for (const BuildingPlan& b : ctx.plan.buildings) {
        // 7 and 4 share no factor, so the roofs come round as 0, 3, 2, 1 before repeating. `n` is
        // already one ahead when it reaches `shopfronts`, which makes neighbouring buildings start
        // on different awnings.
        const Color& roof = roofs[(n++ * 7) % 4];
        const float top = b.base + b.height;
        const Look look = b.style == BuildingStyle::Office ? Look::Office : Look::Residential;
        walls(ctx, look, b.footprint, b.base, top, b.color);
        ctx.geometry.flat(Look::Solid, b.footprint.minX, b.footprint.minZ, b.footprint.maxX,
                          b.footprint.maxZ, top, roof);
        // A parapet cap a shade darker than the walls.
        const CityRect& f = b.footprint;
        const Color cap = scaled(b.color, 0.7f);
        ctx.geometry.box(Look::Solid, {f.center().x, top + 0.25f, f.minZ + 0.15f},
                         {f.width(), 0.5f, 0.3f}, cap);
        ctx.geometry.box(Look::Solid, {f.center().x, top + 0.25f, f.maxZ - 0.15f},
                         {f.width(), 0.5f, 0.3f}, cap);
        // The side caps are 0.6 shorter than the depth, leaving out the 0.3 taken by the front and
        // back caps, so the corners do not overlap.
        ctx.geometry.box(Look::Solid, {f.minX + 0.15f, top + 0.25f, f.center().z},
                         {0.3f, 0.5f, f.depth() - 0.6f}, cap);
        ctx.geometry.box(Look::Solid, {f.maxX - 0.15f, top + 0.25f, f.center().z},
                         {0.3f, 0.5f, f.depth() - 0.6f}, cap);
        // A darker plinth round the foot, standing a little proud of the walls.
        ctx.geometry.box(Look::Solid, f.center(b.base + 0.4f),
                         {f.width() + 0.1f, 0.8f, f.depth() + 0.1f}, scaled(b.color, 0.55f));
        if (b.shopfront) {
            shopfronts(ctx, b, awnings, 5, n);
        }
        if (b.rooftopUnit) {
            // The centre is raised by half the height, 1.3 of 2.6, so the unit rests on the roof.
            // The mast below follows the same rule with 6 of 12.
            ctx.geometry.box(Look::Solid, f.center(top + 1.3f),
                             {f.width() * 0.3f, 2.6f, f.depth() * 0.3f}, {0.55f, 0.55f, 0.53f, 1});
        }
        // Towers carry a mast.
        if (b.height > 50.0f) {
            ctx.geometry.box(Look::Solid, f.center(top + 6.0f), {0.3f, 12.0f, 0.3f},
                             {0.30f, 0.30f, 0.32f, 1});
        }
        // Only the body is solid: parapet, plinth, awnings, rooftop unit and mast have no
        // collision.
        solidBox(ctx, group, "Building",
                 {f.center(b.base + b.height * 0.5f), {f.width(), b.height, f.depth()}});
    }
}

void buildShops(BuildContext& ctx, platform::GameObject& group) {
    for (const ShopPlan& shop : ctx.plan.shops) {
        const BuildingPlan& b = shop.building;
        const CityRect& f = b.footprint;
        ctx.geometry.box(Look::Solid, f.center(b.base + b.height * 0.5f),
                         {f.width(), b.height, f.depth()}, b.color);
        const Vector3 o = shop.outward;
        const Vector3 across = acrossOf(o);
        const float front = std::abs(glm::dot(across, Vector3(f.width(), 0, f.depth())));
        const Vector3 face = shop.door + o * 0.02f;
        // Shop window, door and a red sign over them.
        const float glass = front - 1.2f;
        ctx.geometry.quad(Look::Solid, face - across * (glass * 0.5f) + Vector3(0, 0.4f, 0),
                          across * glass, {0, 2.6f, 0}, o, {1, 1}, {0.14f, 0.20f, 0.26f, 1});
        // The door lies 1 cm in front of the window it overlaps, so it is the one seen.
        ctx.geometry.quad(Look::Solid, face + o * 0.01f - across * 0.8f, across * 1.6f,
                          {0, 2.5f, 0}, o, {1, 1}, {0.30f, 0.18f, 0.10f, 1});
        ctx.geometry.box(
            Look::Solid, shop.door + o * 0.2f + Vector3(0, 3.8f, 0),
            glm::abs(across * (front - 0.6f)) + glm::abs(o) * 0.4f + Vector3(0, 1.0f, 0),
            {0.78f, 0.10f, 0.08f, 1});
        // A white crosshair on the sign tells a gun shop from afar.
        const Vector3 mark = shop.door + o * 0.42f + Vector3(0, 3.8f, 0);
        const Color white{0.96f, 0.94f, 0.90f, 1};
        const Vector3 thin = glm::abs(o) * 0.02f;
        // Each pass adds one horizontal and one vertical bar, together a square frame. Bars are
        // 0.78 long because 0.7 between centres plus one thickness of 0.08 closes the corners. The
        // longer cross lines then stick out past it.
        for (const float side : {-0.35f, 0.35f}) {
            ctx.geometry.box(Look::Solid, mark + Vector3(0, side, 0),
                             glm::abs(across) * 0.78f + thin + Vector3(0, 0.08f, 0), white);
            ctx.geometry.box(Look::Solid, mark + across * side,
                             glm::abs(across) * 0.08f + thin + Vector3(0, 0.78f, 0), white);
        }
        ctx.geometry.box(Look::Solid, mark, glm::abs(across) * 1.1f + thin + Vector3(0, 0.06f, 0),
                         white);
        ctx.geometry.box(Look::Solid, mark, glm::abs(across) * 0.06f + thin + Vector3(0, 0.9f, 0),
                         white);
        solidBox(ctx, group, "GunShop",
                 {f.center(b.base + b.height * 0.5f), {f.width(), b.height, f.depth()}});
    }
}

// The shutter hinge turned so that its z axis runs along the door and a positive turn about
// it lifts the hanging panel inward, into the bay.
platform::Quaternion hingeRotation(const Vector3& outward) {
    const Vector3 across = acrossOf(outward);
    // The panel hangs along -y, and a 90 degree turn about z carries that to the hinge's +x.
    // Reversing the z axis reverses +x, so the loop keeps the direction whose +x points into the
    // bay; 0.5 leaves room for rounding.
    for (const float sign : {1.0f, -1.0f}) {
        const platform::Quaternion base = platform::LookRotation(across * sign);
        const platform::Quaternion open = base * platform::Euler(0.0f, 0.0f, 90.0f);
        if (glm::dot(open * platform::vec3::down, -outward) > 0.5f) {
            return base;
        }
    }
    return platform::LookRotation(across);
}

void buildGarages(BuildContext& ctx, platform::GameObject& group) {
    for (const GaragePlan& g : ctx.plan.garages) {
        platform::GameObject& garage = ctx.child(group, "Garage", g.door);
        garage.setTag("building");
        for (const BoxPlan& wall : g.walls) {
            ctx.geometry.box(Look::Solid, wall.center, wall.size, g.color);
            // The garage object stands at the door, so collider centres are made relative to it
            // while the drawn box stays in world coordinates. Separate wall colliders keep the
            // doorway open.
            garage.AddComponent<platform::BoxCollider>(wall.size, wall.center - g.door);
        }
        // A dark frame round the opening.
        const Vector3 across = acrossOf(g.outward);
        ctx.geometry.box(Look::Solid,
                         g.door + g.outward * 0.05f + Vector3(0, g.doorHeight + 0.12f, 0),
                         glm::abs(across * (g.doorWidth + 0.5f)) + glm::abs(g.outward) * 0.12f +
                             Vector3(0, 0.24f, 0),
                         {0.20f, 0.20f, 0.22f, 1});

        // The hinge sits at the top of the opening, 0.15 inside, so turning the shutter object
        // swings the panel about its upper edge.
        const Vector3 hinge = g.door + Vector3(0, g.doorHeight, 0) - g.outward * 0.15f;
        platform::GameObject& shutter = ctx.child(garage, "Shutter", hinge - g.door);
        shutter.transform().setLocalRotation(hingeRotation(g.outward));
        platform::GameObject& panel = ctx.child(shutter, "ShutterPanel", platform::vec3::zero);
        auto& renderer = panel.AddComponent<platform::MeshRenderer>();
        renderer.mesh = shutterPanelMesh(g.doorWidth, g.doorHeight);
        renderer.material = ctx.looks.painted;
        // Thickness is on x and door width on z, matching the hinge's axes, and the centre is half
        // a door below the hinge. As a child of the shutter, the collider turns with the panel.
        panel.AddComponent<platform::BoxCollider>(Vector3(0.1f, g.doorHeight, g.doorWidth),
                                                  Vector3(0, -g.doorHeight * 0.5f, 0));

        // Parented to the garage and not the shutter, so the trigger stays in place while the
        // shutter turns.
        platform::GameObject& trigger =
            ctx.child(garage, "ShutterTrigger", g.trigger.center - g.door);
        makeTrigger(trigger, g.trigger.size);
        ctx.objects.shutters.push_back({garage, shutter, trigger});
    }
}

}  // namespace

void buildBuildings(BuildContext& ctx) {
    platform::GameObject& buildings = ctx.group("Buildings");
    buildOrdinary(ctx, buildings);
    buildShops(ctx, buildings);
    buildGarages(ctx, ctx.group("Garages"));
}

}  // namespace scenes::citybuild
