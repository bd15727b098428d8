#include "scenes/BuildList.h"

#include "platform/core/World.h"

namespace scenes {
namespace {

// A stand-in until the city and the front-end scenes are built: one named object, so that
// runs, scripts and dumps have a scene to start in.
void buildPlaceholder(platform::World& world) {
    world.CreateGameObject("PlaceholderScene");
}

}  // namespace

void registerBuildList(platform::World& world) {
    world.scenes().add("Placeholder", buildPlaceholder);
}

}  // namespace scenes
