#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class World;
}

namespace scenes {

/// Number of guns; gun index k runs from 0 to kGunCount − 1.
inline constexpr int kGunCount = 5;

/// One gun model: the model object (inactive until shown), its barrel tip and its muzzle
/// flash (a child of the tip, inactive by default).
struct GunModel {
    platform::Ref<platform::GameObject> model;
    platform::Ref<platform::Transform> muzzle;  ///< at the barrel's end, forward = the shot
    platform::Ref<platform::GameObject> flash;
    bool isPistol = false;
};

/// The five gun models of a character, by gun index.
struct GunSet {
    std::vector<GunModel> guns;  ///< guns[k] is gun index k

    /// The model objects in index order (a character's gun models list).
    std::vector<platform::Ref<platform::GameObject>> models() const;
    /// The muzzle flashes in index order.
    std::vector<platform::Ref<platform::GameObject>> flashes() const;
};

/// Whether gun `index` is a pistol (held in one hand); out-of-range indices are not.
bool gunIsPistol(int index);
/// The display name of gun `index` ("" out of range).
const char* gunName(int index);

/// Builds gun `index` under `socket` (a hand's gun socket; null: a root object). An index
/// outside 0..kGunCount − 1 is logged and gives an empty model.
GunModel buildGunModel(platform::World& world, int index, platform::Transform* socket);
/// Gun `index` for a store's turntable: a root holder with the model, shown, centred on the
/// holder and scaled as large as fits in `length` along the barrel and `height` upright
/// (metres), so every gun fills the same view. Null for an index outside the guns (logged).
platform::GameObject* buildGunPreview(platform::World& world, int index, float length,
                                      float height);
/// Builds all five guns under `socket`, in index order, so they lie in the hierarchy in that
/// order too.
GunSet buildGunSet(platform::World& world, platform::Transform& socket);

}  // namespace scenes
