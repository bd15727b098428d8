#include "game/vehicles/WayToDoor.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace game {

CarOutline carOutline(const platform::Transform& car, float clearance) {
    CarOutline outline;
    bool any = false;
    for (const platform::BoxCollider* box :
         car.gameObject().GetComponents<platform::BoxCollider>()) {
        const platform::Vector3 half = box->size() * 0.5f;
        const platform::Vector3 centre = box->center();
        const CarOutline one{centre.x - half.x, centre.x + half.x, centre.z - half.z,
                             centre.z + half.z};
        outline =
            any ? CarOutline{std::min(outline.minX, one.minX), std::max(outline.maxX, one.maxX),
                             std::min(outline.minZ, one.minZ), std::max(outline.maxZ, one.maxZ)}
                : one;
        any = true;
    }
    if (!any) {
        return {};
    }
    return {outline.minX - clearance, outline.maxX + clearance, outline.minZ - clearance,
            outline.maxZ + clearance};
}

platform::Vector3 nextStepToDoor(const CarOutline& car, const platform::Vector3& from,
                                 const platform::Vector3& door, float beyond) {
    // Worked out with the door on the +x side; a door on the other side mirrors x.
    const float side = door.x >= (car.minX + car.maxX) * 0.5f ? 1.0f : -1.0f;
    const float nearX = side > 0.0f ? car.maxX : -car.minX;
    const float farX = side > 0.0f ? car.minX : -car.maxX;
    const float x = from.x * side;
    const bool pastAnEnd = from.z >= car.maxZ || from.z <= car.minZ;
    // Beside the door's flank (inside the clearance there, too) the way along it is clear.
    if (x >= nearX || (!pastAnEnd && x >= (nearX + farX) * 0.5f)) {
        return door;
    }
    const bool frontHalf = from.z >= (car.minZ + car.maxZ) * 0.5f;
    const float endZ = frontHalf ? car.maxZ + beyond : car.minZ - beyond;
    // Past an end the way to the door's side is clear; alongside, first out to that end.
    const float toX = pastAnEnd ? nearX + beyond : std::min(x, farX - beyond);
    return {toX * side, from.y, endZ};
}

}  // namespace game
