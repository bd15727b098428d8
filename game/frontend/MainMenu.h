#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class ObjectSelection;
class SoundManger;

/// The menu scene's panels and buttons: play (a new game after the lost-data question, or a
/// continued one), settings with graphics quality and master volume, and the hand-over to
/// character selection. Every menu button reports to `BtnClick` with its own name.
class MainMenu : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> mainMenu;         ///< the main menu panel
    platform::Ref<platform::GameObject> settingPannel;    ///< the settings panel
    platform::Ref<platform::ui::Slider> soundBar;         ///< master volume, 0 to 1
    platform::Ref<platform::GameObject> selectionPannel;  ///< character selection
    platform::Ref<platform::GameObject> lostDataPannel;   ///< "erase saved progress?"
    platform::Ref<SoundManger> soundManager;              ///< found at start
    platform::Ref<ObjectSelection> selection;             ///< character selection (scene)
    platform::Ref<platform::ui::Text> systemMemory;       ///< the device's memory in MB
    /// The continue button, optional: shown only while there is saved progress that a new
    /// game would erase (coins, owned guns, carried ammunition or the story's progress), so a
    /// first run offers only the new game.
    platform::Ref<platform::GameObject> continueButton;

    /// Keeps the screen awake, starts the menu music, shows the device's memory and offers
    /// the continue button only with progress to continue.
    void Start() override;
    /// The global listener volume follows the volume slider.
    void Update() override;

    /// The one handler of every menu button; an interstitial follows every press.
    void BtnClick(const std::string& name);

    const platform::OperationTable* operations() const override;

  private:
    void openSelection();
};

}  // namespace game
