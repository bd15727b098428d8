// The same seed and the same input script give the same run: two plays of the gameplay scene
// write identical state dumps, the first baking the navigation mesh and the second loading it
// from the cache. Only the log's own lines may differ, as they tell the clock and bake times.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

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

    // The dump without the log's last lines, which tell the clock and how long the mesh took
    // to bake or load; how many lines there were still counts.
    static std::string withoutLogLines(const std::string& dump) {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(dump, nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("log")) {
            return dump;
        }
        parsed["log"].erase("last");
        return parsed.dump(2);
    }
};

TEST_F(Determinism, SameSeedAndScriptWriteByteIdenticalDumps) {
    const std::string first = play("first");
    const std::string second = play("second");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("\"player\""), std::string::npos);
    EXPECT_TRUE(withoutLogLines(first) == withoutLogLines(second))
        << "the two runs' dumps differ:\n"
        << first << "\n---\n"
        << second;
}

}  // namespace
