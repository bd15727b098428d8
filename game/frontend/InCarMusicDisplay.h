#pragma once

namespace game {

/// What shows the in-car music buttons (the gameplay scene's heads-up display). The sound
/// manager finds it in the scene each time getting into a car starts the next track, so the
/// buttons say the music is on; a scene without one has no such buttons.
class InCarMusicDisplay {
  public:
    virtual ~InCarMusicDisplay() = default;
    /// In-car track `track` has started: the music-on button shows, the music-off one hides.
    virtual void inCarTrackStarted(int track) = 0;
};

}  // namespace game
