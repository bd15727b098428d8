#pragma once

// A baked navigation mesh as plain bytes: the tile grid and each tile's Detour data. This is
// what the cache stores and what the runtime mesh is assembled from.

#include <vector>

namespace platform::nav {

/// One tile of the grid with its serialised polygon data.
struct BakedTile {
    int x = 0;                        ///< column along world x
    int y = 0;                        ///< row along world z
    std::vector<unsigned char> data;  ///< Detour tile data, as the builder wrote it
};

/// The whole mesh: grid placement and capacity, then the non-empty tiles.
struct BakedMesh {
    float origin[3] = {0.0f, 0.0f, 0.0f};  ///< world corner of tile (0, 0)
    float tileWidth = 0.0f;                ///< metres per tile side
    int maxTiles = 0;                      ///< tile capacity of the mesh
    int maxPolys = 0;                      ///< polygon capacity of one tile
    std::vector<BakedTile> tiles;          ///< tiles that hold polygons
};

}  // namespace platform::nav
