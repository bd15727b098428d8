/*
 * Connects input-script commands to the running world by finding the service, object or field each
 * one names and acting on it. A missing interface, player, field or renderer gives a log warning,
 * and the script carries on.
 */
#include "app/ScriptActions.h"

#include <type_traits>

#include "app/StateDump.h"
#include "game/state/ForEachGlobalConstantField.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace app {

void ScriptActions::click(const std::string& name) {
    if (auto* ui = world_.services().find<platform::ui::UiSystem>()) {
        ui->clickByName(name);
        return;
    }
    platform::Log::Warning("click " + name + ": this run has no interface");
}

void ScriptActions::message(const std::string& object, const std::string& operation,
                            const std::optional<std::string>& argument) {
    // Turns the optional into a pointer, null when the script gave no argument. It points into the
    // caller's string.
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
    // Without a yaw the player keeps its rotation; with one, the other two angles are reset to 0.
    if (yaw) {
        t.setRotation(platform::Euler(0.0f, static_cast<float>(*yaw), 0.0f));
    }
}

void ScriptActions::timescale(double value) {
    world_.setTimeScale(static_cast<float>(value));
}

void ScriptActions::set(const std::string& field, double value) {
    bool found = false;
    game::forEachGlobalConstantField([&](const char* name, auto& slot) {
        using T = std::remove_reference_t<decltype(slot)>;
        // The walk over the fields cannot be stopped early, so once a match is found the remaining
        // visits do nothing.
        if (found || field != name) {
            return;
        }
        found = true;
        if constexpr (std::is_same_v<T, bool>) {
            // Non-zero values mean true, so 0.5 sets a bool, while the cast below drops the
            // fraction for whole-number fields: 2.7 becomes 2.
            slot = value != 0.0;
        } else {
            slot = static_cast<T>(value);
        }
    });
    if (!found) {
        platform::Log::Warning("set: the shared game state has no field " + field);
    }
}

void ScriptActions::dump(const std::string& file) {
    // The result can be ignored because writeStateDump logs its own failure.
    writeStateDump(world_, seed_, file);
}

void ScriptActions::screenshot(const std::string& file) {
    if (auto* renderer = world_.services().find<platform::Renderer>()) {
        renderer->requestScreenshot(file);
        return;
    }
    platform::Log::Warning("screenshot " + file + ": this run does not render");
}

}  // namespace app
