#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

// One table for the whole process, so that a handle needs no pointer to its world and stays
// safe to test after the world that made it is gone. Main thread only.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::uint32_t firstFree = 0;
    std::int64_t nextInstanceId = 1;

    Handle acquire(Object* object) {
        std::uint32_t index;
        if (firstFree != 0) {
            index = firstFree;
            firstFree = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void release(Handle handle) {
        Slot& slot = slots[handle.index];
        slot.object = nullptr;
        ++slot.generation;
        slot.nextFree = firstFree;
        firstFree = handle.index;
    }
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

Object* resolveHandle(Handle handle) {
    const HandleTable& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

Object::Object() : handle_(table().acquire(this)), instanceId_(table().nextInstanceId++) {}

Object::~Object() {
    table().release(handle_);
}

}  // namespace platform
