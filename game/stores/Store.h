#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/TouchController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

class SoundManger;
class WeaponController;

/// The gun store opened at a gun-shop area: items shown one at a time as models in front of
/// the store's weapon camera. Items 0 to 4 are the five guns, bought once for good (the
/// saved owned-gun list, each with 50 ammunition); 5 to 7 are ammunition packs of 100, 500
/// and 1000, bought again and again. It also opens the video-reward store.
class Store : public platform::Behaviour {
  public:
    static constexpr int kGuns = 5;           ///< items below this are guns
    static constexpr int kAmmoWithAGun = 50;  ///< ammunition that comes with a gun

    std::vector<platform::Ref<platform::GameObject>> Items;    ///< item models (scene)
    std::vector<std::string> ItemName;                         ///< display names (scene)
    std::vector<int> price;                                    ///< prices in coins (scene)
    std::vector<platform::Ref<platform::Transform>> ItemsPos;  ///< rest poses (scene)
    std::vector<platform::ui::Sprite> sprit_Detail;            ///< detail pictures (scene)
    int index = 0;                                             ///< the item on show
    platform::Ref<platform::GameObject> errorPannel;           ///< not enough coins
    platform::Ref<platform::GameObject> buyButton;             ///< shown for buyable items
    platform::Ref<platform::GameObject> pricePannel;           ///< shown for buyable items
    platform::Ref<platform::ui::Text> totalCoins;              ///< coin balance
    platform::Ref<platform::ui::Text> priceText;               ///< price of the item on show
    platform::Ref<platform::ui::Text> item_name;               ///< its name
    platform::Ref<platform::ui::Text> ammo;                    ///< live ammunition
    platform::Ref<platform::Transform> targetPos;           ///< where the item on show is brought
    platform::Ref<platform::GameObject> MainCamera;         ///< the gameplay camera
    platform::Ref<platform::GameObject> weaponCamera;       ///< the store's camera
    platform::Ref<platform::GameObject> weaponMenu;         ///< the store menu
    platform::Ref<platform::GameObject> MainControl;        ///< the gameplay controls
    platform::Ref<platform::TouchController> touchControl;  ///< zone 2: switch to gun
    std::vector<int> purcaseItemindexList;                  ///< the store's owned-gun copy
    platform::Ref<WeaponController> weaponController;       ///< the player's
    std::vector<int> purchasedItemList;                     ///< owned guns as last read
    platform::Ref<platform::ui::Image> imageDetail;         ///< shows the detail picture
    platform::Ref<platform::GameObject> WatchVideoPannel;   ///< the video-reward store
    platform::Ref<platform::GameObject> gunStor;            ///< this store's panel
    platform::Ref<SoundManger> soundManager;                ///< found at start
    platform::Ref<SoundManger> soundmanager;                ///< the same manager

    void Start() override;
    /// Spins the model on show, refreshes the labels and brings the model to the target.
    void Update() override;

    /// The store opens: weapon camera on, back to item 0.
    void GunsResetPostion();
    void nextButton();
    void PreviousButton();
    /// Buys the item on show, or shows the error panel when coins do not suffice.
    void Buy();
    void CancelBtn();
    /// Opens the video-reward store, which returns here when closed.
    void WatchVideo();
    /// Closes the store: gameplay camera and controls back.
    void Close();

    const platform::OperationTable* operations() const override;

  private:
    void step(int by);
    void showItem();
    void ShowPrice();
    void ResetItems();
    void offerGunSwitch();
    bool owns(int item) const;
    int itemPrice(int item) const;
};

}  // namespace game
