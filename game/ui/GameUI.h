#pragma once

#include <string>

#include "game/frontend/InCarMusicDisplay.h"
#include "game/ui/MapUI.h"
#include "game/ui/Panels.h"
#include "game/ui/VehicleUI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"

namespace game {

class AIVehicle;
class SoundManger;
class Store;

/// The single interface component of the gameplay scene: the HUD's texts and bars in step
/// with the shared game state, the stamina that limits sprinting, the on-foot and driving
/// control sets, every HUD, pause, help, tutorial and out-of-ammunition button (`btnClick`),
/// the game-over sequence, the vehicle instruments and the maps.
class GameUI : public platform::Behaviour, public InCarMusicDisplay {
  public:
    static inline platform::Ref<platform::GameObject> instPlayerIcon;  ///< player's map marker

    Panels panels;                                    ///< HUD panels and texts (scene)
    MapUI mapUI;                                      ///< map cameras and plane (scene)
    VehicleUI vehicleUI;                              ///< driving instruments (scene)
    platform::Ref<platform::Transform> player;        ///< the player, from the follow camera
    platform::Ref<platform::Transform> camera;        ///< the follow camera's own transform
    int gearst = 0;                                   ///< gear on the tachometer
    float thisAngle = -150.0f;                        ///< tachometer needle angle, degrees
    platform::Ref<AIVehicle> AIVehicleComponent;      ///< the driven vehicle's instruments
    platform::Vector3 curPosBigMap{0.0f};             ///< big-map camera position at start
    platform::Ref<SoundManger> soundManager;          ///< found in the scene at start
    platform::Ref<Store> store;                       ///< the gun store (scene)
    platform::Ref<platform::GameObject> toturailImg;  ///< the tutorial hint picture (scene)
    platform::Ref<platform::ui::Slider> staminaBar;   ///< 100 is full (scene)
    platform::Ref<platform::ui::Slider> healthBar;    ///< shows the player's health (scene)
    int temp = 0;                                     ///< mirror of the in-car track index
    bool isRun = false;                               ///< the game-over sequence has started
    bool isRecover = true;                            ///< the breathing sound may still start
    int oldAmmo = -1;                                 ///< ammunition last written to its text
    int OldCoins = -1;                                ///< money last written to its text

    /// Says at once what ended the play (scene; optional).
    platform::Ref<platform::ui::Text> gameOverCause;

    /// Below this fraction of its range a bar turns to its warning colour.
    static constexpr float kLowBarFraction = 0.3f;

    void Start() override;
    void Update() override;
    /// Any change of focus, and the end of the run, saves the carried ammunition.
    void OnApplicationFocus(bool hasFocus) override;
    /// Whether start-up has moved the saved ammunition into the live count: before that the
    /// saved count is the real one and must not be overwritten.
    bool holdsCarriedAmmo() const { return started_; }

    /// Getting into a car started in-car track `track`: the music-on button shows, the
    /// music-off one hides and `temp` mirrors the track.
    void inCarTrackStarted(int track) override;
    /// Every HUD, pause, help, tutorial and out-of-ammunition button, by its name.
    void btnClick(const std::string& btnName);
    /// Every 5 s of game time: a rested runner gets 10 stamina back.
    void StaminaRecover();
    /// Shows the game-over panel (3 s after the play ended).
    void GameOverFunction();
    /// Pays the reward `GlobalConstant::watchVideo` selects. A member rather than static: the
    /// payout looks for the video store in this interface's scene.
    void ShowRewardedAd();

    /// Brings the instruments up to date from the vehicle the vehicle camera follows.
    void ShowVehicleUI();
    /// Places the player's marker and the mini-map camera over the player.
    void ShowMiniMapUI();
    /// Opens (true) or closes (false) the big map.
    void ShowBigMap(bool active);
    /// Zooms the big map: adds `value` to its orthographic size (negative zooms in).
    void MapSize(float value);

    const platform::OperationTable* operations() const override;

  private:
    void takePlayerFromCamera();
    void writeTexts();
    void startGameOver();
    void drainStamina();
    void switchControlSets();
    /// Whether the player sits in a vehicle (the vehicle camera is on).
    static bool vehicleCameraEnabled();
    void clampBigMap();
    void setTimeScale(float scale);
    void setListenerVolume(float volume);

    bool started_ = false;
};

}  // namespace game
