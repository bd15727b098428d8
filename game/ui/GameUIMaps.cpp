/*
 * Feeds the driving instruments and both maps. The readouts come from the vehicle camera's target,
 * while the mini-map marker and camera are placed over the player at heights measured from the map
 * plane. Opening the big map swaps the panels and raises the pause flag; MapSize changes its zoom
 * freely and clampBigMap, called from Update, brings it back into range.
 */
#include "game/cameras/VehicleCamera.h"
#include "game/frontend/Adverts.h"
#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "game/ui/Instruments.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/math/Math.h"

namespace game {
namespace {

constexpr float kBigMapMinSize = 120.0f;
constexpr float kBigMapMaxSize = 785.0f;
constexpr float kMarkerHeight = 5.0f;
constexpr float kMiniMapCameraHeight = 10.0f;
constexpr float kPowerShiftFull = 100.0f;

}  // namespace

void GameUI::ShowVehicleUI() {
    const AIContoller* registry = AIContoller::manager.get();
    const VehicleCamera* vehicleCamera = registry ? registry->vehicleCamera.get() : nullptr;
    platform::Transform* target = vehicleCamera ? vehicleCamera->target.get() : nullptr;
    // Looked up on each call, so the instruments follow a change of target; without a vehicle the
    // readouts keep their last values.
    AIVehicleComponent = target ? target->gameObject().GetComponent<AIVehicle>() : nullptr;
    const AIVehicle* vehicle = AIVehicleComponent.get();
    if (!vehicle) {
        return;
    }
    if (panels.tachometer && !panels.tachometer->activeSelf()) {
        panels.tachometer->SetActive(true);
    }
    gearst = vehicle->currentGear;
    if (vehicleUI.speedText) {
        vehicleUI.speedText->text = speedReading(vehicle->vehicleSpeed);
    }
    if (vehicleUI.gearText) {
        GearReading gear = gearReading(vehicle->automaticGear, vehicle->neutralGear, gearst,
                                       vehicle->vehicleSpeed);
        vehicleUI.gearText->text = std::move(gear.text);
        vehicleUI.gearText->color = gear.color;
    }
    thisAngle = needleAngle(vehicle->motorRPM);
    if (vehicleUI.tachometerNeedle) {
        // The sign is flipped for the rotation: a needle angle of -150 becomes +150 degrees about
        // z.
        vehicleUI.tachometerNeedle->transform().setLocalRotation(
            platform::Euler(0.0f, 0.0f, -thisAngle));
    }
    if (vehicleUI.barShiftGUI) {
        vehicleUI.barShiftGUI->transform().setLocalScale(
            {vehicle->powerShift / kPowerShiftFull, 1.0f, 1.0f});
    }
}

void GameUI::ShowMiniMapUI() {
    const platform::Transform* playerTransform = player.get();
    if (!playerTransform) {
        return;
    }
    const platform::Vector3 at = playerTransform->position();
    // Without a plane the heights count from 0. With the plane at 2 the marker sits at 7 and the
    // camera at 12, so the camera stays above the marker.
    const float planeHeight = mapUI.mapPlane ? mapUI.mapPlane->position().y : 0.0f;
    if (platform::GameObject* marker = instPlayerIcon.get()) {
        marker->transform().setRotation(
            platform::Euler(90.0f, playerTransform->eulerAngles().y, 0.0f));
        marker->transform().setPosition({at.x, planeHeight + kMarkerHeight, at.z});
    }
    if (platform::Camera* view = mapUI.miniMapView.get()) {
        const float heading = camera ? camera->eulerAngles().y : 0.0f;
        // The map turns with the follow camera rather than the player: a heading of 30 gives a yaw
        // of 210.
        view->transform().setRotation(platform::Euler(90.0f, heading + 180.0f, 0.0f));
        view->transform().setPosition({at.x, planeHeight + kMiniMapCameraHeight, at.z});
    }
}

void GameUI::ShowBigMap(bool active) {
    GlobalConstant::isPause = active;
    if (mapUI.bigMapView) {
        // Opening and closing both return the camera to the position recorded in Start, dropping
        // any move made in between.
        mapUI.bigMapView->transform().setPosition(curPosBigMap);
    }
    setActiveIfPresent(mapUI.bigMapViewCamera, active);
    setActiveIfPresent(panels.bigMap, active);
    setActiveIfPresent(panels.miniMap, !active);
    // Closing brings back the controls of the moment only: at a gun-shop point the per-frame
    // update leaves the sets alone, so the driving set and the tachometer would stay over the
    // on-foot controls until the player walked off.
    const bool driving = vehicleCameraEnabled();
    setActiveIfPresent(panels.tachometer, !active && driving);
    setActiveIfPresent(panels.playerControl, !active && !driving);
    setActiveIfPresent(panels.vehicleControl, !active && driving);
    setActiveIfPresent(panels.Staminapannel, !active);
    requestInterstitial();
}

void GameUI::MapSize(float value) {
    if (mapUI.bigMapView) {
        // The size may leave its range until the next Update with the map open: 700 plus 100 gives
        // 800, which clampBigMap brings back to 785.
        mapUI.bigMapView->orthographicSize += value;
    }
}

void GameUI::clampBigMap() {
    if (mapUI.bigMapView) {
        mapUI.bigMapView->orthographicSize =
            platform::Clamp(mapUI.bigMapView->orthographicSize, kBigMapMinSize, kBigMapMaxSize);
    }
}

}  // namespace game
