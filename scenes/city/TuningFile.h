#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/city/TuningFields.h"

namespace scenes {

/// The line on which each object key of a JSON text stands, by its path of keys joined with
/// dots ("cars.Van.engine.maxTorque"), so log lines about a value can say where it is. An
/// array's elements count as keys numbered from 0 ("motions.kick.layers.2.by.0"); a key
/// written twice keeps its first line.
class JsonKeyLines {
  public:
    JsonKeyLines() = default;
    explicit JsonKeyLines(const std::string& text) { scan(text); }

    /// The line (from 1) of the key at `path`, or 0 when the text has no such key.
    int line(const std::string& path) const {
        const auto found = lines_.find(path);
        return found == lines_.end() ? 0 : found->second;
    }

  private:
    struct Level {
        std::string path;  // of the object or array opened here
        bool array = false;
        int element = 0;           // in an array: the number of the element being read
        bool elementSeen = false;  // whether that element's first character was met
    };

    static std::string elementPath(const Level& array) {
        return (array.path.empty() ? std::string() : array.path + ".") +
               std::to_string(array.element);
    }

    void scan(const std::string& text) {
        std::vector<Level> levels;
        std::string pendingKey;  // the key whose value comes next
        bool keyed = false;
        int line = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (!levels.empty() && levels.back().array && !levels.back().elementSeen && !blank &&
                c != ',' && c != ']') {
                levels.back().elementSeen = true;
                lines_.emplace(elementPath(levels.back()), line);
            }
            if (c == '\n') {
                ++line;
            } else if (c == '"') {
                const int startLine = line;
                std::string word = readString(text, i, line);
                if (!levels.empty() && !levels.back().array && followedByColon(text, i + 1)) {
                    pendingKey =
                        levels.back().path.empty() ? word : levels.back().path + "." + word;
                    keyed = true;
                    lines_.emplace(pendingKey, startLine);
                }
            } else if (c == '{' || c == '[') {
                // The document itself has the empty path; what stands in an array is named by
                // its number.
                const std::string path =
                    keyed ? pendingKey
                          : (levels.empty() ? std::string()
                                            : (levels.back().array ? elementPath(levels.back())
                                                                   : std::string("[]")));
                levels.push_back({path, c == '['});
                keyed = false;
            } else if (c == '}' || c == ']') {
                if (!levels.empty()) {
                    levels.pop_back();
                }
                keyed = false;
            } else if (c == ',') {
                keyed = false;
                if (!levels.empty() && levels.back().array) {
                    ++levels.back().element;
                    levels.back().elementSeen = false;
                }
            }
        }
    }

    // Reads the string whose opening quote is at `i`, leaving `i` on its closing quote.
    static std::string readString(const std::string& text, std::size_t& i, int& line) {
        std::string word;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                ++i;
            }
            if (text[i] == '\n') {
                ++line;
            }
            word += text[i];
        }
        return word;
    }

    static bool followedByColon(const std::string& text, std::size_t from) {
        while (from < text.size() && (text[from] == ' ' || text[from] == '\t' ||
                                      text[from] == '\r' || text[from] == '\n')) {
            ++from;
        }
        return from < text.size() && text[from] == ':';
    }

    std::map<std::string, int> lines_;
};

/// An author's tuning file being read: its name for log lines, its JSON and the line of each
/// key. Every complaint about it says "<what> <file>:<line>: ...".
class TuningFile {
  public:
    /// Reads and parses `file`; a missing, unreadable or malformed file, or one that is not a
    /// JSON object, is logged (saying the built-in values are used) and `ok()` is false.
    TuningFile(const std::filesystem::path& file, std::string what)
        : file_(file.string()), what_(std::move(what)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            platform::Log::Error(what_ + " " + file_ +
                                 ": cannot be read; using the built-in values");
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        json_ = nlohmann::json::parse(text.str(), nullptr, false);
        if (json_.is_discarded() || !json_.is_object()) {
            platform::Log::Error(what_ + " " + file_ +
                                 ": is not a JSON object; using the built-in values");
            json_ = nlohmann::json::object();
            return;
        }
        lines_ = JsonKeyLines(text.str());
        ok_ = true;
    }

    /// Whether the file was read as a JSON object.
    bool ok() const { return ok_; }
    /// The whole document (an empty object when it could not be read).
    const nlohmann::json& json() const { return json_; }

    /// "<what> <file>:<line>: " for the key at `path` (without the line when it is unknown).
    std::string at(const std::string& path) const {
        const int line = lines_.line(path);
        return what_ + " " + file_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": ";
    }

    /// Logs a complaint about the value at `path`.
    void complain(const std::string& path, const std::string& text) const {
        platform::Log::Error(at(path) + text);
    }

    /// Whether `value` at `path` is an object; logs it when it is not.
    bool expectObject(const nlohmann::json& value, const std::string& path) const {
        if (value.is_object()) {
            return true;
        }
        complain(path, "'" + path + "' must be an object; keeping the built-in values");
        return false;
    }

    /// Reads the numbers of `object` (found at `path`, "" for the top) into `config` through
    /// `fields`. Each value of the wrong type or outside its range keeps or gets its value in
    /// `defaults`, with a log line; keys starting with `_` are comments; any other key goes to
    /// `other`, and is logged as unknown when `other` does not take it.
    template <class Config, std::size_t N>
    void readSection(
        const nlohmann::json& object, const std::string& path,
        const TuningField<Config> (&fields)[N], Config& config, const Config& defaults,
        const std::function<bool(const std::string&, const nlohmann::json&)>& other = {}) const {
        for (const auto& [key, value] : object.items()) {
            if (key.starts_with("_")) {
                continue;
            }
            const std::string keyPath = path.empty() ? key : path + "." + key;
            const TuningField<Config>* field = nullptr;
            for (const TuningField<Config>& f : fields) {
                if (key == f.key) {
                    field = &f;
                }
            }
            if (field) {
                readNumber(*field, keyPath, value, config, defaults);
            } else if (!other || !other(key, value)) {
                platform::Log::Warning(at(keyPath) + "unknown key '" + keyPath + "' is ignored");
            }
        }
    }

    /// `v` as a log line shows it ("4.5", not "4.500000").
    static std::string number(double v) {
        std::ostringstream text;
        text << v;
        return text.str();
    }

  private:
    template <class Config>
    void readNumber(const TuningField<Config>& field, const std::string& keyPath,
                    const nlohmann::json& value, Config& config, const Config& defaults) const {
        const bool whole = std::holds_alternative<int Config::*>(field.member);
        if (!value.is_number() || (whole && !value.is_number_integer())) {
            const double fallback = std::visit(
                [&](auto member) { return static_cast<double>(defaults.*member); }, field.member);
            complain(keyPath, "'" + keyPath + "' must be " +
                                  (whole ? "a whole number" : "a number") + "; using " +
                                  number(fallback));
            std::visit([&](auto member) { config.*member = defaults.*member; }, field.member);
            return;
        }
        TuningField<Config> named = field;
        named.key = keyPath.c_str();
        readTuningField(named, value, config, at(keyPath));
        std::string where = at(keyPath);
        where.resize(where.size() - 2);  // checkTuningRange adds its own ": "
        checkTuningRange(named, config, defaults, where);
    }

    std::string file_;
    std::string what_;
    nlohmann::json json_ = nlohmann::json::object();
    JsonKeyLines lines_;
    bool ok_ = false;
};

}  // namespace scenes
