#pragma once

#include <string_view>

namespace game {

/// A host answer read as a decimal 32-bit integer: white space around it and one leading
/// sign allowed; 0 when it is empty, out of range or no such number.
int parseHostInteger(std::string_view text);

}  // namespace game
