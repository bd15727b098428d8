/*
 * Lays out a loading cover with a caption and a progress bar, and hands back the two parts a
 * loader has to drive.
 */
#include "scenes/frontend/LoadingPanel.h"

#include "scenes/frontend/ScreenKit.h"

namespace scenes::screens {

LoadingPanel addLoadingPanel(platform::GameObject& canvas, const std::string& caption) {
    platform::GameObject& panel = addCover(canvas, "LoadingPanel", {0.03f, 0.04f, 0.08f, 0.96f});
    addLabel(panel, "LoadingCaption", caption, {0.0f, 50.0f}, {800.0f, 60.0f}, 40.0f);
    addPanel(panel, "LoadingTrack", {0.0f, -20.0f}, {640.0f, 28.0f}, {0.15f, 0.17f, 0.25f, 1.0f});
    // The fill is 8 units smaller than the track each way, which leaves a 4-unit rim around it.
    platform::GameObject& fill =
        addPanel(panel, "LoadingBar", {0.0f, -20.0f}, {632.0f, 20.0f}, look::kAccent);
    auto& bar = *fill.GetComponent<platform::ui::Image>();
    bar.fillMethod = platform::ui::FillMethod::Horizontal;
    bar.setFillAmount(0.0f);
    panel.SetActive(false);
    return {panel, bar};
}

}  // namespace scenes::screens
