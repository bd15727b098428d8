#pragma once

#include "platform/core/Behaviour.h"

namespace scenes {

/// Gives the vehicles, the story car, health bags and gun shops their marks on the maps.
/// Traffic comes and goes, so it looks again once a second (real time, so the marks appear
/// on a paused big map too) and marks only what has none yet.
class MapIconTagger : public platform::Behaviour {
  public:
    /// Seconds between two looks.
    static constexpr float kInterval = 1.0f;

    void Update() override;

  private:
    float sinceLook_ = kInterval;
};

}  // namespace scenes
