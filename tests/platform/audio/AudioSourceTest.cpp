/*
 * Checks a source's playing state and clip position against frame time, on the fixture's silent
 * backend. A test typically sets a clip, starts it, runs frames and compares isPlaying and time
 * with the seconds passed. Lengths are whole numbers of 1/64 s frames, so an ending can be pinned
 * to a single frame. The timing group covers length, looping and the different kinds of pause; the
 * controls group covers the calls and settings that start, move or stop sounds. The last test does
 * without the fixture to get a world that has no audio system.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/audio/AudioTestSupport.h"

namespace {

using audio_test::AudioFixture;
using audio_test::tone;

class AudioSourceTiming : public AudioFixture {};

TEST_F(AudioSourceTiming, IsPlayingForExactlyTheLongestSoundingClip) {
    struct Case {
        const char* name;
        double clip;                    // 0: no own clip
        std::optional<double> oneShot;  // a one-shot fired with it
        float pitch;
        double playsFor;
    };
    // The longer sound decides, and pitch divides its length: 1.0 s at pitch 2 takes 0.5 s, and
    // 0.25 s at pitch 0.5 also takes 0.5 s.
    const Case cases[] = {
        {"own clip", 0.5, std::nullopt, 1.0f, 0.5},
        {"one-shot outlasts the clip", 0.5, 1.0, 1.0f, 1.0},
        {"clip outlasts the one-shot", 1.0, 0.25, 1.0f, 1.0},
        {"one-shot alone", 0.0, 0.25, 1.0f, 0.25},
        {"pitch 2 plays twice as fast", 1.0, 0.5, 2.0f, 0.5},
        {"pitch 0.5 plays half as fast", 0.25, std::nullopt, 0.5f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends whatever a failed earlier row left playing, so rows stay independent.
        source->Stop();
        source->pitch = c.pitch;
        source->clip = c.clip > 0 ? tone("own", c.clip) : nullptr;
        if (source->clip) {
            source->Play();
        }
        if (c.oneShot) {
            source->PlayOneShot(tone("shot", *c.oneShot));
        }
        EXPECT_TRUE(source->isPlaying());
        // Adding 0.5 rounds to the nearest frame before the cast truncates: 0.5 s gives 32 frames.
        // The source must still play after 31 and be finished after the 32nd.
        const int frames = static_cast<int>(c.playsFor / kFrame + 0.5);
        step(frames - 1, kFrame);
        EXPECT_TRUE(source->isPlaying());
        step(1, kFrame);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTiming, TimeCountsSecondsIntoTheClipAndLoopWrapsIt) {
    source->clip = tone("engine", 0.5);
    source->loop = true;
    source->Play();
    run(0.125);
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    // 0.125 + 3.125 = 3.25 s, which is six passes of 0.5 s and 0.25 s into the seventh.
    run(3.125);  // six and a half passes in all
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // Switching the loop off midway lets the current pass finish: the remaining 0.25 s plays out,
    // then the source stops and its time goes back to 0.
    source->loop = false;
    run(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTiming, SoundsGoOnAtTimeScaleZero) {
    // Sound follows real frame time, not scaled game time, so the clip advances and ends as usual
    // while the game stands still.
    world.setTimeScale(0.0f);
    source->clip = tone("music", 0.5);
    source->Play();
    run(0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    run(0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTiming, ListenerPauseHoldsEverySourceWhileTheyStillCountAsPlaying) {
    auto& other = world.CreateGameObject("Radio").AddComponent<platform::AudioSource>();
    other.playOnAwake = false;
    source->clip = tone("music", 0.5);
    source->Play();
    other.PlayOneShot(tone("click", 0.5));
    run(0.25);

    audio.listener.pause = true;
    // Far longer than the 0.25 s each sound has left, so a source that ignored the pause would
    // have finished by now.
    run(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    audio.listener.pause = false;
    // 15 of the 16 remaining frames. Both sounds must go on from where they were held and end
    // together on the next frame.
    run(0.25 - kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other.isPlaying());
    run(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(other.isPlaying());
}

// On a phone the game's sound stops while another activity (a full-screen advert) covers it.
TEST_F(AudioSourceTiming, APausedApplicationHoldsEverySourceUntilItResumes) {
    source->clip = tone("music", 0.5);
    source->Play();
    run(0.25);
    // Behaves like the listener's pause: the position is held and the source still reads as
    // playing, unlike a Pause on the source itself.
    world.setApplicationPause(true);
    run(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    world.setApplicationPause(false);
    run(0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTiming, PauseHoldsTheSourceAndReadsAsNotPlaying) {
    source->clip = tone("music", 0.5);
    source->Play();
    source->PlayOneShot(tone("shot", 0.5));
    run(0.25);
    // Pause makes isPlaying false at once but keeps the position: a further second leaves the time
    // at 0.25.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    run(1.0);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // Resumes from the held position without a new Play, so 0.25 s of the 0.5 s clip remain.
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    run(0.25);
    EXPECT_FALSE(source->isPlaying());
}

class AudioSourceControls : public AudioFixture {};

TEST_F(AudioSourceControls, PlayRestartsAndStopEndsEverySound) {
    source->clip = tone("music", 1.0);
    source->Play();
    run(0.5);
    // Play on a source that already plays starts over, and the time reads 0 before any frame has
    // run.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    source->PlayOneShot(tone("shot", 2.0));
    // Stop has to end the one-shot too; with 2 s to go it would otherwise keep isPlaying true.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    run(0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceControls, OneShotsLeaveTheOwnClipPlaying) {
    source->clip = tone("music", 1.0);
    source->Play();
    run(0.25);
    source->PlayOneShot(tone("click", 0.125));
    source->PlayOneShot(tone("click", 0.125));
    // One-shots run beside the own clip and do not touch its position. Both clicks end after 8
    // frames while the clip goes on to 0.25 + 0.5 = 0.75 s.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    run(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioSourceControls, GivingAnotherClipStopsTheOneThatPlayed) {
    source->clip = tone("menu", 1.0);
    source->Play();
    run(0.25);
    // Assigning a different clip is enough to stop the old one, with no frame in between. The new
    // clip does not start by itself; it needs its own Play.
    source->clip = tone("gameplay", 1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceControls, SetTimeMovesWithinTheClip) {
    source->clip = tone("music", 1.0);
    source->Play();
    source->setTime(0.75f);
    run(0.125);
    EXPECT_FLOAT_EQ(source->time(), 0.875f);
    // Beyond the end of the 1 s clip. Since it does not loop, the next frame finds it finished.
    source->setTime(5.0f);
    run(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceControls, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    auto& radio = world.CreateGameObject("Radio");
    // The object is made inactive before the source is added, so play on awake cannot fire until
    // the clip is set. Activating it then starts the music without a Play call.
    radio.SetActive(false);
    auto& music = radio.AddComponent<platform::AudioSource>();
    music.clip = tone("music", 1.0);
    EXPECT_FALSE(music.isPlaying());
    radio.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    music.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    // A disabled source refuses Play and logs why, rather than remembering the request.
    music.Play();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(logged("AudioSource on 'Radio' is disabled or inactive; Play ignored"));
}

TEST_F(AudioSourceControls, MissingClipsAreLoggedOnceAndPlayNothing) {
    source->Play();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    // Two Play calls without a clip give one line, which keeps a repeated mistake from flooding
    // the log. A null one-shot has a message of its own.
    EXPECT_EQ(platform::Log::countContaining("AudioSource on 'Speaker' has no clip to play"), 1u);
    EXPECT_TRUE(logged("AudioSource on 'Speaker' was asked to play a one-shot without a clip"));
}

TEST(AudioSourceWithoutSystem, SaysSoAndStaysSilent) {
    platform::Log::clear();
    // A bare world with no audio system installed. Play must then be harmless: the source never
    // counts as playing, and the reason is logged once.
    platform::World world;
    auto& source = world.CreateGameObject("Lonely").AddComponent<platform::AudioSource>();
    source.clip = tone("music", 1.0);
    source.Play();
    world.frame(0.5);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(platform::Log::countContaining(
                  "AudioSource on 'Lonely' cannot play: the world has no audio system"),
              1u);
}

}  // namespace
