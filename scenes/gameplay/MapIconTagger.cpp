/*
 * Looks up objects by tag at intervals and puts a minimap icon on those that have none, styled by
 * the row of kStyles for that tag. Marking another kind of object takes just another row.
 */
#include "scenes/gameplay/MapIconTagger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/minimap/MiniMapIcon.h"

namespace scenes {
namespace {

using platform::minimap::IconShape;

struct IconStyle {
    const char* tag;
    IconShape shape;
    platform::Color color;
    float size;
    bool keepOnEdge;
};

const IconStyle kStyles[] = {
    {"Vehicle", IconShape::Dot, {0.35f, 0.75f, 1.0f, 1.0f}, 7.0f, false},
    {"P_Vehicle", IconShape::Square, {1.0f, 1.0f, 1.0f, 1.0f}, 11.0f, true},
    {"healthBag", IconShape::Dot, {0.95f, 0.2f, 0.25f, 1.0f}, 9.0f, false},
    {"GunShopingPoint", IconShape::Square, {0.3f, 0.9f, 0.35f, 1.0f}, 12.0f, false},
};

}  // namespace

void MapIconTagger::Update() {
    sinceLook_ += time().unscaledDeltaTime;
    // The timer starts out full, so the first Update looks at once. It is then reset to zero, not
    // reduced by the interval, so any overshoot is dropped.
    if (sinceLook_ < kInterval) {
        return;
    }
    sinceLook_ = 0.0f;
    for (const IconStyle& style : kStyles) {
        for (platform::GameObject* object : world().FindGameObjectsWithTag(style.tag)) {
            // An icon that is already there is left untouched, whatever its style, which also
            // keeps repeated looks from stacking icons.
            if (object->GetComponent<platform::minimap::MiniMapIcon>()) {
                continue;
            }
            auto& icon = object->AddComponent<platform::minimap::MiniMapIcon>();
            icon.shape = style.shape;
            icon.color = style.color;
            icon.size = style.size;
            icon.keepOnEdge = style.keepOnEdge;
        }
    }
}

}  // namespace scenes
