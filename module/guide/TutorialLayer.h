#pragma once
// The full-screen node every tutorial is shown on: black bars, a dim layer, pointing hints (arrow,
// tapping finger, drag hint), reward displays, the guides' conversations and the task list. Scenes decide
// when a tutorial runs and call it; it hides itself whenever nothing is left on it.

#include "engine/base/Geometry.h"
#include "module/data/tables/TutorialIds.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"
#include "module/util/QVUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class TextContainer;
class TouchPointInfo;
class TutorialBubble;

class TutorialLayer : public QVBase<engine::Node>, public QVShared<TutorialLayer> {
public:
    /// Dispatched after every step is set up, the first included; the overlay is the user data.
    static constexpr const char* kStepChangedEvent = "TUTORIAL_STEP_CHANGED";
    /// Dispatched when a conversation's closing has finished; the overlay is the user data.
    static constexpr const char* kBubbleHiddenEvent = "TUTORIAL_BUBBLE_HIDDEN";
    static constexpr int kFingerTag = 2000;
    static constexpr int kArrowTag = 2001;
    static constexpr int kGiftBagTag = 2002;

    // The process-wide tutorial state, not saved.
    /// Whether the tutorial with this id is the current one; asked with 0, whether none is.
    static bool isCurrentTutorial(uint8_t tutorialId) { return _currentTutorial == tutorialId; }
    /// Makes the tutorial current; 0 for none.
    static void setCurrentTutorial(uint8_t tutorialId) { _currentTutorial = tutorialId; }
    /// A guided step waits for one particular touch (home base, stored-zombie list).
    static inline bool noTouch = false;
    /// Guards the home base's touches during the plant-staffing tutorial.
    static inline bool onceGo = false;
    /// The shop closed itself to continue a tutorial below; the next all-popups-closed reaction consumes it.
    static inline bool allHide = false;
    /// Sub-step 0 to 4 of the zombie-strengthening tutorial.
    static inline int tuStep = 0;

    /// Hears each conversation started, task list shown and task reported (the host's run prints them).
    static void setObserver(std::function<void(const std::string& note)> observer) { _observer = std::move(observer); }

    /// A new overlay with everything hidden, buttons disabled and its listeners registered; empty on failure.
    static std::shared_ptr<TutorialLayer> create();
    bool init() override;
    void update(float dt) override;
    virtual void onKeyReleased(int keyCode, engine::Event* event);

    // Bars, dim and hints (TutorialLayer.cpp). Every show makes the overlay visible; every hide of a hint
    // that is not up does nothing.
    void showBlackBars(bool instant);
    void hideBlackBars();
    void showDim();
    void hideDim();
    void showUiArrowAtPosition(const engine::Vec2& position, UIArrowRotationType direction, float offset);
    void moveUiArrowToPosition(const engine::Vec2& position);
    void hideUiArrow();
    void updateArrowRotation(UIArrowRotationType direction);
    void showUiFingerAtPosition(const engine::Vec2& position);
    void moveUiFingerToPosition(const engine::Vec2& position);
    void hideUiFinger();
    void showDragTutorialFromPosition(const engine::Vec2& from, const engine::Vec2& to);
    void hideUiDragFinger();
    /// 2001 hides the arrow; another tag removes the content node's child with that tag.
    void removeUiDragFingerContainer(int tag);
    void vsbleUiDragFingerContainer(int tag, bool visible);
    /// Clears the last reward display.
    void removegiftBagAction();
    /// Twelve stars flying out of the point, with their sound.
    void addParticleExplosionToContainer(const std::shared_ptr<engine::Node>& container, const engine::Vec2& position);
    void playTaskCompleteSound();
    void disableButtons() { buttonsDisabled = true; }
    void enableButtons() { buttonsDisabled = false; }
    void showSelf() { setVisible(true); }
    /// Hides the overlay when no bars, dim, bubbles, task list or hint is left.
    void checkIfEverythingIsHidden();

    // Conversations (TutorialConversation.cpp).
    /// Starts the conversation at its first step; the factor reaches that step's script only.
    void showConversationWithId(int conversationId, int factor);
    /// The tap: advances while a shown step is clickable, closes after the last one.
    void skipToNextStep();
    /// Fills the step from the script and presents it.
    void showNextCharacterBubble(int factor);
    void characterBubbleCanBeClicked() { bubbleClickable = true; }
    void hideCharacterBubbles();
    void hideCharacterBubbleLeft(float duration);
    void hideCharacterBubbleRight(float duration);
    void characterBubblesHidden();
    void playBubbleShowSound();

    // Task lists (TutorialTaskList.cpp).
    void showTaskList(TaskListId listId);
    void taskCompleted(TaskId taskId);
    bool checkTaskId(TaskId taskId) const;
    void hideTaskList();
    void trackTaskAsCompletedWithTaskId(TaskId taskId);

    // Overlay state.
    std::shared_ptr<engine::Node> contentNode;
    std::shared_ptr<engine::Node> giftBagNode;
    engine::Size screenSize;
    float scale = 1.0f;
    float barHeight = 100.0f;
    std::shared_ptr<engine::Sprite> topBar;
    std::shared_ptr<engine::Sprite> bottomBar;
    std::shared_ptr<engine::Sprite> dim;
    bool barsShown = false;
    bool barsHidden = true;
    bool dimShown = false;
    bool dimHidden = true;
    /// Fraction of full opacity the dim fades to, set per step.
    float dimOpacity = 0.3f;
    std::shared_ptr<engine::Node> arrowHolder;
    std::shared_ptr<engine::Sprite> arrowSprite;
    float arrowOffset = 0.0f;
    bool arrowShown = false;
    std::shared_ptr<engine::Node> fingerHolder;
    std::shared_ptr<engine::Sprite> fingerSprite;
    bool fingerShown = false;
    std::shared_ptr<engine::Node> dragHolder;
    std::shared_ptr<engine::Sprite> dragFinger;
    bool dragShown = false;
    /// Touches and keys are ignored while set.
    bool buttonsDisabled = true;
    bool touchEnabledByConversation = false;
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    std::vector<ListenerHandle> listeners;
    /// What conversation 114 shows; its opener sets it.
    int rewardAmount = 0;

    // Conversation state.
    int conversationId = ConversationIdNone;
    int stepIndex = 0;
    bool lastStep = false;
    bool conversationRunning = false;
    bool bubblesShown = false;
    bool bubbleClickable = false;
    int leftKind = 0;
    int rightKind = 0;
    int shownLeftKind = 0;
    int shownRightKind = 0;
    std::shared_ptr<engine::Node> leftCharacter;
    std::shared_ptr<engine::Node> rightCharacter;
    std::shared_ptr<TutorialBubble> leftBubble;
    std::shared_ptr<TutorialBubble> rightBubble;
    bool speakerLeft = true;
    std::string titleText;
    std::string bodyText;
    /// The step shows a machine or reward display instead of a bubble.
    enum class Display { None, Machine, Reward };
    Display displayStep = Display::None;
    int displayMachine = 0;
    std::shared_ptr<engine::Node> displayNode;

    // Task-list state.
    bool taskListShown = false;
    TaskListId listId = TaskListIdNone;
    int taskIndex = 0;
    TaskId currentTask = TaskIdNone;
    bool lastTask = false;
    bool taskAdding = false;
    /// Reported tasks in report order, each once; kept for the overlay's life.
    std::vector<TaskId> completedTasks;
    std::shared_ptr<engine::Node> taskHolder;
    std::shared_ptr<engine::Sprite> taskBackground;
    std::shared_ptr<TextContainer> taskRowText;
    std::shared_ptr<engine::Sprite> checkBox;
    float rowHeight = 124.0f;

protected:
    TutorialLayer() = default;

private:
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);
    void forgetTouch(engine::Touch* touch);
    void barsWentAway();
    void dimWentAway();
    void fingerWentAway();

    // Step presentation (TutorialConversation.cpp).
    void presentStep(int factor);
    void placeCharacter(bool left, int kind);
    float removeDisplayNode();
    void showMachineDisplay();
    void showBubble(float entranceDelay);

    // Task-list steps (TutorialTaskList.cpp).
    void addNextTask();
    void taskAdded();
    void showPriceAnimationForCurrentTask();
    void priceAnimationFinished();

    // Reward displays (TutorialRewardDisplays.cpp).
    void showRewardDisplay(int factor);
    void showFourResourceDisplay(int factor);
    void showSingleEntryDisplay();

    /// A callback that does nothing once the overlay is gone.
    template <typename Method>
    std::function<void()> later(Method method);

    /// Logs the note and tells the observer.
    static void report(const std::string& note);

    static inline uint8_t _currentTutorial = 0;
    static inline std::function<void(const std::string&)> _observer;
};

template <typename Method>
std::function<void()> TutorialLayer::later(Method method)
{
    qv_weak<TutorialLayer> weak = weakSelf();
    return [weak, method] {
        if (const auto self = weak.lock())
            ((*self).*method)();
    };
}
