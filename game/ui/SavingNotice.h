#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class World;
}

namespace game {

/// Tells the player, in a strip along the bottom of the screen over every scene, that progress is
/// not being saved and why, for as long as the saved-data store reports a problem (a read-only
/// or locked save file, a full disk...). It shows nothing while saving works.
class SavingNotice : public platform::Behaviour {
  public:
    /// Adds the notice on its own object that survives scene loads; call once per run.
    static SavingNotice& install(platform::World& world);

    /// The sentence shown now, or nothing while saving works.
    std::optional<std::string> message() const;

    void OnGUI() override;
};

}  // namespace game
