/*
 * Files bounding boxes into square ground cells by their centre, so that a query can pass over
 * whole cells. Each item records the key of its cell and its slot in that cell's list; file and
 * unfile keep both in step, and insert, move and erase change the lists only through them. Handles
 * are indices into items_, and erased ones are reused.
 */
#include "platform/render/CullingGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Cell coordinates stay well inside 32 bits even for bounds far out of the city.
std::int32_t cellCoordinate(float metres, float cellSize) {
    // Rounding down keeps cells equally wide across zero: with 10 m cells, -3 m falls in cell -1,
    // not 0. The clamp precedes the cast because converting an out-of-range double to an integer
    // is undefined.
    const double cell = std::floor(static_cast<double>(metres) / cellSize);
    return static_cast<std::int32_t>(std::clamp(cell, -1.0e9, 1.0e9));
}

}  // namespace

Bounds volumeBox(const Matrix4& viewProjection) {
    const Matrix4 clipToWorld = glm::inverse(viewProjection);
    Bounds box;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector4 clip{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                           corner & 4 ? 1.0f : -1.0f, 1.0f};
        const Vector4 world = clipToWorld * clip;
        box.Encapsulate(Vector3(world) / world.w);
    }
    return box;
}

CullingGrid::CullingGrid(float cellSize) : cellSize_(cellSize) {}

std::int64_t CullingGrid::pack(std::int32_t x, std::int32_t z) {
    // Going through unsigned stops a negative z from sign-extending over the x half: z = -1 fills
    // only the low 32 bits.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x))
                                         << 32 |
                                     static_cast<std::uint32_t>(z));
}

std::int64_t CullingGrid::cellKey(const Bounds& bounds) const {
    const Vector3 size = bounds.max - bounds.min;
    if (size.x > cellSize_ || size.z > cellSize_) {
        return kOversized;
    }
    const Vector3 centre = bounds.center();
    return pack(cellCoordinate(centre.x, cellSize_), cellCoordinate(centre.z, cellSize_));
}

int CullingGrid::insert(const Bounds& bounds, std::uint32_t value) {
    int handle;
    if (!freeHandles_.empty()) {
        handle = freeHandles_.back();
        freeHandles_.pop_back();
    } else {
        handle = static_cast<int>(items_.size());
        items_.emplace_back();
    }
    Item& item = items_[static_cast<std::size_t>(handle)];
    item.bounds = bounds;
    item.value = value;
    file(handle);
    return handle;
}

void CullingGrid::move(int handle, const Bounds& bounds) {
    Item& item = items_[static_cast<std::size_t>(handle)];
    const std::int64_t cell = cellKey(bounds);
    if (cell == item.cell) {
        // Within the same cell the lists stay as they are. The height range only widens here, so
        // it may be taller than the items now need, which costs extra tests but hides nothing.
        item.bounds = bounds;
        if (cell != kOversized) {
            Cell& home = cells_[cell];
            home.minY = std::min(home.minY, bounds.min.y);
            home.maxY = std::max(home.maxY, bounds.max.y);
        }
        return;
    }
    unfile(handle);
    item.bounds = bounds;
    file(handle);
}

void CullingGrid::erase(int handle) {
    unfile(handle);
    freeHandles_.push_back(handle);
}

void CullingGrid::clear() {
    items_.clear();
    freeHandles_.clear();
    cells_.clear();
    oversized_.clear();
}

void CullingGrid::file(int handle) {
    Item& item = items_[static_cast<std::size_t>(handle)];
    item.cell = cellKey(item.bounds);
    std::vector<int>* list = &oversized_;
    if (item.cell != kOversized) {
        Cell& cell = cells_[item.cell];
        cell.minY = std::min(cell.minY, item.bounds.min.y);
        cell.maxY = std::max(cell.maxY, item.bounds.max.y);
        list = &cell.items;
    }
    item.slot = static_cast<int>(list->size());
    list->push_back(handle);
}

void CullingGrid::unfile(int handle) {
    Item& item = items_[static_cast<std::size_t>(handle)];
    if (item.slot < 0) {
        return;
    }
    const auto found = item.cell == kOversized ? cells_.end() : cells_.find(item.cell);
    std::vector<int>& list = found == cells_.end() ? oversized_ : found->second.items;
    // The last of the list takes the freed place.
    const int last = list.back();
    // With handles 4, 7, 9 listed, removing 4 puts 9 in slot 0 and leaves 9, 7.
    list[static_cast<std::size_t>(item.slot)] = last;
    items_[static_cast<std::size_t>(last)].slot = item.slot;
    list.pop_back();
    // Set after the swap, since the removed item may itself be the last and would get its old slot
    // back.
    item.slot = -1;
    if (found != cells_.end() && list.empty()) {
        // Dropping the empty cell resets its height range and keeps cells_.size() a count of
        // filled cells, which query weighs against the cells it would look up.
        cells_.erase(found);
    }
}

bool CullingGrid::cellMayShow(const Frustum& frustum, std::int32_t x, std::int32_t z,
                              const Cell& cell) const {
    // For 10 m cells, x = 2 spans 20 to 30 m and is tested as 15 to 35 m.
    const float loose = cellSize_ * 0.5f;
    Bounds box;
    box.min = {static_cast<float>(x) * cellSize_ - loose, cell.minY,
               static_cast<float>(z) * cellSize_ - loose};
    box.max = {static_cast<float>(x + 1) * cellSize_ + loose, cell.maxY,
               static_cast<float>(z + 1) * cellSize_ + loose};
    return frustum.intersects(box);
}

}  // namespace platform
