#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform::ui {

/// Which part of an image a fill amount shows.
enum class FillMethod {
    None,        ///< the whole image; the fill amount is not used
    Horizontal,  ///< a band growing from the left or right edge
    Vertical,    ///< a band growing from the bottom or top edge
    Radial360,   ///< a pie sweeping a full turn about the centre
};

/// The edge a fill grows from (horizontal: Left or Right; vertical: Bottom or Top; radial:
/// the direction of the sweep's start from the centre).
enum class FillOrigin { Left, Right, Bottom, Top };

/// The filled part of the unit square (0, 0 bottom-left, 1, 1 top-right) as a triangle fan:
/// triangles (0, i, i + 1). Empty when `amount` is 0 or less; `amount` is clamped to [0, 1].
/// A radial fill measures its angle in the square's own proportions, so a quarter always
/// ends at a corner's diagonal, whatever the image's aspect.
std::vector<Vector2> fillFan(FillMethod method, FillOrigin origin, bool clockwise, float amount);

}  // namespace platform::ui
