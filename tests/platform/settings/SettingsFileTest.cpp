/*
 * Checks the path from the settings file to the running game and back. The plain tests turn text
 * into DesktopSettings or key bindings and collect problems with their line numbers. The
 * SettingsService tests install the settings on a world and look at the screen, audio mix and
 * input they reach, then change something and read the file again. What the screen should take
 * must be decided before the install, so those tests add their Screen and set its headless flag
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/settings/BindingSettings.h"
#include "platform/settings/DesktopSettings.h"
#include "platform/settings/Settings.h"

using platform::DesktopSettings;
using platform::IniFile;
using platform::IniProblem;
using platform::WindowMode;

namespace {

// Both steps add to the same list: lines that do not parse come first, then values that parse but
// do not fit their key.
DesktopSettings read(const std::string& text, std::vector<IniProblem>& problems) {
    return platform::readSettings(IniFile::parse(text, problems), problems);
}

TEST(SettingsFile, EveryKeyRoundTripsThroughTheFile) {
    // A key missing from the writer or the reader would come back as its default, so the test
    // moves the fields to other values, such as a width of 1920 where the default is 1280.
    DesktopSettings changed;
    changed.windowMode = WindowMode::FullScreen;
    changed.width = 1920;
    changed.height = 1080;
    changed.vSync = false;
    changed.frameRateCap = 0;
    changed.msaaSamples = 8;
    changed.quality = 1;
    changed.mouseSensitivity = 0.35f;
    changed.invertMouseY = true;
    changed.masterVolume = 0.7f;
    changed.musicVolume = 0.0f;
    changed.effectsVolume = 0.45f;
    changed.pauseOnFocusLoss = false;
    changed.muteOnFocusLoss = false;
    std::vector<IniProblem> problems;
    EXPECT_EQ(read(platform::newSettingsText(changed), problems), changed);
    EXPECT_TRUE(problems.empty());
    // The defaults make the trip as well, since automatic choices such as msaa are written as a
    // word and not as a number.
    EXPECT_EQ(read(platform::newSettingsText(DesktopSettings{}), problems), DesktopSettings{});
}

TEST(SettingsFile, BadValuesAreReportedWithLineAndReplacedByTheirDefault) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Words are matched by exact case, so TRUE is refused, and a number with text after it, as in
    // 60fps, is refused whole instead of being read as 60. The message names the section, key,
    // value, what is accepted and what is used instead.
    const Case cases[] = {
        {"mode = tiny",
         "display.mode = tiny: needs one of windowed, borderless, fullscreen; using windowed"},
        {"vsync = maybe", "display.vsync = maybe: needs true or false; using true"},
        {"vsync = TRUE", "display.vsync = TRUE: needs true or false; using true"},
        {"width = 12", "display.width = 12: needs a whole number from 640 to 16384; using 1280"},
        {"fps_cap = 60fps",
         "display.fps_cap = 60fps: needs a whole number from 0 to 1000; using 120"},
        {"msaa = 3", "display.msaa = 3: needs one of auto, 0, 2, 4, 8; using auto"},
        {"quality = ultra",
         "display.quality = ultra: needs one of auto, low, medium, high; using auto"},
    };
    for (const Case& c : cases) {
        std::vector<IniProblem> problems;
        const DesktopSettings settings =
            read(std::string("# x\n[display]\n") + c.line + "\n", problems);
        // Comparing the whole struct also shows that one bad value leaves the other settings
        // alone.
        EXPECT_EQ(settings, DesktopSettings{}) << c.line;
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].line, 3);
        EXPECT_EQ(problems[0].text, c.message);
    }
    std::vector<IniProblem> problems;
    // nan needs its own care in a range check, because comparing it with either limit gives false.
    const auto volumes =
        read("[audio]\nmaster_volume = 1.5\nmusic_volume = nan\neffects_volume = 0.25\n", problems);
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_FLOAT_EQ(volumes.masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(volumes.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(volumes.effectsVolume, 0.25f);  // a good key beside bad ones still counts
}

TEST(SettingsFile, QualityByMemoryFollowsTheMenuThresholds) {
    // The upper limits are inclusive: 1500 still gives level 0 and 2048 still gives level 1, with
    // the next level starting one above. A memory size of 0 gives the lowest level.
    const std::pair<int, int> cases[] = {{0, 0}, {1500, 0}, {1501, 1}, {2048, 1}, {2049, 2}};
    for (const auto& [memory, level] : cases) {
        EXPECT_EQ(platform::qualityForMemory(memory), level) << memory;
    }
}

class SettingsService : public ::testing::Test {
  protected:
    SettingsService() {
        // The log is shared by the whole process, so lines from an earlier test could otherwise
        // satisfy a check here.
        platform::Log::clear();
        dir_ = std::filesystem::temp_directory_path() /
               ("kc-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed and not created again, so a test that writes no file starts
        // without even the parent folder.
        std::filesystem::remove_all(dir_);
        world.services().emplace<platform::Input>();
        platform::installAudioSystem(world, platform::AudioOutput::Silent);
    }
    ~SettingsService() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path file() const { return dir_ / "kestrel-city" / "settings.ini"; }
    std::string fileText() const {
        std::ifstream in(file());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void writeFile(const std::string& text) const {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }

    platform::World world;
    std::filesystem::path dir_;
};

TEST_F(SettingsService, AMissingFileIsWrittenWithTheDefaults) {
    // The install has to create the missing folders as well as the file.
    const auto& settings = platform::Settings::install(world, file());
    EXPECT_EQ(settings.current(), DesktopSettings{});
    std::vector<IniProblem> problems;
    EXPECT_EQ(read(fileText(), problems), DesktopSettings{});
    EXPECT_NE(fileText().find("[display]\nmode = windowed\n"), std::string::npos) << fileText();
}

TEST_F(SettingsService, AChangeIsSavedWithThePlayersOwnLinesAndTheBadValueReplaced) {
    writeFile(
        "# tuned by hand\n[display]\nvsync = perhaps\ntexture_pack = hd\n[audio]\nmusic_volume = "
        "0.3\n");
    auto& settings = platform::Settings::install(world, file());
    EXPECT_TRUE(platform::Log::contains(
        "Settings: settings.ini:3: display.vsync = perhaps: needs true or false; using true"));
    EXPECT_FLOAT_EQ(settings.current().musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(world.services().find<platform::AudioSystem>()->mix.music, 0.3f);

    DesktopSettings changed = settings.current();
    changed.effectsVolume = 0.5f;
    settings.change(changed);
    const std::string text = fileText();
    // Position 0 means the text must open the file: the comment comes first, the refused value now
    // reads true, and texture_pack, which is not a setting, stays in its place.
    EXPECT_EQ(text.find("# tuned by hand\n[display]\nvsync = true\ntexture_pack = hd\n"), 0u)
        << text;
    EXPECT_NE(text.find("effects_volume = 0.5\n"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(world.services().find<platform::AudioSystem>()->mix.effects, 0.5f);
}

TEST_F(SettingsService, AHeadlessRunKeepsItsScreenButTakesTheMouseAndSound) {
    writeFile(
        "[display]\nwidth = 1920\nquality = low\n[controls]\nmouse_sensitivity = 2\n"
        "[audio]\nmaster_volume = 0.25\n");
    // This screen is left headless, so width and quality stay at 1280 and 2 although the file asks
    // for 1920 and low.
    auto& screen = world.services().emplace<platform::Screen>();
    platform::Settings::install(world, file());
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.qualityLevel, 2);
    EXPECT_FLOAT_EQ(world.services().find<platform::AudioSystem>()->mix.master, 0.25f);
    auto& input = *world.services().find<platform::Input>();
    input.beginFrame();
    input.addPointerMotion(10.0f, 0.0f);
    // Ten pixels of motion are scaled by the axis factor and then by the file's sensitivity of 2,
    // which shows the setting reached the input without a window.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"),
                    10.0f * platform::Input::kMouseAxisPerPixel * 2.0f);
}

TEST_F(SettingsService, AWindowRunTakesTheDisplaySettingsAndFollowsFullScreenSwitches) {
    writeFile(
        "[display]\nmode = windowed\nwidth = 1600\nheight = 900\nvsync = false\n"
        "fps_cap = 75\nquality = medium\n");
    auto& screen = world.services().emplace<platform::Screen>();
    screen.headless = false;
    auto& settings = platform::Settings::install(world, file());
    EXPECT_EQ(screen.width, 1600);
    EXPECT_EQ(screen.height, 900);
    EXPECT_FALSE(screen.vSync);
    EXPECT_EQ(screen.frameRateCap, 75);
    EXPECT_EQ(screen.qualityLevel, 1);
    EXPECT_FALSE(screen.fullScreen);

    // The switch is made on the screen and not through change(), so the settings find out by
    // looking at the screen during the next frame, and then save it. The flag is a plain bool, and
    // turning it on from windowed is recorded as borderless.
    screen.fullScreen = true;  // F11
    world.frame(1.0 / 60.0);
    EXPECT_EQ(settings.current().windowMode, WindowMode::Borderless);
    EXPECT_NE(fileText().find("mode = borderless"), std::string::npos) << fileText();
}

TEST_F(SettingsService, TheCommandLinesSizeHoldsForTheRunUntilThePlayerPicksASize) {
    writeFile("[display]\nwidth = 1600\nheight = 900\n");
    auto& screen = world.services().emplace<platform::Screen>();
    screen.headless = false;
    auto& settings = platform::Settings::install(world, file());
    // The held width goes to the screen but not into the settings, which keep the file's 1600.
    settings.holdWindowSizeForRun(1024, std::nullopt);
    EXPECT_EQ(screen.width, 1024);
    EXPECT_EQ(screen.height, 900);  // the file's, as no height was given

    DesktopSettings quieter = settings.current();
    quieter.musicVolume = 0.5f;
    // A change applies the settings again, and the hold must outlast that as long as the size in
    // them is the same. The file keeps 1600, so the next run is not bound to this run's command
    // line.
    settings.change(quieter);
    EXPECT_EQ(screen.width, 1024);
    EXPECT_NE(fileText().find("width = 1600\n"), std::string::npos) << fileText();

    DesktopSettings larger = settings.current();
    larger.width = 1920;
    // The width now differs from the 1600 in the settings, which counts as the player's own choice
    // and ends the hold.
    settings.change(larger);
    EXPECT_EQ(screen.width, 1920);
}

}  // namespace

namespace {

// Bindings the file names take precedence over defaults, whatever the order of the actions;
// defaults then fill what is left if their input is still free. A name that cannot be read falls
// back to the default, while an input already taken leaves the slot unbound.
TEST(BindingsFile, SwappedKeysReadWithoutConflictAndADoubleBindingIsReported) {
    std::vector<IniProblem> problems;
    const IniFile file = IniFile::parse(
        "[bindings]\npunch = Z\nkick = X\njump.pad = PadX\nsprint = Shift\ncrouch = C\nfists = C\n",
        problems);
    platform::ActionBindings bindings;
    platform::readBindings(file, bindings, problems);
    // Slot 0 holds the keyboard key; the gamepad button has its own key in the file, ending in
    // .pad.
    EXPECT_EQ(bindings.find("punch")->slots[0],
              platform::BindingSource::ofKey(platform::KeyCode::Z));
    EXPECT_EQ(bindings.find("kick")->slots[0],
              platform::BindingSource::ofKey(platform::KeyCode::X));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].text,
              "bindings.sprint = Shift: not a key or gamepad input; using LeftShift");
    EXPECT_EQ(problems[0].line, 5);
    // PadX now jumps, so punch's default gamepad button is taken; T fists loses to crouch's C.
    EXPECT_EQ(problems[1].text,
              "bindings.punch.pad: PadX is already bound to Jump / handbrake; left unbound");
    EXPECT_EQ(problems[2].text, "bindings.fists: C is already bound to Crouch; left unbound");
    EXPECT_EQ(problems[2].line, 7);

    // Slots left unbound must be written as such. Were punch's gamepad slot simply missing,
    // reading would try its default PadX again, clash with jump and report a problem, so the empty
    // list checks this too.
    IniFile written = IniFile::parse("", problems);
    platform::writeBindings(bindings, written);
    std::vector<IniProblem> none;
    platform::ActionBindings again;
    platform::readBindings(written, again, none);
    EXPECT_TRUE(none.empty());
    for (std::size_t i = 0; i < platform::ActionBindings::kCount; ++i) {
        EXPECT_EQ(again.actions()[i].slots, bindings.actions()[i].slots) << i;
    }
}

}  // namespace
