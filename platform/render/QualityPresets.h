#pragma once

namespace platform {

/// What one graphics quality level sets. The levels (0 low, 1 middle, 2 high):
///
/// | level | draw distance | shadows | resolution scale |
/// |-------|---------------|---------|------------------|
/// | 0     | 150 m         | off     | 0.5              |
/// | 1     | 300 m         | off     | 0.75             |
/// | 2     | 600 m         | on      | 1.0              |
///
/// Draw distance and shadows are cheap and follow the level at once; the resolution scale
/// reallocates the frame buffers and changes only when expensive changes are applied.
struct QualityPreset {
    float drawDistance;     ///< farthest metres a perspective camera draws (its far plane at most)
    bool shadows;           ///< sun shadows
    float resolutionScale;  ///< fraction of the screen's pixel size the 3D scene renders at
};

/// The preset of `level`, clamped to 0..2.
const QualityPreset& qualityPreset(int level);

}  // namespace platform
