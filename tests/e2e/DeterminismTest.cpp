// The same seed and the same input script give the same run: two plays of the gameplay scene
// write byte-identical state dumps, the first baking the navigation mesh and the second loading
// it from the cache.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/HeadlessRun.h"

namespace {

using testing_support::HeadlessRun;
using testing_support::readFile;

// Walks, sprints, looks about, jumps and punches, so that the player, the camera, the traffic
// and the people around all have something to do.
constexpr const char* kScript =
    "0.3 hold W 2.5\n"
    "0.8 hold LeftShift 1.2\n"
    "1.2 axis \"Mouse X\" 0.6 0.8\n"
    "2.2 press Space\n"
    "2.9 hold D 0.6\n"
    "3.2 press X\n"
    "3.6 press Z\n"
    "4.2 dump DUMP\n";

class Determinism : public HeadlessRun {
  protected:
    std::string play(const std::string& name) {
        const std::string dump = home.file(name + ".json");
        std::string script = kScript;
        script.replace(script.find("DUMP"), 4, dump);
        const std::string scriptFile = home.file(name + ".txt");
        std::ofstream(scriptFile) << script;
        const auto result =
            run({"--headless", "--scene", "GamePlay", "--seed", "7", "--frames", "260",
                 "--data-dir", home.file(name), "--input-script", scriptFile});
        EXPECT_EQ(result.status, 0) << result.err;
        return readFile(dump);
    }
};

TEST_F(Determinism, SameSeedAndScriptWriteByteIdenticalDumps) {
    const std::string first = play("first");
    const std::string second = play("second");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("\"player\""), std::string::npos);
    EXPECT_TRUE(first == second) << "the two runs' dumps differ:\n" << first << "\n---\n" << second;
}

}  // namespace
