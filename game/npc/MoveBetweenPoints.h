#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace game {

/// Moves its object to and fro along a straight line, between `pointA` and `pointB` (world
/// space), at `speed`, facing the way it goes: a jogger in the park, a swinging sign.
class MoveBetweenPoints : public platform::Behaviour {
  public:
    platform::Vector3 pointA{0.0f};  ///< one end
    platform::Vector3 pointB{0.0f};  ///< the other end
    float speed = 2.0f;              ///< m/s
    bool faceTheWay = true;          ///< turn the object to face where it goes

    void Update() override;

    /// Whether it is on its way to `pointB`.
    bool headingToB() const { return towardB_; }

  private:
    bool towardB_ = true;
};

}  // namespace game
