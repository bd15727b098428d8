/*
 * Runs the interface through a frame: the input hook lays out the canvases and turns mouse and
 * touch changes into widget presses, the render hook lays out again, opens the ImGui frame and
 * draws, and the present hook adds the top layers and closes it. Hit testing, tinting, drawing and
 * presses by name all read the node list of the latest layout, so a layout has to come first.
 * Presses are remembered per pointer between frames, together with the widget's disable count, so
 * that one interrupted by disabling or destruction ends without a click.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/AssetFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontSearch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Gui.h"
#include "platform/ui/ImGuiHost.h"
#include "platform/ui/ImGuiTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

namespace {

constexpr int kMousePointer = -1;

FrameTimer::Clock::time_point now() {
    return FrameTimer::Clock::now();
}

// Runs a widget's event handler; a failure is logged against the widget's object.
template <class Fn>
void guardedEvent(const Selectable& target, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("UI: ") + what + " of " + target.gameObject().name() +
                   " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("UI: ") + what + " of " + target.gameObject().name() + " failed");
    }
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The casts drop fractions toward zero, so 12.9 prints as 12.
std::string describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "(" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + " x " + n(r.height) + ")";
}

// A font file named in the options wins over the shipped one; without an asset folder service the
// result is an empty string.
std::string shippedFont(World& world, const UiOptions& options) {
    if (!options.fontFile.empty()) {
        return options.fontFile;
    }
    const AssetFolder* assets = world.services().find<AssetFolder>();
    return assets ? assets->file(kShippedFontFile).string() : std::string();
}

}  // namespace

UiSystem::UiSystem(World& world, UiOptions options)
    : world_(world),
      host_(std::make_unique<ImGuiHost>(interfaceFontFiles(
          shippedFont(world, options),
          options.fontDirectories.empty() ? defaultFontDirectories() : options.fontDirectories))) {}

UiSystem::~UiSystem() {
    // The immediate-mode target points into painter_, which dies with this service. The comparison
    // leaves a target set by another service alone.
    if (painter_ && GUI::target_ == &*painter_) {
        GUI::target_ = nullptr;
    }
}

// Installing twice is harmless to the first service: it is returned unchanged, and the new options
// are ignored.
UiSystem& UiSystem::install(World& world, UiOptions options) {
    if (UiSystem* existing = world.services().find<UiSystem>()) {
        Log::Warning("UI: the UI service is already installed in this world");
        return *existing;
    }
    UiSystem& ui = world.services().emplace<UiSystem>(world, std::move(options));
    // The hooks look the service up each time, so they stay safe if it is removed.
    auto hook = [&world](void (UiSystem::*step)()) {
        return [&world, step] {
            if (UiSystem* s = world.services().find<UiSystem>()) {
                (s->*step)();
            }
        };
    };
    world.addHook(FramePhase::Input, hook(&UiSystem::processInput));
    world.addHook(FramePhase::FixedStep, hook(&UiSystem::markFixedStep));
    world.addHook(FramePhase::Animate, hook(&UiSystem::markAnimate));
    world.addHook(FramePhase::Render, hook(&UiSystem::beginDraw));
    world.addHook(FramePhase::Present, hook(&UiSystem::endDraw));
    // Canvases that were already active before the service existed are picked up here;
    // registerCanvas ignores duplicates.
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            ui.registerCanvas(*canvas);
        }
    }
    return ui;
}

const std::string& UiSystem::fontSource() const {
    return host_->fontSource();
}

// Canvases -------------------------------------------------------------------------------

void UiSystem::registerCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) {
        canvases_.push_back(ref);
    }
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), ref), canvases_.end());
}

// Gives the enabled outermost canvases, lowest sortOrder first. Equal orders fall back to the
// instance ID, so the result does not depend on the order of registration. Entries whose canvas is
// gone are passed over, not removed.
std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> order;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.get();
        if (!canvas || !canvas->isActiveAndEnabled()) {
            continue;
        }
        // A canvas inside another is drawn as part of the outer one.
        const Transform* parent = canvas->transform().parent();
        // The search begins at the parent's object, so this canvas is not taken for its own outer
        // canvas.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) {
            continue;
        }
        order.push_back(canvas);
    }
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) {
            return a->sortOrder < b->sortOrder;
        }
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return order;
}

// Negative screen sizes count as 0; a world without a screen service gets the 1280 x 720 fallback
// that layout() warns about.
Vector2 UiSystem::screenSize() const {
    if (const Screen* screen = world_.services().find<Screen>()) {
        return {static_cast<float>(std::max(screen->width, 0)),
                static_cast<float>(std::max(screen->height, 0))};
    }
    return {1280.0f, 720.0f};
}

// Runs for input, for drawing and for presses by name. Every call starts a new pass and rebuilds
// the node list, so node indices from before it must not be kept.
void UiSystem::layout() {
    if (!warnedNoScreen_ && !world_.services().find<Screen>()) {
        warnedNoScreen_ = true;
        Log::Warning("UI: this world has no Screen service; laying out for 1280 x 720");
    }
    const Vector2 size = screenSize();
    const std::vector<Canvas*> canvases = canvasesInDrawOrder();
    drawnCanvases_ = canvases.size();
    layout_.run(canvases, static_cast<int>(size.x), static_cast<int>(size.y));
}

// Hit testing ----------------------------------------------------------------------------

UiHit UiSystem::hitTest(Vector2 screenPoint) const {
    const std::vector<UiNode>& nodes = layout_.nodes();
    // Nodes are in draw order, so walking backwards meets the topmost one first. The first target
    // containing the point ends the search even if no widget receives the press, which is how a
    // plain graphic blocks a button behind it.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[static_cast<std::size_t>(i)];
        // A graphic that takes rays, or a button or slider that has no graphic of its own.
        const bool target = node.graphic
                                ? node.graphic->raycastTarget && node.graphic->isActiveAndEnabled()
                                : node.selectable && node.selectable->isActiveAndEnabled();
        if (!target || !node.rect->screenRect().contains(screenPoint)) {
            continue;
        }
        UiHit hit;
        hit.node = i;
        hit.object = &node.rect->gameObject();
        // Climbs from the hit node towards the canvas until an active widget is found, so a label
        // inside a button passes its press to the button. The hit is still returned with no
        // receiver when none is found.
        for (int j = i; j >= 0; j = nodes[static_cast<std::size_t>(j)].parent) {
            Selectable* s = nodes[static_cast<std::size_t>(j)].selectable;
            if (s && s->isActiveAndEnabled()) {
                hit.receiver = s;
                break;
            }
        }
        return hit;
    }
    return {};
}

// Pointers -------------------------------------------------------------------------------

void UiSystem::processInput() {
    timer_.inputBegin(now());
    // Pointers are tested against rectangles, so these must be current before the mouse and
    // touches are handled.
    layout();
    if (const Input* input = world_.services().find<Input>()) {
        if (input->GetKeyDown(KeyCode::F1)) {
            overlay_.visible = !overlay_.visible;
        }
        handleMouse(*input);
        handleTouches(*input);
    }
    timer_.inputEnd(now());
}

void UiSystem::handleMouse(const Input& input) {
    const ScreenPoint p = input.pointerTopLeft();
    const Vector2 point{p.x, p.y};
    // The overlay window and the window layers' windows take the mouse that is over them.
    const bool overOverlay = (overlay_.visible && overlay_.windowRect().contains(point)) ||
                             std::any_of(covered_.begin(), covered_.end(),
                                         [&](const Rect& rect) { return rect.contains(point); });
    const UiHit hover = overOverlay ? UiHit{} : hitTest(point);
    setHovered(hover.receiver && hover.receiver->IsInteractable() ? hover.receiver : nullptr);
    // The frame of the press sends no drag, because holding is tested in the else branch. Dragging
    // ignores the covering windows, so a slider keeps following a mouse that moves over one.
    if (input.GetMouseButtonDown(0)) {
        // An on-screen control that owns the press (the touch controller) keeps it.
        if (!overOverlay && !input.pointerCaptured()) {
            pointerDown(kMousePointer, point);
        }
    } else if (input.GetMouseButton(0)) {
        pointerDrag(kMousePointer, point);
    }
    // Kept apart from the chain above so a press and release reported in the same frame are both
    // handled. A release over a covering window still ends the press but cannot click.
    if (input.GetMouseButtonUp(0)) {
        pointerUp(kMousePointer, point, !overOverlay);
    }
}

void UiSystem::handleTouches(const Input& input) {
    // Touches read with the origin at the bottom-left of the input's own screen height;
    // undo exactly that to work from the top-left.
    const float bottom = static_cast<float>(input.screenHeight() - 1);
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        // The first row is 0 in both systems, hence the height minus one: with height 720, a touch
        // at y 700 becomes 719 - 700 = 19.
        const Vector2 point{touch.position.x, bottom - touch.position.y};
        switch (touch.phase) {
            case TouchPhase::Began:
                pointerDown(touch.fingerId, point);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                pointerDrag(touch.fingerId, point);
                break;
            case TouchPhase::Ended:
                pointerUp(touch.fingerId, point, true);
                break;
            // A cancelled touch goes through the release path to drop its press, but with clicking
            // ruled out.
            case TouchPhase::Canceled:
                pointerUp(touch.fingerId, point, false);
                break;
        }
    }
}

void UiSystem::pointerDown(int pointerId, Vector2 point) {
    pointerUp(pointerId, point, false);  // a press this pointer still held ends unclicked
    const UiHit hit = hitTest(point);
    Selectable* target = hit.receiver;
    if (!target || !target->IsInteractable()) {
        return;  // blocked by whatever was hit, as a pointer would be
    }
    // The press is stored and counted before the handler runs, so whatever the handler does to the
    // widget is judged against this disable count by later drags and the release.
    presses_.push_back({pointerId, Ref<Selectable>(target), target->disables_});
    ++target->pressingPointers_;
    guardedEvent(*target, "press", [&] { target->onPointerDown({pointerId, point}); });
}

void UiSystem::pointerDrag(int pointerId, Vector2 point) {
    for (const Press& press : presses_) {
        if (press.pointerId != pointerId) {
            continue;
        }
        Selectable* target = press.target.get();
        if (target && press.disables == target->disables_ && target->IsInteractable()) {
            guardedEvent(*target, "drag", [&] { target->onDrag({pointerId, point}); });
        }
        // A pointer has at most one press, since pointerDown ends the former one. Returning right
        // after the handler also means the loop does not go on over a list the handler may have
        // changed.
        return;
    }
}

void UiSystem::pointerUp(int pointerId, Vector2 point, bool canClick) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointerId == pointerId; });
    if (it == presses_.end()) {
        return;
    }
    // The target is copied out and the entry erased before the handler is called, so a handler
    // that starts or ends presses finds the list without this one.
    Selectable* target = it->target.get();
    const bool heldThroughout = target && it->disables == target->disables_;
    presses_.erase(it);
    if (!heldThroughout) {
        return;  // destroyed or switched off while held: the press is over
    }
    target->pressingPointers_ = std::max(target->pressingPointers_ - 1, 0);
    // Comparing the receiver, not the hit object, lets a release over a button's label count as
    // inside. When canClick is false the hit test is skipped.
    const bool inside = canClick && hitTest(point).receiver == target;
    guardedEvent(*target, "release", [&] { target->onPointerUp({pointerId, point}, inside); });
}

void UiSystem::setHovered(Selectable* selectable) {
    // The old widget is cleared before the new one is set, so passing the same widget again leaves
    // it hovered. A destroyed one yields null and is skipped.
    if (Selectable* previous = hovered_.get()) {
        previous->hovered_ = false;
    }
    hovered_ = selectable;
    if (selectable) {
        selectable->hovered_ = true;
    }
}

// Presses by name ------------------------------------------------------------------------

bool UiSystem::clickByName(std::string_view name) {
    // whyNotPressable reads rectangles and hit tests, so it needs a layout that reflects changes
    // made since the last one.
    layout();
    bool namedObject = false;
    std::vector<Button*> buttons;
    for (const auto& object : world_.objects()) {
        if (object->name() != name || object->isBeingDestroyed()) {
            continue;
        }
        namedObject = true;
        if (Button* button = object->GetComponent<Button>()) {
            buttons.push_back(button);
        }
    }
    const std::string prefix = "UI: cannot press button " + inQuotes(name) + ": ";
    if (buttons.empty()) {
        Log::Warning(prefix + (namedObject
                                   ? "the object " + inQuotes(name) + " has no Button"
                                   : "there is no interface button named " + inQuotes(name)));
        return false;
    }
    std::string firstReason;
    for (Button* button : buttons) {
        std::string reason = whyNotPressable(*button);
        if (reason.empty()) {
            button->Press();
            return true;
        }
        if (firstReason.empty()) {
            firstReason = std::move(reason);
        }
    }
    if (buttons.size() > 1) {
        firstReason += " (none of the " + std::to_string(buttons.size()) + " buttons named " +
                       inQuotes(name) + " can be pressed)";
    }
    Log::Warning(prefix + firstReason);
    return false;
}

// Returns an empty string when the button can be pressed, otherwise the first obstacle found. The
// checks run from the object's own state to its place on screen, so the reason names the cause and
// not a consequence: an inactive object is reported as such, not as missing from a canvas.
std::string UiSystem::whyNotPressable(const Button& button) const {
    const GameObject& object = button.gameObject();
    if (!object.activeSelf()) {
        return "it is inactive";
    }
    if (!object.activeInHierarchy()) {
        // Finds the nearest ancestor that is itself switched off, so the message names the object
        // to activate.
        for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
            if (!t->gameObject().activeSelf()) {
                return "it is inside " + inQuotes(t->gameObject().name()) + ", which is inactive";
            }
        }
        return "it is not active";
    }
    if (!button.enabled()) {
        return "its Button component is disabled";
    }
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        return "it has no RectTransform";
    }
    if (!isLaidOut(*rect)) {
        return "it is not on an enabled canvas";
    }
    if (!button.interactable) {
        return "it is not interactable";
    }
    const Vector2 size = screenSize();
    // Clipping first keeps the tested point on screen: a button at x -50 with width 200 is visible
    // from 0 to 150, so it is tested at x 75.
    const Rect visible = rect->screenRect().intersection({0.0f, 0.0f, size.x, size.y});
    if (visible.empty()) {
        return "it is not visible on screen (its rectangle is " + describe(rect->screenRect()) +
               ")";
    }
    const Vector2 centre = visible.center();
    const UiHit hit = hitTest(centre);
    // The topmost target at that point must lead to this very button; another widget or graphic
    // there counts as a cover.
    if (hit.receiver == &button) {
        return {};
    }
    const std::string at = " at its centre " + describe({centre.x, centre.y, 0.0f, 0.0f});
    if (!hit.object) {
        return "nothing" + at + " takes pointer presses";
    }
    return "it is covered by " + inQuotes(hit.object->name()) + at;
}

// Drawing --------------------------------------------------------------------------------

void UiSystem::markFixedStep() {
    timer_.fixedStep(now());
}

void UiSystem::markAnimate() {
    timer_.animate(now());
}

// Opens the drawing part of the frame and leaves it open for endDraw. Layout runs again because
// objects may have moved since input was handled.
void UiSystem::beginDraw() {
    timer_.render(now());
    layout();
    // Without an input service the mouse stays at -1, -1, outside the screen, with its button up.
    Vector2 mouse{-1.0f, -1.0f};
    bool mouseDown = false;
    if (const Input* input = world_.services().find<Input>()) {
        mouse = {input->pointerTopLeft().x, input->pointerTopLeft().y};
        mouseDown = input->mouseButtonForScreen(0);
    }
    covered_.clear();
    host_->beginFrame(screenSize(), world_.time().unscaledDeltaTime, mouse, mouseDown, [this] {
        for (const auto& feed : imguiInputs_) {
            feed();
        }
    });
    painter_.emplace(host_->backgroundList(), &host_->fonts());
    // Must follow layout() and precede drawing: drawCanvases reads tints_ by node index, so both
    // lists need the same length and order.
    tintTargets();
    drawCanvases(*painter_, false);
    // Layers draw over the canvases just drawn, in the order they were added. One that throws is
    // logged, and the rest still run.
    for (const auto& layer : layers_) {
        try {
            layer(*painter_);
        } catch (const std::exception& e) {
            Log::Error(std::string("UI: a screen layer failed: ") + e.what());
        } catch (...) {
            Log::Error("UI: a screen layer failed");
        }
    }
    // From here until endDraw, immediate-mode drawing lands in the same painter, above the
    // canvases and layers already in it.
    GUI::target_ = &*painter_;
}

void UiSystem::tintTargets() {
    const std::vector<UiNode>& nodes = layout_.nodes();
    // A button's state tints its target graphic, which may sit on another object.
    tints_.assign(nodes.size(), colors::white);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Selectable* s = nodes[i].selectable;
        if (!s || !s->isActiveAndEnabled()) {
            continue;
        }
        int target = static_cast<int>(i);
        // An unset target, or one on the same object, keeps the widget's own node. A graphic
        // elsewhere is found through its rectangle, and -1 means this pass did not place it, so
        // the tint is dropped.
        if (const Graphic* g = s->targetGraphic.get(); g && g != nodes[i].graphic) {
            const auto* rect = g->GetComponent<RectTransform>();
            target = rect ? layout_.nodeOf(*rect) : -1;
        }
        if (target >= 0) {
            // Tints multiply, so two widgets sharing a graphic both show: two pressed tints of
            // 0.78 give about 0.61.
            tints_[static_cast<std::size_t>(target)] =
                tints_[static_cast<std::size_t>(target)] * s->currentTint();
        }
    }
}

// Called twice per frame with opposite flags, so a canvas is drawn either below or above the
// immediate-mode drawing, and in node order within its group.
void UiSystem::drawCanvases(Painter& painter, bool overImmediatePass) {
    const std::vector<UiNode>& nodes = layout_.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& node = nodes[i];
        if (node.canvas && node.canvas->overImmediatePass != overImmediatePass) {
            continue;
        }
        try {
            if (node.graphic && node.graphic->isActiveAndEnabled()) {
                node.graphic->draw(painter, *node.rect, tints_[i]);
            }
            if (node.selectable && node.selectable->isActiveAndEnabled()) {
                // The extras use the widget's own tint, since tints_ at this index may hold what
                // other widgets put on the graphic here.
                node.selectable->drawExtras(painter, *node.rect, node.selectable->currentTint());
            }
        } catch (const std::exception& e) {
            // insert reports true just the first time for an object, so a widget failing every
            // frame logs once. Drawing is still tried again in later frames.
            if (failedDraws_.insert(node.rect->gameObject().GetInstanceID()).second) {
                Log::Error("UI: drawing " + node.rect->gameObject().name() +
                           " failed: " + e.what());
            }
        }
    }
}

void UiSystem::endDraw() {
    timer_.present(now());
    // Immediate-mode drawing ends here, before the canvases that must lie above it are drawn.
    if (painter_ && GUI::target_ == &*painter_) {
        GUI::target_ = nullptr;
    }
    // With no frame open there is nothing to draw into or close.
    if (!host_->inFrame()) {
        return;
    }
    host_->makeCurrent();  // a UI service made since the frame began would have taken over
    if (painter_) {
        drawCanvases(*painter_, true);
    }
    for (const auto& draw : windowLayers_) {
        draw();
    }
    // The vertex count is the previous frame's, because this frame's total is known after endFrame
    // and the overlay itself has to be drawn before that.
    overlay_.draw(world_, timer_, {drawnCanvases_, layout_.nodes().size(), lastVertices_});
    host_->endFrame();
    // ImGui may have no draw data to give, in which case the count is 0.
    const ImDrawData* data = ImGui::GetDrawData();
    lastVertices_ = data ? static_cast<std::size_t>(data->TotalVtxCount) : 0;
}

// Layers stay registered for the life of the service and run in every beginDraw, so whatever the
// function captures must live as long.
void UiSystem::addScreenLayer(std::function<void(Painter&)> layer) {
    layers_.push_back(std::move(layer));
}

// These run in endDraw while the ImGui frame is still open, after the top canvases and before the
// overlay.
void UiSystem::addWindowLayer(std::function<void()> draw) {
    windowLayers_.push_back(std::move(draw));
}

// The feeds are run by the callback that beginDraw hands to the host's beginFrame, in the order
// they were added.
void UiSystem::addImGuiInput(std::function<void()> feed) {
    imguiInputs_.push_back(std::move(feed));
}

void UiSystem::addLiveValues(std::string title, LiveValueProvider provider) {
    overlay_.addLiveValues(std::move(title), std::move(provider));
}

}  // namespace platform::ui
