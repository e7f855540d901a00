/*
 * Shows a pointer made of two pictures, grey and coloured, of which one is visible at a time. The
 * pictures hang under pointerNode, which wobbles without end and takes the pop, hide and show
 * scales. Those scales share one tag, so a new one replaces the one still running and leaves the
 * wobble alone. Once removal has begun, activating and deactivating do nothing.
 */
#include "module/ui/ChallengeIndicator.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

// Falls back to a blank sprite when the frame cannot be made, because the methods below use both
// pictures without a null check.
std::shared_ptr<engine::Sprite> pictureOrEmpty(const char* frame)
{
    auto sprite = QVUtils::createSprite(frame);
    return sprite ? sprite : QVUtils::createSprite();
}

void runTagged(engine::Node* node, engine::Action* action, int tag)
{
    // Two scales running on the same node would fight over its size, so the earlier one is stopped
    // first.
    node->stopActionByTag(ChallengeIndicator::kPopTag);
    action->setTag(tag);
    node->runAction(action);
}

// Goes to the peak and back to 1 in 0.18 seconds: 0.08 out and 0.1 back. A peak of 1.2 swells, one
// of 0.8 dips.
engine::FiniteTimeAction* pop(float peak)
{
    return engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.08f, peak)),
                                    engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, 1.0f)));
}

} // namespace

std::shared_ptr<ChallengeIndicator> ChallengeIndicator::createWithType(bool inGame)
{
    return qv_engine_allocator<ChallengeIndicator>::allocWith(
        [inGame](ChallengeIndicator& made) { return made.initWithType(inGame); });
}

bool ChallengeIndicator::initWithType(bool inGame)
{
    if (!engine::Node::init())
        return false;
    pointCount = 1;
    pointerNode = qv_adopt(engine::Node::create());
    addChild(pointerNode);
    inactiveSprite = pictureOrEmpty(inGame ? "challenge_pointer_icon_game_deactive.png" : "challenge_pointer_icon_deactive.png");
    activeSprite = pictureOrEmpty(inGame ? "challenge_pointer_icon_game.png" : "challenge_pointer_icon.png");
    pointerNode->addChild(inactiveSprite.get());
    pointerNode->addChild(activeSprite.get());
    // Set to true only so that deactivateIcon does not return early; that call then puts the
    // pointer into its grey state.
    isActive = true;
    deactivateIcon(true);
    const float swing = inGame ? 2.0f : 6.0f;
    pointerNode->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, -swing)),
                                 engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, swing)))));
    return true;
}

void ChallengeIndicator::activateIcon(bool instant)
{
    if (isRemoved || isActive)
        return;
    isActive = true;
    inactiveSprite->setVisible(false);
    activeSprite->setVisible(true);
    pointerNode->stopActionByTag(kPopTag);
    if (instant)
        pointerNode->setScale(1.0f);
    else
        runTagged(pointerNode.get(), pop(1.2f), kPopTag);
}

void ChallengeIndicator::deactivateIcon(bool instant)
{
    if (isRemoved || !isActive)
        return;
    isActive = false;
    inactiveSprite->setVisible(true);
    activeSprite->setVisible(false);
    pointerNode->stopActionByTag(kPopTag);
    if (instant)
        pointerNode->setScale(1.0f);
    else
        runTagged(pointerNode.get(), pop(0.8f), kPopTag);
}

void ChallengeIndicator::animateIn()
{
    if (animatedIn)
        return;
    animatedIn = true;
    // Scales the pictures and not pointerNode, so this growth can run at the same time as a pop.
    for (engine::Sprite* picture : {activeSprite.get(), inactiveSprite.get()}) {
        picture->setScale(0.0f);
        picture->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, 1.0f)));
    }
}

void ChallengeIndicator::hideAndRemoveIcon()
{
    if (isRemoved)
        return;
    // Set before the shrink starts, so a later activateIcon or deactivateIcon cannot stop the
    // tagged action and with it the callback that removes the node.
    isRemoved = true;
    runTagged(pointerNode.get(),
              engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.05f, 0.0f)),
                                       engine::CallFunc::create([this] { iconRemoved(); })),
              kPopTag);
}

void ChallengeIndicator::iconRemoved()
{
    removeFromParent();
}

void ChallengeIndicator::hideIcon()
{
    runTagged(pointerNode.get(), engine::EaseSineIn::create(engine::ScaleTo::create(0.05f, 0.0f)), kPopTag);
}

void ChallengeIndicator::showIcon()
{
    runTagged(pointerNode.get(), engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1.0f)), kPopTag);
}
