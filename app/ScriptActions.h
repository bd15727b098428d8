#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ScriptHost.h"

namespace platform {
class World;
}

namespace app {

/// Carries out the input-script verbs that reach beyond input, on the running world.
class ScriptActions : public platform::ScriptHost {
  public:
    /// Acts on `world`; dumps record `seed`.
    ScriptActions(platform::World& world, std::uint64_t seed) : world_(world), seed_(seed) {}

    void click(const std::string& name) override;
    void message(const std::string& object, const std::string& operation,
                 const std::optional<std::string>& argument) override;
    void teleport(double x, double y, double z, std::optional<double> yaw) override;
    void approach(const std::string& name, double distance, double side) override;
    void timescale(double value) override;
    void set(const std::string& field, double value) override;
    /// Why `set field value` cannot be carried out (a value outside the range of the field's
    /// type), or nothing. An unknown field is not refused here: `set` logs it.
    static std::optional<std::string> refusedSet(const std::string& field, double value);
    /// Writes the dump once the frame it falls due in has run whole (`writeDueDumps`), so
    /// that the frame and time it records are those of the state it shows.
    void dump(const std::string& file) override;
    /// Writes the dumps asked for during the frame that has just ended.
    void writeDueDumps();
    void screenshot(const std::string& file) override;
    void quit() override { quitRequested_ = true; }

    /// Whether the script asked to end the run.
    bool quitRequested() const { return quitRequested_; }

  private:
    platform::World& world_;
    std::uint64_t seed_;
    bool quitRequested_ = false;
    std::vector<std::string> dueDumps_;
};

}  // namespace app
