#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace game {

/// Types the text its label shows, one character at a time, once the object is first on.
class TypeWriter : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Text> txt;  ///< the label (scene)
    std::string story;                      ///< the text being typed

    /// Seconds of game time per character.
    static constexpr float kInterval = 0.06f;

    void Start() override;

  protected:
    /// Types `story` into `txt` every `interval` seconds of game time.
    platform::Routine typeStory(float interval);
};

}  // namespace game
