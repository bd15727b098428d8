#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "scenes/city/CityRect.h"

namespace scenes {

/// One point of the road network, on the centre line of its road. Traffic keeps to the
/// right: a vehicle travelling from a node toward a linked one drives in one of
/// `lanesPerDirection` lanes to the right of that direction, lane i (0 next to the centre
/// line) centred (i + 0.5) × `laneWidth` from the centre line.
struct RoadNode {
    platform::Vector3 position;  ///< on the road's centre line, at road level
    std::vector<int> next;       ///< nodes ahead along +x or +z (up to two at a junction)
    std::vector<int> previous;   ///< nodes behind along −x or −z (up to two at a junction)
    int lanesPerDirection = 2;   ///< lanes each way
    float laneWidth = 3.5f;      ///< width of one lane
    bool crossing = false;       ///< a pedestrian crossing lies across the road here
    bool junction = false;       ///< roads meet here (traffic may turn)
};

/// The roads of the city as plain data, for the traffic system to turn into its path nodes.
/// Every link is two-way: a link from a to b appears as b in a's `next` and as a in b's
/// `previous`. Positions are in the city root's space.
struct RoadNetwork {
    std::vector<RoadNode> nodes;  ///< every node; links are indices into this list
    std::vector<CityRect> areas;  ///< the carriageways (junctions included)

    /// Whether every node can be reached from every other over the links.
    bool isConnected() const;
    /// Whether `point` lies on a carriageway (height ignored).
    bool onRoad(const platform::Vector3& point) const;
    /// Index of the node nearest `point`, or −1 for an empty network.
    int nearestNode(const platform::Vector3& point) const;
    /// Centre of lane `lane` (0 next to the centre line) for a vehicle at `from` heading to
    /// `to`: `from` moved right of the heading by (lane + 0.5) × lane width.
    platform::Vector3 lanePoint(int from, int to, int lane) const;
    /// Links a → b (b in a's next, a in b's previous) unless they are linked already.
    void link(int a, int b);
};

}  // namespace scenes
