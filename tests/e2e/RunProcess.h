#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

/// What a finished child process left behind.
struct ProcessResult {
    int status = -1;  ///< exit status, or -1 when it did not exit normally
    std::string out;  ///< standard output
    std::string err;  ///< standard error
};

/// Runs `program` with `args` and extra environment `env`, waits, and collects its output.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});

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

/// The whole content of a file ("" when missing).
std::string readFile(const std::string& path);

}  // namespace testing_support
