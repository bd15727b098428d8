/*
 * Opens an SDL window with an OpenGL 3.3 core context and ties their teardown to shared ownership.
 * create() fills the object step by step, and an early return drops the only reference, so the
 * destructor undoes just the steps that succeeded. Two process-wide slots sit beside it: a weak
 * one behind active(), and a raw pointer that lets makeCurrent() skip redundant switches.
 */
#include "platform/render/GlContext.h"

#include <epoxy/gl.h>

namespace platform {
namespace {

std::weak_ptr<GlContext>& activeSlot() {
    static std::weak_ptr<GlContext> slot;
    return slot;
}

// Records the last switch made through this class rather than asking SDL, so a switch made
// elsewhere would leave it stale.
GlContext*& currentContext() {
    static GlContext* current = nullptr;
    return current;
}

}  // namespace

std::shared_ptr<GlContext> GlContext::create(const GlContextOptions& options, std::string& error) {
    std::shared_ptr<GlContext> ctx(new GlContext());
    if (!options.videoDriver.empty()) {
        // SDL reads this hint while the video subsystem starts, so it has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    ctx->sdlStarted_ = true;
    if (const char* driver = SDL_GetCurrentVideoDriver()) {
        ctx->driver_ = driver;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // High-density displays get a drawable at their full pixel count; the window keeps its
    // size in screen units and the input scales pointer positions to drawable pixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!ctx->window_) {
        error = "the " + ctx->driver_ + " window could not open: " + SDL_GetError();
        return nullptr;
    }
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    if (!ctx->context_) {
        error = "no OpenGL 3.3 core context on " + ctx->driver_ + ": " + SDL_GetError();
        return nullptr;
    }
    // SDL_GL_CreateContext has already made the new context current, so only the record needs
    // updating. The epoxy query below relies on a current context.
    currentContext() = ctx.get();
    // epoxy reports ten times the major version plus the minor, so 32 becomes "3.2" in the
    // message.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    activeSlot() = ctx;
    return ctx;
}

std::shared_ptr<GlContext> GlContext::active() {
    return activeSlot().lock();
}

// Also runs for half-built objects, hence the checks. The context goes before its window, and both
// before SDL video stops.
GlContext::~GlContext() {
    if (currentContext() == this) {
        currentContext() = nullptr;
    }
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void GlContext::makeCurrent() {
    if (currentContext() != this) {
        SDL_GL_MakeCurrent(window_, context_);
        currentContext() = this;
    }
}

void GlContext::swap() {
    SDL_GL_SwapWindow(window_);
}

void GlContext::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace platform
