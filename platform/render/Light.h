#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Color.h"

namespace platform {

/// The sun: a directional light shining along its object's forward axis. The first enabled
/// one lights the scene; without one the renderer's settings give the sun.
class Light : public Behaviour {
  public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};  ///< light colour
    float intensity = 0.75f;                ///< strength multiplying the colour
    bool shadows = true;                    ///< casts shadows when the quality preset has them

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    int renderSlot_ = -1;  // position in the renderer's list while registered
};

}  // namespace platform
