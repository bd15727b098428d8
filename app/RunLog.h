#pragma once

#include "app/Options.h"

namespace app {

/// Sends the log to `--log FILE` or to a new run log in the state directory, then writes the
/// header every run log starts with: version and commit, the command line, the SDL version
/// and how the run shows itself (the window and sound lines follow as they open). False when
/// `--log FILE` cannot be opened.
bool openRunLog(const Options& options);

}  // namespace app
