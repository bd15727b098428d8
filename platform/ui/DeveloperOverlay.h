#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform::ui {

class FrameTimer;

/// One live value shown by the developer overlay.
struct NamedValue {
    std::string name;   ///< the value's name, as the app gives it
    std::string value;  ///< its current value as text
};

/// Fills `out` with the current values of one group; called only while the overlay shows.
using LiveValueProvider = std::function<void(std::vector<NamedValue>& out)>;

/// Interface facts the overlay shows beside the world's.
struct UiStats {
    std::size_t canvases = 0;  ///< canvases drawn this frame
    std::size_t nodes = 0;     ///< rectangles laid out this frame
    std::size_t vertices = 0;  ///< interface vertices of the previous frame
};

/// The developer overlay window (toggled with F1): frame rate, a frame-time graph and the
/// frame-time breakdown by phase with a graph each,
/// object and component counts, live named values from the app, and the scene tree.
class DeveloperOverlay {
  public:
    /// Whether it shows.
    bool visible = false;

    /// Adds a group of live values under `title`.
    void addLiveValues(std::string title, LiveValueProvider provider);
    /// Draws the window into the open ImGui frame.
    void draw(World& world, const FrameTimer& timer, const UiStats& stats);
    /// Where the window was drawn last frame, screen pixels (empty while hidden); the mouse
    /// over it does not reach the widgets below.
    const Rect& windowRect() const { return windowRect_; }

  private:
    struct Group {
        std::string title;
        LiveValueProvider provider;
    };
    void drawTimings(const FrameTimer& timer);
    void drawCounts(World& world, const UiStats& stats);
    void drawLiveValues();
    void drawSceneTree(World& world);
    void drawObject(const GameObject& object);

    std::vector<Group> groups_;
    std::vector<NamedValue> scratch_;
    std::vector<float> plot_;  // one graph's values, reused
    Rect windowRect_;
    float scale_ = 1.0f;                // text and graph size for the window's height
    Vector2 laidOutFor_{-1.0f, -1.0f};  // the display size the window was placed for
};

}  // namespace platform::ui
