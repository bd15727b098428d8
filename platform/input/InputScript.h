#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace platform {

/// The verbs of an input script.
enum class ScriptVerb {
    Press,
    Hold,
    Release,
    Axis,
    Touch,
    Stick,
    Gamepad,
    GamepadButton,
    Click,
    Pointer,
    Message,
    Teleport,
    Approach,
    Timescale,
    Set,
    Dump,
    Screenshot,
    Quit,
};

/// The script spelling of `verb` ("press", "timescale"...).
std::string_view verbName(ScriptVerb verb);

/// What a `pointer` command does with the primary button after moving.
enum class PointerPress { Down, Up };

/// One command of an input script. Each verb fills the fields its arguments name; the others
/// keep their defaults.
struct ScriptCommand {
    int line = 0;                                    ///< line in the script, for messages
    double time = 0.0;                               ///< unscaled seconds since the first frame
    ScriptVerb verb = ScriptVerb::Quit;              ///< what to do
    KeyCode key = KeyCode::A;                        ///< press, hold, release: KEY
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;    ///< gamepad AXIS
    GamepadButton gamepadButton = GamepadButton::A;  ///< gamepadbutton BUTTON
    std::string name;                     ///< axis NAME, touch/stick CONTROL, click NAME,
                                          ///< message OBJECT, dump/screenshot FILE
    std::string operation;                ///< message OPERATION
    std::optional<std::string> argument;  ///< message ARG, when given
    double value = 0.0;                   ///< axis, gamepad, timescale VALUE; approach DISTANCE
    double x = 0.0;                       ///< stick/pointer/teleport X, approach SIDE
    double y = 0.0;                       ///< stick/pointer/teleport Y
    double z = 0.0;                       ///< teleport Z
    std::optional<double> yaw;            ///< teleport YAW (degrees), when given
    std::optional<double> seconds;        ///< SECONDS of a timed verb, when given
    std::optional<PointerPress> pointerPress;  ///< pointer down|up, when given

    /// Field-by-field equality (tests compare parsed commands with expected ones).
    bool operator==(const ScriptCommand&) const = default;
};

/// Why a script was refused: the first malformed line and what is wrong with it.
struct ScriptError {
    std::string file;    ///< the file name as given to the parser
    int line = 0;        ///< 1-based line; 0 when the file itself could not be read
    std::string reason;  ///< what is wrong, without the location

    /// "FILE:LINE: reason" (or "FILE: reason" when there is no line), control characters
    /// escaped for the terminal.
    std::string message() const;
};

/// The outcome of parsing a script: its commands in order, or the error that stopped it.
struct ParsedScript {
    std::vector<ScriptCommand> commands;  ///< empty when `error` is set
    std::optional<ScriptError> error;     ///< set when the script is malformed

    /// Whether the script parsed.
    explicit operator bool() const { return !error.has_value(); }
};

/// Parses the text of an input script; `fileName` is used only in error messages.
ParsedScript parseInputScript(std::string_view text, std::string_view fileName);

/// Reads and parses the input script at `path`.
ParsedScript loadInputScript(const std::string& path);

}  // namespace platform
