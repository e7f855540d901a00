#pragma once
// The league ladder: the 21 ranks as a sideways-scrolled row of columns that grow with the rank, each with its
// badge, name and premium reward, the player's points and rank progress above; a reached rank's title is
// claimed once through the game server, which pays its reward.

#include "module/popups/PopupController.h"

#include <memory>
#include <vector>

class GameDataForRankInfo;
class TutorialLayer;

/// One rank's column.
class RankItem : public QVBase<engine::Node> {
public:
    static std::shared_ptr<RankItem> createWithRankId(int32_t rankId);
    /// Builds the column of the rank; -1 rebuilds it for `rankId` after emptying it.
    bool initWithRankId(int32_t rank);

    int32_t rankId = 0;
    bool highlighted = false;
    /// Earned or current: the popup registers the column's button only then.
    bool reached = true;
    /// The rank was earned and its title is not recorded yet.
    bool claimable = false;
    /// Its title is recorded.
    bool claimed = false;
    float fillRatio = 0.0f;
    std::vector<std::shared_ptr<ScalableBgSprite>> boxes;
    std::shared_ptr<engine::Node> badgeNode;
    engine::Vec2 badgeHomePosition;
    std::shared_ptr<ButtonData> rankButton;

protected:
    RankItem() = default;
};

class PopupCompetition : public PopupController {
public:
    static constexpr int32_t kPopupType = 11;
    static constexpr int32_t kFirstBadgeButton = 100;
    static constexpr int32_t kFirstClaimButton = 1000;
    static constexpr int32_t kBadgeKind = 100;
    static constexpr int32_t kClaimKind = 1000;

    static std::shared_ptr<PopupCompetition> createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& tutorialLayer);
    /// A title request is on its way to the server (across openings of the popup).
    static bool claimInFlight();

    bool init() override;
    void animateInComplete() override;
    void touchMovedVirtual(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;

    float listWidth = 846.0f;
    float listHeight = 400.0f;
    std::shared_ptr<engine::Node> ladderContent;
    std::shared_ptr<ScrollController> ladderScroll;
    std::vector<std::shared_ptr<RankItem>> rankItems;
    std::shared_ptr<engine::Node> progressNode;
    std::shared_ptr<ButtonData> pendingClaim;
    std::shared_ptr<TutorialLayer> tutorialLayer;

protected:
    PopupCompetition() = default;
};
