/*
 * Measures a path by adding its straight segments; fewer than two corners give 0.
 */
#include "platform/nav/NavTypes.h"

namespace platform {

float NavMeshPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        total += Distance(corners[i - 1], corners[i]);
    }
    return total;
}

}  // namespace platform
