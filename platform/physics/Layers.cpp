/*
 * Maps layer numbers to names and back through one shared table of 32 entries, in which an empty
 * string marks an unnamed layer. SetLayerName is the only writer once the table is built and keeps
 * names unique, so NameToLayer has at most one match; maskOf turns a name into the bit that
 * GetMask combines.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Layer names are project settings shared by every world of the process, like tags.
std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

bool builtIn(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed layer, such as 3.
    if (name.empty()) {
        return -1;
    }
    const auto& table = names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (table[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return names()[static_cast<std::size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " cannot be named: layers are 0 to 31");
        return false;
    }
    if (builtIn(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is built in as \"" + LayerToName(layer) +
                   "\" and cannot be renamed");
        return false;
    }
    if (name.empty()) {
        Log::Error("Layer " + std::to_string(layer) + " cannot be given an empty name");
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is allowed; only a clash with another layer is
    // refused.
    if (existing >= 0 && existing != layer) {
        Log::Error("Layer name \"" + name + "\" is already used by layer " +
                   std::to_string(existing));
        return false;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerMask::maskOf(std::string_view name) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
        Log::Warning("LayerMask.GetMask: no layer is named \"" + std::string(name) + "\"");
        return 0;
    }
    // Water, layer 4, gives 16, and GetMask of Default and Water gives 1 | 16 = 17. The shift is
    // unsigned so that layer 31 can use the top bit.
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

}  // namespace platform
