// The hunt's frame: the order in which everything of a hunt happens inside one frame.
#include "module/hunt/scene/GameScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/CachedCast.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/SoundPlayer.h"

namespace {

constexpr int kSceneHunt = 2;
constexpr int kSceneFactory = 3;
constexpr int kSceneWorldMap = 4;
constexpr int kSceneLongeMap = 6;

void playJingle()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("jingle-1.aifc", 1.0f);
}

// Changes the stored wave record in place; the save runs even when there is no record to clear.
void clearZombieWave()
{
    auto data = GameData::sharedData();
    if (const auto& wave = data->getZombieWaveData()) {
        wave->active = false;
        wave->health = 0;
        wave->maxHealth = 0;
    }
    data->saveZombieWaveData();
}

} // namespace

// One frame in fixed order: time-outs and defeat, the player's steering, the physics step, the
// passes that read its results, then leaving and the end of the level. level and world must exist.
// The physics step takes its length from the FPS ratio; dt goes to bodyPass alone.
void GameScene::update(float dt)
{
    if (isPaused)
        return;
    // Cleared before anything else, so runEndOfLevelSequence at the bottom sees only an escape
    // noted during this same frame.
    escapedThisFrame = false;
    // A true answer drops the rest of the frame: no physics step, no GameState frame count, no end
    // sequence.
    if (checkTimeOutsAndDefeat())
        return;

    const StepSettings step = stepSettingsForRatio(FPSManager::sharedManager()->FPSRatio());
    if (player) {
        pollControlsForPlayer(*player);
        player->updatePlayerBeforeSolve(1.0f, false, false, nullptr);
    }
    for (const auto& actor : level->actors) {
        auto* humanoid = qv::cachedCast<Humanoid>(actor.get());
        if (humanoid && !humanoid->isDead) {
            humanoid->updateUpperBodyRotationAndScale();
            humanoid->updateHeadRotation();
        }
        // The step's contact solving changes velocities, so the speed an actor had before a
        // landing can only be read here.
        if (actor->mainBody)
            actor->verticalSpeedBeforeStep = actor->mainBody->GetLinearVelocity().y;
    }
    world->Step(step.timeStep, step.velocityIterations, step.positionIterations);
    // Box2D locks its world during Step and creates or destroys no bodies then, so explosions
    // queue up and are carried out once it has returned.
    if (!level->pendingExplosions.empty())
        level->createPossibleExplosionsAfterSolve();
    actorPassAfterStep();
    bodyPass(dt);
    level->worldStepFinished();
    cameraFollowStep();
    carryOutLeaveRequest();
    GameState::sharedState()->advanceOneFrame();
    runEndOfLevelSequence();
}

// Returns true when the frame must stop here. The first matching case wins: boss time-out, wave
// time-out, no armor left, then a wave with no zombies in play. Without a player or controls, or
// once the hunt was left for the map, nothing is checked.
bool GameScene::checkTimeOutsAndDefeat()
{
    if (leftToMap || !player)
        return false;
    const auto input = player->getControls();
    if (!input)
        return false;
    const auto state = GameState::sharedState();
    if (input->isBossBattleOutOfTime()) {
        playJingle();
        showTimeOutScreen();
        return true;
    }
    // The wave clock has two meanings. Running out during prepare or start ends the hunt; running
    // out later brings in the zombies from the spawn point and starts the count again, and the
    // hunt goes on.
    if (state->zombieWaveHunt && input->isHomelandWaveOutOfTime()) {
        if (input->isPrepareOrStart()) {
            playJingle();
            showEndingScreen();
            return true;
        }
        level->spawnAllZombieFromSpawnPoint();
        input->startHomelandWaveTimeCount();
        input->showCatchAllZombiesText();
    } else if (player->armorPoints == 0) {
        playJingle();
        // A boss hunt has its own losing screen and leaves before the wave record is touched.
        // Other defeats pause and show the ending screen, with a lost wave cleared and saved
        // first.
        if (state->bossHunt) {
            showLoseingScreen();
            return true;
        }
        if (state->zombieWaveHunt)
            clearZombieWave();
        pauseGame();
        showEndingScreen();
        // Unlike the defeats above, a beaten wave falls through to false, so the frame that clears
        // it still runs its physics and later passes.
        return true;
    } else if (state->zombieWaveHunt && level->zombiesInPlayCount <= 0) {
        playJingle();
        clearZombieWave();
        pauseGame();
        showEndingScreen();
    }
    return false;
}

void GameScene::pollControlsForPlayer(Player& hunter)
{
    // The player reads the walking ratio but does not update it: the scene does, once a frame, before the
    // player's steering. The player polls the jump and the shot itself; in the one-touch scheme it also
    // sets the walking ratio from the finger.
    if (const auto input = hunter.getControls(); input && !hunter.inOneTouchMode(input))
        input->updateMovingDirections(0.0f);
}

// Picks each living, uncaught actor's animation from the velocities the step has just produced,
// and points the actors that are not players at the first player.
void GameScene::actorPassAfterStep()
{
    const std::shared_ptr<Player> first = players.empty() ? nullptr : players.front();
    for (const auto& actor : level->actors) {
        if (actor->isDead || actor->isCaught)
            continue;
        auto* asPlayer = qv::cachedCast<Player>(actor.get());
        if (!asPlayer) {
            // Without players the target is cleared, but nearestEnemyPosition keeps its last
            // value.
            actor->nearestEnemy = first;
            if (first)
                actor->nearestEnemyPosition = first->getPosition();
        }
        // Jump and landing poses replace the running animation, hence the early continue. A
        // swimmer is exempt and goes on to the speed choice below.
        if ((actor->isJumping || actor->isLandingAnimationPlaying) && !actor->isSwimming) {
            actor->updateLegAnimation();
            actor->updateArmAnimation();
            continue;
        }
        const float vx = actor->mainBody ? actor->mainBody->GetLinearVelocity().x : 0.0f;
        float speed = vx;
        if (asPlayer) {
            const auto input = asPlayer->getControls();
            // A stunned player counts as giving no input, so the body's own drift drives the legs.
            const float move = input && !asPlayer->isStunned ? input->moveRatio() : 0.0f;
            // While a direction is held, only its sign matters: ratios of 0.1 and 1.0 both give 8,
            // and -0.3 gives -8. Once it is released the body's real speed is used, or 0 in the
            // mid-air pose.
            if (move != 0.0f)
                speed = move > 0.0f ? 8.0f : -8.0f;
            else
                speed = asPlayer->isInMidAirPose ? 0.0f : vx;
        }
        // At maximum speed the sign comes from the facing and not from the velocity: a maxSpeed of
        // 5 facing left gives -5 even if the body is being pushed right.
        auto byFacing = [&] {
            if (actor->isMovingAtMaxSpeed)
                actor->updateMovementSpeed(actor->facingRight ? actor->maxSpeed : -actor->maxSpeed);
            else
                actor->updateMovementSpeed(speed);
        };
        // Swimming is tested before the mid-air pose, so a swimmer in that pose still gets the
        // speed-driven animation.
        if (actor->isSwimming)
            byFacing();
        else if (actor->isInMidAirPose)
            actor->updateLegAnimation();
        else if (!asPlayer)
            byFacing();
        else
            actor->updateMovementSpeed(speed);
    }
}

// Acts once on whichever leave flag is raised. If several are, the next level beats the map and
// the map beats a retry; leaveToNextWave alone changes no scene here but still stores the catches
// and sends the end notices.
void GameScene::carryOutLeaveRequest()
{
    if (leaveHandled || !(leaveToNextLevel || leaveToNextWave || leftToMap || retryLevel))
        return;
    leaveHandled = true;
    // Whatever the way out, the catches are kept first: the next hunt starts a new catch list, and a retry
    // after the player's body decayed or an escape that ends the hunt passes no popup that would store them.
    storeCaughtZombies();
    if (leaveToNextLevel) {
        GameState::sharedState()->levelNumber = LevelNumberSecondTutorial;
        changeScene(kSceneHunt);
    } else if (leftToMap) {
        GameData::sharedData()->clearProbation();
        // The kiosk flag wins if both destination flags are set.
        changeScene(leaveToKiosk ? kSceneFactory : leaveToLonge ? kSceneLongeMap : kSceneWorldMap);
        QVStorageCloud::sharedUtil()->tryToprofileUploadToCloud();
    } else if (retryLevel) {
        changeScene(kSceneHunt);
    }
    // These notices go out after changeScene was called, so level and players must stay valid
    // until this method returns.
    for (const auto& actor : level->actors)
        actor->gameEnded();
    if (const auto input = players.empty() ? nullptr : players.front()->getControls())
        input->levelEnded();
    level->gameEnded();
    hunt_trace::note("end", "leave request carried out");
}

// Runs the clock of a normal level end and returns true when it is over. It adds the FPS ratio per
// call, so at a ratio of 1, starting from 0, a 410 limit is passed on the 412th call, when the
// clock reads 411. The marks at 1, 60 and 150 lie below the smallest limit, 180, and are tested
// before it, so even a long frame cannot skip them.
bool GameScene::advanceEndSequence(bool escaped, bool stationary)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const float limitA = stationary ? 240.0f : 410.0f;
    const float limitB = stationary ? 240.0f : 180.0f;
    if (player) {
        player->stunImmune = true;
        if (GameState::sharedState()->zombieWaveHunt)
            if (const auto input = player->getControls())
                input->stopHomelandWaveTimeCount();
    }
    auto data = GameData::sharedData();
    const auto input = player ? player->getControls() : nullptr;
    // A flag guards each mark because the clock stays past it on later calls. An escape or a
    // stationary level earns no challenge score, but the level still counts as completed.
    if (endSequenceTime >= 1.0f && !endChallengeCounted) {
        endChallengeCounted = true;
        if (!escaped && !stationary) {
            if (rankUpPending)
                perfectHuntAchieved = true;
            if (input)
                input->showPerfectHuntChallengeAnimation();
            data->increaseChallengeScoreBy(1, 6, 0);
        }
        data->increaseCompletedLevelCountForChallenge();
    }
    if (endSequenceTime >= 60.0f && !endItemsCollected) {
        endItemsCollected = true;
        level->collectAllRemainingItemsToPlayer();
    }
    if (endSequenceTime >= 150.0f && !endPerfectHuntShown) {
        // Set even when the conditions below fail, so this mark is judged a single time.
        endPerfectHuntShown = true;
        if (data->playerLevel() >= GameData::levelWhenLeaderboardsUnlocks() && !escaped &&
            !GameState::sharedState()->zombieWaveHunt && DebugVariables::sharedVariables()->levelEndEnabled && !stationary && input)
            input->showPerfectHuntAnimation();
    }
    // An escape, or a player below the leaderboard level, gets no perfect hunt animation, so the
    // wait drops from 410 to 180. Stationary levels take 240 either way.
    const bool shortEnd = escaped || data->playerLevel() < GameData::levelWhenLeaderboardsUnlocks();
    if (endSequenceTime > (shortEnd ? limitB : limitA))
        return true;
    endSequenceTime += ratio;
    return false;
}

// Takes exactly one follow-up, in order of precedence: the level's own end conversation, the first
// perfect hunt tutorial, the two level-specific conversations, then the ways out.
void GameScene::showLevelEndFollowUp(bool escaped)
{
    const auto input = player ? player->getControls() : nullptr;
    auto data = GameData::sharedData();
    const int levelNumber = GameState::sharedState()->levelNumber;
    if (levelInfo && levelInfo->endConversationId != ConversationIdNone) {
        if (input)
            input->showEndConversation();
    } else if (input && input->willShowFirstPerfectHuntTutorial() && !escaped) {
        input->showEndConversationWithId(28);
        // Marking the tutorial keeps its conversation from coming back. Level 238 shows this best:
        // the first time it plays conversation 129 and marks '5', and later runs drop to the
        // branch that leaves for the next longe.
        data->updateTutorialAsCompleted('a');
    } else if (levelNumber == 238 && !data->isTutorialCompleted('5')) {
        if (input)
            input->showConversationWithId(129);
        data->updateTutorialAsCompleted('5');
    } else if (levelNumber == 239 && !data->isTutorialCompleted('6')) {
        if (input)
            input->showConversationWithId(130);
        data->updateTutorialAsCompleted('6');
    } else if (levelNumber == 238) {
        playerLeftToNextLonge();
    } else {
        offerLongePropsOrEnd();
    }
}

void GameScene::runEndOfLevelSequence()
{
    const int total = level->totalZombieCount;
    // The total must be at least 1, or a level with no zombies would satisfy 0 + 0 >= 0 and end at
    // once. With 4 zombies, 3 caught and 1 escaped is enough.
    const bool accountedFor = level->caughtZombieCount + level->escapedZombieCount >= total && total >= 1;
    const bool escaped = level->escapedZombieCount > 0;
    const bool stationary = levelInfo && levelInfo->playerInPlace == 1;
    bool done = false;
    if (levelInfo && levelInfo->delayedHuntEnd) {
        // Once every zombie is accounted for, such a level ends when nothing caught waits for the lift, or after
        // 600 frames at the latest. (Not before: at the start nothing waits either.)
        if (accountedFor) {
            done = level->zombiesWaitingForLift < 1 || endSequenceTime > 600.0f;
            if (!done)
                endSequenceTime += FPSManager::sharedManager()->FPSRatio();
        }
    } else {
        // The short circuit matters: advanceEndSequence also moves the clock, so the clock stands
        // still until every zombie is accounted for and while a balloon lift is pending.
        // harpoonBalloon clears that pending flag.
        done = accountedFor && !balloonLiftPending && advanceEndSequence(escaped, stationary);
    }
    const auto variables = DebugVariables::sharedVariables();
    if (!variables->levelEndEnabled || endSequenceStarted || !(done || escapedThisFrame))
        return;
    // Set before the keep-playing switch is read, so switching that off later does not start the
    // ending after all.
    endSequenceStarted = true;
    if (variables->keepPlayingAfterLevelEnd)
        return;
    level->allZombiesLiftedToCage();
    hunt_trace::note("end", escapedThisFrame ? "a zombie escaped" : "every zombie accounted for");
    if (escapedThisFrame) {
        // An escape skips the follow-up conversations and leaves for the map after 1.5 seconds.
        runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                           engine::CallFunc::create([this] { leaveToMap(); })));
        return;
    }
    showLevelEndFollowUp(escaped);
}
