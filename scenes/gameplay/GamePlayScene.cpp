#include "scenes/gameplay/GamePlayScene.h"

#include <filesystem>

#include "game/ads/HuaweiManagerSetup.h"
#include "game/cameras/CameraRig.h"
#include "game/cameras/PlayerCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "game/frontend/SoundMangerSetup.h"
#include "game/npc/ViewDetail.h"
#include "game/player/guns/GunSetup.h"
#include "game/state/AIContoller.h"
#include "game/state/GameControl.h"
#include "game/state/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/PausedTouchControls.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/World.h"
#include "platform/kits/TouchController.h"
#include "platform/kits/weapons/CameraShake.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LaunchSettings.h"
#include "scenes/SceneKit.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityConfig.h"
#include "scenes/city/CityPlan.h"
#include "scenes/effects/ParticleLooksFile.h"
#include "scenes/frontend/GameplayStores.h"
#include "scenes/gameplay/CityEnvironment.h"
#include "scenes/gameplay/DesktopCursor.h"
#include "scenes/gameplay/GameplayDriving.h"
#include "scenes/gameplay/GameplayHud.h"
#include "scenes/gameplay/GameplayLayers.h"
#include "scenes/gameplay/GameplayPeople.h"
#include "scenes/gameplay/GameplayStory.h"
#include "scenes/gameplay/GameplayVehicles.h"
#include "scenes/gameplay/GunTableFile.h"
#include "scenes/gameplay/MeleeTableFile.h"
#include "scenes/gameplay/PlayerCharacters.h"
#include "scenes/gameplay/PoseTableFile.h"
#include "scenes/gameplay/TouchLayout.h"
#include "scenes/prefabs/BodyPoseTable.h"
#include "scenes/prefabs/StrikeSizes.h"
#include "scenes/traffic/TrafficSetup.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Vector3;

CityPlan gameplayCityPlan(platform::World& world) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    return planCity(loadCityConfig(assets ? assets->file("city.json") : cityConfigFile()));
}

// An author's table of the world's asset folder, else the one beside the city's table.
std::filesystem::path gameplayAsset(platform::World& world, const char* name) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    return assets ? assets->file(name) : cityConfigFile().parent_path() / name;
}

}  // namespace

void buildGamePlayScene(platform::World& world) {
    const auto* launch = world.services().find<LaunchSettings>();
    const int inputMode = launch ? launch->inputMode : 1;
    const CityPlan plan = gameplayCityPlan(world);
    const SpawnPoint& start = plan.spawns.player;

    addSun(world);
    installParticleLooks(world);
    game::installWeaponServices(world);
    // Every figure built from here on takes its upper-body poses from the table as it wakes.
    const PoseFile poses = loadPoseTable(gameplayAsset(world, "poses.json"));
    world.services().emplace<ArmPoseTable>().poses = poses.arms;
    auto& bodyPoses = world.services().emplace<BodyPoseTable>();
    bodyPoses.rates = poses.rates;
    bodyPoses.motions = poses.motions;
    // The people thin out their motors' and animators' work at the same rates as the poses.
    world.services().emplace<game::ViewDetailRates>().rates = poses.rates;
    const MeleeTuning melee = loadMeleeTuning(gameplayAsset(world, "melee.json"));
    world.services().emplace<StrikeSizeTable>().sizes = melee.hitSizes;
    game::GunEffects effects = game::makeGunEffects();
    effects.guns = loadGunTable(gameplayAsset(world, "guns.json"));
    game::addSoundManger(world);
    game::addHuaweiManager(world);

    auto& controlObject = world.CreateGameObject("GameControl");
    auto& control = controlObject.AddComponent<game::GameControl>();
    control.controlMode = static_cast<game::ControlMode>(inputMode);
    if (control.controlMode == game::ControlMode::simple) {
        controlObject.AddComponent<DesktopCursor>();
    }

    // The interface, switched on by the set-up. The on-screen controls exist in both input
    // modes, since the player's code switches their layouts either way, but are shown only
    // when they are the way to play.
    GameObject& canvas = addCanvas(world, "Canvas");
    GameObject& touchObject = world.CreateGameObject("TouchControls", &canvas.transform());
    touchObject.AddComponent<platform::ui::RectTransform>().stretch();
    auto& touch = touchObject.AddComponent<platform::TouchController>();
    addGameplayTouchZones(touch);
    touch.setEnabled(inputMode == static_cast<int>(game::ControlMode::touch));
    if (touch.enabled()) {
        touchObject.AddComponent<game::PausedTouchControls>().controller = &touch;
    }
    addGetInButton(canvas, control);
    canvas.SetActive(false);

    // The camera rig: the follow camera on foot, the chase camera in vehicles. It starts
    // behind the player's start so the follow camera's first angles look at the player.
    GameObject& rig = world.CreateGameObject("CameraRig");
    const Vector3 behind =
        start.position - platform::Euler(0.0f, start.yaw, 0.0f) * Vector3(0.0f, 0.0f, 4.0f);
    GameObject& mainCamera = addMainCamera(world, behind + Vector3(0.0f, 2.2f, 0.0f),
                                           start.position + Vector3(0, 1.5f, 0));
    mainCamera.transform().SetParent(&rig.transform(), true);
    const game::CameraRig cameras = game::addCameraRig(mainCamera, kCameraLineOfSightMask);
    cameras.follow.lineOfSightMask = kFollowCameraLineOfSightMask;
    // Added after the cameras, so the shots' kick lands on top of the framing each frame.
    mainCamera.AddComponent<platform::CameraShake>();
    rig.SetActive(false);

    auto& registry = world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
    registry.playerCamera = &cameras.follow;
    registry.vehicleCamera = &cameras.vehicle;
    const GameplayVehicleData vehicles = gameplayVehicleData(world);
    registry.maxVehicles = vehicles.traffic.maxVehicles;

    // Non-player characters, parked cars and traffic wake with the set-up, after the city.
    GameObject& aiControl = world.CreateGameObject("AIControl");
    const PeopleMix people = gameplayPeopleMix(world);
    placePeople(aiControl, plan, people, effects, registry);
    parkCars(plan, aiControl.transform(), vehicles);
    placeStoryCarAndPassenger(plan, aiControl.transform(), vehicles);
    TrafficSetup traffic;
    traffic.vehicles = trafficVehiclePrefabs(vehicles);
    traffic.tuning = vehicles.traffic;
    traffic.pedestrians = {trafficPersonPrefab(people, effects)};
    traffic.pavementPoints = plan.spawns.pedestrians;
    traffic.parent = &aiControl.transform();
    installTraffic(world, plan.roads, traffic);
    aiControl.SetActive(false);

    GameObject& firstPoint = world.CreateGameObject("FirstPoint");
    if (!plan.spawns.missionTargets.empty()) {
        firstPoint.transform().setPosition(plan.spawns.missionTargets.front());
    }
    firstPoint.SetActive(false);

    GameObject& playerPosition = world.CreateGameObject("PlayerPosition");
    playerPosition.transform().setPosition(start.position);
    GameObject& envPos = world.CreateGameObject("EnvironmentPosition");

    auto& setup = world.CreateGameObject("GameController").AddComponent<game::GameController>();
    setup.player = playerCharacterPrefabs(effects, &touch, melee);
    setup.position = &playerPosition.transform();
    setup.player_y = start.yaw;
    setup.Canvas = &canvas;
    setup.camera = &rig;
    setup.AIControl = &aiControl;
    setup.Enviornment = gameplayEnvironment(plan);
    setup.envPos = &envPos;
    setup.firstPoint = &firstPoint;
    // The interface comes after the set-up, so it starts in the frame the set-up shows it.
    const GameplayHud hud = addGameplayHud(canvas, touch, plan);
    control.playerControls = hud.ui->panels.playerControl;
    setup.weaponIcone = hud.weaponIcon;
    addGameplayStores(canvas, *hud.ui, touch, mainCamera);
    addGameplayStory(canvas, *hud.ui, plan, aiControl.transform());
}

}  // namespace scenes
