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
    /// Takes `object` out of the list of `tag`; left listed once the teardown has begun.
    void remove(GameObject& object, const std::string& tag);
    /// The world is being destroyed: objects leaving it stay listed, marked destroyed (the
    /// finders skip those), instead of each shifting its tag's list; `clear` drops them all.
    void beginTeardown() { tearingDown_ = true; }
    /// Forgets every list.
    void clear() { byTag_.clear(); }
    /// The objects carrying `tag` (active or not), in creation order; null when none ever did.
    const std::vector<GameObject*>* find(std::string_view tag) const;

  private:
    void erase(GameObject& object, const std::string& tag);

    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    bool tearingDown_ = false;
};

}  // namespace platform
