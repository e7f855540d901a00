#pragma once
// The hunt's pause and level-end popup: pause, defeat with a revival offer, boss time-out, the level results
// (with the plutonium bar and an optional rank-up screen), the zombie-wave endings and the long-range endings.
// A plain node with its own buttons and touches; it tells the hunt scene what happened through fixed event
// names, and stores the hunt's catches through the hook the scene gives it.

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
class Event;
class Label;
class Sprite;
class Touch;
} // namespace engine

class ButtonData;
class ButtonGraphics;
class BuyButton;
class GlobalRankMeter;
class LevelInfo;
class PlutoniumProgressBar;
class ProductOrderData;
class ScalableBgSprite;
class TextContainer;
class TouchPointInfo;
class TutorialLayer;
class ZombieSprite;

class GameplayPopup : public QVBase<engine::Node> {
public:
    /// The kinds, as the hunt scene opens them.
    enum Types : int32_t {
        kPaused = 0,
        kLost = 1,
        kBossOutOfTime = 2,
        kLevelEnded = 3,
        kLevelEndedRankUp = 4,
        kZombieWaveWon = 5,
        kZombieWaveLost = 6,
        kLongeLevelWon = 7,
        kLongeStageComplete = 8,
        kLongeRunOver = 9,
    };
    /// Button ids.
    enum ButtonIds : int32_t {
        kExitButton = 0,
        kResumeButton = 1,
        kToMapButton = 2,
        kToKioskButton = 3,
        kRankUpCloseButton = 8,
        kLeaderboardContinueButton = 9,
        kToLongeButton = 12,
        kResurrectionButton = 100,
        kRankUpVideoButton = 101,
        kLongeRevivalButton = 102,
        kNextWaveButton = 200,
        kRetryButton = 201,
    };
    static constexpr int32_t kOrderScreenCode = 12;
    static constexpr int32_t kRetryPrice = 50;
    static constexpr int32_t kRankUpVideoPlacement = 6;
    static constexpr const char* kRetryProductId = "product0241";
    /// Mysterious levels ended in this run, counted for the analytics of their outcome.
    static inline int32_t mysteriousTries = 0;
    /// Premium currency of the first, second and third revival of a hunt.
    static int32_t resurrectionPrice(int32_t index);

    static std::shared_ptr<GameplayPopup> createWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level);
    /// The defeat form: the revivals already bought in this hunt price the next one.
    static std::shared_ptr<GameplayPopup> createWithGameplayPopupType(int type, int resurrectionIndex);
    static std::shared_ptr<GameplayPopup> createWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level,
                                                                      const std::shared_ptr<engine::Node>& endingTitle,
                                                                      const std::shared_ptr<engine::Node>& rankUpTitle);

    bool init() override;
    bool initWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level,
                                   const std::shared_ptr<engine::Node>& endingTitle,
                                   const std::shared_ptr<engine::Node>& rankUpTitle);
    bool initWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level);

    std::shared_ptr<ButtonGraphics> createButtonWithType(int32_t look, int32_t id);
    std::shared_ptr<BuyButton> createBuybuttonWithType(int32_t look, int32_t id, int32_t price);
    std::shared_ptr<ButtonData> buttonWithId(int32_t id) const;
    /// Zombies in the player's storage.
    static int32_t totalZombiesCount();
    void disableButtons() { buttonsLocked = true; }
    void enableButtons() { buttonsLocked = false; }
    static float bgWidth() { return 632.0f; }
    static float bgWidthForLeaderboards() { return 800.0f; }

    // Touches and keys.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void removeTouchPoint(engine::Touch* touch);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    std::shared_ptr<ButtonData> buttonAtTouchPosition(const engine::Vec2& point) const;
    /// The world point of a named control of the level-end popup over the running scene, for the host's
    /// scripts: "results-map" and "results-factory", its way out to the world map or the factory, and the
    /// pause screen's "pause-exit", once the button has slid in and takes taps.
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);
    void update(float dt) override;

    // Buttons and closing.
    void buttonClicked(int32_t buttonId);
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t value) const;
    /// Delivery of a recovered order of this popup's screen code: nothing to hand over.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    void showButtons();
    void animateIn() {}
    void animateInComplete();
    void animateOut();
    void animateOutComplete();

    // The results sequence.
    void animateResultsScreenIn();
    void addOneZombieToProgressbar();
    void addOneRewardToProgressbar();
    void tweenZombiesToButton();
    void zombieAddedToButton(const std::shared_ptr<ZombieSprite>& sprite);
    void allZombiesTweened();
    void addOnePlutoniumToPlayer();
    void plutoniumAddedToPlayer(const std::shared_ptr<engine::Sprite>& holder);
    /// The fly-to point of plutonium, a world point (the HUD's premium counter).
    void updatePlutoniumEndPosition(const engine::Vec2& worldPoint);
    /// Plutonium earned and the progress left toward the next one, for catches on top of the progress.
    struct PlutoniumOutcome {
        int32_t earned = 0;
        int32_t progress = 0;
    };
    static PlutoniumOutcome plutoniumForCatches(int32_t current, int32_t caught, int32_t needed, int32_t next);

    // The rank-up screen.
    void animateRankUpScreenIn();
    void animateRankUpScreenOut();
    void claimRewardButtonAnimatedIn();
    void addParticleExplosionAtPosition(const engine::Vec2& point);
    void playRankChangeSound();
    static std::shared_ptr<TextContainer> oneLinerEndingText(bool mysterious);
    static std::shared_ptr<TextContainer> rankUpText();

    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    float popupScale = 1.0f;
    float panelWidth = 632.0f;
    float leaderboardPanelWidth = 800.0f;
    std::shared_ptr<engine::Node> endingTitle;
    std::shared_ptr<engine::Node> endingSubtitle;
    std::shared_ptr<engine::Node> endingThirdLine;
    std::shared_ptr<engine::Sprite> endingIcon;
    std::shared_ptr<engine::Node> presetEndingTitle;
    std::shared_ptr<engine::Node> presetRankUpTitle;
    std::shared_ptr<ButtonGraphics> firstButton;
    std::shared_ptr<ButtonGraphics> secondButton;
    std::shared_ptr<engine::Sprite> background;
    std::shared_ptr<engine::Sprite> zombieRow;
    std::shared_ptr<engine::Sprite> rewardRow;
    std::shared_ptr<engine::Sprite> zombieCountBadge;
    std::shared_ptr<engine::Label> zombieCountLabel;
    std::shared_ptr<TextContainer> heading;
    int32_t zombieCount = 0;
    std::vector<std::shared_ptr<ZombieSprite>> caughtZombieSprites;
    std::vector<std::shared_ptr<engine::Sprite>> caughtZombieShadows;
    std::vector<std::shared_ptr<engine::Sprite>> caughtZombieSilhouettes;
    std::vector<std::shared_ptr<engine::Sprite>> rewardItems;
    std::shared_ptr<engine::Action> endingThirdLineAction;
    std::shared_ptr<LevelInfo> levelInfo;
    int32_t perfectHuntScore = 0;
    bool highlightMapButton = false;
    bool highlightFactoryButton = false;
    std::shared_ptr<PlutoniumProgressBar> plutoniumBar;
    int32_t zombieAnimationIndex = 0;
    int32_t rewardAnimationIndex = 0;
    bool buttonsShown = false;
    float buttonSlideDistance = 216.0f;
    int32_t popupType = kPaused;
    int32_t plutoniumEarned = 0;
    engine::Vec2 plutoniumTarget;
    bool isActive = false;
    std::shared_ptr<engine::Node> contentNode;
    std::shared_ptr<engine::Action> rankUpTitleAction;
    std::shared_ptr<engine::Action> endingTitleAction;
    std::shared_ptr<engine::Action> endingSubtitleAction;
    std::shared_ptr<engine::Action> plutoniumBarAction;
    float zombieAnimationDelay = 0.0f;
    bool animateZombies = false;
    bool animateRewards = false;
    std::shared_ptr<engine::Node> rankRewardNode;
    std::shared_ptr<engine::Node> rankUpScreen;
    std::shared_ptr<engine::Sprite> rankUpTitle;
    std::shared_ptr<engine::Sprite> rankRewardShine;
    std::shared_ptr<engine::Node> newRankBadge;
    std::shared_ptr<engine::Node> oldRankBadge;
    std::shared_ptr<engine::Sprite> rankBadgeShine;
    std::shared_ptr<TextContainer> oldRankName;
    std::shared_ptr<TextContainer> newRankName;
    std::shared_ptr<TextContainer> rankRewardText;
    std::shared_ptr<ScalableBgSprite> rankPanelBackground;
    float rankBadgeScale = 1.1f;
    std::shared_ptr<engine::Sprite> rankRewardCurrencyIcon;
    std::shared_ptr<ButtonGraphics> rankUpCloseButton;
    std::shared_ptr<ButtonGraphics> rankUpVideoButton;
    std::shared_ptr<engine::Node> leaderboardScreen;
    std::shared_ptr<GlobalRankMeter> globalRankMeter;
    std::shared_ptr<ButtonGraphics> leaderboardContinueButton;
    std::shared_ptr<TextContainer> leaderboardTitle;
    std::shared_ptr<engine::Node> rankPanel;
    bool rankUpScreenActive = false;
    bool isTopRank = false;
    std::vector<ListenerHandle> listeners;
    std::vector<CustomListenerHandle> customListeners;
    std::shared_ptr<BuyButton> pendingBuyButton;
    int32_t resurrectionIndex = -1;
    std::shared_ptr<engine::Node> innerNode;
    bool buttonsLocked = true;
    int32_t rankRewardAmount = 0;
    int32_t rankDesignationId = -1;
    /// The hunt scene that opened it (not owned).
    engine::Node* gameScene = nullptr;
    /// The hunt's tutorial layer, for the hint arrow at the buttons; may be empty.
    std::weak_ptr<TutorialLayer> tutorialLayer;
    /// Stores the hunt's catches; the scene makes it store once whatever popups open. Without it the popup
    /// stores the running hunt's catches itself, once.
    std::function<void()> storeCatches;
    /// The opening duration.
    float openingDuration = 0.5f;
    /// `animateOut` ran: late replies leave the popup alone.
    bool closing = false;
    /// `animateOutComplete` ran.
    bool closed = false;
    /// A way out (leave or bought retry) was sent. The back key ignores the button lock, so this is what
    /// keeps it from sending a second one while the scene changes.
    bool outcomeSent = false;
    /// The rank-up reward went out (plain or doubled): it is sent once.
    bool rankRewardSent = false;
    /// The popup stored the catches itself (no hook).
    bool catchesStoredHere = false;

protected:
    GameplayPopup() = default;

private:
    // Layouts.
    /// What the results screen is built from, read once.
    struct ResultFacts {
        bool mysterious = false;
        bool inTutorial = false;
        bool dronesFound = false;
        int caught = 0;
        int spawned = 0;
        bool failed = false;
        bool canAffordRetry = false;
        int unlockedCaught = 0;
        int stored = 0;
    };
    /// One reward holder of a reward row.
    struct RewardShown {
        std::string icon;
        float iconScale = 1.0f;
        int amount = 0;
        /// Quality marks; 0 for none.
        int marks = 0;
        float amountY = -50.0f;
    };
    void buildPauseScreen();
    void buildLostScreen();
    void buildTimeOutScreen();
    void buildZombieWaveLostScreen();
    /// The time-out and the lost wave: one centred exit of the look.
    void buildSingleExitScreen(int look, int type);
    void buildFailureTitles(int type);
    void scheduleShowButtons(float delay);
    ResultFacts resultFacts() const;
    void buildResultsScreen();
    void buildResultsButtons(const ResultFacts& facts);
    void buildPlutoniumBar();
    void buildZombieRow(bool mysterious);
    void buildNoCatchTitles(bool mysterious);
    void buildCatchTitles(bool mysterious);
    float titleBase(bool mysterious) const;
    void buildRankUpScreens(bool mysterious);
    void buildRewardTitles(const std::string& first, const std::string& second);
    void buildRewardRow();
    void addRewardHolder(const RewardShown& reward, int index, int count, float spacing, bool grows);
    void buildZombieWaveWonScreen();
    void addLongeAwards(bool grant, int extraStages, bool grows);
    void buildLongeButtons(int firstLook, int firstId, int secondLook, int secondId, int highlighted);
    void buildLongeLevelWonScreen();
    /// True when the screen finished its opening itself (the revival prop's run-over screen).
    bool buildLongeRunOverWithProp();
    void buildLongeScreen();
    void scheduleOpeningEnd();

    // Placement.
    void placeAtLeft(const std::shared_ptr<ButtonGraphics>& button);
    void placeAtRight(const std::shared_ptr<ButtonGraphics>& button);
    void placeCentred(const std::shared_ptr<ButtonGraphics>& button);
    /// Hides `hidden`, centres `shown` and puts `hidden` under it.
    void keepOneButton(const std::shared_ptr<ButtonGraphics>& shown, const std::shared_ptr<ButtonGraphics>& hidden);
    void highlight(int32_t id);
    std::shared_ptr<engine::Sprite> addPicture(const std::string& frame, const engine::Vec2& at, float rotation);
    /// A slide-in built on the node: returned unrun when kept.
    std::shared_ptr<engine::Action> slideIn(const std::shared_ptr<engine::Node>& node, bool fromLeft, float delay,
                                            float scale, std::function<void()> call, bool keep);
    void stampIn(const std::shared_ptr<engine::Node>& node, float delay);
    std::shared_ptr<TextContainer> makeHeading(const std::string& key, const engine::Vec2& at, float sizeScale);

    // Orders.
    /// Shows the button's loader, locks the popup and answers a fresh order id.
    std::string beginOrder(const ButtonData& button, const std::string& productId);
    void startResurrectionOrder();
    void startRetryOrder();
    void orderFinished(int32_t buttonId, int32_t price, int kind, const std::string& message);
    void startRankUpVideo();
    void closeRankUpScreen(int32_t amount);

    engine::Size winSize;
};
