#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/kits/timeline/TimelinePlayer.h"
#include "platform/ui/Image.h"

namespace game {

/// Ends the intro cut-scene: stops the timeline, fills the loading bar and loads "GamePlay"
/// once it reaches 0.8, marking the intro as played through (the first-run flag).
class LevelLoader : public platform::Behaviour {
  public:
    bool isLoading = false;                             ///< the bar is filling
    platform::Ref<platform::ui::Image> loagingBar;      ///< the loading bar (scene)
    platform::Ref<platform::GameObject> loadingPannel;  ///< the loading panel (scene)
    platform::Ref<platform::TimelinePlayer> timeline;   ///< the intro cut-scene (scene)
    platform::Ref<platform::GameObject> SkipButton;     ///< the skip button (scene)

    /// Fill of the bar at which the gameplay scene loads.
    static constexpr float kLoadAtFill = 0.8f;

    /// Pauses the timeline.
    void OnEnable() override;
    /// Fills the bar while loading.
    void Update() override;
    /// Starts the loading sequence.
    void LoadScene();

    const platform::OperationTable* operations() const override;
};

/// The intro's skip button, offered only once the intro has led into the game before; it
/// starts the same loading sequence as `LevelLoader`.
class SkipButtonControl : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> skipButton;     ///< the skip button (scene)
    bool isLoading = false;                             ///< the bar is filling
    platform::Ref<platform::ui::Image> loagingBar;      ///< the loading bar (scene)
    platform::Ref<platform::GameObject> loadingPannel;  ///< the loading panel (scene)
    platform::Ref<platform::TimelinePlayer> timeline;   ///< the intro cut-scene (scene)

    /// Shows the skip button unless this is the first run.
    void Start() override;
    /// Fills the bar while loading.
    void Update() override;
    /// The skip button: stops the cut-scene and starts loading.
    void LoadScene();

    const platform::OperationTable* operations() const override;
};

/// Loads "GamePlay" from the intro and marks the intro as played through.
void loadGameplayFromIntro(platform::World& world);

}  // namespace game
