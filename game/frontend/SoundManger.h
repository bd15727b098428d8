#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace game {

/// The scene's music and its few interface and character sounds, on four sources with one
/// job each: music, effects one-shots, the player's breathing and the police hands-up call.
/// One per scene that has sound; users find it with FindObjectOfType when they start.
class SoundManger : public platform::Behaviour {
  public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    Clip S_mainMenu;                                          ///< menu music
    Clip S_Gameplay;                                          ///< gameplay music on foot
    std::vector<Clip> S_InCar;                                ///< in-car music tracks, at least one
    Clip S_OnBike;                                            ///< bike sound
    Clip S_peopleCryOnShoot;                                  ///< pedestrians crying out at gunfire
    Clip S_playerHitSound;                                    ///< the player being hit
    Clip S_btnclick;                                          ///< button click
    Clip S_breathSound;                                       ///< heavy breathing
    Clip s_HandsUpSound;                                      ///< a police officer's hands-up call
    Clip s_WomenHitedSound;                                   ///< a woman being hit
    Clip S_GameOver;                                          ///< game-over music
    platform::Ref<platform::AudioSource> tempSoundPlay;       ///< the effects source
    platform::Ref<platform::AudioSource> sourcePlaying;       ///< the music source
    platform::Ref<platform::AudioSource> BreathingSource;     ///< the breathing source
    platform::Ref<platform::AudioSource> handsUpsoundSource;  ///< the hands-up source
    /// In-car track started last: 0 on load, -1 after cycling back to the gameplay music.
    std::int32_t soundCount = 0;

    /// Gives the hands-up source its clip and clears the game-over flag.
    void Start() override;
    /// Cuts the breathing while the game is over.
    void Update() override;

    void MainMenuSound();
    void GamePlay();
    void GameOverSoundPlay();
    /// Entering a car: the next in-car track, then the scene's `InCarMusicDisplay` (the HUD)
    /// shows the music as on.
    void InCarSound();
    /// The music button while driving: next in-car track, or the gameplay music after the last.
    void MusicChange();
    /// Plays in-car track `track`; the caller has stored the index in `soundCount`.
    void InCarSoundChange(int track);
    void OnBikeSound();
    void BtnClickSound();
    void PlayerHitedSound();
    void WomanHitedSoundPlay();
    void OnFireSoundPeople();
    void BreathingSoundPlay();
    void BreathingSoundStop();
    void HandsUpSoundPlay();
    void HandsUpSoundStop();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
