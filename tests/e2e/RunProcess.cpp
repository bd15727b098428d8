/*
 * Starts a program with its output going to files and gathers what it left once it ends. Each
 * ChildProcess owns a TempDir for that output, so finish() has to read the files back before the
 * object goes. pid_ carries the state: above zero while there is a child to reap, 0 once finish()
 * has done so.
 */
#include "tests/e2e/RunProcess.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env) {
    const std::string outPath = io_.file("out");
    const std::string errPath = io_.file("err");

    std::vector<std::string> envStrings;
    // Inherited entries that `env` also sets are dropped: with HOME=/a inherited and HOME set to
    // /b, the child gets HOME=/b alone.
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        if (!env.count(key)) {
            envStrings.push_back(entry);
        }
    }
    for (const auto& [key, value] : env) {
        envStrings.push_back(key + "=" + value);
    }
    std::vector<char*> envp;
    // The pointers lead into envStrings, which must not change until the spawn; argv depends on
    // argStrings in the same way.
    for (std::string& s : envStrings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0644);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    // Skipped after finish(), when the number may already belong to another process. Waiting after
    // the kill leaves no zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Call it before finish(): with pid_ at 0, kill would signal the caller's own process group.
void ChildProcess::signal(int number) {
    kill(pid_, number);
}

ProcessResult ChildProcess::finish() {
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    pid_ = 0;
    ProcessResult result;
    // An exit with 2 gives status 2 and signal 0; death by SIGSEGV gives status -1 and signal 11.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    result.out = readFile(io_.file("out"));
    result.err = readFile(io_.file("err"));
    return result;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
    return ChildProcess(program, args, env).finish();
}

TempDir::TempDir() {
    // mkdtemp replaces the XXXXXX in place, so path_ is taken only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kc-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string p = file(name);
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testing_support
