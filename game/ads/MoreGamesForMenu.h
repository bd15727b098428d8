#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform::ui {
class Image;
}

namespace game {

/// The menu's floating badge of the maker's other games: it shows promoted games 1 to 6 in
/// turn, one every `changeIconTimer` seconds, opens the shown game's store link when clicked
/// and can be dragged with a finger or the mouse. A slot whose game is this game itself
/// shows and opens entry 7 instead. It shows only while the stored "CanshowCustomPopup" is
/// exactly "YES". Its object carries the badge's image and button; anchor it at the
/// canvas's lower-left corner so that a dragged position is the pointer's.
class MoreGamesForMenu final : public platform::Behaviour {
  public:
    /// The promoted game shown last, 1 to 6; shared by every badge for the whole run.
    static int currentIcon;

    float changeIconTimer = 15.0f;              ///< seconds between pictures
    float timer = 0.0f;                         ///< seconds since the last change
    platform::Ref<platform::ui::Image> render;  ///< the badge's own image
    bool same = false;                          ///< the current slot shows entry 7 instead

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Opens the shown game's store link.
    void ImageClicked();
    /// Closes the badge.
    void Cross();
    /// Moves the badge to the first touch (or the pointer) while it is dragged.
    void Drag();
    /// A drag starts: the button is switched off so that the drag is no click.
    void BeginDrag();
    /// The drag ends: the button takes clicks again.
    void EndDrag();

    const platform::OperationTable* operations() const override;

  private:
    void ChangePicture();
};

}  // namespace game
