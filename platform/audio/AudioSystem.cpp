/*
 * Holds the registered sources, the clip cache and the output, and drives them from one frame
 * hook. Installing puts the system among the world's services and adds that hook, which copies the
 * application's pause state and then advances the sources on the backend. References that have
 * gone null are skipped during the pass and dropped after it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace platform {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path clipDirectory)
    : backend_(backend ? std::move(backend) : makeSilentBackend()),
      directory_(std::move(clipDirectory)) {}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) {
        return it->second;
    }
    // An absolute `path` replaces the directory when joined, so it is read as given.
    const std::filesystem::path file =
        directory_.empty() ? std::filesystem::path(path) : directory_ / path;
    auto loaded = AudioClip::load(file);
    // Whatever load returned is kept, so a file that failed is not read again. The key is the text
    // as passed: two spellings of one file make two entries.
    clips_.emplace(path, loaded);
    return loaded;
}

void AudioSystem::advanceAll(float deltaTime) {
    // A copy, so the application's hold never overwrites the game's own pause setting, which still
    // stands when the hold ends.
    AudioListener heard = listener;
    heard.pause = heard.pause || heldByApplication;
    const float step = heard.pause ? 0.0f : deltaTime;
    for (const Ref<AudioSource>& ref : sources_) {
        if (AudioSource* source = ref.get()) {
            source->advance(step, *backend_, heard);
        }
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) { return !ref; });
}

void AudioSystem::add(AudioSource& source) {
    // A source listed twice would advance twice per frame and sound at double time.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.emplace_back(&source);
    }
}

void AudioSystem::remove(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& ref) { return ref == &source; });
}

AudioSystem& installAudioSystem(World& world, AudioOutput output,
                                std::filesystem::path clipDirectory) {
    // The first system wins: no device is opened here, and `output` and `clipDirectory` are
    // ignored.
    if (auto* existing = world.services().find<AudioSystem>()) {
        return *existing;
    }
    // A device that cannot be opened gives null, already logged: the system runs silent.
    std::unique_ptr<AudioBackend> backend =
        output == AudioOutput::Device ? makeMixerBackend() : makeSilentBackend();
    return installAudioSystem(world, std::move(backend), std::move(clipDirectory));
}

AudioSystem& installAudioSystem(World& world, std::unique_ptr<AudioBackend> backend,
                                std::filesystem::path clipDirectory) {
    if (auto* existing = world.services().find<AudioSystem>()) {
        return *existing;
    }
    AudioSystem& system =
        world.services().emplace<AudioSystem>(std::move(backend), std::move(clipDirectory));
    // At the start of the frame: a sound started during frame N has sounded for exactly the
    // frame times from N + 1 on, so a clip of length L plays for L seconds of frames.
    world.addHook(FramePhase::Input, [&world] {
        // Looked up each frame instead of captured, so the hook does nothing if the service is
        // absent.
        if (auto* audio = world.services().find<AudioSystem>()) {
            audio->heldByApplication = world.applicationPaused();
            audio->advanceAll(world.time().unscaledDeltaTime);
        }
    });
    return system;
}

}  // namespace platform
