// The catch level while the hunt runs: the ship follows the player, the tutorial ride-in, balloon-lifted
// zombies kept afloat, breakable objects watching for the player or a bait, catches handed to the ship and
// counted for the missions and achievements, the entry and cliff-bottom areas, and the tutorial helpers.
#include "module/hunt/level/CatchLevel.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/level/BottomFish.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CatchDataNode.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/GameCenterHelper.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEntryAreaId = 1500;
constexpr int kCliffBottomAreaId = 1501;
/// The ship stops following sideways this near the player, and otherwise keeps this far to its side.
constexpr float kShipFollowDistance = 400.0f;
constexpr float kShipSideOffset = 200.0f;
/// The player rides in the cage at this offset from the ship.
constexpr engine::Vec2 kCageSeat{100.0f, -170.0f};
constexpr float kIntroJumpFrames = 10.0f;
// Counted down by the frame ratio and not in seconds. At a ratio of 1 the timer runs from 5 to -1
// in six ticks, so the watch runs on every seventh.
constexpr float kBreakableWatchInterval = 5.0f;
constexpr float kBaitNoticeDistance = 300.0f;
/// The christmas boss battle records its catches elsewhere.
constexpr int32_t kChristmasTheme = 6;
constexpr char kMysteriousTutorialMark = 'i';
constexpr int kMysteriousConversation = 118;

float frameRatio() { return FPSManager::sharedManager()->FPSRatio(); }

/// Pushes a dynamic body, waking it.
void push(b2Body* body, const b2Vec2& force)
{
    // Forces act only on dynamic bodies, so others are left out here, while setVelocity below also
    // accepts kinematic ones.
    if (body && body->GetType() == b2_dynamicBody)
        body->ApplyForceToCenter(force, true);
}

void setVelocity(b2Body* body, const b2Vec2& velocity)
{
    if (!body || body->GetType() == b2_staticBody)
        return;
    body->SetAwake(true);
    body->SetLinearVelocity(velocity);
}

} // namespace

// The ship's target and the bottom fish are refreshed here, after the base level's own update. The
// ride-in, the balloons and the breakable objects run from levelTick instead.
void CatchLevel::update(float dt)
{
    Level::update(dt);
    shipMoveTick(dt);
    feedBottomFish();
}

void CatchLevel::shipMoveTick(float)
{
    const auto player = getPlayer1();
    // In a mysterious level levelTick seats the player in the cage on each tick, so a ship
    // following the player would be chasing itself.
    if (!cageShip || !player || (levelInfo && levelInfo->mysteriousLevel == 1) || !cageShip->canFollowPlayer())
        return;
    const engine::Vec2 at = player->getPosition();
    const engine::Vec2 ship = cageShip->getPosition();
    if (ship.distance(at) < kShipFollowDistance) {
        // Passing the ship's own x as target stops the sideways movement, while the height it was
        // already heading for stays in force.
        cageShip->updateMoveTarget({ship.x, cageShip->targetPosition.y});
        return;
    }
    // Over water the hover height is measured from zero and not from the player, so the ship does
    // not follow a diving player down.
    const float height = (hasWater ? 0.0f : at.y) + cageShip->hoverBaseY;
    // The ship stays on the side it is already on. For a player at x 900, a ship at 100 heads for
    // 700 and a ship at 1500 heads for 1100.
    cageShip->updateMoveTarget({ship.x < at.x ? at.x - kShipSideOffset : at.x + kShipSideOffset, height});
}

void CatchLevel::levelTick(float dt)
{
    Level::levelTick(dt);
    const auto player = getPlayer1();
    if (cageShip && player && levelInfo && levelInfo->mysteriousLevel == 1)
        player->teleportToPosition(cageShip->getPosition() + kCageSeat);
    if (introRideActive)
        tickRideIn();
    keepBalloonZombiesAfloat();
    if (breakableWatchTimer < 0.0f) {
        breakableWatchTimer = kBreakableWatchInterval;
        watchBreakableObjects();
    } else {
        breakableWatchTimer -= frameRatio();
    }
}

// Runs in three stages: the player sits in the cage while the ship arrives, then waits a few
// frames, then jumps out once. Without a ship the wait begins at once.
void CatchLevel::tickRideIn()
{
    const auto player = getPlayer1();
    if (!player)
        return;
    if (cageShip && cageShip->arriving) {
        player->teleportToPosition(cageShip->getPosition() + kCageSeat);
        return;
    }
    // Advances only after the arrival, so the pause before the jump does not depend on how long
    // the ride took.
    introTimer += frameRatio();
    if (introTimer < kIntroJumpFrames)
        return;
    player->isJumping = true;
    player->hasJumped = false;
    player->jumpFrames = 10;
    player->showJumpingAnimation();
    player->setSpeed(b2Vec2(5.0f, 8.0f));
    // With a start conversation neither the controls nor the task list are shown from here; the
    // list follows from tutorialCharacterHidden. Without one, the controls come after 1.2 seconds
    // and the list, if any, after 1.
    if (levelInfo && levelInfo->startConversationId != ConversationIdNone) {
        scheduleOnce([this](float) { showTutorialCharacter(); }, 1.5f, "show_tutorial_char");
    } else {
        scheduleOnce([this](float) { showAndEnablePlayerControls(); }, 1.2f, "show_controls");
        if (levelInfo && levelInfo->taskListId != TaskListIdNone)
            showCurrentTaskListWithDelay(1.0f);
    }
    // Ends the ride-in. Left set, it would make the player jump and schedule the helpers again on
    // the next tick.
    introRideActive = false;
}

// Treats zombies held by a harpoon with a balloon in two ways: inside a stretch the ship avoids
// they are pushed sideways, elsewhere they are lifted when too low or close above something.
void CatchLevel::keepBalloonZombiesAfloat()
{
    const bool waterHeight = levelInfo && levelInfo->hasWater;
    // The floor is 100 above the water line, or at height 100 in a dry level.
    const float lowest = (waterHeight ? levelInfo->waterLineY : 0.0f) + 100.0f;
    for (const auto& zombie : zombies) {
        if (!zombie || !zombie->isHarpooned || !zombie->stuckHarpoon || !zombie->stuckHarpoon->balloon)
            continue;
        b2Body* body = zombie->mainBody;
        if (!body)
            continue;
        const float x = zombie->getPositionX();
        bool betweenAreas = false;
        for (const auto& area : shipFollowAvoidAreas) {
            if (!area || !area->isPositionXBetweenPoints(x))
                continue;
            betweenAreas = true;
            const float vx = body->GetLinearVelocity().x;
            // Pushes towards the nearer end until the speed reaches 3 that way. Between 200 and
            // 800, a zombie at 300 goes left and one at 600 goes right; the exact middle goes
            // right.
            if (x - area->leftX < area->rightX - x) {
                if (vx > -3.0f)
                    push(body, b2Vec2(-100.0f, 0.0f));
            } else if (vx < 3.0f) {
                push(body, b2Vec2(100.0f, 0.0f));
            }
        }
        // No lift is given while the zombie is being moved out sideways.
        if (betweenAreas)
            continue;
        RayCastCallbackForBalloon ray;
        const engine::Vec2 from = Box2dHelper::toPixels(body->GetPosition());
        // Looks 100 pixels straight down from the body. Without a world the way counts as clear,
        // and then the height alone decides.
        const bool nothingBelow = !world || ray.clearBetween(*world, from, from - engine::Vec2{0.0f, 100.0f});
        const float y = zombie->getPositionY();
        if (nothingBelow && y > lowest)
            continue;
        const float vy = body->GetLinearVelocity().y;
        // Lifting stops at an upward speed of 8, so repeated pushes cannot speed the zombie up
        // without limit.
        if (vy >= 8.0f)
            continue;
        // Over water the lift is halved for a rising zombie less than 50 below the floor, which
        // softens its arrival. With the floor at 400, one rising at 370 gets 50 and one at 340
        // gets 100.
        const float force = waterHeight && lowest - y < 50.0f && vy > 0.0f ? 50.0f : 100.0f;
        push(body, b2Vec2(0.0f, force));
    }
}

// Marks objects that still hold zombies for breaking, with cause 1 for the player and 2 for a
// bait. It only sets the request on the object and breaks nothing itself.
void CatchLevel::watchBreakableObjects()
{
    const auto player = getPlayer1();
    if (!player)
        return;
    const engine::Vec2 at = player->getPosition();
    for (const auto& object : breakableSpawnObjects) {
        if (!object || object->zombiesInside.empty())
            continue;
        const engine::Vec2 place = object->getPosition();
        // Either test is enough, so a player far above or below still counts as near when the
        // sideways distance is small.
        const bool near = place.distance(at) < object->playerNoticeDistance ||
                          std::fabs(place.x - at.x) < object->horizontalNoticeDistance;
        if (near) {
            // The ray starts 20 above the object's position. A player who is near but not visible
            // also keeps baits from being considered for this object in this pass.
            if (sendPlayerVisibilityRayCastFromPosition(place + engine::Vec2{0.0f, 20.0f})) {
                object->hitRequested = true;
                object->breakCause = 1;
                // At most one object per pass is broken by the player; the ones after it in the
                // list wait for the next pass. Baits have no such limit.
                return;
            }
            continue;
        }
        for (const auto& bait : baitsOnGround) {
            if (bait && bait->getPosition().distance(place) < kBaitNoticeDistance) {
                object->hitRequested = true;
                object->breakCause = 2;
                break;
            }
        }
    }
}

// Turns one report from the scene into stored catches, ship records, indicator and achievements.
// The order matters: catches are registered first, then queued on the ship, and only then are the
// living actors told.
void CatchLevel::zombiesCaught(const std::vector<std::weak_ptr<Actor>>& caught, CatchTypes catchType,
                               EquipmentIds equipmentId)
{
    // Each actor counts once, however often the scene reports it.
    std::vector<std::shared_ptr<Actor>> actors;
    // Expired actors and those already registered are dropped. The strong pointers taken here keep
    // the rest alive until the function ends.
    for (const auto& weak : caught)
        if (const auto actor = weak.lock(); actor && !actor->catchRegistered)
            actors.push_back(actor);
    if (actors.empty())
        return;
    auto state = GameState::sharedState();
    const int count = static_cast<int>(actors.size());
    AnalyticsHelper::trackGameplayCatchEvent(equipmentId, count, levelInfo ? levelInfo->theme : WorldThemeSwamp);
    auto progression = LevelProgressionInfo::sharedInfo();
    if (state->bossHunt) {
        if (state->levelTheme != kChristmasTheme)
            for (const auto& actor : actors) {
                auto zombie = std::dynamic_pointer_cast<Zombie>(actor);
                if (!zombie || !zombie->info || !zombie->info->countsAsCatch)
                    continue;
                progression->zombieCaught(zombie->info->zombieId, equipmentId);
                GameData::sharedData()->addZombieToStorageForBoss(zombie->info);
                zombie->mainZombieGetCaught();
                // A boss battle stores a single zombie per report, the first whose info counts as
                // a catch.
                break;
            }
    } else {
        for (const auto& actor : actors) {
            auto zombie = std::dynamic_pointer_cast<Zombie>(actor);
            // Dead zombies are not stored or counted for the progression, but they stay in actors
            // and so still count for the indicator and achievements.
            if (!zombie || zombie->isDead || !zombie->info)
                continue;
            progression->zombieCaught(zombie->info->zombieId, equipmentId);
            state->addCaughtZombie(zombie->info);
        }
    }
    for (const auto& actor : actors) {
        // Set before zombieCaught runs, so the actor already counts as registered if that call
        // leads to another report.
        actor->catchRegistered = true;
        zombieCaught(actor);
    }
    if (cageShip)
        cageShip->catchConfirmed = true;
    std::vector<std::shared_ptr<CatchDataNode>> records;
    // Tesla catches get one record per actor, other equipment one record for the group. Three
    // zombies make three queue entries with the tesla gun and one with a harpoon.
    if (equipmentId == EquipmentIdTeslaGun || equipmentId == EquipmentIdFlyingTeslaTrap) {
        for (const auto& actor : actors)
            records.push_back(CatchDataNode::createWithActorArray(std::vector<std::weak_ptr<Actor>>{actor}, catchType));
    } else {
        records.push_back(CatchDataNode::createWithActorArray(actors, catchType));
    }
    for (const auto& record : records)
        if (cageShip && record)
            cageShip->addCatchData(record);
    const int queued = cageShip ? static_cast<int>(cageShip->catchQueue.size()) : 0;
    for (const auto& actor : actors)
        hunt_trace::note("catch", QVUtils::sprintf("actor %d by %d, ship queue %d", actor->actorNumber,
                                                   static_cast<int>(equipmentId), queued));
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addCatchIndicatorWithCount(count,
                                                                         std::dynamic_pointer_cast<Zombie>(actors.front()));
    if (const auto achievements = GameCenterHelper::sharedHelper()) {
        for (const AchievementIds id : catchAchievementsFor(count, equipmentId))
            achievements->updateAchievementScoreWithId(id, 1);
    }
    // Comes after the records are added, so the ship's queue already holds the catch when an actor
    // is told about it.
    for (const auto& actor : actors)
        if (!actor->isDead)
            actor->catchRegisteredtoShip();
    // Counts the report once for the equipment, however many actors were in it.
    if (const auto achievements = GameCenterHelper::sharedHelper())
        achievements->caughtZombieWithEquipmentId(equipmentId);
}

// Two and three match exactly, while four stands for four or more. A single catch gives nothing,
// five with a harpoon give 5 and 4, and five with other equipment give only 4.
std::vector<AchievementIds> CatchLevel::catchAchievementsFor(int count, EquipmentIds equipmentId)
{
    if (count == 2)
        return {2};
    if (count == 3)
        return {3};
    if (count < 4)
        return {};
    const bool harpoon = equipmentId == EquipmentIdHarpoon1 || equipmentId == EquipmentIdHarpoon2 ||
                         equipmentId == EquipmentIdHarpoon3;
    if (harpoon)
        return {5, 4};
    return {4};
}

void CatchLevel::zombiesCaught()
{
    if (!cageShip)
        return;
    cageShip->catchConfirmed = true;
    // The callback holds the ship weakly, so waiting for it does not keep the ship alive, and it
    // does nothing if the ship is gone by then.
    const std::weak_ptr<CageShip> ship = cageShip;
    cageShip->scheduleOnce([ship](float) {
        if (const auto held = ship.lock())
            held->moveToForeground();
    }, 1.0f, "ship_to_foreground");
}

// Handles two area ids. The cliff bottom reacts on each hit, while the entry area starts the hunt
// once.
void CatchLevel::customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    if (!area || !actor)
        return;
    if (area->areaId == kCliffBottomAreaId) {
        if (auto player = std::dynamic_pointer_cast<Player>(actor)) {
            // Replaces the falling speed outright, so the throw back up is the same however deep
            // the fall was.
            setVelocity(player->mainBody, b2Vec2(0.0f, 34.0f));
            player->touchedCliffBottomArea();
        } else if (auto zombie = std::dynamic_pointer_cast<Zombie>(actor)) {
            if (zombie->info && zombie->info->climbsBackFromCliff()) {
                setVelocity(zombie->mainBody, b2Vec2(0.0f, 42.0f));
                zombie->touchedCliffBottomArea();
            } else if (!zombie->isHarpooned && !zombie->hasFrozenLook) {
                zombie->touchedEscapeArea();
            }
        }
        return;
    }
    if (area->areaId != kEntryAreaId || entryAreaReached)
        return;
    // Set before anything else is started, because a second pass would start another chain of
    // passing-by flyers and restart the time counts.
    entryAreaReached = true;
    passingByHazardScheduler();
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel == 1;
    if (!mysterious && cageShip) {
        if (const auto middle = getGameBatchNode(); middle && cageShip->base)
            middle->reorderBatchNodeItem(cageShip->base, 20);
        // The reordering happens at once and the move to the background 0.2 seconds later, again
        // through a weak pointer in case the ship is gone.
        const std::weak_ptr<CageShip> ship = cageShip;
        cageShip->scheduleOnce([ship](float) {
            if (const auto held = ship.lock())
                held->moveToBackground();
        }, 0.2f, "ship_move_to_background");
    }
    const auto input = hud();
    // Levels with a tutorial letter get none of these texts or time counts.
    if (input && levelInfo && levelInfo->tutorialLetter == 0) {
        auto state = GameState::sharedState();
        // The first match wins, so a boss hunt or a wave hunt in a mysterious level shows only its
        // own display.
        if (state->bossHunt) {
            input->showCatchAllZombiesText();
            input->startBossBattleTimeCount();
        } else if (state->zombieWaveHunt) {
            input->startPrepareTimeCount();
        } else if (mysterious) {
            input->showCatchMysteriousZombieText();
            auto data = GameData::sharedData();
            if (!DebugVariables::sharedVariables()->mysteriousHintsOff &&
                !data->isTutorialCompleted(kMysteriousTutorialMark)) {
                // The mark is stored before the conversation opens, so the hint appears once. With
                // the hints switched off the mark stays unset, and the hint can still come later.
                data->updateTutorialAsCompleted(kMysteriousTutorialMark);
                input->showConversationWithId(kMysteriousConversation);
            }
        }
    }
}

void CatchLevel::customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}

void CatchLevel::showCurrentTaskListWithDelay(float seconds)
{
    scheduleOnce([this](float) { showCurrentTaskList(); }, seconds, "show_current_task_list_delayed");
}

void CatchLevel::showCurrentTaskList()
{
    // The task list is read when the delay has passed, not when it was scheduled.
    if (levelInfo)
        showTaskList(levelInfo->taskListId);
}

void CatchLevel::showTaskList(TaskListId taskListId)
{
    if (const auto input = hud())
        input->showTaskList(taskListId);
}

// Second half of the path begun in tickRideIn: a level that opens with a conversation shows its
// task list only after the character has gone.
void CatchLevel::tutorialCharacterHidden()
{
    if (levelInfo && levelInfo->taskListId != TaskListIdNone)
        showCurrentTaskListWithDelay(1.5f);
}

void CatchLevel::showTutorialCharacter()
{
    if (const auto input = hud(); input && levelInfo)
        input->showConversationWithId(levelInfo->startConversationId);
}

void CatchLevel::showAndEnablePlayerControls()
{
    if (const auto input = hud())
        input->showAndEnableControls();
}

void CatchLevel::freeCameraTweenedToTargetPosition() { cameraFollowsPlayer = true; }

// The caller has to keep the returned sprite, since removeTutorialArrow needs it to take the arrow
// away again.
std::shared_ptr<engine::Sprite> CatchLevel::addTutorialArrowToposition(const engine::Vec2& position)
{
    auto arrow = hunt_sprites::spriteOrEmpty("tutorial_arrow.png");
    arrow->setPosition(position);
    // The position marks a point a tenth of the way up the sprite, and the arrow grows out of that
    // point as it scales from 0.1 to full size.
    arrow->setAnchorPoint({0.5f, 0.1f});
    arrow->setScale(0.1f);
    if (const auto middle = getGameBatchNode())
        middle->addBatchNodeItem(arrow, 100);
    arrow->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
    // Each round moves 30 up and 30 down in one second, so the endless bobbing does not drift from
    // its place.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(0.5f, {0.0f, 30.0f})),
                                 engine::EaseSineIn::create(engine::MoveBy::create(0.5f, {0.0f, -30.0f})))));
    return arrow;
}

void CatchLevel::removeTutorialArrow(const std::shared_ptr<engine::Sprite>& arrow)
{
    if (!arrow)
        return;
    // The bobbing repeats forever and would otherwise run on beneath the closing animation.
    arrow->stopAllActions();
    // Both branches last 0.15 seconds: a short swell before shrinking, and a 0.05 second wait
    // before fading. The sprite is removed only when both are done.
    arrow->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, 1.2f)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 0.3f))),
            engine::Sequence::create(engine::DelayTime::create(0.05f), engine::FadeTo::create(0.1f, 0))),
        engine::RemoveSelf::create()));
}
