#pragma once
// The seven-day sign-in calendar (popup type 32): one compiled-in reward per day of the player's cycle of
// seven days, counted from the first day; only today's can be claimed, and a video doubles it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

namespace engine {
class Sprite;
}
class ButtonGraphics;
class ScalableBgSprite;
class TextContainer;
class TutorialLayer;

/// One day's cell of the calendar.
class RegisterSelectButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<RegisterSelectButton> createWithDays(int32_t dayIndex);
    bool init() override;
    virtual bool initWithDays(int32_t dayIndex);

    void highlightButton();
    void disableButton();
    void EnabledButton();
    /// Lays the "claimed" band over the cell (once).
    void hasGetButton();

    int32_t dayIndex = 0;
    bool claimedMark = false;
    std::shared_ptr<ScalableBgSprite> background;
    std::shared_ptr<ScalableBgSprite> border;
    std::shared_ptr<engine::Sprite> glow;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<ScalableBgSprite> shine;
    std::shared_ptr<TextContainer> title;
    std::shared_ptr<TextContainer> amount;

protected:
    RegisterSelectButton() = default;
};

class PopupRegister : public PopupController {
public:
    static constexpr int32_t kPopupType = 32;
    static constexpr int32_t kVideoButtonId = 29999;

    /// The day's reward as the calendar shows and grants it.
    struct DayReward {
        const char* titleKey;
        const char* picture;
        std::string amountText;
        /// The picture that flies to the counters; empty for none.
        const char* flown;
        bool turningGlow;
    };
    static DayReward rewardOfDay(int32_t dayIndex);

    static std::shared_ptr<PopupRegister> create(const std::shared_ptr<TutorialLayer>& tutorialLayer);
    /// Whether today's day of the cycle is still to be claimed.
    static bool todayClaimable();

    bool init() override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    /// Grants the local part of the day's reward and flies its picture.
    void couldGatherRes(int32_t dayIndex);

    std::shared_ptr<TutorialLayer> tutorialLayer;
    bool doubled = false;
    bool claimPending = false;
    std::shared_ptr<ButtonGraphics> videoButton;
    std::vector<std::shared_ptr<RegisterSelectButton>> cells;

protected:
    PopupRegister() = default;

private:
    void claimEnding(int32_t dayIndex);
    void markClaimed(int32_t dayIndex);
};
