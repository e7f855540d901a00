#pragma once
// The factory scene (scene id 3): a drive-thru counter at ground level and, below it, up to seventeen rows
// of three juice machines joined by pipes to the counter. Customer cars queue on the road and buy the
// products that reach the counter; the view scrolls between fixed stops, one for the counter and one per
// machine row; the interface (counters, round buttons, two mission boards, a row indicator and the
// tutorial overlay) lies over the world.
//
// One class, split by concern: KioskScene.cpp builds the scene and leaves it, KioskSceneInterface.cpp the
// buttons and counters, KioskSceneMissions.cpp the mission boards and shortcuts, KioskSceneTutorials.cpp
// the tutorials and intro, KioskSceneCars.cpp the customer cars and decorations, KioskScenePipes.cpp the
// pipes and product paths, KioskSceneProducts.cpp product flow, selling and the automatic start,
// KioskSceneFrame.cpp the frame loop and life cycle, KioskSceneTouches.cpp touches, scrolling, buttons and
// zombie loading, KioskScenePopups.cpp popups, building, upgrades, level-up and saving.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "module/data/tables/MachineIds.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/popups/PopupController.h"
#include "module/util/QVUtils.h"

class ButtonData;
class ButtonGraphics;
class CurrencyIndicator;
class DataNode;
class GameplayProgressBar;
class KioskGraphics;
class KioskScrollBar;
class KioskVehicle;
class LevelProgressionInfo;
class LevelUpMissions;
class MachineBuildButton;
class MachinePartsIndicator;
class MissionData;
class PopupMachine;
class ProductInTube;
class ProductOnCounter;
class RankProgressButton;
class ShopScreen;
class TextContainer;
class TouchPointInfo;
class TutorialLayer;
class ZombieListDialog;
class ZombieMachine;
namespace qv {
class SoundSource;
}

class KioskScene : public engine::Scene, public engine::ActionTweenDelegate {
public:
    /// The scene's touchable buttons (kind 0 unless said).
    enum ButtonIds : int32_t {
        kDroidButton = 1,
        kLuckyButton = 2,
        kBuoyButton = 4,
        kActivityButton = 6,
        kCrossPromoButton = 7,
        kLevelUpButton = 8,
        kShopButton = 9,
        kRankButton = 10,
        kChallengeButton = 11,
        kScrollBarHandle = 13,
        kMissionButtonFirst = 17,
        kMissionButtonLast = 22,
        kBuildButtonFirst = 23,
        kBuildButtonLast = 73,
        kUpgradeButtonFirst = 74,
        kUpgradeButtonLast = 124,
        kHomeButton = 22222,
        kLongeMapButton = 22223,
        kBlackMarketButton = 22224,
        kLevelPackageButton = 22225,
        kRegisterButton = 22226,
        kAutoStartButton = 22228,
        kOnlineButton = 22229,
        kWarehouseButton = 22230,
        /// The city event banner; made only while the event runs.
        kEventButton = 22232,
        kCommunityButton = 22233,
    };
    /// Kinds of scene buttons.
    enum ButtonKinds : int32_t { kSceneButton = 0, kBuildButton = 1, kUpgradeButton = 2, kMissionButton = 3 };

    static constexpr int kRowCount = 17;
    static constexpr int kQueuedCars = 3;
    static constexpr int kUiHideTag = 983;
    static constexpr int kElementSlideTag = 980;
    static constexpr int kPopupZOrder = 800;
    static constexpr float kProductSpeed = 400.0f;

    /// A machine whose boost arrived while the scene waited after a video; the next set-up boosts it.
    static inline int32_t needBoostMachineID = 0;
    /// The game came back from a video: the scene waits instead of rebuilding.
    static inline bool needWaitRefresh = false;

    /// Hears the factory's economy as it runs (batches started, products at the counter, sales); the host
    /// prints what it hears. Empty for none.
    static void setObserver(std::function<void(const std::string& note)> observer) { observerSlot() = std::move(observer); }
    static void report(const std::string& note)
    {
        if (observerSlot())
            observerSlot()(note);
    }

    /// The middle of a control a host script may press, in world coordinates, while it takes a tap:
    /// "machine" (the first bought machine that is idle), "machine-busy" (the first that runs a batch),
    /// "machine-upgrade" (the first bought machine's upgrade
    /// button), and in the squeeze list over it "squeeze-zombie" (the first row not chosen yet) and
    /// "squeeze-start". The interface's buttons are named nodes ("control:shop", "control:sign-in"...).
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);

    static KioskScene* create();
    ~KioskScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- Set-up and lookups (KioskScene.cpp) ---
    void createMachineWithId(MachineIds machineId);
    void addLaboratoryToPosition(const engine::Vec2& position, int row);
    void createCars();
    std::shared_ptr<ZombieMachine> machineWithId(MachineIds machineId) const;
    std::shared_ptr<ButtonData> buttonDataWithId(int32_t buttonId) const;
    static int rowNumberWithMachineId(MachineIds machineId);
    static int machineBuildButtonIdWithMachineId(MachineIds machineId);
    static int machineUpgradeButtonIdWithMachineId(MachineIds machineId);
    void tweenBgToOffset(int index, bool unused);
    float snapRatioWithPosY(float y) const;
    float currentSnapRatio() const;
    float snapPosition(int index) const;
    void leftFromScene();

    // --- Interface (KioskSceneInterface.cpp) ---
    std::shared_ptr<ButtonGraphics> createUIButtonWithId(int32_t buttonId, int look);
    void buildInterface();
    void showUIElementWithButtonId(int32_t buttonId);
    void hideAllUIElements();
    void showAllUIElements();
    void disableUITouching();
    void enableUITouching();
    void disableBgTouching();
    void missionTweenComplete() { enableUITouching(); }
    void updateCashAmount();
    void updateScrollBar();
    void updateDroidProgressBar();
    void updateDroidProgressWithRatio(float ratio);
    void updateDroidButtonToZombiesFound(bool sound);
    void updateButtonToHomeCouldGetRes(int count);
    void allPopupsClosed();
    /// The level-package button's text for the next package, or the button hidden when none is left.
    void updateLevelPackageLabel();
    void checkChallengeAndRankVisiblity();
    void tweenCurrencyElement(const std::shared_ptr<engine::Node>& element, const engine::Vec2& target);

    // --- Mission boards and shortcuts (KioskSceneMissions.cpp) ---
    void createButtonDataForMission(bool hud);
    void updateMissionButtons();
    void mission1Pressed();
    void mission2Pressed();
    void mission3Pressed();
    void missionPressedWithMissionData(const std::shared_ptr<MissionData>& mission);
    void hideArrowForMissions();
    void moveTutorialArrowToMissions();
    void updateMissionGhostValues();
    void updateMachineHelperIcons();
    void updateShopButtonHelperIcons();
    void openDroidShop();
    void openSqueezerShop();
    void openAccessoryShop();
    void openItemShop();
    void openEquipmentShop();
    void machineBoosted(MachineIds machineId);
    void scrollToMysteriousZombieMachine();
    void showLevelUpGraphicsWithSoundEffect(bool sound);

    // --- Tutorials (KioskSceneTutorials.cpp) ---
    void chooseTutorialAtSetUp();
    void startTutorials();
    /// The start-up rows past level 14's: the late conversations, the warehouse and the online reward.
    void startLaterTutorials(int level);
    void tutorialLayerAnimatedOut();
    void startIntroMachineProduction();
    void kioskIntroAnimationPlayHorns();
    void kioskIntroFinished();
    void productReadyAtZombieTutorial();
    void showMachineBuildConversationForMachine(MachineIds machineId);
    static void checkIfPlayerHasEnoughCashForJetpack();
    void showJetpackTutorial();
    void showFreeCatchingTutorial();
    void showMachineUpgradeIntro();
    void showMysteriousUsageTutorial();
    void showRankIntro();
    void showChallengeIntro();
    void rankIntroFinished();
    void challengeIntroFinished();

    // --- Cars and decorations (KioskSceneCars.cpp) ---
    void driveFirstCarToKiosk();
    void tweenCarsToRightPosition();
    void customersHonkCheck();
    bool allMachinesStoppedProduction() const;
    void startFireworks();
    void FireworksFreeFinished(engine::Node* node);

    // --- Pipes (KioskScenePipes.cpp) ---
    void createPipeHoleToPosition(const engine::Vec2& position);
    void createPipeTurnToPosition(const engine::Vec2& position, float rotation);
    void createPipeTCrossToPosition(const engine::Vec2& position, float rotation);
    void createPipeFromPosition(const engine::Vec2& from, const engine::Vec2& to);
    void createPipesForMachine(MachineIds machineId);
    std::vector<engine::Vec2> movePointArrayWithMachineId(MachineIds machineId) const;

    // --- Products and selling (KioskSceneProducts.cpp) ---
    void productReady(ZombieMachine* machine);
    void startProductAnimationStep(const std::shared_ptr<ProductInTube>& product);
    void addProductToKiosk(ProductIds productId, bool sound, int32_t machineId = 0, int32_t batch = 0);
    void sellCurrentProductsToCustomer(bool sellAll);
    void tweenCoinsToPlayer(int amount);
    void TryAutoStartAllMachines();
    std::vector<std::shared_ptr<ZombieMachine>> orderZombieMachinesByCoins() const;
    void autoStartZombieMachine(const std::shared_ptr<ZombieMachine>& machine);

    // --- Frame and life cycle (KioskSceneFrame.cpp) ---
    bool canRefreshScene() const;
    void enteredBackground();
    void enteredForeground();
    void handleRestartScene();

    // --- Touches, buttons and loading (KioskSceneTouches.cpp) ---
    void removeTouchPoint(engine::Touch* touch);
    void updateWorldPositionWithTouchPointForMovingMapAndNewPosition(const engine::Vec2& point);
    std::shared_ptr<ZombieMachine> touchableZombieMachineAtTouchPoint(const engine::Vec2& point) const;
    std::shared_ptr<ButtonData> buttonAtTouchPosition(const engine::Vec2& point) const;
    void bgTweenComplete();
    void updateButtonPressFeedback();
    void updateScrollBarHandle();
    void buttonPressed(const std::shared_ptr<ButtonData>& button);
    void machineClicked(const std::shared_ptr<ZombieMachine>& machine);
    void confirmSequeezerZombies(ZombieListDialog* dialog);
    void addMysteriousZombieToMachine(MachineIds machineId);
    void showProductionStartedMessageWithMachine(const std::shared_ptr<ZombieMachine>& machine);
    void showZombieAddedMessageWithMachine(const std::shared_ptr<ZombieMachine>& machine, ZombieIds zombieId);
    /// Takes a stored zombie out of the storage for a machine and saves the storage at once.
    void removeStoredZombieForMachine(int32_t serial);
    /// Sends the waiting saves now when the machine has just started its batch: the periodic send is up to 10 s
    /// away, and a game closed meanwhile would put its zombies back in storage and lose the batch.
    static void sendSavesOfStart(const std::shared_ptr<ZombieMachine>& machine);

    // --- Popups, building, upgrades and level-up (KioskScenePopups.cpp) ---
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& point);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& point, bool plain);
    void popUpOpened();
    void popupAnimatedOut(PopupController* popup);
    void notEnoughResources(const PopupController::NotEnoughResourcesInfo& info);
    void boostMachineFromPopup(MachineIds machineId);
    void watchVideoSuccessCallback(MachineIds machineId) { boostMachineFromPopup(machineId); }
    void openShop();
    void openMachineShopWithMachineId(MachineIds machineId);
    void openBlackMarket();
    void openSlotMachine();
    void openChallenges();
    void openNewChallengeConfirm();
    void openCompetition();
    /// The city event banner, into its slot; nothing outside the event's weeks.
    void openBreltoEvent();
    /// The activities popup, or the server asked for them while the mirror has none yet.
    void openActivities();
    /// The pointer hint at the activities button goes for good once the activities or the black market opened.
    void removeActivityHint();
    void gotoFactory();
    /// Early on, a second bought drone takes the player to the world map to send it out.
    void moveToWorldMapAfterDroidBought(PopupController* popup);
    void updateBuildButtonWithMachineId(MachineIds machineId);
    void registerMachineUpgradeButtonWithMachine(const std::shared_ptr<ZombieMachine>& machine);
    void machineBought(MachineIds machineId);
    void buildMachine(int32_t machineId);
    void machineProductUpgraded(MachineIds machineId);
    void productIncreaseAccessoryBought();
    void kioskUpgraded(const engine::Vec2& worldPosition);
    void addUpgradeParticleExplosionAtPosition(const engine::Vec2& position, float delay);
    void playBuildSound();
    void playBoostSound();
    void checkIfPlayerLeveled();
    void levelUpFollowUp();
    void levelTutorials();
    void playLevelTask();
    void showLevelUpGraphics() { showLevelUpGraphicsWithSoundEffect(true); }
    /// Hides the level-up sign's touch area and the counter's highlight.
    void hideLevelUpGraphics();
    void saveCurrentStateToFile();
    bool anyTrackedPopupOpen() const;

    // --- The world ---
    std::shared_ptr<engine::Node> rootNode, scrollNode, contentNode, messagesNode;
    std::shared_ptr<engine::Sprite> groundColor, undergroundLayer, skyLayer, treesLayer, pipeLayer, pipeProductLayer, carsLayer,
        snowLayer, ghostLayer, batLayer, coinsLayer, fireworks;
    std::shared_ptr<KioskGraphics> kioskGraphics;
    std::vector<std::shared_ptr<ZombieMachine>> machines;
    std::vector<std::shared_ptr<KioskVehicle>> cars;
    std::vector<std::shared_ptr<ProductOnCounter>> productsOnCounter;
    std::vector<std::shared_ptr<ProductInTube>> productsInPipes;
    std::vector<float> snapPositions;
    std::array<bool, kRowCount> rowPipesBuilt{};
    /// A holder of world pieces that lie between two heights of the content; out of view it is not visited.
    struct ViewBand {
        std::shared_ptr<engine::Node> node;
        float top = 0.0f, bottom = 0.0f;
    };
    std::vector<ViewBand> viewBands;
    /// Each row's pipe pieces by drawing layer: backs and holes, fronts, junctions.
    std::array<std::array<std::shared_ptr<engine::Node>, 3>, kRowCount> rowPipeHolders{};
    float machineRowY = -440.0f;
    float machineRowSpacing = -596.0f;
    float pipeHoleOffsetY = 223.0f;
    float pipeOffsetX = -88.0f;
    float pipeStartOffsetY = 224.0f;
    float pipeJointSize = 30.0f;
    float rowPipeOffsetY = 300.0f;
    float mainPipeX = 486.0f;
    float exitPipeX = 50.0f;
    float carQueueX = 280.0f;
    float carQueueY = -10.0f;
    float carSpacing = 150.0f;
    float skyParallax = -160.0f;
    float treesParallax = -80.0f;
    float scrollOverflow = 256.0f;
    float dragThreshold = 14.0f;
    float topSnapY = 920.0f;
    float introStartY = 900.0f;
    unsigned snapIndex = 0;
    bool carAtKiosk = false;

    // --- The interface ---
    std::shared_ptr<engine::Node> uiNode, currencyLayer, partsLayer;
    std::shared_ptr<CurrencyIndicator> currencyIndicator;
    std::shared_ptr<MachinePartsIndicator> machinePartsIndicator;
    std::shared_ptr<KioskScrollBar> scrollBar;
    int scrollBarRowCount = 2;
    std::map<int32_t, std::shared_ptr<ButtonGraphics>> uiButtons;
    std::map<int32_t, engine::Vec2> uiButtonPositions;
    std::map<int32_t, int> topRowOrder, leftColumnOrder;
    std::shared_ptr<engine::Sprite> shopHelperIcon, luckyButtonIcon, activityButtonIcon;
    std::shared_ptr<engine::Node> droidProgressNode;
    std::shared_ptr<engine::Sprite> droidProgressFill;
    std::shared_ptr<TextContainer> droidTimeLabel;
    std::shared_ptr<GameplayProgressBar> challengeBar;
    std::shared_ptr<RankProgressButton> rankButton;
    engine::Vec2 challengeBarPosition, rankButtonPosition, scrollBarPosition, missionsBoardPosition, hudMissionsBoardPosition,
        comingSoonLabelPosition, levelUpButtonPosition, ghostLayerPosition;
    std::shared_ptr<LevelUpMissions> missionsBoard, hudMissionsBoard;
    std::shared_ptr<ButtonGraphics> levelUpButton;
    std::shared_ptr<TextContainer> comingSoonLabel;
    std::shared_ptr<TextContainer> levelPackageLabel, onlineCountLabel;
    std::shared_ptr<engine::Node> dimLayer;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<LevelProgressionInfo> levelProgression;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::array<std::shared_ptr<ButtonData>, 6> missionButtons;
    std::vector<std::shared_ptr<MachineBuildButton>> buildButtons;
    /// Where each build button rests, by its id; the frame loop moves it with the scroll position.
    std::map<int32_t, engine::Vec2> buildButtonHomes;
    bool droidButtonShowsFound = false;
    bool homeButtonShowsResources = false;
    bool uiHidden = false;
    float uiHideRatio = 0.0f;
    float uiMargin = 4.0f;
    float missionsSlide = 0.0f;
    float uiSlideOffsetTop = 0.0f;
    float uiSlideOffsetSide = 0.0f;

    // --- Popups ---
    std::shared_ptr<PopupController> competitionPopup, challengePopup, blackMarketPopup, luckyPopup, slotMachinePopup, levelUpPopup,
        notEnoughResourcesPopup, newChallengeConfirmPopup, profileBindPopup, nicknamePopup, newLvPackagePopup, breltoEventPopup,
        registerPopup, buoyPopup, onlinePopup, warehousePopup;
    std::shared_ptr<PopupMachine> machinePopup;
    /// Popups opened without a slot (activities, cross-promotion, the buoy's reward), kept until they close.
    std::vector<std::shared_ptr<PopupController>> unslottedPopups;
    /// Opens a popup that no slot keeps.
    void openUnslottedPopup(const std::shared_ptr<PopupController>& popup);
    std::shared_ptr<ShopScreen> shopScreen;
    bool popupOpen = false;
    bool machinePurchaseRunning = false;

    // --- Touches ---
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    /// The machine or button each touch targets (by touch record).
    std::map<TouchPointInfo*, std::shared_ptr<ZombieMachine>> touchedMachines;
    std::map<TouchPointInfo*, std::shared_ptr<ButtonData>> touchedButtons;
    std::shared_ptr<TouchPointInfo> scrollTouch;
    bool dragBeyondThreshold = false;
    bool uiTouchEnabled = true;
    bool bgTouchEnabled = true;
    bool noZombiesMessageShown = false;

    // --- Life cycle and sound ---
    std::vector<CustomListenerHandle> eventListeners;
    std::vector<ListenerHandle> inputListeners;
    std::shared_ptr<qv::SoundSource> ambientSound;
    float musicVolume = 1.0f;
    float ambientGain = -1.0f;
    bool hasLeftScene = false;
    bool restartRequested = false;
    bool sceneEntered = false;
    int soldCount = 0;
    int lastSoldPrice = 0;

    // --- Tutorials ---
    bool tutorialLayout = false;
    bool introRunning = false;
    bool zombieUsageTutorial = false;
    bool zombieUsagePart1Shown = false;
    bool waitingForFirstProduct = false;
    bool tutorialProductionStarted = false;
    bool firstProductScrollDone = false;
    bool jetpackTutorial = false;
    /// The jetpack tutorial's shop visit is reported once.
    bool jetpackShopReported = false;
    bool freeCatchingTutorial = false;
    bool afterFirstFreeCatching = false;
    bool machineUpgradeIntro = false;
    bool mysteriousUsageTutorial = false;
    bool rankIntroRunning = false;
    bool challengeIntroRunning = false;
    bool checkDroidsFound = false;
    bool kioskHintActive = false;
    /// The account-binding reminder may show in this run; a tutorial start clears it for good.
    static inline bool startReminderPending = true;
    /// The hint's finger points at machine 1's running batch.
    bool speedUpFingerShown = false;
    bool missionArrowShown = false;
    bool mysteriousFingerPending = false;
    std::shared_ptr<ZombieMachine> highlightedMachine;

protected:
    KioskScene() = default;

    static std::function<void(const std::string&)>& observerSlot()
    {
        static std::function<void(const std::string&)> observer;
        return observer;
    }

private:
    void showLevelConversation(uint8_t tutorial, int conversation);
    /// The conversation of levels 17, 82, 88, 94 and 100 while its tutorial is not done; false when none applies.
    bool startLateLevelConversation(int level);
    void disableMissionAreas();
    /// Shows the home-base button alone and points the tutorial arrow at it.
    void pointTutorialArrowAtHome();
    void buildWorld();
    void buildBoards();
    void placeCounters();
    void reportSalesMadeWhileAway();
    void listenForInput();
    void slideInterface(float ratio);
    void updateSpeedUpHint();
    /// A new band holder in the parent at z; its heights are in the content's space.
    std::shared_ptr<engine::Node> addViewBand(engine::Node* parent, int z, float top, float bottom);
    void showBandsInView();
    /// Where a pipe piece of this drawing layer goes: its row's holder while a machine's pipes are laid.
    engine::Node* pipeParent(int z);
    int pipeRowBeingLaid = 0;
    float bandsShownAtY = -1.0f;
    void scrollToStopForMission(int index);
};
