#pragma once

#include <memory>

#include "platform/core/Services.h"
#include "scenes/prefabs/BodyMotions.h"
#include "scenes/prefabs/PoseRates.h"

namespace scenes {

/// The whole-body posing a scene's figures take as they wake, among the world's services; a
/// world without it keeps the built-in values.
struct BodyPoseTable : platform::Service {
    PoseRates rates;                             ///< how often far and unseen figures are posed
    std::shared_ptr<const BodyMotions> motions;  ///< the whole-body motions; null for the built-in
};

}  // namespace scenes
