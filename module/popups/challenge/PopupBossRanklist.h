#pragma once
// The game server's kill-time ranking of the five bosses of one area: a boss tab each (a tab whose ranking is
// not cached fetches it first), a scrolled list of recycled rows under a header row, and the player's own place.

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

#include <array>
#include <memory>
#include <vector>

class BossChallengeTabBtn;
class MaskedContainer;

/// One row of the list: place, name, level and kill time, with its stripe.
class BossRanklistItem : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<BossRanklistItem> create();
    bool init() override;
    /// Fills the row: index 0 is the header, index i the cached row i - 1 of the area and boss.
    void updeteInfo(int32_t areaIndex, int32_t bossIndex, int32_t rowIndex);

    std::shared_ptr<engine::Sprite> rowStripe;
    std::shared_ptr<TextContainer> placeText, nameText, levelText, timeText;

protected:
    BossRanklistItem() = default;

private:
    bool settingUp = false;
};

class PopupBossRanklist : public PopupController {
public:
    static constexpr int32_t kPopupType = 19;
    static constexpr float kListWidth = 808.0f;
    static constexpr float kListHeight = 360.0f;
    static constexpr float kRowHeight = 60.0f;
    static constexpr int kRecycledRows = 8;

    /// The bosses of an area index in tab order.
    static const std::array<int32_t, 5>& bossesOfArea(int32_t areaIndex);

    /// The ranking of the area in `PopupBossChallenge::bossRanklistArea`; empty when set-up fails.
    static std::shared_ptr<PopupBossRanklist> create();

    bool init() override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    /// The scroll area's cell callback: places and fills a recycled row by its tag.
    void dynamicUpdateCallback(engine::Ref* row);
    /// Rows, content size and the own place from the cache of the shown boss.
    void refreshList();

    int32_t currentTab = -1;
    int32_t pendingTab = -1;
    int32_t rowCount = 0;
    std::vector<std::shared_ptr<BossChallengeTabBtn>> tabs;
    std::shared_ptr<MaskedContainer> listMask;
    std::shared_ptr<engine::Sprite> listHolder;
    std::shared_ptr<ScrollController> listScroll;
    std::vector<std::shared_ptr<BossRanklistItem>> rows;
    std::shared_ptr<TextContainer> myRankText;
    float tabWidth = 149.0f;
    float tabHeight = 67.0f;

protected:
    PopupBossRanklist() = default;

private:
    int32_t areaIndex() const;
    BossChallengeTabBtn* tabButtonAtTouchPoint(const engine::Vec2& point) const;
    void WeaponsSubViewWithActivityIds(int32_t tab);
};
