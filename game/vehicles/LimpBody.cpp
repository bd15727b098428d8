#include "game/vehicles/LimpBody.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// A dropped figure stays on the street this long before it is removed.
constexpr float kRemoveAfter = 10.0f;

}  // namespace

void makeLimp(platform::GameObject& figure) {
    for (platform::Rigidbody* body : figure.GetComponentsInChildren<platform::Rigidbody>()) {
        body->setIsKinematic(false);
    }
    for (platform::Collider* collider : figure.GetComponentsInChildren<platform::Collider>()) {
        collider->setEnabled(true);
    }
    // Asked of each behaviour rather than sent as a message: most figures in tests have no
    // bones, and that is no fault worth a log line.
    for (const auto& component : figure.components()) {
        if (platform::Behaviour* behaviour = component->asBehaviour()) {
            behaviour->callOperation("SwitchOn");
        }
    }
}

void cry(platform::GameObject& figure,
         const std::vector<std::shared_ptr<const platform::AudioClip>>& clips) {
    if (clips.empty()) {
        return;
    }
    auto* source = figure.GetComponent<platform::AudioSource>();
    if (!source) {
        platform::Log::Warning("\"" + figure.name() + "\" has no audio source for its cry");
        return;
    }
    const int pick = figure.world().random().Range(0, static_cast<int>(clips.size()));
    source->PlayOneShot(clips[static_cast<std::size_t>(pick)]);
}

void dropFromVehicle(platform::GameObject& figure) {
    figure.world().Destroy(figure, kRemoveAfter);
    figure.transform().SetParent(nullptr, true);
}

}  // namespace game
