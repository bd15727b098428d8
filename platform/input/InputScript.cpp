/*
 * Parses a text script of timed input commands into a list of ScriptCommand, or into one error
 * naming the file and line. loadInputScript reads the file and hands its text to parseInputScript,
 * which passes each line to parseLine. There the verb's row in verbTable decides how many
 * arguments are allowed, how each is checked and which command field receives it. The time of the
 * last accepted command carries from line to line, so times cannot go back, and the first bad line
 * discards the commands before it.
 */
#include "platform/input/InputScript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <variant>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptLine.h"

namespace platform {
namespace {

// What an argument word must be, and so how it is checked.
enum class ArgKind {
    Key,            // a key name
    Axis,           // an engine axis name
    GamepadAxis,    // a gamepad axis name
    GamepadButton,  // a gamepad button name
    Deflection,     // a finite number from -1 to 1
    Name,           // any non-empty name
    Text,           // any text, empty allowed
    Number,         // a finite number
    NonNegative,    // a finite number, at least 0
    Seconds,        // a finite number, greater than 0
    PointerMode,    // "down" or "up"
};

// The command field an argument fills; optional fields are for optional arguments.
using Field = std::variant<KeyCode ScriptCommand::*, GamepadAxis ScriptCommand::*,
                           GamepadButton ScriptCommand::*, std::string ScriptCommand::*,
                           std::optional<std::string> ScriptCommand::*, double ScriptCommand::*,
                           std::optional<double> ScriptCommand::*,
                           std::optional<PointerPress> ScriptCommand::*>;

// A checked argument value before it is stored.
using ArgValue =
    std::variant<KeyCode, GamepadAxis, GamepadButton, std::string, double, PointerPress>;

// `kind` and `field` must agree: the type readArgument returns for the kind has to be the field's
// type, or the type inside its optional. For any other pair, store leaves the field untouched.
struct ArgSpec {
    std::string_view label;  // as usage messages show it
    ArgKind kind;
    Field field;
};

// A check across the arguments of one command, once each argument has passed its own;
// returns the reason when the command is refused.
using CommandCheck = std::optional<std::string> (*)(const ScriptCommand&);

struct VerbSpec {
    std::string_view name;
    ScriptVerb verb;
    // Optional arguments can therefore stand just at the end, and giving a later one means giving
    // those before it. For "teleport" this is 3 of 4, so YAW may be left out.
    std::size_t required;  // leading arguments that must be given; the rest are optional
    std::vector<ArgSpec> args;
    // Null when the arguments need no check against each other.
    CommandCheck check = nullptr;
};

// Shortest text that reads back as the same double.
std::string formatNumber(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no terminating zero, hence the string built from a range.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Triggers run from released (0) to fully pulled (1); sticks take the whole -1 to 1.
std::optional<std::string> checkTriggerValue(const ScriptCommand& command) {
    // Deflection has already let through -1 to 1 without knowing the axis, so "LeftTrigger -0.5"
    // gets this far and is refused here.
    if (isTrigger(command.gamepadAxis) && command.value < 0.0) {
        return "a trigger VALUE must be from 0 to 1, got \"" + formatNumber(command.value) + "\"";
    }
    return std::nullopt;
}

// Every verb with its argument shape. A new verb is one more row here (and its handling in
// the player); the parser itself does not change.
const std::vector<VerbSpec>& verbTable() {
    using C = ScriptCommand;
    using K = ArgKind;
    // Built on the first call and kept for the whole run, so pointers from findVerb stay valid.
    // Several verbs share a field: `value` holds the VALUE of "axis" but the DISTANCE of
    // "approach", and `x` holds its SIDE. Code that runs a command must read the fields according
    // to its verb.
    static const std::vector<VerbSpec> table = {
        {"press", ScriptVerb::Press, 1, {{"KEY", K::Key, &C::key}}},
        {"hold",
         ScriptVerb::Hold,
         1,
         {{"KEY", K::Key, &C::key}, {"SECONDS", K::Seconds, &C::seconds}}},
        {"release", ScriptVerb::Release, 1, {{"KEY", K::Key, &C::key}}},
        {"axis",
         ScriptVerb::Axis,
         2,
         {{"NAME", K::Axis, &C::name},
          {"VALUE", K::Number, &C::value},
          {"SECONDS", K::Seconds, &C::seconds}}},
        {"touch",
         ScriptVerb::Touch,
         1,
         {{"CONTROL", K::Name, &C::name}, {"SECONDS", K::Seconds, &C::seconds}}},
        {"stick",
         ScriptVerb::Stick,
         3,
         {{"CONTROL", K::Name, &C::name},
          {"X", K::Number, &C::x},
          {"Y", K::Number, &C::y},
          {"SECONDS", K::Seconds, &C::seconds}}},
        {"gamepad",
         ScriptVerb::Gamepad,
         2,
         {{"AXIS", K::GamepadAxis, &C::gamepadAxis},
          {"VALUE", K::Deflection, &C::value},
          {"SECONDS", K::Seconds, &C::seconds}},
         checkTriggerValue},
        {"gamepadbutton",
         ScriptVerb::GamepadButton,
         1,
         {{"BUTTON", K::GamepadButton, &C::gamepadButton}, {"SECONDS", K::Seconds, &C::seconds}}},
        {"click", ScriptVerb::Click, 1, {{"NAME", K::Name, &C::name}}},
        {"pointer",
         ScriptVerb::Pointer,
         2,
         {{"X", K::Number, &C::x},
          {"Y", K::Number, &C::y},
          {"down|up", K::PointerMode, &C::pointerPress}}},
        {"message",
         ScriptVerb::Message,
         2,
         {{"OBJECT", K::Name, &C::name},
          {"OPERATION", K::Name, &C::operation},
          {"ARG", K::Text, &C::argument}}},
        {"teleport",
         ScriptVerb::Teleport,
         3,
         {{"X", K::Number, &C::x},
          {"Y", K::Number, &C::y},
          {"Z", K::Number, &C::z},
          {"YAW", K::Number, &C::yaw}}},
        {"approach",
         ScriptVerb::Approach,
         2,
         {{"NAME", K::Name, &C::name},
          {"DISTANCE", K::NonNegative, &C::value},
          {"SIDE", K::Number, &C::x}}},
        {"timescale", ScriptVerb::Timescale, 1, {{"VALUE", K::NonNegative, &C::value}}},
        {"set",
         ScriptVerb::Set,
         2,
         {{"FIELD", K::Name, &C::name}, {"VALUE", K::Number, &C::value}}},
        {"dump", ScriptVerb::Dump, 1, {{"FILE", K::Name, &C::name}}},
        {"screenshot", ScriptVerb::Screenshot, 1, {{"FILE", K::Name, &C::name}}},
        {"quit", ScriptVerb::Quit, 0, {}},
    };
    return table;
}

// Names match exactly, including case, so "Press" is not found.
const VerbSpec* findVerb(std::string_view name) {
    for (const VerbSpec& spec : verbTable()) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

std::string inQuotes(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// The whole word as a number (no leading '+'), or nothing.
std::optional<double> readNumber(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character that does not fit, so "1.5s" is refused because
    // `stop` falls short of the end. It does accept "inf" and "nan", which is why callers also
    // test for finite values.
    if (word.empty() || ec != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Builds the argument list for error messages, with optional ones in brackets: "hold" gives KEY
// [SECONDS].
std::string usage(const VerbSpec& spec) {
    if (spec.args.empty()) {
        return "no arguments";
    }
    std::string text;
    for (std::size_t i = 0; i < spec.args.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        const bool optional = i >= spec.required;
        text += optional ? "[" : "";
        text += spec.args[i].label;
        text += optional ? "]" : "";
    }
    return text;
}

std::string argumentCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Checks `word` against the argument's kind; returns the value or sets `error`.
std::optional<ArgValue> readArgument(const ArgSpec& spec, const std::string& word,
                                     std::string& error) {
    // Kinds that are words return from inside the switch. The four numeric kinds break out of it
    // to share the checks below.
    switch (spec.kind) {
        case ArgKind::Key:
            if (auto key = keyFromName(word)) {
                return *key;
            }
            error = "unknown key " + inQuotes(word);
            return std::nullopt;
        case ArgKind::Axis:
            if (Input::isAxisName(word)) {
                return word;
            }
            error = "unknown axis " + inQuotes(word) +
                    " (known: Horizontal, Vertical, \"Mouse X\", \"Mouse Y\")";
            return std::nullopt;
        case ArgKind::GamepadAxis:
            if (auto axis = gamepadAxisFromName(word)) {
                return *axis;
            }
            error = "unknown gamepad axis " + inQuotes(word) +
                    " (known: LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)";
            return std::nullopt;
        case ArgKind::GamepadButton:
            if (auto button = gamepadButtonFromName(word)) {
                return *button;
            }
            error = "unknown gamepad button " + inQuotes(word);
            return std::nullopt;
        case ArgKind::Name:
            if (!word.empty()) {
                return word;
            }
            error = std::string(spec.label) + " must not be empty";
            return std::nullopt;
        case ArgKind::Text:
            return word;
        case ArgKind::PointerMode:
            if (word == "down") {
                return PointerPress::Down;
            }
            if (word == "up") {
                return PointerPress::Up;
            }
            error = "pointer mode must be \"down\" or \"up\", got " + inQuotes(word);
            return std::nullopt;
        case ArgKind::Number:
        case ArgKind::NonNegative:
        case ArgKind::Seconds:
        case ArgKind::Deflection:
            break;
    }
    const std::optional<double> number = readNumber(word);
    const std::string label(spec.label);
    // The finite test has to come before the range tests: NaN compares false with everything, so
    // "nan" would pass as SECONDS if `<= 0.0` were the only barrier.
    if (!number) {
        error = label + " must be a number, got " + inQuotes(word);
    } else if (!std::isfinite(*number)) {
        error = label + " must be a finite number, got " + inQuotes(word);
    } else if (spec.kind == ArgKind::NonNegative && *number < 0.0) {
        error = label + " must not be negative, got " + inQuotes(word);
    } else if (spec.kind == ArgKind::Seconds && *number <= 0.0) {
        error = label + " must be greater than 0, got " + inQuotes(word);
    } else if (spec.kind == ArgKind::Deflection && (*number < -1.0 || *number > 1.0)) {
        error = label + " must be from -1 to 1, got " + inQuotes(word);
    } else {
        return *number;
    }
    return std::nullopt;
}

// Stores `value` in the command field it belongs to (plain or optional of the same type).
void store(ScriptCommand& command, const Field& field, ArgValue value) {
    // The outer visit finds the type of the target field and the inner one the type of the value.
    std::visit(
        [&](auto member) {
            using Target = std::remove_reference_t<decltype(command.*member)>;
            std::visit(
                [&](auto&& given) {
                    using Given = std::decay_t<decltype(given)>;
                    // Every pairing of field and value type is compiled, including ones that
                    // cannot be assigned, such as a double to a KeyCode; `if constexpr` drops
                    // those. SECONDS takes the second case, a double going into an optional
                    // double.
                    if constexpr (std::is_same_v<Target, Given> ||
                                  std::is_same_v<Target, std::optional<Given>>) {
                        command.*member = std::move(given);
                    }
                },
                std::move(value));
        },
        field);
}

// TIME: absolute seconds, or "+S" after the previous command's time; never going back.
std::optional<double> readTime(const std::string& word, double previousTime, std::string& error) {
    // The plus sign is cut off because readNumber does not accept one. A lone "+" leaves an empty
    // word and is refused.
    const bool relative = !word.empty() && word.front() == '+';
    const std::optional<double> number = readNumber(relative ? word.substr(1) : word);
    if (!number || !std::isfinite(*number)) {
        error = "TIME must be seconds or +SECONDS, got " + inQuotes(word);
        return std::nullopt;
    }
    // Also catches "+-1", which would otherwise step back from the previous time.
    if (*number < 0.0) {
        error = "TIME must not be negative, got " + inQuotes(word);
        return std::nullopt;
    }
    const double time = relative ? previousTime + *number : *number;
    // Equal times are allowed, so several commands can share a moment. After a command at 2,
    // "+0.5" gives 2.5 and "2" is accepted, but "1.5" is refused.
    if (time < previousTime) {
        error = "time " + formatNumber(time) + " goes back before " + formatNumber(previousTime) +
                ", the previous command's time";
        return std::nullopt;
    }
    return time;
}

// Parses one line; a blank or comment line leaves `command` empty. Returns the error, if any.
std::optional<std::string> parseLine(std::string_view line, double& previousTime,
                                     std::optional<ScriptCommand>& command) {
    ScriptLineWords split = splitScriptLine(line);
    if (split.error) {
        return split.error;
    }
    // Refers into `split`, which must outlive it.
    const std::vector<std::string>& words = split.words;
    // Returns with no error and leaves previousTime alone, so a later "+S" still counts from the
    // last real command.
    if (words.empty()) {
        return std::nullopt;
    }

    std::string error;
    const std::optional<double> time = readTime(words[0], previousTime, error);
    if (!time) {
        return error;
    }
    if (words.size() < 2) {
        return "missing verb after the time " + inQuotes(words[0]);
    }
    const VerbSpec* spec = findVerb(words[1]);
    if (spec == nullptr) {
        return "unknown verb " + inQuotes(words[1]);
    }
    // The time and the verb take the first two words. The size check above keeps this unsigned
    // subtraction from wrapping around.
    const std::size_t given = words.size() - 2;
    if (given < spec->required || given > spec->args.size()) {
        return std::string(spec->name) + " expects " + usage(*spec) + ", got " +
               argumentCount(given);
    }

    // Fields of optional arguments that were not given keep the defaults of ScriptCommand.
    ScriptCommand parsed;
    parsed.time = *time;
    parsed.verb = spec->verb;
    for (std::size_t i = 0; i < given; ++i) {
        std::optional<ArgValue> value = readArgument(spec->args[i], words[i + 2], error);
        if (!value) {
            return error;
        }
        store(parsed, spec->args[i].field, std::move(*value));
    }
    // Runs after the loop because a check may read several fields, as checkTriggerValue does with
    // the axis and the value.
    if (spec->check != nullptr) {
        if (auto refused = spec->check(parsed)) {
            return refused;
        }
    }
    // The caller's time and command are written once everything has passed, so a refused line
    // changes neither.
    previousTime = *time;
    command = std::move(parsed);
    return std::nullopt;
}

}  // namespace

// The reverse of findVerb, using the same table; a verb without a row gives "?".
std::string_view verbName(ScriptVerb verb) {
    for (const VerbSpec& spec : verbTable()) {
        if (spec.verb == verb) {
            return spec.name;
        }
    }
    return "?";
}

std::string ScriptError::message() const {
    // Printed to a terminal: the file name and the words quoted from the script are outside
    // text.
    if (line <= 0) {
        return escapeControlCharacters(file + ": " + reason);
    }
    return escapeControlCharacters(file + ":" + std::to_string(line) + ": " + reason);
}

ParsedScript parseInputScript(std::string_view text, std::string_view fileName) {
    // Left in place, the mark would become part of the first line handed to parseLine.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    ParsedScript result;
    // A "+S" on the first command counts from 0.
    double previousTime = 0.0;
    int lineNumber = 0;
    std::size_t start = 0;
    // The last line needs no newline, and a final newline does not add an empty line. A carriage
    // return before the newline stays in the line passed on.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Blank and comment lines count too, so the number matches what a text editor shows.
        ++lineNumber;
        std::optional<ScriptCommand> command;
        if (auto error = parseLine(text.substr(start, end - start), previousTime, command)) {
            result.commands.clear();
            result.error = ScriptError{std::string(fileName), lineNumber, std::move(*error)};
            return result;
        }
        if (command) {
            command->line = lineNumber;
            result.commands.push_back(std::move(*command));
        }
        // When no newline was found, this goes one past the size and ends the loop.
        start = end + 1;
    }
    return result;
}

ParsedScript loadInputScript(const std::string& path) {
    const auto refuse = [&](std::string why) {
        ParsedScript result;
        result.error = ScriptError{path, 0, "cannot read the input script: " + std::move(why)};
        return result;
    };
    std::error_code status;
    // This overload reports a failure through `status` and does not throw. The check comes before
    // opening because some platforms let a directory be opened as a stream.
    if (!std::filesystem::is_regular_file(path, status)) {
        return refuse(status ? status.message() : "not a regular file");
    }
    // Cleared so that an error left by an earlier call is not given as the reason. Opening a
    // stream need not set errno, hence the fallback text.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return refuse(errno != 0 ? std::strerror(errno) : "cannot open it");
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file inserts no characters and sets the fail
    // bit on `text` alone, so it parses as a script with no commands.
    if (in.bad()) {
        return refuse("read error");
    }
    return parseInputScript(text.str(), path);
}

}  // namespace platform
