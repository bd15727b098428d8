#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace scenes::screens {

/// A full-screen loading panel with a bar that fills from the left; hidden at first.
struct LoadingPanel {
    platform::GameObject& panel;
    platform::ui::Image& bar;
};

/// Adds the loading panel to `canvas`, captioned `caption`.
LoadingPanel addLoadingPanel(platform::GameObject& canvas, const std::string& caption);

}  // namespace scenes::screens
