/*
 * Recycles instantiated copies through one bucket per template name. Each bucket pairs a list of
 * entries with a stack of indices into it: Spawn pops an index or appends an entry, and retire,
 * reached from Release or the per-frame expire, switches the copy off and pushes its index back.
 * An index belongs on the stack only while its entry is not in use. Entries keep their positions
 * until a scene load compacts them and rebuilds the stack.
 */
#include "platform/kits/weapons/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

ObjectPool& ObjectPool::install(World& world) {
    if (ObjectPool* existing = world.services().find<ObjectPool>()) {
        return *existing;
    }
    ObjectPool& pool = world.services().emplace<ObjectPool>(world);
    // Expiry runs once a frame after the updates and routines, on game time, so lifetimes
    // stand still while the game is paused.
    world.addHook(FramePhase::Animate, [&pool] { pool.expire(); });
    world.onSceneLoaded([&pool](const SceneInfo&) {
        // The old scene's copies are gone; keep only what survived the load.
        for (auto& [name, bucket] : pool.buckets_) {
            // Compacting changes the indices, so the free list is rebuilt with the new ones: from
            // a dead entry, a waiting one and one in use, the last two become 0 and 1, and free
            // holds only 0.
            std::vector<Entry> alive;
            bucket.free.clear();
            for (Entry& entry : bucket.entries) {
                if (entry.object) {
                    if (!entry.inUse) {
                        bucket.free.push_back(static_cast<int>(alive.size()));
                    }
                    alive.push_back(entry);
                }
            }
            bucket.entries = std::move(alive);
        }
    });
    return pool;
}

ObjectPool::ObjectPool(World& world) : world_(&world) {}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation,
                              float lifeTime, Transform* parent) {
    if (!prefab) {
        Log::Error("ObjectPool: nothing to spawn, the template is empty");
        return nullptr;
    }
    Bucket& bucket = buckets_[prefab.name()];
    GameObject* object = nullptr;
    int index = -1;
    // One pass is enough: it reuses a copy, refills an empty slot or returns.
    while (!bucket.free.empty() && !object) {
        index = bucket.free.back();
        bucket.free.pop_back();
        object = bucket.entries[static_cast<std::size_t>(index)].object.get();
        if (!object) {
            // Its copy was destroyed while waiting; the slot takes a new copy.
            object = world_->Instantiate(prefab, position, rotation, parent);
            if (!object) {
                // Without this a failed instantiation would leave the slot unused yet off the free
                // list.
                bucket.free.push_back(index);
                return nullptr;
            }
            bucket.entries[static_cast<std::size_t>(index)].object = object;
        } else {
            Transform& t = object->transform();
            // The parent comes first because the position and rotation are in world space; the
            // copy is switched on only once it has its new pose.
            t.SetParent(parent, false);
            t.SetPositionAndRotation(position, rotation);
            object->SetActive(true);
        }
    }
    if (!object) {
        object = world_->Instantiate(prefab, position, rotation, parent);
        if (!object) {
            return nullptr;
        }
        index = static_cast<int>(bucket.entries.size());
        bucket.entries.push_back(Entry{object, 0.0, false, false});
    }
    Entry& entry = bucket.entries[static_cast<std::size_t>(index)];
    entry.inUse = true;
    entry.timed = lifeTime > 0.0f;
    // At game time 12.0 a lifetime of 1.5 gives 13.5, and the first expire at or after that
    // retires the copy. With a lifetime of 0, timed is false and this value is ignored.
    entry.expiresAt = world_->time().time + static_cast<double>(lifeTime);
    return object;
}

void ObjectPool::Release(GameObject& object) {
    Bucket* bucket = nullptr;
    int index = -1;
    Entry* entry = findEntry(object, &bucket, &index);
    if (!entry) {
        world_->Destroy(object);
        return;
    }
    // A second release of a waiting copy is ignored; pushing its index twice would let two spawns
    // share one object.
    if (entry->inUse) {
        retire(*bucket, index);
    }
}

int ObjectPool::activeCount() const {
    int count = 0;
    for (const auto& [name, bucket] : buckets_) {
        for (const Entry& entry : bucket.entries) {
            // A copy destroyed since the last expire is still marked in use, so the object is
            // checked too.
            count += (entry.inUse && entry.object) ? 1 : 0;
        }
    }
    return count;
}

int ObjectPool::pooledCount() const {
    int count = 0;
    for (const auto& [name, bucket] : buckets_) {
        for (const Entry& entry : bucket.entries) {
            count += entry.object ? 1 : 0;
        }
    }
    return count;
}

void ObjectPool::expire() {
    const double now = world_->time().time;
    for (auto& [name, bucket] : buckets_) {
        for (std::size_t i = 0; i < bucket.entries.size(); ++i) {
            Entry& entry = bucket.entries[i];
            if (!entry.inUse) {
                continue;
            }
            if (!entry.object) {
                // Destroyed with its parent or by someone else: the slot is free again.
                entry.inUse = false;
                bucket.free.push_back(static_cast<int>(i));
            } else if (entry.timed && now >= entry.expiresAt) {
                retire(bucket, static_cast<int>(i));
            }
        }
    }
}

void ObjectPool::retire(Bucket& bucket, int index) {
    Entry& entry = bucket.entries[static_cast<std::size_t>(index)];
    entry.inUse = false;
    bucket.free.push_back(index);
    if (GameObject* object = entry.object.get()) {
        object->SetActive(false);
        // Detached, so that the parent it was shown on can go without taking it along.
        object->transform().SetParent(nullptr, true);
    }
}

ObjectPool::Entry* ObjectPool::findEntry(const GameObject& object, Bucket** bucket, int* index) {
    // Linear search over the buckets, so the cost grows with the number of entries; bucket and
    // index are written only on a match.
    for (auto& [name, candidate] : buckets_) {
        for (std::size_t i = 0; i < candidate.entries.size(); ++i) {
            if (candidate.entries[i].object == &object) {
                *bucket = &candidate;
                *index = static_cast<int>(i);
                return &candidate.entries[i];
            }
        }
    }
    return nullptr;
}

}  // namespace platform
