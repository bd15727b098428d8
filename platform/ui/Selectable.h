#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"

namespace platform::ui {

class Graphic;
class Painter;
class RectTransform;

/// The tints a button or slider multiplies its target graphic's colour by, per state.
struct ColorBlock {
    Color normalColor = colors::white;                  ///< idle
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};  ///< under the mouse pointer
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};      ///< held down by a pointer
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};     ///< not interactable
};

/// The look state of a button or slider.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// A pointer (the mouse or one finger) as the interface sees it.
struct PointerEvent {
    int pointerId = -1;  ///< -1 for the mouse, the finger id for a touch
    Vector2 position;    ///< screen pixels from the top-left
};

/// Base of the widgets that take pointer presses (buttons, sliders). Presses reach it from
/// a hit graphic on its object or below it in the hierarchy.
class Selectable : public Behaviour {
  public:
    bool interactable = true;  ///< false refuses presses and shows the disabled tint
    ColorBlock colors;         ///< tints per state
    /// The graphic the tints apply to; when unset, the graphic on the same object.
    Ref<Graphic> targetGraphic;

    /// Whether it takes presses now: interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// The state the tints follow this frame.
    SelectionState state() const;
    /// The tint of the current state.
    Color currentTint() const;

    /// A pointer went down on it.
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    /// A pointer that went down on it is still down (called every frame while held).
    virtual void onDrag(const PointerEvent& /*event*/) {}
    /// A pointer that went down on it came up, over it (`inside`) or elsewhere.
    virtual void onPointerUp(const PointerEvent& /*event*/, bool /*inside*/) {}
    /// Called by each layout pass before its children are placed (a slider moves its fill
    /// and handle here).
    virtual void beforeLayout() {}
    /// Draws what the widget shows beyond its graphic, after the graphic.
    virtual void drawExtras(Painter& /*painter*/, const RectTransform& /*rect*/,
                            Color /*tint*/) const {}

    void OnDisable() override;

  protected:
    Selectable() = default;

  private:
    friend class UiSystem;
    int pressingPointers_ = 0;  // pointers that went down on it and are still down
    unsigned disables_ = 0;     // times it was disabled; a press from before cannot click
    bool hovered_ = false;      // under the mouse pointer this frame
};

}  // namespace platform::ui
