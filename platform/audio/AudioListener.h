#pragma once

namespace platform {

/// The world's global listener settings, acting on every audio source. They belong to the
/// AudioSystem (`audio.listener.volume`, `audio.listener.pause`) and outlast scene loads.
struct AudioListener {
    float volume = 1.0f;  ///< global volume, 0..1 (values outside are clamped when applied)
    bool pause = false;   ///< holds every source where it is; sources keep `isPlaying`
};

/// The player's own mix from the settings, applied under the game's listener volume, so the
/// game's pause (volume 0) and the player's choice never overwrite each other.
struct AudioMix {
    float master = 1.0f;   ///< every source, 0..1
    float music = 1.0f;    ///< sources marked `music`, 0..1
    float effects = 1.0f;  ///< every other source, 0..1
    bool muted = false;    ///< silence everything (the window lost the focus)
};

}  // namespace platform
