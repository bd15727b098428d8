/*
 * Keeps the player's settings in step with the running game and with their file. install loads the
 * file, applies the values to the screen, input and audio services that exist, loads the bindings,
 * and then registers a focus listener and an input-phase hook. Afterwards changes flow both ways:
 * change applies and saves new settings, while followScreen takes over a full-screen switch made
 * on the Screen. The parsed file stays in ini_ between saves, so each save updates the player's
 * own lines instead of starting from nothing.
 */
#include "platform/settings/Settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/settings/BindingSettings.h"

namespace platform {

void Settings::openScreenOf(World& world) {
    if (auto* settings = world.services().find<Settings>()) {
        settings->openScreen();
        return;
    }
    Log::Warning("Settings: this run has no settings screen to open");
}

Settings& Settings::install(World& world, std::filesystem::path file) {
    // A second call returns the service already there and ignores its file argument, so the
    // listener and hook are registered once.
    if (auto* existing = world.services().find<Settings>()) {
        return *existing;
    }
    Settings& settings = world.services().emplace<Settings>(world, std::move(file));
    // The order matters: apply pushes the settings_ that load fills, and loadBindings reads the
    // ini_ that load parses.
    settings.load();
    settings.apply();
    settings.loadBindings();
    // The listener and the hook below hold a reference to the service, so it has to live for as
    // long as the world may call them.
    world.addFocusListener([&settings](bool hasFocus) { settings.onFocus(hasFocus); });
    world.addHook(FramePhase::Input, [&settings] { settings.followScreen(); });
    return settings;
}

Settings::Settings(World& world, std::filesystem::path file)
    : world_(world), file_(std::move(file)) {}

void Settings::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        Log::Info("Settings: " + file_.string() + " does not exist yet; writing the defaults");
        std::vector<IniProblem> ignored;
        // Parsing the new text into ini_ keeps its comments and keys in memory, so this save and
        // later ones rewrite those lines in place.
        ini_ = IniFile::parse(newSettingsText(settings_), ignored);
        save();
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        Log::Warning("Settings: cannot read " + file_.string() + "; using the defaults");
    }
    std::vector<IniProblem> problems;
    ini_ = IniFile::parse(text.str(), problems);
    // Adds to the same list as parse, so malformed lines are logged first and unacceptable values
    // after them.
    settings_ = readSettings(ini_, problems);
    for (const IniProblem& problem : problems) {
        Log::Warning("Settings: " + file_.filename().string() + ":" + std::to_string(problem.line) +
                     ": " + problem.text);
    }
    Log::Info("Settings: read " + file_.string());
}

void Settings::loadBindings() {
    auto* input = world_.services().find<Input>();
    // Without an Input service the bindings lines stay in ini_ untouched, and save leaves them
    // alone for the same reason.
    if (!input) {
        return;
    }
    std::vector<IniProblem> problems;
    input->changeBindings(
        [&](ActionBindings& bindings) { readBindings(ini_, bindings, problems); });
    for (const IniProblem& problem : problems) {
        Log::Warning("Settings: " + file_.filename().string() + ":" + std::to_string(problem.line) +
                     ": " + problem.text);
    }
}

// Brings ini_ up to date before touching the disk. When writing fails, the changes therefore stay
// in memory and the next save tries them again.
bool Settings::save() {
    writeSettings(settings_, ini_);
    if (const auto* input = world_.services().find<Input>()) {
        writeBindings(input->bindings(), ini_);
    }
    std::error_code ec;
    // The error is not checked here, because a folder that could not be made shows up when the
    // temporary file fails to open.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Written beside and renamed over, so a crash mid-write never leaves half a file.
    const std::filesystem::path temporary = file_.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ini_.text();
        // Closing flushes what is still buffered, so a failure at that point, such as a full disk,
        // is seen by the test below before the old file is replaced.
        out.close();
        if (!out) {
            Log::Warning("Settings: cannot write " + temporary.string() +
                         "; changes last until the game ends");
            return false;
        }
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        Log::Warning("Settings: cannot replace " + file_.string() + " (" + ec.message() + ")");
        return false;
    }
    return true;
}

void Settings::change(const DesktopSettings& settings) {
    // A newly chosen size ends the size held for this run, while a change to the volume, for
    // example, keeps it. The comparison needs the old settings_, so it comes before the
    // assignment.
    if (settings.width != settings_.width || settings.height != settings_.height) {
        runWidth_.reset();
        runHeight_.reset();
    }
    settings_ = settings;
    apply();
    save();
}

// The held size overrides the settings in apply but never enters settings_, so it is not saved.
// Holding width 1920 with no height gives 1920 by the height from the settings, and two empty
// values lift the hold.
void Settings::holdWindowSizeForRun(std::optional<int> width, std::optional<int> height) {
    runWidth_ = width;
    runHeight_ = height;
    apply();
}

void Settings::apply() {
    if (auto* screen = world_.services().find<Screen>(); screen && !screen->headless) {
        // Windowed sets both flags to false, Borderless sets only fullScreen, and FullScreen sets
        // both. Borderless also leaves the screen's width and height as they are.
        screen->fullScreen = settings_.windowMode != WindowMode::Windowed;
        screen->exclusiveFullScreen = settings_.windowMode == WindowMode::FullScreen;
        if (settings_.windowMode != WindowMode::Borderless) {
            screen->width = runWidth_.value_or(settings_.width);
            screen->height = runHeight_.value_or(settings_.height);
        }
        screen->vSync = settings_.vSync;
        screen->frameRateCap = settings_.frameRateCap;
        screen->msaaSamples = multisampleSamples(settings_.msaaSamples, screen->softwareRenderer);
        // apply runs again on every change, so the flag keeps this note to one line per run.
        if (settings_.msaaSamples < 0 && screen->softwareRenderer && !softwareMsaaNoted_) {
            Log::Info("Settings: anti-aliasing off on this software renderer (msaa = auto)");
            softwareMsaaNoted_ = true;
        }
        const int level = settings_.quality >= 0 ? settings_.quality
                                                 : qualityForMemory(screen->systemMemorySizeMb);
        // Expensive changes are requested only when the level really differs, so changing the
        // volume or mouse settings does not trigger them.
        if (level != screen->qualityLevel) {
            screen->qualityLevel = level;
            screen->applyExpensiveChanges = true;
        }
        // Records the value just set, so followScreen does not mistake this change for a switch
        // made elsewhere.
        fullScreenSeen_ = screen->fullScreen;
    }
    if (auto* input = world_.services().find<Input>()) {
        input->setMouseLook(settings_.mouseSensitivity, settings_.invertMouseY);
    }
    if (auto* audio = world_.services().find<AudioSystem>()) {
        audio->mix.master = settings_.masterVolume;
        audio->mix.music = settings_.musicVolume;
        audio->mix.effects = settings_.effectsVolume;
    }
}

// F11, Alt+Return and the menu's F5 switch the screen directly; the settings follow, so the
// next start opens the way the player left it.
void Settings::followScreen() {
    const auto* screen = world_.services().find<Screen>();
    if (!screen || screen->headless || screen->fullScreen == fullScreenSeen_) {
        return;
    }
    fullScreenSeen_ = screen->fullScreen;
    // apply leaves exclusiveFullScreen false in windowed mode, so a switch that then turns on
    // fullScreen alone is recorded as Borderless.
    const WindowMode mode = !screen->fullScreen           ? WindowMode::Windowed
                            : screen->exclusiveFullScreen ? WindowMode::FullScreen
                                                          : WindowMode::Borderless;
    if (mode != settings_.windowMode) {
        settings_.windowMode = mode;
        save();
    }
}

void Settings::onFocus(bool hasFocus) {
    // Without a window there is no background to be in: the end of a headless run reports a
    // focus loss so the game saves, and its last dump must show the game as it ran.
    if (const auto* screen = world_.services().find<Screen>(); screen && screen->headless) {
        return;
    }
    auto* audio = world_.services().find<AudioSystem>();
    if (!hasFocus) {
        // The pausedByFocus_ test matters when a second loss arrives before the focus returns:
        // storing the scale again would record 0, and the game would stay stopped afterwards.
        if (settings_.pauseOnFocusLoss && !pausedByFocus_) {
            timeScaleBeforeFocusLoss_ = world_.time().timeScale;
            world_.setTimeScale(0.0f);
            // Read after the pause's own setTimeScale, so a different count on return means other
            // code has set the scale since.
            timeScaleChangesAtPause_ = world_.timeScaleChanges();
            pausedByFocus_ = true;
        }
        if (audio && settings_.muteOnFocusLoss) {
            audio->mix.muted = true;
        }
        return;
    }
    // Tests what was done at the loss, not the current setting, so a pause is still undone if
    // pauseOnFocusLoss was turned off in between.
    if (pausedByFocus_) {
        // A game that set its time scale meanwhile keeps its choice: a pause panel opened in
        // the background also writes 0, and must not be resumed under the player's nose.
        if (world_.timeScaleChanges() == timeScaleChangesAtPause_) {
            world_.setTimeScale(timeScaleBeforeFocusLoss_);
        }
        pausedByFocus_ = false;
    }
    // Unmutes whatever muteOnFocusLoss says now, so turning that setting off in the background
    // cannot leave the sound muted.
    if (audio) {
        audio->mix.muted = false;
    }
}

}  // namespace platform
