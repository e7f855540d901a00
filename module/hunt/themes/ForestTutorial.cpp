// The first world's tutorial on levels 205 and 206, and the jump area 8212: the areas they place, the arrows,
// the tasks and buttons of the player's controls.
#include "module/hunt/themes/ForestLevel.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/SoundPlayer.h"

namespace {

// Runs the tutorial of levels 205 and 206 as a chain of steps: an event completes a task on a
// player's controls, removes the arrow of that step and places the next arrow or action area. On
// 205 the chain goes from the hidden tutorial character through area 8200 to a caught zombie. On
// 206 it goes from area 8208 to a thrown bait, a target area and a catch, and then round again
// from area 8209. The arrow members double as the chain's state: baits and target areas count only
// while their arrows are set.
constexpr int kWalkTutorialLevel = 205;
constexpr int kBaitTutorialLevel = 206;

/// Removes the arrow the member holds and clears the member.
void dropArrow(ForestLevel& level, std::shared_ptr<engine::Sprite>& arrow)
{
    // The level needs the old pointer to take the arrow away, so the reset has to come second. The
    // emptied member then tells later events that this step is over.
    level.removeTutorialArrow(arrow);
    arrow.reset();
}

} // namespace

std::shared_ptr<Controls> ForestLevel::controlsOf(const std::shared_ptr<Actor>& actor) const
{
    // An empty actor or one that is not a player gives a null cast and falls through to the first
    // player. A player without controls returns null here with no fall-back, so callers must test
    // the result.
    if (auto player = std::dynamic_pointer_cast<Player>(actor))
        return player->getControls();
    if (auto first = getPlayer1())
        return first->getControls();
    return nullptr;
}

void ForestLevel::customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    CatchLevel::customActionAreaHit(area, actor);
    if (!area)
        return;
    const auto controls = controlsOf(actor);
    switch (area->areaId) {
    case 8200:
        if (controls)
            controls->taskCompleted(1);
        dropArrow(*this, walkArrow);
        huntArrow = addTutorialArrowToposition({250.0f, 120.0f});
        break;
    case 8201:
        if (controls)
            controls->highlightJumpButton();
        break;
    case 8202: spawningEnabled = true; break;
    case 8203:
        dropArrow(*this, baitArrow);
        // The picture may be empty, since its creation can fail after the area and the arrow were
        // placed. It is only hidden, and the member keeps holding it.
        if (pickableBaitSprite)
            pickableBaitSprite->setVisible(false);
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_pickup_weapon.aifc", 1.0f);
        // The bait goes to the first player, whichever actor touched the area.
        if (auto first = getPlayer1())
            if (auto firstControls = first->getControls())
                firstControls->addItemToInventory(EquipmentIdBrainBait, 10000);
        break;
    case 8204:
    case 8207:
        if (controls)
            controls->enableBaitThrowButton();
        break;
    case 8208:
        if (controls)
            controls->taskCompleted(4);
        // Setting this arrow also arms actorUsedEquipment, which ignores baits while guideArrow is
        // empty.
        guideArrow = addTutorialArrowToposition({100.0f, 120.0f});
        break;
    case 8209:
        if (controls)
            controls->taskCompleted(8);
        guideArrow = addTutorialArrowToposition({1350.0f, 120.0f});
        break;
    case 8212:
        if (actor) {
            actor->isJumping = true;
            actor->hasJumped = false;
            actor->showJumpingAnimation();
        }
        break;
    // 8205 and 8206 are placed after the first bait, 8210 and 8211 after the second. targetReached
    // tells the two rounds apart by its own flag, not by the area.
    case 8205:
    case 8206:
    case 8210:
    case 8211: targetReached(actor); break;
    default: break;
    }
}

void ForestLevel::targetReached(const std::shared_ptr<Actor>& actor)
{
    // One standing arrow means the target is still open. The first area touched drops both arrows,
    // so touching the other area of the pair does nothing until another bait sets new ones.
    if (!leftTargetArrow && !rightTargetArrow)
        return;
    if (leftTargetArrow)
        dropArrow(*this, leftTargetArrow);
    if (rightTargetArrow)
        dropArrow(*this, rightTargetArrow);
    const auto controls = controlsOf(actor);
    if (!targetReachedOnce) {
        targetReachedOnce = true;
        if (controls)
            controls->taskCompleted(6);
    } else if (controls) {
        controls->taskCompleted(10);
    }
}

void ForestLevel::customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area,
                                           const std::shared_ptr<Actor>& actor)
{
    CatchLevel::customActionAreaHitEnded(area, actor);
    // These must stay the same two ids that switch the throw button on in customActionAreaHit, or
    // the button would stay enabled after the actor leaves.
    if (!area || (area->areaId != 8204 && area->areaId != 8207))
        return;
    if (const auto controls = controlsOf(actor))
        controls->disableBaitThrowButton();
}

void ForestLevel::tutorialCharacterHidden()
{
    CatchLevel::tutorialCharacterHidden();
    if (GameState::sharedState()->levelNumber != kWalkTutorialLevel)
        return;
    walkArrow = addTutorialArrowToposition({-560.0f, 120.0f});
    // The area has no width: it is a vertical line at x -610, 500 high, 50 to the left of the
    // arrow.
    addCustomActionAreaWithId(8200, engine::Rect{-610.0f, 0.0f, 0.0f, 500.0f}, false, false, true);
}

void ForestLevel::actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId)
{
    Level::actorUsedEquipment(actor, equipmentId);
    const bool bait = equipmentId == EquipmentIdBrainBait || equipmentId == EquipmentIdTranquilizerBait ||
                      equipmentId == EquipmentIdSuperBait;
    // The guide arrow is used up by one bait, so further baits change nothing until area 8208 or
    // 8209 sets a new one. The thrower is not checked, and the tasks go to the first player's
    // controls.
    if (!bait || GameState::sharedState()->levelNumber != kBaitTutorialLevel || !guideArrow)
        return;
    dropArrow(*this, guideArrow);
    const auto first = getPlayer1();
    const auto controls = first ? first->getControls() : nullptr;
    if (!baitUsedOnce) {
        baitUsedOnce = true;
        if (controls)
            controls->taskCompleted(5);
        leftTargetArrow = addTutorialArrowToposition({-310.0f, 120.0f});
        rightTargetArrow = addTutorialArrowToposition({470.0f, 120.0f});
        addCustomActionAreaWithId(8205, engine::Rect{-500.0f, 0.0f, 300.0f, 50.0f}, false, false, true);
        addCustomActionAreaWithId(8206, engine::Rect{380.0f, 0.0f, 300.0f, 50.0f}, false, false, true);
    } else {
        if (controls)
            controls->taskCompleted(9);
        leftTargetArrow = addTutorialArrowToposition({850.0f, 120.0f});
        rightTargetArrow = addTutorialArrowToposition({1750.0f, 120.0f});
        addCustomActionAreaWithId(8211, engine::Rect{800.0f, 0.0f, 50.0f, 200.0f}, false, false, true);
        addCustomActionAreaWithId(8210, engine::Rect{1750.0f, 0.0f, 300.0f, 50.0f}, false, false, true);
    }
}

void ForestLevel::zombieCaught(const std::shared_ptr<Actor>& actor)
{
    Level::zombieCaught(actor);
    const int levelNumber = GameState::sharedState()->levelNumber;
    const auto first = getPlayer1();
    const auto controls = first ? first->getControls() : nullptr;
    if (levelNumber == kWalkTutorialLevel) {
        if (controls)
            controls->taskCompleted(3);
        if (huntArrow)
            dropArrow(*this, huntArrow);
        return;
    }
    if (levelNumber != kBaitTutorialLevel)
        return;
    // Task 6 is reported here as well as in targetReached, so a catch made before a target area is
    // touched reports it too.
    if (caughtZombieCount <= 1) {
        if (controls) {
            controls->taskCompleted(6);
            controls->taskCompleted(7);
        }
        addCustomActionAreaWithId(8209, engine::Rect{900.0f, 0.0f, 200.0f, 1000.0f}, false, false, true);
        addCustomActionAreaWithId(8207, engine::Rect{1100.0f, 0.0f, 450.0f, 10.0f}, false, false, false);
    } else if (caughtZombieCount == totalZombieCount && controls) {
        controls->taskCompleted(10);
        controls->taskCompleted(11);
    }
}

void ForestLevel::addPickableBaitsToPosition(const engine::Vec2& position)
{
    // For a position of (500, 100) the area spans x 440 to 560 and y 70 to 190, around the picture
    // at y 130.
    addCustomActionAreaWithId(8203, engine::Rect{position.x - 60.0f, position.y - 30.0f, 120.0f, 120.0f}, false, false,
                              true);
    baitArrow = addTutorialArrowToposition({position.x, position.y + 120.0f});
    pickableBaitSprite = QVUtils::createSprite("tutorial_bait_on_ground.png", {position.x, position.y + 30.0f});
    if (!pickableBaitSprite)
        return;
    if (auto middle = getGameBatchNode())
        middle->addBatchNodeItem(pickableBaitSprite, 0);
    const float y = pickableBaitSprite->getPositionY();
    // The moves go to fixed points 8 above and 8 below the starting height, so the bobbing cannot
    // drift. The first move covers 8 units and the later ones 16, each in 1.3 seconds.
    pickableBaitSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(1.3f, {position.x, y + 8.0f})),
        engine::EaseSineInOut::create(engine::MoveTo::create(1.3f, {position.x, y - 8.0f})))));
    const engine::Size size = pickableBaitSprite->getContentSize();
    auto glow = QVUtils::createSprite("tutorial_bait_on_ground_glow.png", {size.width / 2.0f, size.height / 2.0f});
    if (!glow)
        return;
    glow->setOpacity(153);
    // As a child the glow moves with the bobbing bait, which is why its position is the middle of
    // the picture's own box and not a level position.
    pickableBaitSprite->addChild(glow.get(), -1);
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(1.3f, 1.3f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(1.3f, 0.9f)))));
}
