#pragma once

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

/// Runs one callback of game code; an exception is logged and the frame goes on, as a
/// component engine keeps running past a failing script.
template <class Fn>
void guarded(const char* what, const GameObject& object, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + object.name() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + object.name() + " failed");
    }
}

}  // namespace platform
