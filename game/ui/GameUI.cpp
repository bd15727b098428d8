/*
 * Refreshes the HUD from the shared game state once a frame and runs the stamina and game-over
 * logic behind it. Start moves the saved ammunition into the live count; from then on a focus
 * change or game over writes the live count back. Update handles texts, game over, bars and the
 * out-of-ammunition stop in that order, then either clamps the open big map or places the mini-map
 * and picks a control set. The stamina slider itself stores the stamina: draining and recovery
 * change the slider, and the shared value is copied from it.
 */
#include "game/ui/GameUI.h"
#include "game/frontend/Adverts.h"
#include "game/stores/InAppsData.h"

#include <string>

#include "game/cameras/PlayerCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "game/frontend/SoundManger.h"
#include "game/state/AIContoller.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {
namespace {

constexpr float kGameOverPanelDelay = 3.0f;
constexpr float kStaminaRecoverPeriod = 5.0f;
constexpr float kStaminaDrainPerFrame = 0.2f;
constexpr float kStaminaRecoverStep = 10.0f;
constexpr float kFullStamina = 100.0f;
constexpr float kBreathingThreshold = 50.0f;
constexpr float kBreathingFade = 0.3f;

const platform::Color kBarNormal{0.30f, 0.80f, 0.35f, 1.0f};
const platform::Color kStaminaNormal{0.25f, 0.65f, 0.95f, 1.0f};
const platform::Color kBarLow{0.92f, 0.22f, 0.18f, 1.0f};

// A bar's fill turns to the warning colour below a fraction of its range.
void tintBar(platform::ui::Slider& bar, platform::Color normal) {
    bar.fillColor = bar.normalizedValue() < GameUI::kLowBarFraction ? kBarLow : normal;
}

// What ended the play, as the player reads it the moment it happens.
std::string gameOverCauseText() {
    // The vehicle is tested first, so a player who dies in one gets this text even with health at
    // zero; drowning is what remains when neither test holds.
    if (GlobalConstant::isOnVehicle) {
        return "YOUR VEHICLE BLEW UP";
    }
    if (GlobalConstant::playerHealth <= 0.0f) {
        return "YOU WERE KILLED";
    }
    return "YOU DROWNED";
}

}  // namespace

void GameUI::Start() {
    Data& data = Data::Instance();
    if (panels.AmmoText) {
        panels.AmmoText->text = std::to_string(data.getAmmo());
    }
    if (panels.money) {
        panels.money->text = std::to_string(data.GetCoins());
    }
    if (data.GetToutial() >= 1) {
        setActiveIfPresent(toturailImg, false);
    }
    // The rounds are moved, not copied: the live count has to be read before the saved one is
    // zeroed, or the carried ammunition would be lost.
    GlobalConstant::ammoCount = data.getAmmo();
    data.SetAmmo(0);
    started_ = true;
    soundManager = world().FindObjectOfType<SoundManger>();
    if (SoundManger* sound = soundManager.get()) {
        sound->GamePlay();
    }
    GlobalConstant::isGameOver = false;
    if (mapUI.bigMapView) {
        curPosBigMap = mapUI.bigMapView->transform().position();
    }
    takePlayerFromCamera();
    GlobalConstant::isShootControlOn = false;
    InvokeRepeating("StaminaRecover", kStaminaRecoverPeriod, kStaminaRecoverPeriod);
}

void GameUI::takePlayerFromCamera() {
    // Nothing changes while the registry or its camera is missing, and Update tries again on each
    // frame until a player is known.
    if (AIContoller* registry = AIContoller::manager.get()) {
        if (PlayerCamera* follow = registry->playerCamera.get()) {
            player = follow->target;
            camera = &follow->transform();
        }
    }
}

void GameUI::Update() {
    // The follow camera may start after this component and only then know the player.
    if (!player) {
        takePlayerFromCamera();
    }
    writeTexts();
    // The game-over flag is not cleared here, so isRun keeps the sequence from starting again on
    // the next frame.
    if (GlobalConstant::isGameOver && !isRun) {
        startGameOver();
    }
    if (platform::ui::Slider* bar = healthBar.get()) {
        bar->setValue(GlobalConstant::playerHealth);
        tintBar(*bar, kBarNormal);
    }
    if (platform::ui::Slider* bar = staminaBar.get()) {
        // The copy is taken before the drain, so while sprinting it trails the slider by one step:
        // at 60 the shared value becomes 60 and the bar drops to 59.8.
        GlobalConstant::playerStamina = bar->value();
        drainStamina();
        tintBar(*bar, kStaminaNormal);
    }
    setActiveIfPresent(panels.ShopButton, GlobalConstant::isOnGunShopingPoint);
    if (GlobalConstant::isAmmoOut) {
        // Clearing the request here makes one shortage open the panel once; btnCancel and
        // btnWatchVideo undo the pause and the zero time scale.
        GlobalConstant::isAmmoOut = false;
        platform::Log::Info("isCalling");
        GlobalConstant::isPause = true;
        setActiveIfPresent(panels.AmmoOutPannel, true);
        setTimeScale(0.0f);
    }
    if (panels.bigMap && panels.bigMap->activeSelf()) {
        clampBigMap();
        // Leaving here keeps switchControlSets from bringing the controls back over the open map.
        return;
    }
    ShowMiniMapUI();
    switchControlSets();
}

void GameUI::writeTexts() {
    // The remembered values start at -1, so a count of 0 is still written on the first frame;
    // later the strings are rebuilt on a change.
    if (OldCoins != GlobalConstant::totalMoney) {
        OldCoins = GlobalConstant::totalMoney;
        if (panels.money) {
            panels.money->text = std::to_string(OldCoins);
        }
    }
    if (oldAmmo != GlobalConstant::ammoCount) {
        oldAmmo = GlobalConstant::ammoCount;
        if (panels.AmmoText) {
            panels.AmmoText->text = std::to_string(oldAmmo);
        }
    }
}

void GameUI::startGameOver() {
    isRun = true;
    Invoke("GameOverFunction", kGameOverPanelDelay);
    if (SoundManger* sound = soundManager.get()) {
        sound->GameOverSoundPlay();
    }
    // The sets stay hidden because switchControlSets returns early once the game is over.
    setActiveIfPresent(panels.playerControl, false);
    setActiveIfPresent(panels.vehicleControl, false);
    Data::Instance().SetAmmo(GlobalConstant::ammoCount);
    if (platform::ui::Text* cause = gameOverCause.get()) {
        cause->text = gameOverCauseText();
        cause->gameObject().SetActive(true);
    }
}

void GameUI::drainStamina() {
    // A frozen game (time scale 0, as the pause and out-of-ammunition panels set) drains
    // nothing: the sprint that was under way is not running.
    if (!GlobalConstant::isFastRunnig || time().timeScale <= 0.0f) {
        return;
    }
    platform::ui::Slider& bar = *staminaBar;
    if (bar.value() >= 0.0f) {
        // The step is per frame, not per second: a full bar of 100 needs about 250 sprinting
        // frames to come down to 50.
        bar.setValue(bar.value() - kStaminaDrainPerFrame);
    }
    if (bar.value() < kBreathingThreshold && isRecover) {
        isRecover = false;
        if (SoundManger* sound = soundManager.get()) {
            sound->BreathingSoundPlay();
        }
        platform::Log::Info("SoundPlay");
    }
}

bool GameUI::vehicleCameraEnabled() {
    const AIContoller* registry = AIContoller::manager.get();
    const VehicleCamera* vehicleCamera = registry ? registry->vehicleCamera.get() : nullptr;
    return vehicleCamera && vehicleCamera->isActiveAndEnabled();
}

void GameUI::switchControlSets() {
    // Driving is tested before the gun-shop point, so a driver at a shop still gets the driving
    // set; on foot the shop point leaves the sets as they are.
    if (vehicleCameraEnabled()) {
        if (GlobalConstant::isGameOver) {
            return;
        }
        setActiveIfPresent(vehicleUI.musicPannel, GlobalConstant::inCar);
        setActiveIfPresent(panels.vehicleControl, true);
        setActiveIfPresent(panels.playerControl, false);
        ShowVehicleUI();
        return;
    }
    if (GlobalConstant::isGameOver || GlobalConstant::isOnGunShopingPoint) {
        return;
    }
    setActiveIfPresent(panels.tachometer, false);
    // Getting out leaves `inCar` set, so the music panel goes here with the other car controls.
    setActiveIfPresent(vehicleUI.musicPannel, false);
    setActiveIfPresent(panels.vehicleControl, false);
    setActiveIfPresent(panels.playerControl, true);
}

void GameUI::StaminaRecover() {
    platform::ui::Slider* bar = staminaBar.get();
    if (!bar || GlobalConstant::isFastRunnig || bar->value() >= kFullStamina) {
        return;
    }
    bar->setValue(bar->value() + kStaminaRecoverStep);
    // From 45 a step gives 55, which passes 50 and lowers the breathing volume by 0.3; from 35 it
    // gives 45 and the sound is left alone.
    if (bar->value() > kBreathingThreshold) {
        if (SoundManger* sound = soundManager.get()) {
            if (platform::AudioSource* breathing = sound->BreathingSource.get();
                breathing && breathing->volume > 0.0f) {
                breathing->volume -= kBreathingFade;
            }
        }
        platform::Log::Info("SoundStop");
    }
}

void GameUI::GameOverFunction() {
    setActiveIfPresent(panels.gameOver, true);
}

void GameUI::ShowRewardedAd() {
    InAppsData::RewardedAdWatched(world());
}

void GameUI::OnApplicationFocus(bool /*hasFocus*/) {
    // Before start-up the carried ammunition is still in the saved data.
    if (started_) {
        Data::Instance().SetAmmo(GlobalConstant::ammoCount);
    }
}

void GameUI::setTimeScale(float scale) {
    world().setTimeScale(scale);
}

void GameUI::setListenerVolume(float volume) {
    if (auto* audio = world().services().find<platform::AudioSystem>()) {
        audio->listener.volume = volume;
    }
}

const platform::OperationTable* GameUI::operations() const {
    // These strings must match the names passed to Invoke and InvokeRepeating.
    static const platform::OperationTable table{{"StaminaRecover", &GameUI::StaminaRecover},
                                                {"GameOverFunction", &GameUI::GameOverFunction}};
    return &table;
}

}  // namespace game
