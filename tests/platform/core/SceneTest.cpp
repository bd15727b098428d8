/*
 * Checks how a world switches between registered scenes, which objects outlive a switch, and how
 * prefabs are instantiated. A scene is a named builder function; the fixture registers two, whose
 * builders count their runs and create one object each. LoadSceneImmediately takes effect at once,
 * whereas LoadScene waits for the end of the frame, so a step must follow it before the result can
 * be seen. Refused requests are reported through the log.
 */
#include <gtest/gtest.h>

#include "platform/core/Scenes.h"
#include "tests/platform/core/Recording.h"

using platform::GameObject;
using platform::Ref;
using platform::World;
using testing_support::CallRecorder;
using testing_support::Recording;

namespace {

class Scenes : public testing_support::WorldFixture {
  protected:
    Scenes() {
        // Registration order sets the build index: Startup is 0 and Menu is 1, which the index
        // tests rely on. The builders capture this, so they may run only while the fixture lives.
        world.scenes().add("Startup", [this](World& w) {
            ++builds["Startup"];
            w.CreateGameObject("startup-object");
        });
        world.scenes().add("Menu", [this](World& w) {
            ++builds["Menu"];
            w.CreateGameObject("menu-object").AddComponent<Recording>(calls, "menu");
        });
    }
    std::map<std::string, int> builds;
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.LoadSceneImmediately("Startup"));
    world.LoadScene("Menu");
    EXPECT_EQ(world.activeScene().name, "Startup");
    EXPECT_NE(world.Find("startup-object"), nullptr);
    step();
    EXPECT_EQ(world.activeScene().name, "Menu");
    EXPECT_EQ(world.activeScene().buildIndex, 1);
    EXPECT_EQ(world.Find("startup-object"), nullptr);
    EXPECT_NE(world.Find("menu-object"), nullptr);
}

TEST_F(Scenes, ByIndexAndReloadRebuildTheScene) {
    world.LoadScene(1);
    step();
    world.LoadScene(1);
    step();
    EXPECT_EQ(builds["Menu"], 2);
    EXPECT_EQ(calls.count("menu.OnDestroy"), 1);
    EXPECT_EQ(calls.count("menu.Awake"), 2);
}

TEST_F(Scenes, PersistentObjectsSurviveLoads) {
    ASSERT_TRUE(world.LoadSceneImmediately("Startup"));
    GameObject& keeper = world.CreateGameObject("keeper");
    GameObject& child = world.CreateGameObject("keeper-child", &keeper.transform());
    world.DontDestroyOnLoad(keeper);
    // A Ref can tell whether its object still lives, which a plain reference cannot. The child was
    // never marked itself; it survives through its parent.
    Ref<GameObject> keeperRef(keeper);
    Ref<GameObject> childRef(child);
    world.LoadScene("Menu");
    step();
    world.LoadScene("Menu");
    step();
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
}

TEST_F(Scenes, UnknownNameOrIndexIsALoggedErrorThatChangesNothing) {
    ASSERT_TRUE(world.LoadSceneImmediately("Startup"));
    struct Case {
        const char* name;
        int index;
        const char* logFragment;
    };
    const Case cases[] = {
        {"GamePlay", -1, "Scene 'GamePlay' couldn't be loaded"},
        {"menu", -1, "Scene 'menu' couldn't be loaded"},  // names are case-sensitive
        {nullptr, 7, "build index 7 couldn't be loaded"},
        {nullptr, -2, "build index -2 couldn't be loaded"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the check.
        platform::Log::clear();
        if (c.name) {
            world.LoadScene(c.name);
        } else {
            world.LoadScene(c.index);
        }
        step();
        EXPECT_TRUE(logged(c.logFragment)) << c.logFragment;
        EXPECT_EQ(world.activeScene().name, "Startup");
        EXPECT_NE(world.Find("startup-object"), nullptr);
    }
    // A single build shows the scene stayed in place and was not torn down and rebuilt.
    EXPECT_EQ(builds["Startup"], 1);
}

TEST_F(Scenes, DontDestroyOnLoadRefusesChildren) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    world.DontDestroyOnLoad(child);
    EXPECT_FALSE(child.isPersistent());
    EXPECT_TRUE(logged("DontDestroyOnLoad only works for root objects"));
}

TEST_F(Scenes, PrefabInstancesWakeWithTheirWholeHierarchyAtThePose) {
    struct Probe : platform::Behaviour {
        bool sawChild = false;
        // The builder adds Probe before it creates the barrel, so finding the barrel here means
        // Awake waits until the whole hierarchy exists.
        void Awake() override { sawChild = transform().Find("barrel") != nullptr; }
    };
    platform::Prefab gun("Gun", [](World& w) -> GameObject& {
        GameObject& root = w.CreateGameObject("Gun");
        root.AddComponent<Probe>();
        w.CreateGameObject("barrel", &root.transform()).transform().setLocalPosition({0, 0, 1});
        return root;
    });
    GameObject* copy = world.Instantiate(gun, {5, 0, 0}, platform::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<Probe>()->sawChild);
    // Turning the local offset (0, 0, 1) by 90 degrees about Y gives (1, 0, 0), and the root at
    // (5, 0, 0) brings it to (6, 0, 0).
    const auto barrel = copy->transform().Find("barrel")->position();
    EXPECT_TRUE(platform::Approximately(barrel, {6, 0, 0}));

    EXPECT_EQ(world.Instantiate(platform::Prefab{}, {0, 0, 0}, platform::kIdentity), nullptr);
    EXPECT_TRUE(logged("The object you want to instantiate is null."));
}

}  // namespace
