/*
 * Checks which clip, volume and playing state a SoundManger gives its audio sources for each game
 * event, and how it copes with sources or tracks that are not set. A counting audio device records
 * starts by clip name, which exposes sounds that were dropped or restarted. Tests build a manager
 * with addManager, run one step so that it starts, then call its methods and look at the sources.
 * The last test instead uses addSoundManger in a world of its own, with the game's clips.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/SoundManger.h"
#include "game/frontend/SoundMangerSetup.h"
#include "game/state/GlobalConstant.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameFixture.h"

using game::GlobalConstant;
using game::SoundManger;

namespace {

// A device that only counts how often each clip was started.
class CountingBackend : public platform::AudioBackend {
  public:
    // The map belongs to the fixture, so the counts stay readable after the backend has moved into
    // the audio system.
    explicit CountingBackend(std::map<std::string, int>& starts) : starts_(starts) {}
    const char* name() const override { return "counting"; }
    platform::VoiceId start(const platform::AudioClip& clip, float, float, bool, float,
                            bool) override {
        // Counting by clip name lets a test tell apart sounds that share one source; a name seen
        // for the first time starts from 0.
        ++starts_[clip.name()];
        return ++next_;
    }
    void stop(platform::VoiceId) override {}
    void update(platform::VoiceId, float, bool) override {}

  private:
    std::map<std::string, int>& starts_;
    platform::VoiceId next_ = 0;
};

// A second of quiet tone named `name`.
SoundManger::Clip tone(const std::string& name, double seconds = 1.0) {
    constexpr int kRate = 8000;
    // The sample count sets the length: 0.5 s at 8000 samples a second is 4000 mono samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate), 1000);
    return platform::AudioClip::fromSamples(name, std::move(samples), kRate, 1);
}

class SoundManager : public testing_support::GameFixture {
  protected:
    SoundManager() {
        platform::installAudioSystem(world, std::make_unique<CountingBackend>(starts));
    }

    // A manager wired like the scene's, with `tracks` in-car tracks named car0, car1...
    SoundManger& addManager(int tracks = 3) {
        platform::GameObject& object = world.CreateGameObject("SoundManger");
        auto& manager = object.AddComponent<SoundManger>();
        manager.S_mainMenu = tone("menu");
        manager.S_Gameplay = tone("gameplay");
        for (int i = 0; i < tracks; ++i) {
            manager.S_InCar.push_back(tone("car" + std::to_string(i)));
        }
        manager.S_OnBike = tone("bike");
        manager.S_peopleCryOnShoot = tone("cry");
        // The short lengths matter: a test can wait until the hit and click have ended while the
        // one-second clips are still sounding.
        manager.S_playerHitSound = tone("hit", 0.5);
        manager.S_btnclick = tone("click", 0.1);
        manager.S_breathSound = tone("breath");
        manager.s_HandsUpSound = tone("handsup");
        manager.s_WomenHitedSound = tone("woman", 0.5);
        manager.S_GameOver = tone("gameover");
        manager.sourcePlaying = &addSource(object, "Music");
        manager.tempSoundPlay = &addSource(object, "Effects");
        manager.BreathingSource = &addSource(object, "Breathing");
        manager.handsUpsoundSource = &addSource(object, "HandsUp");
        return manager;
    }

    platform::AudioSource& addSource(platform::GameObject& parent, const std::string& name) {
        auto& source =
            world.CreateGameObject(name, &parent.transform()).AddComponent<platform::AudioSource>();
        // Nothing may sound until the manager starts it; otherwise the playing checks and start
        // counts would be off.
        source.playOnAwake = false;
        return source;
    }

    static std::string musicClip(const SoundManger& manager) {
        // A source without a clip reads as an empty name, so comparisons need no null check. The
        // source itself has to be set.
        return manager.sourcePlaying->clip ? manager.sourcePlaying->clip->name() : "";
    }

    std::map<std::string, int> starts;
};

TEST_F(SoundManager, InCarTracksCycleWithTheMusicButtonAndBackThroughTheGameplayMusic) {
    enum class Press { enterCar, musicButton, leaveCar };
    struct Expect {
        Press press;
        std::string clip;
        int soundCount;
        float volume;
    };
    struct Case {
        int tracks;
        std::vector<Expect> steps;
    };
    // Both ways of changing tracks add one to soundCount, which starts at 0, so a fresh scene
    // begins with car1. They differ past the last track: entering a car wraps to 0, while the
    // music button goes to -1, which stands for the gameplay music at volume 0.6. With one track,
    // entering therefore stays on car0.
    const Case cases[] = {
        // Three tracks from a fresh scene; leaving the car keeps the counter.
        {3,
         {{Press::enterCar, "car1", 1, 1.0f},
          {Press::musicButton, "car2", 2, 1.0f},
          {Press::musicButton, "gameplay", -1, 0.6f},
          {Press::musicButton, "car0", 0, 1.0f},
          {Press::musicButton, "car1", 1, 1.0f},
          {Press::leaveCar, "gameplay", 1, 0.6f},
          {Press::enterCar, "car2", 2, 1.0f},
          {Press::enterCar, "car0", 0, 1.0f}}},
        // The music button before any car: track 1.
        {2, {{Press::musicButton, "car1", 1, 1.0f}, {Press::enterCar, "car0", 0, 1.0f}}},
        // One track: entering always plays it, the button alternates.
        {1,
         {{Press::enterCar, "car0", 0, 1.0f},
          {Press::enterCar, "car0", 0, 1.0f},
          {Press::musicButton, "gameplay", -1, 0.6f},
          {Press::musicButton, "car0", 0, 1.0f},
          {Press::musicButton, "gameplay", -1, 0.6f}}},
    };
    for (const Case& c : cases) {
        SoundManger& manager = addManager(c.tracks);
        step();
        int index = 0;
        for (const Expect& e : c.steps) {
            switch (e.press) {
                case Press::enterCar:
                    manager.InCarSound();
                    break;
                case Press::musicButton:
                    manager.MusicChange();
                    break;
                case Press::leaveCar:
                    manager.GamePlay();
                    break;
            }
            // The trace names the track count and step in a failure message, since all the cases
            // share these checks.
            SCOPED_TRACE(std::to_string(c.tracks) + " tracks, step " + std::to_string(index++));
            EXPECT_EQ(musicClip(manager), e.clip);
            EXPECT_EQ(manager.soundCount, e.soundCount);
            EXPECT_FLOAT_EQ(manager.sourcePlaying->volume, e.volume);
            EXPECT_TRUE(manager.sourcePlaying->isPlaying());
        }
        // The whole object goes, child sources included, and a frame is run so that the next case
        // starts with its own manager and a fresh counter.
        world.Destroy(manager.gameObject());
        step();
    }
}

TEST_F(SoundManager, MusicSwitchesBetweenMenuGameplayAndGameOverAtTheirVolumes) {
    SoundManger& manager = addManager();
    step();
    // An unusual volume shows whether a method sets the volume or leaves it alone.
    manager.sourcePlaying->volume = 0.3f;
    manager.MainMenuSound();
    EXPECT_EQ(musicClip(manager), "menu");
    EXPECT_FLOAT_EQ(manager.sourcePlaying->volume, 0.3f);  // the menu keeps the volume
    EXPECT_TRUE(manager.sourcePlaying->isPlaying());

    manager.GamePlay();
    EXPECT_EQ(musicClip(manager), "gameplay");
    EXPECT_FLOAT_EQ(manager.sourcePlaying->volume, 0.6f);

    manager.GameOverSoundPlay();
    EXPECT_EQ(musicClip(manager), "gameover");
    EXPECT_FLOAT_EQ(manager.sourcePlaying->volume, 1.0f);

    manager.OnBikeSound();  // only sets the clip
    EXPECT_EQ(musicClip(manager), "bike");
    // The clip was changed without a play call, so the source is silent even though the game-over
    // music came before it.
    EXPECT_FALSE(manager.sourcePlaying->isPlaying());
}

TEST_F(SoundManager, HitSoundsWaitForASilentEffectsSourceButClicksNeverDo) {
    SoundManger& manager = addManager();
    step();
    manager.PlayerHitedSound();
    manager.PlayerHitedSound();  // the first still sounds
    // The woman's sound shares the effects source with the player's hit, so it is dropped while
    // that one sounds. It is not queued either: its count is still 0 below and becomes 1 only
    // after a new call.
    manager.WomanHitedSoundPlay();
    manager.BtnClickSound();
    manager.BtnClickSound();
    EXPECT_EQ(starts["hit"], 1);
    EXPECT_EQ(starts["woman"], 0);
    EXPECT_EQ(starts["click"], 2);

    // 0.6 s outlasts both the 0.5 s hit and the 0.1 s clicks, so the source is free again.
    stepSeconds(0.6);
    ASSERT_FALSE(manager.tempSoundPlay->isPlaying());
    manager.WomanHitedSoundPlay();
    EXPECT_EQ(starts["woman"], 1);
    EXPECT_EQ(manager.tempSoundPlay->clip, nullptr);  // one-shots leave the clip be

    // No time has passed since the woman's sound began, so this call does not wait for silence.
    // Unlike the one-shots, it puts its clip on the source and plays it.
    manager.OnFireSoundPeople();
    EXPECT_EQ(manager.tempSoundPlay->clip->name(), "cry");
    EXPECT_TRUE(manager.tempSoundPlay->isPlaying());
}

TEST_F(SoundManager, HandsUpCallIsNeitherRestartedNorStoppedTwice) {
    SoundManger& manager = addManager();
    step();
    EXPECT_EQ(manager.handsUpsoundSource->clip->name(), "handsup");  // given at start
    manager.HandsUpSoundStop();                                      // silent: nothing happens
    manager.HandsUpSoundPlay();
    stepSeconds(0.25);
    // A quarter of a second into a one-second clip, a restart would show as a time back at 0 and a
    // second count in starts.
    const float into = manager.handsUpsoundSource->time();
    manager.HandsUpSoundPlay();
    EXPECT_FLOAT_EQ(manager.handsUpsoundSource->time(), into);
    EXPECT_EQ(starts["handsup"], 1);
    manager.HandsUpSoundStop();
    EXPECT_FALSE(manager.handsUpsoundSource->isPlaying());
}

TEST_F(SoundManager, StartClearsGameOverAndGameOverCutsTheBreathingEveryFrame) {
    // The flag is raised before the manager's first frame to show that starting clears it.
    GlobalConstant::isGameOver = true;
    SoundManger& manager = addManager();
    step();
    EXPECT_FALSE(GlobalConstant::isGameOver);

    manager.BreathingSource->volume = 0.4f;  // faded out by the display
    manager.BreathingSoundPlay();
    EXPECT_FLOAT_EQ(manager.BreathingSource->volume, 1.0f);
    // A frame without game over must leave the breathing running; this guards against a manager
    // that stops it on every frame.
    step();
    EXPECT_TRUE(manager.BreathingSource->isPlaying());

    GlobalConstant::isGameOver = true;
    // The flag alone is enough: the manager checks it during the frame, and no method has to be
    // called.
    step();
    EXPECT_FALSE(manager.BreathingSource->isPlaying());
    manager.BreathingSoundPlay();  // started after game over, gone within a frame
    step();
    EXPECT_FALSE(manager.BreathingSource->isPlaying());
}

TEST_F(SoundManager, UnsetSourcesAndAnEmptyTrackListAreLoggedAndSkipped) {
    // With no tracks and two sources unset, the step below logs each gap when the manager starts.
    // The other two sources stay set.
    SoundManger& manager = addManager(0);
    manager.sourcePlaying = nullptr;
    manager.tempSoundPlay = nullptr;
    step();
    EXPECT_TRUE(logged("the audio source sourcePlaying is not set"));
    EXPECT_TRUE(logged("the audio source tempSoundPlay is not set"));
    EXPECT_TRUE(logged("S_InCar holds no track"));
    manager.InCarSound();
    // With nothing to play, entering a car leaves the counter at 0, while the music button still
    // moves on to -1, the gameplay music.
    EXPECT_EQ(manager.soundCount, 0);
    manager.MusicChange();
    EXPECT_EQ(manager.soundCount, -1);
    manager.InCarSoundChange(4);
    EXPECT_TRUE(logged("no in-car track 4"));
    manager.GamePlay();
    manager.BtnClickSound();
    manager.PlayerHitedSound();
    // The menu, gameplay, click and hit clips were all set, so an empty map shows that the calls
    // above were skipped for want of a source.
    EXPECT_TRUE(starts.empty());
}

TEST_F(SoundManager, TheSceneManagerGetsFourSourcesAndTheGamesClips) {
    // A separate world is needed because the fixture's already has the counting device and was set
    // up without KC_TEST_SOUNDS.
    platform::World fresh;
    platform::installAudioSystem(fresh, platform::makeSilentBackend(), KC_TEST_SOUNDS);
    SoundManger& manager = game::addSoundManger(fresh);
    EXPECT_EQ(fresh.FindObjectOfType<SoundManger>(), &manager);
    const platform::AudioSource* sources[] = {
        manager.sourcePlaying.get(), manager.tempSoundPlay.get(), manager.BreathingSource.get(),
        manager.handsUpsoundSource.get()};
    for (const platform::AudioSource* source : sources) {
        // The assertion ends the test on a null source, before the next line dereferences it.
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->playOnAwake);
    }
    // Music and breathing have to run on until they are stopped, while an effect should sound
    // once.
    EXPECT_TRUE(manager.sourcePlaying->loop);
    EXPECT_TRUE(manager.BreathingSource->loop);
    EXPECT_FALSE(manager.tempSoundPlay->loop);
    // The size is asserted first because the list below indexes tracks 0 and 2.
    ASSERT_EQ(manager.S_InCar.size(), 3u);
    for (const SoundManger::Clip& clip :
         {manager.S_mainMenu, manager.S_Gameplay, manager.S_InCar[0], manager.S_InCar[2],
          manager.S_OnBike, manager.S_playerHitSound, manager.S_btnclick, manager.S_breathSound,
          manager.s_HandsUpSound, manager.S_GameOver}) {
        ASSERT_TRUE(clip);
        // A length above zero shows that the clip holds samples and is not merely a name.
        EXPECT_GT(clip->length(), 0.0f) << clip->name();
    }
}

}  // namespace
