/*
 * Turns the shared game values into one line of text and keeps the stamina value that feeds them.
 * Start loads the shared values from the saved data and schedules the stamina refill; Update then
 * reacts once to game over, publishes and drains stamina, and ends in refreshText, which compares
 * the values with those last written.
 */
#include "game/ui/TemporaryReadout.h"

#include <cmath>

#include "game/frontend/SoundManger.h"
#include "game/player/guns/GunTable.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/World.h"

namespace game {
namespace {

// What the weapon icon says for gun index `gun` (−1: fists).
std::string gunLabel(int gun) {
    if (gun < 0) {
        return "FISTS";
    }
    if (static_cast<std::size_t>(gun) < kPlayerGuns.size()) {
        return kPlayerGuns[static_cast<std::size_t>(gun)].name;
    }
    return "GUN " + std::to_string(gun);
}

}  // namespace

void TemporaryReadout::Start() {
    GlobalConstant::totalMoney = Data::Instance().GetCoins();
    GlobalConstant::ammoCount = Data::Instance().getAmmo();
    // The saved count is emptied once the live count holds it, so the rounds exist in one place
    // until game over writes the remainder back.
    Data::Instance().SetAmmo(0);
    GlobalConstant::isShootControlOn = false;
    GlobalConstant::playerStamina = stamina;
    if (gameOverText) {
        gameOverText->SetActive(false);
    }
    soundManager_ = world().FindObjectOfType<SoundManger>();
    if (SoundManger* sound = soundManager_.get()) {
        sound->GamePlay();
    }
    InvokeRepeating("StaminaRecover", 5.0f, 5.0f);
    refreshText();
}

void TemporaryReadout::Update() {
    // The flag makes this run once, although isGameOver stays set on later frames; a repeat would
    // restart the sound.
    if (GlobalConstant::isGameOver && !gameOverHandled_) {
        gameOverHandled_ = true;
        Data::Instance().SetAmmo(GlobalConstant::ammoCount);
        if (SoundManger* sound = soundManager_.get()) {
            sound->GameOverSoundPlay();
        }
        if (gameOverText) {
            gameOverText->SetActive(true);
        }
    }
    // Published before the drain, so other code sees this frame's loss on the next frame.
    GlobalConstant::playerStamina = stamina;
    if (GlobalConstant::isFastRunnig && stamina >= 0.0f) {
        // A full bar lasts about 500 sprinting frames, and the floor keeps it from going below 0.
        stamina = std::fmax(stamina - 0.2f, 0.0f);
    }
    refreshText();
}

void TemporaryReadout::StaminaRecover() {
    if (GlobalConstant::isFastRunnig || stamina >= 100.0f) {
        return;
    }
    // The cap matters near the top: 95 becomes 100, not 105.
    stamina = std::fmin(stamina + 10.0f, 100.0f);
}

void TemporaryReadout::refreshText() {
    // Rounded up, so 0.4 health still reads as 1, while stamina below is cut down: 99.8 reads as
    // 99.
    const int health = static_cast<int>(std::ceil(GlobalConstant::playerHealth));
    const int staminaShown = static_cast<int>(stamina);
    const int gun = GlobalConstant::isShootControlOn ? GlobalConstant::CurrrentGun : -1;
    if (!readout || (health == shownHealth_ && staminaShown == shownStamina_ &&
                     GlobalConstant::ammoCount == shownAmmo_ &&
                     GlobalConstant::totalMoney == shownCoins_ && gun == shownGun_)) {
        return;
    }
    shownHealth_ = health;
    shownStamina_ = staminaShown;
    shownAmmo_ = GlobalConstant::ammoCount;
    shownCoins_ = GlobalConstant::totalMoney;
    // Compared before shownGun_ is updated. That field starts at -2, which differs from -1 for
    // fists, so the first refresh writes the label.
    if (weaponName && gun != shownGun_) {
        weaponName->text = gunLabel(gun);
    }
    shownGun_ = gun;
    readout->text = "Health " + std::to_string(health) + "   Stamina " +
                    std::to_string(staminaShown) + "   Ammo " + std::to_string(shownAmmo_) +
                    "   Coins " + std::to_string(shownCoins_) + "   " +
                    (gun < 0 ? std::string("Fists") : "Gun " + std::to_string(gun));
}

const platform::OperationTable* TemporaryReadout::operations() const {
    static const platform::OperationTable table{
        {"StaminaRecover", &TemporaryReadout::StaminaRecover}};
    return &table;
}

}  // namespace game
