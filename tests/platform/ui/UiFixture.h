#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace ui_testing {

/// A world with a screen, input fed at the start of each frame, the UI service and helpers
/// to build canvases, rectangles and buttons.
class UiFixture : public testing_support::WorldFixture {
  protected:
    UiFixture();

    /// Runs `action` on the next frame, after the input's frame start (as a device would).
    void onNextFrame(std::function<void()> action) { pending_.push_back(std::move(action)); }
    /// Moves the mouse to (x, y) from the top-left and presses or releases its left button
    /// on the next frame, then runs that frame.
    void mouse(float x, float y, bool down);
    /// A press and a release at (x, y), one frame each.
    void mouseClick(float x, float y);

    /// A root canvas with a rectangle on its object.
    platform::GameObject& makeCanvas(const std::string& name, int sortOrder = 0);
    /// An object with a rectangle under `parent`, anchored and sized as given.
    platform::ui::RectTransform& makeRect(platform::GameObject& parent, const std::string& name,
                                          platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                          platform::Vector2 sizeDelta,
                                          platform::Vector2 anchoredPosition = {0.0f, 0.0f},
                                          platform::Vector2 pivot = {0.5f, 0.5f});
    /// A button with an image that records its clicks in `clicks`, centred at (x, y)
    /// canvas units from the bottom-left, `w` × `h` in size.
    platform::ui::Button& makeButton(platform::GameObject& parent, const std::string& name, float x,
                                     float y, float w, float h);

  private:
    bool feedInput();  // adds the input hook; runs before the UI service is installed
    std::vector<std::function<void()>> pending_;

  protected:
    platform::Screen& screen;
    platform::Input& input;

  private:
    bool inputFed_;

  protected:
    platform::ui::UiSystem& ui;
    std::vector<std::string> clicks;  // names passed to the buttons' actions
};

}  // namespace ui_testing
