#pragma once

#include "platform/render/Camera.h"
#include "platform/ui/Selectable.h"

namespace game {

/// The big map's drag surface: a drag moves the big-map camera over the ground against the
/// pointer's motion, and each opening centres it over the player's marker.
class MoveMap : public platform::ui::Selectable {
  public:
    platform::Ref<platform::Camera> bigMapView;    ///< the camera it moves (scene)
    platform::Vector3 offset{0.0f};                ///< camera position when the drag began
    platform::Vector3 currentStartPosition{0.0f};  ///< camera position at start
    platform::Vector3 curScreenPoint{0.0f};        ///< movement of the current drag

    /// Pointer-axis units to metres of map movement per drag frame.
    static constexpr float kDragGain = 25.0f;

    void Start() override;
    void OnEnable() override;
    void onPointerDown(const platform::ui::PointerEvent& event) override;
    void onDrag(const platform::ui::PointerEvent& event) override;

  private:
    bool started_ = false;
};

}  // namespace game
