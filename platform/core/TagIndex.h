#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

/// The objects of each tag, in creation order, so that finding by tag does not walk the
/// whole world. "Untagged" is not indexed: nearly everything carries it.
class TagIndex {
  public:
    /// Moves `object` from the list of `oldTag` to that of `newTag`.
    void retag(GameObject& object, const std::string& oldTag, const std::string& newTag);
    /// Takes `object` out of the list of `tag`.
    void remove(GameObject& object, const std::string& tag);
    /// Calls `visit` with each object carrying `tag` (active or not), in creation order, until
    /// it returns false.
    template <class Visit>
    void forEach(std::string_view tag, Visit&& visit) const;

  private:
    struct Entry {
        std::int64_t instanceId;  // the list's sort key
        GameObject* object;       // null once taken out
    };
    // A tag's entries, with the taken-out ones left in place until they are half of the list:
    // a world or a scene that goes takes out every object, and closing each gap at once would
    // cost the square of the list's length.
    struct Tagged {
        std::vector<Entry> entries;
        std::size_t removed = 0;
    };

    std::unordered_map<std::string, Tagged> byTag_;
};

template <class Visit>
void TagIndex::forEach(std::string_view tag, Visit&& visit) const {
    const auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) {
        return;
    }
    for (const Entry& entry : it->second.entries) {
        if (entry.object && !visit(entry.object)) {
            return;
        }
    }
}

}  // namespace platform
