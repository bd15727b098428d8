#include "platform/core/CrashHandler.h"

#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

// Large enough for backtrace() and the writes below after the main stack overflowed.
alignas(16) char alternateStack[64 * 1024];

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "unknown";
    }
}

void writeText(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) {
            return;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Decimal digits of a small non-negative number without the formatting functions, which are
// not safe here.
void writeNumber(int fd, int value) {
    char digits[12];
    int at = sizeof digits;
    digits[--at] = '\0';
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && at > 0);
    writeText(fd, digits + at);
}

void report(int fd, int signal, void* const* frames, int frameCount) {
    writeText(fd, "Kestrel City crashed: signal ");
    writeNumber(fd, signal);
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, "); backtrace:\n");
    backtrace_symbols_fd(frames, frameCount, fd);
}

void onFatalSignal(int signal) {
    void* frames[kMaxFrames];
    const int frameCount = backtrace(frames, kMaxFrames);
    if (const int logFd = Log::fileDescriptor(); logFd >= 0) {
        report(logFd, signal, frames, frameCount);
    }
    report(STDERR_FILENO, signal, frames, frameCount);
    // The handler was installed with SA_RESETHAND, so this ends the process (with a core file
    // where the system keeps them) as the signal would have without us.
    ::raise(signal);
}

}  // namespace

void installCrashHandler() {
    // backtrace() loads its unwinder on first use, which allocates: do it now, not in a crash.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace platform
