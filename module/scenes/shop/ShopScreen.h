#pragma once
// The shop: one full-screen popup over the world map, the factory or the home base. It shows one view at a
// time (a main menu of six sections, or one section with its tab strip) and rebuilds the chosen tab's
// sub-view from the design tables and the player data on every tab change and after every purchase.
// ShopScreen.cpp holds the frame and navigation, ShopPurchases.cpp the buttons and deliveries,
// ShopMainMenu.cpp the menu, ShopEquipmentViews.cpp the equipment and consumables, and the other
// Shop*.cpp files their sub-views.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "module/data/StoredZombiesDataObject.h"
#include "module/popups/PopupController.h"
#include "module/scenes/shop/ShopTypes.h"

class ButtonGraphics;
class FeedZombieButton;
class MachineInfo;
class MachinePartsProgress;
struct GameDataForMachine;
class UpgradeZombieButton;
class MaskedContainer;
class PopupNotEnoughResources;
class ProductOrderData;
class ScrollController;
class SettingsPopup;
class ShopTabButton;
class TextContainer;
class TutorialLayer;
namespace engine {
class EventCustom;
}
struct StoredZombiesDataObject;

class ShopScreen : public PopupController {
public:
    /// The shop built and showing the view; empty when the base set-up fails.
    static std::shared_ptr<ShopScreen> createWithShopViewId(ShopViews view, const std::shared_ptr<TutorialLayer>& layer);
    /// The same, opening the tab first.
    static std::shared_ptr<ShopScreen> createWithShopViewId(ShopViews view, const std::shared_ptr<TutorialLayer>& layer,
                                                            TabButtons tab);
    ~ShopScreen() override;

    bool init() override;
    bool initWithShopViewId(ShopViews view, const std::shared_ptr<TutorialLayer>& layer, TabButtons tab);
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;
    void onKeyReleased(int keyCode, engine::Event* event) override;
    void itemBought(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateInComplete() override;
    void animateOut() override;
    void animateOutComplete() override;

    /// Delivers a confirmed shop order at a later start, with no shop on screen.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    /// The world point of a named control of the shop open over the running scene, for the host's scripts,
    /// while it takes a tap: "shop-summon", "shop-equipment" and "shop-machines" (the main menu's tiles),
    /// "summon-once" (the single summon), "summon-confirm" (the summon result's button back to the shop),
    /// "shop-buy" and "shop-upgrade" (the shown item's buy and first upgrade buttons).
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);

    // --- Navigation ---
    void changeView(ShopViews view);
    void changeSubView(TabButtons tab) { changeSubView(tab, false); }
    void changeSubView(TabButtons tab, bool scrollToTab);
    void tabButtonPressed(TabButtons tab) { changeSubView(tab, false); }
    void removeCurrentSubView();
    void removeBigItems();
    void updateSubviewWithDefaultEquipment(int32_t equipmentId);
    void scrollToLastZombieCard();
    /// Appends the card of a kind to the zombie-card row.
    void addCardWithZombieId(int32_t zombieId);
    void hideMenubutton();
    void updateAccessories() {}
    /// Builds the content of a sub-view type into the sub-view container.
    void createSubViewWithType(ShopSubViewTypes type);

    // --- Tab strip ---
    void addTabButtonWithId(TabButtons tab);
    void tryToAddSqueezerWithId(TabButtons tab);
    void removeTabButtons();
    std::shared_ptr<ShopTabButton> tabButtonWithId(TabButtons tab) const;
    std::shared_ptr<ShopTabButton> tabButtonWithEquipmentId(int32_t equipmentId) const;
    std::shared_ptr<ShopTabButton> tabButtonWithAccessoryId(int32_t accessoryId) const;
    std::shared_ptr<ShopTabButton> tabButtonWithMachineId(int32_t machineId) const;
    std::shared_ptr<ShopTabButton> tabButtonAtTouchPoint(const engine::Vec2& point) const;

    // --- Child popups, events and marks ---
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void openSettingsPopupController(const std::shared_ptr<SettingsPopup>& settings);
    void notEnoughResources(const NotEnoughResourcesInfo& info);
    void cashAmountUpdate();
    void addMissionHelperToPosition(const engine::Vec2& point, bool onOverlay);
    void addMissionHelperToPosition(const engine::Vec2& point) { addMissionHelperToPosition(point, true); }
    void addMissionHelperToTab(const std::shared_ptr<ShopTabButton>& tab);
    void addMissionHelperToTabWithEquipmentId(int32_t equipmentId);
    void addMissionHelperToTabWithAccessoryId(int32_t accessoryId);
    void addMissionHelperToTabWithMachineId(int32_t machineId);
    void showTutorialArrowAtBuyButton();
    void showTutorialArrowAtEquipmentButton();
    void toggleShip2();
    void toggleShip3();
    void updateShipButtonAppearance2();
    void updateShipButtonAppearance3();
    engine::Vec2 machinePartPositionForTutorial() const;
    void skewKai();

    // --- Sub-views ---
    void createMainViewContent();
    void createEquipmentSubView();
    void createConsumableSubView();
    void createAccessorySubView();
    void createSqueezerSubView();
    void createDroneSubView();
    void createSummonSubView();
    void createZombieStrengthenViewContent();
    /// Refreshes the squeezer sub-view's machine-part items.
    void updetePartsProgress();
    void updateSummonCounterText();
    /// Answers of the zombie list dialog opened by the strengthening view.
    void confirmFeedZombies(engine::EventCustom* event);
    void confirmUpgradeZombie(engine::EventCustom* event);
    /// A tap on the strengthening view.
    void strengthenViewTapped(const std::shared_ptr<TouchPointInfo>& touchPoint);
    /// The strengthening tutorial's arrows once a popup over the shop has closed.
    void strengthenPopupClosed();
    void startStrengthenTutorial();
    void strengthenButtonPressed(int32_t buttonId);
    /// The live summon of a paid button: the shared summon, then the result popup over the shop.
    void summonBought(int32_t buttonId);

    // --- State ---
    ShopViews currentView = SHOP_VIEW_MAIN_MENU;
    ShopSubViewTypes currentSubViewType = SHOP_SUBVIEW_NONE;
    TabButtons currentTab = 0;
    TabButtons pendingTab = 0;
    int32_t preferredEquipmentId = -3;
    int32_t backKeyButtonId = shopbutton::kBackKeyCloses;
    bool viewChangeReported = false;
    bool lockedSqueezerTabAdded = false;
    int32_t boughtMachineId = 0;
    bool closeButtonGuidance = false;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::vector<std::shared_ptr<ShopTabButton>> tabButtons;
    std::vector<std::shared_ptr<engine::Node>> bigItems;
    bool productJustUpgraded = false;
    engine::Vec2 machinePartTutorialPoint;
    std::shared_ptr<ButtonGraphics> menuButtonGraphics;
    std::shared_ptr<ButtonGraphics> settingsButtonGraphics;
    std::shared_ptr<engine::Sprite> subViewContainer;
    std::shared_ptr<engine::Node> overlayNode;

    std::shared_ptr<MaskedContainer> tabStripContainer;
    std::shared_ptr<engine::Sprite> tabStripContent;
    engine::Vec2 tabStripStart;
    std::shared_ptr<ScrollController> tabStripScroll;
    std::shared_ptr<MaskedContainer> itemAreaContainer;
    std::shared_ptr<engine::Sprite> itemAreaContent;
    engine::Vec2 itemAreaStart;
    std::shared_ptr<ScrollController> itemAreaScroll;

    std::shared_ptr<engine::Node> glowSprite;
    std::shared_ptr<engine::Node> secondGlowSprite;
    bool useSlowGlow = false;
    float glowAngleSlow = 0;
    float glowAngleNormal = 0;
    std::shared_ptr<engine::Node> swayingPicture;
    float swayAmount = 0;
    bool swayDirection = false;
    std::shared_ptr<PopupNotEnoughResources> shortagePopup;
    bool highlightBuyOnShow = false;
    /// Set once the opening animation has ended: the drone salesman then pops up sooner.
    bool openedFully = false;

    // Written by the main menu.
    engine::Vec2 strengthenButtonPosition;
    engine::Vec2 summonButtonPosition;
    bool jetpackMissionOpen = false;

    // Written by the summon sub-view.
    std::shared_ptr<TextContainer> summonCounterText;
    engine::Vec2 summonButtonOncePosition;

    // The strengthening view.
    StoredZombiePtr upgradeZombie;
    std::vector<StoredZombiePtr> feedZombies;
    std::vector<std::shared_ptr<FeedZombieButton>> feedZombieButtons;
    std::shared_ptr<UpgradeZombieButton> upgradeZombieButton;
    int32_t predictedEx = 0;
    int32_t predictedLevelUps = 0;
    int32_t exMultiplier = 1;
    bool feedButtonsTouchable = true;
    std::shared_ptr<TextContainer> exText;
    std::shared_ptr<TextContainer> levelUpText;
    std::shared_ptr<ButtonGraphics> videoButtonGraphics;
    std::shared_ptr<TextContainer> videoCountText;
    engine::Vec2 upgradeSlotPosition;
    void addEmptyFeedZombieButton();
    void updateFeedZombies(const std::vector<StoredZombiePtr>& list);
    void updateExAndLevel();
    std::shared_ptr<FeedZombieButton> feedZombieButtonAtTouchPoint(const engine::Vec2& point) const;
    void removeFeedZombieButtons();
    void clearZombieUpgradeData();

    // Written by the squeezer sub-view.
    int32_t neededMachinePartCount = 0;
    /// Power, laboratory, water and smelting, in that order.
    std::array<std::shared_ptr<MachinePartsProgress>, 4> partItems;
    /// The juice machine's picture with the zombies inside and its product on the stand.
    std::shared_ptr<engine::Sprite> createMachineImageWithMachineInfo(const std::shared_ptr<MachineInfo>& info,
                                                                      const std::shared_ptr<GameDataForMachine>& record);
    void addZombiesInsideSprite(const std::shared_ptr<engine::Sprite>& holder, const std::shared_ptr<MachineInfo>& info);

    /// The popup over the shop whose listeners the shop keeps, cleared when it has animated out.
    std::shared_ptr<PopupController> childPopup;

    /// Layout of the two scroll areas.
    static constexpr float kStripWidth = 820;
    static constexpr float kStripHeight = 166;
    static constexpr float kTabCellWidth = 148;
    static constexpr float kTabCellHeight = 134;
    static constexpr float kTabGap = 18;
    static constexpr float kItemAreaHeight = 500;

protected:
    ShopScreen() = default;

private:
    void buildScrollAreas();
    void makeScrollArea(const engine::Vec2& at, float height, std::shared_ptr<MaskedContainer>& container,
                        std::shared_ptr<engine::Sprite>& content, engine::Vec2& start, std::shared_ptr<ScrollController>& scroll);
    /// The card layout's item area, made anew each time the cards are shown.
    void replaceItemArea();
    /// Puts the strip back at its start, empty and still.
    void resetTabStrip();
    /// Widens the strip's scroll content to that many cells.
    void growTabStrip(std::size_t cells);
    void buildCornerButtons();
    /// Adds the tabs of a view and picks its first tab by the open missions.
    TabButtons fillEquipmentView();
    TabButtons fillExtrasView();
    TabButtons fillSqueezerView();
    void fillZombieCardView();
    void updateTabMissionPointers();
    void deliverEquipment(int32_t buttonId, int32_t equipmentId);
    void deliverDrone(int32_t buttonId);
    void popupAnimatedOut();
    void showFloatingHint(const char* key);
    void strengthenNow();
    void playDoubleExperienceVideo();
    void refreshVideoCounter();
    std::shared_ptr<engine::Sprite> rockingMissionPointer() const;
    /// The world position of a button's container, or none when the button is missing.
    bool worldPositionOfButton(int32_t buttonId, engine::Vec2& out) const;
};
