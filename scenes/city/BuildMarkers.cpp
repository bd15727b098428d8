#include "platform/nav/NavMeshSourceTag.h"
#include "scenes/city/BuildSteps.h"

namespace scenes::citybuild {
namespace {

platform::GameObject& marker(BuildContext& ctx, platform::GameObject& group,
                             const std::string& name, const SpawnPoint& at) {
    platform::GameObject& object = ctx.child(group, name, at.position);
    object.transform().setLocalRotation(platform::Euler(0, at.yaw, 0));
    return object;
}

}  // namespace

void buildMarkers(BuildContext& ctx) {
    platform::GameObject& spawns = ctx.group("SpawnPoints");
    CitySpawnObjects& out = ctx.objects.spawns;
    out.player = marker(ctx, spawns, "PlayerStart", ctx.plan.spawns.player);
    for (const platform::Vector3& p : ctx.plan.spawns.pedestrians) {
        out.pedestrians.push_back(marker(ctx, spawns, "PedestrianSpawn", {p, 0.0f}));
    }
    for (const SpawnPoint& bay : ctx.plan.spawns.parking) {
        out.parking.push_back(marker(ctx, spawns, "ParkingSpot", bay));
    }

    // The navigation input as source tags in the root's space, so a bake after the city is
    // placed (at the scene's load, or by hand) sees it where it stands.
    platform::GameObject& nav = ctx.group("Navigation");
    for (const BoxPlan& box : ctx.plan.walkable) {
        nav.AddComponent<platform::NavMeshSourceTag>(box.center, box.size, platform::kWalkableArea);
    }
    for (const BoxPlan& box : ctx.plan.obstacles) {
        nav.AddComponent<platform::NavMeshSourceTag>(box.center, box.size,
                                                     platform::kNotWalkableArea);
    }
}

}  // namespace scenes::citybuild
