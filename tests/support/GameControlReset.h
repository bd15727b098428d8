#pragma once

namespace testing_support {

/// Puts the process-wide control values of `GameControl` back to a fresh process's state and
/// removes the vehicle kit's driving-input source.
void restoreGameControlInitialValues();

}  // namespace testing_support
