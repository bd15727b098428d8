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
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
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
    key(SDLK_F5, false);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 30;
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
    finger.tfinger.fingerId = 987654321;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    step();

    EXPECT_TRUE(input->GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input->GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(input->GetKeyDown(KeyCode::F5)) << "a press within one frame still shows";
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(input->pointerTopLeft().x, 80.0f) << "the first finger leads the pointer";
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 5 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse Y"), 3 * Input::kMouseAxisPerPixel);
    ASSERT_EQ(input->touchCount(), 1);
    const Touch touch = input->GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0) << "fingers are numbered from 0";
    EXPECT_FLOAT_EQ(touch.position.x, 80.0f);
    EXPECT_FLOAT_EQ(touch.position.y, static_cast<float>(kHeight) - 1.0f - 30.0f);
    EXPECT_EQ(touch.phase, TouchPhase::Began);

    key(SDLK_w, false);
    finger.type = SDL_FINGERUP;
    push(finger);
    step();
    EXPECT_TRUE(input->GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input->GetKey(KeyCode::W));
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowEvents, FocusChangesReachBehavioursAndClosingAsksToQuit) {
    auto& probe = world.CreateGameObject("Probe").AddComponent<FocusProbe>();
    const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = id;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    step();
    EXPECT_EQ(probe.changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(window->quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    step();
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowEvents, ScreenFollowsTheWindowAndTheGameResizesItThroughTheScreen) {
    EXPECT_FALSE(screen->headless);
    EXPECT_EQ(screen->width, kWidth);
    EXPECT_EQ(screen->height, kHeight);
    EXPECT_GT(screen->systemMemorySizeMb, 0);

    screen->width = 200;
    screen->height = 100;
    screen->neverSleep = true;
    step();
    EXPECT_EQ(screen->width, 200);
    EXPECT_EQ(screen->height, 100);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    const render_test::Picture picture = renderPicture();
    EXPECT_EQ(picture.width, 200) << "the frame follows the new size";
}

}  // namespace
