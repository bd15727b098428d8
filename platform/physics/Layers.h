#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Number of physics layers; an object's layer is 0 to 31.
inline constexpr int kLayerCount = 32;
/// Layer of objects that queries with the default mask skip (trigger volumes live here).
inline constexpr int kIgnoreRaycastLayer = 2;
/// Mask of every layer.
inline constexpr int kAllLayers = ~0;
/// Mask queries use when given none: every layer but "Ignore Raycast".
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

/// Whether layer `layer` (0..31) is in the mask `mask`.
constexpr bool layerInMask(int mask, int layer) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

/// A set of layers, bit n standing for layer n. Converts to and from a plain int mask.
struct LayerMask {
    int value = 0;  ///< the layer bits

    constexpr LayerMask() = default;
    /// A mask with these bits.
    constexpr LayerMask(int bits) : value(bits) {}
    /// The layer bits.
    constexpr operator int() const { return value; }

    /// Number of the layer with this name, or −1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// Name of a layer; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    /// Mask of the named layers. Unknown names are logged and contribute nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return (0 | ... | maskOf(std::string_view(names)));
    }
    /// Names a layer that has no built-in name (the built-in ones are 0, 1, 2, 4 and 5).
    /// Refuses, with a log line, a built-in layer, a number outside 0..31, an empty name or a
    /// name another layer already has.
    static bool SetLayerName(int layer, std::string name);

  private:
    static int maskOf(std::string_view name);
};

}  // namespace platform
