#pragma once
// The game's compiled-in tuning values and feature switches, and the gameplay recording's state.

#include "engine/scene/Node.h"

#include <array>
#include <map>
#include <string>
#include <memory>

/// One shared node of tuning values. Every value is set by _init and, apart from the run-time values
/// noted below, never changes in a release build. Main thread only.
class DebugVariables : public engine::Node {
public:
    /// The instance, created and initialised on first use.
    static std::shared_ptr<DebugVariables> sharedVariables();

    /// Sets every value to its default.
    void _init();

    /// Starts a recording when enabled and none runs or waits; it stops by itself after 120 seconds.
    void startRecording();
    /// The layout switches a layout may write for its own hunt back at their defaults (`levelEndEnabled` on,
    /// `hazardTest` off); the level calls it before it reads its definition.
    void restoreLayoutSwitches();
    /// Ends a running recording; it then waits for processing.
    void stopRecording();
    /// The 120-second limit's end of a recording.
    void stopRecordingFromTimer();
    /// When ok, the processed recording is done and recording is enabled again.
    void videoFinishedProcessing(bool ok);
    /// Free storage for recordings: always 0.
    int getFreeSpace() const;

    // Build and platform switches.
    bool releaseBuild;
    bool debugOverlayLocked;
    bool thirtyFps;
    /// The frame-rate tracker's switches: [0] takes the median of the last three frame times,
    /// [1] uses the raw frame time instead of the smoothed one.
    std::array<bool, 2> fpsDebug;
    bool analyticsOff;
    bool analyticsServiceOff;
    bool videoAdsOff;
    bool gamesServiceOff;
    bool leaderboardCheckOn;
    /// False: the stored leaderboard score is replaced at start by `debugStartingScore`.
    bool keepStoredScore;
    int debugStartingScore;
    bool factoryTapScores;
    bool moreGamesOff;
    bool notificationsBeforeTutorial;
    bool trailerMode;
    bool hideHuntControls;
    /// Hides the interface of the world map and of the factory (its machines' plates, labels and bars too).
    bool hideUserInterface;
    bool realTimings;
    bool printZombieArrays;

    // Hunt tuning.
    int levelOverride;
    /// Multiplies the player's top walking speed (8 metres a second) when the hunt adds the player.
    float playerSpeedFactor;
    /// Every gun the hunt hands the player, the no-weapon slot aside, holds 10000 shots.
    bool infiniteAmmo;
    /// A tablet frames the hunt lower: the camera anchors (0.5, 0.3) and (0.5, 0.6).
    bool tabletLowFraming;
    /// Run-time: the hunt controls write the selected harpoon's values on every weapon change.
    float harpoonBaseSpeed;
    float harpoonChargeSpeed;
    /// The gun's auto-aim reach: units x unit length x 64 + 200 pixels, kept within 400..700.
    int autoAimRangeUnits;
    float autoAimRangeUnitLength;
    /// The auto-aim raises a harpoon's aim by (flight time - start) x per unit pixels.
    float harpoonLiftStart;
    float harpoonLiftPerUnit;
    /// Seconds a harpoon takes to charge fully; the player turns them into frames.
    float harpoonReload;
    float harpoonCountBase;
    float harpoonCountScale;
    bool harpoonCountRounded;
    int ropePieceCount;
    float ropePieceLength;
    bool ropeCollides;
    float spawnIntervalBase;
    int maxZombiesOnLevel;
    int difficultyFloor;
    bool forceHardZombies;
    int extraInitialZombies;
    int zombieTemplateOverride;
    /// Not 0: every zombie the hunt makes is rebuilt with this template, keeping its armour and features.
    int forcedZombieTemplate;
    float zombieNoticeDelay;
    bool zombiesIgnorePlayer;
    /// The debug overlay's tuning values and switches by their names (written by its Accept; none in play).
    std::map<std::string, double> overlayValues;
    bool zombiesWander;
    bool zombiesHide;
    bool zombieMoodIconsOff;
    /// "ZOMBIES_STAY_IN_PLACE": zombies get no horizontal push.
    bool zombiesStayInPlace;
    /// Full awareness does not start a zombie's reaction cycle, and its walk treats every target as a wander point.
    bool zombieNoReaction;
    /// A zombie that sees the player becomes fully aware at once.
    bool zombieInstantNotice;
    /// A zombie hides when its reaction action ends.
    bool zombieHideAfterReaction;
    /// Multiplies every zombie's walking and running speed when it is made.
    float zombieSpeedFactor;
    bool baitBites;
    bool playerMeleeReaction;
    bool rayCastDebug;
    /// The hunt draws its physics shapes, joints and the level's action areas over the scene.
    bool huntDebugDraw;
    bool decorationAlways;
    /// Also switched on by the level record of level 212.
    bool hazardTest;
    bool catchingMissions;
    bool firstChallengeFixed;
    bool rankListLayout;
    bool mysteriousHintsOff;
    int surfboardWaitMin;
    int surfboardWaitMax;
    int surfboardMoveMin;
    int surfboardMoveMax;
    int mysteriousZombieArmour;
    /// Run-time: the armour a mysterious zombie starts with, carried over a retry.
    int mysteriousZombieArmourLeft;
    /// The cage ship hovers lower (380 instead of 420).
    bool lowShipHeight;

    // Hunt HUD switches, all off in play.
    /// The touch strips instead of the move buttons; also gives the crosshair its full look.
    bool experimentalControls;
    /// The HUD lays itself out for a 16:9 screen of the real width.
    bool forceSixteenByNine;
    bool hideTrapButton;
    /// Intro levels start with the HUD shown and no black bars.
    bool skipIntroHiding;
    /// Mysterious levels start with the HUD shown, without the banner's hold.
    bool skipMysteriousIntro;

    // Further fixed switches of the hunt.
    bool testLevelBounds;
    bool levelBuildDebug;
    bool christmasTestObjects;
    std::array<bool, 2> skyLayers;
    bool testEmptySprite;
    bool playerTestEquipment;
    std::array<bool, 2> spawnPointsActive;
    bool zombieExtraMove;
    bool zombieHideDebug;
    /// Guns that can aim by themselves follow the level's auto-aim.
    bool aimAssist;
    /// Off: every charging gun shoots at half charge.
    bool weaponCharging;
    /// An auto-aimed gun charges by itself.
    bool autoCharge;
    /// The one-touch scheme: tap near a target to shoot, hold a finger to walk and fly toward it. The hunt's
    /// controls report one-touch mode from it (`Controls::isOneTouchMode`).
    bool oneTouchControls;
    /// The fire button shoots in the one-touch scheme too.
    bool buttonShooting;
    /// A player facing left mirrors the controls' gun angle.
    bool leftMirror;
    bool hideCrosshair;
    bool aimGuide;
    bool aimDebug;
    bool crosshairDebug;
    /// A harpoon that leaves a zombie with hit points counts as stuck in it instead of glancing off.
    bool harpoonStunMode;
    /// Baits puff their smell every 3rd frame instead of every 6th.
    bool fastSmell;

    // Switches of the catch level's construction.
    /// The level number in red on the front layer.
    bool levelNumberLabel;
    /// Any value but -1: the hunt's zombie count becomes the middle of the level's range.
    int zombieCountOverride;
    /// Tutorial levels are built as ordinary ones.
    bool skipTutorial;
    /// The player starts at the arriving ship, with level-entry areas; off: no areas, start at the left.
    bool shipIntro;
    /// Breakable objects whatever the theme's chance.
    bool forceBreakableObjects;
    /// The camera stays put and the cage ship is not shown.
    bool hiddenShip;

    // Switches of the level layouts (run-time where noted).
    /// The swamp and christmas layouts become three swamps and one element, the others one flat ground.
    bool swampTestLevel;
    /// The fog, cloud and mist layers of the level backgrounds stop drifting.
    bool fogFrozen;
    /// Run-time: while on, the hunt runs its end-of-level sequence and the perfect-hunt animation. A layout may
    /// switch it off for the hunt it builds; `restoreLayoutSwitches` puts it back for the next hunt.
    bool levelEndEnabled;
    /// The hunt goes on after its end condition holds instead of starting the end sequence.
    bool keepPlayingAfterLevelEnd;
    /// Where a theme level's debug layer goes when the debug screen closes; the defaults leave it at the origin.
    engine::Vec2 debugLayerOffset{0.0f, 0.0f};

    // Factory switches.
    /// 1: machines show their coin plate above them and no star row; 0 registers their own upgrade buttons.
    int machineLayout;
    /// The counter shows its richest pictures whatever the level.
    bool showRichestKiosk;
    /// The mysterious-zombie tutorial of the factory is skipped.
    bool skipMysteriousUsageTutorial;
    /// Run-time: an escaped zombie ends the hunt; the hunt writes it from its level's definition.
    bool escapeEndsHunt;
    /// A harpoon that stops reports its catch to the level.
    bool harpoonCatchRegistered;
    /// Times 1000: the reel's pull (newtons per metre) on a harpoon rope that holds nothing.
    float ropePullStrength;
    /// Run-time: hunts left to the world map (debug level override off).
    int huntsLeftToMap;
    /// The debug overlay's Accept adds a zombie of the last mysterious template at the origin of the hunt.
    bool spawnTestZombie;

    // Recording state (run-time).
    bool recordingEnabled;
    bool recording;
    bool recordingFinished;
    bool recordingProcessing;

protected:
    DebugVariables() { _init(); }

private:
    void _initBuildSwitches();
    void _initHuntTuning();
    void _initFixedHuntSwitches();
    void _initRecordingState();
};
