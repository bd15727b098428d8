#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

/// A point of the traffic network on the centre line of a road. Vehicles drive from node to
/// linked node; links are two-way, so a vehicle may leave a node over its `nextNodes` or its
/// `previousNodes`. Traffic keeps to the right: lane i (0 next to the centre line) lies
/// (i + 0.5) × `laneWidth` to the right of the direction of travel.
class PathNode : public Behaviour {
  public:
    int lanes = 2;                             ///< lanes in each direction
    float laneWidth = 3.5f;                    ///< width of one lane in metres
    bool crossing = false;                     ///< a pedestrian crossing lies across the road
    bool junction = false;                     ///< roads meet here and traffic may turn
    std::vector<Ref<PathNode>> nextNodes;      ///< links ahead (the first is the main one)
    std::vector<Ref<PathNode>> previousNodes;  ///< links behind (the first is the main one)

    /// The main link ahead, or null.
    PathNode* nextNode() const;
    /// The main link behind, or null.
    PathNode* previousNode() const;
    /// Links this node to `ahead` both ways, unless they are linked already.
    void linkTo(PathNode& ahead);
    /// Whether `other` is one of this node's links, ahead or behind.
    bool isLinkedTo(const PathNode& other) const;
    /// Every live link, ahead first, then behind.
    std::vector<PathNode*> neighbours() const;
    /// Centre of lane `lane` on the way from this node toward `toward`, at this node.
    Vector3 laneStart(const PathNode& toward, int lane) const;
    /// Offset of lane `lane` to the right of the direction of travel, in metres.
    float laneOffset(int lane) const;
};

}  // namespace platform
