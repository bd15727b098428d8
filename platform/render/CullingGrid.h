#pragma once

// Private to platform/render: where the renderer files what it may draw, so a camera or the
// sun's shadow box visits only the ground it covers instead of every renderer in the city.

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Frustum.h"

namespace platform {

/// A loose grid of square cells over the ground (x and z). An item lives in the cell under
/// the centre of its bounds; because it may reach half a cell past that cell's edges, a cell
/// is tested as its square grown by half a cell on each side and spanning the heights of its
/// items. Items wider than a cell (the ground, long roads) sit in a list of their own that
/// every query tests. Items carry a caller's number and are moved only when their bounds
/// change.
class CullingGrid {
  public:
    /// A grid of cells `cellSize` metres across.
    explicit CullingGrid(float cellSize);

    /// Files `bounds` (not empty) with `value`; returns the handle that moves or removes it.
    int insert(const Bounds& bounds, std::uint32_t value);
    /// Refiles the item of `handle` at `bounds` (not empty).
    void move(int handle, const Bounds& bounds);
    /// Removes the item of `handle`; the handle may be handed out again.
    void erase(int handle);
    /// Removes every item.
    void clear();
    /// Gives the item of `handle` another number.
    void setValue(int handle, std::uint32_t value) {
        items_[static_cast<std::size_t>(handle)].value = value;
    }
    /// The bounds the item of `handle` was filed with.
    const Bounds& bounds(int handle) const {
        return items_[static_cast<std::size_t>(handle)].bounds;
    }

    /// Calls `visit(value, bounds)` once for every item whose bounds may lie inside `frustum`;
    /// `reach` is a box around the frustum's volume, so only the cells under it are visited.
    template <class Visit>
    void query(const Frustum& frustum, const Bounds& reach, Visit&& visit) const;

  private:
    struct Item {
        Bounds bounds;
        std::uint32_t value = 0;
        std::int64_t cell = 0;  // key of its cell, or kOversized
        int slot = -1;          // place in its cell's (or the oversized) list; -1 when free
    };
    struct Cell {
        std::vector<int> items;
        float minY = 1e30f;  // heights spanned by its items since it was last empty
        float maxY = -1e30f;
    };
    static constexpr std::int64_t kOversized = INT64_MIN;

    std::int64_t cellKey(const Bounds& bounds) const;
    static std::int64_t pack(std::int32_t x, std::int32_t z);
    void file(int handle);
    void unfile(int handle);
    bool cellMayShow(const Frustum& frustum, std::int32_t x, std::int32_t z,
                     const Cell& cell) const;

    float cellSize_;
    std::vector<Item> items_;
    std::vector<int> freeHandles_;
    std::unordered_map<std::int64_t, Cell> cells_;
    std::vector<int> oversized_;
};

/// The box around the volume that `viewProjection` maps into clip space.
Bounds volumeBox(const Matrix4& viewProjection);

template <class Visit>
void CullingGrid::query(const Frustum& frustum, const Bounds& reach, Visit&& visit) const {
    for (int handle : oversized_) {
        const Item& item = items_[static_cast<std::size_t>(handle)];
        if (frustum.intersects(item.bounds)) {
            visit(item.value, item.bounds);
        }
    }
    if (reach.empty() || cells_.empty()) {
        return;
    }
    auto visitCell = [&](std::int32_t x, std::int32_t z, const Cell& cell) {
        if (!cellMayShow(frustum, x, z, cell)) {
            return;
        }
        for (int handle : cell.items) {
            const Item& item = items_[static_cast<std::size_t>(handle)];
            if (frustum.intersects(item.bounds)) {
                visit(item.value, item.bounds);
            }
        }
    };
    // Items reach half a cell out of their own, so one more cell around the reach may hold some.
    const double x0 = std::floor(reach.min.x / cellSize_) - 1.0;
    const double x1 = std::floor(reach.max.x / cellSize_) + 1.0;
    const double z0 = std::floor(reach.min.z / cellSize_) - 1.0;
    const double z1 = std::floor(reach.max.z / cellSize_) + 1.0;
    const double spanned = (x1 - x0 + 1.0) * (z1 - z0 + 1.0);
    if (spanned > static_cast<double>(cells_.size())) {
        // A wide reach (a far camera): fewer cells are filled than it covers.
        for (const auto& [key, cell] : cells_) {
            const auto x = static_cast<std::int32_t>(key >> 32);
            const auto z = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
            if (x >= x0 && x <= x1 && z >= z0 && z <= z1) {
                visitCell(x, z, cell);
            }
        }
        return;
    }
    for (auto x = static_cast<std::int32_t>(x0); x <= static_cast<std::int32_t>(x1); ++x) {
        for (auto z = static_cast<std::int32_t>(z0); z <= static_cast<std::int32_t>(z1); ++z) {
            if (const auto found = cells_.find(pack(x, z)); found != cells_.end()) {
                visitCell(x, z, found->second);
            }
        }
    }
}

}  // namespace platform
