/*
 * Keeps both ends of each road link in step and turns a lane index into a point beside the centre
 * line. linkTo writes the two lists together; the lookups pass over references that yield null, so
 * a list may hold dead entries.
 */
#include "platform/kits/traffic/PathNode.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {

namespace {

bool holds(const std::vector<Ref<PathNode>>& links, const PathNode& node) {
    return std::any_of(links.begin(), links.end(),
                       [&](const Ref<PathNode>& link) { return link.get() == &node; });
}

PathNode* firstLive(const std::vector<Ref<PathNode>>& links) {
    for (const Ref<PathNode>& link : links) {
        if (PathNode* node = link.get()) {
            return node;
        }
    }
    return nullptr;
}

}  // namespace

PathNode* PathNode::nextNode() const {
    return firstLive(nextNodes);
}

PathNode* PathNode::previousNode() const {
    return firstLive(previousNodes);
}

void PathNode::linkTo(PathNode& ahead) {
    // A link in either direction counts, so b.linkTo(a) after a.linkTo(b) adds nothing.
    if (&ahead == this || isLinkedTo(ahead)) {
        return;
    }
    nextNodes.emplace_back(ahead);
    ahead.previousNodes.emplace_back(*this);
}

bool PathNode::isLinkedTo(const PathNode& other) const {
    return holds(nextNodes, other) || holds(previousNodes, other);
}

std::vector<PathNode*> PathNode::neighbours() const {
    std::vector<PathNode*> all;
    all.reserve(nextNodes.size() + previousNodes.size());
    for (const auto* links : {&nextNodes, &previousNodes}) {
        for (const Ref<PathNode>& link : *links) {
            if (PathNode* node = link.get()) {
                all.push_back(node);
            }
        }
    }
    return all;
}

float PathNode::laneOffset(int lane) const {
    // An out-of-range lane becomes the nearest valid one, and a lane count below 1 acts as 1. With
    // 2 lanes of 3.5 m, lane 5 becomes 1 and lies 1.5 × 3.5 = 5.25 m out.
    const int clamped = std::clamp(lane, 0, std::max(lanes, 1) - 1);
    return (static_cast<float>(clamped) + 0.5f) * laneWidth;
}

Vector3 PathNode::laneStart(const PathNode& toward, int lane) const {
    const Vector3 here = transform().position();
    Vector3 heading = toward.transform().position() - here;
    heading.y = 0.0f;
    // Nodes within 0.1 mm of each other on the ground give no usable direction to normalise.
    if (glm::dot(heading, heading) < 1e-8f) {
        return here;
    }
    // Right of a heading on the ground: (z, −x) for x right, z forward.
    const Vector3 right = Normalized(Vector3{heading.z, 0.0f, -heading.x});
    return here + right * laneOffset(lane);
}

}  // namespace platform
