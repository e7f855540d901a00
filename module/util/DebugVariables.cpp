/*
 * Gives one shared node its default tuning values and switches, and keeps the state of the
 * gameplay recording. The constructor runs _init, which hands the work to four setters, one per
 * group of values. The recording moves through its flags in a circle: enabled, then recording,
 * then finished and processing together, then enabled again once processing succeeds. It begins
 * with all four flags off, so startRecording does nothing until recording has been enabled.
 */
#include "module/util/DebugVariables.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/util/QVAllocator.h"

namespace {

// Marks the pending time limit so that it can be found and cancelled by tag.
constexpr int kRecordingActionTag = 501;
constexpr float kRecordingLimitSeconds = 120.0f;

} // namespace

std::shared_ptr<DebugVariables> DebugVariables::sharedVariables()
{
    // The lambda runs on the first call only, so the node is created and entered once and later
    // calls share it.
    static const std::shared_ptr<DebugVariables> instance = [] {
        std::shared_ptr<DebugVariables> variables =
            qv_engine_allocator<DebugVariables>::allocWith([](DebugVariables& created) { return created.init(); });
        // The node belongs to no scene; entering it lets the recording's timer run.
        variables->onEnter();
        return variables;
    }();
    return instance;
}

void DebugVariables::_initBuildSwitches()
{
    releaseBuild = true;
    debugOverlayLocked = true;
    thirtyFps = false;
    fpsDebug = {false, false};
    analyticsOff = false;
    analyticsServiceOff = true;
    videoAdsOff = false;
    gamesServiceOff = true;
    leaderboardCheckOn = false;
    keepStoredScore = true;
    debugStartingScore = 0;
    factoryTapScores = false;
    machineLayout = 1;
    showRichestKiosk = false;
    skipMysteriousUsageTutorial = false;
    moreGamesOff = false;
    notificationsBeforeTutorial = false;
    trailerMode = false;
    hideHuntControls = false;
    hideUserInterface = false;
    realTimings = true;
    printZombieArrays = false;
}

void DebugVariables::_initHuntTuning()
{
    levelOverride = -1;
    playerSpeedFactor = 1.0f;
    infiniteAmmo = false;
    tabletLowFraming = false;
    harpoonBaseSpeed = 1.3f;
    harpoonChargeSpeed = 0.8f;
    harpoonReload = 0.8f;
    harpoonCountBase = 1.0f;
    harpoonCountScale = 1.0f;
    harpoonCountRounded = false;
    // With the reach formula given at the declaration, these defaults make 10 x 0.5 x 64 + 200 =
    // 520 pixels, inside the 400 to 700 range.
    autoAimRangeUnits = 10;
    autoAimRangeUnitLength = 0.5f;
    // A flight of 0.5 seconds, for example, raises the aim by (0.5 - 0.2) x 260 = 78 pixels.
    harpoonLiftStart = 0.2f;
    harpoonLiftPerUnit = 260.0f;
    ropePieceCount = 10;
    ropePieceLength = 0.5f;
    ropeCollides = true;
    spawnIntervalBase = 0.75f;
    maxZombiesOnLevel = 20;
    difficultyFloor = 1;
    forceHardZombies = false;
    extraInitialZombies = 0;
    zombieTemplateOverride = 0;
    forcedZombieTemplate = 0;
    zombieNoticeDelay = 1.0f;
    zombiesIgnorePlayer = false;
    zombiesWander = false;
    zombiesHide = true;
    zombieMoodIconsOff = false;
    zombiesStayInPlace = false;
    zombieNoReaction = false;
    zombieInstantNotice = false;
    zombieHideAfterReaction = true;
    zombieSpeedFactor = 1.0f;
    baitBites = true;
    playerMeleeReaction = true;
    rayCastDebug = false;
    huntDebugDraw = false;
    decorationAlways = false;
    hazardTest = false;
    catchingMissions = false;
    firstChallengeFixed = true;
    rankListLayout = false;
    mysteriousHintsOff = false;
    surfboardWaitMin = 120;
    surfboardWaitMax = 180;
    surfboardMoveMin = 30;
    surfboardMoveMax = 60;
    mysteriousZombieArmour = 4;
    mysteriousZombieArmourLeft = 4;
    lowShipHeight = false;
    experimentalControls = false;
    forceSixteenByNine = false;
    hideTrapButton = false;
    skipIntroHiding = false;
    skipMysteriousIntro = false;
}

void DebugVariables::_initFixedHuntSwitches()
{
    testLevelBounds = false;
    levelBuildDebug = false;
    christmasTestObjects = false;
    skyLayers = {true, true};
    testEmptySprite = false;
    playerTestEquipment = false;
    spawnPointsActive = {true, true};
    zombieExtraMove = true;
    zombieHideDebug = false;
    aimAssist = true;
    weaponCharging = true;
    autoCharge = false;
    oneTouchControls = false;
    buttonShooting = false;
    leftMirror = true;
    hideCrosshair = false;
    aimGuide = true;
    aimDebug = false;
    crosshairDebug = false;
    harpoonStunMode = false;
    fastSmell = false;
    levelNumberLabel = false;
    // -1 stands for no override; 0 would count as one.
    zombieCountOverride = -1;
    skipTutorial = false;
    shipIntro = true;
    forceBreakableObjects = false;
    hiddenShip = false;
    swampTestLevel = false;
    fogFrozen = false;
    levelEndEnabled = true;
    keepPlayingAfterLevelEnd = false;
    escapeEndsHunt = false;
    harpoonCatchRegistered = true;
    ropePullStrength = 0.06f;
    huntsLeftToMap = 0;
    spawnTestZombie = false;
}

void DebugVariables::restoreLayoutSwitches()
{
    // Only these two go back. Calling _init instead would also reset the run-time values, such as
    // the harpoon speeds and the recording flags.
    levelEndEnabled = true;
    hazardTest = false;
}

void DebugVariables::_initRecordingState()
{
    recordingEnabled = false;
    recording = false;
    recordingFinished = false;
    recordingProcessing = false;
}

void DebugVariables::_init()
{
    // Most fields have no initialiser in the class, so a new one needs its default in one of these
    // setters or it starts indeterminate. overlayValues and debugLayerOffset are initialised where
    // they are declared, and a repeated _init leaves them as they are.
    _initBuildSwitches();
    _initHuntTuning();
    _initFixedHuntSwitches();
    _initRecordingState();
}

void DebugVariables::startRecording()
{
    if (!recordingEnabled || recording || recordingFinished || recordingProcessing)
        return;
    recordingEnabled = false;
    recording = true;
    // A limit left over from an earlier recording would otherwise cut this one short.
    stopActionByTag(kRecordingActionTag);
    engine::Action* limit = engine::Sequence::create(engine::DelayTime::create(kRecordingLimitSeconds),
                                                     engine::CallFunc::create([this] { stopRecordingFromTimer(); }));
    limit->setTag(kRecordingActionTag);
    runAction(limit);
}

void DebugVariables::stopRecording()
{
    // Both the caller and the time limit can end a recording. Whichever comes second finds the
    // flag off and leaves the state alone, so it cannot mark an already processed recording as
    // waiting again.
    if (!recording)
        return;
    stopActionByTag(kRecordingActionTag);
    recordingProcessing = true;
    recording = false;
    recordingFinished = true;
}

void DebugVariables::stopRecordingFromTimer() { stopRecording(); }

void DebugVariables::videoFinishedProcessing(bool ok)
{
    // A failed result changes nothing: while the finished and processing flags stay set,
    // startRecording keeps refusing.
    if (!ok)
        return;
    recordingProcessing = false;
    recordingFinished = false;
    // The earlier state is not checked, so a successful result also enables recording when nothing
    // was being processed.
    recordingEnabled = true;
}

int DebugVariables::getFreeSpace() const { return 0; }
