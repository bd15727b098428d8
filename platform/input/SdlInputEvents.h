#pragma once

#include <memory>
#include <string>

union SDL_Event;

namespace platform {

class Input;

/// How SDL's window coordinates map to the drawable's pixels for one batch of events (they
/// differ on high-density displays; touches arrive as fractions of the drawable).
struct PointerScale {
    float x = 1.0f;          ///< drawable pixels per window unit across
    float y = 1.0f;          ///< drawable pixels per window unit down
    int drawableWidth = 1;   ///< drawable width in pixels
    int drawableHeight = 1;  ///< drawable height in pixels
};

/// Turns SDL's keyboard, mouse, touch and game controller events into `Input`'s writer calls.
/// It owns the open game controllers (opened as they are plugged in, closed as they go) and
/// the SDL finger ids of the touches in progress. Window and focus events are not its job.
class SdlInputEvents {
  public:
    /// Starts SDL's game controller subsystem (a warning when it cannot); needs SDL's video.
    /// SDL's built-in controller mappings apply, then those of `mappingsFile` (SDL's
    /// controller-database text format) when it exists, so a player can add a pad SDL does
    /// not know; a file that cannot be read is logged.
    explicit SdlInputEvents(const std::string& mappingsFile = {});
    ~SdlInputEvents();
    SdlInputEvents(const SdlInputEvents&) = delete;
    SdlInputEvents& operator=(const SdlInputEvents&) = delete;

    /// Feeds one event into `input` (nullptr: devices are still tracked, nothing is written).
    /// Returns whether the event was an input event.
    bool translate(const SDL_Event& event, Input* input, const PointerScale& scale);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
