#pragma once

#include "platform/core/Services.h"
#include "platform/host/HostBridge.h"

namespace platform {
class World;
}

namespace platform::host {

/// A host activity whose every method raises an error, for trying the game's failure path
/// with a host present (`--ads fail`).
class FailingHost final : public Service, public HostBridge {
  public:
    ~FailingHost() override;

    /// Creates the service in `world` and installs it as the process's host activity.
    static FailingHost& install(World& world);

    void call(std::string_view className, std::string_view method,
              const HostArguments& args) override;
    std::string callForString(std::string_view className, std::string_view method,
                              const HostArguments& args) override;
};

}  // namespace platform::host
