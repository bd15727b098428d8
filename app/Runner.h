#pragma once

#include "app/Options.h"

namespace app {

/// Runs the game as the options say and returns the process exit status.
int run(const Options& options);

}  // namespace app
