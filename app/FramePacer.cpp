#include "app/FramePacer.h"

#include <thread>

namespace app {

void FramePacer::pace(int cap) {
    const auto now = std::chrono::steady_clock::now();
    if (cap <= 0) {
        next_ = now;
        return;
    }
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / cap));
    // A frame that ran long starts the count afresh instead of racing to catch up.
    if (next_ + period < now) {
        next_ = now;
    }
    next_ += period;
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
    }
}

}  // namespace app
