#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testing_support {

/// What a finished child process left behind.
struct ProcessResult {
    int status = -1;  ///< exit status, or -1 when it did not exit normally
    int signal = 0;   ///< the signal that ended it, or 0
    std::string out;  ///< standard output
    std::string err;  ///< standard error
};

/// A fresh temporary directory removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    /// `path()/name`, as a string.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// Writes `text` to `path()/name` and returns the full path.
    std::string write(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

/// A started child process with its output going to temporary files; killed and reaped if
/// it is still running when the object goes.
class ChildProcess {
  public:
    /// Starts `program` with `args` and extra environment `env`.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Sends it the signal `number`.
    void signal(int number);
    /// Waits for it to end and collects its output.
    ProcessResult finish();

  private:
    TempDir io_;
    pid_t pid_ = 0;
};

/// Runs `program` with `args` and extra environment `env`, waits, and collects its output.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});

/// The whole content of a file ("" when missing).
std::string readFile(const std::string& path);

}  // namespace testing_support
