/*
 * Sets up a world with a screen, input and the UI service, and feeds simulated pointer actions
 * into its frames. Actions wait in a queue until the input hook of the next frame runs them, so
 * tests queue an action and then step. The constructor's order matters, because the input hook is
 * added before the UI is installed.
 */
#include "tests/platform/ui/UiFixture.h"

namespace ui_testing {

using namespace platform;
using namespace platform::ui;

namespace {

Screen& addScreen(World& world) {
    Screen& screen = world.services().emplace<Screen>();
    screen.width = 1280;
    screen.height = 720;
    return screen;
}

}  // namespace

// Members are initialised in the order the class declares them, so inputFed_ exists to place the
// feedInput call between input and ui.
UiFixture::UiFixture()
    : screen(addScreen(world)),
      input(world.services().emplace<Input>()),
      inputFed_(feedInput()),
      ui(UiSystem::install(world)) {}

bool UiFixture::feedInput() {
    world.addHook(FramePhase::Input, [this] {
        input.setScreenHeight(screen.height);
        input.beginFrame();
        // The queue is emptied before anything runs, so an action that queues another one leaves
        // it for the next frame and does not disturb this loop.
        auto actions = std::move(pending_);
        pending_.clear();
        for (auto& action : actions) {
            action();
        }
    });
    return true;
}

void UiFixture::mouse(float x, float y, bool down) {
    onNextFrame([this, x, y, down] {
        input.setPointer(x, y);
        input.setPointerButton(0, down);
    });
    step();
}

void UiFixture::mouseClick(float x, float y) {
    mouse(x, y, true);
    mouse(x, y, false);
}

GameObject& UiFixture::makeCanvas(const std::string& name, int sortOrder) {
    GameObject& object = world.CreateGameObject(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    return object;
}

RectTransform& UiFixture::makeRect(GameObject& parent, const std::string& name, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition,
                                   Vector2 pivot) {
    GameObject& object = world.CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = sizeDelta;
    rect.anchoredPosition = anchoredPosition;
    rect.pivot = pivot;
    return rect;
}

Button& UiFixture::makeButton(GameObject& parent, const std::string& name, float x, float y,
                              float w, float h) {
    // With both anchors on the parent's bottom-left corner, the size delta is the size itself, and
    // the default pivot makes (x, y) the centre.
    RectTransform& rect = makeRect(parent, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {w, h}, {x, y});
    rect.gameObject().AddComponent<Image>();
    auto& button = rect.gameObject().AddComponent<Button>();
    button.onClick = [this](const std::string& clicked) { clicks.push_back(clicked); };
    return button;
}

}  // namespace ui_testing
