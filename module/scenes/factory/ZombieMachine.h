#pragma once
// One juice machine of the factory. It takes stored zombies of up to three kinds; once full it runs one
// batch on the start stamp kept in the player's machine record, so production goes on while the game is
// elsewhere or closed. While it runs, the pump presses the zombie figures, juice rises in the glass, and
// each full glass announces one product ("PRODUCT_READY" followed by the machine id); the factory answers
// by sending the product down the pipe. The last product ends the batch and empties the machine.
// ZombieMachine.cpp holds the production model, ZombieMachineLook.cpp the drawing.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/util/QVBase.h"

struct GameDataForMachine;
class KioskZombieGraphics;
class NumberBackground;
class ProgressBarController;
class TextContainer;
class ZombieMachineProgressBar;

/// Which hint a machine shows for the current missions.
enum MachineHelperType : int32_t {
    MachineHelperNone = 0,
    /// Upgrade this machine.
    MachineHelperUpgrade = 1,
    /// Load zombies into this machine.
    MachineHelperLoad = 2,
    /// Build this machine.
    MachineHelperBuild = 3,
};

class ZombieMachine : public QVBase<engine::Sprite>, public engine::ActionTweenDelegate {
public:
    static constexpr const char* kProductReadyEvent = "PRODUCT_READY";
    static constexpr const char* kStoredZombiesUpdatedEvent = "STORED_ZOMBIES_UPDATED";
    static constexpr int kSizeTweenTag = 745;
    static constexpr int kPumpTag = 746;
    static constexpr int kFigureMoveTag = 747;
    /// Frames a tap on a machine that has just started is ignored.
    static constexpr float kStartGuardFrames = 30.0f;

    /// The machine of the id with the four nodes the factory made for it (any may be empty): the products
    /// label, the cash label, the coin icon and the countdown text. Empty when the sprite cannot be made.
    static std::shared_ptr<ZombieMachine> createWithMachineId(MachineIds machineId, const std::shared_ptr<TextContainer>& countdown,
                                                              const std::shared_ptr<engine::Label>& productsLabel,
                                                              const std::shared_ptr<engine::Label>& cashLabel,
                                                              const std::shared_ptr<engine::Sprite>& coinIcon);
    /// A machine shown with a design record of the caller's (the stored-zombie list previews one).
    static std::shared_ptr<ZombieMachine> createWithMachineInfo(const std::shared_ptr<MachineInfo>& info);
    bool initWithMachineId(MachineIds machineId);

    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    // --- The model (ZombieMachine.cpp) ---
    /// Loads one zombie; false, changing nothing, when refused.
    bool addZombieWithId(ZombieIds zombieId);
    bool isMachineRunning() const;
    bool isMachineFull() const;
    bool isBought() const;
    bool isAllowedSpecialZombie(ZombieIds zombieId) const;
    bool isMysteriousZombieUnlocked() const;
    bool hasAllNeededZombies(const std::vector<StoredZombiePtr>& stored) const;
    WorldThemes getMysteriousZombieTheme() const;
    void increaseProductReadyCount(int count);
    /// Products still to come while running; 0 when idle.
    int currentProductAmount() const;
    /// Products of one batch; counts them in the general record's statistics.
    int getProductAmount();
    /// Coins one batch earns.
    int getTotalPrice() const;
    const std::shared_ptr<MachineInfo>& getMachineInfo() const { return machineInfo; }
    int currentUpgradeStars() const;
    int maxUpgradeStars() const;
    int levelWhenCanBuild() const;
    /// Where a new product first shows, in the machine's space.
    engine::Vec2 getProductPosition() const;
    /// Time of the batch already made, within 0 and the batch time (a stamp in the future counts 0).
    double elapsedBatchTime() const;
    /// The batch time already made, cut to whole seconds: the glass fills by whole seconds.
    double elapsedBatchSeconds() const;
    void enableBoost();
    void machineBought();
    void productUpgraded();
    void playerLevelUpped();
    void saveCurrentStateToFile(bool upload);
    void updateCurrentMachineInfo();

    // --- The look (ZombieMachineLook.cpp) ---
    void updateAppearance();
    void updateZombieFaces();
    void updateZombieSprites();
    void updateCapacityLabel(int32_t justAdded);
    void updateProductAmountLabel();
    void cashLabelUpdated();
    /// Shows the hint icon of the type for this machine as it is now; the type is kept for later refreshes.
    void updateMachineHelper(MachineHelperType type);
    void updateMachineSizeRatio(bool instant, bool quick);
    void tweenMachineSizeToRatio(float ratio, bool instant, bool quick);
    void updateMachineSize();
    void touchedAtWorldPosition(const engine::Vec2& point);
    void touchMovedAtWorldPosition(const engine::Vec2& point);
    void touchEnded();
    void draggedZombieOverWithId(ZombieIds zombieId);
    void draggedZombieOutWithId(ZombieIds zombieId);
    void stoppedDraggingZombieWithId(ZombieIds zombieId);
    /// Follows the factory's scroll position, in rows (0 at the counter).
    void updateSnapRatio(float snapRatio);
    void playSoundWithSoundName(const std::string& soundName, float volume);
    void updateStars();
    void updateCurrentColor();
    void showNonBoostedGraphics();
    void addJuiceSplashToGlass();
    void addMysteriousParticles();
    void showProductReadyAnimation();
    void hideProductReadyAnimation();
    void showParticleExplosion();
    /// Whether the point (world) lies on the mysterious-zombie icon.
    bool isPointOnMysteriousIcon(const engine::Vec2& point) const;

    MachineIds machineId = MachineIdNone;
    std::shared_ptr<GameDataForMachine> record;
    std::shared_ptr<MachineInfo> machineInfo;
    bool boosted = false;
    float pumpTime = 1.0f;
    float unboostedPumpTime = 1.0f;
    float pumpPhase = 0.0f;
    bool pumpCycleRunning = false;
    bool pressSoundArmed = true;
    bool releaseSoundArmed = false;
    int glassTarget = 0;
    float glassLevel = 0.0f;
    float glassVelocity = 0.0f;
    int fullFrames = 0;
    bool productReadyAnimationOn = false;
    float productReadyFramesLeft = 0.0f;
    int productReadyCount = 0;
    bool mysteriousInside = false;
    /// Figures per kind, then all of them in creation order.
    std::array<std::vector<std::shared_ptr<KioskZombieGraphics>>, 3> kindFigures;
    std::vector<std::shared_ptr<KioskZombieGraphics>> allFigures;
    bool firstLayoutDone = false;
    engine::Rect touchRect{-50.0f, -50.0f, 100.0f, 200.0f};
    std::shared_ptr<engine::Sprite> mysteriousIcon;
    bool isShownAsBought = false;
    bool mysteriousIconTouched = false;
    int rowIndex = 1;
    int column = 0;
    /// A popup is open over the factory: the machine plays at a fraction of its volume until every popup is closed.
    bool soundsDimmed = false;
    float startGuard = 0.0f;
    // Look values.
    float sizeRatio = 0.0f;
    bool sizeTweenStarted = false;
    bool touched = false;
    bool draggedOver = false;
    engine::Color3B juiceColor{255, 255, 255};
    float scrollOffset = 0.0f;
    float helperScrollFactor = 0.0f;
    float cashOffsetX = 0.0f;
    float coinOffsetX = 0.0f;
    float turboPhase = 0.0f;
    engine::Vec2 lastTouchPoint;

    // The node tree.
    std::shared_ptr<engine::Sprite> shine, notBoughtGroup, notBoughtPicture, materialsSign, boughtGroup, starRow, stand,
        bottom, zombieGroup, splashGroup, presser, pumpBar, glass, top, productHolder, productStand, productPicture,
        juiceGauge, gaugeBackground, juiceColumn, columnTop, gaugeFrame, gaugePump, hintBall, productReadyIcon,
        upgradeHolder, upgradeButton, helperIcon, countdownGroup;
    std::array<std::shared_ptr<engine::Sprite>, 3> faceIcons;
    std::vector<std::shared_ptr<engine::Sprite>> fullStars;
    std::shared_ptr<NumberBackground> productPlate, coinPlate;
    std::shared_ptr<ZombieMachineProgressBar> capacityBar;
    std::shared_ptr<ProgressBarController> countdownBar;
    std::shared_ptr<TextContainer> countdownText;
    std::shared_ptr<engine::Label> productsLabel, cashLabel;
    /// The scene's node that holds this machine's labels and build button; shown only while the machine is.
    std::shared_ptr<engine::Node> labelHolder;
    std::shared_ptr<engine::Sprite> coinIcon;
    engine::Vec2 countdownTextBase, cashLabelBase, productsLabelBase, coinPlateBase, capacityBarBase, countdownGroupBase,
        helperIconBase;
    MachineHelperType helperType = MachineHelperNone;
    float countdownTextScale = 1.0f;
    float productsLabelScale = 1.0f;

protected:
    ZombieMachine() = default;

private:
    void startMachineProduction();
    void machineProductionFinished();
    void tryToStartPumpAnimation();
    void resetPumpAnimation();
    void releaseProductIfGlassFull();
    void updateGlassTarget();
    void updateCountdown();
    void playSqueezeSounds();
    std::vector<ZombieIds> kindsOf() const;
    std::vector<std::shared_ptr<struct ZombieDataObject>>& slot(int kindIndex);
    const std::vector<std::shared_ptr<struct ZombieDataObject>>& slot(int kindIndex) const;
    int capacityOf(int kindIndex) const;
    ZombieIds kindOf(int kindIndex) const;
    int unitPrice() const;
    void buildGraphics();
    void createTimerProgressBar();
    void adoptLabels(const std::shared_ptr<TextContainer>& countdown, const std::shared_ptr<engine::Label>& products,
                     const std::shared_ptr<engine::Label>& cash, const std::shared_ptr<engine::Sprite>& coin);
    bool labelsHidden() const;
    void particleBurst(engine::Node* parent, const engine::Vec2& at, const engine::Color3B& colour, bool eased);
};
