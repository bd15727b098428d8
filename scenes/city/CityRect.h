#pragma once

#include "platform/math/Math.h"

namespace scenes {

/// An axis-aligned rectangle on the ground plane (x east, z north), in metres.
struct CityRect {
    float minX = 0.0f;  ///< west edge
    float minZ = 0.0f;  ///< south edge
    float maxX = 0.0f;  ///< east edge
    float maxZ = 0.0f;  ///< north edge

    /// Extent along x.
    float width() const { return maxX - minX; }
    /// Extent along z.
    float depth() const { return maxZ - minZ; }
    /// Middle point at height `y`.
    platform::Vector3 center(float y = 0.0f) const {
        return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f};
    }
    /// The rectangle moved inward by `d` on every side (outward for negative `d`).
    CityRect shrunk(float d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
    /// Whether the ground point (x, z) of `p` lies inside or on the edge.
    bool contains(const platform::Vector3& p) const {
        return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ;
    }
    /// Whether the two rectangles share more than an edge.
    bool overlaps(const CityRect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

}  // namespace scenes
