/*
 * Provides one prefab per player look, and builds a complete player whenever a prefab is used.
 * buildPlayer makes the body first, hangs the guns on its socket, gathers models, sounds and
 * effects in wiringFor, and then adds components, driving and the working guns. The order matters:
 * the guns need the body's socket, the wiring needs both, and the guide arrow is handed to the
 * driving component through lookups that are used unchecked, so both components must be on the
 * root by then.
 */
#include "scenes/gameplay/PlayerCharacters.h"

#include <string>

#include "game/cameras/CrosshairRay.h"
#include "game/npc/ArrowManager.h"
#include "game/player/PlayerSetup.h"
#include "game/player/guns/GunTable.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/kits/motor/HeadLook.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/render/Material.h"
#include "scenes/gameplay/GameplayDriving.h"
#include "scenes/gameplay/GameplayLayers.h"
#include "scenes/gameplay/GameplayPeople.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/prefabs/GunModels.h"

namespace scenes {
namespace {

// The deep-water colour the sky takes while the player drowns.
constexpr platform::Color kUnderwaterSky{0.05f, 0.18f, 0.26f, 1.0f};

// Keeps the order and any repeats of `names`, so a sound listed twice fills two places in the
// result.
std::vector<std::shared_ptr<const platform::AudioClip>> clips(
    platform::AudioSystem& audio, const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<const platform::AudioClip>> out;
    for (const std::string& name : names) {
        out.push_back(audio.clip(name));
    }
    return out;
}

game::PlayerWiring wiringFor(platform::World& world, const CharacterBody& body, const GunSet& guns,
                             const game::GunEffects& effects, const MeleeTuning& melee) {
    game::PlayerWiring wiring;
    wiring.gunModels = guns.models();
    const auto flashes = guns.flashes();
    // Flashes and guns are paired by index alone, so the gun set must list its flashes in the
    // order of the tuned gun table and have no more of them than the table has guns. A gun with a
    // fireRate of 0.2 gets a flash rate of 0.2.
    for (std::size_t k = 0; k < flashes.size(); ++k) {
        // A flash per shot: the flash rate follows the gun's own rate.
        wiring.muzzleFlashes.push_back({flashes[k], effects.guns.player[k].fireRate});
    }
    // Without an audio system the sound lists are left as they are, and the rest of the wiring
    // still goes ahead.
    if (auto* audio = world.services().find<platform::AudioSystem>()) {
        wiring.punchSounds = clips(*audio, melee.punchSounds);
        wiring.kickSounds = clips(*audio, melee.kickSounds);
    }
    wiring.kickVariants = melee.kickVariants;
    wiring.moneyPickupCoins = melee.moneyPickupCoins;
    wiring.blood = effects.blood;
    wiring.bloodSpot = body.bones.spine;
    wiring.underwaterSky = platform::makeMaterial(kUnderwaterSky, "UnderwaterSky");
    return wiring;
}

// `index` must be a valid position in playerLooks(), as it is used unchecked; it also gives the
// object its name, such as "Player0".
platform::GameObject& buildPlayer(platform::World& world, int index,
                                  const game::GunEffects& effects,
                                  const platform::Ref<platform::TouchController>& touch,
                                  const MeleeTuning& melee) {
    const CharacterBody body =
        buildCharacterBody(world, playerLooks()[static_cast<std::size_t>(index)], BodyKind::player);
    platform::GameObject& root = *body.root;
    root.setName("Player" + std::to_string(index));
    root.setLayer(kPlayerLayer);
    const GunSet guns = buildGunSet(world, *body.gunSocket);
    // The aiming arms hold the gun on the point under the crosshair, where its shots go.
    body.pose->gunSocket = body.gunSocket;
    // The pose keeps this function and calls it later, so the aim follows the crosshair as it
    // moves. It holds the world by reference, so it must not be called after the world is gone.
    // When the cast gives no ray it returns an empty value, not an old point.
    body.pose->aimPoint = [&world]() -> std::optional<platform::Vector3> {
        const std::optional<game::CrosshairRay> ray = game::castMainCrosshairRay(world);
        return ray ? std::optional(ray->point()) : std::nullopt;
    };

    root.AddComponent<platform::AudioSource>();
    root.AddComponent<platform::ThirdPersonCharacter>();
    root.AddComponent<platform::HeadLook>().head = body.head;
    game::addPlayerComponents(root, wiringFor(world, body, guns, effects, melee));
    addDriving(body);
    fitPlayerForPeople(world, body, gameplayPeopleMix(world).alarmRadius);
    // Seated in a car, the guide arrow over the player's head would stand above the roof in
    // the middle of the chase camera's view of the road; while driving the maps show the way.
    root.GetComponent<game::DriveVehicle>()->Mask = root.GetComponent<game::ArrowManager>()->arrow;

    // Collected in the gun set's own order, because installPlayerGuns receives a plain list with
    // no names to match by.
    std::vector<platform::Ref<platform::Transform>> muzzles;
    for (const GunModel& gun : guns.guns) {
        muzzles.push_back(gun.muzzle);
    }
    game::installPlayerGuns(root, muzzles, effects, touch);
    return root;
}

}  // namespace

std::vector<platform::Prefab> playerCharacterPrefabs(const game::GunEffects& effects,
                                                     platform::Ref<platform::TouchController> touch,
                                                     const MeleeTuning& melee) {
    std::vector<platform::Prefab> prefabs;
    for (int index = 0; index < static_cast<int>(playerLooks().size()); ++index) {
        // The builder may run long after this function returns, so it holds its own copies of the
        // effects, touch reference and melee tuning. The prefab takes the same name that
        // buildPlayer gives the object.
        prefabs.emplace_back(
            "Player" + std::to_string(index),
            [index, effects, touch, melee](platform::World& world) -> platform::GameObject& {
                return buildPlayer(world, index, effects, touch, melee);
            });
    }
    return prefabs;
}

}  // namespace scenes
