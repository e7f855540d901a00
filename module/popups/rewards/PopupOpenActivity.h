#pragma once
// The timed activities of the account mirror (popup type 19): a tab per activity on the left, the chosen
// activity's title and one task row per event on the right. A reached event is claimed on the server, which
// grants its awards (doubled after a video); the exchange activity exchanges pieces, and some condition types
// share a picture instead of claiming.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/net/ActivityData.h"
#include "module/popups/PopupController.h"

class BuyButton;
class MaskedContainer;
class ScalableBgSprite;
class ScrollController;
class TutorialLayer;

/// One activity's tab.
class ActivityTabBtn : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ActivityTabBtn> createWithItemId(int32_t itemId);
    bool init() override;
    virtual bool initWithItemId(int32_t itemId);
    /// Toggles the selected look (the shine hidden and the background blue when selected).
    void seltab(int32_t unused = 0);
    bool isSelected() const;

    int32_t itemId = 0;
    std::shared_ptr<engine::Node> content;
    std::shared_ptr<ScalableBgSprite> colour;
    std::shared_ptr<ScalableBgSprite> shine;
    std::shared_ptr<engine::Node> iconLayer;
    std::shared_ptr<engine::Sprite> marker;

protected:
    ActivityTabBtn() = default;
};

/// Whether the activity has an event ready to claim.
bool canfinishActivity(const ActivityPtr& activity);

class PopupOpenActivity_NET : public PopupController {
public:
    static constexpr int32_t kPopupType = 19;
    static constexpr int32_t kExchangeActivity = 9998;
    static constexpr int32_t kFirstVideoButtonId = 99999999;

    static std::shared_ptr<PopupOpenActivity_NET> createActivity(const std::shared_ptr<TutorialLayer>& tutorialLayer,
                                                                int32_t activityId);
    /// The twelve words activity 21 shows by an event's `sub`.
    static const std::vector<std::string>& guoQing();
    /// The tabs of the last opening; emptied at the next building and when a popup starts closing.
    static std::vector<std::shared_ptr<ActivityTabBtn>>& tabButtons();
    /// The share picture (share type, index) of a condition type and target; (-1, 0) for none.
    static std::pair<int, int> sharePicture(int32_t conditionType, int32_t target);

    bool init(int32_t activityId);
    void loadingJson(int32_t activityId);
    void addTabButtonWithId();
    void WeaponsSubViewWithActivityIds(int32_t activityId);
    std::shared_ptr<ActivityTabBtn> tabButtonAtTouchPoint(const engine::Vec2& point) const;
    std::shared_ptr<ActivityTabBtn> tabButtonWithId(int32_t itemId) const;
    void createMatterTittle(const ActivityPtr& activity);
    void createMatter(int32_t eventCount, int32_t unused, const ActivityPtr& activity);
    void createHeaderBg(int32_t stars, const std::shared_ptr<engine::Node>& box);
    /// Empties the right pane and builds it again for the activity on show.
    void rebuildRows(float heightPerEvent, float extraHeight);

    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId) override {}
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateOut() override;

    void ActivityEvenrtFinish();
    void shareButton(const std::shared_ptr<ButtonData>& button);
    void shareCallBack(bool succeeded) {}
    void couldGatherRes();

    int32_t activityId = 10;
    int32_t selectedTabId = 0;
    float tabWidth = 148;
    float tabHeight = 134;
    std::shared_ptr<MaskedContainer> rowsArea;
    std::shared_ptr<MaskedContainer> tabsArea;
    std::shared_ptr<engine::Sprite> rowsContent;
    std::shared_ptr<engine::Sprite> tabsContent;
    std::shared_ptr<engine::Node> rowsNode;
    std::shared_ptr<engine::Node> tabsNode;
    std::shared_ptr<ScrollController> rowsScroll;
    std::shared_ptr<ScrollController> tabsScroll;
    std::shared_ptr<BuyButton> pressedButton;
    std::shared_ptr<ButtonData> pressedButtonData;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    /// The row panels by event index (empty where an event has no row).
    std::vector<std::shared_ptr<engine::Node>> rowPanels;

protected:
    PopupOpenActivity_NET() = default;
    template <typename T>
    friend class qv_engine_allocator;

private:
    /// Drops the rows' own buttons before the pane is built again.
    void removeRowButtons();
    /// `doubled`: the video flag the claim was sent with.
    void claimAnswered(const ErrorNetMsg& outcome, bool doubled);
    void exchangeAnswered(const ErrorNetMsg& outcome);
};
