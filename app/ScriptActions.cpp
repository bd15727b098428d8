#include "app/ScriptActions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "app/StateDump.h"
#include "game/state/ForEachGlobalConstantField.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// The shortest text that reads back as `value` (3e+09, not 3000000000.000000).
std::string shortNumber(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The static scenery collider (most often a building, whose box stands on the pavement) that a
// figure standing at `feet` would be inside of, if any. The contact solver pushes a body out
// of it through the nearest face: the floor, for a spot just above it, so a player placed
// there sinks into the ground.
const platform::Collider* sceneryAround(platform::World& world, const platform::Vector3& feet) {
    platform::PhysicsWorld* physics = world.services().find<platform::PhysicsWorld>();
    if (!physics) {
        return nullptr;
    }
    constexpr float kProbeRadius = 0.25f;
    for (const float height : {0.5f, 1.0f, 1.5f}) {
        for (const platform::Collider* collider : physics->OverlapSphere(
                 feet + platform::Vector3(0.0f, height, 0.0f), kProbeRadius,
                 platform::kDefaultRaycastLayers, platform::QueryTriggerInteraction::Ignore)) {
            // Bodies (people, vehicles, props) make way or are pushed; static scenery is not.
            if (!collider->attachedRigidbody()) {
                return collider;
            }
        }
    }
    return nullptr;
}

// The vehicle the player sits in or is getting into, if any: placing only the rider would
// leave the vehicle behind with its seat taken.
platform::GameObject* ridden(platform::GameObject& player) {
    const auto* drive = player.GetComponent<game::DriveVehicle>();
    if (!drive || !(drive->gettingOnCar || drive->gettingOnBike) || !drive->m_AIVehicle) {
        return nullptr;
    }
    return &drive->m_AIVehicle->gameObject();
}

// Puts `object` at `spot`, turned to `yaw` degrees if given. A dynamic body is moved through
// physics: until its next step the pose it shows between steps would cover a moved transform
// again, so the move would be lost whenever no step falls in the frame.
void place(platform::GameObject& object, const platform::Vector3& spot, std::optional<double> yaw) {
    const std::optional<platform::Quaternion> turn =
        yaw ? std::optional(platform::Euler(0.0f, static_cast<float>(*yaw), 0.0f)) : std::nullopt;
    platform::Transform& t = object.transform();
    t.setPosition(spot);
    if (turn) {
        t.setRotation(*turn);
    }
    auto* body = object.GetComponent<platform::Rigidbody>();
    if (!body || body->isKinematic()) {
        return;
    }
    body->MovePosition(spot);
    if (turn) {
        body->MoveRotation(*turn);
    }
    body->setVelocity(platform::Vector3(0.0f));
    body->setAngularVelocity(platform::Vector3(0.0f));
}

}  // namespace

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
    const platform::Vector3 spot(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(z));
    if (const platform::Collider* inside = sceneryAround(world_, spot)) {
        platform::Log::Warning("teleport " + shortNumber(x) + " " + shortNumber(y) + " " +
                               shortNumber(z) + ": the spot is inside " +
                               inside->gameObject().name() +
                               ", which pushes the player out, down through the floor as "
                               "often as not; choose a spot in the open");
    }
    platform::GameObject* vehicle = ridden(*player);
    place(vehicle ? *vehicle : *player, spot, yaw);
}

void ScriptActions::approach(const std::string& name, double distance, double side) {
    platform::GameObject* player = world_.FindWithTag("Player");
    if (!player) {
        platform::Log::Warning("approach: there is no player in scene " +
                               world_.activeScene().name);
        return;
    }
    const platform::Vector3 from = player->transform().position();
    const platform::GameObject* nearest = nullptr;
    for (const auto& object : world_.objects()) {
        if (object->name() == name && object->activeInHierarchy() && !object->isBeingDestroyed() &&
            (!nearest || glm::distance(object->transform().position(), from) <
                             glm::distance(nearest->transform().position(), from))) {
            nearest = object.get();
        }
    }
    if (!nearest) {
        platform::Log::Warning("approach: no active object is named " + name);
        return;
    }
    // The camera's heading on the ground, so the player (who strikes and aims along it)
    // faces the object; the player's own facing without a camera.
    const platform::Camera* camera = platform::Camera::main(world_);
    platform::Vector3 heading =
        camera ? camera->transform().forward() : player->transform().forward();
    heading.y = 0.0f;
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading)
                                           : platform::Vector3(0.0f, 0.0f, 1.0f);
    const platform::Vector3 right(heading.z, 0.0f, -heading.x);
    const platform::Vector3 target = nearest->transform().position();
    const platform::Vector3 spot = target - heading * static_cast<float>(distance) +
                                   right * static_cast<float>(side) +
                                   platform::Vector3(0.0f, 0.05f, 0.0f);
    platform::GameObject* vehicle = ridden(*player);
    place(vehicle ? *vehicle : *player, spot, std::nullopt);
}

void ScriptActions::timescale(double value) {
    if (!(value <= std::numeric_limits<float>::max())) {
        platform::Log::Error("timescale " + shortNumber(value) +
                             " refused: it is beyond the range of a time scale");
        return;
    }
    world_.setTimeScale(static_cast<float>(value));
}

std::optional<std::string> ScriptActions::refusedSet(const std::string& field, double value) {
    std::optional<std::string> reason;
    game::forEachGlobalConstantField([&](const char* name, const auto& slot) {
        using T = std::remove_cvref_t<decltype(slot)>;
        if (field != name) {
            return;
        }
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // The value is truncated; what is left must be a value of the field's type.
            const double whole = std::trunc(value);
            if (!(whole >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  whole <= static_cast<double>(std::numeric_limits<T>::max()))) {
                reason = "set " + field + ": " + shortNumber(value) +
                         " is out of range for this integer field (" +
                         std::to_string(std::numeric_limits<T>::min()) + " to " +
                         std::to_string(std::numeric_limits<T>::max()) + ")";
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max()))) {
                reason = "set " + field + ": " + shortNumber(value) +
                         " is out of range for this number field";
            }
        }
    });
    return reason;
}

void ScriptActions::set(const std::string& field, double value) {
    if (auto reason = refusedSet(field, value)) {
        platform::Log::Error(*reason);
        return;
    }
    bool found = false;
    game::forEachGlobalConstantField([&](const char* name, auto& slot) {
        using T = std::remove_reference_t<decltype(slot)>;
        if (found || field != name) {
            return;
        }
        found = true;
        if constexpr (std::is_same_v<T, bool>) {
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
    dueDumps_.push_back(file);
}

void ScriptActions::writeDueDumps() {
    for (const std::string& file : dueDumps_) {
        writeStateDump(world_, seed_, file);
    }
    dueDumps_.clear();
}

void ScriptActions::screenshot(const std::string& file) {
    if (auto* renderer = world_.services().find<platform::Renderer>()) {
        renderer->requestScreenshot(file);
        return;
    }
    platform::Log::Warning("screenshot " + file + ": this run does not render");
}

}  // namespace app
