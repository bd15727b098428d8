#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

namespace game {

/// Ambient scenery behaviours of the front-end scenes. Each has one job and no game state.

/// Turns its object steadily about a local axis (a spinning emblem or loading ring; an
/// interface image turns with its z rotation).
class Spinner : public platform::Behaviour {
  public:
    platform::Vector3 degreesPerSecond{0.0f, 0.0f, -180.0f};  ///< local Euler rates
    bool realTime = true;                                     ///< spins on while the game is paused

    void Update() override;
};

/// Slides its object at a steady speed and brings it back by `wrapDistance` once it has gone
/// that far from where it started: drifting clouds, a scrolling ticker.
class Drifter : public platform::Behaviour {
  public:
    platform::Vector3 velocity{2.0f, 0.0f, 0.0f};  ///< units per second, local to the parent
    float wrapDistance = 400.0f;                   ///< distance before it starts over

    void Start() override { start_ = transform().localPosition(); }
    void Update() override;

  private:
    platform::Vector3 start_;
};

/// Sways vegetation about its base: a slow tilt back and forth, each plant at its own phase
/// so a row of trees does not move in step.
class Sway : public platform::Behaviour {
  public:
    float amplitude = 3.0f;  ///< degrees of tilt each way
    float period = 4.0f;     ///< seconds of one sway
    float phase = 0.0f;      ///< seconds ahead of the others

    void Start() override { rest_ = transform().localRotation(); }
    void Update() override;

  private:
    platform::Quaternion rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Removes its object after `lifetime` seconds of game time: an effect that has played out.
class TimedRemoval : public platform::Behaviour {
  public:
    float lifetime = 2.0f;  ///< seconds

    void Start() override;
};

/// Shows the frames per second, averaged over half-second windows of real time.
class FrameRateCounter : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Text> label;  ///< where the rate is written
    float window = 0.5f;                      ///< seconds per reading

    void Update() override;

  private:
    float elapsed_ = 0.0f;
    int frames_ = 0;
};

/// Switches the scene between day and night: sky, ambient light, fog and the sun's strength.
/// `N` toggles it, and with a positive `cycleSeconds` it also turns by itself.
class DayNightSwitch : public platform::Behaviour {
  public:
    bool isNight = false;       ///< the look in force
    float cycleSeconds = 0.0f;  ///< seconds per half cycle; 0 switches only on demand

    void Start() override;
    void Update() override;
    /// Sets the day or night look.
    void SetNight(bool night);
    /// Day becomes night and night day.
    void Toggle() { SetNight(!isNight); }

    const platform::OperationTable* operations() const override;

  private:
    float sinceSwitch_ = 0.0f;
};

}  // namespace game
