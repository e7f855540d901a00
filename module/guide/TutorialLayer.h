#pragma once
// The tutorial overlay. Only the process-wide current tutorial so far, which the storing rules ask for.

#include <cstdint>

/// The tutorial overlay scenes create and pass to their popups.
class TutorialLayer {
public:
    /// Whether the tutorial with this id character is the process-wide current one.
    static bool isCurrentTutorial(uint8_t tutorialId) { return _currentTutorial == tutorialId; }
    /// Makes the tutorial current; 0 for none.
    static void setCurrentTutorial(uint8_t tutorialId) { _currentTutorial = tutorialId; }

private:
    static inline uint8_t _currentTutorial = 0;
};
