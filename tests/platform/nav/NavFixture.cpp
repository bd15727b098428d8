/*
 * Builds the shared floor and wall and ties a navigation service to a temporary cache directory
 * that lives as long as the test.
 */
#include "tests/platform/nav/NavFixture.h"

#include <stdlib.h>

namespace nav_testing {

namespace fs = std::filesystem;
using platform::Vector3;

void addFloor(platform::NavMeshService& nav) {
    nav.addWalkableBox(Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f),
                       platform::kIdentity);
}

void addWall(platform::NavMeshService& nav) {
    nav.addObstacleBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 12.0f), platform::kIdentity);
}

fs::path NavFixture::makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "kc-nav-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs the string's own buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary directory";
        return {};
    }
    return fs::path(pattern) / "navmesh";
}

NavFixture::NavFixture()
    : cacheDir(makeTempDir()),
      nav(platform::NavMeshService::install(world, platform::NavMeshSettings{cacheDir})) {}

NavFixture::~NavFixture() {
    std::error_code ec;
    // Removes the unique parent, not just navmesh; the error code avoids throwing from a
    // destructor.
    fs::remove_all(cacheDir.parent_path(), ec);
}

void NavFixture::bakeFloorWithWall() {
    addFloor(nav);
    addWall(nav);
    ASSERT_TRUE(nav.bake());
}

}  // namespace nav_testing
