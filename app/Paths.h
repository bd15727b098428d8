#pragma once

#include <filesystem>
#include <string>

namespace app {

/// The XDG base directory `variable` (such as "XDG_DATA_HOME") with "kestrel-city" appended,
/// or `~/<fallback>/kestrel-city` when the variable is unset or not absolute.
std::filesystem::path xdgDirectory(const char* variable, const char* homeFallback);

/// Where the saved data lives: `--data-dir`, or `$XDG_DATA_HOME/kestrel-city`.
std::filesystem::path dataDirectory(const std::string& overrideDir);

/// Where this run's log goes: a new file in `$XDG_STATE_HOME/kestrel-city`, after removing
/// all but the four newest earlier run logs, so five runs are kept. Empty when the directory
/// cannot be made.
std::filesystem::path newRunLogPath();

}  // namespace app
