#pragma once

#include <chrono>

namespace app {

/// Holds a window run to the screen's frame-rate cap by sleeping out what is left of each
/// frame's share of a second, so a light scene (the menu) does not spin a core for nothing.
class FramePacer {
  public:
    /// Waits until 1/`cap` s after the previous call's end; a cap of 0 or below waits not.
    void pace(int cap);

  private:
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace app
