/*
 * Keeps the last stop signal in a flag that a handler sets and ordinary code polls.
 */
#include "platform/core/StopSignals.h"

#include <csignal>

namespace platform {
namespace {

// `volatile sig_atomic_t` is a type that a signal handler may write.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

void installStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int receivedStopSignal() {
    return static_cast<int>(stopSignal);
}

}  // namespace platform
