#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/kits/TouchController.h"
#include "platform/render/Screen.h"
#include "tests/support/WorldFixture.h"

namespace kits_testing {

// A host for scripts that only play input.
class InputOnlyHost : public platform::ScriptHost {
  public:
    void click(const std::string&) override {}
    void message(const std::string&, const std::string&,
                 const std::optional<std::string>&) override {}
    void teleport(double, double, double, std::optional<double>) override {}
    void approach(const std::string&, double, double) override {}
    void timescale(double) override {}
    void set(const std::string&, double) override {}
    void dump(const std::string&) override {}
    void screenshot(const std::string&) override {}
    void quit() override {}
};

// A world with a screen, an input fed in the input phase as a window would feed it, and a
// touch controller laid out like the game's controls (reference pixels, 1280 × 720):
//   0 "Move" joystick, bottom left, driving Horizontal/Vertical
//   1 "Fire1" button, bottom right
//   2 "SwichControlShoot" button, left of Fire1
//   3 "Look" joystick, the upper right quarter, driving Mouse X/Mouse Y
//   4 "Jump" button, above Fire1
class TouchFixture : public testing_support::WorldFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    TouchFixture() {
        screen = &world.services().emplace<platform::Screen>();
        input = &world.services().emplace<platform::Input>();
        world.addHook(platform::FramePhase::Input, [this] {
            input->beginFrame(static_cast<float>(kFrame));
            for (auto& event : events) {
                event(*input);
            }
            events.clear();
            if (script) {
                script->apply(static_cast<double>(framesRun) * kFrame, host);
            }
            ++framesRun;
        });
        controller =
            &world.CreateGameObject("Touch Controls").AddComponent<platform::TouchController>();
        controller->addZone(joystick("Move", {40, 400, 300, 300}, "Horizontal", "Vertical"));
        controller->addZone(button("Fire1", {1080, 500, 160, 160}));
        controller->addZone(button("SwichControlShoot", {900, 560, 120, 120}));
        controller->addZone(joystick("Look", {640, 0, 640, 400}, "Mouse X", "Mouse Y"));
        controller->addZone(button("Jump", {1080, 320, 160, 160}));
    }

    static platform::TouchZone button(std::string name, platform::TouchRect rect) {
        platform::TouchZone zone;
        zone.name = std::move(name);
        zone.rect = rect;
        return zone;
    }

    static platform::TouchZone joystick(std::string name, platform::TouchRect rect,
                                        std::string horizontal, std::string vertical) {
        platform::TouchZone zone;
        zone.kind = platform::TouchZoneKind::Joystick;
        zone.name = std::move(name);
        zone.rect = rect;
        zone.horizontalAxis = std::move(horizontal);
        zone.verticalAxis = std::move(vertical);
        return zone;
    }

    // Runs one frame in which `event` reaches the input, as the window's events would.
    void frame(std::function<void(platform::Input&)> event = {}) {
        if (event) {
            events.push_back(std::move(event));
        }
        step(1, kFrame);
    }

    // Plays `text` as an input script from the next frame on.
    void play(const std::string& text) {
        platform::ParsedScript parsed = platform::parseInputScript(text, "test.txt");
        ASSERT_TRUE(parsed) << parsed.error->message();
        framesRun = 0;
        script = std::make_unique<platform::ScriptPlayer>(std::move(parsed.commands), *input);
    }

    platform::Screen* screen = nullptr;
    platform::Input* input = nullptr;
    platform::TouchController* controller = nullptr;
    std::vector<std::function<void(platform::Input&)>> events;
    InputOnlyHost host;
    std::unique_ptr<platform::ScriptPlayer> script;
    std::int64_t framesRun = 0;
};

}  // namespace kits_testing
