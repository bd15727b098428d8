/*
 * Builds one log line from a title, a flat list of names and values and the local clock, and hands
 * it to the platform's log.
 */
#include "game/ads/HuaweiLog.h"

#include <ctime>

#include "platform/core/Log.h"

namespace game {

void HuaweiLog::Log(std::string_view title, const std::vector<std::string>& ps) {
    platform::Log::Info(Format(title, ps, TimeOfDay()));
}

std::string HuaweiLog::Format(std::string_view title, const std::vector<std::string>& ps,
                              std::string_view timeOfDay) {
    std::string line = ">>>>>HuaweiLog<<<<< ";
    line += title;
    // Steps by two over name and value: {"pos", "4"} gives " : pos[4]", and a pair after it starts
    // with " ; ".
    for (std::size_t i = 0; i < ps.size(); i += 2) {
        line += i == 0 ? " : " : " ; ";
        if (i + 1 < ps.size()) {
            line += ps[i] + "[" + ps[i + 1] + "]";
        } else {
            line += ps[i];
        }
    }
    line += " ; ShowTime[";
    line += timeOfDay;
    line += "] !";
    return line;
}

std::string HuaweiLog::TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // strftime returns the number of characters written, or 0 when they do not fit, so the string
    // takes that length and does not rely on the buffer's contents.
    const std::size_t length = std::strftime(text, sizeof text, "%X", &local);
    return std::string(text, length);
}

}  // namespace game
