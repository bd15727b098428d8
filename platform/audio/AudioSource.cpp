/*
 * Keeps the play state and position of a source's own clip and its one-shots on the game clock,
 * while the backend only mirrors them. `Play` and `PlayOneShot` check `ready` and start voices;
 * `advance` then moves the positions, ends or wraps what has run out and sends volume and pause to
 * the device. Since `clip` is a public field that can change at any moment, `syncClip` compares it
 * with the clip actually playing before the state is used. `Pause` and `UnPause` only set a flag,
 * which reaches the device on the next `advance`.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Plumbing --------------------------------------------------------------------------------

AudioBackend* AudioSource::backend() const {
    auto* system = world().services().find<AudioSystem>();
    return system ? &system->backend() : nullptr;
}

const AudioListener* AudioSource::listener() const {
    auto* system = world().services().find<AudioSystem>();
    return system ? &system->listener : nullptr;
}

const AudioMix* AudioSource::audioMix() const {
    auto* system = world().services().find<AudioSystem>();
    return system ? &system->mix : nullptr;
}

void AudioSource::reportOnce(const char* key, const std::string& message) {
    // `insert` reports true only the first time a key is seen, so each key logs once per source,
    // even if the message differs later.
    if (reported_.insert(key).second) {
        Log::Warning("AudioSource on '" + gameObject().name() + "' " + message);
    }
}

// Passing this check lets `Play` and `PlayOneShot` call `startVoice`, which uses the backend and
// listener without testing for null. The call's name serves as the key, so the two calls each get
// their own warning when the source is disabled.
bool AudioSource::ready(const char* call) {
    if (!backend()) {
        reportOnce("system", "cannot play: the world has no audio system");
        return false;
    }
    if (!isActiveAndEnabled()) {
        reportOnce(call, std::string("is disabled or inactive; ") + call + " ignored");
        return false;
    }
    return true;
}

float AudioSource::playbackPitch() const {
    return std::clamp(pitch, 0.0f, 3.0f);
}

float AudioSource::effectiveVolume(const Voice& voice, const AudioListener& l) const {
    if (mute) {
        return 0.0f;
    }
    const AudioMix* mix = audioMix();
    // Without an audio system the player's mix counts as 1. Otherwise muting wins, and master
    // multiplies either the music or the effects level.
    const float player = !mix ? 1.0f
                         : mix->muted
                             ? 0.0f
                             : std::clamp(mix->master, 0.0f, 1.0f) *
                                   std::clamp(music ? mix->music : mix->effects, 0.0f, 1.0f);
    // `volumeScale` has no upper limit of its own, so the product is clamped again. For example,
    // listener 0.5, volume 0.8, scale 1 and player 0.5 give 0.2, while a scale of 10 would give 2
    // and is cut to 1.
    return std::clamp(std::clamp(l.volume, 0.0f, 1.0f) * std::clamp(volume, 0.0f, 1.0f) *
                          voice.volumeScale * player,
                      0.0f, 1.0f);
}

void AudioSource::startVoice(Voice& voice, bool deviceLoops) {
    AudioBackend* out = backend();
    const AudioListener* l = listener();
    voice.deviceLoops = deviceLoops;
    // Pitch is passed to the backend only at a start; later updates carry just volume and pause.
    voice.id = out->start(*voice.clip, static_cast<float>(voice.position), playbackPitch(),
                          deviceLoops, effectiveVolume(voice, *l), paused_ || l->pause);
}

void AudioSource::stopVoice(Voice& voice) {
    if (voice.id != 0) {
        if (AudioBackend* out = backend()) {
            out->stop(voice.id);
        }
        // Clearing the id makes a repeated stop harmless, as 0 means no voice.
        voice.id = 0;
    }
}

/// Giving the source another clip stops the one it was playing.
void AudioSource::syncClip() {
    if (mainPlaying_ && main_.clip != clip) {
        stopVoice(main_);
        mainPlaying_ = false;
        main_ = Voice{};
    }
}

// Controls --------------------------------------------------------------------------------

void AudioSource::Play() {
    if (!ready("Play")) {
        return;
    }
    syncClip();
    // The old voice must be stopped before `main_` is replaced, or its id would be lost while it
    // still sounds. The pause flag is cleared ahead of the clip checks, so held one-shots resume
    // even when there is nothing to play.
    stopVoice(main_);
    mainPlaying_ = false;
    main_ = Voice{};
    paused_ = false;
    if (!clip) {
        reportOnce("no clip", "has no clip to play");
        return;
    }
    if (clip->length() <= 0.0f) {
        return;  // an empty clip (its loading was logged) takes no time
    }
    // The voice holds its own reference, so the clip stays alive if `clip` is reassigned, and the
    // difference is what `syncClip` detects.
    main_.clip = clip;
    mainPlaying_ = true;
    startVoice(main_, loop);
}

void AudioSource::Stop() {
    stopVoice(main_);
    main_ = Voice{};
    mainPlaying_ = false;
    for (Voice& voice : oneShots_) {
        stopVoice(voice);
    }
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    syncClip();
    // An idle source does not become paused, so a later one-shot is not held by a stray `Pause`. A
    // one-shot added while the source is paused starts held, because `PlayOneShot` leaves the flag
    // alone.
    paused_ = mainPlaying_ || !oneShots_.empty();
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!ready("PlayOneShot")) {
        return;
    }
    if (!oneShot) {
        reportOnce("no one-shot", "was asked to play a one-shot without a clip");
        return;
    }
    if (oneShot->length() <= 0.0f) {
        return;
    }
    Voice voice;
    voice.clip = std::move(oneShot);
    voice.volumeScale = std::max(volumeScale, 0.0f);
    // Started before it is moved into the list, so the stored copy carries the backend's id.
    startVoice(voice, false);
    oneShots_.push_back(std::move(voice));
}

bool AudioSource::isPlaying() const {
    // A replaced clip counts as stopped at once, even though this const method cannot run
    // `syncClip` to stop its voice.
    const bool own = mainPlaying_ && main_.clip == clip;
    return !paused_ && (own || !oneShots_.empty());
}

float AudioSource::time() const {
    return mainPlaying_ && main_.clip == clip ? static_cast<float>(main_.position) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    syncClip();
    if (!mainPlaying_) {
        return;
    }
    main_.position =
        std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length()));
    // The device cannot seek a sounding voice: start it again from the new point.
    stopVoice(main_);
    startVoice(main_, loop);
}

// Lifecycle -------------------------------------------------------------------------------

void AudioSource::OnEnable() {
    if (auto* system = world().services().find<AudioSystem>()) {
        system->add(*this);
    }
    // Testing `clip` here keeps a source used only for one-shots from logging a missing clip.
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = world().services().find<AudioSystem>()) {
        system->remove(*this);
    }
}

// Clock -----------------------------------------------------------------------------------

void AudioSource::advance(float deltaTime, AudioBackend& out, const AudioListener& l) {
    syncClip();
    // Position advances in clip seconds: 0.02 s at pitch 1.5 moves it 0.03 s. A pitch of 0 gives
    // no step, so the clip never ends.
    const double step = paused_ ? 0.0 : static_cast<double>(deltaTime) * playbackPitch();
    if (mainPlaying_) {
        main_.position += step;
        const double length = main_.clip->length();
        // `loop` is read at the moment the end is reached, so switching it off lets the current
        // pass finish. The overshoot is kept when wrapping: a 2 s clip at 2.05 continues from
        // 0.05. `Play` refuses clips of length 0, so the divisor is positive.
        if (main_.position >= length && loop) {
            main_.position = std::fmod(main_.position, length);
            if (!main_.deviceLoops) {
                // Looping was switched on while it played: the device starts it again.
                out.stop(main_.id);
                startVoice(main_, true);
            }
        } else if (main_.position >= length) {
            stopVoice(main_);
            main_ = Voice{};
            mainPlaying_ = false;
        }
    }
    auto finished = [](const Voice& voice) { return voice.position >= voice.clip->length(); };
    for (Voice& voice : oneShots_) {
        voice.position += step;
        // Erasing a voice does not silence the device, so finished ones are stopped here and
        // removed after the loop.
        if (finished(voice)) {
            stopVoice(voice);
        }
    }
    std::erase_if(oneShots_, finished);

    // Sent on every advance, so changes to volume, mute, mix or either pause are heard without
    // restarting a voice.
    const bool held = paused_ || l.pause;
    if (mainPlaying_) {
        out.update(main_.id, effectiveVolume(main_, l), held);
    }
    for (const Voice& voice : oneShots_) {
        out.update(voice.id, effectiveVolume(voice, l), held);
    }
}

}  // namespace platform
