#pragma once

#include <string>

namespace app {

/// The game's version ("0.1.0").
std::string gameVersion();

/// The source commit the binary was built from ("d4a8aa8c1f2e", "-dirty" when the tree had
/// changes, "unknown" outside a git checkout).
std::string gameCommit();

}  // namespace app
