/*
 * Advances the world by a frame count or a time span, and counts recorded calls.
 */
#include "tests/support/WorldFixture.h"

#include <algorithm>

namespace testing_support {

void WorldFixture::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        world.frame(dt);
    }
}

void WorldFixture::stepSeconds(double seconds, double dt) {
    // The 1e-9 slack keeps rounding in the summed frame times from adding an extra frame.
    const double end = world.time().unscaledTime + seconds - 1e-9;
    while (world.time().unscaledTime < end) {
        world.frame(dt);
    }
}

int CallRecorder::count(const std::string& entry) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), entry));
}

}  // namespace testing_support
