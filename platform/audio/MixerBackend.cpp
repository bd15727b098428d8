#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

/// Mixing channels: enough for the music, effect and character sources of a busy street.
constexpr int kChannels = 32;
/// Pitches are rounded to this step when a clip is resampled for them.
constexpr float kPitchStep = 0.05f;

/// Plays voices on SDL_mixer channels. Each clip is converted once (per pitch) into the
/// device's format; pitch is applied by resampling when a voice starts, so a pitch change
/// while a voice sounds is heard from its next start.
class MixerBackend final : public AudioBackend {
  public:
    MixerBackend() = default;
    ~MixerBackend() override;

    /// Opens the default device; false (with a log line) when there is none.
    bool open();

    const char* name() const override { return "SDL_mixer"; }
    VoiceId start(const AudioClip& clip, float offset, float pitch, bool loop, float volume,
                  bool paused) override;
    void stop(VoiceId voice) override;
    void update(VoiceId voice, float volume, bool paused) override;

  private:
    /// A clip converted for the device at one pitch.
    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;  // over all of `bytes`
    };
    struct Voice {
        int channel;
        Mix_Chunk* whole;  // the full clip, for loops that started at an offset
        Mix_Chunk* tail;   // the part after the start offset, owned here (or null)
        bool loop;
        bool paused = false;
    };

    Converted* convert(const AudioClip& clip, float pitch);
    void release(Voice& voice);

    bool opened_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::map<std::pair<std::uint64_t, int>, Converted> converted_;  // by clip and pitch step
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId owner_[kChannels] = {};  // which voice each channel plays for
    VoiceId next_ = 1;
    bool reportedFull_ = false;
};

MixerBackend::~MixerBackend() {
    if (!opened_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_) {
        release(voice);
    }
    Mix_CloseAudio();
    for (auto& [key, converted] : converted_) {
        Mix_FreeChunk(converted.chunk);  // the bytes are ours; only the chunk is freed
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() +
                     "); sound is silent");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() +
                     "); sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: ") + (driver ? driver : "unknown") + " driver, " +
              std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels");
    opened_ = true;
    return true;
}

MixerBackend::Converted* MixerBackend::convert(const AudioClip& clip, float pitch) {
    const int step = std::max(1, static_cast<int>(std::lround(pitch / kPitchStep)));
    const auto key = std::make_pair(clip.id(), step);
    auto it = converted_.find(key);
    if (it != converted_.end()) {
        return &it->second;
    }
    // Reading the clip as if recorded at rate × pitch plays it faster (and higher) by pitch.
    const int sourceRate =
        std::max(1, static_cast<int>(std::lround(clip.frequency() * step * kPitchStep)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                          format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Warning("Audio: cannot convert clip '" + clip.name() + "' (" + SDL_GetError() + ")");
        return nullptr;
    }
    const int bytes = static_cast<int>(clip.samples().size() * sizeof(std::int16_t));
    Converted converted;
    converted.bytes.resize(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(converted.bytes.data(), clip.samples().data(), bytes);
    cvt.buf = converted.bytes.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("Audio: cannot convert clip '" + clip.name() + "' (" + SDL_GetError() + ")");
        return nullptr;
    }
    converted.bytes.resize(cvt.needed ? cvt.len_cvt : bytes);
    converted.chunk =
        Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (!converted.chunk) {
        return nullptr;
    }
    return &converted_.emplace(key, std::move(converted)).first->second;
}

VoiceId MixerBackend::start(const AudioClip& clip, float offset, float pitch, bool loop,
                            float volume, bool paused) {
    const VoiceId id = next_++;
    Converted* converted = clip.samples().empty() ? nullptr : convert(clip, pitch);
    if (!converted) {
        return id;  // sounds nowhere; the source's timing goes on regardless
    }
    // Start part way through by playing a chunk over the rest of the bytes, whole frames only.
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    const auto total = static_cast<Uint32>(converted->bytes.size());
    Uint32 skip = static_cast<Uint32>(offset / std::max(pitch, 0.01f) * frequency_) *
                  static_cast<Uint32>(frameBytes);
    skip = std::min(skip, total);
    Mix_Chunk* tail = nullptr;
    if (skip > 0 && skip < total) {
        tail = Mix_QuickLoad_RAW(converted->bytes.data() + skip, total - skip);
    }
    Mix_Chunk* first = tail ? tail : converted->chunk;
    // A loop from an offset plays the tail once, then the whole clip (see update).
    const int channel = Mix_PlayChannel(-1, first, loop && !tail ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (!reportedFull_) {
            reportedFull_ = true;
            Log::Warning("Audio: all " + std::to_string(kChannels) +
                         " channels are busy; further sounds are silent while they are");
        }
        if (tail) {
            Mix_FreeChunk(tail);
        }
        return id;
    }
    owner_[channel] = id;
    voices_[id] = Voice{channel, converted->chunk, tail, loop};
    update(id, volume, paused);
    return id;
}

void MixerBackend::release(Voice& voice) {
    if (voice.tail) {
        Mix_FreeChunk(voice.tail);
        voice.tail = nullptr;
    }
}

void MixerBackend::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    Voice& voice = it->second;
    if (owner_[voice.channel] == id) {
        Mix_HaltChannel(voice.channel);
        owner_[voice.channel] = 0;
    }
    release(voice);
    voices_.erase(it);
}

void MixerBackend::update(VoiceId id, float volume, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || owner_[it->second.channel] != id) {
        return;
    }
    Voice& voice = it->second;
    const int channel = voice.channel;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (paused != voice.paused) {
        voice.paused = paused;
        if (paused) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
    }
    if (!paused && voice.loop && voice.tail && !Mix_Playing(channel)) {
        // The tail of a loop started part way has ended: loop the whole clip from here on.
        Mix_PlayChannel(channel, voice.whole, -1);
        release(voice);
    }
}

}  // namespace

std::unique_ptr<AudioBackend> makeMixerBackend() {
    auto backend = std::make_unique<MixerBackend>();
    if (!backend->open()) {
        return nullptr;
    }
    return backend;
}

}  // namespace platform
