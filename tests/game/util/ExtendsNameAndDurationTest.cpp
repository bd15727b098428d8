/*
 * Checks two text helpers: one turns seconds into a clock reading, the other joins an object's
 * name with those of its parents. The clock cases are plain calls, while the name cases need a
 * world in which chain builds the parents first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/util/Extends.h"
#include "tests/support/WorldFixture.h"

using game::Extends;

namespace {

TEST(ExtendsSecToHHMMSS, WritesHoursMinutesAndSecondsDroppingDays) {
    struct Case {
        int seconds;
        const char* expected;
    };
    // Whole days are dropped: 86465 is 86400 + 65 and reads 00:01:05, and 363599 is four days plus
    // 17999 s, giving 04:59:59.
    const Case cases[] = {
        {0, "00:00:00"},      {7, "00:00:07"},     {59, "00:00:59"},    {60, "00:01:00"},
        {65, "00:01:05"},     {3599, "00:59:59"},  {3600, "01:00:00"},  {3725, "01:02:05"},
        {86399, "23:59:59"},  {86400, "00:00:00"}, {86465, "00:01:05"}, {90000, "01:00:00"},
        {363599, "04:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extends::Sec_to_HHMMSS(c.seconds), c.expected) << c.seconds;
    }
}

TEST(ExtendsSecToHHMMSS, NegativeDurationIsLoggedAndShownAsZero) {
    // The log is shared, so it is emptied to be sure the message comes from this call.
    platform::Log::clear();
    EXPECT_EQ(Extends::Sec_to_HHMMSS(-65), "00:00:00");
    EXPECT_TRUE(platform::Log::contains("negative duration (-65 s)"));
    // The smallest int has no positive counterpart, so negating it would overflow.
    EXPECT_EQ(Extends::Sec_to_HHMMSS(std::numeric_limits<int>::min()), "00:00:00");
}

class ExtendsGetParentsName : public testing_support::WorldFixture {
  protected:
    // Builds a chain of objects from the root down; returns the deepest.
    platform::Transform& chain(const std::vector<std::string>& rootFirst) {
        // At least one name is required, since an empty list would leave this null at the return.
        platform::Transform* parent = nullptr;
        for (const std::string& name : rootFirst) {
            parent = &world.CreateGameObject(name, parent).transform();
        }
        return *parent;
    }
};

TEST_F(ExtendsGetParentsName, JoinsNamesFromTheObjectUpToTheRoot) {
    EXPECT_EQ(Extends::GetParentsName(chain({"Traffic", "Car", "Wheel"})), "Wheel-Car-Traffic");
    EXPECT_EQ(Extends::GetParentsName(chain({"Solo"})), "Solo");
}

TEST_F(ExtendsGetParentsName, StripsDashesOnlyAtBothEndsOfTheWholeText) {
    struct Case {
        std::vector<std::string> rootFirst;
        const char* expected;
    };
    // Names are joined first and trimmed last: --Wheel--, Car and --Traffic-- join to
    // --Wheel---Car---Traffic--, which loses just its outer dashes.
    const Case cases[] = {
        {{"Traffic-", "Car", "-Wheel"}, "Wheel-Car-Traffic"},
        {{"--Traffic--", "Car", "--Wheel--"}, "Wheel---Car---Traffic"},
        {{"Traffic", "-Car-", "Wheel"}, "Wheel--Car--Traffic"},
        {{"Traffic", ""}, "Traffic"},
        {{"-"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extends::GetParentsName(chain(c.rootFirst)), c.expected) << c.expected;
    }
}

}  // namespace
