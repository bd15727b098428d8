/*
 * Checks that particle looks load from JSON, that the shipped ones play as expected in a running
 * world, and that faulty values, looks and files are logged without stopping the load. The fixture
 * supplies the world and a file path; load() writes text there and reads it back through the real
 * loader. Many expectations are counts in the shared log, so it is cleared before each test and
 * again for each row of faulty input.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ParticleLooks.h"
#include "scenes/effects/ParticleLooksFile.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::ParticleLook;

const fs::path kShipped = fs::path(KC_SOURCE_DIR) / "assets/particles.json";

class ParticleLooksFile : public testing_support::WorldFixture {
  protected:
    // Runs after the base class has been constructed, so messages logged by that setup are dropped
    // as well.
    ParticleLooksFile() { Log::clear(); }
    ~ParticleLooksFile() override { fs::remove(file); }

    std::map<std::string, ParticleLook> load(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadParticleLooks(file);
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-particles-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

struct ShippedLook {
    const char* name;
    bool loops;
    double endsWithin;  // seconds, for a look that does not loop
};

TEST_F(ParticleLooksFile, TheShippedLooksLoadCleanlyAndPlayAsTheGameNeedsThem) {
    const auto looks = scenes::loadParticleLooks(kShipped);
    EXPECT_EQ(Log::countContaining("Particle looks"), 0u);
    const ShippedLook cases[] = {
        {"MuzzleFlash", false, 0.2}, {"Blood", false, 1.0}, {"HitSparks", false, 1.0},
        {"Explosion", false, 3.5},   {"Smoke", true, 0.0},  {"Fire", true, 0.0},
    };
    platform::ParticleLooks& library = platform::ParticleLooks::install(world);
    for (const auto& [name, look] : looks) {
        library.define(name, look);
    }
    // A look that loops must hold more than 5 particles after 3 seconds and lose them all within 3
    // seconds of Stop(), which limits how long its particles may live. One that does not loop must
    // have particles before any time has passed and be over within endsWithin, 0.2 seconds for
    // MuzzleFlash. The 0.0 given for Smoke and Fire is not read.
    for (const ShippedLook& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(looks.contains(c.name));
        platform::GameObject& object = world.CreateGameObject(c.name);
        auto& effect = object.AddComponent<platform::ParticleEffect>(c.name);
        EXPECT_EQ(effect.loop, c.loops);
        if (c.loops) {
            stepSeconds(3.0);
            EXPECT_GT(effect.particles().size(), 5u) << "keeps emitting";
            effect.Stop();
            stepSeconds(3.0);
        } else {
            EXPECT_FALSE(effect.particles().empty()) << "bursts when it appears";
            stepSeconds(c.endsWithin);
        }
        EXPECT_FALSE(effect.isAlive());
    }
    EXPECT_EQ(Log::countContaining("no look named"), 0u);
}

TEST_F(ParticleLooksFile, InstallingReadsTheGameFileOnceAndKeepsLooksAlreadyDefined) {
    scenes::installParticleLooks(world);
    platform::ParticleLooks& library = platform::ParticleLooks::install(world);
    EXPECT_EQ(library.names().size(), 6u);
    // An empty look marks the entry: had the second install read the file again, Blood would have
    // its emitters back.
    library.define("Blood", {});
    scenes::installParticleLooks(world);
    EXPECT_TRUE(library.make("Blood").emitters.empty()) << "a second scene does not re-read";
}

struct BadValue {
    const char* name;
    const char* emitter;  // the emitter's keys; the fault stands on line 3
    const char* logged;
};

TEST_F(ParticleLooksFile, BadValuesAreLoggedWithFileLineAndKeyAndTakeTheirDefault) {
    // In the out of range row 400 is replaced by 180, which is both the upper limit and the
    // default, so the comparison with a default emitter below holds there too.
    const BadValue cases[] = {
        {"wrong type", R"("burst": 5,
 "rate": "many")",
         "'Spray.emitters.a.rate' must be a number; using 0"},
        {"fraction for a count", R"("rate": 1,
 "burst": 2.5)",
         "'Spray.emitters.a.burst' must be a whole number; using 0"},
        {"out of range", R"("burst": 5,
 "spreadAngle": 400)",
         "'Spray.emitters.a.spreadAngle' = 400.000000 is outside 0.000000 to "
         "180.000000; using 180.000000"},
        {"short colour", R"("burst": 5,
 "colorStart": [1, 0, 0])",
         "'Spray.emitters.a.colorStart' must be 4 numbers from 0 to 1; "
         "using [1, 1, 1, 1]"},
        {"colour out of range", R"("burst": 5,
 "colorEnd": [2, 0, 0, 1])",
         "using [0, 0, 0, 0]"},
        {"gravity not numbers", R"("burst": 5,
 "gravity": [0, "down", 0])",
         "'Spray.emitters.a.gravity' must be 3 numbers from -100 to 100; "
         "using [0, 0, 0]"},
        {"flag not a flag", R"("burst": 5,
 "additive": 1)",
         "'Spray.emitters.a.additive' must be true or false; using false"},
        {"unknown key", R"("burst": 5,
 "colour": [1, 1, 1, 1])",
         "unknown key 'Spray.emitters.a.colour' is ignored"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        const auto looks =
            load(std::string("{\"Spray\": {\"emitters\": {\"a\": {\n") + c.emitter + "}}}}");
        ASSERT_EQ(looks.size(), 1u);
        const ParticleLook& look = looks.at("Spray");
        ASSERT_EQ(look.emitters.size(), 1u);
        EXPECT_EQ(Log::countContaining(file.string() + ":3: "), 1u);
        EXPECT_EQ(Log::countContaining(c.logged), 1u);
        const platform::Emitter& e = look.emitters.front();
        const platform::Emitter defaults;
        // The std::string makes this compare text rather than two pointers. That row alone gives a
        // valid rate, 1, which must survive the fault in burst.
        EXPECT_EQ(e.rate, c.name == std::string("fraction for a count") ? 1.0f : defaults.rate);
        EXPECT_EQ(e.spreadAngle, defaults.spreadAngle);
        EXPECT_EQ(e.additive, defaults.additive);
        // One component is enough because file and default differ in it: green of colorStart is 0
        // against 1, red of colorEnd is 2 against 0, and y of gravity is a word.
        EXPECT_EQ(e.colorStart.g, defaults.colorStart.g);
        EXPECT_EQ(e.colorEnd.r, defaults.colorEnd.r);
        EXPECT_EQ(e.gravity.y, defaults.gravity.y);
    }
}

TEST_F(ParticleLooksFile, BrokenLooksAndFilesAreLoggedAndLeftOutWithoutACrash) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t looks;
        const char* logged;
    };
    // The damage stays local: when Spray is not an object Puff still loads, and a look whose
    // emitters are unusable or absent is kept, so its row expects 1. Text that is not complete
    // JSON gives no looks.
    const Case cases[] = {
        {"look not an object", R"({"Spray": 3, "Puff": {"emitters": {"a": {"burst": 2}}}})", 1,
         "'Spray' must be an object"},
        {"emitters not an object", R"({"Spray": {"emitters": [1, 2]}})", 1,
         "'Spray.emitters' must be an object"},
        {"no emitters", R"({"Spray": {"loop": true}})", 1, "look 'Spray' has no emitters"},
        {"not JSON", R"({"Spray": {)", 0, "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        EXPECT_EQ(load(c.text).size(), c.looks);
        EXPECT_EQ(Log::countContaining(c.logged), 1u);
    }
    Log::clear();
    EXPECT_TRUE(scenes::loadParticleLooks(file.string() + ".missing").empty());
    EXPECT_EQ(Log::countContaining("cannot be read"), 1u);
}

}  // namespace
