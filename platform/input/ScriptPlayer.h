#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptHost.h"

namespace platform {

/// Plays a parsed input script into an Input, one frame at a time. Call `apply` once per
/// frame, after `Input::beginFrame` and before the frame's updates.
class ScriptPlayer {
  public:
    /// Plays `commands` (in script order) into `input`.
    ScriptPlayer(std::vector<ScriptCommand> commands, Input& input);

    /// Applies every command due at `unscaledTime` (seconds since the first frame) and ends
    /// the timed effects that have run out; verbs beyond input go to `host`.
    void apply(double unscaledTime, ScriptHost& host);

    /// Whether every command has run (or `quit` has) and no timed effect is still going.
    bool finished() const;

  private:
    // What a timed effect holds, so a later command on the same thing can take it over.
    enum class TargetKind { Key, ControlButton, ControlStick, Axis, GamepadAxis, GamepadButton };

    // A timed effect that ends at `time`, but never on the frame it began.
    struct Expiry {
        TargetKind kind;
        std::string name;  // key, control, axis, gamepad axis or gamepad button name
        double time = 0.0;
        std::uint64_t frame = 0;  // the apply call that started it
    };

    void endExpired(double unscaledTime);
    void run(const ScriptCommand& command, ScriptHost& host);
    void expireAt(TargetKind kind, std::string name, double time);
    void forget(TargetKind kind, const std::string& name);
    void end(const Expiry& expiry);

    std::vector<ScriptCommand> commands_;
    Input& input_;
    std::size_t next_ = 0;          // first command not yet run
    std::uint64_t frame_ = 0;       // apply calls so far
    bool quit_ = false;             // a quit command ran; nothing after it runs
    std::vector<Expiry> expiries_;  // timed effects still going
};

}  // namespace platform
