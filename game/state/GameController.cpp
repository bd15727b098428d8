#include "game/state/GameController.h"

#include <string>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void GameController::Start() {
    GlobalConstant::isTagChanged = false;
    // A play that ended in the middle of a story dialogue (the player died in it) would
    // otherwise start the next one held, with the touch controls unable to move the player.
    GlobalConstant::isguide = false;
    activate(Canvas, "Canvas");
    activate(firstPoint, "firstPoint");
    activate(weaponIcone, "weaponIcone");
    activate(AIControl, "AIControl");
    placeCharacter();
    placeEnvironment();
    // The camera rig comes last: it looks for the character and the city when it starts.
    activate(camera, "camera");
}

void GameController::activate(const platform::Ref<platform::GameObject>& object,
                              const char* field) {
    if (!object) {
        platform::Log::Error(std::string("GameController: ") + field + " is not set");
        return;
    }
    object->SetActive(true);
}

void GameController::placeCharacter() {
    if (player.empty()) {
        platform::Log::Error("GameController: no playable characters are set");
        return;
    }
    int index = Data::Instance().GetPlayer();
    if (index < 0 || index >= static_cast<int>(player.size())) {
        // Character selection saves only indices of its own list; a stale or edited value
        // falls back to the first character rather than leaving the play without one.
        platform::Log::Error("GameController: saved character " + std::to_string(index) +
                             " has no entry (" + std::to_string(player.size()) +
                             " characters); placing character 0");
        index = 0;
    }
    const platform::Vector3 at = position ? position->position() : platform::vec3::zero;
    if (!position) {
        platform::Log::Error("GameController: position is not set; placing at the origin");
    }
    world().Instantiate(player[static_cast<std::size_t>(index)], at,
                        platform::Euler(0.0f, player_y, 0.0f));
}

void GameController::placeEnvironment() {
    if (!Enviornment) {
        platform::Log::Error("GameController: Enviornment is not set");
        return;
    }
    if (!envPos) {
        platform::Log::Error("GameController: envPos is not set; placing at the origin");
        world().Instantiate(Enviornment, platform::vec3::zero, platform::kIdentity);
        return;
    }
    const platform::Transform& pose = envPos->transform();
    world().Instantiate(Enviornment, pose.position(), pose.rotation());
}

}  // namespace game
