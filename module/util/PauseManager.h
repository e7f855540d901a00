#pragma once
// Decides from every pause source together whether the game stands still.

#include <memory>

/// One flag per pause source. While any is set the director and all sound effects are paused; when
/// the last one clears, both resume. Music is not touched. Main thread only.
class PauseManager {
public:
    virtual ~PauseManager() = default;

    /// The shared instance, created on first use.
    static std::shared_ptr<PauseManager> sharedManager();
    /// A new instance with every flag clear (only sharedManager uses it).
    static std::shared_ptr<PauseManager> create();
    /// Answers true.
    bool init();

    /// The arbitrated result: the game is paused.
    bool isGamePaused() const { return _paused; }

    /// A rewarded video has been asked for and has not started yet.
    void pauseForVideoOpening();
    void playHavenPaused();
    void playHavenResumed();
    void chartboostPaused();
    void chartboostResumed();
    /// A platform screen or the play-time limit covers the game.
    void popupPaused();
    void popupResumed();
    /// The app is in the background.
    void devicePaused();
    void deviceResumed();
    /// A rewarded video plays (clears the video-opening flag).
    void fyberPaused();
    /// The rewarded video ended (clears the video-opening flag too).
    void fyberResumed();

    /// Pauses or resumes the director and the sound effects when the sources say so.
    void checkStatus();

protected:
    PauseManager() = default;

private:
    bool _playHavenPaused = false;
    bool _chartboostPaused = false;
    bool _popupPaused = false;
    bool _devicePaused = false;
    bool _fyberPaused = false;
    bool _paused = false;
    bool _videoOpening = false;
};
