#pragma once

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
    /// The objects carrying `tag` (active or not), in creation order; null when none ever did.
    const std::vector<GameObject*>* find(std::string_view tag) const;

  private:
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
};

}  // namespace platform
