/*
 * Connects built vehicles and people to the game's driving components and sets up the story's car
 * and passenger. The fitting functions copy the parts a builder recorded into a component on the
 * same root, so the building comes first and the copying after it. The story pair is placed from
 * the city plan alone: the car from the player's start and the nearest road, the passenger from
 * the pavement points and the first mission target. The get-in button is tied to the control state
 * both ways: the control keeps a pointer to the button, and the button's click calls back into the
 * control.
 */
#include "scenes/gameplay/GameplayDriving.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/player/ThirdPersonUserControl.h"
#include "game/state/GameControl.h"
#include "game/vehicles/AIPassenger.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/core/World.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/nav/NavMeshAgent.h"
#include "scenes/SceneKit.h"
#include "scenes/gameplay/GameplayVehicles.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/vehicles/Cars.h"

namespace scenes {
namespace {

// Translates the builders' framing record into the game's own type field by field, for cars and
// bikes alike, so a new framing value has to be added here to reach the cameras.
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

// The story car stands this far up the street from the player's start, this far in from the
// kerb line (a car's half width and a hand's breadth).
constexpr float kStoryCarAhead = 14.0f;
constexpr float kStoryCarFromKerb = 1.25f;
// A walking pace for the passenger heading to the car door.
constexpr float kPassengerWalkSpeed = 1.6f;
constexpr std::uint32_t kPassengerLook = 4242u;

// Returns the road coordinate closest to `at`, or `at` itself when there are no roads. On a tie
// the earlier road stays, since the comparison is strict: for roads 0 and 60, 30 gives 0 and 40
// gives 60.
float nearestRoad(const std::vector<float>& roads, float at) {
    float best = roads.empty() ? at : roads.front();
    for (const float road : roads) {
        if (std::fabs(road - at) < std::fabs(best - at)) {
            best = road;
        }
    }
    return best;
}

void placeStoryCar(const CityPlan& plan, platform::Transform& parent,
                   const GameplayVehicleData& data) {
    const SpawnPoint& start = plan.spawns.player;
    // At the kerb of the north–south road beside the start, facing the way the traffic on
    // that side runs (on the right), its driver's door toward the road.
    const float road = nearestRoad(plan.roadX, start.position.x);
    // +1 when the start is on the road's centre line or on its greater-x side, else -1. The sign
    // picks both the kerb and the heading below.
    const float side = start.position.x >= road ? 1.0f : -1.0f;
    // For a road at x = 60 that is 12 wide and a start at x = 70, the side is +1 and the car
    // stands at 60 + (6 - 1.25) = 64.75.
    const platform::Vector3 at(road + side * (plan.roadWidth * 0.5f - kStoryCarFromKerb), 0.0f,
                               start.position.z + kStoryCarAhead);
    // Yaw 0 looks along +z, which is the right-hand lane's direction on the greater-x side; the
    // other kerb needs the half turn.
    const float yaw = side > 0.0f ? 0.0f : 180.0f;
    CarParts car = buildStoryCar(parent.gameObject().world(), at, platform::Euler(0.0f, yaw, 0.0f),
                                 trafficCar(data));
    car.root->transform().SetParent(&parent, true);
    car.traffic->vehicleStatus = game::VehicleStatus::EmptyOff;
    // A kinematic body is not moved by gravity or collisions, so the waiting car keeps its place
    // at the kerb.
    car.body->setIsKinematic(true);
}

void placeStoryPassenger(const CityPlan& plan, platform::Transform& parent) {
    // Without pavement points there is nowhere to stand, and `front()` below needs a non-empty
    // list. The car has been placed by then and stays without a passenger.
    if (plan.spawns.pedestrians.empty()) {
        return;
    }
    // A plan without mission targets falls back to the player's start, so the passenger then waits
    // near the player.
    const platform::Vector3 target = plan.spawns.missionTargets.empty()
                                         ? plan.spawns.player.position
                                         : plan.spawns.missionTargets.front();
    platform::Vector3 at = plan.spawns.pedestrians.front();
    for (const platform::Vector3& point : plan.spawns.pedestrians) {
        if (glm::distance(point, target) < glm::distance(at, target)) {
            at = point;
        }
    }
    platform::World& world = parent.gameObject().world();
    CharacterBody body =
        buildCharacterBody(world, pedestrianLook(kPassengerLook), BodyKind::passenger);
    platform::GameObject& root = *body.root;
    root.setName("Story Passenger");
    root.transform().SetParent(&parent, false);
    // Set after the parenting, so this decides where the passenger ends up standing.
    root.transform().setPosition(at);
    auto& agent = root.AddComponent<platform::NavMeshAgent>();
    agent.speed = kPassengerWalkSpeed;
    // The agent and the passenger's behaviour both start disabled, so neither steers the body
    // while it waits.
    agent.setEnabled(false);
    auto& passenger = root.AddComponent<game::AIPassenger>();
    passenger.animator = body.animator;
    passenger.rigidBody = body.rigidbody;
    passenger.navMeshAgent = &agent;
    passenger.setEnabled(false);
    if (platform::Rigidbody* rb = body.rigidbody.get()) {
        rb->setIsKinematic(true);  // standing and waiting until the pick-up frees the body
    }
}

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
    // The rider's hit box is optional: a bike without one is still enterable, but gets no death
    // controller.
    if (platform::GameObject* hitBox = parts.riderHitBox.get()) {
        hitBox->AddComponent<game::BikeRiderDeathController>().status = parts.status;
    }
}

// The character and user control are looked up on the root at this moment, so both have to be
// added to it before this call.
void addDriving(const CharacterBody& body) {
    platform::GameObject& root = *body.root;
    auto& drive = root.AddComponent<game::DriveVehicle>();
    game::CharacterComponents& own = drive.characterComponents;
    own.myRigidbody = body.rigidbody;
    own.myCollider = body.capsule;
    own.myThirdPersonCharacter = root.GetComponent<platform::ThirdPersonCharacter>();
    own.myThirdPersonUserControl = root.GetComponent<game::ThirdPersonUserControl>();
}

void placeStoryCarAndPassenger(const CityPlan& plan, platform::Transform& parent,
                               const GameplayVehicleData& data) {
    placeStoryCar(plan, parent, data);
    placeStoryPassenger(plan, parent);
}

platform::GameObject& addGetInButton(platform::GameObject& canvas, game::GameControl& control) {
    // Read once for the caption, so the input mode has to be set on the control before the button
    // is made.
    const bool touch = control.controlMode == game::ControlMode::touch;
    // The click holds a `Ref` and checks it, so a press after the control has gone does nothing.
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
