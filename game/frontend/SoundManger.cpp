/*
 * Puts clips on four audio sources and starts or stops them, with a check before each use because
 * a source may be unset. All music shares one source, so a new track replaces the last. InCarSound
 * and MusicChange share soundCount, which carries the place in the track list from one call to the
 * next. Start clears the global game-over flag, and Update reads it to silence the breathing.
 */
#include "game/frontend/SoundManger.h"

#include <string>

#include "game/frontend/InCarMusicDisplay.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

namespace {

// Gameplay music is set lower than the in-car and game-over music, which play at full volume.
constexpr float kGameplayVolume = 0.6f;
constexpr float kFullVolume = 1.0f;

// Sets the music source's clip, starts it and only then sets the volume.
void playMusic(platform::AudioSource* music, const SoundManger::Clip& clip, float volume) {
    if (!music) {
        return;
    }
    music->clip = clip;
    music->Play();
    music->volume = volume;
}

}  // namespace

void SoundManger::Start() {
    // Unwired sources are named once here; the operations that need them then do nothing.
    const std::pair<const char*, const platform::Ref<platform::AudioSource>*> sources[] = {
        {"tempSoundPlay", &tempSoundPlay},
        {"sourcePlaying", &sourcePlaying},
        {"BreathingSource", &BreathingSource},
        {"handsUpsoundSource", &handsUpsoundSource},
    };
    for (const auto& [name, source] : sources) {
        if (!*source) {
            platform::Log::Warning(std::string("SoundManger: the audio source ") + name +
                                   " is not set; its sounds are skipped");
        }
    }
    if (S_InCar.empty()) {
        platform::Log::Warning(
            "SoundManger: S_InCar holds no track; entering a car keeps the "
            "music that plays");
    }
    // HandsUpSoundPlay only starts the source, so it relies on this clip being assigned first. A
    // later change to s_HandsUpSound does not reach the source.
    if (handsUpsoundSource) {
        handsUpsoundSource->clip = s_HandsUpSound;
    }
    // The flag is global and outlives a scene; left set from an earlier game, it would make Update
    // stop the breathing on every frame.
    GlobalConstant::isGameOver = false;
}

void SoundManger::Update() {
    // Repeats while the flag is set, so breathing started after the game has ended is cut by the
    // next update.
    if (GlobalConstant::isGameOver && BreathingSource) {
        BreathingSource->Stop();
    }
}

void SoundManger::MainMenuSound() {
    if (sourcePlaying) {
        // Leaves the source's volume as it was, unlike the calls that go through playMusic.
        sourcePlaying->clip = S_mainMenu;
        sourcePlaying->Play();
    }
}

void SoundManger::GamePlay() {
    playMusic(sourcePlaying.get(), S_Gameplay, kGameplayVolume);
}

void SoundManger::GameOverSoundPlay() {
    playMusic(sourcePlaying.get(), S_GameOver, kFullVolume);
}

void SoundManger::InCarSound() {
    if (S_InCar.empty()) {
        return;  // said at start; the counter stays where it is
    }
    // Steps first and plays afterwards. With three tracks and the initial count of 0, successive
    // calls play tracks 1, 2 and 0; after MusicChange has left -1, the next call plays track 0.
    soundCount = soundCount + 1;
    if (soundCount > static_cast<std::int32_t>(S_InCar.size()) - 1) {
        soundCount = 0;
    }
    playMusic(sourcePlaying.get(), S_InCar[static_cast<std::size_t>(soundCount)], kFullVolume);
    // The display is optional, and is told the index after the music has been started.
    if (InCarMusicDisplay* display = world().FindObjectOfType<InCarMusicDisplay>()) {
        display->inCarTrackStarted(soundCount);
    }
}

void SoundManger::MusicChange() {
    soundCount = soundCount + 1;
    // With three tracks and a count of 0, presses give track 1, track 2, the gameplay music, then
    // track 0. The signed cast makes the limit -1 for an empty list, so every press then plays the
    // gameplay music.
    if (soundCount <= static_cast<std::int32_t>(S_InCar.size()) - 1) {
        InCarSoundChange(soundCount);
        return;
    }
    playMusic(sourcePlaying.get(), S_Gameplay, kGameplayVolume);
    // The next press starts the first track again.
    soundCount = -1;
}

void SoundManger::InCarSoundChange(int track) {
    // A bad index is logged and the current music plays on; the check must come before the vector
    // is indexed.
    if (track < 0 || track >= static_cast<int>(S_InCar.size())) {
        platform::Log::Warning("SoundManger: no in-car track " + std::to_string(track) + " (" +
                               std::to_string(S_InCar.size()) + " tracks)");
        return;
    }
    playMusic(sourcePlaying.get(), S_InCar[static_cast<std::size_t>(track)], kFullVolume);
}

void SoundManger::OnBikeSound() {
    if (sourcePlaying) {
        sourcePlaying->clip = S_OnBike;
    }
}

void SoundManger::BtnClickSound() {
    // There is no isPlaying test here, unlike in the hit sounds, so a click is requested even
    // while another effect is playing.
    if (tempSoundPlay) {
        tempSoundPlay->PlayOneShot(S_btnclick, 1.0f);
    }
}

void SoundManger::PlayerHitedSound() {
    // A hit that arrives while the effects source is playing is dropped, not queued, which keeps a
    // burst of hits from piling up.
    if (tempSoundPlay && !tempSoundPlay->isPlaying()) {
        tempSoundPlay->PlayOneShot(S_playerHitSound, 1.0f);
    }
}

void SoundManger::WomanHitedSoundPlay() {
    // Tests the same source as the player's hit sound, so either one can hold the other back.
    if (tempSoundPlay && !tempSoundPlay->isPlaying()) {
        tempSoundPlay->PlayOneShot(s_WomenHitedSound, 1.0f);
    }
}

void SoundManger::OnFireSoundPeople() {
    if (tempSoundPlay) {
        tempSoundPlay->clip = S_peopleCryOnShoot;
        tempSoundPlay->Play();
    }
}

void SoundManger::BreathingSoundPlay() {
    if (BreathingSource) {
        // Clip and volume are set on every call, so this does not depend on Start having prepared
        // the source.
        BreathingSource->clip = S_breathSound;
        BreathingSource->volume = kFullVolume;
        BreathingSource->Play();
    }
}

void SoundManger::BreathingSoundStop() {
    if (BreathingSource) {
        BreathingSource->Stop();
    }
}

void SoundManger::HandsUpSoundPlay() {
    // The test lets callers repeat the request, even every frame, without restarting a call
    // already being heard.
    if (handsUpsoundSource && !handsUpsoundSource->isPlaying()) {
        handsUpsoundSource->Play();
    }
}

void SoundManger::HandsUpSoundStop() {
    if (handsUpsoundSource && handsUpsoundSource->isPlaying()) {
        handsUpsoundSource->Stop();
    }
}

const platform::OperationTable* SoundManger::operations() const {
    static const platform::OperationTable table{
        {"MainMenuSound", &SoundManger::MainMenuSound},
        {"GamePlay", &SoundManger::GamePlay},
        {"GameOverSoundPlay", &SoundManger::GameOverSoundPlay},
        {"InCarSound", &SoundManger::InCarSound},
        {"MusicChange", &SoundManger::MusicChange},
        {"OnBikeSound", &SoundManger::OnBikeSound},
        {"BtnClickSound", &SoundManger::BtnClickSound},
        {"PlayerHitedSound", &SoundManger::PlayerHitedSound},
        {"WomanHitedSoundPlay", &SoundManger::WomanHitedSoundPlay},
        {"OnFireSoundPeople", &SoundManger::OnFireSoundPeople},
        {"BreathingSoundPlay", &SoundManger::BreathingSoundPlay},
        {"BreathingSoundStop", &SoundManger::BreathingSoundStop},
        {"HandsUpSoundPlay", &SoundManger::HandsUpSoundPlay},
        {"HandsUpSoundStop", &SoundManger::HandsUpSoundStop},
    };
    return &table;
}

}  // namespace game
