#pragma once

#include "platform/host/SimulatedHost.h"

namespace platform {
class World;
}

namespace platform::host {

/// Which host activity a run has.
enum class HostMode {
    Simulated,  ///< the desktop stand-in with its advert overlays (the default)
    None,       ///< no host: every call fails, as off Android
    Failing,    ///< a host whose every call raises an error
};

/// Installs the host of `mode` for `world` (for `None`, makes sure none is current) and the
/// advert library's stand-in, whose loads succeed only with the simulated host.
void installHost(World& world, HostMode mode, const SimulatedHostOptions& options = {});

}  // namespace platform::host
