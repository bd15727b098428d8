#include "app/BuildInfo.h"

namespace app {

// Defined in the file the build writes from `git describe` (cmake/WriteBuildCommit.cmake).
extern const char kBuildCommit[];

std::string gameVersion() {
    return KC_VERSION;
}

std::string gameCommit() {
    return kBuildCommit;
}

}  // namespace app
