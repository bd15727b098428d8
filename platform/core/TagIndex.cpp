#include "platform/core/TagIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

// Orders a tag's entries by creation, for the binary searches.
constexpr auto comesBefore = [](const auto& entry, std::int64_t instanceId) {
    return entry.instanceId < instanceId;
};

}  // namespace

void TagIndex::retag(GameObject& object, const std::string& oldTag, const std::string& newTag) {
    remove(object, oldTag);
    if (newTag != "Untagged") {
        // Keep each tag's list in creation order, as the finders promise.
        std::vector<Entry>& entries = byTag_[newTag].entries;
        const auto at =
            std::lower_bound(entries.begin(), entries.end(), object.GetInstanceID(), comesBefore);
        entries.insert(at, Entry{object.GetInstanceID(), &object});
    }
}

void TagIndex::remove(GameObject& object, const std::string& tag) {
    if (tag == "Untagged") {
        return;
    }
    const auto it = byTag_.find(tag);
    if (it == byTag_.end()) {
        return;
    }
    Tagged& tagged = it->second;
    const auto at = std::lower_bound(tagged.entries.begin(), tagged.entries.end(),
                                     object.GetInstanceID(), comesBefore);
    if (at == tagged.entries.end() || at->object != &object) {
        return;
    }
    at->object = nullptr;
    if (++tagged.removed * 2 > tagged.entries.size()) {
        std::erase_if(tagged.entries, [](const Entry& entry) { return !entry.object; });
        tagged.removed = 0;
    }
}

}  // namespace platform
