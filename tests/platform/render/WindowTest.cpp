// The window: events into Input and the world, the Screen kept in step with the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

// Records focus changes as the world reports them.
class FocusProbe : public Behaviour {
  public:
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
    std::vector<bool> changes;
};

class WindowEvents : public render_test::GlRenderWorld {
  protected:
    // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a negative
    // number on error. A failed ASSERT leaves just this helper, so the calling test carries on
    // after it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Fields other than the type and the key symbol stay zero, so the window must recognise keys
    // by symbol, not by scancode.
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        push(e);
    }
};

TEST_F(WindowEvents, KeysMouseAndTouchesReachInput) {
    key(SDLK_w, true);
    key(SDLK_LSHIFT, true);
    key(SDLK_F5, true);
    // Press and release are both queued before the single step below, so a reader that kept just
    // the final key state would miss F5.
    key(SDLK_F5, false);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 30;
    // SDL counts y downwards, so a yrel of -3 is a move up. It is expected as +3 units on the
    // "Mouse Y" axis, while "Mouse X" keeps its sign.
    motion.motion.xrel = 5;
    motion.motion.yrel = -3;
    push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 41;
    button.button.y = 31;
    push(button);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL finger ids can be large numbers. The expected touch id is 0, so the window has to map
    // them to small ones and keep the mapping until the finger lifts.
    finger.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window. Half the width is expected as pixel
    // 80 and a quarter of the height as pixel 30 from the top.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    step();

    EXPECT_TRUE(input->GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input->GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(input->GetKeyDown(KeyCode::F5)) << "a press within one frame still shows";
    // SDL numbers the right button 3, while Input numbers it 1.
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(input->pointerTopLeft().x, 80.0f) << "the first finger leads the pointer";
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 5 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse Y"), 3 * Input::kMouseAxisPerPixel);
    ASSERT_EQ(input->touchCount(), 1);
    const Touch touch = input->GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0) << "fingers are numbered from 0";
    EXPECT_FLOAT_EQ(touch.position.x, 80.0f);
    // Touch positions count y up from the bottom row, so pixel 30 from the top becomes kHeight - 1
    // - 30. The pointerTopLeft check above uses the other direction.
    EXPECT_FLOAT_EQ(touch.position.y, static_cast<float>(kHeight) - 1.0f - 30.0f);
    EXPECT_EQ(touch.phase, TouchPhase::Began);

    key(SDLK_w, false);
    // The same event is sent again with a new type. Its unchanged finger id ties the release to
    // the touch begun earlier, which must still be readable, as Ended, in the frame it ends.
    finger.type = SDL_FINGERUP;
    push(finger);
    step();
    EXPECT_TRUE(input->GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input->GetKey(KeyCode::W));
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowEvents, FocusChangesReachBehavioursAndClosingAsksToQuit) {
    auto& probe = world.CreateGameObject("Probe").AddComponent<FocusProbe>();
    // The window id is taken from the window of the current GL context, so that context must be
    // current here. The id marks the focus events as belonging to this window.
    const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = id;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    step();
    // Both changes arrive within one step and must be reported separately and in order. Merging
    // them into the final state would lose the false.
    EXPECT_EQ(probe.changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(window->quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    step();
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowEvents, GameControllersFeedTheGamepadAndReleaseEverythingWhenUnplugged) {
    // A virtual controller stands in for a plugged-in one. SDL drops controller input while
    // no window has keyboard focus, which a hidden test window never gets.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The last argument gives the device no hats. The result is a device index, negative on
    // failure, and not the instance id that the lookup further down needs.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    step();
    EXPECT_TRUE(logged("Game controller connected"));
    // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
    // that the step above opened the device.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL reports a stick pushed up as a negative value, and the expected reading is +1, so the
    // sign is turned. The range is uneven too: -32768 / 32767 is about -1.00003, which
    // EXPECT_FLOAT_EQ would not accept as full scale.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    step();
    EXPECT_TRUE(input->GetGamepadButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(input->gamepadAxis(GamepadAxis::LeftY), 1.0f) << "stick pushed up reads +1";
    EXPECT_FLOAT_EQ(input->gamepadAxis(GamepadAxis::RightTrigger), 1.0f);

    // Button A and the stick are still held when the device goes, and the test sends no release.
    // The zero readings below must therefore come from handling the disconnect.
    SDL_JoystickDetachVirtual(device);
    step();
    EXPECT_TRUE(logged("Game controller disconnected"));
    EXPECT_FALSE(input->GetGamepadButton(GamepadButton::A));
    EXPECT_FLOAT_EQ(input->gamepadAxis(GamepadAxis::LeftY), 0.0f);
    // Hints are process-wide, so the default is put back for the tests that follow.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(WindowEvents, ScreenFollowsTheWindowAndTheGameResizesItThroughTheScreen) {
    EXPECT_FALSE(screen->headless);
    EXPECT_EQ(screen->width, kWidth);
    EXPECT_EQ(screen->height, kHeight);
    EXPECT_GT(screen->systemMemorySizeMb, 0);

    // The game asks for a change by writing to the Screen fields. The next step applies them to
    // the window, and the values read back show the result.
    screen->width = 200;
    screen->height = 100;
    screen->neverSleep = true;
    step();
    EXPECT_EQ(screen->width, 200);
    EXPECT_EQ(screen->height, 100);
    // The screen saver setting belongs to SDL as a whole, so it is asked of SDL and not of the
    // window.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    const render_test::Picture picture = renderPicture();
    EXPECT_EQ(picture.width, 200) << "the frame follows the new size";

    // Full screen and back, as the F5 toggle asks: the window returns at the size given,
    // whatever size it had. (A hidden window keeps its size while "full screen", so only the
    // flag is checked on the way there.)
    screen->fullScreen = true;
    step();
    EXPECT_TRUE(screen->fullScreen);
    screen->fullScreen = false;
    screen->width = 1280;
    screen->height = 720;
    step();
    EXPECT_FALSE(screen->fullScreen);
    EXPECT_EQ(screen->width, 1280);
    EXPECT_EQ(screen->height, 720);
}

}  // namespace
