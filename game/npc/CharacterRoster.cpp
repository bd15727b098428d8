/*
 * Keeps one list of objects for a world, made on first request: add() lets an object in once, and
 * objects() weeds out entries whose object is gone before handing the list over.
 */
#include "game/npc/CharacterRoster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

CharacterRoster& CharacterRoster::of(platform::World& world) {
    if (auto* roster = world.services().find<CharacterRoster>()) {
        return *roster;
    }
    return world.services().emplace<CharacterRoster>();
}

void CharacterRoster::add(platform::GameObject& object) {
    const bool listed = std::any_of(objects_.begin(), objects_.end(),
                                    [&](const auto& entry) { return entry.get() == &object; });
    if (!listed) {
        objects_.emplace_back(object);
    }
}

const std::vector<platform::Ref<platform::GameObject>>& CharacterRoster::objects() {
    // Because of this purge callers may dereference the entries unchecked. They get a reference to
    // the live list, so an add() while they iterate could invalidate their iterators.
    std::erase_if(objects_, [](const auto& entry) { return entry.get() == nullptr; });
    return objects_;
}

}  // namespace game
