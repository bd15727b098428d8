/*
 * Builds the gun store, the in-game shop and the video store on one canvas of their own, and ties
 * them to the HUD. addGameplayStores reads the configuration once and calls one builder per store;
 * each builder makes the widgets, hands their addresses to the store's component and lets the
 * buttons call back into it. The components are held by reference in these callbacks, so they must
 * live as long as the buttons. The order of the calls matters: the video store needs the gun
 * store's panel, and the gun store is given the video panel only once that exists.
 */
#include "scenes/frontend/GameplayStores.h"

#include <string>

#include "game/frontend/MenuNavigation.h"
#include "game/frontend/ScreenShapePlacement.h"
#include "game/frontend/ShortcutKey.h"
#include "game/state/GameControl.h"
#include "game/stores/CoinsLabel.h"
#include "game/stores/GamePlayStore.h"
#include "game/stores/Store.h"
#include "game/stores/WatchVideoStore.h"
#include "game/ui/GameUI.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LaunchSettings.h"
#include "scenes/SceneKit.h"
#include "scenes/frontend/FrontEndAssets.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/prefabs/GunModels.h"

namespace scenes {

using namespace screens;
using platform::GameObject;
using platform::Vector3;
using platform::ui::TextAnchor;

namespace {

// The weapon viewer stands high above the city, where nothing else is in its view.
const Vector3 kViewer{0.0f, 900.0f, 0.0f};

// The largest a gun on show may be along its barrel and upright, in metres.
constexpr float kGunPreviewLength = 1.8f;
constexpr float kGunPreviewHeight = 0.8f;

// The HUD's store buttons: a column on the left edge under the mini-map (which ends 310
// units below the top), clear of the thumb controls below them on a touch screen.
const platform::Vector2 kHudButton{140.0f, 56.0f};
// Above the HUD's canvas, below the advert overlays.
constexpr int kStoreSortOrder = 10;

// Anchors and pivot all lie in the upper left corner, so the position runs from the parent's
// corner to the button's corner. Row 0 starts at -326, which is 16 units under the mini-map, and
// row 1 at -390; with buttons 56 high, a step of 64 leaves a gap of 8.
void pinBelowMiniMap(GameObject& button, int row) {
    auto* rect = button.GetComponent<platform::ui::RectTransform>();
    rect->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {16.0f, -326.0f - 64.0f * static_cast<float>(row)};
}

platform::ui::Text& coinsLine(GameObject& parent, const FrontEndConfig& config,
                              platform::Vector2 centre) {
    // The caption is aligned right and the number left, so they meet near `centre` and the number
    // grows away from the caption. Only the number's label is returned, for the caller to hand to
    // whatever keeps it current.
    addLabel(parent, "CoinsCaption", config.text("coins"), centre - platform::Vector2(90, 0),
             {160, 44}, 26, look::kMuted, TextAnchor::MiddleRight);
    return addLabel(parent, "Coins", "0", centre + platform::Vector2(80, 0), {160, 44}, 32,
                    look::kCoins, TextAnchor::MiddleLeft);
}

// A dialog on a shade over `parent`, hidden, with a message and one button.
GameObject& addMessage(GameObject& parent, const std::string& name, const std::string& text,
                       const std::string& buttonName, const std::string& caption,
                       std::function<void(const std::string&)> onClick,
                       platform::Color color = look::kSecondary) {
    // The dialog is a child of the shade, so switching the shade on or off does the same for the
    // message and its button. That is why the shade is what the caller gets and passes to its
    // store.
    GameObject& shade = addCover(parent, name, look::kShade);
    GameObject& dialog = addPanel(shade, name + "Dialog", {0, 0}, {600, 260}, look::kDialog);
    addLabel(dialog, name + "Text", text, {0, 50}, {540, 110}, 30);
    addTextButton(dialog, buttonName, caption, {0, -70}, {240, 64}, std::move(onClick), color, 26);
    shade.SetActive(false);
    return shade;
}

// The items on show in front of the weapon camera: the five guns and three ammunition crates,
// resting out of view to the right until they are shown.
void addItemModels(platform::World& world, game::Store& store, GameObject& viewer) {
    // Eight matches the built-in gunStoreItems, whose number the configuration file cannot change.
    // Index i means the same item in ItemsPos, Items, ItemName and price, so the models must
    // follow the order of the configured items.
    for (int i = 0; i < 8; ++i) {
        GameObject& rest = world.CreateGameObject("ItemRest" + std::to_string(i));
        rest.transform().SetParent(&viewer.transform(), false);
        rest.transform().setLocalPosition({6.0f, 0.0f, 3.0f});
        rest.transform().setLocalRotation(platform::Euler(0.0f, 90.0f, 0.0f));
        store.ItemsPos.push_back(&rest.transform());
        GameObject* model = nullptr;
        if (i < kGunCount) {
            // Side on, 3 m from the camera: as large as the view right of the information
            // column holds while the gun turns.
            model = buildGunPreview(world, i, kGunPreviewLength, kGunPreviewHeight);
        } else {
            // The crates grow with the number of rounds they stand for: with five guns, items 5, 6
            // and 7 get sizes of 0.35, 0.47 and 0.59, and a width of 1.6 times that.
            const float size = 0.35f + 0.12f * static_cast<float>(i - kGunCount);
            model = &addBlock(world, "AmmoCrate" + std::to_string(i), {}, {size * 1.6f, size, size},
                              {0.35f, 0.42f, 0.22f, 1.0f});
            // The crate is moved after it is made, first to its resting place below, so it must
            // not count as static.
            model->GetComponent<platform::MeshRenderer>()->isStatic = false;
            // The band is slightly wider and deeper than the crate, 1.62 against 1.6 and 1.02
            // against 1, so that it stands out from the sides and does not share their surfaces,
            // which would flicker.
            addBlock(world, "CrateBand" + std::to_string(i), {},
                     {size * 1.62f, size * 0.2f, size * 1.02f}, look::kAccent)
                .transform()
                .SetParent(&model->transform(), false);
        }
        if (model) {
            model->transform().SetParent(&viewer.transform(), false);
            // Takes the world pose of the resting place, so that the model starts exactly where
            // its entry in ItemsPos points.
            model->transform().SetPositionAndRotation(rest.transform().position(),
                                                      rest.transform().rotation());
        }
        // The slot is filled even when there is no model, since leaving it out would shift every
        // later item against its name and price.
        store.Items.push_back(model);
    }
}

// The store's component sits on `panel` itself, unlike those of the other two stores, and this
// function leaves the panel active; addGameplayStores hides it once everything is connected.
game::Store& addGunStore(GameObject& canvas, game::GameUI& ui, platform::TouchController& touch,
                         GameObject& mainCamera, const FrontEndConfig& config, GameObject& panel) {
    platform::World& world = canvas.world();
    auto& store = panel.AddComponent<game::Store>();
    // Names and prices are added in step, so one index finds both.
    for (const StoreItemConfig& item : config.gunStoreItems) {
        store.ItemName.push_back(item.name);
        store.price.push_back(item.price);
    }
    GameObject& viewer = world.CreateGameObject("WeaponViewer");
    viewer.transform().setPosition(kViewer);
    GameObject& weaponCamera = world.CreateGameObject("WeaponCamera", &viewer.transform());
    auto& camera = weaponCamera.AddComponent<platform::Camera>();
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    // A light slate, so that the dark guns stand out against it.
    camera.backgroundColor = {0.34f, 0.38f, 0.46f, 1.0f};
    camera.fieldOfView = 40.0f;
    // Off from the start, so that the weapon viewer does not draw during play. The store gets this
    // camera and the main one, and with them what it needs to change views.
    weaponCamera.SetActive(false);
    GameObject& target = world.CreateGameObject("ItemTarget", &viewer.transform());
    // Right of the middle, clear of the information column on the left; on a phone held
    // upright, above that column, as the view is too narrow beside it.
    auto& placement = target.AddComponent<game::ScreenShapePlacement>();
    placement.landscape = {0.75f, -0.1f, 3.0f};
    placement.portrait = {0.0f, 1.1f, 6.5f};
    // The target starts at the landscape place; the placement component holds both places for the
    // two screen shapes.
    target.transform().setLocalPosition(placement.landscape);
    addItemModels(world, store, viewer);
    store.targetPos = &target.transform();
    store.MainCamera = &mainCamera;
    store.weaponCamera = &weaponCamera;
    // One panel fills both of these fields, so hiding or showing either affects the whole gun
    // store.
    store.weaponMenu = &panel;
    store.gunStor = &panel;
    store.MainControl = ui.panels.mainPannel;
    store.touchControl = &touch;

    GameObject& top = addPanel(panel, "GunStoreTop", {0, 318}, {1280, 84}, look::kPanel);
    spanEdge(top, 1.0f);
    addLabel(top, "GunStoreTitle", config.text("gunStoreTitle"), {-400, 0}, {400, 60}, 38,
             look::kText, TextAnchor::MiddleLeft);
    store.totalCoins = &coinsLine(top, config, {120, 0});
    addLabel(top, "AmmoCaption", config.text("ammo"), {350, 0}, {140, 44}, 26, look::kMuted,
             TextAnchor::MiddleRight);
    store.ammo = &addLabel(top, "StoreAmmo", "0", {500, 0}, {140, 44}, 32, look::kText,
                           TextAnchor::MiddleLeft);

    GameObject& info = addPanel(panel, "GunStoreInfo", {-380, -20}, {440, 460}, look::kPanel);
    store.item_name = &addLabel(info, "ItemName", "", {0, 170}, {400, 60}, 36);
    // Shares its place with the buy button made further down, so the two are meant to take turns:
    // the store holds the button and the label comes into view when the button is hidden.
    addLabel(info, "OwnedLabel", config.text("owned"), {0, -40}, {360, 70}, 32, look::kGood);
    GameObject& pricePanel =
        addPanel(info, "StorePricePanel", {0, 60}, {360, 70}, {0, 0, 0, 0.35f});
    addLabel(pricePanel, "StorePriceCaption", config.text("price"), {-70, 0}, {150, 50}, 26,
             look::kMuted);
    store.priceText = &addLabel(pricePanel, "StorePrice", "0", {70, 0}, {160, 50}, 34, look::kCoins,
                                TextAnchor::MiddleLeft);
    store.pricePannel = &pricePanel;
    // Wraps a store method without arguments as a click handler and drops the name that comes with
    // the click. The method pointer is copied into the handler, because `op` and its argument are
    // gone when the click comes.
    auto op = [&store](void (game::Store::*method)()) {
        return [&store, method](const std::string&) { (store.*method)(); };
    };
    store.buyButton = &addTextButton(info, "btnBuyItem", config.text("buy"), {0, -40}, {360, 76},
                                     op(&game::Store::Buy), look::kGood);
    addTextButton(info, "btnPrevItem", config.text("previous"), {-100, -140}, {170, 64},
                  op(&game::Store::PreviousButton), look::kSecondary, 26);
    addTextButton(info, "btnNextItem", config.text("next"), {100, -140}, {170, 64},
                  op(&game::Store::nextButton), look::kSecondary, 26);
    pinToEdge(addTextButton(panel, "btnStoreVideo", config.text("videoCoins"), {380, -300},
                            {300, 64}, op(&game::Store::WatchVideo), look::kSecondary, 26),
              0.0f);
    pinToEdge(addTextButton(panel, "btnCloseStore", config.text("close"), {-480, -300}, {220, 64},
                            op(&game::Store::Close), look::kAccent, 26),
              0.0f);
    // Made after the store's other widgets, so that the message lies over them.
    store.errorPannel =
        &addMessage(panel, "StoreErrorPanel", config.text("notEnoughCoins"), "btnStoreCancel",
                    config.text("cancel"), op(&game::Store::CancelBtn));
    auto& navigation = panel.AddComponent<game::MenuNavigation>();
    // These must be the names given to the buttons above. The message's button stands before the
    // store's own close button, as the message lies on top.
    navigation.backButtons = {"btnStoreCancel", "btnCloseStore"};

    ui.store = &store;
    ui.panels.GunShopPannel = &panel;
    return store;
}

game::GamePlayStore& addShop(GameObject& canvas, game::GameUI& ui, const FrontEndConfig& config) {
    GameObject& panel = addCover(canvas, "GamePlayStore", look::kShade);
    // The shop's component lives beside its hidden panel, so that it starts with the play and
    // the coin balance shows from the first frame, not from the first visit to the shop.
    auto& shop =
        canvas.world().CreateGameObject("GamePlayStoreControl").AddComponent<game::GamePlayStore>();
    shop.gameplayStore = &panel;
    shop.mainPannel = ui.panels.mainPannel;
    shop.ammoText = ui.panels.AmmoText;
    shop.moneyText = ui.panels.money;
    // Asks the HUD at the time of the call and does not store an answer, so `ui` must live as long
    // as the shop.
    shop.carriedAmmoIsLive = [&ui] { return ui.holdsCarriedAmmo(); };
    shop.healthRefills = config.healthRefills;
    shop.quickRefill = config.quickRefill;
    // Sends a fixed handler name, whatever the button itself is called. This lets button names
    // stay distinct on the canvas while the shop sees its own: btnShopClose sends "btnClose" and
    // btnShopVideo sends "btnWatchVideo". The name is copied into the handler, since it must
    // outlast this function.
    auto by = [&shop](const std::string& handlerName) {
        return [&shop, handlerName](const std::string&) { shop.BtnClick(handlerName); };
    };

    GameObject& box = addPanel(panel, "ShopBox", {0, 0}, {1040, 600}, look::kDialog);
    addLabel(box, "ShopTitle", config.text("shopTitle"), {-300, 250}, {360, 60}, 42, look::kText,
             TextAnchor::MiddleLeft);
    platform::ui::Text& coins = coinsLine(box, config, {300, 250});
    // The shop's own moneyText is the HUD's label, so this second balance gets a component of its
    // own on the label.
    coins.gameObject().AddComponent<game::CoinsLabel>().label = &coins;

    addLabel(box, "ShopAmmoCaption", config.text("shopAmmo"), {-260, 175}, {440, 44}, 30,
             look::kMuted);
    // The four lists filled here grow together, and the position in them is the number that
    // itemBtnClick receives. Rows lie 100 units apart, at y 95, -5 and -105 for three packs.
    for (std::size_t i = 0; i < config.ammoPacks.size(); ++i) {
        const float y = 95.0f - 100.0f * static_cast<float>(i);
        shop.priceItem.push_back(config.ammoPacks[i].price);
        shop.itemStrength.push_back(config.ammoPacks[i].ammo);
        // The handler keeps its own copy of the number, since the loop variable is gone by the
        // time of a click.
        const int pack = static_cast<int>(i);
        GameObject& button = addTextButton(
            box, "btnPack" + std::to_string(i), "", {-260, y}, {440, 84},
            [&shop, pack](const std::string&) { shop.itemBtnClick(pack); }, look::kSecondary);
        // The pack labels start empty; the shop reaches them through these lists, at the same
        // index as the price and the rounds.
        shop.strenthTextList.push_back(&addLabel(button, "PackAmmo" + std::to_string(i), "",
                                                 {-70, 0}, {260, 60}, 28, look::kText,
                                                 TextAnchor::MiddleLeft));
        shop.priceText.push_back(&addLabel(button, "PackPrice" + std::to_string(i), "", {150, 0},
                                           {120, 60}, 30, look::kCoins, TextAnchor::MiddleRight));
    }

    addLabel(box, "ShopHealthCaption", config.text("shopHealth"), {260, 175}, {440, 44}, 30,
             look::kMuted);
    // Captions belong to positions and not to refill names, so their order must follow that of
    // healthRefills. The loop stops at the end of the shorter list.
    const char* const refillTexts[] = {"healthQuarter", "healthHalf", "healthFull"};
    for (std::size_t i = 0; i < shop.healthRefills.size() && i < std::size(refillTexts); ++i) {
        const game::HealthRefill& refill = shop.healthRefills[i];
        const float y = 95.0f - 100.0f * static_cast<float>(i);
        // The refill's name is used as the button's name, and the handler passes on the name it is
        // given, so it works as a key and never appears as a caption. It must stay one that
        // HealthitemBtnClick knows.
        GameObject& button = addTextButton(
            box, refill.name, "", {260, y}, {440, 84},
            [&shop](const std::string& name) { shop.HealthitemBtnClick(name); }, look::kGood);
        addLabel(button, refill.name + "Text", config.text(refillTexts[i]), {-70, 0}, {260, 60}, 28,
                 look::kText, TextAnchor::MiddleLeft);
        // Written once from the configured price, unlike the pack prices, whose labels the shop
        // holds.
        addLabel(button, refill.name + "Price", std::to_string(refill.price), {150, 0}, {120, 60},
                 30, look::kCoins, TextAnchor::MiddleRight);
    }
    addTextButton(box, "btnShopVideo", config.text("watchVideoFor50"), {-260, -230}, {440, 70},
                  by("btnWatchVideo"), look::kSecondary, 24);
    addTextButton(box, "btnShopClose", config.text("close"), {260, -230}, {440, 70}, by("btnClose"),
                  look::kAccent, 26);

    // The three messages are children of the whole panel and not of the box, and are made after
    // it, so that their shades cover the box too.
    shop.notEnoghMoneyPannel = &addMessage(panel, "ShopNoMoney", config.text("notEnoughCoins"),
                                           "btnNotNow", config.text("notNow"), by("btnNotNow"));
    shop.playerHeatlhNofiy = &addMessage(panel, "ShopHealthFine", config.text("healthFine"),
                                         "btnOk", config.text("ok"), by("btnOk"));
    shop.purchaseMsg =
        &addMessage(panel, "ShopPurchased", config.text("purchaseDone"), "btnContinue",
                    config.text("continueShopping"), by("btnContinue"), look::kGood);
    auto& navigation = panel.AddComponent<game::MenuNavigation>();
    navigation.backButtons = {"btnNotNow", "btnOk", "btnContinue", "btnShopClose"};
    // Hidden only after everything on it is built. The shop can still be reached, because its
    // component is on another object and its opening button is on the HUD.
    panel.SetActive(false);

    // On the main panel the button is shown and hidden together with the HUD; without one it goes
    // on the store canvas.
    GameObject& main = ui.panels.mainPannel ? *ui.panels.mainPannel : canvas;
    pinBelowMiniMap(
        addTextButton(
            main, "btnInGamePannel", config.text("shopTitle"), {0, 0}, kHudButton,
            [&shop](const std::string& name) { shop.BtnClick(name); }, look::kAccent, 24),
        0);
    return shop;
}

game::WatchVideoStore& addVideoStore(GameObject& canvas, game::GameUI& ui,
                                     const FrontEndConfig& config, GameObject& gunStorePanel) {
    GameObject& panel = addCover(canvas, "VideoStore", look::kShade);
    // On the store canvas, which is up from the start, not on the hidden panel: the store's
    // start-up clears the flag the gun store raises when it opens the panel, and a start-up
    // put off until the first showing cleared it just after the gun store had raised it, so
    // closing the panel left the weapon viewer's picture under the HUD.
    auto& store = canvas.AddComponent<game::WatchVideoStore>();
    store.videoStore = &panel;
    store.mainPannel = ui.panels.mainPannel;
    store.gunStore = &gunStorePanel;
    store.gameplayMoney = ui.panels.money;
    // As in the shop, the handler sends a fixed name: btnVideoClose sends "btnCancel", for
    // example.
    auto by = [&store](const std::string& handlerName) {
        return [&store, handlerName](const std::string&) { store.BtnClick(handlerName); };
    };
    GameObject& box = addPanel(panel, "VideoBox", {0, 0}, {900, 600}, look::kDialog);
    addLabel(box, "VideoTitle", config.text("videoStoreTitle"), {-150, 250}, {560, 60}, 36,
             look::kText, TextAnchor::MiddleLeft);
    store.money = &coinsLine(box, config, {280, 250});
    // kOffers must not exceed the four entries of videoOffers, which are read here without a
    // bounds check. Rows are 90 high and 105 apart, at y 150, 45, -60 and -165, which leaves gaps
    // of 15.
    for (int i = 0; i < game::WatchVideoStore::kOffers; ++i) {
        const VideoOfferConfig& offer = config.videoOffers[static_cast<std::size_t>(i)];
        // Some members are arrays set by index and others are lists that grow, so the offers must
        // be handled in order for offer i to have the same index in all of them.
        store.numberOfvideo[static_cast<std::size_t>(i)] = offer.videos;
        store.reward.push_back(offer.reward);
        const float y = 150.0f - 105.0f * static_cast<float>(i);
        // Names count from 1 while the arrays count from 0: the offer at index 0 has the button
        // "watc1", and that same name goes to BtnClick.
        const std::string n = std::to_string(i + 1);
        GameObject& row = addPanel(box, "Offer" + n, {0, y}, {820, 90}, look::kPanel);
        store.rewardText.push_back(
            &addLabel(row, "OfferReward" + n, "", {-300, 0}, {180, 60}, 36, look::kCoins));
        // This label, the slash and the next number read as one line, such as "1 / 5". The first
        // is aligned right and the last left, so both stay close to the slash whatever their
        // width.
        store.watchvideoCount[static_cast<std::size_t>(i)] =
            &addLabel(row, "OfferCount" + n, "0", {-110, 0}, {80, 60}, 32, look::kText,
                      TextAnchor::MiddleRight);
        addLabel(row, "OfferOf" + n, "/", {-55, 0}, {30, 60}, 32, look::kMuted);
        store.TotalWatchVideoText[static_cast<std::size_t>(i)] = &addLabel(
            row, "OfferNeeded" + n, "0", {0, 0}, {80, 60}, 32, look::kText, TextAnchor::MiddleLeft);
        addTextButton(row, "watc" + n, config.text("watch"), {290, 0}, {220, 70}, by("watc" + n),
                      look::kGood, 26);
    }
    addTextButton(box, "btnVideoClose", config.text("close"), {0, -250}, {260, 64}, by("btnCancel"),
                  look::kAccent, 26);
    store.erroPanel = &addMessage(panel, "VideoErrorPanel", config.text("noNetwork"), "btnErrorOk",
                                  config.text("ok"), by("btnErrorOk"));
    auto& navigation = panel.AddComponent<game::MenuNavigation>();
    navigation.backButtons = {"btnErrorOk", "btnVideoClose"};
    panel.SetActive(false);

    GameObject& main = ui.panels.mainPannel ? *ui.panels.mainPannel : canvas;
    // Row 1 puts the button directly below the shop's, which is in row 0.
    pinBelowMiniMap(addTextButton(main, "BtnWatchVideoPannel", config.text("videoCoins"), {0, 0},
                                  kHudButton, by("BtnWatchVideoPannel"), look::kSecondary, 22),
                    1);
    return store;
}

}  // namespace

GameplayStores addGameplayStores(GameObject& canvas, game::GameUI& ui,
                                 platform::TouchController& touch, GameObject& mainCamera) {
    // Lives only as long as this function, so whatever the stores need later has to be handed over
    // while they are built.
    const FrontEndConfig config = frontEndConfig(canvas.world());
    // The stores are whole-screen layouts like the menus: their own canvas keeps all of the
    // 1280 × 720 design on screens of any shape, where the HUD's canvas keeps pixel sizes.
    GameObject& storeCanvas = addScreenCanvas(canvas.world(), "StoreCanvas", kStoreSortOrder);
    // Fully transparent, unlike the shaded panels of the other stores, so that the weapon camera's
    // picture shows behind the gun store's widgets.
    GameObject& gunPanel = addCover(storeCanvas, "GunStorePanel", {0, 0, 0, 0});
    game::Store& gunStore = addGunStore(storeCanvas, ui, touch, mainCamera, config, gunPanel);
    game::GamePlayStore& shop = addShop(storeCanvas, ui, config);
    game::WatchVideoStore& videoStore = addVideoStore(storeCanvas, ui, config, gunPanel);
    // This link closes the circle between the two stores and can only be made now: the video store
    // needed the gun store's panel first.
    gunStore.WatchVideoPannel = videoStore.videoStore;
    // The other two builders hide their own panels; this one is created here and is hidden here,
    // after the last store that refers to it is built.
    gunPanel.SetActive(false);

    // The HUD's gun-shop button is the prompt at a shop; G or Y presses it too. On a touch
    // screen the player taps it, so its text names no key there.
    const auto* launch = canvas.world().services().find<LaunchSettings>();
    // Without launch settings the screen is treated as one without touch, so the prompt names its
    // keys.
    const bool touchScreen =
        launch && launch->inputMode == static_cast<int>(game::ControlMode::touch);
    // A HUD without a gun-shop button gets no shortcut either.
    if (GameObject* prompt = ui.panels.ShopButton.get()) {
        auto& shortcut = canvas.AddComponent<game::ShortcutKey>();
        // The component sits on the HUD's canvas and knows the button by its name, so it must get
        // the name the button really has.
        shortcut.buttonName = prompt->name();
        // On a touch screen, or when the label is not found, the shortcut is still added, but its
        // captions stay unset and the button keeps the text it was built with.
        if (auto* caption = prompt->transform().Find("btnGunShopLabel"); caption && !touchScreen) {
            if (auto* text = caption->gameObject().GetComponent<platform::ui::Text>()) {
                // Shows the keyboard text from the start; the shortcut gets the label together
                // with both wordings.
                text->text = config.text("gunShopPrompt");
                shortcut.caption = text;
                shortcut.keyboardCaption = config.text("gunShopPrompt");
                shortcut.gamepadCaption = config.text("gunShopPromptGamepad");
            }
        }
    }
    return {gunStore, gunPanel, shop, videoStore};
}

}  // namespace scenes
