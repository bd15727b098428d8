/*
 * Checks that the settings screen takes the player's input away from the game while it shows, and
 * that input still down when it closes is not passed on. The fixture queues actions, a hook in the
 * input phase of the frame runs them, and the tests then ask Input what the game would read. A
 * table of devices, each pairing a way to press with a way to look, drives the main test. The
 * other tests cover quick key taps inside the screen and a screen opened from code between two
 * frames.
 */
#include "platform/settings/SettingsScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::Input;
using platform::KeyCode;

// The settings screen over a world whose input is fed at the start of each frame, after the
// frame's start, as the window feeds it.
class SettingsScreenInput : public ::testing::Test {
  protected:
    SettingsScreenInput() {
        // The process id and the test's name both go into the directory name, so test processes
        // running side by side do not share one settings.ini.
        dir_ = std::filesystem::temp_directory_path() /
               ("kc-screen-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        world.services().emplace<platform::Screen>();
        // The actions run after beginFrame, so a press they make belongs to the frame that has
        // just begun. The queue is emptied after the run, which makes each action happen in one
        // frame only.
        world.addHook(platform::FramePhase::Input, [this] {
            input.beginFrame();
            for (const auto& action : pending_) {
                action();
            }
            pending_.clear();
        });
        platform::ui::UiSystem::install(world);
        settings = &platform::Settings::install(world, dir_ / "settings.ini");
        platform::installSettingsScreen(world);
    }
    ~SettingsScreenInput() override { std::filesystem::remove_all(dir_); }

    // Runs one frame with `action` done at its start.
    void frameWith(std::function<void()> action) {
        // The action may capture locals by reference: it runs and is dropped inside this call,
        // before the caller's variables can go away.
        pending_.push_back(std::move(action));
        world.frame(1.0 / 60.0);
    }
    // Takes two frames, one with the key down and one with it up, so the key is released again
    // when the call returns.
    void tap(KeyCode key) {
        frameWith([&] { input.setKey(key, true); });
        frameWith([&] { input.setKey(key, false); });
    }

    platform::World world;
    // Members are initialised in declaration order, so world must stay above this line. The
    // service then exists before the constructor body adds the hook and installs the UI that goes
    // with it.
    Input& input = world.services().emplace<Input>();
    platform::Settings* settings = nullptr;
    std::filesystem::path dir_;
    std::vector<std::function<void()>> pending_;
};

// One input of the player's and every way the game could read it.
struct Device {
    const char* name;
    std::function<void(Input&, bool)> press;
    // True when at least one of the reads a game might use reports the input, so an expected false
    // means that every listed read is silent.
    std::function<bool(const Input&)> gameSees;
    bool holds = true;  // stays down until let go (pointer motion lasts its frame only)
};

const std::vector<Device>& devices() {
    static const std::vector<Device> all = {
        {"the Up arrow", [](Input& in, bool on) { in.setKey(KeyCode::Up, on); },
         [](const Input& in) {
             // The raw and the eased axis are both asked, since the eased one can stay off zero
             // after the key itself reads as up.
             return in.GetKey(KeyCode::Up) || in.GetKeyDown(KeyCode::Up) ||
                    in.GetAxisRaw("Vertical") != 0.0f || in.GetAxis("Vertical") != 0.0f;
         }},
        {"Space", [](Input& in, bool on) { in.setKey(KeyCode::Space, on); },
         [](const Input& in) {
             return in.GetKey(KeyCode::Space) || in.GetButton("Jump") || in.GetButtonDown("Jump");
         }},
        {"W", [](Input& in, bool on) { in.setKey(KeyCode::W, on); },
         [](const Input& in) { return in.GetKey(KeyCode::W) || in.GetKeyDown(KeyCode::W); }},
        {"the left mouse button", [](Input& in, bool on) { in.setPointerButton(0, on); },
         [](const Input& in) {
             return in.GetMouseButton(0) || in.GetMouseButtonDown(0) || in.GetButton("Fire1");
         }},
        {"mouse look", [](Input& in, bool on) { in.addPointerMotion(on ? 40.0f : 0.0f, 0.0f); },
         [](const Input& in) { return in.GetAxis("Mouse X") != 0.0f; }, false},
        {"gamepad A", [](Input& in, bool on) { in.setGamepadButton(GamepadButton::A, on); },
         [](const Input& in) {
             // The one pad button is also read through two named buttons, so hiding the pad button
             // alone would not be enough.
             return in.GetGamepadButton(GamepadButton::A) || in.GetButton("Jump") ||
                    in.GetButton("Submit");
         }},
        {"the left stick",
         [](Input& in, bool on) { in.setGamepadAxis(GamepadAxis::LeftX, on ? 1.0f : 0.0f); },
         [](const Input& in) {
             return in.GetAxis("Horizontal") != 0.0f || in.gamepadAxis(GamepadAxis::LeftX) != 0.0f;
         }},
        {"the right trigger",
         [](Input& in, bool on) { in.setGamepadAxis(GamepadAxis::RightTrigger, on ? 1.0f : 0.0f); },
         [](const Input& in) {
             return in.GetButton("Fire1") || in.gamepadAxis(GamepadAxis::RightTrigger) != 0.0f;
         }},
    };
    return all;
}

TEST_F(SettingsScreenInput, TheGameSeesNothingWhileItShowsAndNothingHeldAfterItCloses) {
    // The devices share one world, so each round has to end with the screen closed and the device
    // let go, or the next round would start from the wrong state.
    for (const Device& device : devices()) {
        SCOPED_TRACE(device.name);
        tap(KeyCode::Escape);
        ASSERT_TRUE(settings->screenOpen());
        frameWith([&] { device.press(input, true); });
        EXPECT_FALSE(device.gameSees(input)) << "pressed while the screen shows";
        frameWith([&] { device.press(input, true); });
        EXPECT_FALSE(device.gameSees(input)) << "held while the screen shows";

        // Closed with the input still down: the game does not find it held afterwards.
        frameWith([&] {
            device.press(input, true);
            input.setKey(KeyCode::Escape, true);
        });
        ASSERT_FALSE(settings->screenOpen());
        EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape)) << "the closing Escape is the screen's";
        frameWith([&] {
            device.press(input, true);
            input.setKey(KeyCode::Escape, false);
        });
        // A key or stick that stayed down must stay hidden, so false is expected. Mouse look has
        // holds = false: its 40 units are fed afresh in this frame, after the screen has closed,
        // and the game must see them.
        EXPECT_EQ(device.gameSees(input), !device.holds) << "still down after the screen closed";
        frameWith([&] { device.press(input, false); });
        frameWith([] {});

        frameWith([&] { device.press(input, true); });
        EXPECT_TRUE(device.gameSees(input)) << "pressed again once the screen is gone";
        frameWith([&] { device.press(input, false); });
        frameWith([] {});
    }
}

// Each key down for one frame only, as a quick tap or a script's press gives it.
TEST_F(SettingsScreenInput, OneFrameTapsOpenTheResolutionListAndPickFromIt) {
    settings->openScreen();
    frameWith([] {});
    frameWith([] {});
    // Down and Space open the list, then Down and Space pick an entry. Each key takes three
    // frames, down, up and idle, so the sequence runs for twelve.
    for (KeyCode key : {KeyCode::Down, KeyCode::Space, KeyCode::Down, KeyCode::Space}) {
        tap(key);
        frameWith([] {});
    }
    EXPECT_EQ(settings->current().width, 1366);
    EXPECT_EQ(settings->current().height, 768);
}

TEST_F(SettingsScreenInput, AMenuOpeningTheScreenTakesTheInputFromTheNextFrame) {
    frameWith([&] { input.setKey(KeyCode::Up, true); });
    ASSERT_TRUE(input.GetKey(KeyCode::Up));
    // Called between frames while Up is still down. The following frame feeds no input, so only
    // the screen can make the key read as up.
    settings->openScreen();
    frameWith([] {});
    EXPECT_FALSE(input.GetKey(KeyCode::Up));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f) << "no easing out of the walk begun before";
    frameWith([&] { input.setKey(KeyCode::Space, true); });
    EXPECT_FALSE(input.GetButtonDown("Jump"));
}

}  // namespace
