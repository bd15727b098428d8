/*
 * Moves, turns and removes scene objects, measures the frame rate and changes the lighting, each
 * class working on its own. Spinner and Drifter add a small step to the current pose every frame,
 * while Sway computes its pose afresh from the clock and the rotation saved in Start.
 * FrameRateCounter and DayNightSwitch add up frame times until a limit is reached and then start
 * again from zero.
 */
#include "game/frontend/Scenery.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace game {

void Spinner::Update() {
    const float dt = realTime ? time().unscaledDeltaTime : time().deltaTime;
    // Scaling by the frame's seconds keeps the speed independent of the frame rate: at -180
    // degrees per second, a 0.02 s frame turns -3.6 degrees.
    transform().Rotate(degreesPerSecond * dt);
}

void Drifter::Update() {
    platform::Vector3 position = transform().localPosition() + velocity * time().deltaTime;
    // The jump back keeps the overshoot: with the defaults, an object 401 units along lands 1 unit
    // past its start. The speed test matters because normalizing a zero velocity would give an
    // invalid position.
    if (glm::length(position - start_) > wrapDistance && glm::length(velocity) > 0.0f) {
        position -= glm::normalize(velocity) * wrapDistance;
    }
    transform().setLocalPosition(position);
}

void Sway::Update() {
    // The period is a divisor below, so zero or less leaves the plant still.
    if (period <= 0.0f) {
        return;
    }
    const double t = time().time + phase;
    const float wave = static_cast<float>(std::sin(t * 2.0 * std::numbers::pi / period));
    // A little of the sway goes sideways too, so the crown circles instead of rocking flat.
    const float sideways = static_cast<float>(std::cos(t * 2.0 * std::numbers::pi / period));
    // The tilt is applied to the saved rest rotation, not the current one, so it cannot build up
    // from frame to frame.
    transform().setLocalRotation(
        rest_ * platform::Euler(amplitude * wave, 0.0f, amplitude * 0.4f * sideways));
}

void TimedRemoval::Start() {
    world().Destroy(gameObject(), lifetime);
}

void FrameRateCounter::Update() {
    elapsed_ += time().unscaledDeltaTime;
    ++frames_;
    // The real elapsed time is the divisor, not the window: 31 frames in 0.51 s read as 61 FPS.
    if (elapsed_ < window) {
        return;
    }
    if (platform::ui::Text* text = label.get()) {
        text->text = std::to_string(static_cast<int>(std::lround(frames_ / elapsed_))) + " FPS";
    }
    elapsed_ = 0.0f;
    frames_ = 0;
}

void DayNightSwitch::Start() {
    SetNight(isNight);
}

void DayNightSwitch::Update() {
    const auto* input = world().services().find<platform::Input>();
    if (input && input->GetKeyDown(platform::KeyCode::N)) {
        Toggle();
    }
    // SetNight clears the timer, so pressing the key also begins a new full half cycle.
    if (cycleSeconds > 0.0f) {
        sinceSwitch_ += time().deltaTime;
        if (sinceSwitch_ >= cycleSeconds) {
            Toggle();
        }
    }
}

void DayNightSwitch::SetNight(bool night) {
    isNight = night;
    sinceSwitch_ = 0.0f;
    auto* renderer = world().services().find<platform::Renderer>();
    if (renderer) {
        platform::RenderSettings& look = renderer->settings;
        if (night) {
            look.skyTopColor = {0.02f, 0.03f, 0.10f, 1.0f};
            look.skyHorizonColor = {0.16f, 0.14f, 0.28f, 1.0f};
            look.ambientLight = {0.16f, 0.18f, 0.28f, 1.0f};
            look.fogColor = {0.05f, 0.06f, 0.12f, 1.0f};
        } else {
            // Default-constructed settings supply the day look, so day returns to those defaults
            // and not to values the scene had before.
            const platform::RenderSettings day;
            look.skyTopColor = day.skyTopColor;
            look.skyHorizonColor = day.skyHorizonColor;
            look.ambientLight = day.ambientLight;
            look.fogColor = day.fogColor;
        }
    }
    for (platform::Light* sun : world().FindObjectsOfType<platform::Light>()) {
        sun->intensity = night ? 0.18f : 0.75f;
        sun->color = night ? platform::Color{0.62f, 0.70f, 1.0f, 1.0f}
                           : platform::Color{1.0f, 0.96f, 0.88f, 1.0f};
    }
}

const platform::OperationTable* DayNightSwitch::operations() const {
    static const platform::OperationTable table{{"Toggle", &DayNightSwitch::Toggle}};
    return &table;
}

}  // namespace game
