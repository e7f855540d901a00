#pragma once
// The world map, the hub scene (id 4): a strip of five themed areas between a home picture and an end
// picture, mist over the areas not reached yet, lock badges, the search drones and mysterious-zombie markers
// of each area, one search bar per area, the fixed interface and the tutorial overlay. Every visit builds the
// whole tree anew. Popups open through one hub (WorldMapPopups.cpp); hunts start from the hunt launch popup
// (WorldMapLevelEntry.cpp); touches, paging and hit tests live in WorldMapTouches.cpp, the tutorials and area
// unlocks in WorldMapTutorials.cpp.

#include "engine/actions/ActionTween.h"
#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "module/util/QVUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class LayerColor;
class Label;
class Sprite;
class Touch;
} // namespace engine

struct GameDataForDroids;
class BuyButton;
class ButtonData;
class ButtonGraphics;
class CurrencyIndicator;
class Droid;
class DroidShopElement;
class GameplayProgressBar;
class LockedWorldItem;
class MachinePartsIndicator;
class MysteriousZombiesOnMap;
class PopupController;
class ProductOrderData;
class ShopScreen;
class TouchPointInfo;
class TutorialLayer;
class WorldMapSearchProgress;

class WorldMap : public engine::Scene, public engine::ActionTweenDelegate {
public:
    enum ButtonIds : int32_t {
        ButtonKiosk = 1,
        ButtonLucky = 2,
        ButtonShop = 3,
        ButtonActivity = 4,
        ButtonDroidShop = 5,
        ButtonZombieWave = 6,
        ButtonZombieWheel = 7,
        ButtonFindNow = 50,
        ButtonWatchVideo = 100,
        ButtonZombieCards = 200,
        ButtonHome = 300,
        ButtonChallenges = 302,
        ButtonBossChallenge = 304,
        ButtonBossFindNow = 1001,
    };
    static constexpr int32_t kNoArea = 8;
    /// The map's premium orders: the find-now of an area (the area in `itemId`), a normal or a boss search.
    static constexpr int32_t kOrderScreenCode = 22;
    static constexpr int32_t kFindNowOrderButton = 100;
    static constexpr int32_t kBossFindNowOrderButton = 1000;
    static constexpr int32_t kPopupZOrder = 800;
    static constexpr int kSlideTag = 502;
    static constexpr int kHideTag = 503;
    static constexpr float kAreaWidth = 1024;
    static constexpr float kAreaHeight = 768;

    /// A new map in the release pool, or null when the engine scene cannot be set up.
    static WorldMap* create();
    ~WorldMap() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    // --- Process-wide values ---
    static void setLastWorldTheme(int32_t theme, bool openMysteriousPopup);
    static inline int32_t lastWorldTheme = kNoArea;
    static inline bool openMysteriousPopupOnEnter = false;
    static inline int32_t worldThemeWhichNeedBoostDroid = kNoArea;
    static inline bool needWaitRefresh = false;
    /// Hears the level and zombies of every hunt the map starts (the host's run prints them).
    static void setLevelObserver(std::function<void(int32_t level, int32_t theme, int32_t zombies)> observer);
    /// The world point of a named control of the running map ("drone": a drone that can be tapped, found
    /// zombies first; "launch-go": the go button of the open hunt launch popup; "launch-area-N": its button that
    /// moves the drone to area N; "conversation": the middle of the
    /// screen while a conversation step waits for a tap); false when none shows.
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);

    std::shared_ptr<ButtonData> buttonDataWithId(int32_t buttonId) const;
    bool hasDroidWithId(int32_t droidId) const;
    std::shared_ptr<Droid> droidWithDroidId(int32_t droidId) const;
    void enteredForeground();

    // --- Areas, drones and markers (WorldMapAreas.cpp) ---
    engine::Rect moveAreaForWorldTheme(int32_t theme) const;
    engine::Rect MysteriousAreaForWorldTheme(int32_t theme) const;
    engine::Vec2 emptySpotForWorldTheme(int32_t theme) const;
    void createDroids();
    void createMysteriousZombiesOnMap();
    void droidRequestedEmptySpace(Droid* droid);
    void droidFoundZombies(int32_t droidId);
    void droidBought();
    void addUpgradeParticleExplosionAtPosition(const engine::Vec2& point);

    // --- Interface (WorldMapInterface.cpp) ---
    void createUIButtonWithId(int32_t buttonId, int32_t look);
    void createDroidShops();
    void createAvailableZombieIcons();
    std::shared_ptr<engine::Sprite> availableZombieIconElementForTheme(int32_t theme);
    int32_t numberOfUnopenedCards() const;
    void createSearchProgressBars();
    bool getBossChallengestate() const;
    void checkZombieConjureHighlight();
    void hideAllUIElements();
    void showAllUIElements();
    void popUpScreenClosed();
    void watchVideoFinish(int32_t theme);
    void openZombieWaveDialog();
    void openMysteriousZombiePopupWithTheme(int32_t theme, const std::shared_ptr<MysteriousZombiesOnMap>& marker);
    std::shared_ptr<BuyButton> createBuybuttonWithType(int32_t look, int32_t price, int32_t buttonId);
    void updateButtonToHomeCouldGetRes(int32_t count);
    void updateTotalZombiesCount();
    void showMessageAtPosition(const engine::Vec2& position, const std::string& text);
    void showAllDronesFoundZombiesMessageWithSearchBar(const std::shared_ptr<WorldMapSearchProgress>& bar);
    void showNoAdAvailableMessageWithSearchBar(const std::shared_ptr<WorldMapSearchProgress>& bar);

    // --- Touches, paging and hit tests (WorldMapTouches.cpp) ---
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    void buttonReleased(const std::shared_ptr<ButtonData>& button);
    void findNowPressed(int32_t theme, bool boss);
    void findNowAnswered(bool succeeded, const std::string& message, bool boss);
    /// Delivers a find-now whose reply was lost: the area's search of the order completes, with no map shown.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    void videoFindPressed(int32_t theme);
    void tweenMapTopOffset(int32_t pageIndex, bool flag);
    void updateWorldPositionWithTouchPointForMovingMapAndNewPosition(const engine::Vec2& location);
    void removeTouchPoint(engine::Touch* touch);
    std::shared_ptr<ButtonData> buttonAtTouchPosition(const engine::Vec2& point) const;
    std::shared_ptr<Droid> droidAtTouchPosition(const engine::Vec2& point) const;
    std::shared_ptr<MysteriousZombiesOnMap> MysteriousZombieAtTouchPosition(const engine::Vec2& point) const;
    void layoutScrolledLayers();
    /// The page position of the strip (0 with area 0 centred).
    float pagePosition() const;

    // --- Tutorials and unlocking (WorldMapTutorials.cpp) ---
    void chooseTutorialCase();
    void decideReachableAreas();
    void startTutorialCase();
    void unlockWorld(int32_t theme);
    void tutorialLayerAnimatedOut();
    void showSecondDroneIntro();
    void showSecondDroneIntroConversation();
    void showArrowToDroid();
    void showArrowToSearchingDroid();
    void showArrowToBoosDroid();
    void showArrowToDroidShop();
    void moveArrowToSearchingDroidLocation();

    // --- Popup hub and openers (WorldMapPopups.cpp) ---
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start, bool inPlace);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void popupAnimatedOut(PopupController* popup);
    void popUpOpened();
    void openDroidShop();
    void openEquipmentShop();
    void openZombieCards();
    void openZombieConjure();
    void openEquipmentView();
    void openItemSubView();
    void openAccessorySubView();
    void openChallenges();
    void openNewChallengeConfirm();
    void openSlotMachine();
    void openZombieWaveRuleDialog();
    void openDroidPopupForZombieWave();
    void openDroidPopupWithDroidData(const std::shared_ptr<GameDataForDroids>& record, const std::shared_ptr<Droid>& droid);
    void openWatchVideoPopupWithTheme(int32_t theme);
    void droidRadarUpgraded(int32_t droidId);
    void findZombiesInstantly(int32_t droidId);
    void droidSwappedToOtherTheme(int32_t droidId, int32_t theme);
    void wantsToUpgradeEquipment(int32_t equipmentId);
    void wantsToBuyAccessory();
    void notEnoughResources(int32_t currencyType, int32_t amount);
    bool findNowButtonPressed(const std::shared_ptr<BuyButton>& button);
    /// Whether the popup is open in one of the hub's slots.
    bool isOpen(const std::shared_ptr<PopupController>& popup) const;

    // --- Frame update and level entry (WorldMapLevelEntry.cpp) ---
    void updateKioskState();
    void playerWentToDroidLevel(const QVUtils::DoubleIntIdInfo& info);
    void playerWentToZombieWaveLevel();
    void playerWentToMysteriousLevel(const QVUtils::DoubleIntIdInfo& info);
    void playerWentStraitToLevelNumber(int32_t levelNumber);
    void sceneChanged();
    void changeToKiosk();

    // --- Fields ---
    std::vector<ListenerHandle> eventListeners;
    std::shared_ptr<engine::Node> mapNode;
    std::shared_ptr<engine::Node> areasNode;
    std::shared_ptr<engine::Node> frontItemsNode;
    std::shared_ptr<engine::Sprite> lockedItemsNode;
    std::shared_ptr<engine::Node> uiNode;
    std::shared_ptr<engine::Sprite> droidsNode;
    std::shared_ptr<engine::Sprite> mysteriousZombiesNode;
    std::shared_ptr<engine::Node> mistNode;
    std::vector<std::shared_ptr<engine::Sprite>> unopenedCardsGlows;
    std::vector<std::shared_ptr<engine::Sprite>> unopenedCardsBadges;
    std::shared_ptr<engine::Sprite> conjureHighlightIcon;
    std::shared_ptr<engine::Sprite> mistBackNode, mistCenterNode, mistFrontNode, mistWholeNode;
    std::shared_ptr<LockedWorldItem> snowLock, beachLock, cityLock, lagoonLock;
    std::shared_ptr<engine::Sprite> zombieCountBackground;
    std::shared_ptr<engine::Label> zombieCountLabel;
    std::shared_ptr<engine::Node> effectsNode;
    std::shared_ptr<GameDataForDroids> shopOverDroidPopup;
    std::shared_ptr<PopupController> watchVideoPopup, notEnoughResourcesPopup, droidPopup, powerUpPopup;
    std::shared_ptr<PopupController> zombieWavePopup, zombieWaveRulePopup, mysteriousZombiesPopup;
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::vector<std::shared_ptr<Droid>> droids;
    std::vector<std::shared_ptr<engine::Sprite>> availableZombieIcons;
    std::vector<std::shared_ptr<MysteriousZombiesOnMap>> mysteriousZombiesOnMap;
    std::vector<std::shared_ptr<WorldMapSearchProgress>> searchProgressBars;
    float mistOffsetX = 0;
    float mistStartOffset = -256;
    float mistBackParallax = 0.85f, mistCenterParallax = 1.5f, mistFrontParallax = 2.5f;
    bool mapIntroRunning = false;
    bool droidTransferTutorialRunning = false;
    std::shared_ptr<DroidShopElement> droidShopElement;
    bool isShowingMessage = false;
    bool secondDroneIntroPending = false;
    bool restartRequested = false;
    bool didFinishEnterTransition = false;
    bool isPopupOpen = false;
    float uiHideRatio = 0;
    bool mapTouchEnabled = false;
    bool droneTouchEnabled = false;
    int32_t furthestUnlockedArea = 0;
    int32_t currentAreaIndex = 0;
    float mapStartX = 0;
    int32_t lastAreaIndex = 1;
    float areaWidth = kAreaWidth;
    float frontItemsParallax = 1.25f, lockedItemsParallax = 1.42f;
    std::shared_ptr<TouchPointInfo> mapMovingTouch;
    std::shared_ptr<ShopScreen> shopScreen;
    engine::Vec2 availableZombieIconsPosition, searchBarsPosition;
    bool mapDragStarted = false;
    engine::LayerColor* dimLayer = nullptr;
    std::shared_ptr<engine::Node> currencyIndicatorHolder;
    std::shared_ptr<CurrencyIndicator> currencyIndicator;
    float uiMargin = 10;
    std::shared_ptr<ButtonGraphics> kioskButton, homeButton, shopButton, luckyButton, activityButton, zombieWaveButton,
        zombieWheelButton;
    engine::Vec2 luckyButtonPosition, kioskButtonPosition, homeButtonPosition, shopButtonPosition, droidShopElementPosition,
        activityButtonPosition, zombieWaveButtonPosition, zombieWheelButtonPosition;
    engine::Vec2 searchBarButtonsPosition;
    bool secondDroneIntro = false, worldMapIntro = false;
    bool unlockBeachPending = false, unlockSnowPending = false, unlockCityPending = false, unlockLagoonPending = false;
    bool arrowToSearchingDroidAfterBeach = false, arrowToSearchingDroidAfterSnow = false;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    bool nicoIntro1Pending = false, nicoIntro2Pending = false;
    std::shared_ptr<GameplayProgressBar> challengeProgressBar;
    std::shared_ptr<ButtonGraphics> bossChallengeButton;
    engine::Vec2 bossChallengeButtonPosition, challengeProgressBarPosition;
    std::shared_ptr<PopupController> competitionPopup, challengePopup, bossChallengePopup, zombieWheelPopup,
        newChallengeConfirmPopup, slotMachinePopup;
    std::shared_ptr<engine::Node> machinePartsIndicatorHolder;
    std::shared_ptr<MachinePartsIndicator> machinePartsIndicator;
    bool homeButtonHighlighted = false;
    std::shared_ptr<PopupController> profileBindPopup, nicknamePopup, bossRankListPopup;
    std::shared_ptr<BuyButton> pendingFindNowBuyButton;
    /// The bar whose normal or boss find-now order is on its way.
    std::shared_ptr<WorldMapSearchProgress> pendingFindNowSearchBar, pendingBossFindNowSearchBar;

protected:
    WorldMap() = default;

private:
    void buildAreaPictures();
    void buildFrontItems();
    void buildMist();
    void buildLockBadges();
    void buildChallengeElements();
    void buildCounters();
    /// Subscribes the hub to one event of the popup ("%s_%d", or the plain word).
    void listenToPopup(const std::shared_ptr<PopupController>& popup, const std::string& word, bool plain,
                       std::function<void(engine::EventCustom*)> handler);
    void subscribeToPopup(const std::shared_ptr<PopupController>& popup);
    /// The slot holding the popup, or null.
    std::shared_ptr<PopupController>* slotOf(PopupController* popup);
    void maximizeIfOpen(const std::shared_ptr<PopupController>& popup);
    void openShop(int32_t view, int32_t tab, const engine::Vec2& start, bool inPlace, bool highlightBuy = false);
    void droidPopupGivesWayToShop(int32_t view, int32_t tab);
    void reportLevel(int32_t level, int32_t zombies) const;
};
