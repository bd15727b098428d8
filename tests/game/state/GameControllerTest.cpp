/*
 * Builds a gameplay scene around a GameController, loads it and checks what set-up leaves behind:
 * the character picked by the saved index at the spawn point, the city at its marker and the
 * inactive wired objects switched on. The scene is registered as a builder that runs on a load, so
 * a restart gets fresh objects and controllerRef then points at the new controller. The saved
 * choice and the GlobalConstant flags live outside the scene, so tests set them beforehand and
 * they survive a reload. The last two tests skip the scene and add one component directly.
 */
#include <gtest/gtest.h>

#include "game/state/Data.h"
#include "game/state/GameController.h"
#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "platform/core/Scenes.h"
#include "tests/support/GameFixture.h"

using game::GameController;
using game::GlobalConstant;
using platform::GameObject;
using platform::Prefab;
using platform::World;

namespace {

// Records, when the camera rig wakes, whether the character and the city already exist.
struct RigProbe : platform::Behaviour {
    // Both flags start false, so a rig that never wakes fails the test just as one that wakes too
    // early does.
    bool sawPlayer = false;
    bool sawCity = false;
    void Awake() override {
        sawPlayer = world().FindWithTag("Player") != nullptr;
        sawCity = world().Find("City") != nullptr;
    }
};

class GameControllerSetUp : public testing_support::GameFixture {
  protected:
    // A gameplay scene as the author wires it: everything inactive until set-up.
    void buildScene() {
        // This only registers the builder; no object exists until a test loads the scene. The
        // lambda keeps a pointer to the fixture to hand back controllerRef.
        world.scenes().add("GamePlay", [this](World& w) {
            auto& controller = w.CreateGameObject("GameController").AddComponent<GameController>();
            // The order here is the saved index: 0 gives Alice, 1 Bruno and 2 Chen.
            for (const char* look : {"Alice", "Bruno", "Chen"}) {
                // The pointer is captured by value and refers to a string literal, so the name is
                // still valid when the prefab is instantiated after this loop has ended.
                controller.player.push_back(Prefab(look, [look](World& pw) -> GameObject& {
                    GameObject& p = pw.CreateGameObject(look);
                    p.setTag("Player");
                    return p;
                }));
            }
            GameObject& spawn = w.CreateGameObject("Spawn");
            spawn.transform().setPosition({4, 0, -2});
            controller.position = &spawn.transform();
            // A yaw in degrees, away from zero so that a character left in its default rotation
            // fails the check.
            controller.player_y = 135.0f;
            controller.Enviornment = Prefab(
                "City", [](World& pw) -> GameObject& { return pw.CreateGameObject("City"); });
            GameObject& envPos = w.CreateGameObject("EnvPos");
            envPos.transform().setPosition({0, -1, 0});
            controller.envPos = &envPos;
            for (auto* field : {&controller.Canvas, &controller.camera, &controller.AIControl,
                                &controller.firstPoint, &controller.weaponIcone}) {
                GameObject& o = w.CreateGameObject("wired");
                // Each object starts inactive, so finding it active later proves that set-up
                // switched it on.
                o.SetActive(false);
                *field = &o;
            }
            // Added while the camera is inactive, so the probe wakes only when the controller
            // activates the rig, not while the scene is still being built.
            controller.camera->AddComponent<RigProbe>();
            controllerRef = &controller;
        });
    }
    platform::Ref<GameController> controllerRef;
};

TEST_F(GameControllerSetUp, WithNoSavedChoicePlacesCharacterZeroFacingItsYaw) {
    buildScene();
    // Both flags are raised first, so reading false afterwards shows that set-up cleared them
    // rather than that they were never set.
    GlobalConstant::isTagChanged = true;
    GlobalConstant::isguide = true;  // the last play ended in a story dialogue
    world.LoadSceneImmediately("GamePlay");
    step();
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Alice");
    EXPECT_TRUE(platform::Approximately(player->transform().position(), {4, 0, -2}));
    EXPECT_NEAR(player->transform().eulerAngles().y, 135.0f, 1e-3f);
    EXPECT_FALSE(GlobalConstant::isTagChanged);
    EXPECT_FALSE(GlobalConstant::isguide);
    ASSERT_NE(world.Find("City"), nullptr);
    EXPECT_TRUE(platform::Approximately(world.Find("City")->transform().position(), {0, -1, 0}));
    for (auto* field :
         {&controllerRef->Canvas, &controllerRef->AIControl, &controllerRef->firstPoint,
          &controllerRef->weaponIcone, &controllerRef->camera}) {
        EXPECT_TRUE((*field)->activeSelf());
    }
}

TEST_F(GameControllerSetUp, ActivatesTheCameraRigAfterTheCharacterAndCityExist) {
    buildScene();
    world.LoadSceneImmediately("GamePlay");
    step();
    auto* probe = controllerRef->camera->GetComponent<RigProbe>();
    EXPECT_TRUE(probe->sawPlayer);
    EXPECT_TRUE(probe->sawCity);
}

TEST_F(GameControllerSetUp, ARestartPlacesTheCharacterChosenAtThatMoment) {
    buildScene();
    world.LoadSceneImmediately("GamePlay");
    step();
    // The first load has already placed Alice. Changing the choice now shows that the next load
    // reads the saved index again.
    game::Data::Instance().SetPlayer(2);
    world.LoadScene("GamePlay");
    step(2);
    // The count matters as much as the name: Alice from the first load must be gone, not merely
    // joined by Chen.
    ASSERT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(world.FindWithTag("Player")->name(), "Chen");
    EXPECT_NEAR(world.FindWithTag("Player")->transform().eulerAngles().y, 135.0f, 1e-3f);
}

TEST_F(GameControllerSetUp, AnUnknownSavedChoiceFallsBackToCharacterZeroWithALogLine) {
    buildScene();
    // Only indices 0 to 2 have a prefab, so 9 lies outside the list.
    game::Data::Instance().SetPlayer(9);
    world.LoadSceneImmediately("GamePlay");
    step();
    EXPECT_EQ(world.FindWithTag("Player")->name(), "Alice");
    EXPECT_TRUE(logged("saved character 9 has no entry"));
}

TEST_F(GameControllerSetUp, UnsetWiringIsLoggedAndTheRestStillRuns) {
    auto& controller = world.CreateGameObject("GC").AddComponent<GameController>();
    GameObject& cam = world.CreateGameObject("cam");
    cam.SetActive(false);
    // The camera is the only field wired. It is activated after the character and the city, so
    // finding it active shows that their absence did not end set-up early.
    controller.camera = &cam;
    step();
    EXPECT_TRUE(logged("GameController: Canvas is not set"));
    EXPECT_TRUE(logged("GameController: no playable characters are set"));
    EXPECT_TRUE(logged("GameController: Enviornment is not set"));
    EXPECT_TRUE(cam.activeSelf());
}

TEST_F(GameControllerSetUp, StatusCopiesItsStartingHitPointsIntoTheSharedRecord) {
    auto& status = world.CreateGameObject("car").AddComponent<game::StatusInGame>();
    EXPECT_EQ(status.hp, 100.0f);
    // Set after the component is added but before the first step. Reading 650 rather than the
    // default 100 shows that the copy is made during the step.
    status.hp = 650.0f;
    step();
    EXPECT_EQ(GlobalConstant::enemyHealth, 650.0f);
}

}  // namespace
