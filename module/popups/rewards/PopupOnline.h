#pragma once
// The online-time rewards (popup type 34): the rows of "onlinetime.csv" handed out in turn, each claimable
// once its countdown of play time has run out; a claim starts the next row's countdown, and a video may
// double the claim. The position and the countdown live in the player's misc record.

#include <cstdint>
#include <memory>
#include <vector>

#include "module/popups/PopupController.h"
#include "module/popups/rewards/RewardTables.h"

namespace engine {
class Sprite;
}
class ButtonGraphics;
class TextContainer;

class PopupOnline : public PopupController {
public:
    static constexpr int32_t kPopupType = 34;
    static constexpr int32_t kDoubleButtonId = 1;
    static constexpr int32_t kClaimButtonId = 2;

    static std::shared_ptr<PopupOnline> create();
    /// Fills the process-wide rows when they are empty.
    static void loadBuoydata();
    /// Whether an online reward is left to claim.
    static bool checkOnline();
    /// The kept rows of "onlinetime.csv", in file order.
    static rewards::RewardList& onlineRows();

    bool init() override;
    void update(float dt) override;
    void buttonClicked(int32_t buttonId) override;
    void couldGatherRes(const std::string& frame);

    bool doubled = false;
    /// A premium claim waits for the server.
    bool claimPending = false;
    /// Grants the claim's local part, moves to the next and flies the pictures.
    void finishClaim(const rewards::RewardEntry& row);
    std::shared_ptr<engine::Sprite> rewardPicture;
    std::shared_ptr<ButtonGraphics> doubleButton;
    std::shared_ptr<ButtonGraphics> claimButton;
    std::shared_ptr<TextContainer> amountLabel;
    std::shared_ptr<TextContainer> countdownLabel;

protected:
    PopupOnline() = default;

private:
    rewards::RewardEntry currentRow() const;
    void showRow(const rewards::RewardEntry& row);
    void setButtonLooks(bool enabled);
};
