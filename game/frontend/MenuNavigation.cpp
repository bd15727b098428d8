/*
 * Lets a screen be used from the keyboard or a gamepad. Each `Update` gathers the controls that
 * can be pressed now, replaces a selection that is no longer among them, applies the direction,
 * submit or cancel input, and last places the frame. The frame is made when first needed and
 * becomes a child of the selected control. The candidate list holds raw pointers, so it is rebuilt
 * on each update and handed to the helpers, while the selection itself is kept as a Ref.
 */
#include "game/frontend/MenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace game {
namespace {

using platform::Vector2;
using platform::ui::Selectable;

// Thickness of the selection frame's edges and its margin around the control, canvas units.
constexpr float kFrameEdge = 5.0f;
constexpr float kFrameMargin = 7.0f;
const platform::Color kFrameColor{1.0f, 0.93f, 0.35f, 1.0f};

Vector2 centreOf(const Selectable& control) {
    const auto* rect = control.GetComponent<platform::ui::RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{0.0f, 0.0f};
}

// One edge of the frame, stretched along a side of its parent.
void addEdge(platform::GameObject& frame, const char* name, Vector2 anchorMin, Vector2 anchorMax,
             Vector2 size) {
    platform::GameObject& edge = frame.world().CreateGameObject(name, &frame.transform());
    auto& rect = edge.AddComponent<platform::ui::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    // The pivot is the middle of the anchors: "Top", anchored from (0, 1) to (1, 1), gets (0.5,
    // 1), so its thickness extends inwards from the parent's top side.
    rect.pivot = {(anchorMin.x + anchorMax.x) * 0.5f, (anchorMin.y + anchorMax.y) * 0.5f};
    rect.sizeDelta = size;
    auto& image = edge.AddComponent<platform::ui::Image>();
    image.color = kFrameColor;
    // Keeps the edges out of pointer hits, so one that overlaps a neighbouring control does not
    // take its presses.
    image.raycastTarget = false;
}

}  // namespace

void MenuNavigation::Start() {
    if (!scope) {
        scope = &gameObject();
    }
}

// Hides the frame but keeps `selected_`, so enabling again resumes at the same control if it is
// still a candidate.
void MenuNavigation::OnDisable() {
    if (platform::GameObject* shown = frame_.get()) {
        shown->SetActive(false);
    }
}

platform::GameObject& MenuNavigation::frame() {
    if (!frame_) {
        platform::GameObject& made = world().CreateGameObject("SelectionFrame");
        made.AddComponent<platform::ui::RectTransform>().stretch();
        addEdge(made, "Top", {0, 1}, {1, 1}, {0, kFrameEdge});
        addEdge(made, "Bottom", {0, 0}, {1, 0}, {0, kFrameEdge});
        addEdge(made, "Left", {0, 0}, {0, 1}, {kFrameEdge, 0});
        addEdge(made, "Right", {1, 0}, {1, 1}, {kFrameEdge, 0});
        frame_ = &made;
    }
    return *frame_;
}

std::vector<Selectable*> MenuNavigation::candidates() const {
    std::vector<Selectable*> found;
    const platform::GameObject* root = scope.get();
    const auto* ui = world().services().find<platform::ui::UiSystem>();
    if (!root || !ui) {
        return found;
    }
    for (Selectable* control : root->GetComponentsInChildren<Selectable>()) {
        const auto* rect = control->GetComponent<platform::ui::RectTransform>();
        if (!control->IsInteractable() || !rect || !ui->isLaidOut(*rect) ||
            rect->screenRect().empty()) {
            continue;
        }
        // Only what a pointer at its centre would press: a dialog on top keeps it to itself.
        if (ui->hitTest(rect->screenRect().center()).receiver == control) {
            found.push_back(control);
        }
    }
    return found;
}

// Returns the candidate with the lowest score, or nullptr when nothing lies ahead. Moving down, a
// control 100 below scores 100, while one 60 below and 40 to the side scores 60 + 2.5 × 40 = 160
// and loses.
Selectable* MenuNavigation::nearestFrom(const Selectable& from, Vector2 direction,
                                        const std::vector<Selectable*>& among) const {
    const Vector2 origin = centreOf(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : among) {
        if (control == &from) {
            continue;
        }
        const Vector2 offset = centreOf(*control) - origin;
        const float along = offset.x * direction.x + offset.y * direction.y;
        // Rules out controls behind or level with the start; the margin of 1 keeps tiny
        // differences within a row from counting as ahead.
        if (along <= 1.0f) {
            continue;
        }
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Sideways distance weighs more, so the control straight ahead wins over one that is
        // nearer but off to the side.
        const float score = along + 2.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    return best;
}

// Gives a unit step or zero. Keys and the d-pad return before the stick is read, and a stick push
// is remembered in `stickHeld_`, so a second call in the same frame could lose a step.
Vector2 MenuNavigation::requestedDirection() {
    const auto* input = world().services().find<platform::Input>();
    if (!input) {
        return {0.0f, 0.0f};
    }
    using platform::GamepadButton;
    using platform::KeyCode;
    // Screen directions: y grows downwards.
    if (input->GetKeyDown(KeyCode::Up) || input->GetGamepadButtonDown(GamepadButton::DPadUp)) {
        return {0.0f, -1.0f};
    }
    if (input->GetKeyDown(KeyCode::Down) || input->GetGamepadButtonDown(GamepadButton::DPadDown)) {
        return {0.0f, 1.0f};
    }
    if (input->GetKeyDown(KeyCode::Left) || input->GetGamepadButtonDown(GamepadButton::DPadLeft)) {
        return {-1.0f, 0.0f};
    }
    if (input->GetKeyDown(KeyCode::Right) ||
        input->GetGamepadButtonDown(GamepadButton::DPadRight)) {
        return {1.0f, 0.0f};
    }
    const float x = input->gamepadAxis(platform::GamepadAxis::LeftX);
    const float y = input->gamepadAxis(platform::GamepadAxis::LeftY);
    const float push = std::max(std::abs(x), std::abs(y));
    if (stickHeld_) {
        // One push makes one step: after passing 0.6 the stick yields nothing until it drops to
        // 0.3 or less, and the frame of release still returns zero.
        stickHeld_ = push > kStickPush * 0.5f;
        return {0.0f, 0.0f};
    }
    if (push < kStickPush) {
        return {0.0f, 0.0f};
    }
    stickHeld_ = true;
    // The larger axis wins and a tie goes to the vertical. Stick y is positive upwards, hence the
    // flipped sign.
    return std::abs(x) > std::abs(y) ? Vector2{x > 0 ? 1.0f : -1.0f, 0.0f}
                                     : Vector2{0.0f, y > 0 ? -1.0f : 1.0f};
}

void MenuNavigation::select(Selectable& control) {
    selected_ = &control;
    placeFrame();
}

void MenuNavigation::placeFrame() {
    Selectable* control = selected_.get();
    if (!control) {
        // Tests `frame_` rather than calling `frame()`, which would make a frame just to hide it.
        if (frame_) {
            frame_->SetActive(false);
        }
        return;
    }
    platform::GameObject& shown = frame();
    if (shown.transform().parent() != &control->transform()) {
        shown.transform().SetParent(&control->transform(), false);
        auto* rect = shown.GetComponent<platform::ui::RectTransform>();
        rect->stretch();
        // Grows the frame by 14 in each dimension, 7 a side; with edges 5 thick, a gap of 2
        // remains around the control.
        rect->sizeDelta = {2.0f * kFrameMargin, 2.0f * kFrameMargin};
    }
    shown.SetActive(true);
}

// Names form the outer loop, so the order of `backButtons` decides, not the order of the controls
// on the screen.
void MenuNavigation::pressBack(const std::vector<Selectable*>& among) {
    for (const std::string& name : backButtons) {
        for (Selectable* control : among) {
            if (control->gameObject().name() == name) {
                if (auto* button = dynamic_cast<platform::ui::Button*>(control)) {
                    button->Press();
                }
                return;
            }
        }
    }
}

void MenuNavigation::Update() {
    // A screen over the game (the settings) has the keys: the frame would only show, beside
    // that screen's own, where keys no longer act.
    if (const auto* input = world().services().find<platform::Input>();
        input && input->heldForScreen()) {
        if (frame_) {
            // `selected_` and `stickHeld_` are left alone, so navigation resumes where it was.
            frame_->SetActive(false);
        }
        return;
    }
    const std::vector<Selectable*> among = candidates();
    Selectable* current = selected_.get();
    // A control hidden, disabled or covered since the last update gives way to the first
    // candidate, or to none.
    if (!current || std::find(among.begin(), among.end(), current) == among.end()) {
        current = among.empty() ? nullptr : among.front();
        selected_ = current;
    }
    const auto* input = world().services().find<platform::Input>();
    if (current && input) {
        const Vector2 direction = requestedDirection();
        auto* slider = dynamic_cast<platform::ui::Slider*>(current);
        // Left and right are spent on the slider's value; up and down fall through and move the
        // selection. With the default step, a 0 to 1 slider changes by 0.1.
        if (slider && direction.y == 0.0f && direction.x != 0.0f) {
            const float range = slider->maxValue() - slider->minValue();
            slider->setValue(slider->value() + direction.x * sliderStep * range);
        } else if (direction.x != 0.0f || direction.y != 0.0f) {
            if (Selectable* next = nearestFrom(*current, direction, among)) {
                current = next;
                selected_ = current;
            }
        }
        // Read after the move, so a direction and Submit in the same frame press the newly
        // selected control. Submit takes precedence over Cancel.
        if (input->GetButtonDown("Submit")) {
            if (auto* button = dynamic_cast<platform::ui::Button*>(current)) {
                button->Press();
            }
        } else if (input->GetButtonDown("Cancel")) {
            pressBack(among);
        }
    }
    // Also runs without candidates, where it hides the frame.
    placeFrame();
}

}  // namespace game
