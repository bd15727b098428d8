/*
 * Checks how city settings are read from JSON and what happens to faulty ones: the loader logs a
 * complaint and still returns a usable config. Cases with their own text write it to a temporary
 * file, load it and look at both the config and the log. The log is shared by the whole process,
 * so the cases that read it clear it first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityConfig.h"

namespace {

namespace fs = std::filesystem;
using scenes::CityConfig;

// A JSON file in a fresh temporary directory, removed afterwards.
class ConfigFile {
  public:
    explicit ConfigFile(const std::string& text) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // pattern then holds the name of the directory it made.
        std::string pattern = (fs::temp_directory_path() / "kc-city-config-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
        path_ = dir_ / "city.json";
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the loader opens the file.
        std::ofstream(path_) << text;
    }
    ~ConfigFile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path dir_;
    fs::path path_;
};

struct BadValue {
    const char* json;
    const char* logged;
    std::function<bool(const CityConfig&)> replaced;
};

TEST(CityConfig, bad_values_are_logged_and_replaced_by_their_defaults) {
    const CityConfig d;
    // Two rows do not expect a default: a maxFloors of 4 below a minFloors of 8 is raised to 8,
    // and the unknown key has nothing to replace. The two huge numbers are valid JSON but too
    // large for their fields: 99999999999 for a 32-bit integer, 1e40 for a float, which ends near
    // 3.4e38.
    const BadValue cases[] = {
        {R"({"blocksX": 2})", "'blocksX' = 2",
         [&](const CityConfig& c) { return c.blocksX == d.blocksX; }},
        {R"({"laneWidth": "wide"})", "'laneWidth' must be a number",
         [&](const CityConfig& c) { return c.laneWidth == d.laneWidth; }},
        {R"({"gunShops": 2.5})", "'gunShops' must be a whole number",
         [&](const CityConfig& c) { return c.gunShops == d.gunShops; }},
        {R"({"blocksZ": 99999999999})", "'blocksZ'",
         [&](const CityConfig& c) { return c.blocksZ == d.blocksZ; }},
        {R"({"kerbHeight": 1e40})", "'kerbHeight'",
         [&](const CityConfig& c) { return c.kerbHeight == d.kerbHeight; }},
        {R"({"propDrawDistance": 5})", "'propDrawDistance' = 5",
         [&](const CityConfig& c) { return c.propDrawDistance == d.propDrawDistance; }},
        {R"({"seed": -4})", "'seed' must be a whole number",
         [&](const CityConfig& c) { return c.seed == d.seed; }},
        {R"({"minFloors": 8, "maxFloors": 4})", "maxFloors 4 is below minFloors 8",
         [&](const CityConfig& c) { return c.minFloors == 8 && c.maxFloors == 8; }},
        {R"({"towers": 3})", "unknown key 'towers'", [&](const CityConfig&) { return true; }},
        {R"([1, 2])", "is not a JSON object",
         [&](const CityConfig& c) { return c.seed == d.seed; }},
        {R"({"blocksX": )", "is not a JSON object",
         [&](const CityConfig& c) { return c.blocksX == d.blocksX; }},
    };
    for (const BadValue& c : cases) {
        // Cleared for each row, or a message from an earlier row could satisfy this one.
        platform::Log::clear();
        const ConfigFile file(c.json);
        const CityConfig config = scenes::loadCityConfig(file.path());
        EXPECT_TRUE(platform::Log::contains(c.logged)) << c.json;
        EXPECT_TRUE(c.replaced(config)) << c.json;
    }
}

TEST(CityConfig, good_values_are_read_and_comments_skipped) {
    platform::Log::clear();
    const ConfigFile file(
        R"({"_note": "x", "seed": 77, "blocksX": 9, "laneWidth": 3.25, "propDrawDistance": 90})");
    const CityConfig config = scenes::loadCityConfig(file.path());
    EXPECT_EQ(config.seed, 77u);
    EXPECT_EQ(config.blocksX, 9);
    EXPECT_FLOAT_EQ(config.laneWidth, 3.25f);
    EXPECT_FLOAT_EQ(config.propDrawDistance, 90.0f);
    // Also shows that the key _note is passed over silently, unlike 'towers' above.
    EXPECT_EQ(platform::Log::count(), 0u);
}

TEST(CityConfig, a_missing_file_gives_the_built_in_city_with_a_log_line) {
    platform::Log::clear();
    const CityConfig config = scenes::loadCityConfig("/nonexistent/city.json");
    EXPECT_EQ(config.blocksX, CityConfig{}.blocksX);
    EXPECT_TRUE(platform::Log::contains("cannot be read"));
}

TEST(CityConfig, values_that_are_not_numbers_fail_the_range_check) {
    platform::Log::clear();
    CityConfig config;
    // JSON has no way to write NaN or infinity, so the check is called directly. NaN compares
    // false with everything, so asking whether it is too small or too large would let it through.
    config.laneWidth = std::numeric_limits<float>::quiet_NaN();
    config.binChance = std::numeric_limits<float>::infinity();
    const CityConfig checked = scenes::checkedCityConfig(config);
    EXPECT_EQ(checked.laneWidth, CityConfig{}.laneWidth);
    EXPECT_EQ(checked.binChance, CityConfig{}.binChance);
    EXPECT_EQ(platform::Log::countContaining("City config: '"), 2u);
}

TEST(CityConfig, the_shipped_file_is_read_without_complaint) {
    platform::Log::clear();
    const fs::path file = scenes::cityConfigFile();
    ASSERT_TRUE(fs::exists(file)) << file;
    scenes::loadCityConfig(file);
    EXPECT_EQ(platform::Log::count(), 0u);
}

TEST(CityConfig, the_assets_folder_named_in_the_environment_comes_first) {
    const char* before = std::getenv("KESTREL_CITY_ASSETS");
    // Copied because setenv may invalidate the text getenv points to; afterwards the pointer only
    // tells whether the variable was set. The old state is put back because cityConfigFile depends
    // on it in other cases too.
    const std::string saved = before ? before : "";
    setenv("KESTREL_CITY_ASSETS", "/some/assets", 1);
    EXPECT_EQ(scenes::cityConfigFile(), fs::path("/some/assets/city.json"));
    if (before) {
        setenv("KESTREL_CITY_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("KESTREL_CITY_ASSETS");
    }
}

}  // namespace
