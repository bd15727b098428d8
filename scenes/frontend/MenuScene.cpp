/*
 * Puts the main menu together: the city as a backdrop, a row of character models with a viewpoint
 * for each, and a canvas with the menu column, the character selection and the dialogs. The world
 * and the models come first, then the camera, then the canvas. The panel helpers create their
 * widgets and also store the addresses of those that change later in MainMenu, ObjectSelection or
 * RatingPrompt. Menu buttons report their name to BtnClick, while the buying and browsing buttons
 * call ObjectSelection methods directly. Creation order on the canvas matters, because later
 * panels cover earlier ones.
 */
#include <string>
#include <string_view>

#include <string_view>
#include "game/ads/HuaweiManagerSetup.h"
#include "game/cameras/MainMenuCamera.h"
#include "game/frontend/ColumnLayout.h"
#include "game/frontend/FullScreenOption.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuNavigation.h"
#include "game/frontend/RatingPrompt.h"
#include "game/frontend/Scenery.h"
#include "game/frontend/ScreenShapePlacement.h"
#include "game/frontend/SoundMangerSetup.h"
#include "game/frontend/SystemMemoryManager.h"
#include "game/stores/ObjectSelection.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/SceneKit.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/effects/ParticleLooksFile.h"
#include "scenes/frontend/FrontEndAssets.h"

#include "scenes/frontend/FrontEndScenes.h"
#include "scenes/frontend/LoadingPanel.h"
#include "scenes/frontend/MenuScenery.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/CharacterLook.h"

namespace scenes {

using namespace screens;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Where the characters line up: the south side of the plaza, facing south across it, with
// the fountain and the towers behind them.
struct Stage {
    Vector3 first;  ///< the first character's feet
    Vector3 step;   ///< from one character to the next
    float yaw;      ///< the way they face
};

// Takes the first plaza in the plan's block order; a plan without one falls back to the player's
// spawn point, so there is a stage either way.
Stage stageOf(const CityPlan& plan) {
    for (const BlockPlan& block : plan.blocks) {
        if (block.kind == BlockKind::Plaza) {
            const Vector3 mid = block.interior.center(plan.config.kerbHeight);
            // The offset of -5.25 with steps of 3.5 centres a row of four: they stand at -5.25,
            // -1.75, 1.75 and 5.25 from the plaza's middle. Another number of characters needs
            // another offset.
            return {mid + Vector3(-5.25f, 0.0f, -11.0f), {3.5f, 0.0f, 0.0f}, 180.0f};
        }
    }
    const SpawnPoint& start = plan.spawns.player;
    // The row starts on the spawn point and runs at a right angle to the way the characters face:
    // with a yaw of 0 they face +Z and the step is 3.5 along +X.
    return {start.position, platform::Euler(0, start.yaw + 90.0f, 0) * Vector3(0, 0, 3.5f),
            start.yaw};
}

// The character models on the stage and a viewpoint in front of each that puts its
// character right of the screen's middle, clear of the menu column.
void addCharacters(platform::World& world, const Stage& stage, game::ObjectSelection& selection) {
    const auto& looks = playerLooks();
    const platform::Quaternion facing = platform::Euler(0.0f, stage.yaw, 0.0f);
    // With the plaza's yaw of 180 this is (0, 0, -1), so the viewpoints lie on the -Z side of the
    // row.
    const Vector3 forward = facing * Vector3(0, 0, 1);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const Vector3 feet = stage.first + stage.step * static_cast<float>(i);
        CharacterBody body = buildCharacterBody(world, looks[i], BodyKind::player);
        // The models are built as player bodies; without a player's tag, a look-up by tag does not
        // take one of them for the player.
        body.root->setTag("Untagged");
        body.root->transform().SetPositionAndRotation(feet, facing);
        // A kinematic body is not moved by gravity or collisions, so the model stays where it was
        // placed.
        body.rigidbody->setIsKinematic(true);
        // The first character alone is shown, which matches the camera's start at the first
        // viewpoint.
        body.root->SetActive(i == 0);
        // `character` and `camePosList` each grow by one in a pass, so the same index names a
        // model and its viewpoint. Skipping an entry in one list alone would pair them wrongly.
        selection.character.push_back(body.root);

        const Vector3 eye = feet + forward * 3.6f + Vector3(0, 1.55f, 0);
        const Vector3 lookDirection = -forward;
        const Vector3 cameraRight = glm::cross(Vector3(0, 1, 0), lookDirection);
        // Aiming to the left of the character moves it right on the screen. With feet at the
        // origin and a yaw of 180, the eye is at (0, 1.55, -3.6), the camera's right is +X and the
        // aim is (-1.15, 1.1, 0), about 18 degrees off the character.
        const Vector3 aim = feet + Vector3(0, 1.1f, 0) - cameraRight * 1.15f;
        GameObject& view = world.CreateGameObject("ViewPoint" + std::to_string(i));
        // A phone held upright is too narrow to stand the character beside the middle: there
        // the view steps back and frames it whole in the middle, right of the menu column.
        const Vector3 uprightEye = feet + forward * 6.0f + Vector3(0, 1.4f, 0);
        // No sideways shift here, so the character stays in the middle.
        const Vector3 uprightAim = feet + Vector3(0, 0.95f, 0);
        auto& placement = view.AddComponent<game::ScreenShapePlacement>();
        placement.landscape = eye;
        placement.portrait = uprightEye;
        placement.placesRotation = true;
        placement.landscapeRotation = platform::LookRotation(aim - eye);
        placement.portraitRotation = platform::LookRotation(uprightAim - uprightEye);
        // The landscape pose is set at once because buildMenuScene copies the first viewpoint's
        // position and rotation to the camera while the scene is still being built.
        view.transform().SetPositionAndRotation(eye, placement.landscapeRotation);
        selection.camePosList.push_back(&view.transform());
    }
}

// What the panel helpers share. It holds references only, and `config` is a local of
// buildMenuScene, so a click handler must not keep the struct or the config; handlers capture the
// component they need instead.
struct MenuParts {
    game::MainMenu& menu;
    game::ObjectSelection& selection;
    const FrontEndConfig& config;
};

// Returns the quit button, which also ends the run.
GameObject& addMainPanel(GameObject& canvas, MenuParts parts) {
    GameObject& panel =
        addPanel(canvas, "MainMenuPanel", {-420.0f, 0.0f}, {400.0f, 640.0f}, look::kPanel);
    parts.menu.mainMenu = &panel;
    addLabel(panel, "Title", parts.config.text("title"), {0.0f, 250.0f}, {380.0f, 70.0f}, 50.0f);
    addPanel(panel, "TitleStripe", {0.0f, 205.0f}, {240.0f, 5.0f}, look::kAccent);
    // Binds to the menu itself, not to `parts`, which is a by-value parameter and ends with this
    // call while the handler lives on.
    auto click = [&menu = parts.menu](const std::string& name) { menu.BtnClick(name); };
    struct Entry {
        const char* name;
        const char* text;
        platform::Color color;
    };
    // Continue comes first, where a returning player looks; a first run has nothing to
    // continue and the menu hides it, and the column closes up under the title.
    GameObject& column = canvas.world().CreateGameObject("MenuButtons", &panel.transform());
    // Stretched over the panel, the column lets its buttons be placed in the panel's own
    // coordinates.
    column.AddComponent<platform::ui::RectTransform>().stretch();
    auto& layout = column.AddComponent<game::ColumnLayout>();
    layout.top = 120.0f;
    layout.spacing = 92.0f;
    const Entry entries[] = {{"PlayPrevious", "continue", look::kAccent},
                             {"btnPlay", "play", look::kAccent},
                             {"btnSetting", "settings", look::kSecondary},
                             {"btnRateUs", "rateUs", look::kSecondary},
                             {"btnQuit", "quit", look::kSecondary}};
    // Placed in the column from the start too, so the keys' first choice is the top button.
    float y = layout.top;
    GameObject* last = nullptr;
    for (const Entry& entry : entries) {
        last = &addTextButton(column, entry.name, parts.config.text(entry.text), {0.0f, y},
                              {320.0f, 72.0f}, click, entry.color);
        // The string_view compares the characters; == on two `const char*` would compare
        // addresses.
        if (std::string_view(entry.name) == "PlayPrevious") {
            parts.menu.continueButton = last;
        }
        y -= layout.spacing;
    }
    // The last entry has to stay "btnQuit", since the caller attaches the quitting to whichever
    // button is returned.
    return *last;
}

void addLostDataDialog(GameObject& canvas, MenuParts parts) {
    GameObject& shade = addCover(canvas, "LostDataPanel", look::kShade);
    // The menu is given the shade, not the dialog inside it, so switching this one object shows or
    // hides both.
    parts.menu.lostDataPannel = &shade;
    GameObject& dialog = addPanel(shade, "LostDataDialog", {0, 0}, {640.0f, 340.0f}, look::kDialog);
    addLabel(dialog, "LostDataTitle", parts.config.text("lostDataTitle"), {0, 110}, {600, 50}, 38);
    addLabel(dialog, "LostDataBody", parts.config.text("lostDataBody"), {0, 25}, {560, 100}, 26,
             look::kMuted);
    auto click = [&menu = parts.menu](const std::string& name) { menu.BtnClick(name); };
    addTextButton(dialog, "btnYes", parts.config.text("yes"), {-150, -105}, {260, 68}, click,
                  look::kDanger, 26);
    addTextButton(dialog, "btnNo", parts.config.text("no"), {150, -105}, {260, 68}, click,
                  look::kSecondary, 26);
    shade.SetActive(false);
}

void addSettingsPanel(GameObject& canvas, MenuParts parts) {
    const FrontEndConfig& config = parts.config;
    // A dialog over a shade, as the other dialogs are: the shade keeps the pointer and the
    // keyboard selection off what lies behind (the menu and the promotion badge).
    GameObject& shade = addCover(canvas, "SettingPanel", look::kShade);
    parts.menu.settingPannel = &shade;
    GameObject& panel = addPanel(shade, "SettingDialog", {0, 0}, {720.0f, 560.0f}, look::kDialog);
    addLabel(panel, "SettingsTitle", config.text("settingsTitle"), {0, 230}, {680, 60}, 44);
    addLabel(panel, "QualityCaption", config.text("quality"), {0, 150}, {680, 40}, 28,
             look::kMuted);
    auto click = [&menu = parts.menu](const std::string& name) { menu.BtnClick(name); };
    addTextButton(panel, "LowQuality", config.text("low"), {-220, 90}, {200, 64}, click,
                  look::kSecondary, 26);
    addTextButton(panel, "MidQuality", config.text("middle"), {0, 90}, {200, 64}, click,
                  look::kSecondary, 26);
    addTextButton(panel, "HighQuality", config.text("high"), {220, 90}, {200, 64}, click,
                  look::kSecondary, 26);
    addQualityReadout(panel, {0, 40});
    addLabel(panel, "VolumeCaption", config.text("volume"), {0, -10}, {680, 40}, 28, look::kMuted);
    // Fully transparent: the panel only provides the rectangle that the slider occupies.
    GameObject& volume = addPanel(panel, "VolumeSlider", {0, -60}, {520, 36}, {0, 0, 0, 0});
    auto& slider = volume.AddComponent<platform::ui::Slider>();
    slider.setRange(0.0f, 1.0f);
    // Puts the handle at full volume without telling listeners, so building the panel does not
    // count as the player changing the volume.
    slider.SetValueWithoutNotify(1.0f);
    slider.fillColor = look::kAccent;
    parts.menu.soundBar = &slider;
    addLabel(panel, "MemoryCaption", config.text("memory"), {-90, -125}, {400, 40}, 24,
             look::kMuted, platform::ui::TextAnchor::MiddleRight);
    // Starts empty; the text is to be written through this pointer.
    parts.menu.systemMemory = &addLabel(panel, "SystemMemory", "", {220, -125}, {200, 40}, 24,
                                        look::kCoins, platform::ui::TextAnchor::MiddleLeft);
    addFrameRateLabel(panel, {0, -170});
    // This button bypasses BtnClick and opens the platform's own settings screen. It captures the
    // world, which the handler needs later, not the `parts` parameter.
    addTextButton(
        panel, "btnDesktopSettings", config.text("moreSettings"), {-150, -230}, {260, 64},
        [&world = canvas.world()](const std::string&) { platform::Settings::openScreenOf(world); },
        look::kSecondary, 26);
    addTextButton(panel, "btnBackSetting", config.text("back"), {150, -230}, {260, 64}, click,
                  look::kAccent, 26);
    shade.SetActive(false);
}

void addSelectionPanel(GameObject& canvas, MenuParts parts) {
    const FrontEndConfig& config = parts.config;
    game::ObjectSelection& selection = parts.selection;
    // Transparent, so the character on the stage shows between the top and bottom bars.
    GameObject& panel = addCover(canvas, "SelectionPanel", {0, 0, 0, 0});
    parts.menu.selectionPannel = &panel;
    GameObject& top = addPanel(panel, "SelectionTop", {0, 318}, {1280, 84}, look::kPanel);
    spanEdge(top, 1.0f);
    addLabel(top, "SelectionTitle", config.text("chooseCharacter"), {-260, 0}, {700, 60}, 36,
             look::kText, platform::ui::TextAnchor::MiddleLeft);
    addLabel(top, "CoinsCaption", config.text("coins"), {300, 0}, {200, 50}, 28, look::kMuted,
             platform::ui::TextAnchor::MiddleRight);
    selection.totalCoins = &addLabel(top, "TotalCoins", "0", {500, 0}, {180, 50}, 36, look::kCoins,
                                     platform::ui::TextAnchor::MiddleLeft);

    // Turns an ObjectSelection method without arguments into a click handler that ignores the
    // button's name. The method pointer is copied into the handler, so it does not depend on this
    // local.
    auto op = [&selection](void (game::ObjectSelection::*method)()) {
        return [&selection, method](const std::string&) { (selection.*method)(); };
    };
    selection.BtnPrevious =
        &addTextButton(panel, "BtnPrevious", config.text("previous"), {-560, -40}, {140, 90},
                       op(&game::ObjectSelection::PreviousButton), look::kSecondary, 28);
    selection.BtnNext =
        &addTextButton(panel, "BtnNext", config.text("next"), {560, -40}, {140, 90},
                       op(&game::ObjectSelection::nextButton), look::kSecondary, 28);

    GameObject& bottom = addPanel(panel, "SelectionBottom", {0, -300}, {1280, 120}, look::kPanel);
    spanEdge(bottom, 0.0f);
    GameObject& pricePanel = addPanel(bottom, "PricePanel", {-160, 0}, {260, 80}, {0, 0, 0, 0.35f});
    addLabel(pricePanel, "PriceCaption", config.text("price"), {-60, 0}, {120, 50}, 26,
             look::kMuted);
    selection.priceText = &addLabel(pricePanel, "PriceText", "0", {60, 0}, {140, 50}, 34,
                                    look::kCoins, platform::ui::TextAnchor::MiddleLeft);
    selection.pricePannel = &pricePanel;
    selection.buyButton = &addTextButton(bottom, "BuyButton", config.text("buy"), {110, 0},
                                         {240, 80}, op(&game::ObjectSelection::Buy), look::kGood);
    selection.selectButton = &addTextButton(bottom, "SelectButton", config.text("select"), {0, 0},
                                            {340, 80}, op(&game::ObjectSelection::SelectBtn));
    addTextButton(bottom, "BtnWatchVideo", config.text("watchVideoFor50"), {430, 0}, {360, 70},
                  op(&game::ObjectSelection::BtnWatchVideo), look::kSecondary, 24);
    // Reports "btnBackSetting" in place of its own name, so the menu receives the same click as
    // from the settings dialog's back button.
    addTextButton(
        bottom, "btnBackSelection", config.text("back"), {-500, 0}, {200, 70},
        [&menu = parts.menu](const std::string&) { menu.BtnClick("btnBackSetting"); },
        look::kSecondary, 26);
    // Price and Buy take the same space as Select: they span -290 to -30 and -10 to 230, Select
    // -170 to 170. They start hidden so that Select stands alone.
    pricePanel.SetActive(false);
    selection.buyButton->SetActive(false);

    // A child of the canvas and not of the selection panel, so its shade covers that whole panel,
    // bars included.
    GameObject& shade = addCover(canvas, "ErrorPanel", look::kShade);
    GameObject& dialog = addPanel(shade, "ErrorDialog", {0, 0}, {620, 320}, look::kDialog);
    addLabel(dialog, "ErrorText", config.text("notEnoughCoinsCharacter"), {0, 70}, {560, 110}, 30);
    addTextButton(dialog, "BtnWatchVideoError", config.text("watchVideoFor50"), {0, -40}, {420, 66},
                  op(&game::ObjectSelection::BtnWatchVideo), look::kGood, 24);
    addTextButton(dialog, "CancelBtn", config.text("cancel"), {0, -118}, {220, 60},
                  op(&game::ObjectSelection::CancelBtn), look::kSecondary, 24);
    selection.errorPannel = &shade;
    shade.SetActive(false);
    panel.SetActive(false);
}

// The rate-the-game prompt, also opened by the menu's "btnRateUs".
void addRatingPrompt(GameObject& canvas, game::MainMenu& menu, const FrontEndConfig& config) {
    GameObject& shade = addCover(canvas, "RatingPanel", look::kShade);
    // The component sits on the canvas, not on the shade it shows, so hiding the shade does not
    // deactivate the prompt itself.
    auto& prompt = canvas.AddComponent<game::RatingPrompt>();
    prompt.panel = &shade;
    prompt.link = config.ratingLink;
    prompt.bonus = config.ratingBonus;
    GameObject& dialog = addPanel(shade, "RatingDialog", {0, 0}, {640, 320}, look::kDialog);
    addLabel(dialog, "RatingTitle", config.text("rateTitle"), {0, 100}, {600, 50}, 36);
    addLabel(dialog, "RatingBody", config.text("rateBody"), {0, 30}, {560, 70}, 26, look::kMuted);
    auto click = [&prompt](const std::string& name) { prompt.BtnClick(name); };
    addTextButton(dialog, "btnRateNow", config.text("rateNow"), {-150, -90}, {260, 68}, click,
                  look::kGood, 26);
    addTextButton(dialog, "btnRateLater", config.text("rateLater"), {150, -90}, {260, 68}, click,
                  look::kSecondary, 26);
    shade.SetActive(false);
    platform::Transform* rate =
        menu.mainMenu ? menu.mainMenu->transform().Find("btnRateUs") : nullptr;
    if (rate) {
        // Assigning onClick replaces the handler given at creation, so the new one has to pass the
        // click on to the menu before it shows the prompt.
        rate->gameObject().GetComponent<platform::ui::Button>()->onClick =
            [&menu, &prompt](const std::string& name) {
                menu.BtnClick(name);
                prompt.Show();
            };
    }
}

}  // namespace

// Builds the whole menu and returns its canvas, to which a caller can add more. The promotion
// layer is left empty here, held in its place by name.
GameObject& buildMenuScene(platform::World& world) {
    game::addHuaweiManager(world);
    const FrontEndConfig config = frontEndConfig(world);
    const CityPlan plan = frontEndCityPlan(world);
    addSun(world);
    installParticleLooks(world);
    buildCity(world, plan);
    game::addSoundManger(world);
    const Stage stage = stageOf(plan);

    auto& selection =
        world.CreateGameObject("ObjectSelection").AddComponent<game::ObjectSelection>();
    selection.price = config.characterPrices;
    addCharacters(world, stage, selection);
    // Relies on addCharacters having run with at least one look; with none, `camePosList` is empty
    // and index 0 is out of range.
    GameObject& camera = addMainCamera(world, selection.camePosList[0]->position(),
                                       stage.first + Vector3(0, 1.2f, 0));
    // Takes over the viewpoint's sideways aim, so the view opens as the selection frames the first
    // character.
    camera.transform().setRotation(selection.camePosList[0]->rotation());
    auto& menuCamera = camera.AddComponent<game::MainMenuCamera>();
    menuCamera.speed = 2.0f;
    selection.mainMenuCamera = &menuCamera;
    addMenuScenery(world, plan, stage.first);

    GameObject& control = world.CreateGameObject("MenuControl");
    control.AddComponent<game::SystemMemoryManager>();
    control.AddComponent<game::FullScreenOption>();
    auto& quit = control.AddComponent<game::ApplicationManager>();

    GameObject& canvas = addScreenCanvas(world, "Canvas");
    auto& menu = canvas.AddComponent<game::MainMenu>();
    menu.selection = &selection;
    const MenuParts parts{menu, selection, config};
    GameObject& quitButton = addMainPanel(canvas, parts);
    // Promotion pictures go over the main menu and under every dialog and screen that opens
    // from it, so those cover them as they cover the menu.
    canvas.world()
        .CreateGameObject(kPromotionLayer, &canvas.transform())
        .AddComponent<platform::ui::RectTransform>()
        .stretch();
    addSelectionPanel(canvas, parts);
    addSettingsPanel(canvas, parts);
    addLostDataDialog(canvas, parts);
    const LoadingPanel loading = addLoadingPanel(canvas, config.text("loading"));
    selection.loadingPannel = &loading.panel;
    selection.loadingbar = &loading.bar;
    // Replaces the plain menu click: the menu still hears the name first, then the application is
    // asked to quit.
    quitButton.GetComponent<platform::ui::Button>()->onClick = [&menu,
                                                                &quit](const std::string& name) {
        menu.BtnClick(name);
        quit.Quit();
    };
    // Has to follow addMainPanel, which sets `menu.mainMenu`; the prompt looks for the rate button
    // beneath it.
    addRatingPrompt(canvas, menu, config);
    auto& navigation = canvas.AddComponent<game::MenuNavigation>();
    // These must match the names given to addTextButton in the helpers above; renaming a button
    // there means changing it here too.
    navigation.backButtons = {"btnNo", "CancelBtn", "btnRateLater", "btnBackSetting",
                              "btnBackSelection"};
    return canvas;
}

}  // namespace scenes
