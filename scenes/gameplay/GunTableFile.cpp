/*
 * Lays the author's gun file over the built-in gun table. loadGunTable starts from a default table
 * and sends the file's top-level sections to readGun, so a gun the file does not mention keeps its
 * built-in values. Numeric fields are checked against the ranges in kFields, while the sound,
 * being a name, goes through a callback.
 */
#include "scenes/gameplay/GunTableFile.h"

#include <string>

#include "scenes/city/TuningFile.h"
#include "scenes/gameplay/SoundFileName.h"

namespace scenes {
namespace {

using game::GunTuning;
using Field = TuningField<GunTuning>;

// Rates stay above one physics step and below what a player would wait for; forces keep a
// projectile's first step within a city block.
const Field kFields[] = {
    {"fireRate", &GunTuning::fireRate, 0.02, 5},     {"spread", &GunTuning::spread, 0, 30},
    {"pellets", &GunTuning::pellets, 1, 20},         {"magazine", &GunTuning::magazine, 1, 200},
    {"reloadTime", &GunTuning::reloadTime, 0.1, 10}, {"force", &GunTuning::force, 0, 50000},
    {"pitch", &GunTuning::pitch, 0.25, 4},           {"volume", &GunTuning::volume, 0, 1},
};

void readGun(const TuningFile& file, const std::string& path, const nlohmann::json& section,
             GunTuning& gun) {
    if (!file.expectObject(section, path)) {
        return;
    }
    // A copy taken before reading, because `gun` is changed in place while the fallback values
    // must stay the built-in ones.
    const GunTuning defaults = gun;
    file.readSection(section, path, kFields, gun, defaults,
                     [&](const std::string& key, const nlohmann::json& value) {
                         // Returning false leaves the key to the section reader. A bad sound still
                         // returns true below, because the key is known and its complaint has
                         // already been logged.
                         if (key != "sound") {
                             return false;
                         }
                         const std::string keyPath = path + ".sound";
                         if (value.is_string() && isPlainSoundName(value.get<std::string>())) {
                             gun.sound = value.get<std::string>();
                         } else {
                             file.complain(keyPath, "'" + keyPath +
                                                        "' must be a .wav file name of the "
                                                        "sound folder; using " +
                                                        defaults.sound);
                         }
                         return true;
                     });
}

}  // namespace

game::GunTable loadGunTable(const std::filesystem::path& path) {
    game::GunTable table;
    const TuningFile file(path, "Gun table");
    for (const auto& [key, value] : file.json().items()) {
        // Keys such as "_note" are passed over without a log line, so the file can carry remarks.
        if (key.starts_with("_")) {
            continue;
        }
        if (key == "characters") {
            readGun(file, key, value, table.character);
            continue;
        }
        GunTuning* gun = nullptr;
        // Guns are matched by the name in the built-in table, so the file can retune a gun but not
        // add one. The name is not a tunable field, so reading one section cannot change which gun
        // a later key finds.
        for (GunTuning& each : table.player) {
            if (key == each.name) {
                gun = &each;
            }
        }
        if (gun) {
            readGun(file, key, value, *gun);
        } else {
            platform::Log::Warning(file.at(key) + "unknown gun '" + key + "' is ignored");
        }
    }
    return table;
}

}  // namespace scenes
