#pragma once

// The interface service: canvases and their widgets laid out on the screen, pointer and
// touch presses, presses by name, the immediate-mode pass and the developer overlay.
//
// Its place in the frame (hooks added by `UiSystem::install`, after the hooks already there):
//   Input phase    — lay out, toggle the overlay on F1, deliver mouse and touch presses,
//                    drags and releases (button and slider actions run here, before Update);
//   FixedStep      — a timing mark only;
//   Animate        — a timing mark only;
//   Render phase   — lay out again (Update may have switched panels), open the ImGui frame,
//                    draw the canvases, then the screen layers, then open the OnGUI pass;
//   Present phase  — close the OnGUI pass, draw the canvases marked to draw over it
//                    (`Canvas::overImmediatePass`), the developer overlay, ImGui::Render. A
//                    renderer drawing ImGui::GetDrawData() adds its present hook after this.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Services.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/DeveloperOverlay.h"
#include "platform/ui/FrameTimer.h"
#include "platform/ui/Painter.h"
#include "platform/ui/UiLayout.h"

namespace platform {
class GameObject;
class Input;
class World;
}  // namespace platform

namespace platform::ui {

class Button;
class Canvas;
class ImGuiHost;
class RectTransform;
class Selectable;

/// Settings of the UI service.
struct UiOptions {
    /// The interface font the game ships; empty means `fonts/DejaVuSans.ttf` in the world's
    /// asset folder (`AssetFolder`), when it has one.
    std::string fontFile;
    /// Where to look for DejaVu Sans should the shipped font be missing or damaged; empty
    /// means the usual font directories.
    std::vector<std::string> fontDirectories;
};

/// What a pointer at a screen point would press.
struct UiHit {
    int node = -1;                   ///< the topmost hit rectangle, -1 for none
    GameObject* object = nullptr;    ///< its object
    Selectable* receiver = nullptr;  ///< the button or slider the press goes to, if any
};

/// The interface service of one world (see the header comment for its frame phases).
class UiSystem final : public Service {
  public:
    /// A service for `world`; `install` also plugs it into the frame.
    explicit UiSystem(World& world, UiOptions options = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Creates the service in `world`, adds its frame hooks and registers canvases already
    /// awake. A second call returns the existing service (logged).
    static UiSystem& install(World& world, UiOptions options = {});

    /// Presses the button whose object is `name` as a pointer at its centre would: only when
    /// it is active, on an enabled canvas, interactable, on screen and not covered by
    /// another widget. Otherwise a log line says why. Returns whether it was pressed.
    bool clickByName(std::string_view name);

    /// Lays every canvas out now for the current screen size.
    void layout();
    /// Whether the latest layout pass placed `rect`.
    bool isLaidOut(const RectTransform& rect) const { return layout_.nodeOf(rect) >= 0; }
    /// What a pointer at `screenPoint` (pixels from the top-left) would hit, by the latest
    /// layout pass.
    UiHit hitTest(Vector2 screenPoint) const;
    /// The rectangles of the latest layout pass, in draw order.
    const std::vector<UiNode>& nodes() const { return layout_.nodes(); }

    /// Adds something drawn every frame above the canvases and below the OnGUI pass (the
    /// touch controller's on-screen controls), in the order added.
    void addScreenLayer(std::function<void(Painter&)> layer);

    /// Adds something drawn every frame with Dear ImGui's own widgets (the settings screen),
    /// after the OnGUI pass and before the developer overlay. `draw` may call ImGui directly.
    void addWindowLayer(std::function<void()> draw);
    /// Called by a window layer while it draws: its window covers `rect` (screen pixels from
    /// the top-left) this frame, so in the next frame's input the mouse over it presses
    /// nothing of the canvases below, as over the developer overlay.
    void coverPointer(const Rect& rect) { covered_.push_back(rect); }
    /// Adds something that writes Dear ImGui's own inputs (keyboard and gamepad navigation)
    /// just before each interface frame starts, with this interface's ImGui context current.
    void addImGuiInput(std::function<void()> feed);

    /// Adds a group of live values to the developer overlay.
    void addLiveValues(std::string title, LiveValueProvider provider);
    /// Whether the developer overlay shows.
    bool overlayVisible() const { return overlay_.visible; }
    void setOverlayVisible(bool visible) { overlay_.visible = visible; }
    /// Frame timings the overlay shows.
    const FrameTimer& frameTimer() const { return timer_; }
    /// Vertices the interface produced in the last finished frame (widgets, screen layers,
    /// the OnGUI pass and the overlay).
    std::size_t lastFrameVertices() const { return lastVertices_; }
    /// Where the interface font came from: a file path, or "built-in".
    const std::string& fontSource() const;

    /// Called by canvases as they are enabled and disabled.
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);

    // The frame work, called by the hooks `install` adds.
    /// Input phase: layout, overlay toggle, pointer and touch events.
    void processInput();
    /// A fixed step finished (timing only).
    void markFixedStep();
    /// Animation phase started (timing only).
    void markAnimate();
    /// Render phase: opens the interface frame and draws the canvases and screen layers.
    void beginDraw();
    /// Present phase: closes the OnGUI pass, draws the overlay and ends the interface frame.
    void endDraw();

  private:
    struct Press {
        int pointerId;
        Ref<Selectable> target;
        unsigned disables;  // the target's disable count at the press
    };

    std::vector<Canvas*> canvasesInDrawOrder() const;
    Vector2 screenSize() const;
    void handleMouse(const Input& input);
    void handleTouches(const Input& input);
    void pointerDown(int pointerId, Vector2 point);
    void pointerDrag(int pointerId, Vector2 point);
    void pointerUp(int pointerId, Vector2 point, bool canClick);
    void setHovered(Selectable* selectable);
    std::string whyNotPressable(const Button& button) const;
    void tintTargets();
    // The nodes of the canvases drawn before the immediate-mode pass, or of those drawn after.
    void drawCanvases(Painter& painter, bool overImmediatePass);

    World& world_;
    std::unique_ptr<ImGuiHost> host_;
    UiLayout layout_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Press> presses_;
    Ref<Selectable> hovered_;
    std::vector<std::function<void(Painter&)>> layers_;
    std::vector<std::function<void()>> windowLayers_;
    std::vector<std::function<void()>> imguiInputs_;
    std::vector<Rect> covered_;  // window layers' windows of the last drawn frame
    std::optional<Painter> painter_;
    std::vector<Color> tints_;
    DeveloperOverlay overlay_;
    FrameTimer timer_;
    std::size_t drawnCanvases_ = 0;
    std::size_t lastVertices_ = 0;
    std::unordered_set<std::int64_t> failedDraws_;  // objects whose drawing failed, logged once
    bool warnedNoScreen_ = false;
};

}  // namespace platform::ui
