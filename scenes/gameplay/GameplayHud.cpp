/*
 * Builds the in-game interface under the canvas and records its widgets in one `GameUI`, which the
 * rest of the game uses to show, hide and fill them. The main panel comes first because the
 * readouts, mini-map, dial, buttons and control sets hang from it. Button callbacks capture the
 * `GameUI` by reference, so it has to outlive the buttons; both live under the same canvas. The
 * touch controller must already hold its on-foot zones, because the driving zones are told apart
 * from them by being added later. Parts used only at certain times, such as the dial and the big
 * map, are built here but start inactive.
 */
#include "scenes/gameplay/GameplayHud.h"

#include <string>

#include "game/state/GlobalConstant.h"
#include "game/ui/DrivingButtons.h"
#include "game/ui/GameUI.h"
#include "game/ui/MoveMap.h"
#include "game/ui/TouchControlSet.h"
#include "game/ui/WeaponLabel.h"
#include "platform/core/World.h"
#include "platform/kits/TouchController.h"
#include "platform/kits/minimap/MiniMapBackdrop.h"
#include "platform/kits/minimap/MiniMapIcon.h"
#include "platform/kits/minimap/MiniMapView.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/city/CityPlan.h"
#include "scenes/gameplay/GameplayLayers.h"
#include "scenes/gameplay/GameplayPanels.h"
#include "scenes/gameplay/HudWidgets.h"
#include "scenes/gameplay/MapIconTagger.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::ui::TextAnchor;
namespace minimap = platform::minimap;

constexpr float kMiniMapSize = 210.0f;
constexpr float kMiniMapRange = 90.0f;  // metres from the player to the mini-map's rim
// Starting orthographic size of the big map's camera; the zoom buttons ask for changes of 80 from
// there.
constexpr float kBigMapStartSize = 400.0f;

// The money, ammunition and weapon plates in the top-right corner, the bars top-left.
void addReadouts(GameObject& main, game::GameUI& ui) {
    // The plate ends 16 + 74 = 90 below the top edge, and the mini-map starts at 100, so a taller
    // plate would run into it.
    GameObject& bars = addPlate(main, "StatusPlate", corner(0, 1), {16, -16}, {300, 74});
    addLabel(bars, "HealthLabel", "HEALTH", {10, -8}, {90, 24}, 15.0f, TextAnchor::MiddleLeft);
    ui.healthBar = &addBar(bars, "HealthBar", {100, -10}, {186, 20}, 100.0f);
    GameObject& stamina = hudObject(bars, "StaminaPannel");
    // Stretched over the whole plate, so the stamina row is laid out in the plate's own
    // coordinates, yet can be hidden through one pointer without touching the health row.
    rectOf(stamina).stretch();
    ui.panels.Staminapannel = &stamina;
    addLabel(stamina, "StaminaLabel", "STAMINA", {10, -42}, {90, 24}, 15.0f,
             TextAnchor::MiddleLeft);
    ui.staminaBar = &addBar(stamina, "StaminaBar", {100, -44}, {186, 20}, 100.0f);

    // The right-hand plates form a column below the corner buttons, which end at 16 + 76 = 92.
    // Each plate is 44 high and starts 48 below the last (104, 152, 200), leaving gaps of 4; the
    // music button follows at 250. Changing one height means moving those under it.
    GameObject& purse = addPlate(main, "MoneyPlate", corner(1, 1), {-16, -104}, {200, 44});
    addLabel(purse, "MoneyLabel", "COINS", {10, 0}, {80, 44}, 16.0f, TextAnchor::MiddleLeft);
    ui.panels.money =
        &addLabel(purse, "MoneyText", "", {80, 0}, {110, 44}, 26.0f, TextAnchor::MiddleRight);
    GameObject& ammo = addPlate(main, "AmmoPlate", corner(1, 1), {-16, -152}, {200, 44});
    addLabel(ammo, "AmmoLabel", "AMMO", {10, 0}, {80, 44}, 16.0f, TextAnchor::MiddleLeft);
    ui.panels.AmmoText =
        &addLabel(ammo, "AmmoText", "", {80, 0}, {110, 44}, 26.0f, TextAnchor::MiddleRight);
}

// Returns the plate hidden. The scene hands it to the set-up as the weapon icon, while the label
// component on it holds the text that shows the weapon's name.
GameObject& addWeaponIcon(GameObject& main) {
    GameObject& icon = addPlate(main, "WeaponIcon", corner(1, 1), {-16, -200}, {200, 44});
    auto& label = icon.AddComponent<game::WeaponLabel>();
    label.weaponName =
        &addLabel(icon, "WeaponName", "", {0, 0}, {200, 44}, 22.0f, TextAnchor::MiddleCenter);
    icon.SetActive(false);
    return icon;
}

// The round buttons along the top-right edge.
void addCornerButtons(GameObject& main, game::GameUI& ui) {
    // One callback serves several buttons, so the name it passes on is all that tells `btnClick`
    // which was pressed. Renaming a button here also changes what `btnClick` receives.
    const auto click = [&ui](const std::string& name) { ui.btnClick(name); };
    // The three buttons are 76 wide and 88 apart (16, 104, 192 from the right edge), which leaves
    // gaps of 12.
    addHudButton(main, "btnPause", "II", corner(1, 1), {-16, -16}, {76, 76}, click);
    addHudButton(main, "btnHelp", "?", corner(1, 1), {-104, -16}, {76, 76}, click);
    addHudButton(main, "btnMap", "MAP", corner(1, 1), {-192, -16}, {76, 76},
                 [&ui](const std::string&) { ui.ShowBigMap(true); });
    GameObject& shop =
        addHudButton(main, "btnGunShop", "GUN SHOP", corner(0.5f, 0), {0, 150}, {220, 64}, click);
    ui.panels.ShopButton = &shop;
    // Starts hidden; the pointer kept in the panels is the way to bring it up.
    shop.SetActive(false);
}

// The tutorial hint shown on a first play until its button is pressed.
void addTutorial(GameObject& main, game::GameUI& ui) {
    GameObject& hint = addPlate(main, "TutorialHint", corner(0.5f, 1), {0, -16}, {440, 120});
    addLabel(hint, "TutorialText",
             "Walk the city, follow the yellow markers on the map, take a car and earn coins.",
             {14, -8}, {412, 64}, 17.0f, TextAnchor::UpperLeft);
    addHudButton(hint, "btnToturail", "GOT IT", corner(0.5f, 0), {0, 10}, {140, 40},
                 [&ui](const std::string& name) { ui.btnClick(name); });
    // Unlike the other occasional parts, the hint is left active here, so hiding it is up to the
    // interface through this pointer.
    ui.toturailImg = &hint;
}

// The still picture of the city that every map shows, drawn once from high above.
minimap::MiniMapBackdrop& addBackdrop(platform::World& world, const CityPlan& plan) {
    GameObject& object = world.CreateGameObject("MapBackdrop");
    // Disabled so it does not draw the scene every frame as an ordinary camera would; it sits on
    // the same object as the backdrop component.
    object.AddComponent<platform::Camera>().setEnabled(false);
    auto& backdrop = object.AddComponent<minimap::MiniMapBackdrop>();
    const CityRect& wall = plan.cityWall;
    const float margin = 20.0f;
    // The pictured area reaches past the city wall on all four sides: a wall from -200 to 200
    // gives -220 to 220, so the wall itself is not cut off at the picture's edge.
    backdrop.area.min = {wall.minX - margin, wall.minZ - margin};
    backdrop.area.max = {wall.maxX + margin, wall.maxZ + margin};
    // Clears the player and vehicle bits and keeps the other layers. Anything on those two layers
    // moves, and would otherwise stay frozen in the still picture where it stood when drawn. With
    // layers 3 and 5, for example, the mask is everything but 8 + 32.
    backdrop.cullingMask = ~((1u << kPlayerLayer) | (1u << kVehicleLayer));
    return backdrop;
}

// A camera that only tells a map view where to look; it never renders.
platform::Camera& addViewCamera(platform::World& world, const std::string& name, float size,
                                const platform::Vector3& at) {
    GameObject& object = world.CreateGameObject(name);
    object.transform().setPosition(at);
    // A quarter turn about x points the camera straight down at the ground.
    object.transform().setRotation(platform::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = object.AddComponent<platform::Camera>();
    // Orthographic, so a metre covers the same length anywhere on the map and the size alone sets
    // the scale.
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.setEnabled(false);
    return camera;
}

void addMaps(GameObject& canvas, GameObject& main, game::GameUI& ui, const CityPlan& plan) {
    platform::World& world = canvas.world();
    // One backdrop serves both the mini-map and the big map; each has its own view camera, so
    // moving or zooming one leaves the other as it was.
    minimap::MiniMapBackdrop& backdrop = addBackdrop(world, plan);
    // Centre of the city wall, where both view cameras start: a wall from x = -100 to 300 gives
    // 100.
    const platform::Vector3 middle{(plan.cityWall.minX + plan.cityWall.maxX) * 0.5f, 0.0f,
                                   (plan.cityWall.minZ + plan.cityWall.maxZ) * 0.5f};
    hudObject(canvas, "MapIcons").AddComponent<MapIconTagger>();
    GameObject& plane = world.CreateGameObject("MapPlane");
    ui.mapUI.mapPlane = &plane.transform();

    GameObject& mini = hudObject(main, "MiniMap");
    auto& miniRect = rectOf(mini);
    placeRect(miniRect, corner(0, 1), {16, -100}, {kMiniMapSize, kMiniMapSize});
    auto& miniView = mini.AddComponent<minimap::MiniMapView>();
    miniView.backdrop = &backdrop;
    miniView.view = &addViewCamera(world, "MiniMapView", kMiniMapRange, middle);
    miniView.headingOffset = 180.0f;  // the view camera faces away from the player's heading
    // Lets presses pass through the mini-map rather than being caught by it.
    miniView.raycastTarget = false;
    ui.mapUI.miniMapView = miniView.view;
    ui.panels.miniMap = &mini;

    GameObject& marker = world.CreateGameObject("PlayerMapIcon");
    auto& arrow = marker.AddComponent<minimap::MiniMapIcon>();
    arrow.shape = minimap::IconShape::Arrow;
    arrow.color = {1.0f, 1.0f, 1.0f, 1.0f};
    arrow.size = 18.0f;
    arrow.order = 10;
    // Kept in two places: the static member can be reached without a `GameUI` at hand, the other
    // belongs to this interface's map settings.
    game::GameUI::instPlayerIcon = &marker;
    ui.mapUI.playerIcon = &marker;

    platform::Camera& bigCamera = addViewCamera(world, "BigMapCamera", kBigMapStartSize,
                                                middle + platform::Vector3(0, 300, 0));
    ui.mapUI.bigMapView = &bigCamera;
    ui.mapUI.bigMapViewCamera = &bigCamera.gameObject();
    // The camera's object and the big map's panel both start inactive, and the interface holds a
    // pointer to each.
    bigCamera.gameObject().SetActive(false);

    GameObject& big = hudObject(canvas, "BigMap");
    rectOf(big).stretch();
    auto& bigView = big.AddComponent<minimap::MiniMapView>();
    bigView.backdrop = &backdrop;
    bigView.view = &bigCamera;
    // The big map keeps a fixed orientation and fills its whole rectangle, unlike the mini-map,
    // which turns with the player and is drawn round.
    bigView.rotate = false;
    bigView.round = false;
    auto& drag = big.AddComponent<game::MoveMap>();
    // The same camera the view above reads, so moving it slides the picture under the finger.
    drag.bigMapView = &bigCamera;
    addHudButton(big, "btnCloseMap", "CLOSE", corner(1, 1), {-16, -16}, {140, 64},
                 [&ui](const std::string&) { ui.ShowBigMap(false); });
    // A smaller orthographic size shows less ground, so zooming in is the negative step: from 400
    // one press asks for 320. The button starts at 100, just above the zoom-out button, which ends
    // at 16 + 76 = 92.
    addHudButton(big, "btnZoomIn", "+", corner(1, 0), {-16, 100}, {76, 76},
                 [&ui](const std::string&) { ui.MapSize(-80.0f); });
    addHudButton(big, "btnZoomOut", "-", corner(1, 0), {-16, 16}, {76, 76},
                 [&ui](const std::string&) { ui.MapSize(80.0f); });
    addLabel(big, "BigMapHint", "Drag to move the map", {16, 16}, {400, 40}, 18.0f,
             TextAnchor::MiddleLeft, corner(0, 0));
    ui.panels.bigMap = &big;
    big.SetActive(false);
}

// The rev counter, speed and gear, bottom middle; shown while driving.
void addTachometer(GameObject& main, game::GameUI& ui) {
    GameObject& dial = hudObject(main, "Tachometer");
    placeRect(rectOf(dial), corner(0.5f, 0), {0, 36}, {220, 220});
    auto& face = dial.AddComponent<platform::ui::Image>();
    face.color = {0.05f, 0.05f, 0.07f, 0.75f};
    face.fillMethod = platform::ui::FillMethod::Radial360;
    face.raycastTarget = false;
    GameObject& needle = hudObject(dial, "TachometerNeedle");
    auto& needleRect = rectOf(needle);
    // Anchored at the dial's centre with its pivot at the middle of its lower end, the needle
    // turns about the centre like a clock hand. At 92 long it stays inside the dial's radius of
    // 110.
    needleRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    needleRect.pivot = {0.5f, 0.0f};
    needleRect.sizeDelta = {6.0f, 92.0f};
    auto& needleImage = needle.AddComponent<platform::ui::Image>();
    needleImage.color = {1.0f, 0.35f, 0.1f, 1.0f};
    needleImage.raycastTarget = false;
    ui.vehicleUI.tachometerNeedle = &needleImage;
    // The needle sweeps from straight down (idle) through left and up to the right (red
    // line), so the lower-right quarter of the dial is never under it: the readouts go there.
    ui.vehicleUI.speedText =
        &addLabel(dial, "SpeedText", "0", {112, -112}, {96, 44}, 38.0f, TextAnchor::MiddleCenter);
    addLabel(dial, "SpeedUnit", "km/h", {112, -154}, {96, 20}, 15.0f, TextAnchor::MiddleCenter);
    ui.vehicleUI.gearText =
        &addLabel(dial, "GearText", "N", {112, -176}, {96, 38}, 30.0f, TextAnchor::MiddleCenter);
    // Hangs below the dial: the dial's bottom is 36 above the screen edge, so at -22 the track's
    // bottom is still 14 above it.
    GameObject& track = addPlate(dial, "ShiftTrack", corner(0.5f, 0), {0, -22}, {200, 12});
    GameObject& bar = hudObject(track, "ShiftBar");
    auto& barRect = rectOf(bar);
    // Pinned to the track's left edge and stretched to its height, with the pivot on the left, so
    // changing the width moves only the right end. 200 is a full track and 50 would fill a
    // quarter.
    barRect.setAnchors({0, 0}, {0, 1});
    barRect.pivot = {0.0f, 0.5f};
    barRect.sizeDelta = {200.0f, 0.0f};
    auto& barImage = bar.AddComponent<platform::ui::Image>();
    barImage.color = {0.2f, 0.7f, 1.0f, 1.0f};
    barImage.raycastTarget = false;
    ui.vehicleUI.barShiftGUI = &barImage;
    ui.panels.tachometer = &dial;
    dial.SetActive(false);

    // A child of the main panel rather than of the dial, so it is shown and hidden separately from
    // the dial.
    GameObject& music = hudObject(main, "MusicPannel");
    placeRect(rectOf(music), corner(1, 1), {-16, -250}, {200, 56});
    const auto click = [&ui](const std::string& name) { ui.btnClick(name); };
    ui.vehicleUI.musicOnbtn = &addHudButton(music, "btnChangeMusic", "NEXT TRACK",
                                            corner(0.5f, 0.5f), {0, 0}, {200, 56}, click);
    // Lies exactly over the next-track button, so one of the two has to be hidden at a time; this
    // one starts hidden.
    GameObject& off = addHudButton(music, "btnChangeMusicOff", "MUSIC ON", corner(0.5f, 0.5f),
                                   {0, 0}, {200, 56}, click);
    off.SetActive(false);
    ui.vehicleUI.musicOffbtn = &off;
    ui.vehicleUI.musicPannel = &music;
    music.SetActive(false);
}

// Driving zones of the on-screen controller: pedals bottom right, steering bottom left.
void addControlSets(GameObject& main, game::GameUI& ui, platform::TouchController& touch) {
    GameObject& onFoot = hudObject(main, "PlayerControl");
    auto& footSet = onFoot.AddComponent<game::TouchControlSet>();
    footSet.controller = &touch;
    // Takes every zone the controller holds so far, so it must run before the driving zones are
    // added, or the pedals would belong to the on-foot set as well. With six zones beforehand, the
    // on-foot set gets 0 to 5.
    for (int i = 0; i < touch.zoneCount(); ++i) {
        footSet.zones.push_back(i);
    }
    ui.panels.playerControl = &onFoot;

    GameObject& driving = hudObject(main, "VehicleControl");
    auto& drivingSet = driving.AddComponent<game::TouchControlSet>();
    drivingSet.controller = &touch;
    // Matches the `hide` flag on each driving zone below and the inactive object at the end: play
    // starts on foot, without pedals.
    drivingSet.startsHidden = true;
    auto& buttons = driving.AddComponent<game::DrivingButtons>();
    buttons.controller = &touch;
    // Registers one hidden zone and returns its index. The index goes into the driving set, which
    // shows and hides the zones together, and through the return value into the button's own
    // field, which tells what a press means. A zone added without this helper would miss the set.
    const auto zone = [&](const char* name, const char* label, platform::TouchRect rect) {
        platform::TouchZone z;
        z.name = name;
        z.label = label;
        z.rect = rect;
        z.hide = true;
        const int index = touch.addZone(std::move(z));
        drivingSet.zones.push_back(index);
        return index;
    };
    // Rectangles are x, y, width and height, with y growing downward. The two steering zones span
    // 30 to 160 and 180 to 310, leaving 20 between them.
    buttons.steerLeft = zone("SteerLeft", "<", {30, 560, 130, 130});
    buttons.steerRight = zone("SteerRight", ">", {180, 560, 130, 130});
    buttons.accelerate = zone("Accelerate", "GAS", {1110, 500, 140, 190});
    buttons.reverse = zone("Reverse", "BRAKE", {950, 560, 140, 130});
    // Ends at 420 + 110 = 530, which keeps it 30 above the brake zone at 560.
    buttons.handBrake = zone("HandBrake", "HAND", {950, 420, 140, 110});
    buttons.getOut = zone("GetOut", "EXIT", {1140, 320, 110, 90});  // below the music button
    // VIEW sits between the steering pair and the store buttons under the mini-map, clear of both.
    buttons.cameraSwitch = zone("CameraSwitch", "VIEW", {30, 458, 130, 86});
    ui.panels.vehicleControl = &driving;
    driving.SetActive(false);
}

}  // namespace

// Returns plain pointers to the interface and the weapon icon, both owned by the canvas's objects,
// so the result is only good while the canvas exists.
GameplayHud addGameplayHud(GameObject& canvas, platform::TouchController& touch,
                           const CityPlan& plan) {
    auto& ui = canvas.AddComponent<game::GameUI>();
    GameObject& main = hudObject(canvas, "MainPannel");
    rectOf(main).stretch();
    ui.panels.mainPannel = &main;
    addReadouts(main, ui);
    addMaps(canvas, main, ui, plan);
    addTachometer(main, ui);
    addCornerButtons(main, ui);
    addTutorial(main, ui);
    addControlSets(main, ui, touch);
    GameplayHud hud;
    hud.ui = &ui;
    hud.weaponIcon = &addWeaponIcon(main);
    addGameplayPanels(canvas, ui);
    return hud;
}

}  // namespace scenes
