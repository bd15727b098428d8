#include "app/StateDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/VehicleDump.h"
#include "game/npc/ArrowManager.h"
#include "game/npc/PeopleCensus.h"
#include "game/state/ForEachGlobalConstantField.h"
#include "game/state/GlobalConstant.h"
#include "game/state/SavedKeys.h"
#include "game/state/StatusInGame.h"
#include "game/ui/HudReport.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/prefs/IntListEncoding.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace app {
namespace {

// Ordered, so a dump reads in the order of its format and of the game's declarations.
using json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float (0.8, not 0.800000011);
// JSON has no infinity, so it is written as the string "inf" or "-inf" (not-a-number as null).
json floatValue(float value) {
    if (std::isinf(value)) {
        return value > 0.0f ? "inf" : "-inf";
    }
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::strtod(std::string(text, end).c_str(), nullptr) : value;
}

// Adds a member whose key the caller knows to be new: the object's own insertion looks for
// the key first, which made a dump of many saved keys quadratic.
void appendNew(json& object, std::string key, json value) {
    object.get_ref<json::object_t&>().emplace_back(std::move(key), std::move(value));
}

// Only floats need converting; bools, integers and strings already have an exact JSON form.
template <class T>
json fieldValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return floatValue(value);
    } else {
        return value;
    }
}

json vec(const platform::Vector3& v) {
    return json::array({floatValue(v.x), floatValue(v.y), floatValue(v.z)});
}

json globalConstant() {
    json out = json::object();
    game::forEachGlobalConstantField(
        [&](const char* name, auto& field) { out[name] = fieldValue(field); });
    return out;
}

json preferenceValue(const platform::PreferenceEntry& entry) {
    // The entry holds one of several types, and visiting it picks the matching fieldValue, so a
    // stored number stays a number in the dump.
    return std::visit([](const auto& v) { return fieldValue(v); }, entry.value);
}

json savedData() {
    json out = json::object();
    platform::PreferenceStore& store = platform::PlayerPrefs::store();
    std::set<std::string> listed;
    for (const game::SavedKey& key : game::kSavedKeys) {
        const std::string name(key.name);
        listed.insert(name);
        listed.insert(name + ".decoded");
        if (key.kind == game::SavedKeyKind::Int) {
            out[name] = store.getInt(name, key.defaultValue);
            continue;
        }
        // The owned-gun list: raw text and the list the game would decode from it.
        if (!store.hasKey(name)) {
            out[name] = nullptr;
            out[name + ".decoded"] = json::array();
            continue;
        }
        const std::string raw = store.getString(name, "");
        out[name] = raw;
        const auto decoded = platform::decodeIntArray(raw);
        out[name + ".decoded"] = decoded ? json(*decoded) : json::array();
    }
    for (const platform::PreferenceEntry& entry : store.entries()) {
        if (!listed.count(entry.key)) {
            appendNew(out, entry.key, preferenceValue(entry));
        }
    }
    return out;
}

// Why progress is not being saved, as the player is told, or null while it is.
json savingProblem() {
    const std::optional<std::string> problem = platform::PlayerPrefs::store().savingProblem();
    return problem ? json(*problem) : json(nullptr);
}

// The barrel tip of the gun model the player holds (the shown one of its "Muzzle" objects).
const platform::Transform* heldMuzzle(const platform::Transform& t) {
    for (int i = 0; i < t.childCount(); ++i) {
        const platform::Transform& child = t.GetChild(i);
        if (!child.gameObject().activeInHierarchy()) {
            continue;
        }
        if (child.gameObject().name() == "Muzzle") {
            return &child;
        }
        if (const platform::Transform* found = heldMuzzle(child)) {
            return found;
        }
    }
    return nullptr;
}

// Where the held gun's barrel ends and which way it points, or null with no gun in hand.
json heldGun(const platform::Transform& player) {
    const platform::Transform* muzzle = heldMuzzle(player);
    if (!muzzle) {
        return nullptr;
    }
    return {{"muzzle", vec(muzzle->position())}, {"forward", vec(muzzle->forward())}};
}

json player(platform::World& world) {
    platform::GameObject* object = world.FindWithTag("Player");
    if (!object) {
        return nullptr;
    }
    const platform::Transform& t = object->transform();
    return {{"position", vec(t.position())},
            {"yaw", floatValue(t.eulerAngles().y)},
            {"active", object->activeInHierarchy()},
            {"name", object->name()},
            {"health", floatValue(game::GlobalConstant::playerHealth)},
            {"mode", game::GlobalConstant::isShootControlOn ? "gun" : "fist"},
            {"currentGun", game::GlobalConstant::CurrrentGun},
            {"ammo", game::GlobalConstant::ammoCount},
            {"gameOver", game::GlobalConstant::isGameOver},
            {"vehicle", playerVehicleState(world)},
            {"gun", heldGun(t)}};
}

// Gives the positions of the objects under each tag. A tag without objects still gets an empty
// array, so the set of keys is the same in every dump.
json tagged(platform::World& world) {
    static const char* const kTags[] = {"pool",      "GunShopingPoint", "healthBag",
                                        "money",     "targetPoint",     "HandleTrigger",
                                        "P_Vehicle", "Vehicle",         "Human"};
    json out = json::object();
    for (const char* tag : kTags) {
        json positions = json::array();
        for (platform::GameObject* object : world.FindGameObjectsWithTag(tag)) {
            positions.push_back(vec(object->transform().position()));
        }
        out[tag] = positions;
    }
    return out;
}

json hudPanels(const platform::World& world) {
    json out = json::object();
    for (const auto& [name, shown] : game::hudPanels(world)) {
        out[name] = shown;
    }
    return out;
}

json hudTexts(const platform::World& world) {
    json out = json::object();
    for (const auto& [name, text] : game::hudTexts(world)) {
        out[name] = text;
    }
    return out;
}

json mainCamera(platform::World& world) {
    const platform::Camera* camera = platform::Camera::main(world);
    if (!camera) {
        return nullptr;
    }
    const platform::Transform& t = camera->transform();
    return {{"position", vec(t.position())},
            {"yaw", floatValue(t.eulerAngles().y)},
            {"pitch", floatValue(t.eulerAngles().x)}};
}

// Every car and bike with its hit points, so scripts can tell which one a shot hurt.
json vehicles(platform::World& world) {
    json out = json::array();
    for (const char* tag : {"Vehicle", "P_Vehicle"}) {
        for (platform::GameObject* object : world.FindGameObjectsWithTag(tag)) {
            const platform::Transform& t = object->transform();
            const auto* status = object->GetComponent<game::StatusInGame>();
            out.push_back({{"name", object->name()},
                           {"position", vec(t.position())},
                           {"yaw", floatValue(t.eulerAngles().y)},
                           {"hp", status ? json(floatValue(status->hp)) : json(nullptr)}});
        }
    }
    return out;
}

json story(const platform::World& world) {
    json out = json::array();
    for (const game::StoryPointReport& point : game::storyPoints(world)) {
        out.push_back({{"name", point.name},
                       {"position", vec({point.x, point.y, point.z})},
                       {"armed", point.armed}});
    }
    return out;
}

// The player's guide arrow: whether it shows, what it points at, and the delivery bag.
json guideArrow(const platform::World& world) {
    const auto* guide = world.FindObjectOfType<game::ArrowManager>();
    if (!guide) {
        return nullptr;
    }
    const platform::Transform* target = guide->target.get();
    const platform::GameObject* model = guide->arrow.get();
    const platform::GameObject* bag = guide->bag.get();
    return {{"shown", model && model->activeInHierarchy()},
            {"target", target ? json(target->gameObject().name()) : json(nullptr)},
            {"bag", bag && bag->activeInHierarchy()}};
}

// What the renderer drew in the last frame (headless: what a window would draw of the scene
// as it stands), so draw-call budgets can be checked from a script.
json renderState(platform::World& world) {
    auto* renderer = world.services().find<platform::Renderer>();
    if (!renderer) {
        return nullptr;
    }
    const platform::RenderStats& stats = renderer->stats();
    return {{"quality", renderer->qualityLevel()},
            {"drawCalls", stats.drawCalls},
            {"shadowDrawCalls", stats.shadowDrawCalls},
            {"triangles", stats.triangles},
            {"cameras", stats.camerasRendered},
            {"renderersDrawn", stats.visibleRenderers},
            {"renderersCulled", stats.culledRenderers},
            {"batchesDrawn", stats.visibleBatches},
            {"particles", stats.particles}};
}

json logTail() {
    const auto& lines = platform::Log::lines();
    json last = json::array();
    // The sizes are unsigned, so subtracting 50 from a shorter log would wrap round to a huge
    // start index. With 120 lines the copy starts at index 70; with 30 it starts at 0.
    const std::size_t from = lines.size() > 50 ? lines.size() - 50 : 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        last.push_back(lines[i].text);
    }
    return {{"lines", platform::Log::count()}, {"last", last}};
}

// The characters by role: alive, engaged with the player, fleeing, and deaths so far.
json people(platform::World& world) {
    json roles = json::object();
    const game::PeopleCensus census = game::takeCensus(world);
    for (std::size_t role = 0; role < census.size(); ++role) {
        const game::RoleCensus& entry = census[role];
        roles[game::roleName(static_cast<game::AICharacterControl::CharacterAction>(role))] = {
            {"live", entry.live},
            {"engaged", entry.engaged},
            {"fleeing", entry.fleeing},
            {"deaths", entry.deaths}};
    }
    return roles;
}

}  // namespace

std::string stateDumpJson(platform::World& world, std::uint64_t seed) {
    const platform::Time& time = world.time();
    json dump = {
        {"scene", world.activeScene().name},
        {"buildIndex", world.activeScene().buildIndex},
        {"frame", time.frameCount},
        {"time", time.time},
        {"unscaledTime", time.unscaledTime},
        {"timeScale", floatValue(time.timeScale)},
        {"seed", seed},
        {"GlobalConstant", globalConstant()},
        {"saved", savedData()},
        {"savingProblem", savingProblem()},
        {"player", player(world)},
        {"counts",
         {{"pedestrians", world.FindGameObjectsWithTag("Human").size()},
          {"vehicles", world.FindGameObjectsWithTag("Vehicle").size() +
                           world.FindGameObjectsWithTag("P_Vehicle").size()},
          {"objects", world.objects().size()},
          {"behaviours", world.behaviourCount()},
          {"people", people(world)}}},
        {"panels", hudPanels(world)},
        {"texts", hudTexts(world)},
        {"tagged", tagged(world)},
        {"log", logTail()},
        {"passenger", passengerState(world)},
        {"camera", mainCamera(world)},
        {"vehicles", vehicles(world)},
        {"bikes", bikesState(world)},
        {"story", story(world)},
        {"guideArrow", guideArrow(world)},
        {"render", renderState(world)},
    };
    // Invalid UTF-8 in a log line or a name must not abort the dump.
    return dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool writeStateDump(platform::World& world, std::uint64_t seed, const std::string& path) {
    // The text is complete before the file is opened, because opening with trunc empties an
    // existing file; an exception while building it leaves the old dump in place.
    const std::string text = stateDumpJson(world, seed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so a full disk shows up in the stream state tested next.
    // A file that could not be opened fails the same test, since writing to it does nothing.
    out.close();
    if (!out) {
        platform::Log::Error("Cannot write the state dump to " + path);
        return false;
    }
    return true;
}

}  // namespace app
