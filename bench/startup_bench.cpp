// Headless start to the first frame: starts `kestrel-city --headless --frames 1` repeatedly
// and reports the median and worst wall time from spawn to exit. That covers loading,
// opening the saved data, building the first scene and one frame, plus process start-up and
// shut-down, so it bounds the start-to-first-frame time from above.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
    const std::string binary = argc > 1 ? argv[1] : KC_BINARY;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    char dataDir[] = "/tmp/kc-startup-XXXXXX";
    if (!mkdtemp(dataDir)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string logFile = std::string(dataDir) + "/run.log";
    std::vector<double> millis;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> args{binary,       "--headless", "--frames", "1",
                                      "--data-dir", dataDir,      "--log",    logFile};
        std::vector<char*> argvChild;
        for (auto& a : args) {
            argvChild.push_back(a.data());
        }
        argvChild.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argvChild.data(), environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", binary.c_str());
            return 1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run %d failed\n", i);
            return 1;
        }
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("headless-start-to-first-frame runs=%d median_ms=%.2f max_ms=%.2f\n", runs,
                millis[millis.size() / 2], millis.back());
    return 0;
}
