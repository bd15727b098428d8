/*
 * Checks when a destroyed object or component really goes: Destroy only marks it, references stay
 * good until the end of the frame, and after that they read as null. The tests build objects in
 * the fixture's world, call Destroy, and step the world before looking. What they look at
 * afterwards is Ref handles, name lookups and the shared call log, because a plain C++ reference
 * to a destroyed object dangles.
 */
#include <gtest/gtest.h>
#include <vector>

#include "tests/platform/core/Recording.h"

using platform::GameObject;
using platform::Ref;
using testing_support::CallRecorder;
using testing_support::Recording;

namespace {

class Destroying : public testing_support::WorldFixture {};

TEST_F(Destroying, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : platform::Behaviour {
        GameObject* victim = nullptr;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            world().Destroy(*victim);
            // Runs right after Destroy in the same Update, with a Ref made anew from the raw
            // pointer, so a world that freed at once would be caught here.
            victimAliveAfterDestroy = Ref<GameObject>(victim).get() != nullptr;
        }
    };
    GameObject& victim = world.CreateGameObject("victim");
    victim.AddComponent<Recording>(calls, "v");
    auto& killer = world.CreateGameObject("killer").AddComponent<Killer>();
    killer.victim = &victim;
    Ref<GameObject> ref(victim);

    step();
    EXPECT_TRUE(killer.victimAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls.count("v.OnDisable"), 1);
    EXPECT_EQ(calls.count("v.OnDestroy"), 1);
    EXPECT_EQ(world.Find("victim"), nullptr);
}

TEST_F(Destroying, ReferencesToTheObjectItsChildrenAndComponentsBecomeNull) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    auto& behaviour = child.AddComponent<Recording>(calls, "c");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recording> behaviourRef(behaviour);
    Ref<platform::Transform> transformRef(child.transform());

    world.Destroy(parent);
    // Destroy called between frames waits as well: the child is still reachable until the step
    // below.
    EXPECT_TRUE(childRef);
    step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(behaviourRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(behaviourRef == nullptr);
}

TEST_F(Destroying, AReusedSlotDoesNotReviveAStaleReference) {
    Ref<GameObject> stale(world.CreateGameObject("first"));
    world.Destroy(*stale);
    step();
    GameObject& second = world.CreateGameObject("second");
    EXPECT_FALSE(stale);
    // A new object may take over the slot of the old one, so the stale handle must not resolve to
    // it even then.
    EXPECT_NE(stale.get(), &second);
}

TEST_F(Destroying, DelayedDestroyUsesScaledTime) {
    GameObject& object = world.CreateGameObject("timed");
    Ref<GameObject> ref(object);
    // The delay counts game time. After 0.4 s there is 0.1 s left, the 5 s at scale zero add
    // nothing, and the last 0.2 s bring the total to 0.6 s, past the 0.5 s asked for.
    world.Destroy(object, 0.5f);
    stepSeconds(0.4);
    EXPECT_TRUE(ref);
    world.setTimeScale(0.0f);
    stepSeconds(5.0);
    EXPECT_TRUE(ref);
    world.setTimeScale(1.0f);
    stepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Destroying, DestroyingAComponentKeepsItsObject) {
    GameObject& object = world.CreateGameObject("keeper");
    auto& b = object.AddComponent<Recording>(calls, "k");
    Ref<Recording> ref(b);
    world.Destroy(b);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recording>(), nullptr);
    EXPECT_EQ(calls.count("k.OnDestroy"), 1);
    EXPECT_NE(world.Find("keeper"), nullptr);
}

TEST_F(Destroying, OnDestroyRunsOnlyForBehavioursThatWoke) {
    GameObject& object = world.CreateGameObject("never-active");
    // Must come before AddComponent: a behaviour added to an active object wakes at once, and its
    // calls would fill the log.
    object.SetActive(false);
    object.AddComponent<Recording>(calls, "n");
    world.Destroy(object);
    step();
    EXPECT_TRUE(calls.calls().empty());
}

TEST_F(Destroying, ADestroyFromOnDestroyIsHonouredInTheSameFrame) {
    struct Chain : platform::Behaviour {
        GameObject* next = nullptr;
        void OnDestroy() override {
            // A null next ends the chain. Otherwise the request arrives while the first object is
            // already being destroyed, and the single step in the test must still carry it out.
            if (next) {
                world().Destroy(*next);
            }
        }
    };
    GameObject& first = world.CreateGameObject("first");
    GameObject& second = world.CreateGameObject("second");
    first.AddComponent<Chain>().next = &second;
    Ref<GameObject> secondRef(second);
    world.Destroy(first);
    step();
    EXPECT_FALSE(secondRef);
}

}  // namespace

namespace {

// The bodies are empty because overriding a contact hook is what makes a behaviour a receiver;
// UpdateOnly overrides none and so is not listed.
struct TriggerExitOnly : platform::Behaviour {
    void OnTriggerExit(platform::Collider&) override {}
};
struct CollisionStayOnly : platform::Behaviour {
    void OnCollisionStay(const platform::Collision&) override {}
};
struct UpdateOnly : platform::Behaviour {
    void Update() override {}
};

TEST_F(Destroying, AnObjectListsItsContactReceiversInOrderWhileTheyLive) {
    GameObject& object = world.CreateGameObject("object");
    object.AddComponent<UpdateOnly>();
    EXPECT_FALSE(object.hasContactReceivers());

    auto& exit = object.AddComponent<TriggerExitOnly>();
    auto& stay = object.AddComponent<CollisionStayOnly>();
    EXPECT_TRUE(object.hasContactReceivers());

    EXPECT_EQ(object.contactReceivers(), (std::vector<platform::Behaviour*>{&exit, &stay}));

    world.Destroy(exit);
    step();
    // The order is that of adding, and removing one receiver leaves the rest in place. From here
    // on exit refers to a destroyed component and must not be used.
    EXPECT_EQ(object.contactReceivers(), std::vector<platform::Behaviour*>{&stay});
    world.Destroy(stay);
    step();
    EXPECT_FALSE(object.hasContactReceivers());
}

}  // namespace
