#pragma once

#include <memory>
#include <string>

#include "platform/core/Services.h"

namespace platform {

class GlContext;
class World;

/// How the window opens.
struct WindowOptions {
    std::string title = "Kestrel City";  ///< title bar text
    int width = 1280;                    ///< width in pixels
    int height = 720;                    ///< height in pixels
    bool fullScreen = false;             ///< start covering the display
    bool vSync = true;                   ///< wait for the display's refresh
    bool hidden = false;                 ///< do not show it (tests)
    /// SDL video driver: empty for SDL's choice (the SDL_VIDEODRIVER variable applies),
    /// "offscreen" for OpenGL over EGL without any display server, "x11" for X or Xvfb.
    std::string videoDriver;
    /// A file of extra game controller mappings in SDL's controller-database format, read
    /// when it exists; empty for SDL's built-in mappings alone.
    std::string controllerMappings;
};

/// The game's window with its OpenGL 3.3 core context. Each frame, in the input phase, it
/// applies what the game changed in the `Screen` service (full screen, size, keep-awake,
/// cursor, vsync), then reads the window's events into `Input` (keys, mouse, relative motion,
/// touches), tells the world about focus changes and keeps the `Screen` size equal to the
/// drawable size. Install it after the input-phase hook that begins the input frame, and
/// before the renderer.
class Window : public Service {
    struct Key {
      private:
        Key() = default;
        friend class Window;
    };

  public:
    /// Opens the window for `world` and registers its input-phase hook; creates or updates
    /// the world's `Screen` (no longer headless). nullptr with a log line on failure.
    static Window* install(World& world, const WindowOptions& options);

    /// Use `install`.
    Window(Key, World& world, std::shared_ptr<GlContext> context, const WindowOptions& options);
    ~Window() override;

    /// Whether the player closed the window (the run should end normally).
    bool quitRequested() const;
    /// Applies the `Screen` requests and reads pending events (the input-phase hook).
    void pumpEvents();
    /// The GL context, shared with the renderer.
    const std::shared_ptr<GlContext>& context() const;
    /// The SDL video driver in use ("x11", "offscreen", "wayland"...).
    const std::string& videoDriver() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

/// The SDL version in use and the one the game was built against ("2.26.5 (built against
/// 2.26.5)"); needs no window.
std::string sdlVersionText();

/// The device's memory in megabytes as the system reports it (0 when unknown); needs no
/// window.
int querySystemMemoryMb();

}  // namespace platform
