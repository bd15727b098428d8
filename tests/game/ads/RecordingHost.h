#pragma once

#include <string>
#include <vector>

#include "platform/host/HostBridge.h"

namespace testing_support {

/// A host activity that records every call and answers queries with `answer`, or raises
/// `HostError` with `failure` when that is set. Installed as the current host while alive.
class RecordingHost final : public platform::host::HostBridge {
  public:
    /// One call as the host saw it.
    struct Call {
        std::string className;
        std::string method;
        platform::host::HostArguments args;
        bool forString;
    };

    RecordingHost() { platform::host::HostActivity::use(this); }
    ~RecordingHost() override { platform::host::HostActivity::use(nullptr); }

    void call(std::string_view className, std::string_view method,
              const platform::host::HostArguments& args) override {
        record(className, method, args, false);
    }
    std::string callForString(std::string_view className, std::string_view method,
                              const platform::host::HostArguments& args) override {
        record(className, method, args, true);
        return answer;
    }

    std::vector<Call> calls;  ///< every call, oldest first
    std::string answer;       ///< what queries return
    std::string failure;      ///< when set, every call raises this message

  private:
    void record(std::string_view className, std::string_view method,
                const platform::host::HostArguments& args, bool forString) {
        calls.push_back({std::string(className), std::string(method), args, forString});
        if (!failure.empty()) {
            throw platform::host::HostError(failure);
        }
    }
};

}  // namespace testing_support
