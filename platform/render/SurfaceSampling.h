#pragma once

// Private to platform/render: how textures on surfaces are filtered on the driver at hand.

namespace platform {

/// The filtering of surface textures beyond their mipmaps.
struct SurfaceSampling {
    float anisotropy = 1.0f;  ///< anisotropic filter level (1: none)
    float lodBias = 0.0f;     ///< added to the mipmap level (below 0: sharper)

    friend bool operator==(const SurfaceSampling&, const SurfaceSampling&) = default;
};

/// Up to 8× anisotropy, as far as the driver goes (`driverMost`; 1 without the extension). A
/// software rasteriser runs its anisotropic filter at full cost whatever the level (a third
/// of a street view's frame on llvmpipe), so there surfaces go without it and are read half a
/// mipmap level sharper instead, which keeps facades seen at a slant nearly as crisp.
SurfaceSampling surfaceSampling(float driverMost, bool softwareRenderer);

}  // namespace platform
