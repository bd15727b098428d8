#pragma once

namespace platform {

/// Installs handlers for the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) that
/// write "Kestrel City crashed: signal N (NAME)" and a backtrace to the log file (when one is
/// open) and to standard error, then let the signal end the process as it would have. The
/// handlers run on their own stack, so a stack overflow is reported too, and use only
/// async-signal-safe calls.
void installCrashHandler();

}  // namespace platform
