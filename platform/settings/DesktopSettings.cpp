/*
 * Translates between the text entries of an IniFile and the typed fields of DesktopSettings
 * through one table of keys. Each row pairs a section and key name with a reader that checks the
 * text and a writer that formats the field. Reading, writing and the text of a new file all go
 * through that table, so a row added there takes effect in all three. A reader changes its field
 * only when it accepts the text; otherwise it returns the wording that readSettings puts into its
 * message. Separate functions turn the automatic quality and multisampling choices into concrete
 * values.
 */
#include "platform/settings/DesktopSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace platform {
namespace {

// The whole text has to be the number. from_chars stops at the first character it cannot use, so
// 12px leaves end short of the text's end and is refused, as are a leading plus sign and a value
// too large for int.
std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Works as parseInt does, but also has to turn away inf and nan, which from_chars accepts as
// floats.
std::optional<float> parseFloat(const std::string& text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatFloat(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "0";
}

// One key of the file: how it reads its text into the settings (returning what it takes
// when the text is not acceptable) and how it writes the settings' value back.
struct Key {
    const char* section;
    const char* name;
    std::function<std::optional<std::string>(DesktopSettings&, const std::string&)> read;
    std::function<std::string(const DesktopSettings&)> write;
};

Key boolKey(const char* section, const char* name, bool DesktopSettings::*field) {
    return {section, name,
            [field](DesktopSettings& s, const std::string& text) -> std::optional<std::string> {
                // The match is exact and case-sensitive, so True, yes and 1 are refused and the
                // field keeps its value.
                if (text == "true" || text == "false") {
                    s.*field = text == "true";
                    return std::nullopt;
                }
                return "true or false";
            },
            [field](const DesktopSettings& s) { return std::string(s.*field ? "true" : "false"); }};
}

Key intKey(const char* section, const char* name, int DesktopSettings::*field, int low, int high) {
    return {section, name,
            [=](DesktopSettings& s, const std::string& text) -> std::optional<std::string> {
                // Both bounds are accepted, and a value outside them is refused, not clamped: with
                // the range 640 to 16384, width = 500 leaves the field at its default of 1280
                // instead of raising it to 640.
                if (auto value = parseInt(text); value && *value >= low && *value <= high) {
                    s.*field = *value;
                    return std::nullopt;
                }
                return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
            },
            [field](const DesktopSettings& s) { return std::to_string(s.*field); }};
}

Key floatKey(const char* section, const char* name, float DesktopSettings::*field, float low,
             float high) {
    return {section, name,
            [=](DesktopSettings& s, const std::string& text) -> std::optional<std::string> {
                // The text is parsed to float before the comparison, so 0.1 equals the bound 0.1f
                // and passes as the lowest mouse sensitivity.
                if (auto value = parseFloat(text); value && *value >= low && *value <= high) {
                    s.*field = *value;
                    return std::nullopt;
                }
                return "a number from " + formatFloat(low) + " to " + formatFloat(high);
            },
            [field](const DesktopSettings& s) { return formatFloat(s.*field); }};
}

// A key whose value is one of a few words, each standing for a value of the field.
template <class T>
Key choiceKey(const char* section, const char* name, T DesktopSettings::*field,
              std::vector<std::pair<std::string, T>> words) {
    // Both lambdas hold their own copy of words, because they live on in the static table after
    // this parameter is gone.
    return {section, name,
            [=](DesktopSettings& s, const std::string& text) -> std::optional<std::string> {
                // Gathers the words that did not match, so a text matching none leaves the full
                // list for the message, such as "one of auto, 0, 2, 4, 8".
                std::string all;
                for (const auto& [word, value] : words) {
                    if (word == text) {
                        s.*field = value;
                        return std::nullopt;
                    }
                    all += (all.empty() ? "" : ", ") + word;
                }
                return "one of " + all;
            },
            [=](const DesktopSettings& s) {
                for (const auto& [word, value] : words) {
                    if (value == s.*field) {
                        return word;
                    }
                }
                // A field value that has no word is written as the first one, so msaaSamples = 3
                // would be saved as auto. The list must therefore not be empty.
                return words.front().first;
            }};
}

const std::vector<Key>& keys() {
    using S = DesktopSettings;
    // Built on the first call and shared from then on. The row order is also the order in which a
    // new file gets its sections and the keys within them.
    static const std::vector<Key> table = {
        choiceKey<WindowMode>("display", "mode", &S::windowMode,
                              {{"windowed", WindowMode::Windowed},
                               {"borderless", WindowMode::Borderless},
                               {"fullscreen", WindowMode::FullScreen}}),
        intKey("display", "width", &S::width, 640, 16384),
        intKey("display", "height", &S::height, 360, 16384),
        boolKey("display", "vsync", &S::vSync),
        intKey("display", "fps_cap", &S::frameRateCap, 0, 1000),
        choiceKey<int>("display", "msaa", &S::msaaSamples,
                       {{"auto", -1}, {"0", 0}, {"2", 2}, {"4", 4}, {"8", 8}}),
        choiceKey<int>("display", "quality", &S::quality,
                       {{"auto", -1}, {"low", 0}, {"medium", 1}, {"high", 2}}),
        floatKey("controls", "mouse_sensitivity", &S::mouseSensitivity, 0.1f, 5.0f),
        boolKey("controls", "invert_mouse_y", &S::invertMouseY),
        floatKey("audio", "master_volume", &S::masterVolume, 0.0f, 1.0f),
        floatKey("audio", "music_volume", &S::musicVolume, 0.0f, 1.0f),
        floatKey("audio", "effects_volume", &S::effectsVolume, 0.0f, 1.0f),
        boolKey("focus", "pause_on_focus_loss", &S::pauseOnFocusLoss),
        boolKey("focus", "mute_on_focus_loss", &S::muteOnFocusLoss),
    };
    return table;
}

}  // namespace

DesktopSettings readSettings(const IniFile& file, std::vector<IniProblem>& problems) {
    // Starting from the defaults means a missing or refused key needs no further step, since its
    // field already holds the right value.
    DesktopSettings settings;
    const DesktopSettings defaults;
    for (const Key& key : keys()) {
        const auto text = file.get(key.section, key.name);
        if (!text) {
            continue;
        }
        if (auto wanted = key.read(settings, *text)) {
            problems.push_back({file.lineOf(key.section, key.name),
                                std::string(key.section) + "." + key.name + " = " + *text +
                                    ": needs " + *wanted + "; using " + key.write(defaults)});
        }
    }
    return settings;
}

void writeSettings(const DesktopSettings& settings, IniFile& file) {
    for (const Key& key : keys()) {
        file.set(key.section, key.name, key.write(settings));
    }
}

std::string newSettingsText(const DesktopSettings& settings) {
    std::vector<IniProblem> ignored;
    // The parsed comment lines give writeSettings a file to extend. None of the keys exists yet,
    // so each set call appends, adding a section heading the first time a section comes up.
    IniFile file = IniFile::parse(
        "# Kestrel City settings: [section] headings and key = value lines; '#' starts a\n"
        "# comment line. The game rewrites the keys it knows and keeps every other line.\n"
        "# Keys, their values and defaults: docs/settings.md in the source.\n",
        ignored);
    writeSettings(settings, file);
    return file.text();
}

int qualityForMemory(int memoryMb) {
    // Both limits are exclusive: 2049 gives 2, 2048 and 1501 give 1, and 1500 gives 0. A memory
    // size of 0 ends at the low preset as well.
    if (memoryMb > 2048) {
        return 2;
    }
    return memoryMb > 1500 ? 1 : 0;
}

int multisampleSamples(int setting, bool softwareRenderer) {
    // An explicit choice wins even on a software renderer: 8 stays 8 there, and only a negative
    // setting looks at the renderer.
    if (setting >= 0) {
        return setting;
    }
    return softwareRenderer ? 0 : 4;
}

}  // namespace platform
