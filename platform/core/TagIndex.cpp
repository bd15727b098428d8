#include "platform/core/TagIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void TagIndex::retag(GameObject& object, const std::string& oldTag, const std::string& newTag) {
    erase(object, oldTag);
    if (newTag != "Untagged") {
        // Keep each tag's list in creation order, as the finders promise.
        auto& list = byTag_[newTag];
        auto at = std::lower_bound(list.begin(), list.end(), &object,
                                   [](const GameObject* a, const GameObject* b) {
                                       return a->GetInstanceID() < b->GetInstanceID();
                                   });
        list.insert(at, &object);
    }
}

void TagIndex::remove(GameObject& object, const std::string& tag) {
    // A teardown leaves in creation order, the order of the lists, so each erase would shift
    // the whole rest of its list.
    if (!tearingDown_) {
        erase(object, tag);
    }
}

void TagIndex::erase(GameObject& object, const std::string& tag) {
    if (tag == "Untagged") {
        return;
    }
    const auto it = byTag_.find(tag);
    if (it != byTag_.end()) {
        std::erase(it->second, &object);
    }
}

const std::vector<GameObject*>* TagIndex::find(std::string_view tag) const {
    const auto it = byTag_.find(std::string(tag));
    return it == byTag_.end() ? nullptr : &it->second;
}

}  // namespace platform
