#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Services.h"
#include "platform/render/Color.h"

namespace platform::minimap {

/// How an icon is drawn.
enum class IconShape {
    Dot,     ///< a filled circle
    Arrow,   ///< a pointer turned with its object's heading (the player)
    Square,  ///< a filled square (shops)
    Ring,    ///< a circle with a light rim (story points)
};

/// A mark for its object on every map view of the world, drawn while the icon is enabled
/// on an active object and not hidden.
class MiniMapIcon final : public Behaviour {
  public:
    IconShape shape = IconShape::Dot;  ///< the drawn shape
    Color color = colors::white;       ///< fill colour
    float size = 10.0f;                ///< diameter in reference pixels of the view
    bool keepOnEdge = false;           ///< shown on the view's rim when out of range
    int order = 0;                     ///< later orders draw on top

    /// Takes the icon off the maps for good (a story point that has fired).
    void Hide() { hidden_ = true; }
    /// Whether the icon has been hidden.
    bool hidden() const { return hidden_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool hidden_ = false;
};

/// The icons currently on the maps of a world, kept by the icons themselves.
class MiniMapIcons final : public Service {
  public:
    /// The icons shown, in the order they were enabled.
    const std::vector<Ref<MiniMapIcon>>& icons() const { return icons_; }
    void add(MiniMapIcon& icon);
    void remove(MiniMapIcon& icon);

  private:
    std::vector<Ref<MiniMapIcon>> icons_;
};

}  // namespace platform::minimap
