/*
 * Runs the in-game readout and checks what it shows and what it moves between the saved Data and
 * the shared GlobalConstant record. The fixture hands the component its text, game-over caption
 * and weapon label before the first frame. Tests then set shared flags, step, and read the
 * results, so a changed flag shows after the next step. The last test covers the music, which
 * reacts to the same game-over flag.
 */
#include <gtest/gtest.h>

#include "game/frontend/SoundManger.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/TemporaryReadout.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;

namespace {

class Readout : public testing_support::GameFixture {
  protected:
    Readout() {
        auto& canvas = world.CreateGameObject("Canvas");
        text = &canvas.AddComponent<platform::ui::Text>();
        caption = &world.CreateGameObject("GameOver", &canvas.transform());
        readout = &world.CreateGameObject("Readout").AddComponent<game::TemporaryReadout>();
        readout->readout = text;
        readout->gameOverText = caption;
        weapon = &world.CreateGameObject("WeaponName").AddComponent<platform::ui::Text>();
        readout->weaponName = weapon;
    }

    platform::ui::Text* text = nullptr;
    platform::GameObject* caption = nullptr;
    game::TemporaryReadout* readout = nullptr;
    platform::ui::Text* weapon = nullptr;
};

TEST_F(Readout, CarriedAmmunitionBecomesTheLiveCountAndReturnsOnceAtGameOver) {
    Data::Instance().SetAmmo(40);
    Data::Instance().SetCoins(250);
    // Set to true so that the later false proves the first frame clears it.
    GlobalConstant::isShootControlOn = true;
    step();
    EXPECT_EQ(GlobalConstant::ammoCount, 40);
    // The saved count is moved into the live one, not copied: 40 becomes live and 0 stays saved.
    EXPECT_EQ(Data::Instance().getAmmo(), 0);
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_NE(text->text.find("Ammo 40"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("Coins 250"), std::string::npos) << text->text;
    EXPECT_EQ(weapon->text, "FISTS");
    GlobalConstant::isShootControlOn = true;
    GlobalConstant::CurrrentGun = 2;
    step();
    EXPECT_EQ(weapon->text, "AssaultRifle");

    GlobalConstant::ammoCount = 33;
    GlobalConstant::isGameOver = true;
    step();
    EXPECT_EQ(Data::Instance().getAmmo(), 33);
    EXPECT_TRUE(caption->activeSelf());
    // A second game-over frame with 5 rounds live must leave the saved 33 alone.
    GlobalConstant::ammoCount = 5;
    step();
    EXPECT_EQ(Data::Instance().getAmmo(), 33);  // written back once
}

TEST_F(Readout, SprintingDrainsStaminaPerFrameAndRestRecoversItEveryFiveSeconds) {
    // Start-up gets its own frame, so the next 100 frames are pure sprinting.
    step();
    GlobalConstant::isFastRunnig = true;
    step(100);
    EXPECT_NEAR(readout->stamina, 80.0f, 0.01f);
    step(500);
    // An exact 0 after 500 further frames shows that the drain stops there and does not go
    // negative.
    EXPECT_EQ(readout->stamina, 0.0f);
    step();
    EXPECT_EQ(GlobalConstant::playerStamina, 0.0f);  // sprint now ends

    GlobalConstant::isFastRunnig = false;
    // 5.1 seconds contains one five-second interval and not two, so one gain of 10 is expected.
    stepSeconds(5.1);
    EXPECT_NEAR(readout->stamina, 10.0f, 0.01f);
}

}  // namespace

namespace {

TEST_F(Readout, GameplayMusicPlaysFromTheStartAndTheGameOverTrackAtTheEnd) {
    // Installed before the source and its manager exist, so sound is ready when the first frame
    // starts the music.
    platform::installAudioSystem(world, platform::AudioOutput::Silent);
    // A second of silence each, at 8 kHz mono.
    const std::vector<std::int16_t> second(8000, 0);
    const auto gameplay = platform::AudioClip::fromSamples("gameplay", second, 8000, 1);
    const auto gameOver = platform::AudioClip::fromSamples("gameover", second, 8000, 1);
    auto& music = world.CreateGameObject("Music").AddComponent<platform::AudioSource>();
    auto& sound = world.CreateGameObject("SoundManger").AddComponent<game::SoundManger>();
    sound.S_Gameplay = gameplay;
    sound.S_GameOver = gameOver;
    sound.sourcePlaying = &music;
    step();
    EXPECT_EQ(music.clip, gameplay);
    EXPECT_TRUE(music.isPlaying());

    GlobalConstant::isGameOver = true;
    step();
    EXPECT_EQ(music.clip, gameOver);
}

}  // namespace
