#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

/// Fill a loading bar gains each frame: a timed animation, not a measure of loading.
inline constexpr float kLoadingFillPerFrame = 0.01f;

/// Adds one frame's fill to `bar` and tells whether it has reached `loadAt`. A missing bar
/// counts as full, so a scene without one still moves on. Sums of 0.01 in single precision
/// fall a hair short of the round numbers they add up to, hence the small allowance.
inline bool fillLoadingBar(const platform::Ref<platform::ui::Image>& bar, float loadAt) {
    platform::ui::Image* image = bar.get();
    if (!image) {
        return true;
    }
    image->setFillAmount(image->fillAmount() + kLoadingFillPerFrame);
    return image->fillAmount() >= loadAt - 1e-4f;
}

}  // namespace game
