/*
 * Derives the gun index from the shooting mode and rewrites the label only when that index
 * changes.
 */
#include "game/ui/WeaponLabel.h"

#include "game/player/guns/GunTable.h"
#include "game/state/GlobalConstant.h"

namespace game {

std::string WeaponLabel::labelFor(int gun) {
    if (gun < 0) {
        return "FISTS";
    }
    if (static_cast<std::size_t>(gun) < kPlayerGuns.size()) {
        return kPlayerGuns[static_cast<std::size_t>(gun)].name;
    }
    return "GUN " + std::to_string(gun);
}

void WeaponLabel::Update() {
    const int gun = GlobalConstant::isShootControlOn ? GlobalConstant::CurrrentGun : -1;
    // shownGun_ starts at -2, so fist mode (-1) also counts as a change on the first update.
    if (gun == shownGun_ || !weaponName) {
        return;
    }
    shownGun_ = gun;
    weaponName->text = labelFor(gun);
}

}  // namespace game
