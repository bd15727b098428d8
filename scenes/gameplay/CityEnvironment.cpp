/*
 * Turns the plain city template into the playable one: cityPrefab gets a callback that receives
 * the built objects and adds the game's components to the water, garage triggers and props. Its
 * last step creates a child of the city root whose Awake bakes the navigation mesh, so anything
 * that feeds the mesh must be added before it.
 */
#include "scenes/gameplay/CityEnvironment.h"

#include "game/player/Pool.h"
#include "game/vehicles/PropsFallControl.h"
#include "game/vehicles/ShutterController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshService.h"
#include "scenes/city/CityBuilder.h"

namespace scenes {
namespace {

// Bakes the navigation mesh when it wakes. It is the environment's last object, so every
// navigation source of the city has registered by then.
class NavigationBake : public platform::Behaviour {
  public:
    void Awake() override {
        auto* nav = world().services().find<platform::NavMeshService>();
        // Neither a missing service nor a failed bake undoes the city: both end in a warning.
        if (!nav) {
            platform::Log::Warning("The city has no navigation service to bake its mesh");
            return;
        }
        if (!nav->bake()) {
            platform::Log::Warning("The city's navigation mesh could not be baked");
        }
    }
};

}  // namespace

platform::Prefab gameplayEnvironment(const CityPlan& plan) {
    return cityPrefab(plan, [](CityObjects& city) {
        for (auto& water : city.water) {
            water->AddComponent<game::Pool>();
        }
        for (GarageObjects& garage : city.shutters) {
            // The component sits on the trigger, while the shutter it works is a separate object
            // handed over by its transform.
            garage.trigger->AddComponent<game::ShutterController>().shutter =
                &garage.shutter->transform();
        }
        for (auto& prop : city.props) {
            prop->AddComponent<game::PropsFallControl>();
        }
        platform::World& world = city.root->world();
        world.CreateGameObject("NavigationBake", &city.root->transform())
            .AddComponent<NavigationBake>();
    });
}

}  // namespace scenes
