#include "game/cameras/PlayerCamera.h"

#include <algorithm>
#include <string>

#include "game/cameras/CrosshairRay.h"
#include "game/cameras/LineOfSight.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/CrossPlatformInput.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/ui/Gui.h"

namespace game {

using platform::Vector3;

namespace {

// The look gain is applied per frame to mouse motion, which already comes as a per-frame
// amount. Held look inputs (a stick, the touch look pad, a scripted axis) turn at the rate that
// gain gives at 60 frames a second, whatever the frame rate.
constexpr float kLookGainPerFrame = 0.02f;
constexpr float kHeldLookFramesPerSecond = 60.0f;
constexpr float kSwayTime = 0.1f;
constexpr float kHitEffectLifetime = 1.0f;
// How far in front of a body the camera is kept when its smoothed place lies beyond it.
constexpr float kClearance = 0.15f;
// Resuming from a vehicle camera pulled in steeply over the vehicle (against a wall), the
// view is tilted back up to this pitch, so the player is not looked at from straight above.
constexpr float kMostResumedPitch = 20.0f;

// This frame's look turn in axis units: the pointer motion as it is, the held rest scaled by
// the frame's time.
float lookAmount(float reading, float pointerMotion, float dt) {
    return pointerMotion + (reading - pointerMotion) * kHeldLookFramesPerSecond * dt;
}

}  // namespace

void PlayerCamera::Start() {
    // The flag is static, so a value left true from before would make LateUpdate return at once.
    GlobalConstant::isPause = false;
    // Aiming overwrites the public framing fields, so the normal values are kept here for
    // CameraNormalPos to restore.
    tempCameraDistance_ = cameraDistance;
    tempOffset_ = targetOffset;
    if (platform::GameObject* player = world().FindWithTag("Player")) {
        target = &player->transform();
    } else {
        platform::Log::Warning(
            "PlayerCamera: no object tagged \"Player\"; following the target set in the scene");
    }
    if (auto* screen = world().services().find<platform::Screen>()) {
        screen->cursorVisible = visibleMouseCursor;
    }
    const Vector3 angles = transform().eulerAngles();
    x_ = angles.y;
    y_ = angles.x;
}

void PlayerCamera::OnEnable() {
    if (!resumeFromView_) {
        return;  // the first time, Start takes the scene's angles
    }
    // Back on foot after a vehicle: go on from the view the vehicle camera left, looking
    // along the vehicle, rather than swing back to where this camera looked before getting
    // in (often straight at the vehicle's side).
    const Vector3 angles = transform().eulerAngles();
    const float pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    x_ = xSmooth_ = angles.y;
    y_ = ySmooth_ = platform::Clamp(pitch, yMinLimit, std::min(yMaxLimit, kMostResumedPitch));
    xVelocity_ = yVelocity_ = 0.0f;
}

void PlayerCamera::OnDisable() {
    resumeFromView_ = true;
}

void PlayerCamera::LateUpdate() {
    if (GlobalConstant::isGameOver || GlobalConstant::isPause || !target) {
        return;
    }
    if (GlobalConstant::shootPos) {
        CameraShootingPos();
    } else {
        CameraNormalPos();
    }
    readLookInput();
    DrawLine();

    const float dt = time().deltaTime;
    y_ = ClampAngle(y_, yMinLimit, yMaxLimit);
    // Looking up brings the camera closer; looking down never takes it further out.
    distance_ =
        platform::SmoothDamp(distance_, cameraDistance + platform::Clamp(y_ / 30.0f, -100.0f, 0.0f),
                             distanceVelocity_, distanceSmoothTime, dt);
    xSmooth_ = platform::SmoothDamp(xSmooth_, x_, xVelocity_, smoothTime, dt);
    ySmooth_ = platform::SmoothDamp(ySmooth_, y_, yVelocity_, smoothTime, dt);
    rotation_ = platform::Euler(ySmooth_, xSmooth_, 0.0f);

    platform::Transform& self = transform();
    // The sideways sway is turned by last frame's rotation: the new one is not applied yet.
    const Vector3 swayGoal =
        self.TransformDirection(Vector3(platform::Clamp(xSmooth2_, -0.4f, 0.4f), 0.0f, 0.0f)) +
        Vector3(0.0f, targetOffset.y - platform::Clamp(ySmooth2_, -0.2f, 0.2f), 0.0f);
    targetPos_ = platform::SmoothDamp(targetPos_, swayGoal, targetPosVelocity_, smoothRotate, dt);

    const Vector3 back = rotation_ * platform::vec3::back;
    // Climbing into a tall van takes the look point inside its body: the view is then taken
    // from where the line backward leaves the body, so the camera frames the van from outside.
    const Vector3 lookPoint = target->position() + targetPos_;
    const Vector3 sightFrom =
        lookPoint + back * enclosedDistance(world(), lookPoint, back, lineOfSightMask);
    const float free = AdjustLineOfSight(sightFrom, back);
    self.setRotation(rotation_);
    const Vector3 wanted =
        sightFrom + rotation_ * Vector3(targetOffset.x, 0.0f, 0.1f) + back * free;
    // The smoothed path and the sideways shift were not on the line-of-sight ray: kept in
    // front of whatever stands between them and the look point (a car just left).
    const Vector3 smoothed =
        platform::SmoothDamp(self.position(), wanted, posVelocity_, smoothTime, dt);
    self.setPosition(clearPoint(world(), sightFrom, smoothed, lineOfSightMask, kClearance));
}

void PlayerCamera::readLookInput() {
    const GameControl* control = GameControl::manager.get();
    const platform::Input* input = world().services().find<platform::Input>();
    if (!control || !input) {
        if (!warnedNoInput_) {
            platform::Log::Warning(control ? "PlayerCamera: this world has no input service"
                                           : "PlayerCamera: no GameControl in the scene, so no "
                                             "input mode to read the look input through");
            warnedNoInput_ = true;
        }
        return;
    }
    const float dt = time().deltaTime;
    if (control->controlMode == ControlMode::simple) {
        const float mouseX = input->GetAxis("Mouse X");
        const float mouseY = input->GetAxis("Mouse Y");
        x_ += lookAmount(mouseX, input->GetAxisPointerMotion("Mouse X"), dt) * xSpeed *
              kLookGainPerFrame;
        y_ -= lookAmount(mouseY, input->GetAxisPointerMotion("Mouse Y"), dt) * ySpeed *
              kLookGainPerFrame;
        xSmooth2_ =
            platform::SmoothDamp(xSmooth2_, mouseX / 5.0f, xSmooth2Velocity_, kSwayTime, dt);
        ySmooth2_ =
            platform::SmoothDamp(ySmooth2_, mouseY / 5.0f, ySmooth2Velocity_, kSwayTime, dt);
    } else if (control->controlMode == ControlMode::touch) {
        const platform::CrossPlatformInput touch(*input);
        x_ += lookAmount(touch.GetAxis("Mouse X"), touch.GetAxisPointerMotion("Mouse X"), dt) *
              xSpeed * kLookGainPerFrame;
        y_ -= lookAmount(touch.GetAxis("Mouse Y"), touch.GetAxisPointerMotion("Mouse Y"), dt) *
              ySpeed * kLookGainPerFrame;
    }
}

void PlayerCamera::CameraShootingPos() {
    cameraDistance = ShotingCameraDistanc;
    targetOffset = ShootingtargetOffset;
}

// One of these two methods runs in each active frame, so changing cameraDistance or targetOffset
// from outside after Start lasts only until the next one.
void PlayerCamera::CameraNormalPos() {
    cameraDistance = tempCameraDistance_;
    targetOffset = tempOffset_;
}

// Removes at most one full turn before clamping: with limits of -60 and 60, 370 becomes 10 and
// stays 10, while 800 becomes 440 and ends at 60.
float PlayerCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return platform::Clamp(angle, min, max);
}

// The ray is as long as the smoothed distance_, not cameraDistance, so the change between normal
// and aiming distance eases in.
float PlayerCamera::AdjustLineOfSight(const Vector3& origin, const Vector3& direction) {
    return freeDistance(world(), origin, direction, distance_, lineOfSightMask, warnedNoPhysics_);
}

void PlayerCamera::DrawLine() {
    const std::optional<CrosshairRay> ray = castCrosshairRay(world(), transform());
    if (!ray || !ray->hit) {
        return;  // the sky: a pending shot waits for the next frame
    }
    platform::GameObject& struck = ray->hit->collider->gameObject();
    if (!struck.CompareTag("Human")) {
        GlobalConstant::isFireing = false;
        humanFront_ = false;
        return;
    }
    platform::Log::Info("Human on front");
    humanFront_ = true;
    if (GlobalConstant::isFireing) {
        GlobalConstant::isFireing = false;
        killHumanUnderCrosshair(struck);
    }
}

void PlayerCamera::killHumanUnderCrosshair(platform::GameObject& human) {
    // A bike's rider carries no hit points of its own: the bike's record falls with it.
    auto* rider = human.GetComponent<BikeRiderDeathController>();
    if (rider) {
        rider->isDead = true;
    }
    if (auto* status = human.GetComponent<StatusInGame>()) {
        status->hp = 0.0f;
    } else if (!rider) {
        platform::Log::Warning("PlayerCamera: the human \"" + human.name() +
                               "\" under the crosshair has no StatusInGame");
    }
    platform::Transform& body = human.transform();
    auto* pool = world().services().find<platform::ObjectPool>();
    if (body.childCount() == 0 || hiteEffect.empty() || !pool) {
        return;
    }
    const platform::Transform& spot = body.GetChild(0);
    pool->Spawn(hiteEffect[0], spot.position(), spot.rotation(), kHitEffectLifetime, &body);
}

std::optional<PlayerCamera::CrosshairDraw> PlayerCamera::crosshair() const {
    if (GlobalConstant::isGameOver || GlobalConstant::isOnGunShopingPoint ||
        GlobalConstant::isPause || GlobalConstant::isguide) {
        return std::nullopt;
    }
    const platform::Texture* image = humanFront_ ? crosshairImage2.get() : crosshairImage.get();
    // Both images are drawn at the size of crosshairImage, so it must exist even when the second
    // one is chosen.
    if (!image || !crosshairImage) {
        return std::nullopt;
    }
    int screenWidth = 1280;
    int screenHeight = 720;
    if (const auto* screen = world().services().find<platform::Screen>()) {
        screenWidth = screen->width;
        screenHeight = screen->height;
    }
    // On a 1280 by 720 screen a 32-pixel image gets its corner at 640 - 16 = 624 and 360 - 16 =
    // 344.
    const int w = crosshairImage->width();
    const int h = crosshairImage->height();
    // Integer halves on purpose: the crosshair lands on whole pixels.
    const platform::ui::Rect rect{static_cast<float>(screenWidth / 2 - w / 2),
                                  static_cast<float>(screenHeight / 2 - h / 2),
                                  static_cast<float>(w), static_cast<float>(h)};
    return CrosshairDraw{image, rect};
}

void PlayerCamera::OnGUI() {
    // Either missing image triggers the warning, but with only the second one missing the first is
    // still drawn while no human is in front.
    if ((!crosshairImage || !crosshairImage2) && !warnedNoCrosshair_) {
        platform::Log::Warning(
            "PlayerCamera: crosshairImage or crosshairImage2 is not set; "
            "no crosshair is drawn in its place");
        warnedNoCrosshair_ = true;
    }
    if (const auto draw = crosshair()) {
        platform::ui::GUI::DrawTexture(draw->rect, draw->texture->glName());
    }
}

// The table is static: built on the first call and shared by all instances, so the returned
// pointer stays valid after this camera is gone.
const platform::OperationTable* PlayerCamera::operations() const {
    static const platform::OperationTable table{
        {"CameraShootingPos", &PlayerCamera::CameraShootingPos},
        {"CameraNormalPos", &PlayerCamera::CameraNormalPos},
        {"DrawLine", &PlayerCamera::DrawLine},
    };
    return &table;
}

}  // namespace game
