#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

/// The interface font the game ships, relative to its asset folder.
inline constexpr const char* kShippedFontFile = "fonts/DejaVuSans.ttf";

/// The directories fonts are usually installed in, most personal first:
/// `$XDG_DATA_HOME/fonts` (or `~/.local/share/fonts`), `~/.fonts`, then `DIR/fonts` for each
/// entry of `$XDG_DATA_DIRS` (or `/usr/local/share` and `/usr/share`).
std::vector<std::string> defaultFontDirectories();

/// The first regular file named `fileName` directly in one of `directories` or in one of
/// their usual sub-folders (`truetype/dejavu`, `truetype`, `TTF`, `dejavu`, ...).
std::optional<std::string> findFontFile(std::string_view fileName,
                                        const std::vector<std::string>& directories);

/// The font files to try for the interface, best first: `shippedFont` (when given and
/// present), then DejaVu Sans as installed in one of `directories`. What is missing is
/// logged; an empty list means the built-in font.
std::vector<std::string> interfaceFontFiles(const std::string& shippedFont,
                                            const std::vector<std::string>& directories);

}  // namespace platform::ui
