#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

/// A white screen over everything that fades in and out, hiding a control set while white.
class FadeInFadeOut : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Image> whiteScreen;  ///< covers the screen (scene)
    platform::Ref<platform::GameObject> controller;  ///< hidden while white (scene)

    /// A fade lasts this many frames' worth of the frame time when it starts.
    static constexpr float kFadeFrames = 7.0f;

    void Start() override;
    void Update() override;
    /// Fades the white screen in and hides the controls.
    void FadeIn();
    /// Fades it out and shows the controls.
    void FadeOut();

  private:
    void fadeTo(float alpha);

    float from_ = 0.0f;
    float to_ = 0.0f;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace game
