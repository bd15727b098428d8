/*
 * Builds the front end's canvases, panels, labels and buttons from plain game objects. The helpers
 * for panels, covers, labels and buttons create a child of the given parent, give it a rectangle
 * and then its graphic, and return it for further changes. Positions are measured from the
 * parent's centre, and the two edge helpers convert such a position afterwards into one measured
 * from an edge.
 */
#include "scenes/frontend/ScreenKit.h"

#include "game/frontend/CanvasFit.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scenes::screens {

using platform::GameObject;

namespace {
constexpr float kLayoutHeight = 720.0f;  // the reference layout's height, in canvas units
}  // namespace

platform::GameObject& addScreenCanvas(platform::World& world, const std::string& name,
                                      int sortOrder) {
    GameObject& canvas = world.CreateGameObject(name);
    canvas.AddComponent<platform::ui::Canvas>().sortOrder = sortOrder;
    canvas.AddComponent<platform::ui::RectTransform>().stretch();
    canvas.AddComponent<game::CanvasFit>();
    return canvas;
}

GameObject& addPanel(GameObject& parent, const std::string& name, platform::Vector2 centre,
                     platform::Vector2 size, platform::Color color) {
    GameObject& panel = parent.world().CreateGameObject(name, &parent.transform());
    auto& rect = panel.AddComponent<platform::ui::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = centre;
    panel.AddComponent<platform::ui::Image>().color = color;
    return panel;
}

GameObject& addCover(GameObject& parent, const std::string& name, platform::Color color) {
    GameObject& cover = parent.world().CreateGameObject(name, &parent.transform());
    // Stretching ties the cover to its parent's size, where addPanel keeps the size it was given.
    cover.AddComponent<platform::ui::RectTransform>().stretch();
    cover.AddComponent<platform::ui::Image>().color = color;
    return cover;
}

// The object must already have a RectTransform and still be anchored at the centre. Call this once
// per object, since a second call would shift the position again.
void pinToEdge(GameObject& object, float edge) {
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    rect->anchorMin.y = edge;
    rect->anchorMax.y = edge;
    // Moving the anchor by itself would move the object, so the position takes up the difference.
    // A centre at y 300 pinned to edge 1 becomes 300 - 360 = -60, which is 60 units below the top.
    rect->anchoredPosition.y += (0.5f - edge) * kLayoutHeight;
}

void spanEdge(GameObject& bar, float edge) {
    pinToEdge(bar, edge);
    auto* rect = bar.GetComponent<platform::ui::RectTransform>();
    rect->anchorMin.x = 0.0f;
    rect->anchorMax.x = 1.0f;
    // With the anchors at both sides, sizeDelta.x is what is added to the parent's width, so 0
    // makes the bar exactly as wide. The height is kept.
    rect->sizeDelta.x = 0.0f;
    rect->anchoredPosition.x = 0.0f;
}

platform::ui::Text& addLabel(GameObject& parent, const std::string& name, const std::string& text,
                             platform::Vector2 centre, platform::Vector2 size, float fontSize,
                             platform::Color color, platform::ui::TextAnchor align) {
    GameObject& object = parent.world().CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::ui::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = centre;
    auto& label = object.AddComponent<platform::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    // Labels let the pointer through, so one laid over a button does not take its clicks.
    label.raycastTarget = false;
    return label;
}

GameObject& addTextButton(GameObject& parent, const std::string& name, const std::string& caption,
                          platform::Vector2 centre, platform::Vector2 size,
                          std::function<void(const std::string&)> onClick, platform::Color color,
                          float fontSize) {
    GameObject& button = addPanel(parent, name, centre, size, color);
    button.AddComponent<platform::ui::Button>().onClick = std::move(onClick);
    // Picks the caption colour by the sum of the three channels, leaving alpha out. kAccent sums
    // to 1.70 and gets light text, while kCoins sums to 2.09 and gets dark text.
    const bool darkCaption = color.r + color.g + color.b > 1.8f;
    GameObject& text = parent.world().CreateGameObject(name + "Label", &button.transform());
    text.AddComponent<platform::ui::RectTransform>().stretch();
    auto& label = text.AddComponent<platform::ui::Text>();
    label.text = caption;
    label.fontSize = fontSize;
    label.alignment = platform::ui::TextAnchor::MiddleCenter;
    label.color = darkCaption ? look::kDarkText : look::kText;
    label.raycastTarget = false;
    return button;
}

}  // namespace scenes::screens
