/*
 * Checks the transform tree: how world poses follow from parents, when a pose counts as changed,
 * what reparenting keeps, and how activity and component searches run along the tree. The fixture
 * gives each test a parent with one child, and tests add further objects as needed. Pose versions
 * and watches are tested against the same list of changes, because code that relies on either must
 * learn of the same moves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/support/WorldFixture.h"

using platform::Approximately;
using platform::Euler;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

namespace {

// Counts what a transform tells it.
struct CountingWatch final : platform::TransformWatch {
    int told = 0;
    void transformChanged(Transform&) override { ++told; }
};

class Hierarchy : public testing_support::WorldFixture {
  protected:
    // Members are initialised in the order they are declared, so parent has to stay above child,
    // which takes its transform.
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
};

TEST_F(Hierarchy, ChildWorldPoseFollowsTheParent) {
    parent.transform().setPosition({1, 2, 3});
    parent.transform().setRotation(Euler(0, 90, 0));
    child.transform().setLocalPosition({0, 0, 2});
    // A turn of 90 degrees about Y carries the local Z axis onto X, so the offset (0, 0, 2)
    // becomes (2, 0, 0), and added to (1, 2, 3) gives (3, 2, 3).
    EXPECT_TRUE(Approximately(child.transform().position(), {3, 2, 3}));
    EXPECT_TRUE(Approximately(child.transform().forward(), {1, 0, 0}));

    parent.transform().setLocalScale({2, 2, 2});
    // The parent's scale stretches the offset too: 2 becomes 4, and x is now 1 + 4 = 5.
    EXPECT_TRUE(Approximately(child.transform().position(), {5, 2, 3}));
    EXPECT_TRUE(Approximately(child.transform().InverseTransformPoint({5, 2, 3}), {0, 0, 0}) ||
                Approximately(parent.transform().InverseTransformPoint({5, 2, 3}), {0, 0, 2}));
}

TEST_F(Hierarchy, PoseVersionMovesOnlyWhenTheWorldPoseMayHaveChanged) {
    GameObject& grandchild = world.CreateGameObject("grandchild", &child.transform());
    GameObject& other = world.CreateGameObject("other");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The cases run in this order on one tree and build on each other: the root turned in one case
    // is still turned when a later one writes the world pose back. Moving or removing a case can
    // change what the ones after it test.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"reading the pose", [&] { (void)grandchild.transform().position(); }, false},
        {"a sibling tree moving",
         [&] {
             // Outside the grandchild's chain of parents, so its pose cannot depend on this.
             other.transform().setPosition({4, 0, 0});
         },
         false},
        {"its own position",
         [&] {
             grandchild.transform().setLocalPosition({0, 1, 0});
         },
         true},
        {"its own scale",
         [&] {
             grandchild.transform().setLocalScale({2, 2, 2});
         },
         true},
        {"the root turning",
         [&] {
             // Two levels above the watched transform, so the change has to travel down through
             // the child.
             parent.transform().Rotate({0, 30, 0});
         },
         true},
        // Animation writes every joint each frame; a joint held still must stay clean.
        {"its own pose written unchanged",
         [&] {
             Transform& t = grandchild.transform();
             t.setLocalPosition(t.localPosition());
             t.setLocalRotation(t.localRotation());
             t.setLocalScale(t.localScale());
         },
         false},
        {"its world pose written unchanged under a turned root",
         [&] {
             Transform& t = grandchild.transform();
             // Under the turned root the world pose must be turned back into a local one, which
             // can leave rounding errors. Those must not count as a change.
             t.SetPositionAndRotation(t.position(), t.rotation());
         },
         false},
        {"the root written where it stands",
         [&] {
             Transform& t = parent.transform();
             t.SetPositionAndRotation(t.position(), t.rotation());
             t.setLocalScale(t.localScale());
         },
         false},
        {"its own rotation by a hair",
         [&] {
             Transform& t = grandchild.transform();
             // A hundredth of a degree is a real change. Whatever tolerance swallows the rounding
             // in the case above has to stay below this.
             t.setLocalRotation(t.localRotation() * Euler(0, 0.01f, 0));
         },
         true},
        // The second change finds the tree dirty already and walks no further down.
        {"the root moving twice unread",
         [&] {
             // Three writes with no read of the pose between them; the version must still differ
             // from the one taken before the first.
             parent.transform().setPosition({1, 0, 0});
             child.transform().setLocalPosition({0, 0, 1});
             parent.transform().setPosition({2, 0, 0});
         },
         true},
        {"a new parent", [&] { grandchild.transform().SetParent(&other.transform()); }, true},
        {"back under the old one",
         [&] { grandchild.transform().SetParent(&child.transform(), false); }, true},
    };
    // A watch hears of exactly the changes that move the version: systems that visit only
    // what they were told of miss nothing and do no more.
    CountingWatch watch;
    watch.watch(&grandchild.transform());
    for (const Case& c : cases) {
        // The version is compared only for being different, not for growing by a set amount, since
        // one case may hold several writes.
        const std::uint64_t before = grandchild.transform().poseVersion();
        watch.told = 0;
        c.change();
        // How often the watch is told is left open; it matters only that it hears something
        // exactly when the pose may have moved.
        EXPECT_EQ(watch.told > 0, c.moves) << c.what;
        EXPECT_EQ(grandchild.transform().poseVersion() != before, c.moves) << c.what;
    }
}

TEST_F(Hierarchy, WatchesHearLayerChangesAndOutliveTheirTransform) {
    CountingWatch first;
    CountingWatch second;
    first.watch(&child.transform());
    second.watch(&child.transform());
    (void)child.transform().position();

    // Writing the layer an object already has is no change, so neither watch hears of it.
    child.setLayer(child.layer());
    EXPECT_EQ(first.told + second.told, 0) << "the same layer again";
    child.setLayer(3);
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);

    // Watching null leaves the transform. The other watch on the same transform must keep working,
    // as the move below shows.
    first.watch(nullptr);
    // The parent moves, not the child, and the child's watch still hears it, because the child's
    // world pose depends on the parent.
    parent.transform().setPosition({1, 0, 0});
    EXPECT_EQ(first.told, 1) << "left before the move";
    EXPECT_EQ(second.told, 2);

    world.Destroy(child);
    step();
    // A watch may live longer than what it watches: destruction clears its pointer, so it is never
    // left pointing at a dead transform.
    EXPECT_EQ(second.watched(), nullptr) << "let go by its destroyed transform";
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    GameObject& other = world.CreateGameObject("other");
    other.transform().setPosition({10, 0, 0});
    other.transform().setRotation(Euler(0, 180, 0));
    child.transform().setPosition({1, 0, 0});

    child.transform().SetParent(&other.transform(), true);
    EXPECT_TRUE(Approximately(child.transform().position(), {1, 0, 0}));
    // The new parent stands at x = 10, turned by 180 degrees. From there the child at x = 1 lies 9
    // units off along the parent's own positive X axis, hence (9, 0, 0).
    EXPECT_TRUE(Approximately(child.transform().localPosition(), {9, 0, 0}));

    child.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Approximately(child.transform().localPosition(), {9, 0, 0}));
    // With false the local position is kept instead. The parent stands at the origin unturned, so
    // local and world position are both (9, 0, 0) and the child jumps.
    EXPECT_TRUE(Approximately(child.transform().position(), {9, 0, 0}));
}

TEST_F(Hierarchy, RefusesACycle) {
    // Would make the root its own ancestor. The call leaves the tree as it was and logs a line.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(logged("under its own descendant"));
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDeactivatesEffectively) {
    GameObject& hidden = world.CreateGameObject("hidden");
    hidden.SetActive(false);
    child.transform().SetParent(&hidden.transform());
    // The object's own flag is untouched; only the effective state follows the ancestors. That is
    // why the child is active again as soon as it leaves the hidden parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(Hierarchy, GetComponentInChildrenWalksInHierarchyOrder) {
    struct Marker : platform::Behaviour {
        explicit Marker(std::string id) : label(std::move(id)) {}
        std::string label;
    };
    GameObject& first = world.CreateGameObject("first", &child.transform());
    GameObject& second = world.CreateGameObject("second", &parent.transform());
    first.AddComponent<Marker>("deep");
    second.AddComponent<Marker>("shallow-but-later");
    // The search goes depth first: child comes before second, so the marker below child is met
    // first although it lies one level deeper. A level-by-level walk would give the other one.
    EXPECT_EQ(parent.GetComponentInChildren<Marker>()->label, "deep");

    first.SetActive(false);
    EXPECT_EQ(parent.GetComponentInChildren<Marker>()->label, "shallow-but-later");
    // Passing true takes inactive objects into the search, which brings the deep marker back to
    // the front.
    EXPECT_EQ(parent.GetComponentInChildren<Marker>(true)->label, "deep");
    EXPECT_EQ(parent.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(first.GetComponentInParent<Transform>(), &first.transform());
    parent.AddComponent<Marker>("top");
    // The upward search begins at the object itself, so its own marker hides the one at the top.
    // The child has none and gets the parent's.
    EXPECT_EQ(first.GetComponentInParent<Marker>()->label, "deep");
    EXPECT_EQ(child.GetComponentInParent<Marker>()->label, "top");
}

}  // namespace
