#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// Keeps the shown children of its object in one column, from `top` down, `spacing` apart
/// (anchored y positions in canvas units), so a control hidden for the moment (the menu's
/// Continue on a first run) leaves no gap. Hidden children keep their place.
class ColumnLayout : public platform::Behaviour {
  public:
    float top = 0.0f;      ///< anchored y of the first shown child
    float spacing = 0.0f;  ///< from one shown child's y to the next's

    void Update() override;
};

}  // namespace game
