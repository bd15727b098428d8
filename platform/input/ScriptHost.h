#pragma once

#include <optional>
#include <string>

namespace platform {

/// The script verbs that reach beyond input, carried out by the application that plays the
/// script. Each call comes on the frame the command falls due, before the frame's updates.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    /// Clicks the interface button whose object is `name`, as a pointer would.
    virtual void click(const std::string& name) = 0;
    /// Sends `operation` (with `argument`, when given) to the scene object `object`.
    virtual void message(const std::string& object, const std::string& operation,
                         const std::optional<std::string>& argument) = 0;
    /// Places the player character at (x, y, z), turned to `yaw` degrees when given.
    virtual void teleport(double x, double y, double z, std::optional<double> yaw) = 0;
    /// Places the player `distance` metres short of the nearest active object named `name`,
    /// along the camera's heading (`side` metres to its right), so the player faces it.
    virtual void approach(const std::string& name, double distance, double side) = 0;
    /// Sets the time scale.
    virtual void timescale(double value) = 0;
    /// Sets the game's shared state value `field` (booleans: 0 false, anything else true).
    virtual void set(const std::string& field, double value) = 0;
    /// Writes a state dump to `file` now.
    virtual void dump(const std::string& file) = 0;
    /// Writes the current frame to `file` as PNG.
    virtual void screenshot(const std::string& file) = 0;
    /// Ends the run with status 0.
    virtual void quit() = 0;
};

}  // namespace platform
