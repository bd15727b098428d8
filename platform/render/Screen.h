#pragma once

#include <string_view>

#include "platform/core/Services.h"

namespace platform {

/// The screen as the game sees it: pixel size, full-screen state, sleep time-out and the
/// device facts the settings read. A window run keeps it in step with the window; headless
/// runs take the size from the command line, so layout and hit-testing behave the same.
struct Screen : Service {
    int width = 1280;            ///< drawable width in pixels
    int height = 720;            ///< drawable height in pixels
    bool fullScreen = false;     ///< whether the window covers the display
    bool neverSleep = false;     ///< keep the display awake while the game runs
    int systemMemorySizeMb = 0;  ///< device memory in megabytes (0 when unknown)
    int qualityLevel = 2;        ///< graphics preset: 0 low, 1 middle, 2 high
    bool headless = true;        ///< no window and no GPU output
    bool touchScreen = false;    ///< the window's display takes touches
    /// The window's OpenGL draws on the CPU (a software rasteriser such as llvmpipe), where
    /// multisampling costs many times a frame's other work.
    bool softwareRenderer = false;
    /// Set together with `qualityLevel` to also apply the preset's costly parts (the render
    /// resolution); the renderer clears it once applied. Cheap parts follow the level at once.
    bool applyExpensiveChanges = true;
    bool cursorVisible = true;  ///< whether the window shows the mouse pointer
    bool cursorLocked = false;  ///< pointer held in the window, only relative motion reported
    bool vSync = true;          ///< frames wait for the display's refresh
    /// With `fullScreen`: take the display over at `width` × `height` instead of covering
    /// it with a borderless window at its own resolution.
    bool exclusiveFullScreen = false;
    int frameRateCap = 0;  ///< frames per second a window run holds to at most; 0 for none
    /// Multisample anti-aliasing of the 3D scene: samples per pixel (0 or 1 for none); the
    /// renderer takes at most what the GPU offers and follows changes at once.
    int msaaSamples = 0;
};

/// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
inline bool isSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
