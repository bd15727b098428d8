#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace scenes {

/// A figure's physics bones: an inactive hierarchy of rigid bodies joined by character
/// joints, each drawing the same part as the model bone it stands for. Switching it on copies
/// the model's current pose into the bones, hides the model and lets the bones fall.
class Ragdoll : public platform::Behaviour {
  public:
    /// A model bone and the physics bone that takes its place.
    struct Link {
        platform::Ref<platform::Transform> source;
        platform::Ref<platform::Transform> bone;
    };

    std::vector<Link> links;                        ///< parents before children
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
