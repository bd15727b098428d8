/*
 * Translates SDL events into calls on Input and keeps the state that SDL's numbering requires.
 * Finger ids are mapped to small reusable numbers, and controllers are opened and closed as SDL
 * reports them coming and going. Button and axis events count only when they come from a
 * controller held open here. The constructor starts the controller subsystem and loads extra
 * mappings, `translate` handles one event at a time, and the destructor releases what is still
 * open.
 */
#include "platform/input/SdlInputEvents.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlKeys.h"

namespace platform {

// Each entry in `controllers` owns one SDL open, which must be matched by one close, either on
// removal or in the destructor.
struct SdlInputEvents::State {
    std::map<SDL_FingerID, int> fingers;                        // SDL finger → engine finger id
    std::map<SDL_JoystickID, SDL_GameController*> controllers;  // open, by instance id
    bool controllerSupport = false;  // the game controller subsystem started

    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id, Input* input);
};

namespace {

// SDL returns null for a controller without a name, and building a std::string from null is
// undefined.
const char* controllerName(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name ? name : "unnamed";
}

// The smallest finger id not in use, as touch screens number fingers.
int freeFingerId(const std::map<SDL_FingerID, int>& fingers) {
    // Ends at the latest one past the number of fingers down. With fingers 0, 1 and 2 down,
    // lifting 1 makes the next finger 1 again, while 0 and 2 keep their numbers.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [sdl, engine] : fingers) {
            used = used || engine == id;
        }
        if (!used) {
            return id;
        }
    }
}

}  // namespace

// Every open controller feeds the one gamepad state of Input.
void SdlInputEvents::State::openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Game controller could not open: ") + SDL_GetError());
        return;
    }
    // The device index can shift as devices come and go, so the map uses the instance id, which
    // stays with the controller while it is connected and is what later events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers.contains(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counts opens
        return;
    }
    controllers[id] = controller;
    Log::Info(std::string("Game controller connected: ") + controllerName(controller));
}

// An id that was never opened is ignored. The name is logged first because the handle is invalid
// once closed.
void SdlInputEvents::State::closeController(SDL_JoystickID id, Input* input) {
    auto it = controllers.find(id);
    if (it == controllers.end()) {
        return;
    }
    Log::Info(std::string("Game controller disconnected: ") + controllerName(it->second));
    SDL_GameControllerClose(it->second);
    controllers.erase(it);
    // Nothing stays held by a controller that went away.
    if (input) {
        input->resetGamepad();
    }
}

// A failure here is only logged: keyboard, mouse and touch events are still translated without
// controller support.
SdlInputEvents::SdlInputEvents(const std::string& mappingsFile)
    : state_(std::make_unique<State>()) {
    // Controllers already plugged in arrive as "added" events with the first frame's events.
    state_->controllerSupport = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!state_->controllerSupport) {
        Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
        return;
    }
    std::error_code ec;
    // The mappings file is optional, so an empty name or a missing file passes silently. The
    // error_code overload reports a failed lookup as "not there" instead of throwing.
    if (mappingsFile.empty() || !std::filesystem::exists(mappingsFile, ec)) {
        return;
    }
    const int added = SDL_GameControllerAddMappingsFromFile(mappingsFile.c_str());
    if (added < 0) {
        Log::Warning("Game controller mappings in " + mappingsFile +
                     " not read: " + SDL_GetError());
    } else {
        Log::Info("Game controller mappings: " + std::to_string(added) + " from " + mappingsFile);
    }
}

// Controllers are closed while their subsystem is still running. The subsystem is quit only if it
// was started here, since SDL counts starts and quits.
SdlInputEvents::~SdlInputEvents() {
    for (const auto& [id, controller] : state_->controllers) {
        SDL_GameControllerClose(controller);
    }
    if (state_->controllerSupport) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// The result says whether the event type is one handled here, not whether it changed anything: a
// key event with a null `input` still returns true.
bool SdlInputEvents::translate(const SDL_Event& event, Input* input, const PointerScale& scale) {
    State& s = *state_;
    const float drawableWidth = static_cast<float>(scale.drawableWidth);
    const float drawableHeight = static_cast<float>(scale.drawableHeight);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat events are dropped, so a key held down reaches Input as a single press.
            if (event.key.repeat == 0 && input) {
                if (auto key = keyFromSdl(event.key.keysym.sym)) {
                    input->setKey(*key, event.type == SDL_KEYDOWN);
                }
            }
            return true;
        // A touch screen also sends each finger as a mouse event; the finger events already
        // carry it, and taking both would press an on-screen control twice.
        case SDL_MOUSEMOTION:
            if (input && event.motion.which != SDL_TOUCH_MOUSEID) {
                input->setPointer(static_cast<float>(event.motion.x) * scale.x,
                                  static_cast<float>(event.motion.y) * scale.y);
                input->addPointerMotion(static_cast<float>(event.motion.xrel) * scale.x,
                                        static_cast<float>(event.motion.yrel) * scale.y);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A negative result marks a button with no counterpart in Input. The position is set
            // before the button, so the press or release applies where the event happened, even
            // without a preceding motion event.
            if (const int button = mouseButtonFromSdl(event.button.button);
                input && button >= 0 && event.button.which != SDL_TOUCH_MOUSEID) {
                input->setPointer(static_cast<float>(event.button.x) * scale.x,
                                  static_cast<float>(event.button.y) * scale.y);
                input->setPointerButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        case SDL_FINGERDOWN: {
            // A second "down" for a finger already tracked is ignored, so it keeps its id and does
            // not begin another touch.
            if (!input || s.fingers.contains(event.tfinger.fingerId)) {
                return true;
            }
            const int id = freeFingerId(s.fingers);
            s.fingers[event.tfinger.fingerId] = id;
            // SDL gives finger positions as fractions of the window, unlike the mouse, hence the
            // drawable size instead of `scale.x` and `scale.y`: 0.25 on a drawable 1920 wide is
            // 480.
            input->beginTouch(id, event.tfinger.x * drawableWidth,
                              event.tfinger.y * drawableHeight);
            return true;
        }
        case SDL_FINGERMOTION:
            if (auto it = s.fingers.find(event.tfinger.fingerId); input && it != s.fingers.end()) {
                input->moveTouch(it->second, event.tfinger.x * drawableWidth,
                                 event.tfinger.y * drawableHeight);
            }
            return true;
        case SDL_FINGERUP:
            // Erasing the entry frees its number for the next finger.
            if (auto it = s.fingers.find(event.tfinger.fingerId); input && it != s.fingers.end()) {
                input->endTouch(it->second);
                s.fingers.erase(it);
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For "added" events `which` is a device index; for "removed" events it is an instance
            // id. Controllers are opened and closed even when `input` is null.
            s.openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            s.closeController(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = gamepadButtonFromSdl(event.cbutton.button);
                input && button && s.controllers.contains(event.cbutton.which)) {
                input->setGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto axis = gamepadAxisFromSdl(event.caxis.axis);
                input && axis && s.controllers.contains(event.caxis.which)) {
                input->setGamepadAxis(*axis, gamepadAxisValue(*axis, event.caxis.value));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace platform
