#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace testing_support {

/// Records lifecycle calls in order, as "<name>.<Hook>" entries.
class CallRecorder {
  public:
    void add(std::string entry) { calls_.push_back(std::move(entry)); }
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    /// Number of recorded entries equal to `entry`.
    int count(const std::string& entry) const;

  private:
    std::vector<std::string> calls_;
};

/// A fresh world per test with helpers to step frames and read the log.
class WorldFixture : public ::testing::Test {
  protected:
    WorldFixture() { platform::Log::clear(); }

    /// Runs `frames` frames of `dt` seconds each.
    void step(int frames = 1, double dt = 1.0 / 60.0);
    /// Runs frames of `dt` until at least `seconds` of unscaled time have passed.
    void stepSeconds(double seconds, double dt = 1.0 / 60.0);
    /// Whether some log line contains `fragment`.
    static bool logged(const std::string& fragment) { return platform::Log::contains(fragment); }

    CallRecorder calls;  // declared first: it outlives the world's destroy callbacks
    platform::World world;
};

}  // namespace testing_support
