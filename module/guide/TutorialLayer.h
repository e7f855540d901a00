#pragma once
// The tutorial overlay. So far the process-wide tutorial state the storing rules and the shop ask for, and
// the overlay calls the shop makes; each call is kept so a screen can be checked without the overlay's art.

#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"

/// The tutorial overlay scenes create and pass to their popups.
class TutorialLayer {
public:
    /// A new overlay.
    static std::shared_ptr<TutorialLayer> create() { return std::make_shared<TutorialLayer>(); }

    /// Whether the tutorial with this id character is the process-wide current one.
    static bool isCurrentTutorial(uint8_t tutorialId) { return _currentTutorial == tutorialId; }
    /// Makes the tutorial current; 0 for none.
    static void setCurrentTutorial(uint8_t tutorialId) { _currentTutorial = tutorialId; }

    /// The guided step waits for one particular touch.
    static inline bool noTouch = false;
    /// Guards the home base's touches while the plant-staffing path runs.
    static inline bool onceGo = false;
    /// The shop closed itself to continue a tutorial in the scene below.
    static inline bool allHide = false;
    /// Sub-step of the strengthening tutorial 'p', 0 to 4.
    static inline int32_t tuStep = 0;

    void showConversationWithId(int32_t conversationId, int32_t /*variant*/) { lastConversationId = conversationId; }
    /// The bouncing arrow at a world point.
    void showUiArrowAtPosition(const engine::Vec2& point, int32_t rotation, float offset)
    {
        arrowShown = true;
        arrowPoint = point;
        arrowRotation = rotation;
        arrowOffset = offset;
    }
    void hideUiArrow() { arrowShown = false; }
    /// Shows or hides the child container with the tag (2001: the arrow).
    void vsbleUiDragFingerContainer(int32_t tag, bool visible)
    {
        if (tag == kArrowContainerTag)
            arrowShown = visible && arrowShown;
    }
    void removeUiDragFingerContainer(int32_t tag) { vsbleUiDragFingerContainer(tag, false); }
    void removegiftBagAction() {}

    static constexpr int32_t kArrowContainerTag = 2001;

    int32_t lastConversationId = 0;
    bool arrowShown = false;
    engine::Vec2 arrowPoint;
    int32_t arrowRotation = 0;
    float arrowOffset = 0;

private:
    static inline uint8_t _currentTutorial = 0;
};
