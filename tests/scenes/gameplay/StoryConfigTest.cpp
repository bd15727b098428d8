/*
 * Checks the story configuration: the shipped file loads without complaint and contains the
 * expected kinds of points, a faulty point is dropped with a logged reason while good ones stay,
 * and a saved progress count is turned into the point to resume at. The first test reads a file,
 * the second parses strings, and the third builds its story in memory. Tests that inspect the log
 * clear it before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "scenes/gameplay/StoryConfig.h"

namespace {

using scenes::parseStoryConfig;

TEST(StoryConfig, TheShippedStoryRunsThroughEveryKindOfPoint) {
    platform::Log::clear();
    const scenes::StoryConfig story =
        scenes::loadStoryConfig(std::filesystem::path(KC_SOURCE_DIR) / "assets/story.json");
    EXPECT_FALSE(platform::Log::contains("Story:")) << "the shipped story logs a problem";
    ASSERT_GE(story.points.size(), 8u);
    int pizza = 0, pickUp = 0, drop = 0, weapons = 0, fades = 0, paying = 0;
    for (const scenes::StoryPointConfig& point : story.points) {
        // Adding a bool counts the points that have the flag set, and the money comparison
        // likewise adds 1 for each paying point.
        pizza += point.pizzaShop;
        pickUp += point.passengerPoint;
        drop += point.passengerDrop;
        weapons += point.weaponPickUp;
        fades += point.fadeScreen;
        paying += point.money > 0;
    }
    EXPECT_EQ(pizza, 1);
    EXPECT_EQ(pickUp, 1);
    EXPECT_EQ(drop, 1);
    EXPECT_EQ(weapons, 1);
    EXPECT_GE(fades, 1);
    EXPECT_GE(paying, 4);
}

TEST(StoryConfig, ABadPointIsLeftOutWithItsReasonAndABadDocumentGivesNoStory) {
    // Each case: the document, the points kept, and a fragment of the log line ("" for none).
    const char* good = R"({"name": "A", "near": [0, 5], "lines": ["Hi"]})";
    // Puts the point under test second, after one known to be good. One point kept thus means the
    // second was dropped, and two means both were accepted; a point without a name is reported by
    // its position, "point 2".
    const auto doc = [&](const std::string& bad) {
        return std::string(R"({"points": [)") + good + ", " + bad + "]}";
    };
    const std::string cases[][3] = {
        {doc(R"({"name": "B", "near": [0, 5], "lines": []})"), "1", "needs 1 to 12 lines"},
        {doc(R"({"name": "B", "near": [0], "lines": ["x"]})"), "1", "is not [east, north]"},
        {doc(R"({"name": "B", "near": [0, 5], "snap": "roof", "lines": ["x"]})"), "1",
         "unknown snap \"roof\""},
        {doc(R"({"name": "B", "near": [0, 5], "lines": ["x"], "money": -5})"), "1",
         "money outside"},
        {doc(R"({"near": [0, 5], "lines": ["x"]})"), "1", "point 2"},
        {doc(R"({"name": "B", "near": [0, 5], "lines": ["x"], "money": 50})"), "2", ""},
        {R"({"points": 3})", "0", "no story"},
        {R"({"triggerRadius": 0, "points": []})", "0", "triggerRadius outside"},
        {"{ not json", "0", "no story"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // A line left by the previous case could satisfy this one's search or break the check that
        // a good document logs nothing.
        platform::Log::clear();
        const scenes::StoryConfig story = parseStoryConfig(c[0], "story.json");
        EXPECT_EQ(story.points.size(), std::stoul(c[1]));
        if (!c[2].empty()) {
            EXPECT_TRUE(platform::Log::contains(c[2]));
        } else {
            EXPECT_FALSE(platform::Log::contains("Story:"));
        }
    }
}

TEST(StoryConfig, APlayGoesOnAtTheNextPointAndARideCutShortStartsAgainAtItsPickUp) {
    scenes::StoryConfig story;
    for (const char* name : {"Walk", "PickUp", "Drop", "Crates"}) {
        story.points.push_back({.name = name});
    }
    story.points[1].passengerPoint = true;
    story.points[2].passengerDrop = true;
    // With 2 played, the next point would be Drop at index 2, but its passenger boards at PickUp,
    // so play resumes at index 1. With 3 played the ride is complete and play goes on at index 3.
    // Counts outside the story are clamped: -5 gives 0, and 99 gives 4, the index just past the
    // last point.
    const struct {
        int played;
        std::size_t resume;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {-5, 0}, {99, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(scenes::storyResumePoint(story, c.played), c.resume) << c.played << " played";
    }
}

}  // namespace
