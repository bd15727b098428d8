/*
 * On F12, a hook in the input phase makes the folder, picks a file name not yet taken there and
 * hands the path to the renderer.
 */
#include "app/ScreenshotKey.h"

#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace app {
namespace fs = std::filesystem;

fs::path screenshotPath(const fs::path& folder, std::time_t taken) {
    std::tm local{};
    localtime_r(&taken, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string base = std::string("kestrel-city-") + stamp;
    fs::path path = folder / (base + ".png");
    std::error_code ec;
    // With the plain name and "-2" both taken, n reaches 3 and "-3" is returned. A failed lookup
    // makes exists give false, which ends the loop without throwing.
    for (int n = 2; fs::exists(path, ec); ++n) {
        path = folder / (base + "-" + std::to_string(n) + ".png");
    }
    return path;
}

void installScreenshotKey(platform::World& world, fs::path folder) {
    // The hook runs after this function has returned, so it keeps its own folder path, while the
    // world is held by reference.
    world.addHook(platform::FramePhase::Input, [&world, folder = std::move(folder)] {
        auto* input = world.services().find<platform::Input>();
        auto* renderer = world.services().find<platform::Renderer>();
        if (!input || !renderer || !input->GetKeyDown(platform::KeyCode::F12)) {
            return;
        }
        std::error_code ec;
        // A folder that already exists leaves ec clear, so repeated shots pass.
        fs::create_directories(folder, ec);
        if (ec) {
            platform::Log::Error("Screenshot not taken: cannot make " + folder.string() + " (" +
                                 ec.message() + ")");
            return;
        }
        // Written once this frame is shown; the renderer logs where it went or why not.
        renderer->requestScreenshot(screenshotPath(folder, std::time(nullptr)).string());
    });
}

}  // namespace app
