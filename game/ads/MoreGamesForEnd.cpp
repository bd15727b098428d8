/*
 * Chooses the game an end-screen tile shows from the parity of a run-wide count of woken tiles,
 * then loads its picture and opens its link on a click. Awake counts and Start reads, so a
 * screen's tiles must all have woken before the first one starts.
 */
#include "game/ads/MoreGamesForEnd.h"

#include "game/ads/PromotionPicture.h"
#include "game/ads/PromotionPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/LinkOpener.h"
#include "platform/ui/Image.h"

namespace game {

int MoreGamesForEnd::number = 0;

void MoreGamesForEnd::Awake() {
    if (!promotionPanelsAllowed()) {
        gameObject().SetActive(false);
    }
    // Counted also when switched off, so every tile of a screen sees the same parity.
    originalItemNumber = itemNumber;
    alternateItemNumber = itemNumber + 3;
    ++number;
}

void MoreGamesForEnd::Start() {
    // With three tiles, the first screen leaves the count at 3, so tile 2 shows game 2; the second
    // leaves it at 6, so tile 2 shows 2 + 3 = 5.
    itemNumber = number % 2 != 0 ? originalItemNumber : alternateItemNumber;
    render = GetComponent<platform::ui::Image>();
    same = promotionIsThisGame(itemNumber);
    StartCoroutine(
        ShowPromotionPicture(world(), render, promotionPictureAddress(same ? 7 : itemNumber)));
}

void MoreGamesForEnd::ImageClicked() {
    platform::net::OpenURL(world(), promotionLink(same ? 7 : itemNumber));
}

const platform::OperationTable* MoreGamesForEnd::operations() const {
    static const platform::OperationTable table{{"ImageClicked", &MoreGamesForEnd::ImageClicked}};
    return &table;
}

}  // namespace game
