/*
 * Turns a JSON file of particle effects into named looks and defines them in a world's library.
 * loadParticleLooks walks the top-level entries, readLook goes through one look and readEmitter
 * through one emitter; kEmitterFields covers the emitter's single numbers, while gravity, colours
 * and flags go through the small readers above them. A refused value does not stop the reading: it
 * is reported through the TuningFile, which is passed down for that purpose, and the value held
 * before stays.
 */
#include "scenes/effects/ParticleLooksFile.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/TuningFile.h"

namespace scenes {
namespace {

using platform::Emitter;
using Field = TuningField<Emitter>;

// Wide enough for any look a scene might want, narrow enough that one effect cannot stall a
// frame (bursts and rates) or fill the screen with a single sprite.
const Field kEmitterFields[] = {
    {"burst", &Emitter::burst, 0, 1000},
    {"rate", &Emitter::rate, 0, 5000},
    {"duration", &Emitter::duration, 0, 600},
    {"lifetimeMin", &Emitter::lifetimeMin, 0.001, 60},
    {"lifetimeMax", &Emitter::lifetimeMax, 0.001, 60},
    {"speedMin", &Emitter::speedMin, 0, 200},
    {"speedMax", &Emitter::speedMax, 0, 200},
    {"spreadAngle", &Emitter::spreadAngle, 0, 180},
    {"spawnRadius", &Emitter::spawnRadius, 0, 50},
    {"drag", &Emitter::drag, 0, 50},
    {"sizeStart", &Emitter::sizeStart, 0, 50},
    {"sizeEnd", &Emitter::sizeEnd, 0, 50},
    {"stretch", &Emitter::stretch, 0, 1},
};

// Applies to each axis on its own and in both directions: [0, -100, 0] passes, while [0, -101, 0]
// is refused as a whole.
constexpr float kGravityLimit = 100.0f;

using Numbers = std::array<float, 4>;

// Prints only the first `count` values, so a vector held in the four-wide array shows three
// numbers and not its filler.
std::string listed(const Numbers& values, std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i ? ", " : "") + TuningFile::number(values[i]);
    }
    return text + "]";
}

// Reads an array of `count` numbers, each within lo..hi, over the first `count` of `out`;
// anything else is logged and `out` keeps what it holds (the default).
void readNumbers(const TuningFile& file, const std::string& path, const nlohmann::json& value,
                 std::size_t count, float lo, float hi, Numbers& out) {
    // The length must match exactly: a colour given as three numbers, without alpha, is refused
    // and not filled up.
    bool good = value.is_array() && value.size() == count;
    // Reading into a copy makes the change all or nothing. For the colour [0.5, 2, 0, 1] the 0.5
    // is read before the 2 fails, yet `out` keeps its four old numbers.
    Numbers read = out;
    for (std::size_t i = 0; good && i < count; ++i) {
        good = value[i].is_number();
        if (good) {
            read[i] = value[i].get<float>();
            good = std::isfinite(read[i]) && read[i] >= lo && read[i] <= hi;
        }
    }
    if (!good) {
        file.complain(path, "'" + path + "' must be " + std::to_string(count) + " numbers from " +
                                TuningFile::number(lo) + " to " + TuningFile::number(hi) +
                                "; using " + listed(out, count));
        return;
    }
    out = read;
}

void readVector(const TuningFile& file, const std::string& path, const nlohmann::json& value,
                platform::Vector3& out) {
    // The fourth number is filler that a count of 3 leaves alone. The current vector goes in
    // first, so a refused value comes back out unchanged.
    Numbers numbers{out.x, out.y, out.z, 0.0f};
    readNumbers(file, path, value, 3, -kGravityLimit, kGravityLimit, numbers);
    out = platform::Vector3(numbers[0], numbers[1], numbers[2]);
}

void readColor(const TuningFile& file, const std::string& path, const nlohmann::json& value,
               platform::Color& out) {
    Numbers numbers{out.r, out.g, out.b, out.a};
    readNumbers(file, path, value, 4, 0.0f, 1.0f, numbers);
    out = platform::Color{numbers[0], numbers[1], numbers[2], numbers[3]};
}

void readFlag(const TuningFile& file, const std::string& path, const nlohmann::json& value,
              bool& out) {
    // Only the JSON words true and false pass; 0, 1 and "true" in quotes are refused.
    if (!value.is_boolean()) {
        file.complain(path,
                      "'" + path + "' must be true or false; using " + (out ? "true" : "false"));
        return;
    }
    out = value.get<bool>();
}

Emitter readEmitter(const TuningFile& file, const nlohmann::json& object, const std::string& path) {
    const Emitter defaults;
    Emitter emitter;
    file.readSection(object, path, kEmitterFields, emitter, defaults,
                     [&](const std::string& key, const nlohmann::json& value) {
                         const std::string keyPath = path + "." + key;
                         // Takes the keys that are not single numbers. The result says whether the
                         // key is known here, not whether its value was good: a refused colour
                         // still returns true, as it has been reported already.
                         if (key == "gravity") {
                             readVector(file, keyPath, value, emitter.gravity);
                         } else if (key == "colorStart") {
                             readColor(file, keyPath, value, emitter.colorStart);
                         } else if (key == "colorEnd") {
                             readColor(file, keyPath, value, emitter.colorEnd);
                         } else if (key == "additive") {
                             readFlag(file, keyPath, value, emitter.additive);
                         } else {
                             return false;
                         }
                         return true;
                     });
    return emitter;
}

platform::ParticleLook readLook(const TuningFile& file, const nlohmann::json& object,
                                const std::string& name) {
    platform::ParticleLook look;
    for (const auto& [key, value] : object.items()) {
        const std::string path = name + "." + key;
        if (key.starts_with("_")) {
            continue;
        }
        if (key == "loop") {
            readFlag(file, path, value, look.loop);
        } else if (key == "emitters") {
            // A refused "emitters" value leaves the list empty, so the complaint about a look
            // without emitters follows as well.
            if (!file.expectObject(value, path)) {
                continue;
            }
            // nlohmann::json keeps object keys sorted, so emitters are added in the order of their
            // names and not in the order of the file.
            for (const auto& [emitterName, emitter] : value.items()) {
                const std::string emitterPath = path + "." + emitterName;
                if (!emitterName.starts_with("_") && file.expectObject(emitter, emitterPath)) {
                    look.emitters.push_back(readEmitter(file, emitter, emitterPath));
                }
            }
        } else {
            platform::Log::Warning(file.at(path) + "unknown key '" + path + "' is ignored");
        }
    }
    // Such a look is still returned and defined under its name; it is reported but not left out.
    if (look.emitters.empty()) {
        file.complain(name, "look '" + name + "' has no emitters; it shows nothing");
    }
    return look;
}

}  // namespace

std::map<std::string, platform::ParticleLook> loadParticleLooks(const std::filesystem::path& path) {
    std::map<std::string, platform::ParticleLook> looks;
    const TuningFile file(path, "Particle looks");
    for (const auto& [name, value] : file.json().items()) {
        if (!name.starts_with("_") && file.expectObject(value, name)) {
            looks[name] = readLook(file, value, name);
        }
    }
    return looks;
}

void installParticleLooks(platform::World& world) {
    platform::ParticleLooks& library = platform::ParticleLooks::install(world);
    // Looks already in the library stop the reading, wherever they came from. While the library
    // stays empty, as after a file that gave no looks, a later call reads the file again.
    if (!library.empty()) {
        return;
    }
    const auto* assets = world.services().find<platform::AssetFolder>();
    // Without an AssetFolder service the file is looked for beside the city's configuration file.
    const std::filesystem::path file =
        assets ? assets->file("particles.json") : cityConfigFile().parent_path() / "particles.json";
    // The loop keeps the returned map alive to its end, and the non-const reference lets each look
    // be moved out of it; the name is a map key and stays const.
    for (auto& [name, look] : loadParticleLooks(file)) {
        library.define(name, std::move(look));
    }
}

}  // namespace scenes
