/*
 * Runs the main menu: `BtnClick` switches between the menu, settings, lost-data and selection
 * panels by the pressed button's name. `Start` finds the sound manager that later click sounds use
 * and judges from the saved `Data` whether continuing is offered. A new game and a continued one
 * both go through `openSelection`, but only the new game erases the saved data first.
 */
#include "game/frontend/MainMenu.h"

#include "game/frontend/Adverts.h"
#include "game/frontend/SoundManger.h"
#include "game/frontend/SystemMemoryManager.h"
#include "game/frontend/Widgets.h"
#include "game/state/Data.h"
#include "game/stores/ObjectSelection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace game {

void MainMenu::Start() {
    soundManager = world().FindObjectOfType<SoundManger>();
    auto* screen = world().services().find<platform::Screen>();
    if (screen) {
        screen->neverSleep = true;
    }
    if (soundManager) {
        soundManager->MainMenuSound();
    }
    setText(systemMemory, std::to_string(screen ? screen->systemMemorySizeMb : 0));
    const Data& saved = Data::Instance();
    // One kind of progress is enough: no coins but a single listed purchase still shows the
    // button.
    setShown(continueButton, saved.GetCoins() > 0 || saved.getAmmo() > 0 ||
                                 !saved.GetPurchaseItemList().empty() || saved.GetStoryPoint() > 0);
}

void MainMenu::Update() {
    auto* audio = world().services().find<platform::AudioSystem>();
    if (audio && soundBar) {
        audio->listener.volume = soundBar->value();
    }
}

void MainMenu::openSelection() {
    setShown(selectionPannel, true);
    setShown(mainMenu, false);
}

// An unknown name changes no panel and plays no click, yet still reaches the interstitial request
// at the end.
void MainMenu::BtnClick(const std::string& name) {
    if (name == "btnPlay") {
        setShown(lostDataPannel, true);
        clickSound(soundManager);
    } else if (name == "btnYes") {
        // The erasing waits for this answer; `btnPlay` only opens the question.
        Data::Instance().DeleteData();
        openSelection();
        if (selection) {
            selection->ResetCameraPos();
        }
        setShown(lostDataPannel, false);
        clickSound(soundManager);
    } else if (name == "btnNo") {
        setShown(lostDataPannel, false);
        clickSound(soundManager);
    } else if (name == "PlayPrevious") {
        openSelection();
        clickSound(soundManager);
        if (selection) {
            selection->ResetCameraPos();
        }
    } else if (name == "btnSetting") {
        setShown(mainMenu, false);
        setShown(settingPannel, true);
        clickSound(soundManager);
    } else if (name == "btnBackSetting") {
        setShown(settingPannel, false);
        setShown(mainMenu, true);
        setShown(selectionPannel, false);
        clickSound(soundManager);
    } else if (name == "LowQuality" || name == "MidQuality" || name == "HighQuality") {
        // Low, Mid and High give levels 0, 1 and 2; the final 2 can only mean HighQuality, as the
        // condition admits just these three names.
        setQualityLevel(world(), name == "LowQuality" ? 0 : name == "MidQuality" ? 1 : 2);
        clickSound(soundManager);
    }
    requestInterstitial();
}

const platform::OperationTable* MainMenu::operations() const {
    static const platform::OperationTable table{{"BtnClick", &MainMenu::BtnClick}};
    return &table;
}

}  // namespace game
