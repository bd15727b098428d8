/*
 * Chooses surface filtering: a driver maximum of 16 is held to 8, and 0 is raised to 1.
 */
#include "platform/render/SurfaceSampling.h"

#include <algorithm>

namespace platform {

SurfaceSampling surfaceSampling(float driverMost, bool softwareRenderer) {
    if (softwareRenderer) {
        return {1.0f, -0.5f};
    }
    return {std::clamp(driverMost, 1.0f, 8.0f), 0.0f};
}

}  // namespace platform
