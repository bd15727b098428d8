/*
 * Moves a white image's alpha towards a target over a few frames. FadeIn and FadeOut set the
 * target and switch the controls at once, and Update then blends until the elapsed time reaches
 * the duration.
 */
#include "game/ui/FadeInFadeOut.h"

#include "game/ui/Panels.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"

namespace game {

void FadeInFadeOut::Start() {
    if (whiteScreen) {
        whiteScreen->color.a = 0.0f;
    }
}

void FadeInFadeOut::FadeIn() {
    fadeTo(1.0f);
    setActiveIfPresent(controller, false);
}

void FadeInFadeOut::FadeOut() {
    fadeTo(0.0f);
    setActiveIfPresent(controller, true);
}

void FadeInFadeOut::fadeTo(float alpha) {
    // Starting from the current alpha lets a fade that is reversed midway go on without a jump.
    from_ = whiteScreen ? whiteScreen->color.a : alpha;
    to_ = alpha;
    duration_ = kFadeFrames * time().deltaTime;
    elapsed_ = 0.0f;
    if (duration_ <= 0.0f && whiteScreen) {
        whiteScreen->color.a = to_;  // a frozen frame has no time to fade over
    }
}

void FadeInFadeOut::Update() {
    if (!whiteScreen || elapsed_ >= duration_) {
        return;
    }
    elapsed_ += time().deltaTime;
    whiteScreen->color.a = platform::Lerp(from_, to_, platform::Clamp01(elapsed_ / duration_));
}

}  // namespace game
