/*
 * Runs the HUD in a world of plain objects and checks what frames and button presses do to panels,
 * labels, sound, saved counts and the map camera. The tests drive it through the shared
 * GlobalConstant and Data state: they write a flag or a count, step the world so that the
 * per-frame update reads it, and then look at the result. Many tests take one step before anything
 * else, because the first frame moves the saved ammunition into the live count, and live values
 * are set after that. Button handlers and a few HUD methods are called directly, so their
 * immediate effects can be told apart from those that need a frame.
 */
#include <gtest/gtest.h>

#include "game/cameras/VehicleCamera.h"
#include "game/frontend/SoundManger.h"
#include "game/state/AIContoller.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scenes.h"
#include "tests/support/AdvertManagerFixture.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;

namespace {

// The HUD with every panel it switches, plain objects standing in for the scene's layout,
// a sound manager with its music and breathing sources, and the camera registry.
class Hud : public testing_support::GameFixture {
  protected:
    // Builds the scene by hand and wires each reference the HUD and the sound manager are given.
    // Nothing is stepped here, so a test can still change the saved counts before the first frame
    // reads them.
    Hud() {
        audio = &platform::installAudioSystem(world, platform::AudioOutput::Silent);
        // 8000 zero samples at a rate of 8000 on one channel give one second of silence, enough
        // for a clip that is only identified and never listened to.
        const std::vector<std::int16_t> second(8000, 0);
        auto& sound = world.CreateGameObject("SoundManger").AddComponent<game::SoundManger>();
        sound.S_Gameplay = platform::AudioClip::fromSamples("gameplay", second, 8000, 1);
        sound.S_GameOver = platform::AudioClip::fromSamples("gameover", second, 8000, 1);
        sound.S_breathSound = platform::AudioClip::fromSamples("breath", second, 8000, 1);
        music = &world.CreateGameObject("Music").AddComponent<platform::AudioSource>();
        breathing = &world.CreateGameObject("Breathing").AddComponent<platform::AudioSource>();
        sound.sourcePlaying = music;
        sound.BreathingSource = breathing;
        soundManager = &sound;

        auto& registry = world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
        vehicleCamera =
            &world.CreateGameObject("VehicleCamera").AddComponent<game::VehicleCamera>();
        // A disabled vehicle camera is how the HUD sees a player on foot. Tests that need a driver
        // enable it.
        vehicleCamera->setEnabled(false);
        registry.vehicleCamera = vehicleCamera;

        ui = &world.CreateGameObject("Canvas").AddComponent<game::GameUI>();
        // The panels start roughly as in play on foot, with the overlays hidden. The tachometer
        // starts shown, so a test can see the update put it away on foot.
        game::Panels& p = ui->panels;
        p.tachometer = &panel("Tachometer");
        p.miniMap = &panel("MiniMap");
        p.bigMap = &panel("BigMap", false);
        p.vehicleControl = &panel("VehicleControl", false);
        p.playerControl = &panel("PlayerControl");
        p.gameOver = &panel("GameOver", false);
        p.pausePannel = &panel("PausePannel", false);
        p.GunShopPannel = &panel("GunShopPannel", false);
        p.ShopButton = &panel("ShopButton", false);
        p.AmmoOutPannel = &panel("AmmoOutPannel", false);
        p.Staminapannel = &panel("StaminaPannel");
        p.mainPannel = &panel("MainPannel");
        p.helpPannel = &panel("HelpPannel", false);
        p.AmmoText = &world.CreateGameObject("AmmoText").AddComponent<platform::ui::Text>();
        p.money = &world.CreateGameObject("MoneyText").AddComponent<platform::ui::Text>();
        ui->toturailImg = &panel("Tutorial");
        ui->healthBar = &bar("HealthBar");
        ui->staminaBar = &bar("StaminaBar");
        bigMapCamera = &world.CreateGameObject("BigMapCamera").AddComponent<platform::Camera>();
        // This position and zoom are what the map tests compare with, so a change here has to be
        // matched there.
        bigMapCamera->transform().setPosition({10.0f, 300.0f, -20.0f});
        bigMapCamera->orthographicSize = 400.0f;
        ui->mapUI.bigMapView = bigMapCamera;
        ui->mapUI.bigMapViewCamera = &bigMapCamera->gameObject();
        // An empty scene under this name gives the main menu button something to load.
        world.scenes().add("Menu", [](platform::World&) {});
    }

    platform::GameObject& panel(const char* name, bool active = true) {
        platform::GameObject& object = world.CreateGameObject(name);
        object.SetActive(active);
        return object;
    }

    // The range is set before the value so that 100 lies inside it, whatever range a new slider
    // has. A full bar of 100 also makes the stamina figures below read as percentages.
    platform::ui::Slider& bar(const char* name) {
        auto& slider = world.CreateGameObject(name).AddComponent<platform::ui::Slider>();
        slider.setRange(0.0f, 100.0f);
        slider.SetValueWithoutNotify(100.0f);
        return slider;
    }

    bool shown(const platform::Ref<platform::GameObject>& object) const {
        return object->activeSelf();
    }
    float stamina() const { return ui->staminaBar->value(); }
    // Counts the log lines whose whole text is SoundPlay, each match adding one. The log is the
    // only way these tests can tell how often the breathing sound was started, since isPlaying
    // cannot show a second start.
    static int soundPlayLines() {
        int n = 0;
        for (const platform::LogLine& line : platform::Log::lines()) {
            n += line.text == "SoundPlay";
        }
        return n;
    }

    platform::AudioSystem* audio = nullptr;
    game::SoundManger* soundManager = nullptr;
    platform::AudioSource* music = nullptr;
    platform::AudioSource* breathing = nullptr;
    game::VehicleCamera* vehicleCamera = nullptr;
    game::GameUI* ui = nullptr;
    platform::Camera* bigMapCamera = nullptr;
};

TEST_F(Hud, TheFirstFrameWritesBothLabelsAndMovesTheCarriedAmmunitionIntoTheLiveCount) {
    struct Case {
        int savedAmmo;
        int savedCoins;
    };
    for (const Case c : {Case{0, 0}, Case{30, 250}}) {
        SCOPED_TRACE(c.savedAmmo);
        Data::Instance().SetAmmo(c.savedAmmo);
        Data::Instance().SetCoins(c.savedCoins);
        GlobalConstant::totalMoney = c.savedCoins;
        // Set against the expected outcome, so the check at the end proves that start-up cleared
        // it.
        GlobalConstant::isShootControlOn = true;
        ui->panels.AmmoText->text = "stale";
        ui->panels.money->text = "stale";
        // No count equals -1, so the first update sees a change even when the real value is 0.
        // With 0 here, the first case would leave the stale text standing.
        ui->oldAmmo = -1;
        ui->OldCoins = -1;
        // Called by hand instead of through a step, so that start-up can run once for each case on
        // the same component.
        ui->Start();
        ui->Update();
        EXPECT_EQ(ui->panels.AmmoText->text, std::to_string(c.savedAmmo));
        EXPECT_EQ(ui->panels.money->text, std::to_string(c.savedCoins));
        EXPECT_EQ(GlobalConstant::ammoCount, c.savedAmmo);
        // The count is moved, not copied: after 30 saved rounds go live, the saved count reads 0
        // until something writes it back.
        EXPECT_EQ(Data::Instance().getAmmo(), 0);
        EXPECT_FALSE(GlobalConstant::isShootControlOn);
    }
}

TEST_F(Hud, GettingIntoACarPlaysTheNextTrackAndShowsTheMusicAsOn) {
    const std::vector<std::int16_t> second(8000, 0);
    for (const char* name : {"car0", "car1", "car2"}) {
        soundManager->S_InCar.push_back(platform::AudioClip::fromSamples(name, second, 8000, 1));
    }
    platform::GameObject& on = panel("btnChangeMusic", false);
    platform::GameObject& off = panel("btnChangeMusicOff");
    ui->vehicleUI.musicOnbtn = &on;
    ui->vehicleUI.musicOffbtn = &off;
    // Music switched off by the button: after the last track the counter stands at -1.
    soundManager->soundCount = 2;
    soundManager->MusicChange();
    ASSERT_EQ(soundManager->soundCount, -1);

    // From -1 the counter advances to 0, which selects car0. The same call also swaps the HUD's
    // two music buttons and leaves the track index in temp, and the second call moves that index
    // to 1.
    soundManager->InCarSound();
    EXPECT_EQ(music->clip->name(), "car0");
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(ui->temp, 0);
    soundManager->InCarSound();
    EXPECT_EQ(ui->temp, 1);
}

TEST_F(Hud, TheGameOverSequenceSavesOnceHidesTheControlsAndShowsThePanelThreeSecondsLater) {
    Data::Instance().SetAmmo(40);
    step();
    EXPECT_EQ(music->clip, soundManager->S_Gameplay);
    // 33 differs from the 40 loaded on the first frame, so the saved value shows that the live
    // count was written.
    GlobalConstant::ammoCount = 33;
    GlobalConstant::isGameOver = true;
    step();
    EXPECT_EQ(Data::Instance().getAmmo(), 33);
    EXPECT_EQ(music->clip, soundManager->S_GameOver);
    EXPECT_FALSE(shown(ui->panels.playerControl));
    EXPECT_FALSE(shown(ui->panels.vehicleControl));
    EXPECT_FALSE(shown(ui->panels.gameOver));

    // The controls stay hidden even though the vehicle camera is on.
    vehicleCamera->setEnabled(true);
    // A different live count after the save acts as a probe: if the sequence saved again on a
    // later frame, the last check would find 5 instead of 33.
    GlobalConstant::ammoCount = 5;
    // The two waits straddle the three-second delay, 2.9 s falling just short of it and 3.1 s
    // going past it.
    stepSeconds(2.9);
    EXPECT_FALSE(shown(ui->panels.gameOver));
    EXPECT_FALSE(shown(ui->panels.playerControl));
    EXPECT_FALSE(shown(ui->panels.vehicleControl));
    stepSeconds(0.2);
    EXPECT_TRUE(shown(ui->panels.gameOver));
    EXPECT_EQ(Data::Instance().getAmmo(), 33);  // written back once
}

TEST_F(Hud, TheCauseOfTheGameOverIsShownAtOnce) {
    auto& cause = world.CreateGameObject("GameOverCause").AddComponent<platform::ui::Text>();
    // The label starts hidden so that the test can see the HUD activate it as well as fill it in.
    cause.gameObject().SetActive(false);
    ui->gameOverCause = &cause;
    step();
    // The health has to be zero by the time the flag is seen, because the text tells how the game
    // ended and zero health gives the killed message.
    GlobalConstant::playerHealth = 0.0f;
    GlobalConstant::isGameOver = true;
    step();
    EXPECT_TRUE(cause.gameObject().activeSelf());
    EXPECT_EQ(cause.text, "YOU WERE KILLED");
}

// Each case presses its buttons in order from a running game and checks the outcome.
TEST_F(Hud, PauseResumeHelpAndTheOutOfAmmunitionButtonsSetTheirStates) {
    // The expected fields hold the state one frame after the last press, when the per-frame update
    // has had its say too.
    struct Case {
        std::vector<std::string> presses;
        bool ammoOut;  // the weapon ran dry before the presses
        bool isPause;
        float timeScale;
        float volume;
        const char* shownPanel;  // the one of pause, help, out-of-ammunition shown, or none
        bool mainShown;
    };
    // The three overlays differ in what they stop. Pause freezes time and silences the listener,
    // help sets the pause flag but lets both run and hides the main panel, and running dry freezes
    // time while sound goes on. An unknown button name has to leave the running state as it was.
    const Case cases[] = {
        {{"btnPause"}, false, true, 0.0f, 0.0f, "PausePannel", true},
        {{"btnPause", "btnResume"}, false, false, 1.0f, 1.0f, nullptr, true},
        {{"btnHelp"}, false, true, 1.0f, 1.0f, "HelpPannel", false},
        {{"btnHelp", "btnGotIt"}, false, false, 1.0f, 1.0f, nullptr, true},
        {{}, true, true, 0.0f, 1.0f, "AmmoOutPannel", true},
        {{"btnCancel"}, true, false, 1.0f, 1.0f, nullptr, true},
        {{"btnWatchVideo"}, true, false, 1.0f, 1.0f, nullptr, true},
        {{"no such button"}, false, false, 1.0f, 1.0f, nullptr, true},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.empty() ? "(none)" : c.presses.back());
        // Back to a running game.
        ui->btnClick("btnResume");
        ui->btnClick("btnGotIt");
        ui->btnClick("btnCancel");
        GlobalConstant::ammoCount = 12;
        Data::Instance().SetAmmo(0);
        // The flag is raised before a step so that the out-of-ammunition panel is already up when
        // the buttons are pressed.
        GlobalConstant::isAmmoOut = c.ammoOut;
        step();
        for (const std::string& press : c.presses) {
            ui->btnClick(press);
        }
        step();
        EXPECT_EQ(GlobalConstant::isPause, c.isPause);
        EXPECT_EQ(world.time().timeScale, c.timeScale);
        EXPECT_EQ(audio->listener.volume, c.volume);
        // Find is used as the visibility test here: it returns null for an inactive object, so a
        // result means the panel is shown.
        for (const char* name : {"PausePannel", "HelpPannel", "AmmoOutPannel"}) {
            const bool expected = c.shownPanel && std::string(c.shownPanel) == name;
            EXPECT_EQ(world.Find(name) != nullptr, expected) << name;
        }
        EXPECT_EQ(shown(ui->panels.mainPannel), c.mainShown);
    }
}

TEST_F(Hud, PauseAndTheMainMenuSaveTheLiveAmmunitionAndACompletedVideoPaysTenRounds) {
    step();
    GlobalConstant::ammoCount = 17;
    ui->btnClick("btnPause");
    EXPECT_EQ(Data::Instance().getAmmo(), 17);
    ui->btnClick("btnResume");

    // The flag is a one-time signal. A single frame consumes it and logs the call, and the panel
    // then stays up until a button closes it.
    GlobalConstant::isAmmoOut = true;
    GlobalConstant::ammoCount = 0;
    step();
    EXPECT_FALSE(GlobalConstant::isAmmoOut);
    EXPECT_TRUE(logged("isCalling"));
    // The adverts are set up only now, so that the test decides when the video ends. The press
    // alone pays nothing; the ten rounds come when the video is completed, taking the live count
    // from 0 to 10.
    testing_support::AdvertManagerFixture adverts(world);
    ui->btnClick("btnWatchVideo");
    EXPECT_EQ(GlobalConstant::ammoCount, 0) << "paid only once the video has been watched";
    adverts.watchToTheEnd();
    EXPECT_EQ(GlobalConstant::watchVideo, 6);
    EXPECT_EQ(GlobalConstant::ammoCount, 10);

    GlobalConstant::ammoCount = 21;
    ui->btnClick("btnMainMenu");
    // The save is done inside the press, while the scene change waits for the next step. Checking
    // before that step shows that the count is stored before the scene goes.
    EXPECT_EQ(Data::Instance().getAmmo(), 21);
    step();
    EXPECT_EQ(world.activeScene().name, "Menu");
}

TEST_F(Hud, AnyFocusChangeAfterStartSavesTheLiveAmmunition) {
    Data::Instance().SetAmmo(300);
    world.setApplicationFocus(false);  // before start-up the saved count is the real one
    EXPECT_EQ(Data::Instance().getAmmo(), 300);
    // The first frame moves the 300 rounds into the live count and leaves 0 saved. Had the earlier
    // focus change written the live count back, those rounds would have been lost before they were
    // loaded.
    step();
    EXPECT_EQ(Data::Instance().getAmmo(), 0);
    GlobalConstant::ammoCount = 280;
    world.setApplicationFocus(false);
    EXPECT_EQ(Data::Instance().getAmmo(), 280);
}

TEST_F(Hud, SprintingDrainsPerFrameAndStartsTheBreathingSoundOnceBelowHalf) {
    step();
    GlobalConstant::isFastRunnig = true;
    // The drain is 0.2 per frame: 100 frames take 20, leaving 80, and 145 more take 29, leaving
    // 51, still above the half mark.
    step(100);
    EXPECT_NEAR(stamina(), 80.0f, 0.01f);
    EXPECT_FALSE(breathing->isPlaying());
    step(145);
    EXPECT_NEAR(stamina(), 51.0f, 0.01f);
    EXPECT_EQ(soundPlayLines(), 0);
    step(10);  // below half on about the 250th frame
    EXPECT_TRUE(breathing->isPlaying());
    EXPECT_EQ(soundPlayLines(), 1);
    // About 49 is left by now, which 245 frames use up, so 300 frames also prove that the bar
    // stops at 0.
    step(300);
    EXPECT_EQ(stamina(), 0.0f);
    EXPECT_EQ(GlobalConstant::playerStamina, 0.0f);

    // Rested above half, then below half again: no second breathing sound.
    GlobalConstant::isFastRunnig = false;
    ui->staminaBar->setValue(60.0f);
    GlobalConstant::isFastRunnig = true;
    // 60 frames take 12 from 60 and leave 48. The bar crosses the half mark a second time, yet the
    // count of sound starts stays at one.
    step(60);
    EXPECT_LT(stamina(), 50.0f);
    EXPECT_EQ(soundPlayLines(), 1);
}

TEST_F(Hud, AFrozenGameDrainsNoStamina) {
    step();
    GlobalConstant::isFastRunnig = true;
    step(10);
    const float before = stamina();
    ui->btnClick("btnPause");
    // 120 running frames would have taken 24. Since the drain counts frames, it has to check for
    // the freeze itself, and the unchanged value shows that it does.
    step(120);
    EXPECT_EQ(stamina(), before);
    ui->btnClick("btnResume");
    step(10);
    // Ten frames at 0.2 each take 2, so draining resumes at the old rate with no catching up for
    // the paused frames.
    EXPECT_NEAR(stamina(), before - 2.0f, 0.01f);
}

TEST_F(Hud, RecoveryTicksRaiseARestedBarByTenUpToItsMaximum) {
    struct Case {
        float start;
        bool sprinting;
        float after;
        bool soundStop;
    };
    step();
    // From 95 a tick of ten is cut to the maximum of 100, and reaching it stops the breathing. A
    // bar already at 100 does not stop it again, sprinting blocks the tick, and 30 simply becomes
    // 40.
    for (const Case c : {Case{95.0f, false, 100.0f, true}, Case{100.0f, false, 100.0f, false},
                         Case{30.0f, true, 30.0f, false}, Case{30.0f, false, 40.0f, false}}) {
        SCOPED_TRACE(c.start);
        // The log and the volume are reset for each case, or the stop recorded in the first one
        // would show up in the others.
        platform::Log::clear();
        ui->staminaBar->setValue(c.start);
        GlobalConstant::isFastRunnig = c.sprinting;
        breathing->volume = 1.0f;
        ui->StaminaRecover();
        EXPECT_EQ(stamina(), c.after);
        EXPECT_EQ(logged("SoundStop"), c.soundStop);
        EXPECT_FLOAT_EQ(breathing->volume, c.soundStop ? 0.7f : 1.0f);
    }
    GlobalConstant::isFastRunnig = false;
    // The direct calls above do not shift the timer. Only one frame had run before this point, so
    // 4.9 s still ends before the first tick and 0.2 s more goes past it, adding one ten.
    ui->staminaBar->setValue(50.0f);
    stepSeconds(4.9);
    EXPECT_EQ(stamina(), 50.0f);
    stepSeconds(0.2);
    EXPECT_EQ(stamina(), 60.0f);  // the first timed tick, 5 s after start
}

TEST_F(Hud, TheBigMapClampsItsZoomStartsFromItsFirstPlaceAndLeavesTheControlsAlone) {
    step();
    ui->ShowBigMap(true);
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_TRUE(shown(ui->panels.bigMap));
    EXPECT_FALSE(shown(ui->panels.miniMap));
    EXPECT_FALSE(shown(ui->panels.playerControl));
    // MapSize takes an amount of change, and the camera is read only after a step. Requests far
    // outside the range end at its limits, 120 and 785.
    ui->MapSize(-1000.0f);
    step();
    EXPECT_EQ(bigMapCamera->orthographicSize, 120.0f);
    ui->MapSize(5000.0f);
    step();
    EXPECT_EQ(bigMapCamera->orthographicSize, 785.0f);
    EXPECT_FALSE(shown(ui->panels.playerControl));  // not switched while the map is open

    // Moving the camera by hand stands for the player dragging the map. Reopening puts it back
    // where it first stood, without waiting for a step, but keeps the last zoom.
    bigMapCamera->transform().setPosition({500.0f, 300.0f, 500.0f});  // dragged away
    ui->ShowBigMap(false);
    EXPECT_FALSE(GlobalConstant::isPause);
    step();
    EXPECT_TRUE(shown(ui->panels.playerControl));
    EXPECT_FALSE(shown(ui->panels.tachometer));
    ui->ShowBigMap(true);
    EXPECT_EQ(bigMapCamera->transform().position(), platform::Vector3(10.0f, 300.0f, -20.0f));
    EXPECT_EQ(bigMapCamera->orthographicSize, 785.0f);  // the zoom carries over
}

TEST_F(Hud, TheInCarMusicPanelShowsAtTheWheelOfACarAndGoesOnceThePlayerIsOnFoot) {
    // This local hides the fixture's audio source of the same name for the rest of the test.
    platform::GameObject& music = panel("MusicPannel", false);
    ui->vehicleUI.musicPannel = &music;
    step();
    vehicleCamera->setEnabled(true);
    // Both conditions are needed for the panel: the flag for a car and the enabled camera for
    // being at the wheel.
    GlobalConstant::inCar = true;
    step();
    EXPECT_TRUE(music.activeSelf());
    // Getting out leaves the flag as it is; only the vehicle camera tells the player is out.
    vehicleCamera->setEnabled(false);
    step();
    EXPECT_FALSE(music.activeSelf());
    EXPECT_TRUE(shown(ui->panels.playerControl));
}

TEST_F(Hud, OnFootAtAGunShopTheControlSetsStayAsTheyAreAndTheShopButtonShows) {
    step();
    // Hidden by hand because on foot the update would show it again. That it stays hidden after
    // the next step proves that the update skips the control sets at a shop.
    ui->panels.playerControl->SetActive(false);
    GlobalConstant::isOnGunShopingPoint = true;
    step();
    EXPECT_TRUE(shown(ui->panels.ShopButton));
    EXPECT_FALSE(shown(ui->panels.playerControl));
    GlobalConstant::isOnGunShopingPoint = false;
    step();
    EXPECT_FALSE(shown(ui->panels.ShopButton));
    EXPECT_TRUE(shown(ui->panels.playerControl));
}

// The per-frame update leaves the sets alone at a gun-shop point, so closing the map there must
// bring back only the set of the moment.
TEST_F(Hud, ClosingTheBigMapAtAGunShopBringsBackOnlyTheControlsOfTheMoment) {
    // Both passes share one HUD, so the driving pass starts from what the walking pass left,
    // including the player controls it brought back.
    for (const bool driving : {false, true}) {
        SCOPED_TRACE(driving ? "driving" : "on foot");
        vehicleCamera->setEnabled(driving);
        GlobalConstant::isOnGunShopingPoint = true;
        step();
        // Opening the map hides the controls. At a shop the update will not restore them, so the
        // closing call has to choose between the two sets itself.
        ui->ShowBigMap(true);
        step();
        ui->ShowBigMap(false);
        step();
        EXPECT_EQ(shown(ui->panels.playerControl), !driving);
        EXPECT_EQ(shown(ui->panels.vehicleControl), driving);
        EXPECT_EQ(shown(ui->panels.tachometer), driving);
    }
}

TEST_F(Hud, TheHealthBarFollowsTheHealthAndTurnsRedWhenLow) {
    step();
    // 64 and 12 lie on either side of the low mark. The colours are compared with each other, more
    // red and less green, so the exact shades can change without breaking the test.
    GlobalConstant::playerHealth = 64.0f;
    step();
    EXPECT_EQ(ui->healthBar->value(), 64.0f);
    const platform::Color healthy = ui->healthBar->fillColor;
    GlobalConstant::playerHealth = 12.0f;
    step();
    EXPECT_GT(ui->healthBar->fillColor.r, healthy.r);
    EXPECT_LT(ui->healthBar->fillColor.g, healthy.g);
}

}  // namespace
