#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <memory>
#include <random>

#include "app/AssetSearch.h"
#include "app/DesktopSetup.h"
#include "app/EngineSetup.h"
#include "app/FramePacer.h"
#include "app/Paths.h"
#include "app/RunLog.h"
#include "app/ScriptActions.h"
#include "app/StateDump.h"
#include "game/ui/SavingNotice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/StopSignals.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "scenes/BuildList.h"

namespace app {
namespace {

constexpr double kDefaultFrameTime = 1.0 / 60.0;

// Without --seed, two draws are joined into 64 bits, one for each half. The chosen value is logged
// and written to dumps, so the run can be repeated with --seed.
std::uint64_t chooseSeed(const Options& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// Why the saved-data folder cannot be used: the store's own last log line says it best.
std::string lastLogText() {
    const auto& lines = platform::Log::lines();
    return lines.empty() ? std::string("unknown reason") : lines.back().text;
}

// Stops the run: a frame budget, a time budget or the script's quit.
struct StopRule {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;

    bool reached(std::int64_t framesRun, double unscaledTime) const {
        // Tested before each frame with the number already run, so a budget of 3 lets frames 1 to
        // 3 run and stops before the fourth.
        if (frames && framesRun >= *frames) {
            return true;
        }
        // The small allowance absorbs rounding. With --seconds 1 and a step of 1/60, the run stops
        // after 60 frames even if the product falls a hair below 1.
        return seconds && unscaledTime >= *seconds - 1e-9;
    }
};

// A `set` whose value the field cannot hold makes the line malformed, like a value of the
// wrong type: the run stops before its first frame.
void refuseUnfitValues(platform::ParsedScript& parsed, const std::string& file) {
    for (const platform::ScriptCommand& command : parsed.commands) {
        if (command.verb != platform::ScriptVerb::Set) {
            continue;
        }
        if (auto reason = ScriptActions::refusedSet(command.name, command.value)) {
            parsed.error = platform::ScriptError{file, command.line, std::move(*reason)};
            parsed.commands.clear();
            return;
        }
    }
}

}  // namespace

int run(const Options& options) {
    const std::uint64_t seed = chooseSeed(options);

    std::unique_ptr<platform::PreferenceStore> prefs =
        platform::PreferenceStore::open(dataDirectory(options.dataDir.value_or("")));
    // A folder the player named that cannot hold the saves would lose the whole run's progress.
    // A save file there that can only be read for now is different: its profile is loaded,
    // the player is told on screen, and saving resumes once the file can be written.
    if (options.dataDir && prefs->filePath().empty()) {
        std::cerr << "kestrel-city: --data-dir "
                  << platform::escapeControlCharacters(*options.dataDir)
                  << " cannot hold the saved data: " << lastLogText() << "\n"
                  << tryHelpLine() << "\n";
        return 2;
    }
    platform::PlayerPrefs::use(prefs.get());

    int status = 0;
    {
        platform::World world;
        world.random().seed(seed);

        auto& input = world.services().emplace<platform::Input>();
        input.setScreenHeight(options.height);
        const auto& application = world.services().emplace<platform::Application>();

        std::unique_ptr<platform::ScriptPlayer> script;
        if (options.inputScript) {
            platform::ParsedScript parsed = platform::loadInputScript(*options.inputScript);
            refuseUnfitValues(parsed, *options.inputScript);
            if (!parsed) {
                std::cerr << parsed.error->message() << "\n";
                platform::PlayerPrefs::use(nullptr);
                return 2;
            }
            script = std::make_unique<platform::ScriptPlayer>(std::move(parsed.commands), input);
        }

        scenes::registerBuildList(world);
        const std::string startScene = options.scene.value_or(
            world.scenes().count() > 0 ? world.scenes().byIndex(0)->name : "");
        if (!world.scenes().byName(startScene)) {
            std::cerr << "kestrel-city: unknown scene \""
                      << platform::escapeControlCharacters(startScene) << "\"\n"
                      << tryHelpLine() << "\n";
            platform::PlayerPrefs::use(nullptr);
            return 2;
        }
        // Opened only once the command line and script proved good, so runs refused at the
        // door leave no near-empty log that would push a real one out of the kept five.
        if (!openRunLog(options)) {
            std::cerr << "kestrel-city: cannot open the log file "
                      << platform::escapeControlCharacters(*options.logFile) << "\n";
            platform::PlayerPrefs::use(nullptr);
            return 1;
        }

        ScriptActions actions(world, seed);
        const double fixedDt = options.dt.value_or(kDefaultFrameTime);
        std::int64_t framesRun = 0;
        double runTime = 0.0;  // unscaled time at the start of the current frame
        double frameTime = fixedDt;
        // The script hook comes first so that the window and the interface see this frame's
        // scripted input. Headless script time counts whole frames of the fixed frame time,
        // so a command at 1.0 s lands on frame 61 exactly rather than one late by rounding.
        world.addHook(platform::FramePhase::Input, [&] {
            input.beginFrame(static_cast<float>(frameTime));
            if (script) {
                script->apply(runTime, actions);
            }
        });
        const AssetSearch assets = findAssets();
        if (assets.folder.empty()) {
            platform::Log::Error("Cannot start: " + assets.problem);
            std::cerr << "kestrel-city: " << assets.problem << "\n";
            platform::PlayerPrefs::use(nullptr);
            return 1;
        }
        platform::Log::Info("Assets: " + assets.folder.string());
        const EngineServices engine = installEngine(world, options, assets.folder);
        if (!engine.failure.empty()) {
            std::cerr << "kestrel-city: " << engine.failure << "\n";
            platform::PlayerPrefs::use(nullptr);
            return 1;
        }
        auto* window = world.services().find<platform::Window>();
        auto* renderer = world.services().find<platform::Renderer>();
        installDesktopSettings(world, options);
        FramePacer pacer;
        const auto* screen = world.services().find<platform::Screen>();

        platform::Log::Info("Kestrel City starting in scene " + startScene + " (seed " +
                            std::to_string(seed) + ")");
        game::SavingNotice::install(world);
        world.LoadSceneImmediately(startScene);

        const StopRule stop{options.frames, options.seconds};
        // A window run follows the wall clock unless --dt fixes the frame time.
        const bool wallClock = window && !options.dt;
        auto previous = std::chrono::steady_clock::now();
        while (!stop.reached(framesRun, runTime) && !actions.quitRequested() &&
               !application.quitRequested && !(window && window->quitRequested()) &&
               !platform::receivedStopSignal()) {
            world.frame(frameTime);
            actions.writeDueDumps();
            ++framesRun;
            if (window) {
                pacer.pace(screen->frameRateCap);
            }
            if (wallClock) {
                const auto now = std::chrono::steady_clock::now();
                frameTime = std::chrono::duration<double>(now - previous).count();
                previous = now;
                runTime += frameTime;
            } else {
                runTime = static_cast<double>(framesRun) * fixedDt;
            }
        }
        if (const int signal = platform::receivedStopSignal()) {
            platform::Log::Info(std::string("Stopping on ") +
                                (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        }
        // However the run ends (its budget, the script's quit, the window closed), the game
        // loses the focus for good, so what it saves on a focus change is saved now.
        world.setApplicationFocus(false);
        if (options.screenshot && !(renderer && renderer->captureScreenshot(*options.screenshot))) {
            std::cerr << "kestrel-city: cannot write the screenshot "
                      << platform::escapeControlCharacters(*options.screenshot)
                      << " (see the log)\n";
            status = 1;
        }

        if (options.dumpState && !writeStateDump(world, seed, *options.dumpState)) {
            std::cerr << "kestrel-city: cannot write the state dump to "
                      << platform::escapeControlCharacters(*options.dumpState) << "\n";
            status = 1;
        }
        platform::Log::Info("Kestrel City stopped after " + std::to_string(framesRun) + " frames");
    }
    platform::PlayerPrefs::use(nullptr);
    return status;
}

}  // namespace app
