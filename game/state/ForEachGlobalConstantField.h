#pragma once

#include "game/state/GlobalConstant.h"

namespace game {

/// Calls `visitor(name, field)` for every field of `GlobalConstant` in declared order, with
/// the field's name as a C string and a mutable reference to it (bool&, int& or float&).
/// Used by the state dump and the developer overlay.
template <typename Visitor>
void forEachGlobalConstantField(Visitor&& visitor) {
#define KC_GLOBAL_CONSTANT_VISIT(type, name, initial) visitor(#name, GlobalConstant::name);
    KC_GLOBAL_CONSTANT_FIELDS(KC_GLOBAL_CONSTANT_VISIT)
#undef KC_GLOBAL_CONSTANT_VISIT
}

}  // namespace game
