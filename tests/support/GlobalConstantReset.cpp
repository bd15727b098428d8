/*
 * Expands the field list macro into one assignment per field, so fields added to that list are
 * reset too.
 */
#include "tests/support/GlobalConstantReset.h"

#include "game/state/GlobalConstant.h"

namespace testing_support {

void restoreGlobalConstantInitialValues() {
#define KC_GLOBAL_CONSTANT_RESTORE(type, name, initial) game::GlobalConstant::name = initial;
    KC_GLOBAL_CONSTANT_FIELDS(KC_GLOBAL_CONSTANT_RESTORE)
#undef KC_GLOBAL_CONSTANT_RESTORE
}

}  // namespace testing_support
