#pragma once
// The per-area boss challenges: five area tabs over a page of five boss cards (open, claimable or claimed
// from the player's best kill times and claim flags), the area's milestone row, the rewards with their icon
// flights and summon results, the milestone claim through the game server and the way to the kill-time ranking.

#include "engine/render/Sprite.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/popups/PopupController.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct BossChallengeInfo;
class MaskedContainer;
class TutorialLayer;

/// Area ids of the tabs; boss tabs of the ranking list are 1 to 5.
enum BossButtonId : int32_t {
    BossButtonSwamp = 100,
    BossButtonBeach = 200,
    BossButtonSnow = 300,
    BossButtonCity = 400,
    BossButtonLagoon = 500,
};

/// The area index (0 to 4) of an area id; any other value counts as the swamp.
int32_t getindexForRankingData(int32_t area);

/// What the popups read of the boss-challenge record and the bosses' limits.
namespace boss_challenge {
inline constexpr int kBosses = 25;
inline constexpr int kAreas = 5;
/// The time limit of boss n (1 to 25) in seconds; 0 outside.
int32_t limitSeconds(int boss);
/// The boss's best time in milliseconds, or 0 when never timed.
int32_t bestTime(const BossChallengeInfo& record, int boss);
/// The best time is within the boss's limit.
bool beatenInTime(const BossChallengeInfo& record, int boss);
bool rewardClaimed(const BossChallengeInfo& record, int boss);
void setRewardClaimed(BossChallengeInfo& record, int boss);
bool milestoneClaimed(const BossChallengeInfo& record, int areaIndex);
void setMilestoneClaimed(BossChallengeInfo& record, int areaIndex);
} // namespace boss_challenge

/// One area tab of the boss challenge, or one boss tab of the ranking list.
class BossChallengeTabBtn : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<BossChallengeTabBtn> createWithItemId(int32_t itemId);

    bool init() override;
    virtual bool initWithItemId(int32_t itemId);
    /// Flips between the selected and the unselected look.
    void seltab();

    int32_t itemId = -1;
    bool selected = false;
    std::shared_ptr<engine::Node> tabContent;
    std::shared_ptr<ButtonGraphics> tabBackground;
    std::shared_ptr<TextContainer> tabLabel;
    std::shared_ptr<engine::Sprite> tabOverlay;

protected:
    BossChallengeTabBtn() = default;

private:
    bool settingUp = false;
};

/// The first tab whose (width + 6) x (height + 6) rectangle around its position in `space` holds the point.
BossChallengeTabBtn* tabAtPoint(const std::vector<std::shared_ptr<BossChallengeTabBtn>>& tabs, const engine::Node& space,
                                const engine::Vec2& point, float width, float height);
/// The boss challenge's frame, shared by its ranking list: type 19, 880 x 636, title picture 28.
bool initBossChallengeFrame(PopupController& popup);

class PopupBossChallenge : public PopupController {
public:
    static constexpr int32_t kPopupType = 19;
    static constexpr int32_t kFirstMilestoneButton = 25;
    static constexpr int32_t kFirstRankingButton = 35;
    /// The page area.
    static constexpr float kPageWidth = 808.0f;
    static constexpr float kPageHeight = 347.0f;

    /// Makes the summon-result popup of a zombie reward (its form and zombies); registered by the shop, which
    /// lives above the popups. Without one the zombies are granted and not shown.
    using SummonPopupMaker = std::function<std::shared_ptr<PopupController>(int32_t conjureType, const std::vector<StoredZombiePtr>& zombies)>;
    static void setSummonPopupMaker(SummonPopupMaker maker);

    /// The area whose ranking the ranking list shows; written just before the list is asked for.
    static inline int32_t bossRanklistArea = -1;

    static std::shared_ptr<PopupBossChallenge> createPopupBossChallenge(const std::shared_ptr<TutorialLayer>& tutorialLayer);

    bool init() override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateOut() override;
    virtual void tweenCoinsToPlayer(engine::Node* card, int kind, double scale, const engine::Vec2& point,
                                    const std::string& frameName, std::function<void()> callback);
    virtual void tweenCoinsToPlayer(int kind, double scale, const engine::Vec2& point, const std::string& frameName,
                                    std::function<void()> callback);

    /// Shows the page of an area and rebuilds the milestone row.
    void addOneNode(int32_t area);
    /// Empties the page and shows the area again.
    void updateAllState(const std::shared_ptr<engine::Node>& page, int32_t area);
    /// Whether the boss of an actor template (42 to 66) is beaten in time.
    static bool getButtonState(int32_t actorTemplate);
    /// A new grey copy of the sprite's picture, not attached; empty when it has no picture.
    static std::shared_ptr<engine::Sprite> MakeSpiteGray(const std::shared_ptr<engine::Sprite>& sprite);
    /// The milestone row of an area page.
    void create5AndRewardLabel(int32_t area);
    /// Grants stored zombies and shows them in the summon-result popup.
    void addExchangeZombie(int32_t level, int32_t quality, int32_t count, int32_t kind);
    /// Shows another popup inside this one; the buttons stay locked until it has animated out.
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& child);
    /// Tells the owner to refresh its counters.
    void cashAmountUpdate();
    void popupAnimatedOut() { enableButtons(); }
    void addResource(int32_t kind, int32_t amount);

    BossChallengeTabBtn* tabButtonWithId(int32_t id) const;
    BossChallengeTabBtn* tabButtonAtTouchPoint(const engine::Vec2& point) const;
    /// The page node of an area id, or empty.
    std::shared_ptr<engine::Node> pageOf(int32_t area) const;
    /// A milestone request of the area index is on its way to the server (across openings of the popup).
    static bool milestoneRequestPending(int32_t areaIndex);

    std::shared_ptr<TutorialLayer> tutorialLayer;
    int32_t currentArea = -1;
    std::vector<std::shared_ptr<BossChallengeTabBtn>> tabs;
    std::shared_ptr<engine::Node> tabLayer;
    std::shared_ptr<MaskedContainer> pageMask;
    std::shared_ptr<engine::Sprite> pageHolder;
    std::shared_ptr<ScrollController> pageScroll;
    std::shared_ptr<engine::Node> swampPage, beachPage, snowPage, cityPage, lagoonPage;
    std::vector<std::shared_ptr<engine::Node>> shownPages;
    std::array<int32_t, 5> claimedCounts{};
    float tabWidth = 149.0f;
    float tabHeight = 67.0f;
    bool hintShowing = false;
    std::shared_ptr<TextContainer> milestoneCountText, milestoneRewardText;
    std::shared_ptr<ButtonGraphics> milestoneButton, rankingButton;
    bool milestoneRowBuilt = false;

protected:
    PopupBossChallenge() = default;

private:
    void addTabButtonWithId(int32_t id);
    void createGrayBg(const std::shared_ptr<engine::Node>& page, int firstBoss);
    void createLabelMoveto(int32_t area);
    void WeaponsSubViewWithActivityIds(int32_t area);
    /// A look with a button record of the id, registered, anchored at its origin.
    std::shared_ptr<ButtonGraphics> registeredButton(int look, int32_t buttonId, bool withData);
    void claimBossReward(int32_t buttonId);
    void claimMilestone(int32_t areaIndex);
    void openRanking();
    /// Whether this popup may still be touched by a late reply.
    bool stillOpen() const { return !closing && getParent(); }
};
