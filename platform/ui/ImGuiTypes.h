#pragma once

// Conversions between our types and Dear ImGui's; included only by this folder's sources.

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/render/Color.h"

namespace platform::ui {

/// A GL texture name as ImGui carries it (0 is no texture).
inline ImTextureID toTextureId(std::uint32_t glName) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(glName));
}

/// ImGui's packed colour, each channel clamped to [0, 1].
inline ImU32 toImColor(const Color& c) {
    auto channel = [](float v) {
        return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

/// ImGui's vector.
inline ImVec2 toImVec(Vector2 v) {
    return {v.x, v.y};
}

}  // namespace platform::ui
