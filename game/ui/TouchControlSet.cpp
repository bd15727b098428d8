#include "game/ui/TouchControlSet.h"

namespace game {

void TouchControlSet::OnEnable() {
    platform::TouchController* touch = controller.get();
    if (!touch) {
        return;
    }
    if (hiddenBefore_.size() != zones.size()) {
        // Never switched off yet: the zones keep the layout they were built with, unless
        // they were built hidden for this moment.
        if (!startsHidden) {
            return;
        }
        hiddenBefore_.assign(zones.size(), false);
    }
    for (std::size_t i = 0; i < zones.size(); ++i) {
        touch->setHidden(zones[i], hiddenBefore_[i]);
    }
}

void TouchControlSet::OnDisable() {
    platform::TouchController* touch = controller.get();
    if (!touch) {
        return;
    }
    hiddenBefore_.clear();
    for (const int index : zones) {
        const platform::TouchZone* zone = touch->zone(index);
        hiddenBefore_.push_back(!zone || zone->hide);
        touch->setHidden(index, true);
    }
}

}  // namespace game
