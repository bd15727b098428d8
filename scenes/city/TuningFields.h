#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/Log.h"

namespace scenes {

/// One value of an author's tuning table: its JSON key, the member it fills and the range it
/// must keep.
template <class Config>
struct TuningField {
    const char* key;
    std::variant<int Config::*, float Config::*> member;
    double lo;
    double hi;
};

/// Reads `value` into the field's member of `config`, keeping the default (with a log line
/// starting with `prefix`) on a wrong type; whole numbers out of int's range read as the
/// largest int, so the range check refuses them.
template <class Config>
void readTuningField(const TuningField<Config>& field, const nlohmann::json& value, Config& config,
                     const std::string& prefix) {
    if (!value.is_number()) {
        platform::Log::Error(prefix + "'" + field.key + "' must be a number; keeping the default");
        return;
    }
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(config.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                if (!value.is_number_integer()) {
                    platform::Log::Error(prefix + "'" + field.key +
                                         "' must be a whole number; keeping the default");
                    return;
                }
                const auto n = value.get<long long>();
                config.*member =
                    n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()
                        ? std::numeric_limits<int>::max()
                        : static_cast<int>(n);
            } else {
                config.*member = value.get<float>();
            }
        },
        field.member);
}

/// Puts the field's member of `config` back to its value in `defaults` when it is outside the
/// field's range, with a log line starting with `what` ("City config"); `key` names the value
/// in that line (the field's own key when null).
template <class Config>
void checkTuningRange(const TuningField<Config>& field, Config& config, const Config& defaults,
                      const std::string& what, const char* key = nullptr) {
    std::visit(
        [&](auto member) {
            const double v = static_cast<double>(config.*member);
            // Written so that NaN fails the test as well.
            if (!(v >= field.lo && v <= field.hi)) {
                platform::Log::Error(what + ": '" + (key ? key : field.key) +
                                     "' = " + std::to_string(v) + " is outside " +
                                     std::to_string(field.lo) + " to " + std::to_string(field.hi) +
                                     "; using " + std::to_string(defaults.*member));
                config.*member = defaults.*member;
            }
        },
        field.member);
}

/// Puts every member of `config` outside its field's range back to its default, each with a
/// log line starting with `what` ("City config").
template <class Config, std::size_t N>
void checkTuningRanges(const TuningField<Config> (&fields)[N], Config& config, const char* what) {
    const Config defaults;
    for (const TuningField<Config>& field : fields) {
        checkTuningRange(field, config, defaults, what);
    }
}

}  // namespace scenes
