#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Services.h"
#include "platform/math/Math.h"

namespace platform {

class GameObject;
class Transform;
class World;

/// The weapon kit's shared pool of effect and projectile copies, one per world as a service
/// (`world.services().find<ObjectPool>()`). A copy whose lifetime runs out is switched off and
/// kept for the next spawn of the same template, so steady firing builds no new objects.
/// Templates are told apart by their names. Copies belong to the scene: a scene load (or
/// destroying a parent they hang from) removes them, and the pool forgets them.
class ObjectPool final : public Service {
  public:
    /// Creates the world's pool and plugs its expiry into the frame; returns the existing one
    /// when the world already has a pool.
    static ObjectPool& install(World& world);

    explicit ObjectPool(World& world);

    /// An active copy of `prefab` at `position` and `rotation` (world space), attached to
    /// `parent` when given, switched off again after `lifeTime` seconds of game time
    /// (lifeTime ≤ 0: kept until the caller releases or destroys it). Null, with a log line,
    /// for an empty prefab.
    GameObject* Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation, float lifeTime,
                      Transform* parent = nullptr);
    /// Hands a copy back before its lifetime ends: switched off and kept for reuse. An object
    /// the pool did not make is destroyed instead.
    void Release(GameObject& object);

    /// Copies currently in use (spawned and not yet expired or released).
    int activeCount() const;
    /// Copies made so far and still alive, in use or waiting.
    int pooledCount() const;

  private:
    struct Entry {
        Ref<GameObject> object;
        double expiresAt = 0.0;  // game time; only meaningful when `timed`
        bool inUse = false;
        bool timed = false;
    };
    struct Bucket {
        std::vector<Entry> entries;
        std::vector<int> free;  // indices of entries waiting for reuse
    };

    void expire();
    void retire(Bucket& bucket, int index);
    Entry* findEntry(const GameObject& object, Bucket** bucket, int* index);

    World* world_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace platform
