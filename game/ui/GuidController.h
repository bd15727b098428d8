#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace game {

/// The scene's dialogue: shows a story point's lines in the dialogue panel, typing each one
/// character by character; Skip shows the line whole, Continue moves on, and after the last
/// line the player moves again.
class GuidController : public platform::Behaviour {
  public:
    std::vector<std::string> sentenceList;            ///< lines of the current dialogue
    platform::Ref<platform::ui::Text> sentence;       ///< the dialogue text (scene)
    int turn = 0;                                     ///< index of the current line
    platform::Ref<platform::GameObject> guidPannel;   ///< the dialogue panel (scene)
    platform::Ref<platform::GameObject> mainControl;  ///< hidden during a dialogue (scene)
    platform::Ref<platform::GameObject> player;       ///< the object tagged "Player"
    platform::Ref<platform::GameObject> btnContinue;  ///< the Continue button (scene)
    platform::Ref<platform::GameObject> btnSkip;      ///< the Skip button (scene)
    bool isSkip = false;                              ///< a skip was requested

    /// Seconds of game time between two typed characters.
    static constexpr float kTypingInterval = 0.01f;

    void Start() override;
    /// At game over an open dialogue closes: its panel would cover the game-over buttons.
    void Update() override;

    /// Opens the dialogue panel and types line `turn`.
    void ShowText();
    /// Next line, or the end of the dialogue after the last.
    void ContinueButton();
    /// Shows the line being typed whole.
    void skipBtn();
    /// Ends the dialogue at once, leaving its remaining lines unread: the player is free.
    void ExitButton();

  private:
    /// The panel goes, the main controls come back and the player is free again.
    void endDialogue();
    platform::Routine typeLine(std::string line);
    void startTyping();
    platform::GameObject* playerObject();
};

}  // namespace game
