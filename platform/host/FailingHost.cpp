/*
 * Provides a host bridge that is present but throws HostError from both call methods, whatever the
 * arguments. Once install has made it current, HostActivity::obtain succeeds and the failure comes
 * from the call itself.
 */
#include "platform/host/FailingHost.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform::host {
namespace {

[[noreturn]] void raise(std::string_view method) {
    throw HostError("the host activity raised an error in " + std::string(method));
}

}  // namespace

FailingHost::~FailingHost() {
    // A bridge installed later must stay current when this one goes.
    if (HostActivity::current() == this) {
        HostActivity::use(nullptr);
    }
}

FailingHost& FailingHost::install(World& world) {
    auto& host = world.services().emplace<FailingHost>();
    HostActivity::use(&host);
    Log::Info("Host: a host whose every call fails");
    return host;
}

void FailingHost::call(std::string_view, std::string_view method, const HostArguments&) {
    raise(method);
}

std::string FailingHost::callForString(std::string_view, std::string_view method,
                                       const HostArguments&) {
    // raise never returns, so no string has to be produced here.
    raise(method);
}

}  // namespace platform::host
