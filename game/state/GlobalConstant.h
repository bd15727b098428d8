#pragma once

#include "game/state/GlobalConstantFields.h"

namespace game {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the record holds 32-bit ints and floats");

/// The process-wide game-state record: tuning values, live play state and one-shot signals,
/// read and written directly by every component. It lives for the whole process, is never
/// saved and is not reset when a scene loads; each component resets what it needs at its
/// own start. Main thread only.
struct GlobalConstant {
#define KC_GLOBAL_CONSTANT_DECLARE(type, name, initial) static inline type name = initial;
    KC_GLOBAL_CONSTANT_FIELDS(KC_GLOBAL_CONSTANT_DECLARE)
#undef KC_GLOBAL_CONSTANT_DECLARE
};

}  // namespace game
