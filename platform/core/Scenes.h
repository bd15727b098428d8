#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

/// A scene of the build list.
struct SceneInfo {
    std::string name;     ///< exact, case-sensitive
    int buildIndex = -1;  ///< position in the build list
};

/// The build list: scenes registered by name, each with a builder that fills the world.
/// A scene's build index is its registration order.
class SceneList {
  public:
    /// Fills the world with a scene's objects.
    using Builder = std::function<void(World&)>;

    /// Adds a scene at the next build index; returns that index.
    int add(std::string name, Builder builder);
    /// The scene named `name`, if registered.
    std::optional<SceneInfo> byName(std::string_view name) const;
    /// The scene at `buildIndex`, if any.
    std::optional<SceneInfo> byIndex(int buildIndex) const;
    /// The builder of a registered scene.
    const Builder& builder(int buildIndex) const { return entries_.at(buildIndex).builder; }
    /// Number of scenes in the build list.
    int count() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
