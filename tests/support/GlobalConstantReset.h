#pragma once

namespace testing_support {

/// Puts every field of `GlobalConstant` back to its initial value, so tests start from
/// the state a fresh process has.
void restoreGlobalConstantInitialValues();

}  // namespace testing_support
