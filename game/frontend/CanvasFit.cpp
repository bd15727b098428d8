/*
 * On each update, compares the screen's aspect ratio with the reference layout's to choose the
 * axis the canvas scales by.
 */
#include "game/frontend/CanvasFit.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace game {

void CanvasFit::Update() {
    auto* canvas = GetComponent<platform::ui::Canvas>();
    const auto* screen = world().services().find<platform::Screen>();
    if (!canvas || !screen || screen->height <= 0 || canvas->referenceResolution.y <= 0.0f) {
        return;
    }
    const float screenAspect = static_cast<float>(screen->width) / screen->height;
    const float layoutAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
    // For a 1280 × 720 layout (1.78), 800 × 600 (1.33) gives 0, width; 1920 × 1080 ties and gives
    // 1, height.
    canvas->matchWidthOrHeight = screenAspect < layoutAspect ? 0.0f : 1.0f;
}

}  // namespace game
