#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace platform {

/// Base of an engine service a world holds (physics, input, audio, ...).
class Service {
  public:
    virtual ~Service() = default;
};

/// The services of one world, one per type, looked up by type. Behaviours cache what they
/// use in Awake or Start.
class Services {
  public:
    /// Creates (or replaces) the service of type T.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    /// The service of type T, or nullptr when the world has none.
    template <class T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Removes every service (their destructors run in no particular order).
    void clear() { services_.clear(); }

  private:
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
};

}  // namespace platform
