#pragma once
// The hunt's touch controls and heads-up display: one node the hunt scene builds once per hunt and hands to the
// player, who polls it each frame. Split by concern: Controls.cpp builds and lays out, ControlsInput.cpp turns
// touches into the per-frame state, ControlsShowing.cpp hides, shows and animates presses, ControlsWeapons.cpp
// keeps the guns, ControlsInventory.cpp the bait and trap slots, ControlsCollecting.cpp flies pickups to their
// counters, ControlsZombieIcons.cpp keeps the edge icons, ControlsPanels.cpp the top panels, ControlsTips.cpp
// the tips, tutorial relays and boss skills, ControlsBanners.cpp the start banners and ControlsChallenge.cpp the
// challenge points, countdown relays and the perfect hunt.

#include "engine/base/Geometry.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
} // namespace engine

class ButtonGraphics;
class ChallengeIndicator;
class CoinCollectIndicator;
class CurrencyIndicator;
class GameplayProgressBar;
class HudZombieIcon;
class InventoryItem;
class NumberBackground;
class PickableItemsInfo;
class PlayerInventoryItem;
class RankProgressBar;
class TextContainer;
class TouchPointInfo;
class TutorialLayer;
class Zombie;
struct GameDataForChallengeItem;

class Controls : public QVBase<engine::Node> {
public:
    // Tags of the HUD's actions; a new action of a tag first stops the running one.
    static constexpr int kSlideTag = 784;
    static constexpr int kWeaponCountBounceTag = 785;
    static constexpr int kTipScaleTag = 786;
    static constexpr int kPanelTag = 787;

    // Start codes of a touch: where it began.
    static constexpr int kTouchNone = 0;
    static constexpr int kTouchPause = 2;
    static constexpr int kTouchWeaponChange = 3;
    static constexpr int kTouchDebug = 4;
    static constexpr int kTouchRank = 5;
    static constexpr int kTouchChallenge = 6;

    /// The HUD of the screen size with the scene's tutorial overlay (may be empty); the only creator the hunt uses.
    static std::shared_ptr<Controls> createWithScreenSize(const engine::Size& size,
                                                          const std::shared_ptr<TutorialLayer>& tutorial = nullptr);
    static std::shared_ptr<Controls> create();
    bool initWithScreenSize(const engine::Size& size, const std::shared_ptr<TutorialLayer>& tutorial);
    bool init() override;
    void update(float dt) override;

    // --- construction and layout ---
    std::shared_ptr<engine::Sprite> addPauseButtonToPosition(const engine::Vec2& point);
    std::shared_ptr<engine::Sprite> addSimpleButtonToPosition(const engine::Vec2& point, int kind);
    void addMoveControlsToPosition(const engine::Vec2& point, bool mysterious);
    void addReverseMoveControlsToPosition(const engine::Vec2& point);
    void addDebugButtonToPosition(const engine::Vec2&) {}
    void hidePauseButtonPermanently();

    // --- touch input and the per-frame control state ---
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onKeyReleased(int keyCode, engine::Event* event);
    void enteredBackground();
    bool isInputAllowed() const;
    bool isPauseInputAllowed() const;
    void resetKeys();
    void removeTouchPoint(const engine::Touch* touch);
    std::shared_ptr<TouchPointInfo> latestTouchPointForMovingPlayer() const;
    std::shared_ptr<TouchPointInfo> lastTouchPosition();
    engine::Vec2 lookPoint() const { return engine::Vec2(0, 0); }
    /// Degrees; -1 means the hands are lowered.
    float getGunAngle() const;
    float aimingRatio() const { return shootPressed ? 1.0f : 0.0f; }
    bool isChargingWeapon() const { return chargingWeapon; }
    /// The one-touch scheme, from its `DebugVariables` switch (off by default): free touches steer and shoot.
    bool isOneTouchMode() const;
    /// The walking input, -1 to 1.
    float moveRatio() const;
    void updateMovingDirections(float direction);
    bool tryingToJump() const;
    bool isJumping();
    void jumpingDelayFinished() { jumpReady = true; }
    bool isShooting();
    /// The middle of a button a host script may press ("left", "right", "jump", "shoot", "bait", "trap",
    /// "pause"), in world space; false while that button takes no touch.
    bool controlWorldPosition(const std::string& name, engine::Vec2& world) const;

    // --- showing, hiding and press looks ---
    void disableControls();
    void disableEverything() { disableControls(); }
    void enableControls() { controlsEnabled = true; }
    void enableEverything() { controlsEnabled = true; }
    void hideAndDisableEverything(bool instant, bool withCurrency);
    void hideAndDisableEverything() { hideAndDisableEverything(false, true); }
    void showAndEnableEverything();
    void hideAndDisableControls(bool instant, bool withBlackBars);
    void hideAndDisableControls(bool instant) { hideAndDisableControls(instant, true); }
    void showAndEnableControls();
    void disableShooting();
    void enableShooting();
    void gamePausedByPlayer();
    void gameResumedByPlayer();
    void levelEnded();
    void endScreenShowing();
    void resumeAnimations();
    void leftMoveButtonPressAnimation();
    void leftMoveButtonReleaseAnimation();
    void rightMoveButtonPressAnimation();
    void rightMoveButtonReleaseAnimation();
    void jumpButtonPressAnimation();
    void jumpButtonReleaseAnimation();
    void trapButtonPressAnimation();
    void trapButtonReleaseAnimation();
    void baitButtonPressAnimation();
    void baitButtonReleaseAnimation();
    void weaponButtonPressAnimation();
    void weaponButtonReleaseAnimation();
    void weaponChangeButtonPrimaryPressAnimation();
    void weaponChangeButtonPrimaryReleaseAnimation();
    void weaponChangeButtonSecondaryPressAnimation();
    void weaponChangeButtonSecondaryReleaseAnimation();
    void weaponChangeButtonGenericPressAnimation();
    void weaponChangeButtonGenericReleaseAnimation();
    void pauseButtonPressAnimation();
    void pauseButtonReleaseAnimation();
    void zombieButtonPressAnimation();
    void zombieButtonReleaseAnimation();

    // --- weapons and ammunition ---
    void addWeaponWithId(EquipmentIds weaponId);
    /// The weapon at the selected index; -3 before any weapon was added.
    EquipmentIds selectedWeapon() const;
    void switchToWeaponWithId(EquipmentIds weaponId);
    void switchToNextWeapon(bool bounceWhenEmpty);
    void switchToNextWeapon() { switchToNextWeapon(false); }
    void weaponChanged(EquipmentIds weaponId);
    void updatePrimaryWeaponWithWeaponId(EquipmentIds weaponId);
    void updatePrimaryWeaponFeatures();
    void updateWeaponFeaturesWithId(EquipmentIds weaponId);
    void updateWeaponChangeButtons();
    void updateChallengeIconForCurrentWeapon();
    void updateAmmo(int count, EquipmentIds weaponId);
    void addAmmo(int amount, EquipmentIds weaponId);
    void raiseItemCountWithItemId(EquipmentIds itemId, int amount);
    void bounceWeaponCountLabel();

    // --- inventory, bait and trap buttons ---
    std::shared_ptr<InventoryItem> inventoryItemWithId(EquipmentIds itemId) const;
    void addItemsToInventoryWithArray(const std::vector<std::shared_ptr<PlayerInventoryItem>>& items);
    void addItemToInventory(EquipmentIds itemId, int count);
    void selectInventoryItem(const std::shared_ptr<InventoryItem>& item);
    /// Uses that may still start now; -1 for unlimited, 0 for an item without a slot.
    int itemUsageCountLeftWithItemId(EquipmentIds itemId) const;
    void updateBaitAndSpecialItemButtonPositions();
    void updateTrapIconsWithTrapId(EquipmentIds itemId, int count);
    void updateTrapButtonAppearance();
    void updateBaitButtonAppearance();
    void updateChallengeIconForTrap();
    void enableBaitThrowButton();
    void disableBaitThrowButton();
    void itemCountRaisedWithItemId(EquipmentIds itemId);
    void equipmentCanBePickedUp(EquipmentIds itemId);
    void movedAwayFromPickableTraps();
    void equipmentPickedUp(EquipmentIds itemId);
    void showAndEnableTrapPickUpSignWithEquipmentId(EquipmentIds itemId);
    void hideTrapPickUpSign();
    bool hasWeaponWithWeaponId(EquipmentIds weaponId) const;

    // --- collecting ---
    void coinsCollected(const std::shared_ptr<CoinCollectIndicator>& indicator);
    void addCashWithIndicator(const std::shared_ptr<CoinCollectIndicator>& indicator);
    void plutoniumCollected(const std::shared_ptr<engine::Node>& node);
    void collectPlutoniumAfterDelay(const std::shared_ptr<engine::Node>& node);
    void addPlutoniumWithItem(const std::shared_ptr<engine::Node>& node);
    void resourceCollected(const engine::Vec2& point, const std::shared_ptr<PickableItemsInfo>& info,
                           const std::shared_ptr<engine::Node>& node);
    void collectResourceAfterDelay(const engine::Vec2& point, const std::shared_ptr<PickableItemsInfo>& info,
                                   const std::shared_ptr<engine::Node>& node);
    void machinePartCollectedAtPosition(const engine::Vec2& point, int partId, int amount);
    void playSqueezerPartSound();
    engine::Vec2 plutoniumPosition() const;
    void addDelayedPremiumCurrency(int amount);
    void applyDelayedPremiumCurrency(int amount);

    // --- zombie edge icons ---
    void createZombieIconForZombie(const std::shared_ptr<Zombie>& zombie);
    void createZombieIconClosestSpawnPoint();
    void updateIconPositionForZombie(const std::shared_ptr<Zombie>& zombie);
    void updateZombieIconForClosestSpawnPointPosition(const engine::Vec2& screenPoint);
    void showZombieIconForClosestSpawnPoint();
    void hideZombieIconForClosestSpawnPoint();
    void zombieGotScared(const std::shared_ptr<Zombie>& zombie);
    void zombieWarlike(const std::shared_ptr<Zombie>& zombie);
    void zombieBackToNormal(const std::shared_ptr<Zombie>& zombie);
    void removeZombieIconFromZombie(const std::shared_ptr<Zombie>& zombie);
    void zombieRanAwayLevel(const std::shared_ptr<Zombie>& zombie);
    /// The edge rule of one icon for a screen point.
    void updateIcon(const std::shared_ptr<HudZombieIcon>& icon, const engine::Vec2& screenPoint);
    /// Sorts both stacks and, when something changed, lays them out.
    void layOutZombieIconStacks();

    // --- top info panels and progress relays ---
    void openRankInfoPanel(bool slow);
    void openRankInfoPanel() { openRankInfoPanel(false); }
    void closeRankInfoPanel();
    void hideRankInfoPanel(bool slow);
    void hideRankInfoPanel() { hideRankInfoPanel(false); }
    void openChallengeInfoPanel();
    void closeChallengeInfoPanel();
    void hideChallengeInfoPanel();
    void closeHomelandInfoPanel();
    void hideHomelandInfoPanel();
    void hideInfoPanels();
    void showInfoPanels();
    void closeInfoPanels();
    void showMysteriousLevelProgressbar(bool slow);
    void hideMysteriousLevelProgressbar();
    void updateMysteriousPosition(float ratio);
    void updateRankProgressBar(bool animated);
    void updateRankProgressBar() { updateRankProgressBar(true); }
    void updateRankButtonRect();
    void updateZombieCountsWithTotalZombieCount(int total, int caught, int escaped);
    void updateBossHealth(int current, int maximum);
    void updateHomelandDurability(int current);

    // --- tips, tutorial relays and boss skills ---
    void showPowerTip();
    void hidePossiblePowerTip();
    void weakShotWithHarpoon();
    void powerShotWithHarpoon();
    void showMysteriousShootTip();
    void hidePossibleMysteriousShootTip();
    void showMysteriousAimTip();
    void hidePossibleMysteriousAimTip();
    void highlightShootButton();
    void highlightRightArrowButton();
    void highlightJumpButton();
    void showConversationWithId(int conversationId);
    void showEndConversation();
    void showEndConversationWithId(int conversationId);
    void showTaskList(int taskListId);
    void taskCompleted(int taskId);
    void tutorialLayerAnimatedOut();
    void zombieThreatPlayer();
    void zombieThreatOver();
    void zombieConfusedPlayer();
    void zombieConfusedOver();
    void zombiePressurePlayer();
    void zombiePressureOver();
    void zombieSealPlayer();
    void zombieSealOver();

    // --- start banners ---
    void showCatchAllZombiesText();
    void showCatchMysteriousZombieText();
    void catchTextsAnimatingOut();
    void playCatchTextAnimateOutSound();

    // --- challenge points, countdown relays and the perfect hunt ---
    void tweenIndicatorToProgressBar(const std::shared_ptr<ChallengeIndicator>& indicator);
    void addChallengePointWithIndicator(const std::shared_ptr<ChallengeIndicator>& indicator);
    void startBossBattleTimeCount();
    void pauseBossBattleTimeCount();
    void resumeBossBattleTimeCount();
    void stopBossBattleTimeCount();
    void getBossZombieId(int bossId);
    bool isBossBattleOutOfTime() const;
    void startPrepareTimeCount();
    void startHomelandWaveTimeCount();
    void pauseHomelandWaveTimeCount();
    void resumeHomelandWaveTimeCount();
    void stopHomelandWaveTimeCount();
    bool isHomelandWaveOutOfTime() const;
    bool isPrepareOrStart() const;
    void showPerfectHuntAnimation();
    void startPerfectHuntAnimation();
    bool willShowFirstPerfectHuntTutorial() const;
    void showPerfectHuntChallengeAnimation();

    /// The notch inset later HUDs take instead of the screen's (tests); empty for the screen's own.
    static void overrideNotchInset(std::optional<float> inset) { notchInsetOverride() = inset; }

    // --- layout values ---
    engine::Size screenSize;
    /// N: the notch inset, read once at construction.
    float notchInset = 0.0f;
    float controlsScale = 1.0f;
    float panelScale = 1.0f;
    float bottomInset = 0.0f;
    bool experimentalControls = false;

    // --- scene-graph children ---
    std::shared_ptr<engine::Node> hudLayer;
    std::shared_ptr<engine::Sprite> buttonLayer;
    std::shared_ptr<engine::Sprite> pauseButton, pauseSprite, pausePressedSprite;
    std::shared_ptr<engine::Sprite> leftMoveButton, leftMoveSprite, leftMovePressedSprite;
    std::shared_ptr<engine::Sprite> rightMoveButton, rightMoveSprite, rightMovePressedSprite;
    std::shared_ptr<engine::Sprite> jumpButton, jumpSprite, jumpPressedSprite;
    std::shared_ptr<engine::Sprite> confusedSign;
    std::shared_ptr<engine::Sprite> baitButton, trapButton, shootButton;
    std::shared_ptr<engine::Sprite> primaryWeaponButton, secondaryWeaponButton, weaponChangeButton;
    /// The part of the weapon-change button its press look scales.
    std::shared_ptr<engine::Node> weaponChangeContent;
    std::shared_ptr<engine::Sprite> weaponChangeTip;
    std::shared_ptr<engine::Sprite> trapCountBox, trapCountBackground, trapCountEmptyBackground;
    std::shared_ptr<engine::Label> trapCountLabel;
    std::shared_ptr<engine::Sprite> weaponCountBox, weaponCountBackground, weaponCountEmptyBackground;
    std::shared_ptr<engine::Label> weaponCountLabel;
    float weaponCountLabelScale = 0.7f;
    engine::Vec2 trapCountBoxPosition, weaponCountBoxPosition;
    std::shared_ptr<NumberBackground> baitCountBackground;
    std::shared_ptr<engine::Sprite> baitCountHolder;
    std::shared_ptr<engine::Label> baitCountLabel;
    std::shared_ptr<engine::Node> topPanel;
    std::shared_ptr<ButtonGraphics> rankInfoPanel;
    std::shared_ptr<RankProgressBar> rankProgressBar;
    std::shared_ptr<GameplayProgressBar> levelProgressBar;
    std::shared_ptr<engine::Node> challengePanel;
    std::shared_ptr<ButtonGraphics> challengeInfoPanel;
    std::shared_ptr<TextContainer> challengeDescriptionText;
    std::shared_ptr<GameplayProgressBar> challengeProgressBar;
    std::shared_ptr<engine::Node> challengeTutorialArrow;
    std::shared_ptr<engine::Node> homelandPanel;
    std::shared_ptr<GameplayProgressBar> homelandDurabilityBar;
    std::shared_ptr<CurrencyIndicator> currencyIndicator;
    std::shared_ptr<TutorialLayer> tutorialLayer;

    // --- touch rectangles (origin bottom left) ---
    engine::Rect leftMoveRect, rightMoveRect, jumpRect, trapRect, baitRect, shootRect, rankButtonRect,
        trapPickUpRect, pauseRect, debugRect, challengeBarRect, weaponChangeRect;

    // --- state ---
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints, freeTouchPoints;
    std::shared_ptr<TouchPointInfo> lastFreeTouch;
    std::vector<EquipmentIds> weapons;
    EquipmentIds selectedWeaponId = EquipmentIdNoWeapon;
    EquipmentIds previousWeaponId = EquipmentIdNoWeapon;
    int selectedWeaponIndex = 0;
    EquipmentIds primaryWeaponId = EquipmentIdNone;
    EquipmentIds secondaryWeaponId = EquipmentIdNone;
    bool primaryWeaponActive = true;
    EquipmentIds selectedBaitId = EquipmentIdNone;
    EquipmentIds selectedTrapId = EquipmentIdNone;
    EquipmentIds pickableTrapId = EquipmentIdNone;
    float defaultAngle0 = 0.0f, defaultAngle1 = 0.0f, defaultAngle2 = 0.0f, defaultAngle10 = 0.0f;
    float currentMoveRatio = 0.0f;
    float moveRamp = 0.0f;
    float aimRatio = 0.0f;
    float gunAngle = 0.0f;
    float shootThreshold = 0.3f;
    int releaseCountNeeded = 3;
    bool shootOnRelease = true;
    bool dragAimingEnabled = false, dragAimingEnabledAlt = false;
    bool controlsEnabled = true;
    bool shootingEnabled = true;
    bool baitThrowEnabled = true;
    bool jumpReady = true;
    bool jumpStarted = false;
    bool mysteriousLevel = false, mysteriousAiming = false, restrictedControls = false;
    bool controlsLocked = false, pausedByPlayer = false, levelHasEnded = false, endScreenUp = false;
    bool weaponChangeTutorialPending = false;
    bool challengeTutorialPending = false;
    bool powerTipAllowed = false;
    std::shared_ptr<GameDataForChallengeItem> currentChallenge;
    bool challengeBarShown = false;
    bool challengeBarRemoved = false;

    // Held flags, set again by each update's touch pass.
    bool jumpHeld = false, trapPickUpHeld = false, leftHeld = false, rightHeld = false, trapHeld = false,
         baitHeld = false, shootHeld = false, rankHeld = false, challengeHeld = false, primaryWeaponHeld = false,
         secondaryWeaponHeld = false, weaponChangeHeld = false, pauseHeld = false, debugHeld = false;
    bool chargingWeapon = false;
    /// Written by the player each frame.
    bool playerStunned = false;
    /// The player's one-touch steering asks for the rocket.
    bool touchJumpRequested = false;
    /// The crosshair follows the gun's own rotation rather than its shooting angle.
    bool gunAngleFollow = false;
    bool shootPressed = false;
    bool shootPressShown = false;
    float lastShootValue = 0.0f;
    int releaseCount = 0;
    int shotCooldownFrames = 0;
    bool shotFired = false;
    bool aimDragActive = false;
    float aimDragAnchorY = 0.0f;
    float aimDragOffset = 0.0f;
    float shootButtonBaseY = 0.0f;
    bool confusedMode = false;
    int leftTapCount = 0, rightTapCount = 0;
    bool jumpBlocked = false;
    bool weaponSealed = false;
    bool weaponChangeBlocked = false;
    float baitCooldown = 0.0f, trapCooldown = 0.0f;
    bool baitUsageOverride = false;
    bool baitButtonEmpty = false, trapButtonEmpty = false;
    bool trapPickUpHidden = true;
    bool trapPickUpOfferShown = false;
    /// Read and cleared by the player when it throws or sets the selected item.
    bool baitThrowRequested = false, trapPlaceRequested = false;
    /// Read by the running level; the pick-up operations clear it.
    bool trapPickUpRequested = false;

    // Pressed looks: each press runs once until its release.
    bool leftPressShown = false, rightPressShown = false, jumpPressShown = false, trapPressShown = false,
         baitPressShown = false, primaryPressShown = false, secondaryPressShown = false,
         weaponChangePressShown = false, pausePressShown = false, zombieIconPressShown = false;

    // Shoot button faces: harpoon, net, tranquilliser, freezer, tesla, second harpoon.
    std::vector<std::shared_ptr<engine::Sprite>> shootFaces;
    std::vector<std::shared_ptr<TextContainer>> chargeTexts;
    std::vector<std::shared_ptr<engine::Sprite>> primaryWeaponIcons, secondaryWeaponIcons;
    /// The second plate of each weapon button: shown on the selected one in the experimental scheme.
    std::shared_ptr<engine::Sprite> primaryWeaponActiveBackground, secondaryWeaponActiveBackground;
    std::shared_ptr<ChallengeIndicator> weaponChallengeIndicator;

    // Inventory.
    std::vector<std::shared_ptr<InventoryItem>> inventoryItems, baitItems, specialItems;
    std::shared_ptr<engine::Sprite> trapButtonIcon, trapPickUpIcon, trapPickUpSign;
    std::shared_ptr<engine::Sprite> baitIcon, baitButtonBackground, trapButtonBackground;
    std::vector<std::shared_ptr<engine::Sprite>> baitItemIcons;
    std::shared_ptr<ChallengeIndicator> trapChallengeIndicator;
    bool baitPulseEnabled = false;
    engine::Vec2 baitButtonPosition, trapButtonPosition, specialItemButtonPosition;
    float pickUpSignScale = 0.7f;
    engine::Vec2 pickUpSignHiddenPosition, pickUpSignShownPosition;

    // Collecting: queue delays of the two flights, seconds.
    float plutoniumCollectDelay = 0.0f, resourceCollectDelay = 0.0f;

    // Zombie edge icons.
    std::shared_ptr<engine::Node> rightIconStack, leftIconStack;
    std::vector<std::shared_ptr<HudZombieIcon>> zombieIcons, rightStackIcons, leftStackIcons;
    std::shared_ptr<HudZombieIcon> spawnPointIcon;
    bool spawnPointIconSuppressed = false;
    bool iconStacksDirty = false;

    // Top panels: 0 docked, 1 open, 2 hidden.
    int rankPanelState = 0, challengePanelState = 0, homelandPanelState = 0;
    float panelHiddenOffset = 20.0f, panelClosedOffset = -120.0f, panelOpenOffset = -260.0f;
    bool panelsLocked = false;
    std::shared_ptr<engine::Node> mysteriousProgressStrip, mysteriousProgressMarker;

    // Tips.
    std::shared_ptr<engine::Node> powerTip, powerTipContent, mysteriousAimTip, mysteriousAimTipContent;
    bool powerTipShown = false, shootTipShown = false, aimTipShown = false, shootButtonHighlighted = false;
    float mysteriousAimTipDelay = 0.0f, mysteriousShootTipDelay = 0.0f;
    /// Harpoon shots counted for the power tip; they last for the run of the program.
    static inline int32_t weakShotCount = 0;
    static inline int32_t powerShotCount = 0;

    // Start banners.
    std::shared_ptr<engine::Node> catchTextNode;
    std::shared_ptr<engine::Node> catchTextLine1, catchTextLine2, catchTextLine3;
    std::shared_ptr<engine::Node> countdownDigit1, countdownDigit2, countdownDigit3;
    bool introBannerShown = false;

    // Direct input for the runner's direct lines and tests, ahead of the touches: `moveRatio` answers
    // `moveInput` when it is not 0, `getGunAngle` answers `aimInput` while it is set, and `shootInput` is one
    // shot: the next `isShooting` poll answers it and clears it.
    float moveInput = 0.0f;
    bool jumpInput = false;
    bool shootInput = false;
    std::optional<float> aimInput;

    /// The conversation asked of the overlay last.
    int shownConversationId = 0;

    std::vector<ListenerHandle> listeners;
    std::vector<CustomListenerHandle> customListeners;

protected:
    Controls() = default;
    ~Controls() override;

    void buildTopPanels();
    void buildBottomButtons(float y0);
    void buildTips(float y0);
    void buildWeaponButtons(float y0);
    void buildCounterBoxes();
    void buildCatchTexts();
    void registerListeners();
    void startConversations();
    std::shared_ptr<engine::Sprite> makeCounterBox(std::shared_ptr<engine::Sprite>& background,
                                                   std::shared_ptr<engine::Sprite>& emptyBackground,
                                                   std::shared_ptr<engine::Label>& label);
    void removeMoveControls();
    void finishMoveButtons();
    /// Once per hunt, when the running challenge failed: the top panel takes the middle, the challenge bar fades.
    void removeChallengeBar();
    /// Flies the pointers the front effects layer queued, oldest first.
    void flyQueuedChallengeIndicators();
    void touchPass();
    void updateGunAngle();
    void updatePressLooks();
    /// The six text and digit nodes of the start banner that pausing holds.
    std::vector<engine::Node*> catchTextNodes() const;
    void pauseCatchTexts();
    void bannerEnded();
    /// Moves a node to a point in T seconds with the ease, first stopping its tagged action when tagged.
    void slide(const std::shared_ptr<engine::Node>& node, const engine::Vec2& to, float duration, bool easeIn, int tag);
    void movePanel(const std::shared_ptr<engine::Node>& panel, float y, float duration, bool easeIn);
    /// Flies the node to the target in 0.5 s, then runs the arrival (when given) on the node in the frame it
    /// lands, after the flight's last step.
    void flyToCorner(const std::shared_ptr<engine::Node>& node, const engine::Vec2& target, std::function<void()> arrival);
    void takeIntoControls(const std::shared_ptr<engine::Node>& node);
    void scheduleOnceKeyed(const std::string& key, float delay, std::function<void()> work);

    // The tutorial overlay's operations the HUD relays to (ControlsTips.cpp); without an overlay they do nothing.
    void overlayShowConversation(int conversationId, int value);
    void overlayShowBlackBars(bool instant);
    void overlayHideBlackBars();
    void overlayShowUiArrow(const engine::Vec2& point, int rotationType, float distance);
    void overlayHideUiArrow();
    bool overlayTaskCompleted(int taskId) const;
    int overlayCurrentConversation() const;

private:
    static std::optional<float>& notchInsetOverride()
    {
        static std::optional<float> inset;
        return inset;
    }
    /// The frame of the last poll of each query, so a second poll in a frame answers as the first did.
    uint64_t shotPollFrame = UINT64_MAX, jumpPollFrame = UINT64_MAX, movePollFrame = UINT64_MAX;
    bool jumpAnswer = false;
};
