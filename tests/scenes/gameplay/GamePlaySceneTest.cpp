/*
 * Runs the gameplay scene, and once the menu, in a test world and checks what a player would meet:
 * the HUD, the city's people, vehicles, pausing and the stores. A gameplay test sets any saved
 * data first, calls build, then steps frames, because parts of the scene wake and start only after
 * loading. Control enters through simulated keys, GameUI::btnClick or Button::Press; results are
 * read from active objects, components and static game state. Input mode 1 gives keyboard play and
 * 2 touch play, and several tests run both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "game/frontend/SoundManger.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/ArrowManager.h"
#include "game/npc/EnemyActivater.h"
#include "game/npc/NavmeshController.h"
#include "game/npc/NearObjectController.h"
#include "game/state/AIContoller.h"
#include "game/state/Data.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "game/ui/GuideText.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/host/SimulatedHost.h"
#include "platform/input/Input.h"
#include "platform/kits/TouchController.h"
#include "platform/kits/minimap/MiniMapIcon.h"
#include "platform/kits/vehicle/BikeController.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/LaunchSettings.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "scenes/gameplay/GameplayVehicles.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/vehicles/VehicleFittings.h"
#include "tests/support/GameFixture.h"

namespace {

// The real gameplay scene in a world with the services its parts use (no window, no sound),
// reading the author's tables from the source tree.
class GamePlayScene : public testing_support::GameFixture {
  protected:
    // Services come before any scene is loaded, so that they are there when its parts look for
    // them. The hook runs in the Input phase of each frame, so Escape and tapped keys arrive in
    // step with the frames and not at the moment a test asks for them.
    GamePlayScene() {
        world.services().emplace<platform::Screen>();
        input = &world.services().emplace<platform::Input>();
        world.addHook(platform::FramePhase::Input, [this] {
            // beginFrame goes first so that the keys set after it count for the frame now
            // starting.
            input->beginFrame(1.0f / 60.0f);
            // A requested Escape is down for one frame: the flag is dropped at once, and the next
            // frame takes the other branch and lets the key go.
            if (tapEscape) {
                input->setKey(platform::KeyCode::Escape, true);
                tapEscape = false;
            } else {
                input->setKey(platform::KeyCode::Escape, false);
            }
            // Press and release fall in one frame here, and the reset makes the request good for a
            // single tap.
            if (tapKey) {
                input->setKey(*tapKey, true);
                input->setKey(*tapKey, false);
                tapKey.reset();
            }
        });
        platform::PhysicsWorld::install(world);
        platform::NavMeshSettings nav;
        // Off, so that no result depends on a navigation mesh kept from an earlier run.
        nav.useCache = false;
        platform::NavMeshService::install(world, nav);
    }

    // LaunchSettings must be in place before the load, because the control mode is already settled
    // when the load returns. Some tests call this twice in one world; pointers into the first
    // scene must then be fetched again.
    void build(int inputMode) {
        world.services().emplace<scenes::LaunchSettings>().inputMode = inputMode;
        world.scenes().add("GamePlay", scenes::buildGamePlayScene);
        world.LoadSceneImmediately("GamePlay");
    }

    // Find passes over inactive objects, so a missing object and a switched-off one both give
    // false. Check the spelling of names that are expected to be absent.
    bool active(const char* name) {
        platform::GameObject* object = world.Find(name);
        return object && object->activeInHierarchy();
    }

    // Presses Escape in the next frame and lets it go in the one after, as the window would.
    void pressEscape() {
        tapEscape = true;
        step(2);
    }

    platform::Input* input = nullptr;
    bool tapEscape = false;
    std::optional<platform::KeyCode> tapKey;  // pressed and let go within the next frame
};

// Renderer settings outlive a scene change, so loading the menu has to put them back. The test
// turns on fog and sets a sky material first; a null skybox is how the default sky is asked for.
TEST_F(GamePlayScene, TheMenuAfterADrowningShowsTheDefaultSkyWithoutTheUnderwaterFog) {
    platform::Renderer& renderer = platform::Renderer::install(world);
    scenes::registerBuildList(world);
    // What the water entry leaves on the renderer.
    renderer.settings.fog = true;
    renderer.settings.skybox = std::make_shared<platform::Material>();
    world.LoadSceneImmediately("Menu");
    EXPECT_FALSE(renderer.settings.fog);
    EXPECT_EQ(renderer.settings.skybox, nullptr);
}

// Checks both sides of the first frame: the set-up keeps the parts named here switched off while
// the scene loads, and the first step releases them.
TEST_F(GamePlayScene, SetUpSwitchesOnWhatWaitedAndPlacesTheChosenCharacterAndTheCity) {
    build(1);
    EXPECT_EQ(game::GameControl::manager->controlMode, game::ControlMode::simple);
    ASSERT_TRUE(game::AIContoller::manager);
    // Before the first frame only the control state, the registry and the set-up are awake.
    for (const char* waiting : {"Canvas", "CameraRig", "AIControl", "FirstPoint"}) {
        EXPECT_EQ(world.Find(waiting), nullptr) << waiting << " is found while inactive";
    }
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);

    step();
    for (const char* ready : {"Canvas", "CameraRig", "AIControl", "FirstPoint", "City"}) {
        EXPECT_TRUE(active(ready)) << ready;
    }
    platform::GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player0");  // no saved choice: the first character
    EXPECT_TRUE(game::AIContoller::manager->player);
    EXPECT_GE(game::AIContoller::manager->currentHumans, 1);
    EXPECT_FALSE(world.FindGameObjectsWithTag("pool").empty());
    EXPECT_FALSE(world.FindGameObjectsWithTag("Vehicle").empty());
}

TEST_F(GamePlayScene, KeyboardPlayCapturesTheMouseUntilEscapeOrTheEndOfThePlay) {
    build(1);
    auto* screen = world.services().find<platform::Screen>();
    step(2);
    EXPECT_TRUE(screen->cursorLocked);

    pressEscape();
    EXPECT_FALSE(screen->cursorLocked);
    pressEscape();
    EXPECT_TRUE(screen->cursorLocked);

    // The flag is set directly instead of playing to an end; the scene notices it in the next
    // frame.
    game::GlobalConstant::isGameOver = true;
    step();
    EXPECT_FALSE(screen->cursorLocked);
}

TEST_F(GamePlayScene, TouchPlayLeavesTheMouseFree) {
    build(2);
    step(2);
    EXPECT_EQ(game::GameControl::manager->controlMode, game::ControlMode::touch);
    EXPECT_FALSE(world.services().find<platform::Screen>()->cursorLocked);
}

TEST_F(GamePlayScene, TheFirstFrameShowsTheHudWithBothTextsAndNoGameOverCaption) {
    // Saved ammo and coins go in before build, because the HUD and ammoCount are filled from them
    // as the scene starts.
    game::Data::Instance().SetAmmo(30);
    game::Data::Instance().SetCoins(1200);
    // Zeroed so that the 1200 on screen comes from the saved coins and not from money left over.
    game::GlobalConstant::totalMoney = 0;
    build(2);
    step();
    EXPECT_TRUE(active("MainPannel"));
    EXPECT_TRUE(active("MiniMap"));
    for (const char* caption : {"GameOver", "GameOverCause", "GameOverText"}) {
        EXPECT_FALSE(active(caption)) << caption;
    }
    auto text = [&](const char* name) {
        // A missing object or label yields '(none)', so the comparison fails with a readable value
        // instead of following a null pointer.
        platform::GameObject* object = world.Find(name);
        auto* label = object ? object->GetComponent<platform::ui::Text>() : nullptr;
        return label ? label->text : std::string("(none)");
    };
    EXPECT_EQ(text("AmmoText"), "30");
    EXPECT_EQ(text("MoneyText"), "1200");
    EXPECT_EQ(game::GlobalConstant::ammoCount, 30);
    // On foot, the driving zones of the touch controls stay hidden.
    auto* touch = world.FindObjectOfType<platform::TouchController>();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->zone(touch->findZone("Accelerate"))->hide);
    EXPECT_FALSE(touch->zone(touch->findZone("Move"))->hide);

    // The maps mark the health bags, the shops and the vehicles.
    for (const char* tag : {"healthBag", "GunShopingPoint", "Vehicle", "P_Vehicle"}) {
        const auto tagged = world.FindGameObjectsWithTag(tag);
        // front() on an empty list is undefined, so the list is asserted first. One object of each
        // tag stands for the rest.
        ASSERT_FALSE(tagged.empty()) << tag;
        EXPECT_NE(tagged.front()->GetComponent<platform::minimap::MiniMapIcon>(), nullptr) << tag;
    }
}

}  // namespace

namespace {

TEST_F(GamePlayScene, EveryPersonActsByRoleAndThePlayerCarriesTheArrowAndTheAlarm) {
    build(1);
    step();
    const platform::GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The sets collect the distinct values met in the crowd: a size of 2 for women means both true
    // and false occurred, and at least three different roles must turn up.
    std::set<game::AICharacterControl::CharacterAction> roles;
    std::set<bool> women;
    // Kept for a later look: the link to the sound manager is checked only after these people have
    // had frames in which to start.
    std::vector<platform::Ref<game::AICharacterControl>> womenActing;
    for (platform::GameObject* person : world.FindGameObjectsWithTag("Human")) {
        auto* control = person->GetComponent<game::AICharacterControl>();
        ASSERT_NE(control, nullptr) << person->name() << " does not act";
        roles.insert(control->charaterAction);
        women.insert(control->isWoman);
        const auto* look = person->GetComponent<scenes::WornLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->look.gender == scenes::Gender::woman, control->isWoman);
        if (control->isWoman) {
            womenActing.emplace_back(control);
        }
    }
    EXPECT_EQ(women.size(), 2u) << "men and women walk the city";
    step(2);  // the set-up wakes the people, who start in the frame after
    for (const auto& woman : womenActing) {
        EXPECT_TRUE(woman->soundManger) << "a woman's cry needs the sound manager";
    }
    // The crowd at the start and the police groups on the story route.
    EXPECT_TRUE(roles.count(game::AICharacterControl::CharacterAction::PoliceManStatic));
    EXPECT_GE(roles.size(), 3u);
    EXPECT_FALSE(world.FindObjectsOfType<game::EnemyActivater>().empty());
    EXPECT_FALSE(world.FindObjectsOfType<game::NavmeshController>().empty());
    const auto* arrow = player->GetComponent<game::ArrowManager>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->target) << "the arrow shows the way to the story's first point";
    EXPECT_NE(arrow->target->gameObject().GetComponent<game::GuideText>(), nullptr);
    // Hidden while the player sits in a car.
    const auto* drive = player->GetComponent<game::DriveVehicle>();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->Mask.get(), arrow->arrow.get());
    const auto* alarm = player->GetComponent<game::NearObjectController>();
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->areaCenterPoint.get(), &player->transform());
}

TEST_F(GamePlayScene, ADriverThrownOutOfACarStepsOutAsAPersonInTheSameClothesAndReacts) {
    build(1);
    step();
    game::AIContoller* traffic = game::AIContoller::manager.get();
    ASSERT_NE(traffic, nullptr);
    // The scene's set-up fills this callable. It is asserted because an empty one cannot be
    // called.
    ASSERT_TRUE(traffic->driverThrownOut);
    platform::GameObject& seat = world.CreateGameObject("Seat");
    // The door stands 3 units from the player, well outside the half unit used below to find the
    // person who steps out.
    const platform::Vector3 door =
        world.FindWithTag("Player")->transform().position() + platform::Vector3(3.0f, 0.0f, 0.0f);
    seat.transform().setPosition(door);
    // A Ref turns false once its object is destroyed, which is how the disappearance of the seated
    // figure is seen below.
    platform::Ref<platform::GameObject> seated(
        &scenes::seatDriver(world, seat.transform(), 5)->gameObject());
    // Copied by value now, since the seated figure and its component are gone when the clothes are
    // compared.
    const scenes::CharacterLook worn = seated->GetComponent<scenes::WornLook>()->look;

    ASSERT_TRUE(traffic->driverThrownOut(*seated));
    step();
    EXPECT_FALSE(seated) << "the seated figure gives way to the person";
    const game::AICharacterControl* driver = nullptr;
    // The call hands back no pointer to the new person, so it is found by standing within 0.5 of
    // the door.
    for (const auto* person : world.FindObjectsOfType<game::AICharacterControl>()) {
        if (glm::distance(person->transform().position(), door) < 0.5f) {
            driver = person;
        }
    }
    ASSERT_NE(driver, nullptr);
    EXPECT_NE(driver->charaterAction, game::AICharacterControl::CharacterAction::PoliceMan);
    const auto* look = driver->GetComponent<scenes::WornLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->look.shirt.r, worn.shirt.r);
    EXPECT_EQ(look->look.height, worn.height);
    // Gives the person about nine frames, at 60 a second, to choose a reaction; which one is left
    // open.
    stepSeconds(0.15);
    EXPECT_TRUE(driver->isAttack || driver->isFleeing()) << "it fights, flees or draws";
}

// Depth-first search that includes the starting node, so the first match on the way down wins. A
// null result means neither that node nor anything below it has the name.
const platform::Transform* findBone(const platform::Transform& under, std::string_view name) {
    if (under.gameObject().name() == name) {
        return &under;
    }
    for (int i = 0; i < under.childCount(); ++i) {
        if (const platform::Transform* found = findBone(under.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// The player's own figure, riding, sits as the traffic riders do: on the saddle, feet on the
// pegs and hands on the grips, not on a car seat hovering over the frame.
TEST_F(GamePlayScene, ThePlayerRidingABikeSitsAstrideFeetOnThePegsHandsOnTheBars) {
    // The sequence and the pose are paced by the animators, which this world then runs.
    platform::installAnimatorSystem(world,
                                    std::filesystem::path(KC_SOURCE_DIR) / "assets" / "animators");
    build(1);
    step();
    platform::GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* drive = player->GetComponent<game::DriveVehicle>();
    ASSERT_NE(drive, nullptr);
    const std::vector<platform::Prefab> prefabs =
        scenes::trafficVehiclePrefabs(scenes::gameplayVehicleData(world));
    // The last prefab is taken as the bike. The assertion further down on handle trigger,
    // controller and lean pivot stops the test if the order of the list changes.
    platform::GameObject* bike = world.Instantiate(prefabs.back());
    ASSERT_NE(bike, nullptr);
    bike->transform().setPosition(player->transform().position() + platform::Vector3(3, 0, 0));
    const auto* fittings = bike->GetComponent<game::BikeComponents>();
    const auto* controller = bike->GetComponent<platform::BikeController>();
    ASSERT_TRUE(fittings && fittings->handleTrigger && controller && controller->leanPivot);
    step();

    // F held while standing in the door zone, as the physics step reports it.
    input->setKey(platform::KeyCode::F, true);
    step();
    // The callback is called by hand with the handle's own collider. The input hook leaves F
    // alone, so the key is still down at this call and is let go only afterwards.
    drive->OnTriggerStay(*fittings->handleTrigger->gameObject().GetComponent<platform::Collider>());
    input->setKey(platform::KeyCode::F, false);
    ASSERT_TRUE(drive->gettingOnBike);
    // Getting on is a sequence that takes many frames, so the loop runs until the rider sits. The
    // limit of 600 frames, ten seconds at 60 a second, keeps a stuck sequence from hanging the
    // test; the assertion after the loop then fails.
    for (int frame = 0; frame < 600 && drive->playerBikeStatus != game::PlayerBikeStatus::Sit;
         ++frame) {
        step();
    }
    ASSERT_EQ(drive->playerBikeStatus, game::PlayerBikeStatus::Sit);
    stepSeconds(0.5);

    struct Spot {
        const char* bone;
        platform::Vector3 at;  // on the leaning frame
        float within;
    };
    // Left and right differ only in the sign of x. The hips must come within 0.06 of their spot,
    // hands and feet within 0.1.
    const Spot spots[] = {
        {"Hips", {0.0f, 0.82f, -0.2f}, 0.06f},   {"Foot.L", {-0.2f, 0.33f, -0.03f}, 0.1f},
        {"Foot.R", {0.2f, 0.33f, -0.03f}, 0.1f}, {"Hand.L", {-0.3f, 1.02f, 0.46f}, 0.1f},
        {"Hand.R", {0.3f, 1.02f, 0.46f}, 0.1f},
    };
    const platform::Transform& frame = *controller->leanPivot;
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.bone);
        const platform::Transform* bone = findBone(player->transform(), spot.bone);
        ASSERT_NE(bone, nullptr);
        // Bone positions are taken into the frame's own space, so the place, heading and lean of
        // the bike drop out of the comparison.
        const platform::Vector3 at = frame.InverseTransformPoint(bone->position());
        EXPECT_LT(platform::Distance(at, spot.at), spot.within)
            << at.x << ", " << at.y << ", " << at.z;
    }
}

// A tap meant for the play (the pause button, a stick, a store's close) must not skip an
// advert that has just come up, so its close control covers none of them: every button of
// every panel and every on-screen control, at each screen size the settings offer.
TEST_F(GamePlayScene, AnAdvertsCloseControlCoversNoControlOfThePlay) {
    auto& ui = platform::ui::UiSystem::install(world);
    platform::host::SimulatedHost::install(world);
    build(2);
    step(1);
    auto* hud = world.FindObjectOfType<game::GameUI>();
    ASSERT_TRUE(hud);
    // All of these are opened together, so that a single pass over the nodes meets the buttons of
    // each panel.
    for (const auto& panel :
         {hud->panels.pausePannel, hud->panels.helpPannel, hud->panels.AmmoOutPannel,
          hud->panels.gameOver, hud->panels.bigMap, hud->panels.GunShopPannel,
          hud->panels.ShopButton, hud->panels.tachometer, hud->vehicleUI.musicPannel}) {
        panel->SetActive(true);
    }
    platform::host::HostActivity::obtain().call("Player", "ShowInterstitial", {});
    const auto* touch = world.FindObjectOfType<platform::TouchController>();
    ASSERT_TRUE(touch);
    auto& screen = *world.services().find<platform::Screen>();
    // Edges that merely touch do not count: a control from 0 to 100 and a close button starting at
    // 100 give 100 < 100, which is false.
    const auto overlap = [](float x, float y, float w, float h, const platform::ui::Rect& r) {
        return x < r.xMax() && r.x < x + w && y < r.y + r.height && r.y < y + h;
    };
    const std::pair<int, int> sizes[] = {{1280, 720},  {1366, 768},  {1600, 900},
                                         {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        screen.width = width;
        screen.height = height;
        // The rectangles follow a new screen size only after a layout, and no frame is stepped in
        // this loop that could do it.
        ui.layout();
        const platform::GameObject* advert = world.Find("HostAdvert");
        const platform::GameObject* close = world.Find("HostAdvertClose");
        ASSERT_TRUE(advert && close);
        const platform::ui::Rect shut =
            close->GetComponent<platform::ui::RectTransform>()->screenRect();
        int buttons = 0;
        for (const platform::ui::UiNode& node : ui.nodes()) {
            // Buttons on the advert's own canvas are left out, or its close button would be found
            // to overlap itself.
            if (node.selectable && node.selectable->interactable &&
                &node.canvas->gameObject() != advert) {
                const platform::ui::Rect& r = node.rect->screenRect();
                // The big map is dragged anywhere on it; no place on screen is clear of it.
                if (r.width >= 0.9f * static_cast<float>(width) &&
                    r.height >= 0.9f * static_cast<float>(height)) {
                    continue;
                }
                ++buttons;
                EXPECT_FALSE(overlap(r.x, r.y, r.width, r.height, shut))
                    << node.rect->gameObject().name();
            }
        }
        // Keeps the loop from passing with little or nothing checked, as it could if the panels
        // had failed to open.
        EXPECT_GT(buttons, 20);
        // The touch zones are kept by the TouchController and need a pass of their own.
        for (int i = 0; i < touch->zoneCount(); ++i) {
            const platform::TouchRect r = touch->screenRect(i);
            EXPECT_FALSE(overlap(r.x, r.y, r.width, r.height, shut)) << touch->zone(i)->name;
        }
    }
}

TEST_F(GamePlayScene, TheVideoStoreOpenedFromTheGunStoreLeadsBackToIt) {
    build(1);
    step(1);
    auto* hud = world.FindObjectOfType<game::GameUI>();
    ASSERT_TRUE(hud);
    // Each press gets at least one frame before the next button is looked up, since Find sees a
    // button only once its panel is active.
    hud->btnClick("btnGunShop");
    step(1);
    world.Find("btnStoreVideo")->GetComponent<platform::ui::Button>()->Press();
    step(2);
    world.Find("btnVideoClose")->GetComponent<platform::ui::Button>()->Press();
    step(1);
    EXPECT_TRUE(active("GunStorePanel"));
    EXPECT_FALSE(active("VideoStore"));
}

TEST_F(GamePlayScene, TheGunShopPromptNamesItsKeyOnlyWhenKeysPlay) {
    for (const auto& [mode, caption] : {std::pair{1, "GUN SHOP (G)"}, std::pair{2, "GUN SHOP"}}) {
        SCOPED_TRACE(mode);
        build(mode);
        step(1);
        auto* hud = world.FindObjectOfType<game::GameUI>();
        ASSERT_TRUE(hud);
        // Looked up below the button and not through world.Find, which would miss it while the
        // prompt is switched off.
        const platform::Transform* label =
            hud->panels.ShopButton->transform().Find("btnGunShopLabel");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->gameObject().GetComponent<platform::ui::Text>()->text, caption);
    }
}

TEST_F(GamePlayScene, TheHelpNamesKeysWhenKeysPlayAndTheButtonsOnATouchScreen) {
    // Each mode has a phrase the help must contain and one from the other mode that it must not,
    // so a text listing both kinds of control would fail.
    for (const auto& [mode, named, unnamed] : {std::tuple{1, "sprint with Left Shift", "Hold RUN"},
                                               std::tuple{2, "Hold RUN to sprint", "Left Shift"}}) {
        SCOPED_TRACE(mode);
        build(mode);
        step(1);
        world.FindObjectOfType<game::GameUI>()->btnClick("btnHelp");
        step(1);
        const platform::GameObject* label = world.Find("HelpText");
        ASSERT_TRUE(label);
        const std::string& help = label->GetComponent<platform::ui::Text>()->text;
        EXPECT_NE(help.find(named), std::string::npos) << help;
        EXPECT_EQ(help.find(unnamed), std::string::npos) << help;
    }
}

// The on-screen controls draw above the panels: while the game is paused they go, rather
// than stay bright over the pause panel's shade; keys-and-mouse play never shows them.
TEST_F(GamePlayScene, TheOnScreenControlsGoWhileTheGameIsPaused) {
    // In mode 2 the controls go from on to off and back to on; in mode 1 they stay off, also after
    // resuming.
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        build(mode);
        step(3);
        auto* hud = world.FindObjectOfType<game::GameUI>();
        const auto* touch = world.FindObjectOfType<platform::TouchController>();
        ASSERT_TRUE(hud && touch);
        EXPECT_EQ(touch->enabled(), mode == 2);
        hud->btnClick("btnPause");
        step(1);
        EXPECT_FALSE(touch->enabled());
        hud->btnClick("btnResume");
        step(1);
        EXPECT_EQ(touch->enabled(), mode == 2);
    }
}

TEST_F(GamePlayScene, ThePausePanelOpensTheSettingsScreen) {
    // The process id gives each run its own file in the temporary directory, so a player's saved
    // settings are neither read nor overwritten.
    const auto file = std::filesystem::temp_directory_path() /
                      ("kc-pause-settings-" + std::to_string(getpid()) + ".ini");
    auto& settings = platform::Settings::install(world, file);
    build(1);
    step(1);
    auto* ui = world.FindObjectOfType<game::GameUI>();
    ASSERT_TRUE(ui);
    ui->btnClick("btnPause");
    platform::GameObject* button = world.Find("btnSettings");
    ASSERT_TRUE(button) << "the pause panel has a settings button";
    ASSERT_FALSE(settings.screenOpen());
    button->GetComponent<platform::ui::Button>()->Press();
    EXPECT_TRUE(settings.screenOpen());
    std::filesystem::remove(file);
}

TEST_F(GamePlayScene, ThePausePanelWalksToTheSettingsScreenWithTheKeyboard) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("kc-pause-walk-" + std::to_string(getpid()) + ".ini");
    auto& settings = platform::Settings::install(world, file);
    platform::ui::UiSystem::install(world);  // the navigation picks what a pointer could press
    build(1);
    step(1);
    world.FindObjectOfType<game::GameUI>()->btnClick("btnPause");
    step(2);
    // The walk begins at the first button, so four Downs lead to SETTINGS and Return presses it.
    for (platform::KeyCode key :
         {platform::KeyCode::Down, platform::KeyCode::Down, platform::KeyCode::Down,
          platform::KeyCode::Down, platform::KeyCode::Return}) {
        tapKey = key;
        step(2);
    }
    EXPECT_TRUE(settings.screenOpen()) << "Down from the first button ends on SETTINGS";
    std::filesystem::remove(file);
}

}  // namespace
