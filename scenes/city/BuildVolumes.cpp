/*
 * Creates the places that react to the player or guide a mission: water, gun-shop areas, health
 * bags and target points. Each kind gets its own group, and each object is tagged and recorded in
 * ctx.objects so that later code can reach it without searching. All but the target points become
 * triggers through makeTrigger.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/city/BuildSteps.h"

namespace scenes::citybuild {
namespace {

using platform::Vector3;

// How far above the water the drowning volume reaches: a body falling in is caught as soon
// as it is wet, while the quays and piers stand clear of it.
constexpr float kWaterReach = 0.3f;
constexpr float kHealthBagSize = 1.0f;

// The trigger spans from the water's floor to just above its surface. With floor -3 and surface
// -0.5, the top is -0.2, the height 2.8 and the centre -1.6.
void buildWater(BuildContext& ctx, platform::GameObject& group) {
    for (const WaterPlan& water : ctx.plan.water) {
        const float top = water.surface + kWaterReach;
        platform::GameObject& volume =
            ctx.child(group, "Water", water.area.center((water.floor + top) * 0.5f));
        volume.setTag("pool");
        makeTrigger(volume, {water.area.width(), top - water.floor, water.area.depth()});
        ctx.objects.water.push_back(volume);

        // The visible plane is a child of the volume, so its height is relative to the volume's
        // centre: in that example -0.5 - (-1.6) = 1.1.
        platform::GameObject& surface = ctx.child(
            volume, "WaterSurface", {0, water.surface - volume.transform().localPosition().y, 0});
        auto& renderer = surface.AddComponent<platform::MeshRenderer>();
        renderer.mesh = platform::shareMesh(
            platform::primitives::plane(water.area.width(), water.area.depth()));
        renderer.material = ctx.looks.water;
        renderer.castShadows = false;
    }
}

void buildShopAreas(BuildContext& ctx, platform::GameObject& group) {
    for (const ShopPlan& shop : ctx.plan.shops) {
        platform::GameObject& area = ctx.child(group, "GunShopArea", shop.area.center);
        area.setTag("GunShopingPoint");
        makeTrigger(area, shop.area.size);
        ctx.objects.gunShops.push_back(area);
    }
}

void buildHealthBags(BuildContext& ctx, platform::GameObject& group) {
    for (const Vector3& at : ctx.plan.healthBags) {
        platform::GameObject& bag = ctx.child(group, "HealthBag", at);
        bag.setTag("healthBag");
        // The planned position is the bag's base, so the box is raised by half its size to stand
        // on it.
        makeTrigger(bag, Vector3(kHealthBagSize), {0, kHealthBagSize * 0.5f, 0});
        auto& renderer = bag.AddComponent<platform::MeshRenderer>();
        renderer.mesh = ctx.looks.healthBag;
        renderer.material = ctx.looks.painted;
        ctx.objects.healthBags.push_back(bag);
    }
}

// Targets are bare positions with a tag, with no collider or renderer.
void buildTargets(BuildContext& ctx, platform::GameObject& group) {
    for (const Vector3& at : ctx.plan.spawns.missionTargets) {
        platform::GameObject& target = ctx.child(group, "TargetPoint", at);
        target.setTag("targetPoint");
        ctx.objects.targetPoints.push_back(target);
    }
}

}  // namespace

// The layer is set on the whole object, not just on the new collider, so don't call this on an
// object that must keep its own layer.
void makeTrigger(platform::GameObject& object, const Vector3& size, const Vector3& center) {
    object.setLayer(platform::kIgnoreRaycastLayer);
    object.AddComponent<platform::BoxCollider>(size, center).setIsTrigger(true);
}

void buildVolumes(BuildContext& ctx) {
    buildWater(ctx, ctx.group("Water"));
    buildShopAreas(ctx, ctx.group("GunShops"));
    buildHealthBags(ctx, ctx.group("HealthBags"));
    buildTargets(ctx, ctx.group("TargetPoints"));
}

}  // namespace scenes::citybuild
