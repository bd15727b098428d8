/*
 * Connects an SDL window with the world's Screen and Input services. install creates the GL
 * context, stores the window as a service and hooks pumpEvents into the Input phase. Each pump
 * first compares Screen with the values last applied and carries out the differences, then drains
 * the SDL events, and finally writes the real window size back. That order matters: writing back
 * first would erase the sizes the game asked for.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputEvents.h"
#include "platform/render/GlContext.h"
#include "platform/render/Screen.h"

namespace platform {

// What the window last applied, so a change the game made to `Screen` stands out.
struct Window::State {
    World* world = nullptr;
    std::shared_ptr<GlContext> context;
    bool quit = false;
    int width = 0;  // drawable size last written to Screen
    int height = 0;
    bool fullScreen = false;
    bool exclusiveFullScreen = false;
    bool neverSleep = false;
    bool cursorVisible = true;
    bool cursorLocked = false;
    bool vSync = true;
    std::unique_ptr<SdlInputEvents> inputEvents;  // after SDL video: it opens controllers

    void applyVSync(bool on);
};

// Not every driver can wait for the refresh (Xvfb, some compositors): say what was obtained.
void Window::State::applyVSync(bool on) {
    // SDL sets the swap interval on the current context, so this one has to be current first.
    context->makeCurrent();
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Log::Warning(std::string("VSync could not turn ") + (on ? "on" : "off") + ": " +
                     SDL_GetError());
    } else {
        Log::Info(std::string("VSync ") + (on ? "on" : "off"));
    }
    // Stored even when the driver refused; otherwise pumpEvents would see a difference and retry,
    // with a warning, every frame.
    vSync = on;
}

Window* Window::install(World& world, const WindowOptions& options) {
    // One window per world: a second call returns the first window and ignores the new options.
    if (auto* existing = world.services().find<Window>()) {
        Log::Warning("Window::install: this world already has a window; kept it");
        return existing;
    }
    GlContextOptions gl;
    gl.title = options.title;
    gl.width = options.width;
    gl.height = options.height;
    gl.fullScreen = options.fullScreen;
    gl.hidden = options.hidden;
    gl.vSync = options.vSync;
    gl.videoDriver = options.videoDriver;
    std::string error;
    // The context comes first, so a failure returns null before any service or hook has been
    // added.
    std::shared_ptr<GlContext> context = GlContext::create(gl, error);
    if (!context) {
        Log::Error("Window not opened: " + error);
        return nullptr;
    }
    auto& window = world.services().emplace<Window>(Key{}, world, std::move(context), options);
    // The hook holds a reference to the window, so the window must stay alive for as long as the
    // world runs the hook.
    world.addHook(FramePhase::Input, [&window] { window.pumpEvents(); });
    return &window;
}

Window::Window(Key, World& world, std::shared_ptr<GlContext> context, const WindowOptions& options)
    : state_(std::make_unique<State>()) {
    state_->world = &world;
    state_->context = std::move(context);
    state_->fullScreen = options.fullScreen;
    state_->vSync = options.vSync;
    Screen* screen = world.services().find<Screen>();
    // A Screen made earlier is kept, and its sleep and cursor wishes are read below; the options
    // override its full screen and vSync values.
    if (!screen) {
        screen = &world.services().emplace<Screen>();
    }
    screen->headless = false;
    screen->fullScreen = options.fullScreen;
    screen->vSync = options.vSync;
    screen->systemMemorySizeMb = querySystemMemoryMb();
    screen->touchScreen = SDL_GetNumTouchDevices() > 0;
    screen->softwareRenderer =
        isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The size obtained may differ from the one asked for. Storing it on both sides keeps the
    // first pump from taking the difference for a resize request.
    state_->context->drawableSize(state_->width, state_->height);
    screen->width = state_->width;
    screen->height = state_->height;
    state_->neverSleep = screen->neverSleep;
    if (screen->neverSleep) {
        SDL_DisableScreenSaver();
    }
    state_->applyVSync(options.vSync);
    state_->cursorVisible = screen->cursorVisible;
    state_->cursorLocked = screen->cursorLocked;
    SDL_ShowCursor(screen->cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    state_->inputEvents = std::make_unique<SdlInputEvents>(options.controllerMappings);
    Log::Info("Window opened: " + std::to_string(state_->width) + "x" +
              std::to_string(state_->height) + " on the " + state_->context->videoDriver() +
              " video driver, " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

bool Window::quitRequested() const {
    return state_->quit;
}

const std::shared_ptr<GlContext>& Window::context() const {
    return state_->context;
}

const std::string& Window::videoDriver() const {
    return state_->context->videoDriver();
}

void Window::pumpEvents() {
    State& s = *state_;
    SDL_Window* sdlWindow = s.context->window();
    Screen* screen = s.world->services().find<Screen>();
    Input* input = s.world->services().find<Input>();

    // What the game asked of the screen since the last frame.
    if (screen) {
        // The exclusive flag counts just while full screen is wanted; changing it in windowed mode
        // has no effect until then.
        if (screen->fullScreen != s.fullScreen ||
            (screen->fullScreen && screen->exclusiveFullScreen != s.exclusiveFullScreen)) {
            Uint32 mode = 0;
            if (screen->fullScreen && screen->exclusiveFullScreen) {
                // The display mode nearest the size asked for.
                SDL_DisplayMode wanted{};
                // Refresh rate and pixel format stay zero, which leaves them for SDL to choose.
                wanted.w = screen->width;
                wanted.h = screen->height;
                SDL_DisplayMode closest{};
                // SDL returns null when no mode is large enough; the window then keeps the display
                // mode it had.
                if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(sdlWindow), &wanted,
                                              &closest)) {
                    SDL_SetWindowDisplayMode(sdlWindow, &closest);
                }
                mode = SDL_WINDOW_FULLSCREEN;
            } else if (screen->fullScreen) {
                mode = SDL_WINDOW_FULLSCREEN_DESKTOP;
            }
            // Recorded before the attempt, so a refused exclusive mode is not requested again on
            // the next pump.
            s.exclusiveFullScreen = screen->exclusiveFullScreen;
            if (SDL_SetWindowFullscreen(sdlWindow, mode) != 0) {
                Log::Error(std::string("Full screen could not change: ") + SDL_GetError());
                // Taking the request back stops a failing change from being tried and logged every
                // frame.
                screen->fullScreen = s.fullScreen;
            } else {
                s.fullScreen = screen->fullScreen;
                if (!s.fullScreen) {
                    SDL_SetWindowSize(sdlWindow, screen->width, screen->height);
                }
            }
        } else if (!s.fullScreen && (screen->width != s.width || screen->height != s.height)) {
            // A zero or negative size is not passed on, and the real size replaces it at the end
            // of the pump.
            if (screen->width > 0 && screen->height > 0) {
                SDL_SetWindowSize(sdlWindow, screen->width, screen->height);
            }
        }
        if (screen->neverSleep != s.neverSleep) {
            // The sense is reversed: never sleeping means the screen saver is disabled.
            screen->neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            s.neverSleep = screen->neverSleep;
        }
        if (screen->cursorVisible != s.cursorVisible) {
            SDL_ShowCursor(screen->cursorVisible ? SDL_ENABLE : SDL_DISABLE);
            s.cursorVisible = screen->cursorVisible;
        }
        if (screen->cursorLocked != s.cursorLocked) {
            // Relative mode keeps the pointer in the window and reports motion instead of
            // position.
            SDL_SetRelativeMouseMode(screen->cursorLocked ? SDL_TRUE : SDL_FALSE);
            s.cursorLocked = screen->cursorLocked;
        }
        if (screen->vSync != s.vSync) {
            s.applyVSync(screen->vSync);
        }
    }

    // Window units to drawable pixels (they differ on high-density displays).
    int windowWidth = 1;
    int windowHeight = 1;
    // Measured after the requests above, so a new size already counts. A window 800 units wide
    // with 1600 drawable pixels gives a scale of 2; the lower bound of 1 avoids dividing by zero.
    SDL_GetWindowSize(sdlWindow, &windowWidth, &windowHeight);
    PointerScale scale;
    s.context->drawableSize(scale.drawableWidth, scale.drawableHeight);
    scale.x =
        static_cast<float>(scale.drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    scale.y =
        static_cast<float>(scale.drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    const Uint32 windowId = SDL_GetWindowID(sdlWindow);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Quitting is just noted here for quitRequested to report; nothing in the pump
                // clears it or ends the program.
                s.quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Events of another SDL window must not change this world's focus or ask it to
                // quit.
                if (event.window.windowID != windowId) {
                    break;
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    s.world->setApplicationFocus(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    s.world->setApplicationFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // Closing this window counts as quitting even if SDL sends no separate quit
                    // event, as when other windows remain open.
                    s.quit = true;
                }
                break;
            case SDL_KEYDOWN:
                // F11 and Alt+Return switch full screen, as desktop games do; the Return of
                // Alt+Return is not also a press of the game's Return.
                if (event.key.repeat == 0 && screen &&
                    (event.key.keysym.sym == SDLK_F11 ||
                     (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                    screen->fullScreen = !screen->fullScreen;
                    Log::Info(std::string("Full screen ") + (screen->fullScreen ? "on" : "off") +
                              " (" + SDL_GetKeyName(event.key.keysym.sym) + ")");
                    if (event.key.keysym.sym == SDLK_RETURN) {
                        break;
                    }
                }
                s.inputEvents->translate(event, input, scale);
                break;
            default:
                // Everything but quit and window events goes to the input translator, with the
                // scale measured before the loop.
                s.inputEvents->translate(event, input, scale);
                break;
        }
    }

    // The screen is what the window really is now.
    s.context->drawableSize(s.width, s.height);
    // The desktop full-screen flag contains the plain full-screen bit, so this one mask recognises
    // both kinds.
    s.fullScreen = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    if (screen) {
        // From here a size in Screen that differs from the stored one means the game changed it,
        // which the next pump looks for.
        screen->width = s.width;
        screen->height = s.height;
        screen->fullScreen = s.fullScreen;
    }
    if (input) {
        // Input is given a height of at least 1, even when the drawable has none.
        input->setScreenHeight(std::max(s.height, 1));
    }
}

std::string sdlVersionText() {
    SDL_version linked{};
    // This asks the SDL library loaded at run time, while the macro below fills in the headers'
    // version; with a shared library the two can differ.
    SDL_GetVersion(&linked);
    SDL_version compiled{};
    SDL_VERSION(&compiled);
    auto text = [](const SDL_version& v) {
        return std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
               std::to_string(v.patch);
    };
    return text(linked) + " (built against " + text(compiled) + ")";
}

int querySystemMemoryMb() {
    // SDL reports megabytes; a negative answer becomes 0.
    return std::max(SDL_GetSystemRAM(), 0);
}

}  // namespace platform
