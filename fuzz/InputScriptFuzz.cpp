// Input scripts come from files anyone can write: the parser must refuse or accept every text
// without crashing, and a script it accepts must play to its end without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"

namespace {

// Takes every verb beyond input and does nothing with it.
class IgnoringHost : public platform::ScriptHost {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::ParsedScript parsed = platform::parseInputScript(text, "fuzz.txt");
    if (!parsed) {
        (void)parsed.error->message();
        return 0;
    }
    platform::Input input;
    IgnoringHost host;
    const std::vector<platform::ScriptCommand> commands = parsed.commands;
    platform::ScriptPlayer player(std::move(parsed.commands), input);
    // A few frames at the headless rate, then one frame at each command's time and at the end
    // of its timed effect, so every command runs however far apart the times are.
    double time = 0.0;
    for (int frame = 0; frame < 120 && !player.finished(); ++frame) {
        input.beginFrame();
        player.apply(time, host);
        time += 1.0 / 60.0;
    }
    for (const platform::ScriptCommand& command : commands) {
        for (const double due : {command.time, command.time + command.seconds.value_or(0.0)}) {
            input.beginFrame();
            player.apply(due, host);
            input.beginFrame();
            player.apply(due, host);
        }
    }
    platform::Log::clear();
    return 0;
}
