/*
 * Checks that a column layout stacks its active children downwards from the top and gives a hidden
 * child no room.
 */
#include <gtest/gtest.h>

#include "game/frontend/ColumnLayout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace {

class Column : public testing_support::WorldFixture {};

TEST_F(Column, ShownChildrenCloseUpAroundAHiddenOneAndMoveBackWhenItShows) {
    platform::GameObject& column = world.CreateGameObject("Column");
    auto& layout = column.AddComponent<game::ColumnLayout>();
    layout.top = 100.0f;
    layout.spacing = 90.0f;
    std::vector<platform::ui::RectTransform*> rects;
    for (const char* name : {"A", "B", "C"}) {
        rects.push_back(&world.CreateGameObject(name, &column.transform())
                             .AddComponent<platform::ui::RectTransform>());
    }
    rects[0]->gameObject().SetActive(false);
    // With A hidden, B takes the top at 100 and C follows at 100 - 90 = 10. Once A shows again,
    // all three move down one place, to 100, 10 and -80. Positions are read after a step, when the
    // layout has run.
    step();
    EXPECT_EQ(rects[1]->anchoredPosition.y, 100.0f);
    EXPECT_EQ(rects[2]->anchoredPosition.y, 10.0f);
    rects[0]->gameObject().SetActive(true);
    step();
    EXPECT_EQ(rects[0]->anchoredPosition.y, 100.0f);
    EXPECT_EQ(rects[1]->anchoredPosition.y, 10.0f);
    EXPECT_EQ(rects[2]->anchoredPosition.y, -80.0f);
}

}  // namespace
