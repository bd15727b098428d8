#pragma once

#include <vector>

#include "platform/input/ActionBindings.h"
#include "platform/settings/IniFile.h"

namespace platform {

/// Sets `bindings` from the `[bindings]` section of `file`: `ACTION = KEY`,
/// `ACTION.alt = KEY`, `ACTION.pad = PADINPUT` (names as `bindingName` writes them, empty for
/// unbound). A missing key keeps the default; an unknown name or an input bound twice is
/// reported in `problems`, and the slot keeps its default or stays unbound.
void readBindings(const IniFile& file, ActionBindings& bindings, std::vector<IniProblem>& problems);

/// Writes every slot of `bindings` into the `[bindings]` section of `file`.
void writeBindings(const ActionBindings& bindings, IniFile& file);

}  // namespace platform
