/*
 * Selects the host bridge for a run from its mode. The advert client is installed in every mode,
 * with its network on for Simulated alone.
 */
#include "platform/host/HostSetup.h"

#include "platform/core/Log.h"
#include "platform/host/AdClient.h"
#include "platform/host/FailingHost.h"

namespace platform::host {

void installHost(World& world, HostMode mode, const SimulatedHostOptions& options) {
    AdClient::install(world, mode == HostMode::Simulated);
    switch (mode) {
        case HostMode::Simulated:
            SimulatedHost::install(world, options);
            return;
        case HostMode::Failing:
            FailingHost::install(world);
            return;
        case HostMode::None:
            // The pointer belongs to the process, so a bridge set earlier would otherwise stay
            // current.
            HostActivity::use(nullptr);
            Log::Info("Host: none; adverts are off");
            return;
    }
}

}  // namespace platform::host
