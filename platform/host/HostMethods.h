#pragma once

#include <string_view>
#include <vector>

#include "platform/host/HostBridge.h"

namespace platform::host {

/// Kinds of host method parameter.
enum class HostParameter { Int, String };

/// One public method of the host activity: its name, its parameter list (overloads share a
/// name and differ here) and whether it returns a string.
struct HostMethod {
    std::string_view name;                  ///< exact, case-sensitive
    std::vector<HostParameter> parameters;  ///< in declared order
    bool returnsString;                     ///< a query; otherwise it returns nothing
};

/// Every method the host activity offers the game.
const std::vector<HostMethod>& hostMethods();

/// The method that takes exactly these arguments and returns a string or nothing as asked;
/// raises `HostError` naming the mismatch when the host has none, as the Android side does.
const HostMethod& resolveHostMethod(std::string_view name, const HostArguments& args,
                                    bool returnsString);

}  // namespace platform::host
