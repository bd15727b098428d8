/*
 * Runs a dialogue one line at a time, with turn as its position. ShowText opens the panel,
 * startTyping launches a coroutine for the current line, and ContinueButton advances until the
 * lines run out and endDialogue resets everything. Skip merely raises a flag, which the typing
 * coroutine picks up before its next character.
 */
#include "game/ui/GuidController.h"

#include "game/frontend/Adverts.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/Panels.h"
#include "game/ui/Utf8.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void GuidController::Start() {
    playerObject();
}

void GuidController::Update() {
    platform::GameObject* panel = guidPannel.get();
    // Just the panel closes: endDialogue is not called, so the controls are not brought back and
    // the player is not released behind the game-over screen.
    if (GlobalConstant::isGameOver && panel && panel->activeSelf()) {
        StopAllCoroutines();
        panel->SetActive(false);
    }
}

platform::GameObject* GuidController::playerObject() {
    // The character is placed by the set-up, possibly after this component started.
    if (!player) {
        player = world().FindWithTag("Player");
    }
    return player.get();
}

void GuidController::ShowText() {
    setActiveIfPresent(guidPannel, true);
    setActiveIfPresent(mainControl, false);
    startTyping();
    requestInterstitial();
}

void GuidController::startTyping() {
    // A line still being typed would otherwise go on appending to the same text.
    StopAllCoroutines();
    // A turn outside the list gives an empty line, for which typeLine goes straight to showing
    // Continue.
    const std::string line = turn >= 0 && static_cast<std::size_t>(turn) < sentenceList.size()
                                 ? sentenceList[static_cast<std::size_t>(turn)]
                                 : std::string();
    StartCoroutine(typeLine(line));
}

// Takes the line by value because the coroutine outlives startTyping, whose local string a
// reference would be left pointing to.
platform::Routine GuidController::typeLine(std::string line) {
    if (sentence) {
        sentence->text.clear();
    }
    for (std::size_t at = 0; at < line.size();) {
        if (isSkip) {
            isSkip = false;
            if (sentence) {
                sentence->text = line;
            }
            break;
        }
        // A character stored in several bytes is added in one step, so the text does not show half
        // of it.
        const std::size_t length = utf8CharLength(line, at);
        if (sentence) {
            sentence->text.append(line, at, length);
        }
        at += length;
        co_await platform::WaitForSeconds(kTypingInterval);
    }
    setActiveIfPresent(btnSkip, false);
    setActiveIfPresent(btnContinue, true);
}

void GuidController::skipBtn() {
    isSkip = true;
    requestInterstitial();
}

void GuidController::ContinueButton() {
    setActiveIfPresent(btnContinue, false);
    ++turn;
    platform::Log::Info(std::to_string(turn));
    if (static_cast<std::size_t>(turn) >= sentenceList.size()) {
        endDialogue();
    } else {
        if (sentence) {
            sentence->text.clear();
        }
        startTyping();
        setActiveIfPresent(btnSkip, true);
    }
    requestInterstitial();
}

void GuidController::ExitButton() {
    // Closing the panel must free the player as the last Continue would: a player left frozen
    // could never walk to the next point, whose dialogue is the only other way out.
    StopAllCoroutines();
    setActiveIfPresent(btnContinue, false);
    endDialogue();
    requestInterstitial();
}

void GuidController::endDialogue() {
    setActiveIfPresent(mainControl, true);
    setActiveIfPresent(guidPannel, false);
    if (platform::GameObject* character = playerObject()) {
        if (auto* body = character->GetComponent<platform::Rigidbody>()) {
            body->setIsKinematic(false);
        }
    }
    GlobalConstant::isguide = false;
    turn = 0;
}

}  // namespace game
