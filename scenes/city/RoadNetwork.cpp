/*
 * Answers questions about the road graph and the carriageway areas, and adds links to the graph.
 * Links are indices into nodes and are held at both ends, in next on one node and in previous on
 * the other.
 */
#include "scenes/city/RoadNetwork.h"

#include <algorithm>
#include <limits>

namespace scenes {

using platform::Vector3;

bool RoadNetwork::isConnected() const {
    if (nodes.empty()) {
        return true;
    }
    std::vector<bool> seen(nodes.size(), false);
    std::vector<int> stack{0};
    seen[0] = true;
    std::size_t reached = 1;
    // Follows links both ways. A node is marked when pushed, not when popped, so it is counted
    // once even if several neighbours lead to it.
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        for (const auto* links : {&nodes[static_cast<std::size_t>(at)].next,
                                  &nodes[static_cast<std::size_t>(at)].previous}) {
            for (int n : *links) {
                if (n >= 0 && static_cast<std::size_t>(n) < nodes.size() &&
                    !seen[static_cast<std::size_t>(n)]) {
                    seen[static_cast<std::size_t>(n)] = true;
                    ++reached;
                    stack.push_back(n);
                }
            }
        }
    }
    return reached == nodes.size();
}

bool RoadNetwork::onRoad(const Vector3& point) const {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const CityRect& a) { return a.contains(point); });
}

int RoadNetwork::nearestNode(const Vector3& point) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float d = platform::Distance(nodes[i].position, point);
        // On a tie the lower index wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Vector3 RoadNetwork::lanePoint(int from, int to, int lane) const {
    const RoadNode& a = nodes.at(static_cast<std::size_t>(from));
    const RoadNode& b = nodes.at(static_cast<std::size_t>(to));
    Vector3 heading = b.position - a.position;
    heading.y = 0.0f;
    // Left-handed axes: the right of a heading is up × heading.
    const Vector3 right = platform::Normalized(glm::cross(platform::vec3::up, heading));
    // Heading +z gives right = +x, so lane 1 at width 3.5 lies 5.25 toward +x. The two nodes must
    // differ in x or z to give a direction.
    return a.position + right * ((static_cast<float>(lane) + 0.5f) * a.laneWidth);
}

void RoadNetwork::link(int a, int b) {
    auto& ahead = nodes.at(static_cast<std::size_t>(a)).next;
    // Checking a's next is enough, because both lists are written together here.
    if (std::find(ahead.begin(), ahead.end(), b) != ahead.end()) {
        return;
    }
    ahead.push_back(b);
    nodes.at(static_cast<std::size_t>(b)).previous.push_back(a);
}

}  // namespace scenes
