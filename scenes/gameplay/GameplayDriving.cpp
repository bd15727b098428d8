#include "scenes/gameplay/GameplayDriving.h"

#include "game/player/ThirdPersonUserControl.h"
#include "game/state/GameControl.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

game::CameraViewSetting framing(const CameraViewParts& views) {
    game::CameraViewSetting setting;
    setting.cameraViews = views.cameraViews;
    setting.distance = views.distance;
    setting.height = views.height;
    setting.Angle = views.Angle;
    return setting;
}

// Just above the bottom edge's middle, clear of both thumbs' controls.
constexpr platform::Vector2 kGetInButtonCentre{0.0f, -250.0f};

}  // namespace

void fitCar(CarParts& parts) {
    auto& fittings = parts.root->AddComponent<game::CarComponents>();
    fittings.handleTrigger = parts.handleTrigger;
    fittings.handleTrigger2 = parts.handleTrigger2;
    fittings.door = parts.door;
    fittings.door2nd = parts.door2nd;
    fittings.sitPoint = parts.sitPoint;
    fittings.sitPoint2 = parts.sitPoint2;
    fittings.driver = parts.driver;
    fittings.weaponBoxes = parts.weaponBoxes;
    fittings.deathSoundClips = parts.deathSoundClips;
    fittings.cameraViewSetting = framing(parts.cameraViewSetting);
}

void fitBike(BikeParts& parts) {
    auto& fittings = parts.root->AddComponent<game::BikeComponents>();
    fittings.handleTrigger = parts.handleTrigger;
    fittings.sitPoint = parts.sitPoint;
    fittings.driver = parts.driver;
    fittings.deathSoundClips = parts.deathSoundClips;
    fittings.cameraViewSetting = framing(parts.cameraViewSetting);
    if (platform::GameObject* hitBox = parts.riderHitBox.get()) {
        hitBox->AddComponent<game::BikeRiderDeathController>().status = parts.status;
    }
}

void addDriving(const CharacterBody& body) {
    platform::GameObject& root = *body.root;
    auto& drive = root.AddComponent<game::DriveVehicle>();
    game::CharacterComponents& own = drive.characterComponents;
    own.myRigidbody = body.rigidbody;
    own.myCollider = body.capsule;
    own.myThirdPersonCharacter = root.GetComponent<platform::ThirdPersonCharacter>();
    own.myThirdPersonUserControl = root.GetComponent<game::ThirdPersonUserControl>();
}

platform::GameObject& addGetInButton(platform::GameObject& canvas, game::GameControl& control) {
    const bool touch = control.controlMode == game::ControlMode::touch;
    platform::Ref<game::GameControl> owner(&control);
    platform::GameObject& button =
        addButton(canvas, "GetInVehicle", touch ? "GET IN" : "Hold F to get in", kGetInButtonCentre,
                  [owner](const std::string&) {
                      if (game::GameControl* current = owner.get()) {
                          current->GetInVehicle();
                      }
                  });
    control.getInVehicle = &button;
    button.SetActive(false);
    return button;
}

}  // namespace scenes
