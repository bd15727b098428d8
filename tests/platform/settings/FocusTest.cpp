/*
 * Checks that losing the window's focus stops game time and mutes the sound, and that getting it
 * back undoes just that. Each test first calls install, which writes a one-section settings file
 * and sets up input, silent audio and the settings on a shared world. The tests then drive the
 * world's focus and time scale and read the results from its clock and the audio mix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"

namespace {

// Focus changes as the window reports them, with the settings file as the player left it.
class FocusLoss : public ::testing::Test {
  protected:
    platform::Settings& install(const std::string& focusSection) {
        dir_ = std::filesystem::temp_directory_path() /
               ("kc-focus-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Settings reads it below.
        std::ofstream(dir_ / "settings.ini") << "[focus]\n" << focusSection;
        world.services().emplace<platform::Input>();
        audio = &platform::installAudioSystem(world, platform::AudioOutput::Silent);
        return platform::Settings::install(world, dir_ / "settings.ini");
    }
    ~FocusLoss() override { std::filesystem::remove_all(dir_); }

    platform::World world;
    platform::AudioSystem* audio = nullptr;
    std::filesystem::path dir_;
};

TEST_F(FocusLoss, PausesAndMutesAndTheFocusComingBackResumesAtTheGamesSpeed) {
    install("");
    world.setTimeScale(0.5f);
    world.setApplicationFocus(false);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(audio->mix.muted);
    const double before = world.time().time;
    world.frame(0.1);
    EXPECT_EQ(world.time().time, before);  // game time stands still in the background
    // Were the speed to restore taken again here, it would be the 0 of the pause, and the game
    // would come back stopped instead of at 0.5.
    world.setApplicationFocus(false);      // a second loss changes nothing
    world.setApplicationFocus(true);
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_FALSE(audio->mix.muted);
}

TEST_F(FocusLoss, ASpeedTheGameSetInTheBackgroundIsKept) {
    install("");
    // 0 is a pause panel opened while the window was in the background: it stays paused.
    for (const float setInBackground : {0.25f, 0.0f}) {
        SCOPED_TRACE(setInBackground);
        world.setTimeScale(1.0f);
        world.setApplicationFocus(false);
        world.setTimeScale(setInBackground);
        world.setApplicationFocus(true);
        EXPECT_EQ(world.time().timeScale, setInBackground);
    }
}

TEST_F(FocusLoss, EachBehaviourCanBeTurnedOffInTheSettings) {
    install("pause_on_focus_loss = false\nmute_on_focus_loss = true\n");
    world.setApplicationFocus(false);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(audio->mix.muted);
    world.setApplicationFocus(true);

    auto& settings = *world.services().find<platform::Settings>();
    platform::DesktopSettings quiet = settings.current();
    quiet.pauseOnFocusLoss = true;
    quiet.muteOnFocusLoss = false;
    // The new choice governs the next loss without another install, here with the two switches the
    // other way round.
    settings.change(quiet);
    world.setApplicationFocus(false);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(audio->mix.muted);
}

}  // namespace
