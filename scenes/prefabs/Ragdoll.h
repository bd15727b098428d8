#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace scenes {

/// A figure's physics bones: rigid bodies joined by character joints under an inactive root,
/// drawing the figure's skin in their place. The bones are made the first time it switches on
/// (a figure that never falls never pays for them); switching on copies the model's current
/// pose into the bones, hides the model and lets the bones fall.
class Ragdoll : public platform::Behaviour {
  public:
    /// A model bone and the physics bone that takes its place.
    struct Link {
        platform::Ref<platform::Transform> source;
        platform::Ref<platform::Transform> bone;
    };

    std::vector<Link> links;  ///< the physics bones, parents before children
    /// Transforms without bodies riding on the physics bones (neck, hands, feet), placed as
    /// their model bones stand when the ragdoll switches on, so the skin keeps their pose.
    std::vector<Link> attached;
    /// Makes the bones into `bonesRoot` and fills `links` and `attached`; run by the first
    /// `SwitchOn` while there are no links.
    std::function<void(Ragdoll&)> makeBones;
    platform::Ref<platform::GameObject> bonesRoot;  ///< holds the bones; inactive until used
    platform::Ref<platform::GameObject> model;      ///< the animated figure the bones replace

    /// Puts every bone at the world pose of its model bone.
    void CopyPose();
    /// Copies the pose, hides the model and activates the bones (once; later calls do nothing).
    void SwitchOn();
    /// Whether the bones have taken over.
    bool isOn() const { return on_; }

    const platform::OperationTable* operations() const override;

  private:
    bool on_ = false;
};

}  // namespace scenes
