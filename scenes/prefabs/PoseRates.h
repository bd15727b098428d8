#pragma once

#include "platform/render/ViewDetail.h"

namespace scenes {

/// How often figures far from the main camera, or behind it, are posed: nobody can tell a
/// far or unseen figure's limbs move in steps. The defaults are the shipped ones
/// (`assets/poses.json`, documented in `assets/poses.md`).
using PoseRates = platform::ViewDetailRates;

}  // namespace scenes
