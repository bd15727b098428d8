/*
 * Feeds a list of script commands into Input as time passes, and hands the verbs beyond input to a
 * host. Each `apply` call first ends the effects that have run out, then moves a forward-only
 * cursor over the commands that are due. A command whose effect must end later leaves an expiry,
 * identified by target kind and name. A later command on the same target drops that expiry before
 * setting its own state, so an old ending cannot cut a newer effect short.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <utility>

namespace platform {

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Input& input)
    : commands_(std::move(commands)), input_(input) {}

// After a quit the commands left over no longer count, but effects still held do: further `apply`
// calls are needed to release them before this turns true.
bool ScriptPlayer::finished() const {
    return (quit_ || next_ == commands_.size()) && expiries_.empty();
}

void ScriptPlayer::apply(double unscaledTime, ScriptHost& host) {
    // Counted before anything else, so expiries created in this call carry a number that the next
    // call has already passed.
    ++frame_;
    // Effects that ran out go first, so a command due now on the same key starts afresh.
    endExpired(unscaledTime);
    // Stops at the first command not yet due, so order in the list wins over time: an early
    // command listed behind a later one waits for it. A slow frame catches up in one call: with
    // times 1.0, 1.2 and 2.0, a call at 1.5 runs the first two.
    while (!quit_ && next_ < commands_.size() && commands_[next_].time <= unscaledTime) {
        run(commands_[next_], host);
        ++next_;
    }
}

void ScriptPlayer::endExpired(double unscaledTime) {
    std::vector<Expiry> due;
    std::erase_if(expiries_, [&](Expiry& expiry) {
        // Both conditions must clear before an effect ends. A press due at 1.0 and run in call 7
        // is stored with time 1.0 and frame 7; call 8 ends it even if the clock still reads 1.0.
        if (expiry.time > unscaledTime || expiry.frame >= frame_) {
            return false;
        }
        due.push_back(std::move(expiry));
        return true;
    });
    // Effects end in the order of their times; the stable sort keeps those with equal times in the
    // order they were started.
    std::stable_sort(due.begin(), due.end(),
                     [](const Expiry& a, const Expiry& b) { return a.time < b.time; });
    for (const Expiry& expiry : due) {
        end(expiry);
    }
}

void ScriptPlayer::expireAt(TargetKind kind, std::string name, double time) {
    expiries_.push_back({kind, std::move(name), time, frame_});
}

// Drops the pending end without performing it, so the target keeps its current state until the
// caller overwrites it.
void ScriptPlayer::forget(TargetKind kind, const std::string& name) {
    std::erase_if(expiries_,
                  [&](const Expiry& expiry) { return expiry.kind == kind && expiry.name == name; });
}

// Puts the target back to rest. Names convert back to codes here because expiries of every kind
// store their target as text. An axis override is removed rather than set to zero.
void ScriptPlayer::end(const Expiry& expiry) {
    switch (expiry.kind) {
        case TargetKind::Key:
            if (auto key = keyFromName(expiry.name)) {
                input_.setKey(*key, false);
            }
            break;
        case TargetKind::ControlButton:
            input_.scriptControlButton(expiry.name, false);
            break;
        case TargetKind::ControlStick:
            input_.scriptControlStick(expiry.name, 0.0f, 0.0f);
            break;
        case TargetKind::Axis:
            input_.clearAxisOverride(expiry.name);
            break;
        case TargetKind::GamepadAxis:
            if (auto axis = gamepadAxisFromName(expiry.name)) {
                input_.setGamepadAxis(*axis, 0.0f);
            }
            break;
        case TargetKind::GamepadButton:
            if (auto button = gamepadButtonFromName(expiry.name)) {
                input_.setGamepadButton(*button, false);
            }
            break;
    }
}

// Timing counts from the scripted time, not from the frame that ran the command: a hold at 2.0 for
// 0.5 seconds ends at the first call at or after 2.5, and if it only ran at 2.6, on the next call.
void ScriptPlayer::run(const ScriptCommand& command, ScriptHost& host) {
    // A timed effect ends at TIME + SECONDS; an effect due "on the next frame" uses TIME,
    // which every later frame has reached.
    const double until = command.time + command.seconds.value_or(0.0);
    const std::string keyText(keyName(command.key));
    switch (command.verb) {
        case ScriptVerb::Press:
            forget(TargetKind::Key, keyText);
            input_.setKey(command.key, true);
            expireAt(TargetKind::Key, keyText, command.time);
            break;
        case ScriptVerb::Hold:
            forget(TargetKind::Key, keyText);
            input_.setKey(command.key, true);
            // Without SECONDS no expiry is made, and the key stays down until a later command on
            // it changes that.
            if (command.seconds) {
                expireAt(TargetKind::Key, keyText, until);
            }
            break;
        case ScriptVerb::Release:
            forget(TargetKind::Key, keyText);
            input_.setKey(command.key, false);
            break;
        case ScriptVerb::Axis:
            forget(TargetKind::Axis, command.name);
            input_.setAxisOverride(command.name, static_cast<float>(command.value));
            if (command.seconds) {
                expireAt(TargetKind::Axis, command.name, until);
            }
            break;
        // A touch always gets an expiry: without SECONDS `until` equals the command's time, which
        // makes it a tap that ends on the next call.
        case ScriptVerb::Touch:
            forget(TargetKind::ControlButton, command.name);
            input_.scriptControlButton(command.name, true);
            expireAt(TargetKind::ControlButton, command.name, until);
            break;
        case ScriptVerb::Stick:
            forget(TargetKind::ControlStick, command.name);
            input_.scriptControlStick(command.name, static_cast<float>(command.x),
                                      static_cast<float>(command.y));
            if (command.seconds) {
                expireAt(TargetKind::ControlStick, command.name, until);
            }
            break;
        case ScriptVerb::Gamepad: {
            const std::string axisText(gamepadAxisName(command.gamepadAxis));
            forget(TargetKind::GamepadAxis, axisText);
            input_.setGamepadAxis(command.gamepadAxis, static_cast<float>(command.value));
            if (command.seconds) {
                expireAt(TargetKind::GamepadAxis, axisText, until);
            }
            break;
        }
        case ScriptVerb::GamepadButton: {
            const std::string buttonText(gamepadButtonName(command.gamepadButton));
            forget(TargetKind::GamepadButton, buttonText);
            input_.setGamepadButton(command.gamepadButton, true);
            expireAt(TargetKind::GamepadButton, buttonText, until);
            break;
        }
        case ScriptVerb::Pointer:
            input_.setPointer(static_cast<float>(command.x), static_cast<float>(command.y));
            if (command.pointerPress) {
                // Cancels the pending end of an earlier press or hold on MouseLeft, which would
                // otherwise release that key after this command. The pointer press itself has no
                // expiry.
                forget(TargetKind::Key, std::string(keyName(KeyCode::MouseLeft)));
                input_.setPointerButton(0, *command.pointerPress == PointerPress::Down);
            }
            break;
        case ScriptVerb::Click:
            host.click(command.name);
            break;
        case ScriptVerb::Message:
            host.message(command.name, command.operation, command.argument);
            break;
        case ScriptVerb::Teleport:
            host.teleport(command.x, command.y, command.z, command.yaw);
            break;
        case ScriptVerb::Approach:
            host.approach(command.name, command.value, command.x);
            break;
        case ScriptVerb::Timescale:
            host.timescale(command.value);
            break;
        case ScriptVerb::Set:
            host.set(command.name, command.value);
            break;
        case ScriptVerb::Dump:
            host.dump(command.name);
            break;
        case ScriptVerb::Screenshot:
            host.screenshot(command.name);
            break;
        case ScriptVerb::Quit:
            // Stops the loop in `apply` at once, so commands due on the same frame after the quit
            // do not run.
            quit_ = true;
            host.quit();
            break;
    }
}

}  // namespace platform
