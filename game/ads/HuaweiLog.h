#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The one log format of advert requests and reports:
/// ">>>>>HuaweiLog<<<<< TITLE : name[value] ; name[value] ; ShowTime[14:03:07] !".
class HuaweiLog {
  public:
    HuaweiLog() = delete;

    /// Writes one line: `title`, then the name–value pairs of `ps` (name, value, name,
    /// value, ...; a last name without a value stands alone), then the local time of day.
    static void Log(std::string_view title, const std::vector<std::string>& ps = {});
    /// The line `Log` writes, with `timeOfDay` as its time part.
    static std::string Format(std::string_view title, const std::vector<std::string>& ps,
                              std::string_view timeOfDay);
    /// The local time of day in the long time format of the process's locale.
    static std::string TimeOfDay();
};

}  // namespace game
