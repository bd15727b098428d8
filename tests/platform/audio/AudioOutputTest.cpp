/*
 * Checks what sound output hands to a device, how clip files load, and which backend is picked
 * when a real device is asked for. The first group plays through a backend that stores the last
 * state of each voice, so a test changes the source or listener, steps a frame and reads the voice
 * back. The clip tests write small WAV files to the temporary directory, load them and inspect the
 * clip and the log. The last group builds its own world instead of using the fixture, because
 * SDL_AUDIODRIVER must be set before the audio system is installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "tests/platform/audio/AudioTestSupport.h"

namespace {

using audio_test::AudioFixture;
using audio_test::tone;

/// Remembers what the audio system tells the device about each voice.
class RecordingBackend : public platform::AudioBackend {
  public:
    struct State {
        // No real volume is negative, so -1 marks a voice that was never started: stop and update
        // index the map with [], which creates a default entry for an unknown id.
        float volume = -1.0f;
        bool paused = false;
        bool loop = false;
        float pitch = 1.0f;
        bool stopped = false;
    };
    const char* name() const override { return "recording"; }
    platform::VoiceId start(const platform::AudioClip&, float, float pitch, bool loop, float volume,
                            bool paused) override {
        // Ids count up from 1 and entries are never erased, even after stop. A test can therefore
        // name the first voice as 1 and find the newest at the end of the ordered map.
        const platform::VoiceId id = voices.size() + 1;
        // The values follow the order of State's fields: volume, paused, loop, pitch. Reordering
        // the fields would silently swap the two bools; stopped keeps its default of false.
        voices[id] = State{volume, paused, loop, pitch};
        return id;
    }
    void stop(platform::VoiceId voice) override { voices[voice].stopped = true; }
    void update(platform::VoiceId voice, float volume, bool paused) override {
        voices[voice].volume = volume;
        voices[voice].paused = paused;
    }
    std::map<platform::VoiceId, State> voices;
};

/// The audio fixture on a recording backend.
class AudioDevice : public AudioFixture {
  protected:
    AudioDevice() : AudioFixture(std::make_unique<RecordingBackend>()) {}
    // The cast holds because the constructor above always hands the fixture a RecordingBackend.
    RecordingBackend& device() { return static_cast<RecordingBackend&>(audio.backend()); }
};

TEST_F(AudioDevice, VolumeIsListenerTimesSourceTimesOneShotScale) {
    struct Case {
        float listener;
        float source;
        float scale;
        bool mute;
        float heard;
    };
    // The second row gives 0.5 * 0.8 * 0.5 = 0.2. The last multiplies to 2 * 1 * 3 = 6 and must
    // arrive as 1. The muted row has a product of 0.6 but must be heard as 0.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, false, 1.0f}, {0.5f, 0.8f, 0.5f, false, 0.2f},
        {1.0f, 0.6f, 1.0f, true, 0.0f},  {0.0f, 1.0f, 1.0f, false, 0.0f},
        {2.0f, 1.0f, 3.0f, false, 1.0f},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        audio.listener.volume = c.listener;
        source->volume = c.source;
        source->mute = c.mute;
        // Clicks from earlier rows last 1 s and still sound after a few frames of 1/64 s, so the
        // check below takes the highest id, which is this row's voice.
        source->PlayOneShot(tone("click", 1.0), c.scale);
        step(1, kFrame);
        EXPECT_FLOAT_EQ(device().voices.rbegin()->second.volume, c.heard);
    }
}

TEST_F(AudioDevice, ListenerPauseAndSourcePauseReachTheDevice) {
    source->clip = tone("music", 1.0);
    source->loop = true;
    source->pitch = 1.5f;
    source->Play();
    step(1, kFrame);
    // A reference into a std::map stays valid when other entries are added, so it shows each later
    // change to voice 1 without another lookup.
    const RecordingBackend::State& voice = device().voices.at(1);
    EXPECT_TRUE(voice.loop);
    EXPECT_FLOAT_EQ(voice.pitch, 1.5f);
    EXPECT_FALSE(voice.paused);
    audio.listener.pause = true;
    step(1, kFrame);
    EXPECT_TRUE(voice.paused);
    // No frame runs between lifting the listener's pause and pausing the source, so the next frame
    // must keep the voice paused for the source's sake alone.
    audio.listener.pause = false;
    source->Pause();
    step(1, kFrame);
    EXPECT_TRUE(voice.paused);
    source->Stop();
    // Checked without a frame in between: Stop has to reach the device at once, unlike the pause
    // changes, which are read after a step.
    EXPECT_TRUE(voice.stopped);
}

TEST_F(AudioDevice, FinishedSoundsAreStoppedOnTheDevice) {
    source->PlayOneShot(tone("click", 0.125));
    // 0.125 s is 8 frames of 1/64 s, exactly the click's length, so the voice must be stopped by
    // the frame that reaches the end.
    run(0.125);
    EXPECT_TRUE(device().voices.at(1).stopped);
}

class AudioClips : public AudioFixture {
  protected:
    // The prefix keeps these files apart from others in the shared temporary directory. It also
    // becomes part of the clip's name, which is the file name without its extension.
    std::filesystem::path file(const std::string& name) {
        return std::filesystem::temp_directory_path() / ("kc-audio-test-" + name);
    }
    void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    /// A canonical 16-bit PCM WAV file of `frames` frames.
    static std::string wav(int frames, int rate, int channels) {
        // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte
        // order: 22050 is 0x5622 and becomes 22 56 00 00.
        auto u32 = [](std::uint32_t v) {
            return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        };
        auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
        // Two bytes per sample: 11025 stereo frames give 11025 * 2 * 2 = 44100 bytes.
        const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
        // The header is 44 bytes long. The RIFF size leaves out its own first 8 bytes, hence 36
        // plus the data.
        std::string out = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) +
                          u16(static_cast<std::uint16_t>(channels)) + u32(rate) +
                          u32(rate * channels * 2) + u16(static_cast<std::uint16_t>(channels * 2)) +
                          u16(16) + "data" + u32(data);
        out.append(data, '\0');
        return out;
    }
};

TEST_F(AudioClips, WavFileLoadsWithItsLengthRateAndChannels) {
    const auto path = file("tone.wav");
    write(path, wav(11025, 22050, 2));
    auto clip = audio.clip(path.string());
    EXPECT_EQ(clip->name(), "kc-audio-test-tone");
    // 11025 frames at 22050 per second last 0.5 s; counting samples instead of frames would give 1
    // s for this stereo file.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(audio.clip(path.string()), clip);  // loaded once
    EXPECT_EQ(platform::Log::count(), 0u);
    std::filesystem::remove(path);
}

TEST_F(AudioClips, MissingOrCorruptFilesAreLoggedAndPlaySilently) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file at all
        const char* problem;
    };
    // Cutting at 30 bytes ends the file inside the format chunk, before any data chunk. The last
    // row has a complete header with zero data bytes, so it is readable but empty and must be
    // reported with its own message.
    const Case cases[] = {
        {"missing.wav", std::nullopt, "cannot be loaded"},
        {"garbage.wav", std::string("this is not a sound file at all"), "cannot be loaded"},
        {"truncated.wav", wav(100, 22050, 1).substr(0, 30), "cannot be loaded"},
        {"empty-data.wav", wav(0, 22050, 1), "holds no sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each row lets the count below demand exactly one line per bad file.
        platform::Log::clear();
        const auto path = file(c.name);
        // A file left by an earlier run would otherwise make the missing case load something.
        std::filesystem::remove(path);
        if (c.content) {
            write(path, *c.content);
        }
        auto clip = audio.clip(path.string());
        // A failed load still yields a clip, of length zero, so callers need no null check. This
        // is an ASSERT because the next line dereferences it.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(platform::Log::count(), 1u);
        EXPECT_TRUE(logged("Audio clip '" + path.string() + "'"));
        EXPECT_TRUE(logged(c.problem));
        EXPECT_TRUE(logged("plays silently"));

        source->clip = clip;
        // A clip without length must not count as playing, neither right after the call nor a
        // frame later, whether played as the own clip or as a one-shot.
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_FALSE(source->isPlaying());
        step(1, kFrame);
        EXPECT_FALSE(source->isPlaying());
        std::filesystem::remove(path);
    }
}

TEST_F(AudioClips, EveryShippedSoundIsShortMono22kHz) {
    const std::filesystem::path directory = std::filesystem::path(KC_SOURCE_DIR) / "assets/sounds";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        ++files;
        // Loads straight from the file, without going through an audio system.
        auto clip = platform::AudioClip::load(entry.path());
        EXPECT_GT(clip->length(), 0.0f);
        EXPECT_LE(clip->length(), 20.5f);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
    }
    // Without this, a directory holding no .wav files would pass with nothing checked.
    EXPECT_GT(files, 0);
    EXPECT_EQ(platform::Log::count(), 0u);
}

/// Sets an environment variable for one test and restores it after.
class ScopedEnv {
  public:
    // Copies the old value before setenv, since the pointer from getenv may not survive the
    // change. The name is kept as a bare pointer, so it must outlive this object; the tests pass
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    // A variable that was unset before is removed again rather than left empty, as the two can
    // mean different things to a reader.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDeviceOutput, PlaysThroughSdlMixerWhenADeviceOpens) {
    // SDL's dummy driver is a real device as far as SDL_mixer knows, present on any machine.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    platform::Log::clear();
    // Declared after the environment guard, so the world is destroyed first and the driver setting
    // stays in force for its whole life.
    platform::World world;
    auto& audio = platform::installAudioSystem(world, platform::AudioOutput::Device);
    EXPECT_STREQ(audio.backend().name(), "SDL_mixer");
    auto& source = world.CreateGameObject("Speaker").AddComponent<platform::AudioSource>();
    source.clip = tone("music", 0.5);
    source.loop = true;
    source.Play();
    source.setTime(0.25f);
    source.PlayOneShot(tone("click", 0.25));
    // 16 frames take 0.25 s, which also uses up the one-shot. With the 48 below that makes 64
    // frames, or 1 s; the paused frame between them must add nothing, or the time would read 1/64
    // s more.
    for (int i = 0; i < 16; ++i) {
        world.frame(1.0 / 64.0);
    }
    audio.listener.pause = true;
    world.frame(1.0 / 64.0);
    audio.listener.pause = false;
    for (int i = 0; i < 48; ++i) {
        world.frame(1.0 / 64.0);
    }
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);  // 0.25 + 1 s of a 0.5 s loop
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Only the line naming the device's driver and format; no warning or error.
    for (const platform::LogLine& line : platform::Log::lines()) {
        EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
    }
    EXPECT_TRUE(platform::Log::contains("Audio: "));
}

TEST(AudioDeviceOutput, FallsBackToSilentWithALogLineWhenNoDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    platform::Log::clear();
    platform::World world;
    auto& audio = platform::installAudioSystem(world, platform::AudioOutput::Device);
    EXPECT_STREQ(audio.backend().name(), "silent");
    EXPECT_TRUE(platform::Log::contains("sound is silent"));
    auto& source = world.CreateGameObject("Speaker").AddComponent<platform::AudioSource>();
    source.clip = tone("music", 0.25);
    source.Play();
    // Silent output must still keep time: the 0.25 s clip is 16 frames long, so it plays through
    // the 15th and is over after the 16th.
    for (int i = 0; i < 15; ++i) {
        world.frame(1.0 / 64.0);
    }
    EXPECT_TRUE(source.isPlaying());
    world.frame(1.0 / 64.0);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
