#pragma once

// Private to platform/render: the SDL window and its OpenGL 3.3 core context.

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

/// What the window and context are created with.
struct GlContextOptions {
    std::string title;        ///< window title
    int width = 1280;         ///< window width in screen units
    int height = 720;         ///< window height in screen units
    bool fullScreen = false;  ///< start covering the display
    bool hidden = false;      ///< create the window without showing it (tests)
    bool vSync = true;        ///< swap on the display's refresh
    std::string videoDriver;  ///< SDL video driver ("offscreen", "x11"...); empty: SDL's choice
};

/// The window and its GL context, shared by the window service and the renderer so the
/// context outlives every GL object whichever of them goes first. GL objects elsewhere hold
/// it weakly: once it is gone the driver has freed them with it.
class GlContext {
  public:
    /// Opens the window and context; nullptr with the reason in `error` on failure.
    static std::shared_ptr<GlContext> create(const GlContextOptions& options, std::string& error);
    /// The most recently created context that still lives (nullptr when none).
    static std::shared_ptr<GlContext> active();

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// The SDL window.
    SDL_Window* window() const { return window_; }
    /// Makes this context current (cheap when it already is).
    void makeCurrent();
    /// Shows the back buffer.
    void swap();
    /// Drawable size in pixels.
    void drawableSize(int& width, int& height) const;
    /// The SDL video driver in use.
    const std::string& videoDriver() const { return driver_; }

  private:
    GlContext() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string driver_;
    bool sdlStarted_ = false;
};

}  // namespace platform
