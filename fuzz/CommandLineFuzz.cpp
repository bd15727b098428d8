// The command line is split into arguments at each NUL byte of the input, as a shell would
// hand them over, and parsed; every argument vector is accepted or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    const app::ParsedOptions parsed = app::parseOptions(args);
    if (parsed.error && parsed.error->empty()) {
        __builtin_trap();  // a refusal must say why
    }
    return 0;
}
