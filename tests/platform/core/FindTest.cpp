/*
 * Checks how objects and components are looked up by tag, name and type. Results come in creation
 * or adding order, and the world's lookups leave out inactive and destroyed objects. A separate
 * test watches the tag lookup while a world is being torn down, with a behaviour that counts and
 * retags from its OnDestroy. The last test covers the allowed range of layers.
 */
#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

using platform::GameObject;

namespace {

struct Health : platform::Behaviour {};
struct Shield final : Health {};
struct Badge final : platform::Component {};

class Finding : public testing_support::WorldFixture {};

TEST_F(Finding, ByTagSkipsInactiveAndDestroyedAndKeepsCreationOrder) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    GameObject& c = world.CreateGameObject("c");
    // Tagged in the order c, a, b on purpose: the results below still come as a, b, c, so creation
    // decides and not the time of tagging.
    c.setTag("pool");
    a.setTag("pool");
    b.setTag("pool");
    EXPECT_EQ(world.FindWithTag("pool"), &a);
    EXPECT_EQ(world.FindGameObjectsWithTag("pool"), (std::vector<GameObject*>{&a, &b, &c}));

    a.SetActive(false);
    world.Destroy(b);
    // No step has run since Destroy, so b still exists, yet the lookup already leaves it out.
    EXPECT_EQ(world.FindGameObjectsWithTag("pool"), (std::vector<GameObject*>{&c}));
    c.setTag("Pool");
    EXPECT_EQ(world.FindWithTag("pool"), nullptr);  // tags are case-sensitive
    EXPECT_EQ(world.FindWithTag("Pool"), &c);
    step();
    // None is left: a is inactive, b is gone, and c carries the tag with a capital letter.
    EXPECT_EQ(world.FindGameObjectsWithTag("pool").size(), 0u);
}

TEST_F(Finding, ByTagKeepsCreationOrderThroughRetagsAndManyDestroys) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(&world.CreateGameObject("o" + std::to_string(i)));
        objects.back()->setTag("pool");
    }
    // Leaving the tag and coming back must not move object 3 behind the others.
    objects[3]->setTag("other");
    objects[3]->setTag("pool");
    objects[5]->setTag("other");
    for (int i : {0, 1, 2, 6}) {
        world.Destroy(*objects[static_cast<std::size_t>(i)]);
    }
    step();
    EXPECT_EQ(world.FindGameObjectsWithTag("pool"),
              (std::vector<GameObject*>{objects[3], objects[4], objects[7]}));
    // Of the eight, 3, 4 and 7 are left under the tag. Object 5 now rejoins last but has to be
    // listed between 3 and 7, and 4 drops out, which gives 3, 5, 7.
    objects[5]->setTag("pool");
    world.Destroy(*objects[4]);
    step();
    EXPECT_EQ(world.FindWithTag("pool"), objects[3]);
    EXPECT_EQ(world.FindGameObjectsWithTag("pool"),
              (std::vector<GameObject*>{objects[3], objects[5], objects[7]}));
}

// As its object goes in the world's teardown, notes how many of each tag are still found
// and moves the last object to another tag.
struct TagCensus final : platform::Behaviour {
    std::vector<std::size_t>* seen = nullptr;
    GameObject* last = nullptr;
    void OnDestroy() override {
        // The last object does not retag itself, and the tag test makes the move happen once, in
        // the first OnDestroy.
        if (last != &gameObject() && last->tag() == "pool") {
            last->setTag("spare");
        }
        seen->push_back(world().FindGameObjectsWithTag("pool").size());
        seen->push_back(world().FindGameObjectsWithTag("spare").size());
    }
};

TEST(FindingInTeardown, TheObjectsNotYetGoneAreFoundUnderTheirCurrentTag) {
    // Declared outside the inner scope because the world's destructor, at the end of that scope,
    // still writes to it through the behaviours.
    std::vector<std::size_t> seen;
    {
        platform::World world;
        std::vector<TagCensus*> census;
        for (int i = 0; i < 3; ++i) {
            GameObject& object = world.CreateGameObject("o" + std::to_string(i));
            object.setTag("pool");
            census.push_back(&object.AddComponent<TagCensus>());
        }
        // A second pass, since the last object is known only when all three exist.
        for (TagCensus* c : census) {
            c->seen = &seen;
            c->last = &census.back()->gameObject();
        }
    }
    // Pairs of pool and spare counts, one per OnDestroy. The first object is no longer found
    // itself and moves the last to spare: 1 and 1. The second leaves 0 and 1. The last object no
    // longer finds itself: 0 and 0.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 1, 0, 1, 0, 0}));
}

TEST_F(Finding, ByNameAndByComponentTypeSeeOnlyActiveObjects) {
    GameObject& first = world.CreateGameObject("twin");
    GameObject& second = world.CreateGameObject("twin");
    second.AddComponent<Health>();
    // Both objects share the name, and the one created first wins.
    EXPECT_EQ(world.Find("twin"), &first);
    EXPECT_EQ(world.FindObjectOfType<Health>(), second.GetComponent<Health>());
    second.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Health>(), nullptr);
    first.SetActive(false);
    EXPECT_EQ(world.Find("twin"), nullptr);
}

TEST_F(Finding, ComponentsAreFoundByTheirOwnClassOrABaseOne) {
    GameObject& object = world.CreateGameObject("knight");
    auto& badge = object.AddComponent<Badge>();
    auto& shield = object.AddComponent<Shield>();
    auto& health = object.AddComponent<Health>();
    EXPECT_EQ(object.GetComponent<platform::Transform>(), &object.transform());
    EXPECT_EQ(object.GetComponent<Badge>(), &badge);
    EXPECT_EQ(object.GetComponent<Shield>(), &shield);
    // Shield was added before the plain Health, so the first match for the base class is the
    // derived one.
    EXPECT_EQ(object.GetComponent<Health>(), &shield) << "a derived class counts";
    EXPECT_EQ(object.GetComponents<Health>(), (std::vector<Health*>{&shield, &health}));
    // It does not work the other way: a plain Health is no Shield.
    EXPECT_EQ(object.GetComponents<Shield>(), (std::vector<Shield*>{&shield}));
    EXPECT_EQ(world.CreateGameObject("squire").GetComponent<Shield>(), nullptr);

    EXPECT_EQ(badge.asBehaviour(), nullptr);
    EXPECT_EQ(object.transform().asBehaviour(), nullptr);
    EXPECT_EQ(shield.asBehaviour(), &shield);
    EXPECT_EQ(health.asBehaviour(), &health);
}

TEST_F(Finding, LayersOutsideTheRangeAreRefused) {
    GameObject& object = world.CreateGameObject("o");
    object.setLayer(2);
    // Layers run from 0 to 31, so 32 is one too many; the call is logged and the object keeps
    // layer 2.
    object.setLayer(32);
    EXPECT_EQ(object.layer(), 2);
    EXPECT_TRUE(logged("outside 0..31"));
}

}  // namespace
