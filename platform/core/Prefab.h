#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class GameObject;
class World;

/// A named template: a factory that builds an object hierarchy into a world and returns its
/// root. A default-constructed prefab is empty (instantiating it logs and yields nothing).
class Prefab {
  public:
    /// Builds the hierarchy; returns its root (placed at the origin).
    using Factory = std::function<GameObject&(World&)>;

    Prefab() = default;
    /// A prefab named `name` built by `factory`.
    Prefab(std::string name, Factory factory)
        : def_(std::make_shared<const Def>(Def{std::move(name), std::move(factory)})) {}

    /// Whether the prefab holds a factory.
    explicit operator bool() const { return def_ != nullptr; }
    /// The prefab's name (empty when empty).
    const std::string& name() const {
        static const std::string none;
        return def_ ? def_->name : none;
    }
    /// Runs the factory; only the world calls this, inside instantiation.
    GameObject& build(World& world) const { return def_->factory(world); }

  private:
    struct Def {
        std::string name;
        Factory factory;
    };
    std::shared_ptr<const Def> def_;
};

}  // namespace platform
