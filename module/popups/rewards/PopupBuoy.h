#pragma once
// The buoy of the factory (popup type 34): one rewarded video of the buoy placement draws a row of the buoy
// table by weight and closes; the factory then opens the reward-received popup, which grants that row once.

#include <cstdint>
#include <memory>

#include "module/popups/PopupController.h"
#include "module/popups/rewards/RewardTables.h"

class ButtonGraphics;
class TextContainer;

class PopupBuoy : public PopupController {
public:
    static constexpr int32_t kPopupType = 34;
    static constexpr int32_t kWatchButtonId = 1;

    static std::shared_ptr<PopupBuoy> create();
    /// Fills the process-wide rows and their total weight when they are empty.
    static void loadBuoydata();

    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    void videoEnded(int endType);

    /// The rows of "buoyPackage.csv", read once per process.
    static rewards::WeightedTable& buoyTable();
    /// The index of the drawn row, 0 until the first draw; kept for the process.
    static inline int getindex = 0;

    /// Set when a watched video drew a reward; the factory reads it once the popup has closed.
    bool videoWatched = false;
    std::shared_ptr<ButtonGraphics> watchButton;
    std::shared_ptr<TextContainer> playsLabel;

protected:
    PopupBuoy() = default;
};

class PopupGet : public PopupController {
public:
    static constexpr int32_t kPopupType = 34;
    static constexpr int32_t kClaimButtonId = 2;

    static std::shared_ptr<PopupGet> create();
    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    void couldGatherRes(const std::string& frame);

    /// The drawn buoy row, with its level-scaled amount.
    rewards::RewardEntry reward;
    std::shared_ptr<ButtonGraphics> claimButton;
    /// The claim went out (the server's refusal of a premium grant makes it claimable again).
    bool claimed = false;

protected:
    PopupGet() = default;

private:
    void setClaimable(bool claimable);
};
