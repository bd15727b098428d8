#pragma once

namespace platform {

/// The world's global listener settings, acting on every audio source. They belong to the
/// AudioSystem (`audio.listener.volume`, `audio.listener.pause`) and outlast scene loads.
struct AudioListener {
    float volume = 1.0f;  ///< global volume, 0..1 (values outside are clamped when applied)
    bool pause = false;   ///< holds every source where it is; sources keep `isPlaying`
};

}  // namespace platform
