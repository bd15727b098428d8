/*
 * Steps a shared counter through promoted games 1 to 6 and shows the picture of each, once on
 * enabling and then whenever the timer runs out. ChangePicture sets the counter and `same`, and
 * ImageClicked reads both to open the matching link. A drag switches the button off at its start
 * and on again at its end.
 */
#include "game/ads/MoreGamesForMenu.h"

#include "game/ads/PromotionPicture.h"
#include "game/ads/PromotionPrefs.h"
#include "game/util/MyUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

int MoreGamesForMenu::currentIcon = 0;

void MoreGamesForMenu::Awake() {
    if (!promotionPanelsAllowed()) {
        gameObject().SetActive(false);
    }
}

void MoreGamesForMenu::OnEnable() {
    // Must be set before ChangePicture, which hands it to the picture routine. Each enabling moves
    // on by one game, while the timer keeps its value, so the next change may come sooner than a
    // full interval.
    render = GetComponent<platform::ui::Image>();
    ChangePicture();
}

void MoreGamesForMenu::Update() {
    timer += time().deltaTime;
    if (timer >= changeIconTimer) {
        // Set to zero, not lowered by the interval: a frame that brings the timer to 40 with an
        // interval of 15 changes the picture once.
        timer = 0.0f;
        ChangePicture();
    }
}

void MoreGamesForMenu::ChangePicture() {
    same = false;
    // The initial 0 becomes 1, so a run begins with game 1; after 6 the count returns to 1.
    currentIcon = currentIcon >= 6 ? 1 : currentIcon + 1;
    if (promotionIsThisGame(currentIcon)) {
        same = true;
        platform::Log::Info("Caught Same");
    }
    if (same) {
        platform::Log::Info("Get Image 7");
    }
    StartCoroutine(
        ShowPromotionPicture(world(), render, promotionPictureAddress(same ? 7 : currentIcon)));
}

void MoreGamesForMenu::ImageClicked() {
    platform::Log::Info("Image Clicked");
    platform::net::OpenURL(world(), promotionLink(same ? 7 : currentIcon));
}

void MoreGamesForMenu::Cross() {
    gameObject().SetActive(false);
}

void MoreGamesForMenu::Drag() {
    auto* input = world().services().find<platform::Input>();
    auto* rect = GetComponent<platform::ui::RectTransform>();
    if (!input || !rect) {
        return;
    }
    // A finger drags by the first touch; without one the mouse drags the badge on a desktop.
    platform::ScreenPoint point = input->mousePosition();
    if (input->touchCount() > 0) {
        const platform::Vector3 touch = MyUtility::touchPosition(world());
        point = {touch.x, touch.y};
    }
    // Converts screen pixels to canvas units: at a scale factor of 2, x = 300 becomes 150. A
    // factor of zero or below counts as 1, which avoids dividing by zero.
    const float scale = rect->scaleFactor() > 0.0f ? rect->scaleFactor() : 1.0f;
    rect->anchoredPosition = {point.x / scale, point.y / scale};
}

void MoreGamesForMenu::BeginDrag() {
    platform::Log::Info("Drag Down");
    if (auto* button = GetComponent<platform::ui::Button>()) {
        button->interactable = false;
    }
}

void MoreGamesForMenu::EndDrag() {
    platform::Log::Info("Drag Up");
    if (auto* button = GetComponent<platform::ui::Button>()) {
        // Each BeginDrag needs this call after it, or the badge would stay unclickable.
        button->interactable = true;
    }
}

const platform::OperationTable* MoreGamesForMenu::operations() const {
    static const platform::OperationTable table{
        {"ImageClicked", &MoreGamesForMenu::ImageClicked},
        {"Cross", &MoreGamesForMenu::Cross},
        {"Drag", &MoreGamesForMenu::Drag},
        {"BeginDrag", &MoreGamesForMenu::BeginDrag},
        {"EndDrag", &MoreGamesForMenu::EndDrag},
    };
    return &table;
}

}  // namespace game
