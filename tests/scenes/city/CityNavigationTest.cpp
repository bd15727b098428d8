/*
 * Checks that the navigation mesh follows a city that has been moved and turned. One plan, world
 * and bake are made for the whole suite, and the tests then only query them. Each test takes
 * points from the plan, carries them through the city root's transform into the world and asks the
 * navigation service about them there. A failed bake stops each test at its first assertion.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/nav/NavMeshService.h"
#include "scenes/city/CityBuilder.h"

namespace {

using platform::Vector3;

// The default city placed away from the origin and turned, baked without a cache: the
// navigation input must follow the city wherever the set-up puts it.
class CityNavigationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        plan_ = std::make_unique<scenes::CityPlan>(scenes::planCity(scenes::CityConfig{}));
        world_ = std::make_unique<platform::World>();
        platform::NavMeshSettings settings;
        settings.useCache = false;
        nav_ = &platform::NavMeshService::install(*world_, settings);
        root_ = world_->Instantiate(scenes::cityPrefab(*plan_), {300.0f, 0.0f, 120.0f},
                                    platform::Euler(0.0f, 90.0f, 0.0f));
        // The bake has to come after the city is instantiated, since it can take in just what
        // stands in the world by then.
        baked_ = nav_->bake();
    }
    static void TearDownTestSuite() {
        // nav_ and root_ own nothing and must not be used once the world is gone.
        world_.reset();
        plan_.reset();
    }
    // A point of the plan where the placed city has it.
    static Vector3 placed(const Vector3& p) { return root_->transform().TransformPoint(p); }

    static std::unique_ptr<scenes::CityPlan> plan_;
    static std::unique_ptr<platform::World> world_;
    static platform::NavMeshService* nav_;
    static platform::GameObject* root_;
    static bool baked_;
};

std::unique_ptr<scenes::CityPlan> CityNavigationTest::plan_;
std::unique_ptr<platform::World> CityNavigationTest::world_;
platform::NavMeshService* CityNavigationTest::nav_ = nullptr;
platform::GameObject* CityNavigationTest::root_ = nullptr;
bool CityNavigationTest::baked_ = false;

TEST_F(CityNavigationTest, pavements_are_found_where_people_start) {
    ASSERT_TRUE(baked_);
    const float kerb = plan_->config.kerbHeight;
    std::vector<Vector3> starts{plan_->spawns.player.position};
    // Takes pedestrians 0, 17, 34 and so on, a sample spread over the whole list.
    for (std::size_t i = 0; i < plan_->spawns.pedestrians.size(); i += 17) {
        starts.push_back(plan_->spawns.pedestrians[i]);
    }
    for (const Vector3& start : starts) {
        const Vector3 at = placed(start);
        const auto hit = nav_->SamplePosition(at, 1.0f, 1);
        ASSERT_TRUE(hit.has_value()) << start.x << "," << start.z;
        // The plan's kerb height can be compared with a world height because the root stands at y
        // = 0 and is turned about the vertical axis only.
        EXPECT_NEAR(hit->position.y, kerb, 0.25f);
    }
}

TEST_F(CityNavigationTest, the_middle_of_a_road_is_not_walked_on) {
    ASSERT_TRUE(baked_);
    // Halfway between two neighbouring roadX values and on a roadZ value, the point lies along a
    // road between two junctions.
    const float x = (plan_->roadX[3] + plan_->roadX[4]) * 0.5f;
    const Vector3 roadMiddle = placed({x, 0.0f, plan_->roadZ[4]});
    EXPECT_FALSE(nav_->SamplePosition(roadMiddle, 2.0f, platform::kAllAreas).has_value());
}

TEST_F(CityNavigationTest, a_path_joins_pavements_at_opposite_corners_of_the_city) {
    ASSERT_TRUE(baked_);
    const scenes::BlockPlan& first = plan_->blocks.front();
    const scenes::BlockPlan& last = plan_->blocks.back();
    // Half a pavement's width in from the pad's edge is the middle of the pavement.
    const float m = plan_->config.pavementWidth * 0.5f;
    const float kerb = plan_->config.kerbHeight;
    const Vector3 from = placed({first.pad.minX + m, kerb, first.pad.center().z});
    const Vector3 to = placed({last.pad.maxX - m, kerb, last.pad.center().z});
    const platform::NavMeshPath path = nav_->CalculatePath(from, to, platform::kAllAreas);
    ASSERT_EQ(path.status, platform::NavMeshPathStatus::PathComplete);
    // Blocks lie in the way, so a real route must be longer than the straight line.
    EXPECT_GT(path.length(), platform::Distance(from, to));
    // Walking stays on the walkable surfaces the plan lists: pavements and crossings.
    for (const Vector3& corner : path.corners) {
        // Path corners come back in world space, while the plan knows only its own coordinates, so
        // the placement is undone first.
        const Vector3 local = root_->transform().InverseTransformPoint(corner);
        EXPECT_TRUE(scenes::onWalkableSurface(*plan_, local, 0.3f))
            << local.x << "," << local.y << "," << local.z;
    }
}

}  // namespace
