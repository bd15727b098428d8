#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"

namespace game {

/// Where the scene's guide arrow starts, put among the world's services by a scene whose
/// story decides it: `first` is the point to head for, none once the story is over. Without
/// it the arrow starts on the object tagged "targetPoint".
struct GuideStart final : platform::Service {
    platform::Ref<platform::Transform> first;
};

/// The guide arrow over the player character: every frame it turns toward the current
/// mission target, at most `speed` radians per second (at the default it points at the
/// target in every ordinary frame), and keeps the arrow hidden while there is no target and
/// after game over. It also shows and hides the delivery bag the character carries.
class ArrowManager : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;  ///< mission target; at start the "targetPoint"
    platform::Ref<platform::GameObject> arrow;  ///< the arrow model (scene author)
    platform::Ref<platform::GameObject> bag;    ///< the delivery bag model (scene author)
    float speed = 200.0f;                       ///< turning rate, radians per second

    /// Takes the scene's `GuideStart`, or else the object tagged "targetPoint", as the first
    /// target.
    void Start() override;
    /// Turns the arrow toward the target.
    void Update() override;
    /// Shows the delivery bag.
    void BagOn();
    /// Hides the delivery bag.
    void BagOf();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
