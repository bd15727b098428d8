#pragma once

#include <optional>

#include "platform/core/Services.h"
#include "platform/math/Math.h"

namespace scenes {

/// One upper-body pose: the arms' joint angles over their rest rotations (local Euler angles
/// in degrees, as the figure's other poses), and what it does to the head.
struct ArmPose {
    platform::Vector3 upperArmR{0.0f};  ///< right shoulder
    platform::Vector3 lowerArmR{0.0f};  ///< right elbow
    platform::Vector3 upperArmL{0.0f};  ///< left shoulder
    platform::Vector3 lowerArmL{0.0f};  ///< left elbow
    std::optional<float> headPitch;     ///< the head's pitch, when the pose sets it
    std::optional<float> headYaw;       ///< the head's yaw, when the pose sets it
    float leftArmBob = 0.0f;  ///< swing of the left shoulder's pitch, twice per clip, degrees
};

/// The poses the upper-body layer lays over the legs' motion (`assets/poses.json`,
/// documented in `assets/poses.md`); the defaults are the shipped ones.
struct ArmPoses {
    /// One straight arm level with the shoulder; the other hangs.
    ArmPose pistolAim{{-90.0f, 0.0f, -6.0f},
                      {0.0f, 0.0f, 0.0f},
                      {0.0f, 0.0f, -5.0f},
                      {-10.0f, 0.0f, 0.0f},
                      std::nullopt,
                      0.0f,
                      0.0f};
    /// Stock at the shoulder, the left hand forward under the barrel.
    ArmPose rifleAim{{-58.0f, 0.0f, 22.0f},
                     {-32.0f, -25.0f, 0.0f},
                     {-80.0f, 0.0f, 30.0f},
                     {-18.0f, 0.0f, 0.0f},
                     6.0f,
                     std::nullopt,
                     0.0f};
    /// Both hands at the gun, the head bent over it, the left hand working the magazine.
    ArmPose reload{{-30.0f, 0.0f, 12.0f},
                   {-75.0f, 0.0f, 0.0f},
                   {-40.0f, 0.0f, 22.0f},
                   {-65.0f, 0.0f, 0.0f},
                   25.0f,
                   std::nullopt,
                   8.0f};
};

/// The poses a scene's figures take as they wake, among the world's services.
struct ArmPoseTable : platform::Service {
    ArmPoses poses;  ///< the scene author's table
};

}  // namespace scenes
