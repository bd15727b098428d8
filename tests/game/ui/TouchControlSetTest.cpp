/*
 * Switches game objects holding a TouchControlSet on and off and compares the hide flags of the
 * shared touch zones afterwards. The fixture registers three zones flagged shown, hidden, shown;
 * each test then builds a set over some zone indices, toggles its object and reads all three flags
 * back as one list.
 */
#include <gtest/gtest.h>

#include "game/ui/TouchControlSet.h"
#include "platform/kits/TouchController.h"
#include "tests/support/WorldFixture.h"

namespace {

class ControlSets : public testing_support::WorldFixture {
  protected:
    ControlSets() {
        touch = &world.CreateGameObject("Touch").AddComponent<platform::TouchController>();
        for (const bool hidden : {false, true, false}) {
            platform::TouchZone zone;
            zone.name = "zone" + std::to_string(touch->zoneCount());
            zone.hide = hidden;
            touch->addZone(zone);
        }
    }

    game::TouchControlSet& set(bool startsHidden, std::vector<int> zones) {
        platform::GameObject& object = world.CreateGameObject("Set");
        // The object stays inactive while the component receives its controller, zones and
        // startsHidden, so the first SetActive(true) in a test meets a fully configured set.
        object.SetActive(false);
        auto& controlSet = object.AddComponent<game::TouchControlSet>();
        controlSet.controller = touch;
        controlSet.zones = std::move(zones);
        controlSet.startsHidden = startsHidden;
        return controlSet;
    }

    std::vector<bool> hidden() const {
        std::vector<bool> out;
        for (int i = 0; i < touch->zoneCount(); ++i) {
            out.push_back(touch->zone(i)->hide);
        }
        return out;
    }

    platform::TouchController* touch = nullptr;
};

TEST_F(ControlSets, SwitchingASetOffHidesItsZonesAndOnAgainGivesEachItsOwnFlagBack) {
    game::TouchControlSet& onFoot = set(false, {0, 1, 2});
    onFoot.gameObject().SetActive(true);
    EXPECT_EQ(hidden(), (std::vector<bool>{false, true, false}));  // built layout kept
    onFoot.gameObject().SetActive(false);
    EXPECT_EQ(hidden(), (std::vector<bool>{true, true, true}));
    onFoot.gameObject().SetActive(true);
    EXPECT_EQ(hidden(), (std::vector<bool>{false, true, false}));
}

TEST_F(ControlSets, ASetBuiltHiddenShowsItsZonesWhenFirstSwitchedOn) {
    // Hiding zones 0 and 2 by hand makes all three flags true, as zone 1 was built hidden. The set
    // lists only 0 and 2, so zone 1 must stay hidden throughout.
    touch->setHidden(0, true);
    touch->setHidden(2, true);
    game::TouchControlSet& driving = set(true, {0, 2});
    driving.gameObject().SetActive(true);
    EXPECT_EQ(hidden(), (std::vector<bool>{false, true, false}));
    driving.gameObject().SetActive(false);
    EXPECT_EQ(hidden(), (std::vector<bool>{true, true, true}));
}

}  // namespace
