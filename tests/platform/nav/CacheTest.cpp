/*
 * Checks that baked meshes are stored on disk and reused when the same input is baked again, and
 * that damaged or unwritable storage costs a rebake or the caching but not the mesh. A bake looks
 * for a file matching its input, loads it if it is sound, and otherwise builds the mesh and writes
 * the file. The counters in stats tell the two routes apart, since both give a working mesh. The
 * last test covers how the directory is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "tests/platform/nav/NavFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::kAllAreas;
using platform::NavMeshService;
using platform::NavMeshSettings;
using platform::Vector3;

class Cache : public nav_testing::NavFixture {
  protected:
    // Passing an error code makes a missing directory give an empty list instead of an exception,
    // which the tests rely on when nothing was written.
    std::vector<fs::path> cacheFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(cacheDir, ec)) {
            files.push_back(entry.path());
        }
        return files;
    }
    std::vector<Vector3> pathAroundTheWall() {
        return nav.CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), kAllAreas).corners;
    }
};

std::vector<char> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the old contents entirely, so a shortened copy leaves no old tail behind.
void writeAll(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(Cache, ASecondBakeOfTheSameInputLoadsTheCachedMesh) {
    bakeFloorWithWall();
    EXPECT_EQ(nav.stats().bakes, 1);
    EXPECT_EQ(nav.stats().cacheLoads, 0);
    ASSERT_EQ(cacheFiles().size(), 1u);
    const std::vector<Vector3> baked = pathAroundTheWall();

    // The geometry is still held from the first bake, so baking again presents the same input.
    // Clearing the log ties the message below to this second call.
    platform::Log::clear();
    ASSERT_TRUE(nav.bake());
    EXPECT_EQ(nav.stats().bakes, 1);
    EXPECT_EQ(nav.stats().cacheLoads, 1);
    EXPECT_TRUE(logged("NavMesh: loaded from cache " + cacheFiles().front().string()));
    const std::vector<Vector3> loaded = pathAroundTheWall();
    ASSERT_EQ(loaded.size(), baked.size());
    for (std::size_t i = 0; i < baked.size(); ++i) {
        EXPECT_TRUE(platform::Approximately(loaded[i], baked[i]));
    }
}

TEST_F(Cache, ANewWorldLoadingTheSameSceneReadsTheCache) {
    // Takes the service from the world it is given rather than the fixture's, so one builder can
    // fill both worlds with identical geometry.
    const auto town = [](platform::World& w) {
        auto& service = *w.services().find<NavMeshService>();
        nav_testing::addFloor(service);
        nav_testing::addWall(service);
    };
    world.scenes().add("Town", town);
    ASSERT_TRUE(world.LoadSceneImmediately("Town"));
    EXPECT_EQ(nav.stats().bakes, 1);

    platform::World second;
    // Both worlds use the same directory, which is the only link between them: the file written by
    // the first is read by the second.
    auto& nav2 = NavMeshService::install(second, NavMeshSettings{cacheDir});
    second.scenes().add("Town", town);
    ASSERT_TRUE(second.LoadSceneImmediately("Town"));
    EXPECT_EQ(nav2.stats().bakes, 0);
    EXPECT_EQ(nav2.stats().cacheLoads, 1);
    EXPECT_TRUE(nav2.hasMesh());
}

TEST_F(Cache, ChangedInputIsBakedAgainUnderItsOwnKey) {
    bakeFloorWithWall();
    nav.addObstacleBox(Vector3(5, 1, 5), Vector3(2, 2, 2), platform::kIdentity);
    ASSERT_TRUE(nav.bake());
    EXPECT_EQ(nav.stats().bakes, 2);
    EXPECT_EQ(nav.stats().cacheLoads, 0);
    // The old file stays beside the new one, so going back to the earlier input could still find
    // its mesh.
    EXPECT_EQ(cacheFiles().size(), 2u);
}

TEST_F(Cache, ADamagedCacheFileIsLoggedAndRebaked) {
    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    // Covers changed content, wrong lengths and a wrong key. In the last entry the mesh data is
    // intact, but the stored hash no longer fits the input, so loading must compare it and not
    // just check the payload.
    const Damage damages[] = {
        {"one flipped payload byte", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut in half", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(10); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"overwritten with text", [](std::vector<char>& b) { std::fill(b.begin(), b.end(), 'x'); }},
        {"a trailing byte", [](std::vector<char>& b) { b.push_back(0); }},
        {"another input's hash", [](std::vector<char>& b) { b[16] ^= 1; }},
    };
    bakeFloorWithWall();
    const fs::path file = cacheFiles().front();
    const std::vector<char> good = readAll(file);
    const std::vector<Vector3> expected = pathAroundTheWall();
    int bakes = nav.stats().bakes;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Starts from the good bytes again, so one kind of damage doesn't build on another.
        std::vector<char> bytes = good;
        damage.apply(bytes);
        writeAll(file, bytes);
        platform::Log::clear();
        ASSERT_TRUE(nav.bake());
        EXPECT_TRUE(logged("NavMesh: cache file " + file.string() + " is unusable"));
        EXPECT_TRUE(logged("rebaking"));
        // The expected count rises by one per pass, which shows that the damaged file led to a
        // real bake and not to a load.
        EXPECT_EQ(nav.stats().bakes, ++bakes);
        EXPECT_EQ(pathAroundTheWall().size(), expected.size());
        // The rebake replaced the damaged file with a sound one.
        EXPECT_EQ(readAll(file), good);
    }
    EXPECT_EQ(nav.stats().cacheRejects, static_cast<int>(std::size(damages)));
}

TEST_F(Cache, AnUnwritableCacheDirectoryIsLoggedAndTheMeshStillWorks) {
    // A plain file stands where a directory is needed, so creating the folder below it fails even
    // for a user whom permissions don't hold back.
    const fs::path blocker = cacheDir.parent_path() / "plain-file";
    fs::create_directories(cacheDir.parent_path());
    writeAll(blocker, {'x'});
    platform::World other;
    auto& service = NavMeshService::install(other, NavMeshSettings{blocker / "navmesh"});
    nav_testing::addFloor(service);
    ASSERT_TRUE(service.bake());
    EXPECT_TRUE(logged("NavMesh: could not cache the baked mesh"));
    EXPECT_TRUE(service.SamplePosition(Vector3(0), 1.0f, kAllAreas).has_value());
}

TEST_F(Cache, SwitchedOffItNeitherReadsNorWrites) {
    platform::World other;
    NavMeshSettings settings{cacheDir};
    settings.useCache = false;
    auto& service = NavMeshService::install(other, settings);
    nav_testing::addFloor(service);
    ASSERT_TRUE(service.bake());
    // The second bake repeats the input. With the cache on it would be a load, so a count of two
    // shows that nothing was read.
    ASSERT_TRUE(service.bake());
    EXPECT_EQ(service.stats().bakes, 2);
    EXPECT_TRUE(cacheFiles().empty());
}

// Sets or clears an environment variable for one scope.
class EnvironmentOverride {
  public:
    // Copies the old value into a string before changing the variable, because the pointer from
    // getenv may not survive setenv. The name is kept as a pointer and must outlive this object;
    // the string literals used here do.
    EnvironmentOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    // An empty optional means the variable was not set before, so it is removed again rather than
    // left as an empty string.
    ~EnvironmentOverride() { set(old_); }

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CacheDirectory, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::optional<std::string> xdgCacheHome;
        std::optional<std::string> home;
        std::string expected;  // empty: no cache
    };
    // An absolute XDG_CACHE_HOME wins. If it is unset, empty or relative, the directory falls back
    // to .cache under HOME, and with neither variable set there is no directory.
    const Case cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/kestrel-city/navmesh"},
        {std::nullopt, "/home/me", "/home/me/.cache/kestrel-city/navmesh"},
        {"", "/home/me", "/home/me/.cache/kestrel-city/navmesh"},
        {"relative/cache", "/home/me", "/home/me/.cache/kestrel-city/navmesh"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgCacheHome.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        EnvironmentOverride xdg("XDG_CACHE_HOME", c.xdgCacheHome);
        EnvironmentOverride home("HOME", c.home);
        platform::Log::clear();
        platform::World world;
        // Installed after both overrides are in place, since the default directory is worked out
        // from the environment.
        const auto& service = NavMeshService::install(world);
        EXPECT_EQ(service.cacheDirectory(), fs::path(c.expected));
        // The message must appear in the case without a directory and stay away in the others.
        EXPECT_EQ(platform::Log::contains("baked meshes are not cached"), c.expected.empty());
    }
}

}  // namespace
