/*
 * Installs the process handlers, parses the arguments, then either answers directly or hands the
 * options to app::run, whose return value becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "platform/core/CrashHandler.h"
#include "platform/core/Log.h"
#include "platform/core/StopSignals.h"

int main(int argc, char** argv) {
    platform::installCrashHandler();
    platform::installStopSignalHandlers();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parseOptions(args);
    // Tested before help and version, so a parse error exits with 2 even when showHelp is also
    // set.
    if (parsed.error) {
        std::cerr << "kestrel-city: " << platform::escapeControlCharacters(*parsed.error) << "\n"
                  << app::tryHelpLine() << "\n";
        return 2;
    }
    if (parsed.options.showHelp) {
        std::cout << app::helpText();
        return 0;
    }
    if (parsed.options.showVersion) {
        std::cout << "kestrel-city " << app::gameVersion() << " (commit " << app::gameCommit()
                  << ")\n";
        return 0;
    }
    // A std::exception escaping run becomes one line on stderr and status 1, distinct from 2 for
    // bad arguments.
    try {
        return app::run(parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "kestrel-city: " << platform::escapeControlCharacters(e.what()) << "\n";
        return 1;
    }
}
