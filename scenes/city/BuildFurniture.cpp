/*
 * Adds trees, benches, boats and the fountain to the city being built. The visible parts go into
 * the shared static geometry in the root's space and become renderers only when that geometry is
 * emitted after the build steps. Colliders are attached to game objects straight away. Unrotated
 * tree trunks share one group object, while benches, boats and the fountain get child objects that
 * carry their position and, for the first two, their yaw. A shape and its collider are therefore
 * placed by separate code and must be changed together.
 */
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "scenes/city/BuildSteps.h"

namespace scenes::citybuild {
namespace {

using platform::Color;
using platform::Vector3;

// The trunk and crown meshes are static locals, built on the first call and reused for later trees
// and cities. A tree's offsets and sizes are all multiplied by its scale, so its proportions stay
// fixed. Crowns start below the trunk's top at 2.8 * s, for example at 4.0 - 1.8 = 2.2 for variant
// 0 at scale 1, which leaves no gap between them.
void buildTrees(BuildContext& ctx, platform::GameObject& group) {
    static const platform::Mesh trunk = platform::primitives::cylinder(0.5f, 1.0f, 7);
    static const platform::Mesh crown = platform::primitives::sphere(0.5f, 9, 6);
    const Color bark{0.36f, 0.26f, 0.18f, 1};
    const Color greens[] = {
        {0.20f, 0.42f, 0.16f, 1}, {0.28f, 0.50f, 0.20f, 1}, {0.16f, 0.36f, 0.20f, 1}};
    int n = 0;
    for (const TreePlan& t : ctx.plan.trees) {
        const float s = t.scale;
        const Vector3 p = t.position;
        ctx.geometry.part(Look::Solid, trunk,
                          pose(p + Vector3(0, 1.4f * s, 0), 0, {0.34f * s, 2.8f * s, 0.34f * s}),
                          bark);
        // The colour wraps round the three greens but the shape does not: variant 4 takes the
        // second green and the tall crown of the last branch.
        const Color leaf = greens[static_cast<std::size_t>(t.variant) % 3];
        // Turns successive crowns by 37 degrees so equal trees don't look identical: the first
        // gets 0, the second 37, the eleventh 370 % 360 = 10. It depends only on plan order, so
        // rebuilding the same plan gives the same result.
        const float turn = static_cast<float>(n++ * 37 % 360);
        if (t.variant == 0) {
            ctx.geometry.part(Look::Solid, crown,
                              pose(p + Vector3(0, 4.0f * s, 0), turn, Vector3(3.6f * s)), leaf);
        } else if (t.variant == 1) {
            ctx.geometry.part(Look::Solid, crown,
                              pose(p + Vector3(0, 3.6f * s, 0), turn, Vector3(3.0f * s)), leaf);
            ctx.geometry.part(
                Look::Solid, crown,
                pose(p + Vector3(0.5f * s, 5.0f * s, 0.2f * s), turn, Vector3(2.2f * s)),
                scaled(leaf, 1.12f));
        } else {
            ctx.geometry.part(
                Look::Solid, crown,
                pose(p + Vector3(0, 4.6f * s, 0), turn, {2.4f * s, 5.0f * s, 2.4f * s}),
                scaled(leaf, 0.9f));
        }
        // These colliders sit on the group itself, so the centre includes the tree's position.
        // Only a column up to 3.0 * s is solid; the crown's spread has no collider.
        group.AddComponent<platform::BoxCollider>(Vector3(0.4f * s, 3.0f * s, 0.4f * s),
                                                  p + Vector3(0, 1.5f * s, 0));
    }
}

void buildBenches(BuildContext& ctx, platform::GameObject& group) {
    static const platform::Mesh unit = platform::primitives::box();
    const Color wood{0.55f, 0.36f, 0.20f, 1};
    const Color iron{0.18f, 0.18f, 0.19f, 1};
    for (const BenchPlan& bench : ctx.plan.benches) {
        const platform::Matrix4 at = pose(bench.position, bench.yaw);
        // Sizes the unit box first, then offsets it within the bench, then applies the bench's yaw
        // and position, so offsets are in unrotated bench space.
        auto piece = [&](const Vector3& c, const Vector3& size, const Color& color) {
            ctx.geometry.part(Look::Solid, unit,
                              at * glm::translate(platform::Matrix4(1.0f), c) *
                                  glm::scale(platform::Matrix4(1.0f), size),
                              color);
        };
        piece({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, wood);
        // The backrest is on the local -z side, so a sitter faces the bench's +z.
        piece({0, 0.75f, -0.24f}, {1.8f, 0.4f, 0.06f}, wood);
        piece({-0.8f, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, iron);
        piece({0.8f, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, iron);
        platform::GameObject& object = ctx.child(group, "Bench", bench.position);
        // The collider gets its turn from the object, so this yaw has to match the one baked into
        // the parts above.
        object.transform().setLocalRotation(platform::Euler(0, bench.yaw, 0));
        object.AddComponent<platform::BoxCollider>(Vector3(1.8f, 1.0f, 0.6f), Vector3(0, 0.5f, 0));
    }
}

// Widths and lengths follow the boat's length, while heights are fixed. At length 10 the hull is
// 3.2 wide and 10 long, and still 1.2 high.
void buildBoats(BuildContext& ctx, platform::GameObject& group) {
    static const platform::Mesh unit = platform::primitives::box();
    for (const BoatPlan& boat : ctx.plan.boats) {
        const platform::Matrix4 at = pose(boat.position, boat.yaw);
        const float l = boat.length;
        auto piece = [&](const Vector3& c, const Vector3& size, const Color& color) {
            ctx.geometry.part(Look::Solid, unit,
                              at * glm::translate(platform::Matrix4(1.0f), c) *
                                  glm::scale(platform::Matrix4(1.0f), size),
                              color);
        };
        piece({0, 0.1f, 0}, {l * 0.32f, 1.2f, l}, boat.color);
        // A narrower block centred on the hull's front end forms the bow. It reaches l * 0.56, a
        // little past the collider, which ends at l * 0.5.
        piece({0, 0.05f, l * 0.5f}, {l * 0.16f, 1.1f, l * 0.12f}, boat.color);
        piece({0, 0.75f, 0}, {l * 0.3f, 0.1f, l * 0.96f}, {0.80f, 0.72f, 0.58f, 1});
        piece({0, 1.4f, -l * 0.12f}, {l * 0.22f, 1.2f, l * 0.32f}, {0.95f, 0.95f, 0.93f, 1});
        platform::GameObject& object = ctx.child(group, "Boat", boat.position);
        object.transform().setLocalRotation(platform::Euler(0, boat.yaw, 0));
        object.AddComponent<platform::BoxCollider>(Vector3(l * 0.32f, 1.6f, l),
                                                   Vector3(0, 0.3f, 0));
    }
}

void buildFountain(BuildContext& ctx, platform::GameObject& group) {
    const BoxPlan& f = ctx.plan.fountain;
    // A plan without a fountain is recognised by a zero width.
    if (f.size.x <= 0.0f) {
        return;
    }
    const Color stone{0.80f, 0.76f, 0.68f, 1};
    const Vector3 c = f.center;
    const Vector3 h = f.size * 0.5f;
    ctx.geometry.box(Look::Solid, {c.x, c.y, c.z - h.z + 0.3f}, {f.size.x, f.size.y, 0.6f}, stone);
    ctx.geometry.box(Look::Solid, {c.x, c.y, c.z + h.z - 0.3f}, {f.size.x, f.size.y, 0.6f}, stone);
    // The side walls are shorter by two wall thicknesses, 2 * 0.6 = 1.2, so they fit between the
    // front and back walls without overlapping at the corners.
    ctx.geometry.box(Look::Solid, {c.x - h.x + 0.3f, c.y, c.z}, {0.6f, f.size.y, f.size.z - 1.2f},
                     stone);
    ctx.geometry.box(Look::Solid, {c.x + h.x - 0.3f, c.y, c.z}, {0.6f, f.size.y, f.size.z - 1.2f},
                     stone);
    // The water fills the space inside the walls, 0.15 below their rim.
    ctx.geometry.flat(Look::Ground, c.x - h.x + 0.6f, c.z - h.z + 0.6f, c.x + h.x - 0.6f,
                      c.z + h.z - 0.6f, c.y + h.y - 0.15f, {0.25f, 0.50f, 0.62f, 1});
    // The column starts at the basin's bottom whatever its height: with size.y 0.8 it is 3.2 high
    // around +1.2, so it runs from -0.4 to 2.8 relative to the centre.
    ctx.geometry.box(Look::Solid, c + Vector3(0, 1.2f, 0), {0.9f, 2.4f + f.size.y, 0.9f}, stone);
    ctx.geometry.box(Look::Solid, c + Vector3(0, 2.6f, 0), {2.4f, 0.3f, 2.4f}, stone);
    platform::GameObject& object = ctx.child(group, "Fountain", c);
    object.AddComponent<platform::BoxCollider>(f.size);
}

}  // namespace

void buildFurniture(BuildContext& ctx) {
    buildTrees(ctx, ctx.group("Trees"));
    platform::GameObject& furniture = ctx.group("Furniture");
    buildBenches(ctx, furniture);
    buildBoats(ctx, furniture);
    buildFountain(ctx, furniture);
}

}  // namespace scenes::citybuild
