/*
 * Keeps one bridge pointer for the whole process and formats argument lists as text. The pointer
 * is not owned: use replaces it without deleting the old bridge, obtain throws on null, and
 * current leaves that test to its caller.
 */
#include "platform/host/HostBridge.h"

namespace platform::host {
namespace {

HostBridge*& installed() {
    static HostBridge* bridge = nullptr;
    return bridge;
}

}  // namespace

void HostActivity::use(HostBridge* bridge) {
    installed() = bridge;
}

HostBridge& HostActivity::obtain() {
    if (HostBridge* bridge = installed()) {
        return *bridge;
    }
    throw HostError("no host activity is running (the game runs without an Android side)");
}

HostBridge* HostActivity::current() {
    return installed();
}

std::string describeArguments(const HostArguments& args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        if (const auto* number = std::get_if<std::int32_t>(&args[i])) {
            text += std::to_string(*number);
        } else {
            // HostArgument has two alternatives, so what is not a number is a string.
            text += "\"" + std::get<std::string>(args[i]) + "\"";
        }
    }
    return text + ")";
}

}  // namespace platform::host
