/*
 * Checks the container helpers of Extends: finding a key by its value, replacing an existing
 * entry, searching an array-like container and comparing two values. Containers are passed
 * directly or through a pointer, and a null pointer stands for an absent one. What absence means
 * differs: the key lookup and the search throw, while the update returns false.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/util/Extends.h"

using game::Extends;

namespace {

// Has equality but no hash or ordering, so it serves as a mapped value or an element and shows
// that the helpers need nothing beyond ==.
struct Point {
    int x;
    int y;
    friend bool operator==(const Point&, const Point&) = default;
};

TEST(ExtendsGetKeyByValue, ReturnsTheFirstMatchingKeyInEnumerationOrder) {
    const std::map<std::string, int> ascending{{"a", 1}, {"b", 1}, {"c", 2}};
    EXPECT_EQ(Extends::GetKeyByValue(ascending, 1), "a");
    EXPECT_EQ(Extends::GetKeyByValue(ascending, 2), "c");

    // The reversed order visits c, b, a, so the first key holding 1 is now b.
    const std::map<std::string, int, std::greater<>> descending{{"a", 1}, {"b", 1}, {"c", 2}};
    EXPECT_EQ(Extends::GetKeyByValue(descending, 1), "b");
}

TEST(ExtendsGetKeyByValue, GivesTheKeyTypesDefaultWhenNoValueMatches) {
    const std::map<std::string, int> names{{"a", 1}};
    EXPECT_EQ(Extends::GetKeyByValue(names, 5), "");
    // Hash maps have no fixed order, so the values are distinct and the result cannot depend on
    // it.
    const std::unordered_map<int, Point> points{{3, {1, 2}}, {4, {5, 6}}};
    EXPECT_EQ(Extends::GetKeyByValue(points, Point{5, 6}), 4);
    // 0 is the default int and not a key here; a caller cannot tell it from a real key 0.
    EXPECT_EQ(Extends::GetKeyByValue(points, Point{7, 7}), 0);
    EXPECT_EQ(Extends::GetKeyByValue(std::map<int, int>{}, 0), 0);
}

TEST(ExtendsGetKeyByValue, AbsentDictionaryThrows) {
    // The pointer is typed so that the template can still deduce the map type from a null.
    const std::map<std::string, int>* none = nullptr;
    EXPECT_THROW(Extends::GetKeyByValue(none, 1), std::invalid_argument);
    const std::map<std::string, int> names{{"a", 1}};
    EXPECT_EQ(Extends::GetKeyByValue(&names, 1), "a");
}

TEST(ExtendsUpdateDicValue, ReplacesOnlyAnExistingEntryAndNeverAdds) {
    struct Case {
        const char* label;
        std::map<std::string, int> before;
        std::string key;
        bool updated;
        std::map<std::string, int> after;
    };
    const Case cases[] = {
        {"empty", {}, "a", false, {}},
        {"missing", {{"a", 1}}, "b", false, {{"a", 1}}},
        {"present", {{"a", 1}, {"b", 2}}, "b", true, {{"a", 1}, {"b", 9}}},
    };
    for (const Case& c : cases) {
        // The case is const, so a copy is updated. Comparing the whole map afterwards also catches
        // an entry added for a missing key.
        std::map<std::string, int> dictionary = c.before;
        EXPECT_EQ(Extends::UpdateDicValue(dictionary, c.key, 9), c.updated) << c.label;
        EXPECT_EQ(dictionary, c.after) << c.label;
    }
}

TEST(ExtendsUpdateDicValue, WorksOnHashMapsAndIsFalseForAnAbsentDictionary) {
    std::unordered_map<int, std::string> names{{1, "one"}};
    EXPECT_TRUE(Extends::UpdateDicValue(&names, 1, std::string("uno")));
    EXPECT_EQ(names.at(1), "uno");
    EXPECT_FALSE(Extends::UpdateDicValue(names, 2, std::string("dos")));
    EXPECT_EQ(names.size(), 1u);

    std::unordered_map<int, std::string>* none = nullptr;
    EXPECT_FALSE(Extends::UpdateDicValue(none, 1, std::string("x")));
}

TEST(ExtendsIsContains, FindsEqualElementsInAnyArrayLikeContainer) {
    const std::vector<int> empty;
    EXPECT_FALSE(Extends::IsContains(empty, 0));

    const std::vector<std::string> names{"Car", "Bike"};
    EXPECT_TRUE(Extends::IsContains(names, std::string("Bike")));
    EXPECT_FALSE(Extends::IsContains(names, std::string("bike")));

    // The value 8 is the last element, so the search has to reach the end of the raw array.
    const int raw[] = {3, 5, 8};
    EXPECT_TRUE(Extends::IsContains(raw, 8));
    EXPECT_FALSE(Extends::IsContains(raw, 4));

    const std::array<Point, 2> points{Point{1, 2}, Point{3, 4}};
    EXPECT_TRUE(Extends::IsContains(points, Point{3, 4}));
    EXPECT_FALSE(Extends::IsContains(points, Point{4, 3}));
}

TEST(ExtendsIsContains, AbsentArrayThrows) {
    const std::vector<int>* none = nullptr;
    EXPECT_THROW(Extends::IsContains(none, 1), std::invalid_argument);
    const std::vector<int> values{1};
    EXPECT_TRUE(Extends::IsContains(&values, 1));
}

TEST(ExtendsComparer, UsesTheTypesOwnEquality) {
    EXPECT_TRUE(Extends::Comparer(3, 3));
    EXPECT_FALSE(Extends::Comparer(3, 4));
    // Two separate strings with the same text must match, so contents count and not addresses.
    EXPECT_TRUE(Extends::Comparer(std::string("a"), std::string("a")));
    EXPECT_TRUE(Extends::Comparer(Point{1, 2}, Point{1, 2}));
    EXPECT_FALSE(Extends::Comparer(Point{1, 2}, Point{2, 1}));
}

}  // namespace
