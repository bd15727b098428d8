#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::host {

/// One argument of a host method: a 32-bit signed integer or a string, as the host's
/// primitive `int` and its string type.
using HostArgument = std::variant<std::int32_t, std::string>;
/// The packed argument list of one call, in the order the host method declares them.
using HostArguments = std::vector<HostArgument>;

/// What a host call raises when it cannot be made or the host method fails.
class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The way into the activity that hosts the game: methods called by name on the running
/// activity, found through the player class named `className`. Every failure (no such class,
/// no activity, no method with this parameter list, an error inside the method) raises
/// `HostError`; nothing is retried or queued.
class HostBridge {
  public:
    virtual ~HostBridge() = default;
    /// Calls `method` on the running activity, expecting no result.
    virtual void call(std::string_view className, std::string_view method,
                      const HostArguments& args) = 0;
    /// Calls `method` on the running activity and returns the string it returns.
    virtual std::string callForString(std::string_view className, std::string_view method,
                                      const HostArguments& args) = 0;
};

/// The process-wide current host, as the engine's bridge to the Android side is one per
/// process. None is installed off Android unless the desktop stand-in is.
class HostActivity {
  public:
    /// Installs `bridge` (it must outlive its use here); nullptr means no host.
    static void use(HostBridge* bridge);
    /// The installed bridge; raises `HostError` when there is none.
    static HostBridge& obtain();
    /// The installed bridge, or nullptr.
    static HostBridge* current();
};

/// A readable form of an argument list, as "(1, \"id\")", for log lines.
std::string describeArguments(const HostArguments& args);

}  // namespace platform::host
