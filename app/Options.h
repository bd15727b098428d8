#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The command line of `kestrel-city`, parsed.
struct Options {
    bool headless = false;                   ///< no window, no sound device, fixed frame time
    std::optional<std::int64_t> frames;      ///< stop after this many frames
    std::optional<double> seconds;           ///< stop after this much unscaled time
    std::optional<double> dt;                ///< fixed frame time (headless default 1/60 s)
    std::optional<std::uint64_t> seed;       ///< fixes the random source
    std::optional<std::string> dataDir;      ///< where the saved data lives
    std::optional<std::string> scene;        ///< start scene instead of build index 0
    std::optional<std::string> inputScript;  ///< input script to play
    std::optional<std::string> dumpState;    ///< state dump written at the end
    std::optional<std::string> logFile;      ///< log written here instead of the state dir
    std::optional<std::string> screenshot;   ///< final frame written as PNG
    std::optional<int> inputMode;  ///< 1 keyboard and mouse, 2 touch; unset: touch on touch screens
    std::optional<std::string>
        ads;                   ///< "off" (no host) or "fail" (every call fails); unset: simulated
    int width = 1280;          ///< screen width in pixels (headless: virtual)
    int height = 720;          ///< screen height in pixels
    bool widthGiven = false;   ///< --width was given: it wins over the settings for this run
    bool heightGiven = false;  ///< --height was given: it wins over the settings for this run
    bool showVersion = false;  ///< print the version and exit
    bool showHelp = false;     ///< print the help and exit
    bool fullScreen = false;   ///< open the window covering the display
    std::vector<std::string> commandLine;  ///< the arguments as given, for the log
};

/// The outcome of parsing: options, or the reason they were refused.
struct ParsedOptions {
    Options options;                   ///< valid when `error` is empty
    std::optional<std::string> error;  ///< what was wrong with the command line
};

/// Parses the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

/// One line naming every option.
std::string usageLine();

/// The line printed after a bad command line, pointing at the help.
std::string tryHelpLine();

/// The full help text.
std::string helpText();

}  // namespace app
