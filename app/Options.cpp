/*
 * Turns the command line into an Options record, or into one message saying why it was refused. A
 * single table maps each long option name to whether it takes a value and to a setter that checks
 * and stores it; parseOptions looks each argument up there and stops at the first problem. Nothing
 * is acted on here: files are not opened, scenes are not looked up, and help and version requests
 * are only recorded. The usage and help texts are separate from the table, so a new option has to
 * be added to them by hand.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// Accepts the text only when the whole of it is one number. std::from_chars skips no leading
// spaces and takes no plus sign, `ptr != end` refuses a tail as in `12x`, and a value too large
// for T comes back as an error code rather than wrapped.
template <class T>
std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars reads `inf` and `nan` as numbers. NaN makes every comparison false, so a
        // test such as `*s < 0.0` in a setter would let it through.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

using Setter = std::function<std::optional<std::string>(Options&, const std::string&)>;

// A setter returns nullopt when it has stored the value and the message for the player when it
// refuses. Setters of options without a value are handed an empty string and ignore it.
struct OptionSpec {
    bool takesValue;
    Setter set;
};

// Built on the first call and shared by later ones. Only long names are keys; parseOptions
// translates the short forms before it looks here.
const std::map<std::string, OptionSpec>& optionTable() {
    static const std::map<std::string, OptionSpec> table = {
        {"--headless",
         {false,
          [](Options& o, const std::string&) -> std::optional<std::string> {
              o.headless = true;
              return std::nullopt;
          }}},
        {"--frames",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              auto n = parseNumber<std::int64_t>(v);
              // Zero is allowed: the stop rule is tested before each frame, so `--frames 0` sets
              // the run up and ends it without running one.
              if (!n || *n < 0) {
                  return "--frames needs a whole number of frames, 0 or more";
              }
              o.frames = *n;
              return std::nullopt;
          }}},
        {"--seconds",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              auto s = parseNumber<double>(v);
              if (!s || *s < 0.0) {
                  return "--seconds needs a number of seconds, 0 or more";
              }
              o.seconds = *s;
              return std::nullopt;
          }}},
        {"--dt",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              auto s = parseNumber<double>(v);
              // A frame time of 0 would keep the run's clock at 0, and a `--seconds` limit above 0
              // would then never be reached.
              if (!s || *s <= 0.0 || *s > 1.0) {
                  return "--dt needs a frame time above 0 and at most 1 second";
              }
              o.dt = *s;
              return std::nullopt;
          }}},
        {"--seed",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              // No test for negative numbers is needed: for an unsigned type std::from_chars does
              // not accept a minus sign, so `-1` fails to parse.
              auto n = parseNumber<std::uint64_t>(v);
              if (!n) {
                  return "--seed needs a whole number, 0 or more";
              }
              o.seed = *n;
              return std::nullopt;
          }}},
        {"--data-dir",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              // An empty string means "use the default folder" to dataDirectory, so it is refused
              // here instead of quietly selecting that folder.
              if (v.empty()) {
                  return "--data-dir needs a directory";
              }
              o.dataDir = v;
              return std::nullopt;
          }}},
        {"--scene",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              // Any text is stored; run checks the name once the build list is registered.
              o.scene = v;
              return std::nullopt;
          }}},
        {"--input-script",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.inputScript = v;
              return std::nullopt;
          }}},
        {"--dump-state",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.dumpState = v;
              return std::nullopt;
          }}},
        {"--log",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.logFile = v;
              return std::nullopt;
          }}},
        {"--screenshot",
         {true,
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.screenshot = v;
              return std::nullopt;
          }}},
        {"--input-mode",
         {true,
          [](Options& o,
             const std::string& v) -> std::
                                       optional<std::string> {
                                           if (v == "simple") {
                                               // These are the same numbers installEngine falls
                                               // back on when the option is unset: 2 with a touch
                                               // screen, 1 without.
                                               o.inputMode = 1;
                                           } else if (v == "touch") {
                                               o.inputMode = 2;
                                           } else {
                                               return "--input-mode needs simple or touch";
                                           }
                                           return std::nullopt;
                                       }}},
        {"--ads",
         {true,
          [](Options& o, const std::string& v) -> std::
                                                   optional<std::string> {
                                                       // The simulated host has no name of its own here; it
                                                       // is chosen by leaving the option out.
                                                       if (v != "off" && v != "fail") {
                                                           return "--ads needs off or fail";
                                                       }
                                                       o.ads = v;
                                                       return std::nullopt;
                                                   }}},
        {"--width",
         {true,
          [](Options& o, const std::string&
                             v) -> std::
                                    optional<std::string> {
                                        auto n = parseNumber<int>(v);
                                        if (!n || *n < 64 || *n > 16384) {
                                            return "--width needs a pixel count from 64 to 16384";
                                        }
                                        o.width = *n;
                                        // The width holds a number even when the option is absent,
                                        // so this flag is what tells `--width 1280` from the
                                        // default of 1280.
                                        o.widthGiven = true;
                                        return std::nullopt;
                                    }}},
        {"--height",
         {true,
          [](Options& o, const std::string& v)
              -> std::
                  optional<std::string> {
                      auto n = parseNumber<int>(v);
                      if (!n || *n < 64 || *n > 16384) {
                          return "--height needs a pixel count from 64 to 16384";
                      }
                      o.height = *n;
                      o.heightGiven = true;
                      return std::nullopt;
                  }}},
        {"--fullscreen",
         {false,
          [](Options& o, const std::string&) -> std::
                                                 optional<std::string> {
                                                     o.fullScreen = true;
                                                     return std::nullopt;
                                                 }}},
        {"--version",
         {false,
          [](Options& o, const std::string&) -> std::
                                                 optional<std::string> {
                                                     // Parsing goes on after this, so a bad option later
                                                     // in the line still produces an error.
                                                     o.showVersion = true;
                                                     return std::nullopt;
                                                 }}},
        {"--help",
         {false,
          [](Options& o, const std::string&) -> std::
                                                 optional<std::string> {
                                                     o.showHelp = true;
                                                     return std::nullopt;
                                                 }}},
    };
    return table;
}

}  // namespace

// On an error the options hold whatever was set before it, so callers must test `error` first. An
// option given twice runs its setter twice, and the last value stays.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    // Copied before parsing, because the run log prints the arguments as they were typed.
    result.options.commandLine = args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only: `--log=a=b` gives the name `--log` and the value
        // `a=b`. Words that do not start with two dashes are left whole, so `-h=1` ends up as an
        // unknown option.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be taken out before the next statement cuts `name` short.
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "-h") {
            name = "--help";
        } else if (name == "-V") {
            name = "--version";
        }
        const auto& table = optionTable();
        auto it = table.find(name);
        if (it == table.end()) {
            // Quotes the argument as typed, including any `=value` part and before short forms are
            // translated.
            result.error = "unknown option " + args[i];
            return result;
        }
        std::string value;
        if (it->second.takesValue) {
            // An optional tells `--scene=`, which gives an empty value, from `--scene`, which
            // takes the next argument.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves the loop past the value as well. The next argument is taken whatever it
                // looks like, so `--log --headless` names a log file `--headless`.
                value = args[++i];
            } else {
                result.error = name + " needs a value";
                return result;
            }
        } else if (inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        if (auto problem = it->second.set(result.options, value)) {
            result.error = *problem;
            return result;
        }
    }
    // Tested after the loop so that the order of the two does not matter. Presence counts, not the
    // number: `--frames 0 --seconds 5` is refused too.
    if (result.options.frames && result.options.seconds) {
        result.error = "--frames and --seconds cannot be used together";
    }
    return result;
}

std::string usageLine() {
    return "usage: kestrel-city [--headless] [--frames N | --seconds S] [--dt S] [--seed N] "
           "[--data-dir DIR] [--scene NAME] [--input-script FILE] [--dump-state FILE] "
           "[--log FILE] [--screenshot FILE] [--input-mode simple|touch] [--ads off|fail] "
           "[--width PX] [--height PX] [--fullscreen] [--version] [--help]";
}

std::string tryHelpLine() {
    return "Try 'kestrel-city --help' for more information.";
}

// The raw string opens with a line break that ends the usage line. Its text must not contain a
// closing bracket followed directly by a double quote, which would end the literal.
std::string helpText() {
    return usageLine() + R"(

Kestrel City: a third-person action game in an open city.

  --headless           run without a window or sound device, at a fixed frame time
  --frames N           stop after N frames
  --seconds S          stop after S seconds of unscaled time
  --dt S               fixed frame time in seconds (headless default 1/60)
  --seed N             fix the random source
  --data-dir DIR       keep the saved data in DIR (default $XDG_DATA_HOME/kestrel-city);
                       a DIR that cannot hold it is an error
  --scene NAME         start in scene NAME instead of the first scene of the build list
  --input-script FILE  play keys, axes, touches and button presses from FILE
  --dump-state FILE    write a JSON snapshot of the game state to FILE at the end
  --log FILE           write the debug log to FILE (default: a new file per run in
                       $XDG_STATE_HOME/kestrel-city, keeping the last five)
  --screenshot FILE    write the final frame as PNG (needs rendering)
  --input-mode MODE    simple (keyboard and mouse) or touch (on-screen controls);
                       default: touch on a touch screen, simple otherwise
  --ads off|fail       off: no advert host (every advert call fails and is logged);
                       fail: a host whose every call raises an error;
                       default: the simulated desktop host with its advert overlays
  --width PX, --height PX
                       screen size in pixels (headless: the virtual screen), default 1280x720
  --fullscreen         open the window covering the display (F11 or Alt+Return switch)
  -V, --version        print the version and commit, and exit
  -h, --help           print this help and exit

Exit status: 0 on a normal end, 2 for bad options or a malformed input script, 1 for any
other failure (the reason goes to standard error).
)";
}

}  // namespace app
