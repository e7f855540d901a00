#pragma once
// The slot machines: a sign with a ring of lights, three rolls behind a window and a lever. The ordinary
// machine (popup type 13) gives one free spin per opening, doubled by a video; the new-year machine (type
// 31) spins again and again for new-year parts. Closing a machine after its pull grants the drawn results.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"
#include "module/popups/rewards/SlotRoll.h"

namespace qv {
class SoundSource;
}
class ButtonGraphics;
class TutorialLayer;

/// What both machines share: building, sign and lights, lever, the pull's timetable and the prize flights.
class SlotMachineBase : public PopupController {
public:
    static constexpr int kLeverActionTag = 300;
    static constexpr const char* kLeverKey = "_leverAnimationPhase";

    ~SlotMachineBase() override;
    /// Hears each result as it is granted ("slot machine granted coins 250"); the host prints what it hears.
    /// Empty for none.
    static void setObserver(std::function<void(const std::string& note)> observer) { observerSlot() = std::move(observer); }
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;
    void touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>&) override {}

    void turnSignOn();
    void turnSignOff();
    void startSignIdleAnimation();
    void createSignLightAtPosition(const engine::Vec2& point);
    void handlePullAnimation();
    void updateHandle();
    void changeRollLoopSound1();
    void changeRollLoopSound2();
    void stopRollLoopSound();
    void playMiddleMelody();
    /// The spin: sound, flags, sign pulse, lever, rolls and their stop times.
    void pullSequence();
    virtual void prizesCanBeClaimed();
    virtual void addDelayedPrize(const SlotPrizePtr& prize) = 0;
    virtual engine::Vec2 endPositionForSlotItem(const std::shared_ptr<SlotItem>& item);
    virtual void slotItemTweenCompleted(const std::shared_ptr<SlotItem>& item);
    engine::FiniteTimeAction* moveSequenceForSlotItemWithStartPosition(const engine::Vec2& start, const engine::Vec2& end);
    /// Grants the three results in roll order (once per spin) and flies the won symbols.
    void grantAndFlyPrizes();

    float leverPhase = 0;
    engine::Vec2 leverRestPosition;
    float leverRestRotation = 0;
    std::shared_ptr<engine::Sprite> leverBase;
    std::shared_ptr<engine::Sprite> lever;
    std::shared_ptr<engine::Sprite> knob;
    std::shared_ptr<engine::Node> signHolder;
    std::shared_ptr<engine::Sprite> sign;
    std::shared_ptr<engine::Sprite> signLeft;
    std::shared_ptr<engine::Sprite> signRight;
    std::vector<std::shared_ptr<SlotMachineLight>> signLights;
    engine::Color3B signHalfDim{200, 200, 200};
    engine::Color3B signDim{170, 170, 170};
    bool idleBlinking = false;
    bool chaseRunning = false;
    int lightPhase = 0;
    int lightFrames = 0;
    std::array<std::shared_ptr<SlotRoll>, 3> rolls;
    std::array<std::shared_ptr<SlotMachineLight>, 3> lockLights;
    std::shared_ptr<engine::Node> machine;
    std::shared_ptr<engine::Node> window;
    bool prizesClaimable = false;
    float flightDuration = 0;
    bool leverPulled = false;
    bool leverArmed = false;
    /// The current spin's results are granted (at the collecting tap or the close).
    bool prizesGranted = true;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<qv::SoundSource> rollingLoop;
    /// Granted amounts are held back on the counters until their symbols land (not when no symbol flies).
    bool holdBackOnCounters = true;

protected:
    SlotMachineBase() = default;
    static std::function<void(const std::string&)>& observerSlot()
    {
        static std::function<void(const std::string&)> observer;
        return observer;
    }
    /// Tells the observer what a result granted: its kind and the amount given.
    static void reportGrant(const SlotPrizeInfo& prize, int32_t amount);
    /// The machine's pictures; the new-year machine names its own frames.
    bool buildMachine(bool newYear);
    /// New rolls on the results, left to right.
    void placeRolls(const std::vector<SlotPrizePtr>& results, bool newStartSymbol);
    /// A spin whose results are not yet granted is granted now (the popup is closing).
    void settlePendingPrizes();
    /// The spin's results are granted and about to be sent at once.
    virtual void beforePrizesSent() {}
};

class PopupSlotMachine : public SlotMachineBase {
public:
    static constexpr int32_t kPopupType = 13;
    static constexpr int32_t kDoubleButtonId = 2999;

    static std::shared_ptr<PopupSlotMachine> create();
    static std::shared_ptr<PopupSlotMachine> createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& layer);
    static SlotPrizePtr randomPrize(bool filler);

    bool init() override;
    void animateInComplete() override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateOut() override;
    void pullHandle();
    void prizesCanBeClaimed() override;
    void addDelayedPrize(const SlotPrizePtr& prize) override;
    void claimPrizes();

    int32_t prizeMultiplier = 1;
    std::shared_ptr<ButtonGraphics> doubleButton;

protected:
    PopupSlotMachine() = default;
    /// A challenge claim that opened this machine is marked and saved with the prizes, in the same send.
    void beforePrizesSent() override;
};

class PopupSlotNewYear : public SlotMachineBase {
public:
    static constexpr int32_t kPopupType = 31;
    static constexpr int32_t kCloseButtonId = 12001;
    static constexpr int32_t kCostume = 35;
    static constexpr int32_t kActivity = 91;

    static std::shared_ptr<PopupSlotNewYear> create();
    static std::shared_ptr<PopupSlotNewYear> createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& layer);

    bool init() override;
    void resettingPrize();
    SlotPrizePtr randomPrize(bool unused = false);
    void touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>&) override {}
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateOut() override;
    void pullHandle();
    void addDelayedPrize(const SlotPrizePtr& prize) override;
    void claimPrizes();
    engine::Vec2 endPositionForSlotItem(const std::shared_ptr<SlotItem>& item) override;
    void slotItemTweenCompleted(const std::shared_ptr<SlotItem>& item) override;

    bool costumePossible = false;
    bool canClose = true;
    engine::Rect leverRect{224, -50, 260, 300};

protected:
    PopupSlotNewYear() = default;
};
