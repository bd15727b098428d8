/*
 * Builds the scene that the character tests share: services, a floor with a baked navigation mesh,
 * a player with a fist, and characters assembled on request. The constructor needs its order,
 * since the walkable box has to be added before the bake and both before the first step. person()
 * runs one frame per call, so characters created earlier are a little further into their routines
 * than later ones.
 */
#include "tests/game/npc/PeopleFixture.h"

#include <stdlib.h>

#include "platform/anim/ControllerFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace people_testing {

namespace fs = std::filesystem;
using platform::Vector3;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "kc-people-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the writable buffer of the string.
    // ADD_FAILURE is used because the fatal macros work only in functions returning void; the
    // caller then goes on with an empty path.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary directory";
        return {};
    }
    return fs::path(pattern);
}

std::shared_ptr<const platform::AnimatorController> pedestrianController() {
    static const auto controller = platform::loadAnimatorController(
                                       fs::path(KC_SOURCE_DIR) / "assets/animators/pedestrian.json")
                                       .controller;
    return controller;
}

platform::Prefab moneyBagPrefab() {
    return platform::Prefab("MoneyBag", [](platform::World& w) -> platform::GameObject& {
        auto& bag = w.CreateGameObject("MoneyBag");
        bag.setTag("money");
        return bag;
    });
}

}  // namespace

// Members are initialised in the order the header declares them: cacheDir before nav, which is
// given a path below it, and player before fist, which is parented to it.
PeopleFixture::PeopleFixture()
    : cacheDir(makeTempDir()),
      physics(platform::PhysicsWorld::install(world)),
      nav(platform::NavMeshService::install(world, platform::NavMeshSettings{cacheDir / "nav"})),
      input(world.services().emplace<platform::Input>()),
      registry(world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>()),
      player(world.CreateGameObject("Player")),
      fight(player.AddComponent<game::FightController>()),
      fist(world.CreateGameObject("Fist", &player.transform())
               .AddComponent<platform::SphereCollider>(0.1f)) {
    world.addHook(platform::FramePhase::Input, [this] {
        input.beginFrame(1.0f / 60.0f);
        input.setKey(platform::KeyCode::X, punchHeld_);
    });
    world.CreateGameObject("GameControl").AddComponent<game::GameControl>().controlMode =
        game::ControlMode::simple;

    auto& floor = world.CreateGameObject("Floor");
    // The box is 1 m thick with its centre at -0.5, which puts the top at y = 0; the walkable box
    // below repeats the same size and centre.
    floor.AddComponent<platform::BoxCollider>(Vector3(60.0f, 1.0f, 60.0f),
                                              Vector3(0.0f, -0.5f, 0.0f));
    nav.addWalkableBox(Vector3(0.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 60.0f),
                       platform::kIdentity);
    EXPECT_TRUE(nav.bake());

    player.setTag("Player");
    player.AddComponent<platform::Rigidbody>().setIsKinematic(true);
    player.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f, Vector3(0.0f, 0.9f, 0.0f));
    fist.gameObject().setTag("fightingOrgan");
    fist.gameObject().setLayer(2);
    fist.setIsTrigger(true);
    registry.currentHumans = 10;
    step();
}

PeopleFixture::~PeopleFixture() {
    // The error_code overload reports a failed removal through ec, where the other would throw out
    // of a destructor.
    std::error_code ec;
    fs::remove_all(cacheDir, ec);
}

game::AICharacterControl& PeopleFixture::person(Role role, const Vector3& at) {
    platform::GameObject& body = world.CreateGameObject("Person");
    body.setTag("Human");
    body.transform().setPosition(at);
    body.AddComponent<platform::Rigidbody>().setFreezeRotation(true);
    body.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f, Vector3(0.0f, 0.9f, 0.0f));
    body.AddComponent<platform::Animator>(pedestrianController());
    body.AddComponent<game::StatusInGame>();
    auto& agent = body.AddComponent<platform::NavMeshAgent>();
    agent.speed = 1.0f;
    // Fighters and runners may come within 1.2 m of their goal; the other roles halt 8 m short.
    agent.stoppingDistance = role == Role::Fighter || role == Role::Runner ? 1.2f : 8.0f;
    body.AddComponent<platform::ThirdPersonCharacter>();
    auto& control = body.AddComponent<game::AICharacterControl>();
    control.charaterAction = role;
    control.moneyBag = moneyBagPrefab();
    // Role and money bag are set before this frame, in which the routine makes its first pass.
    step();
    return control;
}

bool PeopleFixture::anim(const game::AICharacterControl& who, const char* parameter) {
    const auto* animator = who.GetComponent<platform::Animator>();
    return animator && animator->GetBool(parameter);
}

}  // namespace people_testing
