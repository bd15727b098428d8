#pragma once

#include "game/ui/TypeWriter.h"

namespace game {

/// The game-over caption's typewriter: types its text slowly, then reloads the scene.
class GameOvertTextType : public TypeWriter {
  public:
    /// Seconds of game time per character.
    static constexpr float kInterval = 0.2f;
    /// Seconds from the last character to the reload.
    static constexpr float kReloadDelay = 2.0f;

    void Start() override;
    /// Loads the active scene again.
    void ReloadScene();

    const platform::OperationTable* operations() const override;

  private:
    platform::Routine typeThenReload();
};

}  // namespace game
