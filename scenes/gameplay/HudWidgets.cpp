/*
 * Builds the widgets of the gameplay interface as objects in the parent's world. The builders
 * share one path: hudObject creates a child with a rectangle, placeRect or stretch lays it out,
 * and the graphic components follow. Buttons and screen panels get their text from addLabel, and
 * the button then overrides part of the label's look and layout. The returned references let a
 * caller adjust a widget further after it is built.
 */
#include "scenes/gameplay/HudWidgets.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scenes {

using platform::GameObject;
using platform::Vector2;

namespace {
const platform::Color kPlateColor{0.06f, 0.07f, 0.09f, 0.72f};
const platform::Color kButtonColor{0.95f, 0.62f, 0.12f, 0.95f};
const platform::Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kOutline = 1.5f;
}  // namespace

Vector2 corner(float x, float y) {
    return {x, y};
}

platform::ui::RectTransform& rectOf(GameObject& object) {
    // Reuses a rectangle that is already there, so repeated calls on one object do not add a
    // second.
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    return rect ? *rect : object.AddComponent<platform::ui::RectTransform>();
}

void placeRect(platform::ui::RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size) {
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is its actual size. Because the pivot is the same point, the position runs between matching
    // corners: anchor {0, 1} with position {20, -20} puts the top-left corner 20 right of and 20
    // below the parent's top-left.
    rect.setAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

GameObject& hudObject(GameObject& parent, const std::string& name) {
    GameObject& object = parent.world().CreateGameObject(name, &parent.transform());
    object.AddComponent<platform::ui::RectTransform>();
    return object;
}

GameObject& addPlate(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject& plate = hudObject(parent, name);
    placeRect(rectOf(plate), anchor, position, size);
    auto& image = plate.AddComponent<platform::ui::Image>();
    image.color = kPlateColor;
    // Lets pointer input pass through the plate to whatever lies behind it.
    image.raycastTarget = false;
    return plate;
}

platform::ui::Text& addLabel(GameObject& parent, const std::string& name, const std::string& text,
                             Vector2 position, Vector2 size, float fontSize,
                             platform::ui::TextAnchor align, Vector2 anchor) {
    GameObject& object = hudObject(parent, name);
    placeRect(rectOf(object), anchor, position, size);
    auto& label = object.AddComponent<platform::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = align;
    label.color = kLabelColor;
    label.outline = kOutline;
    label.raycastTarget = false;
    return label;
}

// The caption's font is 42% of the button's height, capped at 30: a button 50 high gets 21, while
// one 100 high would get 42 and is held to 30. The caption object is named after the button with
// "Label" added.
GameObject& addHudButton(GameObject& parent, const std::string& name, const std::string& label,
                         Vector2 anchor, Vector2 position, Vector2 size,
                         std::function<void(const std::string&)> onClick) {
    GameObject& button = hudObject(parent, name);
    placeRect(rectOf(button), anchor, position, size);
    auto& image = button.AddComponent<platform::ui::Image>();
    image.color = kButtonColor;
    button.AddComponent<platform::ui::Button>().onClick = std::move(onClick);
    // The caption is sized from the button's height, so it scales with it.
    auto& caption =
        addLabel(button, name + "Label", label, {0, 0}, size, std::min(size.y * 0.42f, 30.0f),
                 platform::ui::TextAnchor::MiddleCenter);
    caption.color = {0.08f, 0.08f, 0.08f, 1.0f};
    caption.outline = 0.0f;
    // Replaces the top-left placement that addLabel gave by default, so the caption fills the
    // button and its centred text sits in the middle.
    rectOf(caption.gameObject()).stretch();
    return button;
}

platform::ui::Slider& addBar(GameObject& parent, const std::string& name, Vector2 position,
                             Vector2 size, float maximum) {
    GameObject& object = hudObject(parent, name);
    placeRect(rectOf(object), {0.0f, 1.0f}, position, size);
    auto& bar = object.AddComponent<platform::ui::Slider>();
    bar.setRange(0.0f, maximum);
    // Set after the range, so that `maximum` is a valid value by then; no change event is raised
    // for this first fill.
    bar.SetValueWithoutNotify(maximum);
    // A slider that is not interactable is drawn in its disabled colour, which is why that colour
    // is set next.
    bar.interactable = false;
    bar.colors.disabledColor = platform::colors::white;  // a readout, not a dimmed control
    bar.handleColor = {0.0f, 0.0f, 0.0f, 0.0f};          // nothing to drag
    return bar;
}

GameObject& addScreenPanel(GameObject& canvas, const std::string& name, const std::string& title) {
    GameObject& panel = hudObject(canvas, name);
    rectOf(panel).stretch();
    auto& dim = panel.AddComponent<platform::ui::Image>();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    // Anchored to the panel's centre, so the title sits 140 above the middle at whatever size the
    // panel stretches to.
    addLabel(panel, name + "Title", title, {0, 140}, {900, 90}, 64.0f,
             platform::ui::TextAnchor::MiddleCenter, {0.5f, 0.5f});
    return panel;
}

}  // namespace scenes
