#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class MeshRenderer;
class Rigidbody;
}  // namespace platform

namespace scenes {

/// Lets a street prop be drawn with the city's merged geometry while it stands, and on its
/// own once it is knocked over. While its rigid body is kinematic the static `standing`
/// renderer shows it; as soon as something turns the body dynamic it switches to the
/// movable `moving` renderer, once. It listens to the body rather than asking every step:
/// a city has over a thousand props.
class StreetPropLook : public platform::Behaviour {
  public:
    platform::Ref<platform::Rigidbody> body;         ///< the prop's body
    platform::Ref<platform::MeshRenderer> standing;  ///< static, merged into a batch
    platform::Ref<platform::MeshRenderer> moving;    ///< movable, off until the prop falls

    void Start() override;

  private:
    void followBody();
};

}  // namespace scenes
