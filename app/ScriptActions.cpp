#include "app/ScriptActions.h"

#include "app/StateDump.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

void ScriptActions::click(const std::string& name) {
    platform::Log::Warning("click " + name + ": there is no interface button named " + name);
}

void ScriptActions::message(const std::string& object, const std::string& operation,
                            const std::optional<std::string>& argument) {
    world_.SendMessage(object, operation, argument ? &*argument : nullptr);
}

void ScriptActions::teleport(double x, double y, double z, std::optional<double> yaw) {
    platform::GameObject* player = world_.FindWithTag("Player");
    if (!player) {
        platform::Log::Warning("teleport: there is no player in scene " +
                               world_.activeScene().name);
        return;
    }
    platform::Transform& t = player->transform();
    t.setPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    if (yaw) {
        t.setRotation(platform::Euler(0.0f, static_cast<float>(*yaw), 0.0f));
    }
}

void ScriptActions::timescale(double value) {
    world_.setTimeScale(static_cast<float>(value));
}

void ScriptActions::dump(const std::string& file) {
    writeStateDump(world_, seed_, file);
}

void ScriptActions::screenshot(const std::string& file) {
    platform::Log::Warning("screenshot " + file + ": this run does not render");
}

}  // namespace app
