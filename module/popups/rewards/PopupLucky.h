#pragma once
// The lucky-draw board (popup type 34): twelve prize cells in a ring; each watched video of the lucky-draw
// placement runs a highlight round the ring that slows and stops on a cell drawn by weight, and counts
// toward the video award, a second reward drawn from its own table after enough videos.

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

class PopupLucky : public PopupController {
public:
    static constexpr int32_t kPopupType = 34;
    static constexpr int32_t kSpinButtonId = 1;
    static constexpr int32_t kAwardButtonId = 4;
    static constexpr float kBarWidth = 347;

    static std::shared_ptr<PopupLucky> create();
    /// The special-zombie part id (5 to 8) of a reward entry's sub type 0 to 3; any other sub type gives 5.
    static int32_t getZombieChipIdBySubType(int32_t subType);

    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    void update(float dt) override;
    /// A spin still running when the popup closes grants its prize once.
    void animateOut() override;

    /// One step of the running highlight.
    void updateLucky();
    /// The end of a video of the lucky placement: a full view starts a spin.
    void spinVideoEnded(int endType);
    void loadLuckydata();
    void loadVideoAwardData();
    void randomVideoAward();
    void initVideoAwardWithQVStoreData(const rewards::RewardEntry& entry);
    void updateVideoAwardProgressBar();
    /// Flies the frame from the target cell.
    void couldGatherRes(const std::string& frame);
    void couldGatherRes(const std::string& frame, const engine::Vec2& point);

    /// The board's cell positions in the order the highlight visits them.
    static const std::vector<engine::Vec2>& cellPositions();

    rewards::WeightedTable luckyList;
    rewards::WeightedTable videoAwardList;
    int cursorCell = 0;
    int targetCell = 0;
    int laps = 0;
    float stepDelay = 0.05f;
    bool spinning = false;
    /// The running spin's prize went out (at its stop, or at the close).
    bool prizeGranted = true;

    std::shared_ptr<engine::Node> board;
    std::shared_ptr<engine::Sprite> glow;
    std::shared_ptr<engine::Sprite> highlight;
    std::shared_ptr<ButtonGraphics> spinButton;
    std::shared_ptr<ButtonGraphics> awardButton;
    std::shared_ptr<TextContainer> coolDownLabel;
    std::shared_ptr<TextContainer> playsLabel;
    std::shared_ptr<TextContainer> progressLabel;
    std::shared_ptr<TextContainer> awardDescription;
    std::shared_ptr<TextContainer> awardAmountLabel;
    std::shared_ptr<engine::Sprite> awardIcon;
    std::shared_ptr<engine::Sprite> barFill;
    std::shared_ptr<engine::Sprite> barRightEnd;

protected:
    PopupLucky() = default;

private:
    void grantPrize(const rewards::RewardEntry& prize);
    void claimVideoAward();
    void finishVideoAwardClaim(const rewards::RewardEntry& award);
    void refreshPlaysLabel();
};
