#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform::ui {
class Image;
}

namespace game {

/// One end-screen tile of the maker's other games. A row of tiles set to 1, 2 and 3 shows
/// games 1 to 3 on the first end screen of a run, 4 to 6 on the second, and so on in turn:
/// the tile takes its own number when the count of tiles woken so far in the run is odd,
/// and that number plus 3 when it is even. A slot whose game is this game itself shows and
/// opens entry 7 instead. It shows only while the stored "CanshowCustomPopup" is "YES".
class MoreGamesForEnd final : public platform::Behaviour {
  public:
    /// Tiles woken so far in this run.
    static int number;

    int itemNumber = 1;           ///< the promoted game shown (set by the scene author)
    int originalItemNumber = 0;   ///< `itemNumber` as set
    int alternateItemNumber = 0;  ///< `itemNumber` + 3
    platform::Ref<platform::ui::Image> render;  ///< the tile's own image
    bool same = false;                          ///< the slot shows entry 7 instead

    void Awake() override;
    void Start() override;

    /// Opens the shown game's store link.
    void ImageClicked();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
