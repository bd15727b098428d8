#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

namespace game {

/// The main camera's behaviour while the player is on foot: orbits the player under the look
/// input after every other per-frame update, smooths angles, distance and position, pulls in
/// in front of scenery, follows the aiming framing from `GlobalConstant::shootPos`, applies
/// the player's pending gunshot to the human under the crosshair and draws the crosshair.
class PlayerCamera : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;  ///< followed character; the "Player" at start
    platform::LayerMask lineOfSightMask;        ///< layers whose colliders block the view
    float smoothTime = 0.15f;                   ///< seconds to smooth yaw, pitch and position
    float smoothRotate = 0.1f;                  ///< seconds to smooth the look-point offset
    float xSpeed = 150.0f;                      ///< yaw gain
    float ySpeed = 150.0f;                      ///< pitch gain
    float yMinLimit = -40.0f;                   ///< lowest pitch in degrees (looking up)
    float yMaxLimit = 60.0f;                    ///< highest pitch in degrees (looking down)
    float cameraDistance = 2.5f;                ///< distance from the look point, framing in use
    /// x: sideways shift in camera space; y: look-point height; z unused (framing in use).
    platform::Vector3 targetOffset{0.0f};
    bool visibleMouseCursor = true;                            ///< pointer visibility at start
    std::shared_ptr<const platform::Texture> crosshairImage;   ///< normal crosshair; sets size
    std::shared_ptr<const platform::Texture> crosshairImage2;  ///< crosshair over a human
    std::vector<platform::Prefab> hiteEffect;  ///< element 0: effect on a human killed by a shot
    float ShotingCameraDistanc = 0.0f;         ///< distance in the aiming framing
    platform::Vector3 ShootingtargetOffset{0.0f};  ///< offset in the aiming framing
    /// Seconds to smooth the distance. The position smoothing follows it, so a framing change
    /// takes both in turn: at 0.2 s the aiming framing is a sixth short after half a second.
    float distanceSmoothTime = 0.2f;

    /// Clears the pause flag, saves the normal framing, finds the player and takes the
    /// camera's placement as the starting angles.
    void Start() override;
    /// Enabled again (back from a vehicle): takes the camera's current yaw and pitch, so the
    /// view goes on from where the vehicle camera left it.
    void OnEnable() override;
    /// Notes that the next enabling resumes from the camera's view.
    void OnDisable() override;
    /// Framing, look input, crosshair ray, then the smoothed orbit.
    void LateUpdate() override;
    /// Draws the crosshair unless an overlay or the end of the game hides it.
    void OnGUI() override;

    /// Switches to the aiming framing.
    void CameraShootingPos();
    /// Restores the normal framing saved at start.
    void CameraNormalPos();
    /// `angle` brought once toward ±360 when beyond it, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Free distance from `origin` along `direction`, at most the current distance.
    float AdjustLineOfSight(const platform::Vector3& origin, const platform::Vector3& direction);
    /// Casts the crosshair ray and settles the pending shot against what it rests on.
    void DrawLine();

    /// The crosshair to draw this pass and where (pixels from the top-left), or nothing.
    struct CrosshairDraw {
        const platform::Texture* texture = nullptr;  ///< the image chosen
        platform::ui::Rect rect;                     ///< its screen rectangle
    };
    std::optional<CrosshairDraw> crosshair() const;

    /// Whether the last crosshair ray that hit something hit a human.
    bool humanFront() const { return humanFront_; }
    /// Smoothed camera distance (also the line-of-sight ray's length).
    float distance() const { return distance_; }
    /// Wanted pitch in degrees.
    float pitch() const { return y_; }
    /// Wanted yaw in degrees.
    float yaw() const { return x_; }

    const platform::OperationTable* operations() const override;

  private:
    void readLookInput();
    void killHumanUnderCrosshair(platform::GameObject& human);

    float x_ = 0.0f;
    float y_ = 0.0f;
    float xSmooth_ = 0.0f;
    float ySmooth_ = 0.0f;
    float xSmooth2_ = 0.0f;  // look-input sway, simple mode only
    float ySmooth2_ = 0.0f;
    float distance_ = 10.0f;
    float xVelocity_ = 0.0f;
    float yVelocity_ = 0.0f;
    float xSmooth2Velocity_ = 0.0f;
    float ySmooth2Velocity_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    // The look point and the position each keep their own velocity: sharing one would let
    // each smoothing overwrite the other's every frame and hold the camera back for seconds.
    platform::Vector3 targetPosVelocity_{0.0f};
    platform::Vector3 posVelocity_{0.0f};
    platform::Vector3 targetPos_{0.0f};  // smoothed look-point offset from the target
    platform::Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float tempCameraDistance_ = 0.0f;  // normal framing, saved at start
    platform::Vector3 tempOffset_{0.0f};
    bool humanFront_ = false;
    bool resumeFromView_ = false;     // disabled since it started: take the view when enabled
    bool warnedNoPhysics_ = false;    // the missing physics service was logged
    bool warnedNoCrosshair_ = false;  // a missing crosshair image was logged
    bool warnedNoInput_ = false;      // missing input or control mode was logged
};

}  // namespace game
