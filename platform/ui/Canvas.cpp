/*
 * Works out how many screen pixels one canvas unit covers, and keeps the canvas registered with
 * the world's UI service between OnEnable and OnDisable.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

float Canvas::scaleFactorFor(int width, int height) const {
    auto fallback = [&](const char* why) {
        if (!loggedBadSettings_) {
            loggedBadSettings_ = true;
            Log::Warning("Canvas " + gameObject().name() + ": " + why + "; using scale 1");
        }
        return 1.0f;
    };
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0.0f ? constantScaleFactor
                                          : fallback("constantScaleFactor is not positive");
    }
    // Negating the comparison also rejects NaN, which a plain <= 0 test would let through.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        return fallback("referenceResolution is not positive");
    }
    // Keeps zero and negative sizes away from log2. The settings are not at fault here, so nothing
    // is logged.
    if (width <= 0 || height <= 0) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(height) / referenceResolution.y);
    // At 2560 x 720 against 1280 x 720 the logarithms are 1 and 0, so a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = world().services().find<UiSystem>()) {
        ui->registerCanvas(*this);
    } else if (!warnedNoService_) {
        warnedNoService_ = true;
        Log::Warning("Canvas " + gameObject().name() +
                     ": this world has no UI service, so the canvas is not drawn");
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world().services().find<UiSystem>()) {
        ui->unregisterCanvas(*this);
    }
}

}  // namespace platform::ui
