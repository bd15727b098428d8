/*
 * Builds the engine inside a World that the caller owns. The screen record goes in before the
 * window is opened, and its touch flag is read afterwards to choose the input mode; the other
 * services follow. When the window cannot open, the work stops there, so a caller has to look at
 * `failure` before it uses any of the later services. The interface receives callbacks that read
 * the renderer and the game's constants at each call, so nothing is copied at setup.
 */
#include "app/EngineSetup.h"

#include "app/AssetSearch.h"

#include <string>

#include "app/Paths.h"
#include "game/ads/HuaweiManager.h"
#include "game/state/ForEachGlobalConstantField.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostSetup.h"
#include "platform/kits/TouchControlDrawing.h"
#include "platform/nav/NavMeshService.h"
#include "platform/net/LinkOpener.h"
#include "platform/net/PictureCache.h"
#include "platform/net/WebRequests.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "scenes/LaunchSettings.h"

namespace app {
namespace {

// Booleans need their own branch: std::to_string would promote them to int and give 1 or 0 instead
// of a word. Other types must be ones std::to_string accepts, or the template does not compile.
template <class T>
std::string valueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        return std::to_string(value);
    }
}

// An unset option compares unequal to both strings, so it falls through to Simulated.
platform::host::HostMode adsHostMode(const Options& options) {
    if (options.ads == "off") {
        return platform::host::HostMode::None;
    }
    return options.ads == "fail" ? platform::host::HostMode::Failing
                                 : platform::host::HostMode::Simulated;
}

}  // namespace

// Drops the reason when the search fails; call findAssets directly to report it, as run does.
std::filesystem::path assetsDirectory() {
    return findAssets().folder;
}

EngineServices installEngine(platform::World& world, const Options& options,
                             const std::filesystem::path& assets) {
    EngineServices result;
    world.services().emplace<platform::AssetFolder>(assets);
    auto& screen = world.services().emplace<platform::Screen>();
    screen.width = options.width;
    screen.height = options.height;
    screen.headless = true;
    screen.systemMemorySizeMb = platform::querySystemMemoryMb();

    if (!options.headless) {
        platform::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.fullScreen = options.fullScreen;
        windowOptions.controllerMappings =
            (xdgDirectory("XDG_CONFIG_HOME", ".config") / "gamecontrollerdb.txt").string();
        if (!platform::Window::install(world, windowOptions)) {
            // The asset folder and screen record added above stay in the world on this path.
            result.failure = "cannot open a window (see the log); use --headless without a display";
            return result;
        }
        // Stays false in a headless run, which selects LogOnly for the link opener below.
        result.windowOpen = true;
    }
    // Touch screens start with the on-screen controls unless the command line says otherwise.
    world.services().emplace<scenes::LaunchSettings>().inputMode =
        options.inputMode.value_or(screen.touchScreen ? 2 : 1);
    platform::PhysicsWorld::install(world);
    platform::NavMeshService::install(world);
    auto& renderer = platform::Renderer::install(world);
    auto& ui = platform::ui::UiSystem::install(world);
    // What the renderer drew last frame, beside the phase timings, to see draw-call budgets.
    ui.addLiveValues("Renderer", [&renderer](std::vector<platform::ui::NamedValue>& out) {
        // The lambda holds the renderer by reference, so the renderer must still exist whenever
        // the interface calls this.
        const platform::RenderStats& s = renderer.stats();
        out.push_back({"quality", std::to_string(renderer.qualityLevel())});
        // Reads like `120 (30)`: 120 draw calls, with the shadow pass count of 30 in brackets.
        out.push_back({"draw calls (shadow pass)", std::to_string(s.drawCalls) + " (" +
                                                       std::to_string(s.shadowDrawCalls) + ")"});
        out.push_back({"triangles", std::to_string(s.triangles)});
        out.push_back({"static batches drawn", std::to_string(s.visibleBatches)});
        out.push_back({"renderers drawn / culled", std::to_string(s.visibleRenderers) + " / " +
                                                       std::to_string(s.culledRenderers)});
    });
    ui.addScreenLayer(
        [&world](platform::ui::Painter& painter) { platform::drawTouchControls(world, painter); });
    ui.addLiveValues("GlobalConstant", [](std::vector<platform::ui::NamedValue>& out) {
        // The visitor is generic because the fields may differ in type; valueText picks the text
        // form for each.
        game::forEachGlobalConstantField([&](const char* name, const auto& field) {
            out.push_back({name, valueText(field)});
        });
    });
    platform::host::installHost(world, adsHostMode(options),
                                {.receiverObject = game::HuaweiManager::kObjectName});
    platform::net::WebRequests::install(world, assets);
    world.services().emplace<platform::net::PictureCache>(xdgDirectory("XDG_CACHE_HOME", ".cache") /
                                                          "promotion");
    platform::net::LinkOpener::install(world, result.windowOpen
                                                  ? platform::net::LinkOpener::Mode::Launch
                                                  : platform::net::LinkOpener::Mode::LogOnly);
    platform::installAnimatorSystem(world, assets / "animators");
    // Sound follows the option rather than `windowOpen`; the two agree here, since a failed window
    // has already returned.
    platform::installAudioSystem(
        world, options.headless ? platform::AudioOutput::Silent : platform::AudioOutput::Device,
        assets / "sounds");
    return result;
}

}  // namespace app
