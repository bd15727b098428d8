/*
 * Icons enter and leave a per-world registry as they are enabled and disabled, and MiniMapView
 * reads that registry when it draws. Hiding an icon leaves its entry in place; the view skips it.
 */
#include "platform/kits/minimap/MiniMapIcon.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform::minimap {

void MiniMapIcon::OnEnable() {
    Services& services = world().services();
    // The first icon enabled in a world creates the registry.
    MiniMapIcons* icons = services.find<MiniMapIcons>();
    (icons ? *icons : services.emplace<MiniMapIcons>()).add(*this);
}

void MiniMapIcon::OnDisable() {
    if (MiniMapIcons* icons = world().services().find<MiniMapIcons>()) {
        icons->remove(*this);
    }
}

void MiniMapIcons::add(MiniMapIcon& icon) {
    // Does not check for duplicates, so each add needs its matching remove.
    icons_.emplace_back(icon);
}

void MiniMapIcons::remove(MiniMapIcon& icon) {
    // Destroyed icons read as null; they go with the next removal.
    std::erase_if(icons_, [&](const Ref<MiniMapIcon>& r) { return !r || r.get() == &icon; });
}

}  // namespace platform::minimap
