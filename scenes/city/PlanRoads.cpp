/*
 * Lays the street grid and the graph that traffic follows. planRoads first makes a junction square
 * and node for each pair of road lines, then calls addSegment for the stretches between
 * neighbouring junctions, along x and then along z. A stretch adds asphalt, two walkable crossings
 * and two crossing nodes linked between its junctions. The road lines in plan.roadX and plan.roadZ
 * must be filled beforehand; no random numbers are drawn.
 */
#include "scenes/city/PlanSteps.h"

namespace scenes::cityplan {
namespace {

// Depth of a carriageway piece below the road surface.
constexpr float kRoadTop = 0.0f;
// Gap between a junction's edge and the crossing beside it.
constexpr float kCrossingSetback = 1.0f;

int addNode(RoadNetwork& roads, const CityConfig& c, const platform::Vector3& position,
            bool junction, bool crossing) {
    RoadNode node;
    node.position = position;
    node.lanesPerDirection = c.lanesPerDirection;
    node.laneWidth = c.laneWidth;
    node.junction = junction;
    node.crossing = crossing;
    roads.nodes.push_back(node);
    // The index is what links store, so nodes must not be removed or reordered afterwards.
    return static_cast<int>(roads.nodes.size()) - 1;
}

// One road piece between two junctions: its carriageway, the crossing at each end and the
// chain of nodes junction → crossing → crossing → junction. `alongX` tells the direction;
// `from` and `to` are the centre-line coordinates of the two junctions along it and `line`
// the road's centre line across it.
void addSegment(PlanContext& ctx, bool alongX, float from, float to, float line, int fromNode,
                int toNode) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    const float half = plan.roadWidth * 0.5f;
    auto rect = [&](float a0, float a1) {
        return alongX ? CityRect{a0, line - half, a1, line + half}
                      : CityRect{line - half, a0, line + half, a1};
    };
    auto point = [&](float a) {
        return alongX ? platform::Vector3(a, kRoadTop, line) : platform::Vector3(line, kRoadTop, a);
    };
    // The junction squares already cover half a road width at both ends. With junctions at 0 and
    // 60, half 7 and a crossing 4 wide, the carriageway runs 7 to 53, the crossings 8 to 12 and 48
    // to 52, and their nodes sit at 10 and 50.
    const CityRect carriageway = rect(from + half, to - half);
    plan.ground.push_back({boxOn(carriageway, kGroundBottom, kRoadTop), Surface::Asphalt});
    plan.roads.areas.push_back(carriageway);

    const float nearStart = from + half + kCrossingSetback;
    const float nearEnd = to - half - kCrossingSetback - c.crossingWidth;
    int previous = fromNode;
    // Going from the lower coordinate to the higher makes next point along +x or +z, as RoadNode
    // expects.
    for (const float start : {nearStart, nearEnd}) {
        const CityRect area = rect(start, start + c.crossingWidth);
        plan.crossings.push_back({area, alongX});
        addWalkable(plan, area, kRoadTop);
        const int node = addNode(plan.roads, c, point(start + c.crossingWidth * 0.5f), false, true);
        plan.roads.link(previous, node);
        previous = node;
    }
    plan.roads.link(previous, toNode);
}

}  // namespace

void planRoads(PlanContext& ctx) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    const float half = plan.roadWidth * 0.5f;
    const int nx = c.blocksX + 1;
    const int nz = c.blocksZ + 1;
    // Matches the order in which the first loop below adds nodes, row by row along x, and relies
    // on the node list being empty before it. With nx = 4, the junction at i = 1, j = 2 is node 9.
    auto junctionNode = [nx](int i, int j) { return j * nx + i; };

    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const platform::Vector3 centre(plan.roadX[static_cast<std::size_t>(i)], kRoadTop,
                                           plan.roadZ[static_cast<std::size_t>(j)]);
            addNode(plan.roads, c, centre, true, false);
            const CityRect square{centre.x - half, centre.z - half, centre.x + half,
                                  centre.z + half};
            plan.ground.push_back({boxOn(square, kGroundBottom, kRoadTop), Surface::Asphalt});
            plan.roads.areas.push_back(square);
        }
    }
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            addSegment(ctx, true, plan.roadX[static_cast<std::size_t>(i)],
                       plan.roadX[static_cast<std::size_t>(i) + 1],
                       plan.roadZ[static_cast<std::size_t>(j)], junctionNode(i, j),
                       junctionNode(i + 1, j));
        }
    }
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j + 1 < nz; ++j) {
            addSegment(ctx, false, plan.roadZ[static_cast<std::size_t>(j)],
                       plan.roadZ[static_cast<std::size_t>(j) + 1],
                       plan.roadX[static_cast<std::size_t>(i)], junctionNode(i, j),
                       junctionNode(i, j + 1));
        }
    }
}

}  // namespace scenes::cityplan
