#pragma once
// The stored-zombie list: the player's zombies as a scrolling grid of rows, filed by level, from which the
// strengthening view, the factory and the home base have zombies chosen. It never changes the player data:
// it collects a selection, sends its confirm event with itself as user data and closes; the opener applies
// the selection. ZombieListDialog.cpp holds the views, ZombieListRows.cpp the rows and the level index,
// ZombieListSelection.cpp the touches, buttons and confirmations, ZombieListPlants.cpp the plant views.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "module/data/StoredZombiesDataObject.h"
#include "module/data/tables/FactoryProductCfg.h"
#include "module/data/tables/TutorialIds.h"
#include "module/popups/PopupController.h"
#include "module/scenes/shop/ShopTypes.h"

class BuyButton;
class MaskedContainer;
class ScrollController;
class SideScrollButton;
class TextContainer;
class TutorialLayer;
class UpgradeZombieCard;
class ZombieListScrollButton;
class ZombieMachine;
namespace engine {
class EventCustom;
}

/// One weapon item tab of the arsenal's product view.
class FacWeaponsTabBtn;

class ZombieListDialog : public PopupController {
public:
    static std::shared_ptr<ZombieListDialog> createWithListViewType(ZombieListView view, const std::shared_ptr<TutorialLayer>& layer);
    /// The plant-worker view of a plant.
    static std::shared_ptr<ZombieListDialog> createWithListViewType(ZombieListView view, const std::shared_ptr<TutorialLayer>& layer,
                                                                    OrderBy order, int32_t factoryType);
    /// The strengthening views, with the current target (may be empty).
    static std::shared_ptr<ZombieListDialog> createWithListViewType(ZombieListView view, const std::shared_ptr<TutorialLayer>& layer,
                                                                    OrderBy order, const StoredZombiePtr& target);
    /// The loading of one juice machine.
    static std::shared_ptr<ZombieListDialog> createWithListViewType(ZombieListView view, const std::shared_ptr<TutorialLayer>& layer,
                                                                    const std::shared_ptr<ZombieMachine>& machine);
    ~ZombieListDialog() override;

    bool initWithViewIdAndOrder(ZombieListView view, OrderBy order);
    void update(float dt) override;
    void maximizePopup() override;
    void touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId) override;
    void touchMovedVirtual(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void animateOut() override;
    void animateOutComplete() override;

    // --- Views ---
    void changeView();
    void removeCurrentSubView();
    void createNormalView() {}
    void createSelectUpgradeZombieView();
    void createSelectFeedZombiesView();
    void createSqueezerView();
    void createZombieWarehouseView();
    void updateTexts();
    bool containsInSelectZombies(const StoredZombiePtr& zombie) const;
    void removeFloatText(const std::shared_ptr<engine::Node>& text);
    void checkSelectedZombie() {}

    // --- Rows and the level index ---
    void createAllZombieButtons(OrderBy order, bool reverse);
    void createAllZombieButtons(OrderBy order, const std::vector<int32_t>& kinds, bool reverse);
    void createZombieButtonWithData(const StoredZombiePtr& zombie, int32_t unused, bool atPlant);
    void addSideScorllButton();
    void removeSideScrollListButton();
    void addZombieScrollListButtonByLevel(int32_t level);
    void addAllZombieScrollListButtons();
    void dynamicUpdateCallback(engine::Ref* cell);
    std::shared_ptr<ZombieListScrollButton> zombieListScrollButtonAtTouchPoint(const engine::Vec2& point) const;
    std::shared_ptr<SideScrollButton> sideButtonAtTouchPoint(const engine::Vec2& point) const;
    void removeShowZombieListScrollButton();
    void removeAllZombieListScrollButton() {}

    // --- Selection and confirmation ---
    bool hasHighQualityZombie() const;
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void confirmFeedZombies();
    void confirmSqueezerZombies();
    void highQualityWarningConfirm();
    void highQualityWarningCancle();
    void popupAnimatedOut();

    // --- Plant-worker and arsenal views ---
    void createHomelandView();
    void createWeaponsFactoryProduct();
    void addTabButtonWithId(int32_t item);
    std::shared_ptr<FacWeaponsTabBtn> tabButtonWithId(int32_t item) const;
    std::shared_ptr<FacWeaponsTabBtn> tabButtonAtTouchPoint(const engine::Vec2& point) const;
    void WeaponsSubViewWithEquipmentIds(int32_t item);
    void clearWeaponsFactoryProduct();

    /// Buttons 3, 6 and the feed confirmation wait while a tutorial step holds them.
    static inline bool noAnmiateOut = false;

    ZombieListView viewType = ZOMBIE_LIST_EMPTY;
    OrderBy orderBy = ORDER_BY_LEVEL;
    int32_t factoryType = -1;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    StoredZombiePtr targetZombie;
    std::shared_ptr<ZombieMachine> machine;
    int32_t assignmentCode = -1;
    int32_t maxSelectCount = 0;
    std::vector<StoredZombiePtr> selectedZombies;
    int32_t upgradeKind = 0;
    std::vector<int32_t> machineKinds;
    std::map<int32_t, int32_t> kindCapacities;
    std::map<int32_t, int32_t> kindSelectedCounts;
    std::map<int32_t, std::shared_ptr<TextContainer>> kindCountTexts;
    std::shared_ptr<engine::Sprite> subViewNode;
    std::shared_ptr<engine::Node> textHolder;
    std::shared_ptr<TextContainer> countText;
    std::shared_ptr<TextContainer> gainText;
    std::shared_ptr<TextContainer> experienceText;
    std::shared_ptr<TextContainer> plantTotalText;
    std::shared_ptr<TextContainer> plantSkillText;
    std::shared_ptr<TextContainer> plantOthersText;
    std::shared_ptr<TextContainer> plantOutputText;
    std::shared_ptr<TextContainer> plantDurationText;
    std::shared_ptr<TextContainer> startButtonText;

    // Long press.
    std::shared_ptr<ZombieListScrollButton> heldRow;
    float holdTime = 0;
    bool cardShown = false;
    engine::Vec2 holdPoint;
    std::shared_ptr<UpgradeZombieCard> heldCard;
    /// When the current touch began; a tap is shorter than half a second.
    double touchStartTime = 0;

    engine::Vec2 confirmButtonPosition;
    engine::Vec2 startButtonPosition;
    std::array<bool, 3> tutorialStepFlags{};
    /// 1 while the arsenal's products show, 2 while the workers show.
    uint8_t plantState = 1;
    int32_t shownWeaponItem = -3;
    int32_t chosenProductIndex = -1;
    std::shared_ptr<BuyButton> arsenalBuyButton;
    std::function<void(int32_t)> arsenalCallback;

    // Rows.
    std::vector<StoredZombiePtr> preselectedRows;
    std::vector<StoredZombiePtr> otherRows;
    std::array<std::vector<StoredZombiePtr>, 10> preselectedByLevel;
    std::array<std::vector<StoredZombiePtr>, 10> otherByLevel;
    std::vector<StoredZombiePtr> shownRows;
    std::vector<std::vector<StoredZombiePtr>> feedPacks;
    std::vector<std::shared_ptr<ZombieListScrollButton>> rowPool;
    std::vector<std::shared_ptr<SideScrollButton>> sideButtons;
    std::shared_ptr<SideScrollButton> activeSideButton;

    // Panels: the level index, the rows of views 1, 2, 4 and 5, and the rows of view 3.
    struct Panel {
        std::shared_ptr<MaskedContainer> container;
        std::shared_ptr<engine::Sprite> content;
        engine::Vec2 start;
        std::shared_ptr<ScrollController> scroll;
        float width = 0;
        float height = 0;
    };
    Panel sidePanel;
    Panel listPanel;
    Panel plantPanel;
    // The arsenal's tab strip.
    Panel tabStrip;

    /// The arsenal products unlocked by item, refilled with every product view.
    static std::map<int32_t, FactoryProductCfg>& unlockedArsenalProducts();
    static std::vector<std::shared_ptr<FacWeaponsTabBtn>>& arsenalTabs();

    static constexpr int32_t kConfirmUpgrade = 3;
    static constexpr int32_t kConfirmFeed = 4;
    static constexpr int32_t kConfirmSqueezer = 5;
    static constexpr int32_t kConfirmPlant = 6;
    static constexpr int32_t kArsenalProduce = 7;
    static constexpr int32_t kExpandStorage = 8;
    static constexpr int32_t kPoolSize = 16;
    static constexpr float kRowStep = 211;

protected:
    ZombieListDialog() = default;

private:
    void buildPanels();
    Panel buildPanel(const engine::Vec2& at, float width, float height, bool horizontal);
    void addListFrame();
    std::shared_ptr<TextContainer> addText(const std::string& text, const engine::Vec2& at, int style, float scale, float width,
                                           int alignment);
    void addMainButton(int32_t id, const std::string& label, int labelStyle, float labelScale);
    /// Builds the level index and shows the first selection's level, or the fallback.
    void showLevelOfFirstSelection(int32_t fallback, bool followSelection);
    void activateLevel(const std::shared_ptr<SideScrollButton>& button);
    void fillRowPool(Panel& panel);
    void setUpTutorials();
    void pointArrow(const engine::Vec2& point, UIArrowRotationType rotation, float offset);
    engine::Vec2 worldOfSubView(const engine::Vec2& point) const;
    /// A tap on a row; true when the touch end stops there (no tutorial arrows).
    bool tapRow(const std::shared_ptr<ZombieListScrollButton>& row);
    bool tapSqueezerRow(const std::shared_ptr<ZombieListScrollButton>& row);
    void tapArsenalTab(const engine::Vec2& point);
    void selectRow(const std::shared_ptr<ZombieListScrollButton>& row);
    void deselectRow(const std::shared_ptr<ZombieListScrollButton>& row);
    void dropHeldCard();
    void tutorialArrowsAfterTouch();
    void showMaxLevelHint();
    void produceArsenalItem();
    void refreshPlantTexts();
    int32_t currentLevelShown() const;
    int32_t indexOfRow(const std::shared_ptr<ZombieListScrollButton>& row) const;
};
