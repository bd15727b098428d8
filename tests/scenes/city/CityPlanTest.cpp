/*
 * Checks city plans as plain data, without building a world. Tests of the default city share one
 * plan, while the size tests make their own from changed configs. A hash compares two plans as a
 * whole. Two search helpers return a description of the first misplaced thing, or an empty string,
 * so a test compares with "" and a failure prints the place. The road tests walk the links between
 * nodes by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "scenes/city/CityPlan.h"

namespace {

using platform::Vector3;
using scenes::CityConfig;
using scenes::CityPlan;
using scenes::CityRect;

// One shared default city: planning is deterministic, so every test may read the same one.
const CityPlan& defaultCity() {
    // Planned on the first call and kept until the program ends. It is const, so one test cannot
    // change what another reads.
    static const CityPlan plan = scenes::planCity(CityConfig{});
    return plan;
}

// Folds what the plan places into one number (FNV-1a over the float bits).
struct PlanHash {
    std::uint64_t value = 1469598103934665603ull;
    void add(float f) {
        std::uint32_t bits;
        // Copies the bit pattern, so the hash compares exact bits: a difference in the last digit
        // counts, and 0.0 differs from -0.0.
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Mixes in one byte at a time, lowest first; i = 1 takes bits 8 to 15. The
            // multiplication after each byte makes the result depend on order, so the same values
            // in another order give another hash.
            value = (value ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
    }
    void add(const Vector3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const CityRect& r) {
        add(r.minX);
        add(r.minZ);
        add(r.maxX);
        add(r.maxZ);
    }
};

// Walks the lists in a fixed order and folds in selected fields. Equal hashes therefore speak for
// these fields only; water, crossings and car parks, for example, are left out. A new list in the
// plan has to be added here to be covered.
std::uint64_t hashOf(const CityPlan& plan) {
    PlanHash h;
    for (const auto& b : plan.buildings) {
        h.add(b.footprint);
        h.add(b.height);
        // One colour channel is enough to notice that the colours were drawn differently.
        h.add(b.color.r);
    }
    for (const auto& s : plan.shops) {
        h.add(s.area.center);
    }
    for (const auto& g : plan.garages) {
        h.add(g.door);
    }
    for (const auto& p : plan.props) {
        h.add(p.position);
    }
    for (const auto& t : plan.trees) {
        h.add(t.position);
    }
    for (const auto& w : plan.walkable) {
        h.add(w.center);
        h.add(w.size);
    }
    for (const auto& n : plan.roads.nodes) {
        h.add(n.position);
    }
    for (const auto& p : plan.spawns.pedestrians) {
        h.add(p);
    }
    for (const auto& p : plan.healthBags) {
        h.add(p);
    }
    return h.value;
}

TEST(CityPlan, same_seed_gives_the_same_city_and_another_seed_a_different_one) {
    CityConfig other;
    other.seed = defaultCity().config.seed + 1;
    // Plans the city afresh, so two separate runs are compared and not the shared plan with
    // itself.
    EXPECT_EQ(hashOf(scenes::planCity(CityConfig{})), hashOf(defaultCity()));
    EXPECT_NE(hashOf(scenes::planCity(other)), hashOf(defaultCity()));
}

TEST(CityPlan, covers_about_a_square_kilometre_with_at_least_eight_by_eight_blocks) {
    const CityPlan& plan = defaultCity();
    EXPECT_GE(plan.config.blocksX, 8);
    EXPECT_GE(plan.config.blocksZ, 8);
    EXPECT_EQ(plan.blocks.size(), 64u);
    // The span runs between the outermost road lines, so whatever lies beyond them does not count
    // toward the area.
    const float spanX = plan.roadX.back() - plan.roadX.front();
    const float spanZ = plan.roadZ.back() - plan.roadZ.front();
    EXPECT_GT(spanX * spanZ, 0.8e6f);
    EXPECT_FLOAT_EQ(plan.roadWidth, 4 * plan.config.laneWidth);
}

TEST(CityPlan, holds_the_places_the_game_needs) {
    const CityPlan& plan = defaultCity();
    EXPECT_GE(plan.shops.size(), 3u);
    EXPECT_GE(plan.water.size(), 1u);
    EXPECT_EQ(plan.healthBags.size(), static_cast<std::size_t>(plan.config.healthBags));
    EXPECT_EQ(plan.garages.size(), static_cast<std::size_t>(plan.config.garages));
    EXPECT_EQ(plan.carParks.size(), static_cast<std::size_t>(plan.config.carParks));
    EXPECT_EQ(plan.spawns.missionTargets.size(),
              static_cast<std::size_t>(plan.config.missionTargets));
    EXPECT_FALSE(plan.spawns.parking.empty());
    int parks = 0, plazas = 0;
    for (const auto& b : plan.blocks) {
        // Each comparison adds 1 when it is true and 0 when it is false.
        parks += b.kind == scenes::BlockKind::Park;
        plazas += b.kind == scenes::BlockKind::Plaza;
    }
    EXPECT_EQ(parks, 1);
    EXPECT_EQ(plazas, 1);
    // The starting values lie outside the expected heights, so the first building replaces both.
    float lowest = 1e9f, highest = 0.0f;
    for (const auto& b : plan.buildings) {
        lowest = std::min(lowest, b.height);
        highest = std::max(highest, b.height);
    }
    // With a lowest building of 10, for example, the highest must be above 30.
    EXPECT_GT(highest, 3.0f * lowest) << "building heights should vary";
}

TEST(CityPlan, road_network_is_connected_and_every_link_runs_both_ways) {
    const scenes::RoadNetwork& roads = defaultCity().roads;
    ASSERT_FALSE(roads.nodes.empty());
    EXPECT_TRUE(roads.isConnected());
    for (std::size_t a = 0; a < roads.nodes.size(); ++a) {
        // Links are indices into the node list. For each a that names b as next, b must name a as
        // previous, or traffic could not find its way back along the link.
        for (int b : roads.nodes[a].next) {
            const auto& back = roads.nodes[static_cast<std::size_t>(b)].previous;
            EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(a)), back.end());
        }
    }
}

TEST(CityPlan, lanes_lie_on_the_carriageway_to_the_right_of_travel) {
    const scenes::RoadNetwork& roads = defaultCity().roads;
    int checked = 0;
    for (std::size_t a = 0; a < roads.nodes.size(); ++a) {
        // Lanes lead from a node toward its previous neighbours as well as its next ones, so both
        // lists are walked and each link is tested in both directions.
        for (const auto* links : {&roads.nodes[a].next, &roads.nodes[a].previous}) {
            for (int b : *links) {
                const Vector3 from = roads.nodes[a].position;
                const Vector3 heading =
                    platform::Normalized(roads.nodes[static_cast<std::size_t>(b)].position - from);
                // Turning the heading a quarter to the right (positive yaw) gives the right.
                const Vector3 right = platform::Euler(0.0f, 90.0f, 0.0f) * heading;
                for (int lane = 0; lane < roads.nodes[a].lanesPerDirection; ++lane) {
                    const Vector3 p = roads.lanePoint(static_cast<int>(a), b, lane);
                    // A positive dot product puts the point on the right of the line through the
                    // node. A lane on the centre line would give 0 and fail.
                    EXPECT_GT(glm::dot(p - from, right), 0.0f);
                    EXPECT_TRUE(roads.onRoad(p));
                    ++checked;
                }
            }
        }
    }
    // Without this, a network with no links or no lanes would pass with nothing checked.
    EXPECT_GT(checked, 0);
}

// The box seen from above, its height ignored. A centre at x = 10 with a size of 4 covers 8 to 12.
CityRect groundOf(const scenes::BoxPlan& box) {
    return {box.center.x - box.size.x / 2, box.center.z - box.size.z / 2,
            box.center.x + box.size.x / 2, box.center.z + box.size.z / 2};
}

// The first building standing on a road, a walkable surface or another building; empty when
// there is none. Pieces that only touch (a garage's walls) are not counted.
std::string buildingOnOpenGround(const CityPlan& plan) {
    std::vector<CityRect> solid;
    for (const auto& b : plan.buildings) {
        solid.push_back(b.footprint);
    }
    for (const auto& s : plan.shops) {
        solid.push_back(s.building.footprint);
    }
    // Garages count by their walls and not as one block, so the space between the walls may
    // overlap open ground.
    for (const auto& g : plan.garages) {
        for (const auto& w : g.walls) {
            solid.push_back(groundOf(w));
        }
    }
    // A copy of the road areas, to which the walkable boxes are added, so that one loop tests both
    // kinds of open ground.
    std::vector<CityRect> open = plan.roads.areas;
    for (const auto& w : plan.walkable) {
        open.push_back(groundOf(w));
    }
    auto where = [](const CityRect& r) {
        return std::to_string(r.minX) + "," + std::to_string(r.minZ);
    };
    for (CityRect& s : solid) {
        // Shrinking pulls shared edges slightly apart, so neighbours that touch pass while a
        // deeper overlap is still found. Only the solid side is shrunk, which is enough for the
        // comparison with open ground too.
        s = s.shrunk(0.01f);
    }
    for (const CityRect& s : solid) {
        for (const CityRect& o : open) {
            if (s.overlaps(o)) {
                return "building at " + where(s) + " on open ground at " + where(o);
            }
        }
    }
    for (std::size_t i = 0; i < solid.size(); ++i) {
        // Starting at i + 1 compares each pair once and no rectangle with itself.
        for (std::size_t j = i + 1; j < solid.size(); ++j) {
            if (solid[i].overlaps(solid[j])) {
                return "buildings at " + where(solid[i]) + " and " + where(solid[j]);
            }
        }
    }
    return {};
}

// The first start point, target or health bag off the walkable surfaces, or a walkable box on
// a road that is not a crossing; empty when there is none.
std::string strayWalkingPlace(const CityPlan& plan) {
    auto where = [](const Vector3& p) { return std::to_string(p.x) + "," + std::to_string(p.z); };
    std::vector<Vector3> places{plan.spawns.player.position};
    // Pointers to the three lists let one loop gather them without copying each list first.
    for (const auto* list :
         {&plan.spawns.pedestrians, &plan.spawns.missionTargets, &plan.healthBags}) {
        places.insert(places.end(), list->begin(), list->end());
    }
    for (const Vector3& p : places) {
        if (!scenes::onWalkableSurface(plan, p)) {
            return "off the walkable surfaces: " + where(p);
        }
    }
    for (const auto& w : plan.walkable) {
        // Only the centre of the box is tested, so a pavement that merely borders a road is not
        // reported. A centre on a road is accepted if some crossing contains it.
        if (plan.roads.onRoad(w.center) &&
            std::none_of(
                plan.crossings.begin(), plan.crossings.end(),
                [&](const scenes::CrossingPlan& c) { return c.area.contains(w.center); })) {
            return "walkable box on a road at " + where(w.center);
        }
    }
    return {};
}

TEST(CityPlan, no_building_stands_on_a_road_or_a_walkable_surface) {
    EXPECT_EQ(buildingOnOpenGround(defaultCity()), "");
}

TEST(CityPlan, people_start_on_walkable_ground_and_walking_stays_off_the_roads) {
    EXPECT_EQ(strayWalkingPlace(defaultCity()), "");
}

TEST(CityPlan, the_smallest_and_the_largest_allowed_sizes_still_give_a_sound_city) {
    // Fields not set here keep their defaults, so the smallest city still has to find room for the
    // default number of health bags.
    CityConfig smallest;
    smallest.blocksX = 3;
    smallest.blocksZ = 3;
    smallest.blockSize = 60.0f;
    smallest.lanesPerDirection = 1;
    smallest.laneWidth = 2.5f;
    smallest.pavementWidth = 2.0f;
    smallest.kerbHeight = 0.05f;
    smallest.crossingWidth = 2.0f;
    smallest.quayWidth = 4.0f;
    smallest.harbourDepth = 30.0f;
    smallest.outskirtsWidth = 10.0f;
    smallest.lampSpacing = 10.0f;
    CityConfig largest;
    largest.blocksX = 16;
    largest.blocksZ = 12;
    largest.blockSize = 200.0f;
    largest.lanesPerDirection = 3;
    largest.laneWidth = 5.0f;
    largest.pavementWidth = 8.0f;
    largest.kerbHeight = 0.3f;
    largest.crossingWidth = 8.0f;
    largest.minFloors = 10;
    largest.maxFloors = 60;
    largest.healthBags = 100;
    largest.missionTargets = 32;
    for (const CityConfig& config : {smallest, largest}) {
        // The block count, 3 or 16, tells in a failure message which of the two configs was
        // planned.
        SCOPED_TRACE(config.blocksX);
        const CityPlan plan = scenes::planCity(config);
        EXPECT_TRUE(plan.roads.isConnected());
        EXPECT_EQ(plan.healthBags.size(), static_cast<std::size_t>(config.healthBags));
        EXPECT_EQ(buildingOnOpenGround(plan), "");
        EXPECT_EQ(strayWalkingPlace(plan), "");
    }
}

TEST(CityPlan, a_city_too_small_for_every_shop_says_so_and_keeps_what_fits) {
    // The log is shared by the whole program, so a message left by an earlier plan could otherwise
    // satisfy the check below.
    platform::Log::clear();
    CityConfig small;
    small.blocksX = 3;
    small.blocksZ = 3;
    small.blockSize = 60.0f;
    // Sixteen garages are more than the nine small blocks can take, which forces the planner to
    // leave some out.
    small.garages = 16;
    const CityPlan plan = scenes::planCity(small);
    EXPECT_LT(plan.garages.size(), 16u);
    EXPECT_TRUE(platform::Log::contains("City plan: room for only"));
    // Dropping garages must not cost the city its roads.
    EXPECT_TRUE(plan.roads.isConnected());
}

}  // namespace
