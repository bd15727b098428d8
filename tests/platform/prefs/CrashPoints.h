#pragma once

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <stdexcept>

namespace platform::test {

/// The system calls that change files on disk, grouped as crash points are chosen.
inline const std::set<long> kWriteAndSyncCalls = {
    SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev, SYS_fsync, SYS_fdatasync, SYS_ftruncate};
inline const std::set<long> kNameCalls = {SYS_link,   SYS_linkat,   SYS_unlink,   SYS_unlinkat,
                                          SYS_rename, SYS_renameat, SYS_renameat2};

/// How a child run under `runKilledAtCall` ended.
enum class CrashOutcome {
    Killed,     ///< killed on entering the chosen call, before the kernel carried it out
    Completed,  ///< the body returned before reaching the chosen call
};

/// Forks a child that runs `setUp`, then `body`, and ends with `_exit` (no clean-up runs).
/// The parent follows the child's system calls with ptrace once `setUp` is done and kills the
/// child with SIGKILL on entering the `n`-th (1-based) call of `calls`, as a crash or a power
/// cut would stop the process at that instant. Throws when the child cannot be traced.
inline CrashOutcome runKilledAtCall(const std::function<void()>& setUp,
                                    const std::function<void()>& body, const std::set<long>& calls,
                                    int n) {
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        setUp();
        raise(SIGSTOP);  // the parent starts counting from here
        body();
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        throw std::runtime_error("the child did not stop for tracing");
    }
    ptrace(PTRACE_SETOPTIONS, child, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int seen = 0;
    bool entering = true;
    int forward = 0;
    while (true) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(forward)) != 0) {
            throw std::runtime_error("ptrace refused to follow the child");
        }
        forward = 0;
        if (waitpid(child, &status, 0) != child) {
            throw std::runtime_error("waitpid failed");
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return CrashOutcome::Completed;
        }
        if (!WIFSTOPPED(status)) {
            continue;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            forward = WSTOPSIG(status);  // an ordinary signal goes on to the child
            continue;
        }
        if (entering) {
            user_regs_struct regs{};
            ptrace(PTRACE_GETREGS, child, nullptr, &regs);
            if (calls.count(static_cast<long>(regs.orig_rax)) && ++seen == n) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return CrashOutcome::Killed;
            }
        }
        entering = !entering;
    }
}

}  // namespace platform::test
