/*
 * Builds a working sound manager in code instead of from scene data. It creates one object with
 * the manager, hangs four child sources on it through addSource, and then fills in the clips from
 * the audio system. Sources are wired before the audio system is looked up, so the caller gets a
 * manager with its sources even when no clips can be had.
 */
#include "game/frontend/SoundMangerSetup.h"

#include <string>

#include "game/frontend/SoundManger.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

namespace {

// Turns off play on awake so that a new source stays silent until one of the manager's methods
// starts it.
platform::AudioSource& addSource(platform::GameObject& parent, const std::string& name, bool loop) {
    platform::GameObject& child = parent.world().CreateGameObject(name, &parent.transform());
    auto& source = child.AddComponent<platform::AudioSource>();
    source.loop = loop;
    source.playOnAwake = false;
    return source;
}

}  // namespace

SoundManger& addSoundManger(platform::World& world) {
    platform::GameObject& object = world.CreateGameObject("SoundManger");
    auto& manager = object.AddComponent<SoundManger>();
    // Music and breathing loop because they last until replaced or stopped. Effects and the
    // hands-up call must end by themselves, since the manager's isPlaying tests hold back new
    // sounds until they do.
    manager.sourcePlaying = addSource(object, "MusicSource", true);
    manager.sourcePlaying->music = true;  // follows the player's music volume
    manager.tempSoundPlay = addSource(object, "EffectsSource", false);
    manager.BreathingSource = addSource(object, "BreathingSource", true);
    manager.handsUpsoundSource = addSource(object, "HandsUpSource", false);

    auto* audio = world.services().find<platform::AudioSystem>();
    // Returning here leaves every clip null and S_InCar empty, so the manager's Start logs a
    // warning and InCarSound returns at once.
    if (!audio) {
        platform::Log::Error(
            "SoundManger: this world has no audio system; the manager has no clips");
        return manager;
    }
    manager.S_mainMenu = audio->clip("music_menu.wav");
    manager.S_Gameplay = audio->clip("music_gameplay.wav");
    // List order is playing order. InCarSound advances its count of 0 before playing, so the first
    // car entered plays music_car_2.wav.
    manager.S_InCar = {audio->clip("music_car_1.wav"), audio->clip("music_car_2.wav"),
                       audio->clip("music_car_3.wav")};
    // The bike has no sound of its own yet; its engine idles like the cars'.
    manager.S_OnBike = audio->clip("engine_loop.wav");
    manager.S_playerHitSound = audio->clip("hit.wav");
    manager.S_btnclick = audio->clip("button_click.wav");
    manager.S_breathSound = audio->clip("breathing.wav");
    // Must be set before the manager's Start runs, because Start copies it to the hands-up source.
    manager.s_HandsUpSound = audio->clip("hands_up.wav");
    manager.S_GameOver = audio->clip("music_game_over.wav");
    manager.S_peopleCryOnShoot = audio->clip("crowd_cry.wav");
    manager.s_WomenHitedSound = audio->clip("woman_hit.wav");
    return manager;
}

}  // namespace game
