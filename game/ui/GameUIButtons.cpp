
/*
 * Maps each button name to its effect on panels, time scale, the pause flag and sound. After its
 * effect a press falls through to the interstitial request at the end, also when the name matches
 * no branch; btnWatchVideo and btnGotIt return before it. btnPause changes time scale, pause flag
 * and listener volume together, and btnRestart, btnResume and btnMainMenu restore the same three.
 */
#include "game/frontend/Adverts.h"
#include "game/frontend/SoundManger.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/InAppsData.h"
#include "game/stores/Store.h"
#include "game/ui/GameUI.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"

namespace game {
namespace {

const char* const kMenuScene = "Menu";
constexpr int kAmmunitionReward = 6;  // the reward code of ten rounds

// Saves the live ammunition count as the carried one.
void saveAmmunition() {
    Data::Instance().SetAmmo(GlobalConstant::ammoCount);
}

}  // namespace

void GameUI::inCarTrackStarted(int track) {
    setActiveIfPresent(vehicleUI.musicOffbtn, false);
    setActiveIfPresent(vehicleUI.musicOnbtn, true);
    temp = track;
}

void GameUI::btnClick(const std::string& btnName) {
    // Presses that end without an interstitial return early.
    if (btnName == "btnRestart") {
        setTimeScale(1.0f);
        // The flag is static and GameUI::Start does not clear it, so left set it would carry over
        // into the reloaded scene.
        GlobalConstant::isPause = false;
        world().LoadScene(world().activeScene().buildIndex);
        setListenerVolume(1.0f);
    } else if (btnName == "btnPause") {
        setTimeScale(0.0f);
        GlobalConstant::isPause = true;
        setActiveIfPresent(panels.pausePannel, true);
        saveAmmunition();
        setListenerVolume(0.0f);
    } else if (btnName == "btnResume") {
        setTimeScale(1.0f);
        GlobalConstant::isPause = false;
        setActiveIfPresent(panels.pausePannel, false);
        setListenerVolume(1.0f);
    } else if (btnName == "btnMainMenu") {
        setTimeScale(1.0f);
        GlobalConstant::isPause = false;
        // Start zeroed the saved count, so the live one is written back before the scene is
        // replaced.
        saveAmmunition();
        setActiveIfPresent(panels.pausePannel, false);
        world().LoadScene(kMenuScene);
        setListenerVolume(1.0f);
    } else if (btnName == "btnGunShop") {
        setActiveIfPresent(panels.GunShopPannel, true);
        setActiveIfPresent(panels.mainPannel, false);
        if (Store* gunStore = store.get()) {
            gunStore->GunsResetPostion();
        }
    } else if (btnName == "btnCancel") {
        platform::Log::Info("click");
        setActiveIfPresent(panels.AmmoOutPannel, false);
        setTimeScale(1.0f);
        GlobalConstant::isPause = false;
    } else if (btnName == "btnWatchVideo") {
        // Play resumes before the video is requested, so it goes on even if no reward follows.
        GlobalConstant::isPause = false;
        setActiveIfPresent(panels.AmmoOutPannel, false);
        setTimeScale(1.0f);
        // The callback captures the world, not this component, so it does not rely on the
        // component still existing when it runs; the reward code is set before the payout it
        // selects.
        requestRewardedVideo([w = &world()] {
            GlobalConstant::watchVideo = 6;
            InAppsData::RewardedAdWatched(*w);
        });
        return;
    } else if (btnName == "btnChangeMusic") {
        if (SoundManger* sound = soundManager.get()) {
            sound->MusicChange();
        }
    } else if (btnName == "btnChangeMusicOff") {
        setActiveIfPresent(vehicleUI.musicOnbtn, true);
        setActiveIfPresent(vehicleUI.musicOffbtn, false);
        if (SoundManger* sound = soundManager.get()) {
            sound->MusicChange();
        }
    } else if (btnName == "btnToturail") {
        // Start hides the hint picture whenever the saved value is at least 1.
        Data::Instance().SetToutial(1);
        setActiveIfPresent(toturailImg, false);
    } else if (btnName == "btnHelp") {
        setActiveIfPresent(panels.helpPannel, true);
        setActiveIfPresent(panels.mainPannel, false);
        // Help leaves the time scale alone, so btnGotIt has just the flag to lower.
        GlobalConstant::isPause = true;
    } else if (btnName == "btnGotIt") {
        setActiveIfPresent(panels.helpPannel, false);
        setActiveIfPresent(panels.mainPannel, true);
        GlobalConstant::isPause = false;
        return;
    }
    requestInterstitial();
}

}  // namespace game
