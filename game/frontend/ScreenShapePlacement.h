#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace game {

/// Puts its object at one local position (and, if asked, rotation) on screens wider than tall
/// and at another on portrait screens: a 3D item shown beside a side column on a wide screen
/// sits above that column on a phone held upright, where the view is too narrow beside it,
/// and a camera viewpoint framing a character off-centre frames it whole and centred.
class ScreenShapePlacement : public platform::Behaviour {
  public:
    platform::Vector3 landscape{0.0f, 0.0f, 0.0f};  ///< local position, width ≥ height
    platform::Vector3 portrait{0.0f, 0.0f, 0.0f};   ///< local position, height > width
    bool placesRotation = false;                    ///< also sets the local rotation below
    platform::Quaternion landscapeRotation = platform::kIdentity;  ///< width ≥ height
    platform::Quaternion portraitRotation = platform::kIdentity;   ///< height > width

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace game
