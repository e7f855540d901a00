/*
 * Draws a full-screen overlay of sliding black bars, a fading dim and animated pointing hints, and
 * turns taps and the back key into steps of a conversation. init builds the bars and dim once and
 * leaves them hidden, while the hints are built when shown and dropped when hidden. Bars, dim and
 * finger leave with an animation whose last action calls back into the layer; arrow and drag hint
 * go at once. Each of these paths ends in checkIfEverythingIsHidden, which hides the node once its
 * flags and holder pointers show nothing left. Input passes through buttonsDisabled first, and
 * skipToNextStep decides whether a tap changes anything.
 */
#include "module/guide/TutorialLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/guide/TutorialBubble.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SoundPlayer.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Marks the arrow's endless bob, so it can be replaced without stopping the grow-in action that
// may still be running on the same sprite.
constexpr int kArrowBobTag = 599;
constexpr const char* kBarFrame = "tutorial_black_bars.png";
/// The bar picture is 5 x 5 points; the scales stretch it over the screen.
constexpr float kBarPictureSize = 5.0f;

// Gives a hint its parent node, whose position and rotation move the whole hint while the pictures
// inside run their own actions. Callers use the result without a null check, so a missing picture
// falls back to a plain node.
std::shared_ptr<engine::Node> holderNode()
{
    auto holder = QVUtils::createSprite("empty_general_hud.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    if (holder)
        return holder;
    return qv_adopt<engine::Node>(engine::Node::create());
}

float arrowRotation(UIArrowRotationType direction)
{
    switch (direction) {
    case UIArrowRotation180: return 180;
    case UIArrowRotation225: return 225;
    case UIArrowRotationMinus90: return -90;
    case UIArrowRotationMinus45: return -45;
    case UIArrowRotation0: return 0;
    case UIArrowRotation45: return 45;
    case UIArrowRotation90: return 90;
    case UIArrowRotation220: return 220;
    // Any direction without a case of its own is drawn at 135 degrees.
    default: return 135;
    }
}

/// Uniform in [-1, 1) and [0, 1) from the game's draws.
float uniformSigned() { return static_cast<float>(lrand48()) / 2147483648.0f * 2.0f - 1.0f; }
// lrand48 returns integers from 0 to 2^31 - 1, so a draw of 1073741824 gives 0.5 here and 0 in
// uniformSigned.
float uniformUnit() { return static_cast<float>(lrand48()) / 2147483648.0f; }

void playSound(const char* name, float volume)
{
    if (const auto player = SoundPlayer::sharedPlayer())
        player->playGlobalSoundWithFile(name, volume);
}

// One cycle of 0.6 seconds that ends at the low scale; callers wrap it in RepeatForever. The first
// cycle starts from whatever scale the node has at that moment.
engine::ActionInterval* pulse(float high, float low)
{
    return engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, high)),
                                    engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, low)));
}

} // namespace

std::shared_ptr<TutorialLayer> TutorialLayer::create()
{
    return qv_engine_allocator<TutorialLayer>::allocWith([](TutorialLayer& layer) { return layer.init(); });
}

bool TutorialLayer::init()
{
    if (!engine::Node::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    setContentSize(HardwareDetection::scaledWinSize());
    screenSize = HardwareDetection::realWinSize();
    scale = 1.0f;
    // With scale at 1 the bars are 60 or 100 points high, which makes their vertical picture scale
    // 12 or 20.
    barHeight = (HardwareDetection::platformType() == 2 ? 60.0f : 100.0f) * scale;
    rowHeight = 124.0f * scale;

    contentNode = qv_adopt<engine::Node>(engine::Node::create());
    contentNode->setAnchorPoint(engine::Vec2(0, 0));
    addChild(contentNode);
    giftBagNode = qv_adopt<engine::Node>(engine::Node::create());
    giftBagNode->setAnchorPoint(engine::Vec2(0, 0));
    addChild(giftBagNode);
    giftBagNode->setTag(kGiftBagTag);

    // Picture size times scale must equal the screen: a width of 1024 gives 204.8, and 5 x 204.8
    // is 1024 again.
    const float acrossScale = screenSize.width / kBarPictureSize;
    // The anchor at the top left lets the bar hang down from its position, so y = screen height
    // means fully in view.
    topBar = QVUtils::createSprite(kBarFrame, engine::Vec2(0, screenSize.height), 1.0f, engine::Vec2(0, 1));
    bottomBar = QVUtils::createSprite(kBarFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    dim = QVUtils::createSprite(kBarFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    // The bar and dim methods use these three sprites without null checks, so init fails rather
    // than leave one empty. The hint pictures are optional and are checked where they are used.
    if (!topBar || !bottomBar || !dim)
        return false;
    for (const auto& bar : {topBar, bottomBar}) {
        bar->setScaleX(acrossScale);
        bar->setScaleY(barHeight / kBarPictureSize);
        bar->setVisible(false);
        contentNode->addChild(bar.get());
    }
    dim->setScaleX(acrossScale);
    dim->setScaleY(screenSize.height / kBarPictureSize);
    dim->setVisible(false);
    // Starts transparent so that the first FadeTo in showDim fades in from nothing.
    dim->setOpacity(0);
    contentNode->addChild(dim.get());

    touchPoints.reserve(10);
    completedTasks.reserve(10);
    auto* touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch is swallowed only if touchBegan returns true, so while buttonsDisabled is set
    // touches carry on to whatever lies beneath the overlay.
    touchListener->setSwallowTouches(true);
    // The listener lambdas hold a bare this, so the listeners must not outlive the layer; their
    // handles are kept in listeners.
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return touchBegan(touch, event); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { touchCancelled(touch, event); };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(touchListener, this));
    auto* keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(static_cast<int>(key), event);
    };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(keyListener, this));
    setVisible(false);
    return true;
}

// The hints move by actions, so there is no per-frame work; the base class's update is not called
// either.
void TutorialLayer::update(float) {}

void TutorialLayer::report(const std::string& note)
{
    // The note goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    qv::log("%s", note.c_str());
    if (_observer)
        _observer(note);
}

// Slides both bars in from just outside the screen. barsShown turns true at once and blocks a
// second call from restarting the slide.
void TutorialLayer::showBlackBars(bool instant)
{
    if (barsShown)
        return;
    barsHidden = false;
    setVisible(true);
    barsShown = true;
    const float duration = instant ? 0.0f : 1.2f;
    // Also cancels a slide-out still running. On the bottom bar this matters most: its sequence
    // ends in barsWentAway, which would otherwise mark the bars hidden while they are up.
    topBar->stopAllActions();
    // For a height of 768 and bars of 100, the top bar travels from 868 to 768 and the bottom bar
    // from -100 to 0.
    topBar->setPosition(engine::Vec2(0, screenSize.height + barHeight));
    topBar->setVisible(true);
    topBar->runAction(engine::EaseSineOut::create(
        engine::MoveTo::create(duration, engine::Vec2(topBar->getPosition().x, screenSize.height))));
    bottomBar->stopAllActions();
    bottomBar->setPosition(engine::Vec2(0, -barHeight));
    bottomBar->setVisible(true);
    bottomBar->runAction(
        engine::EaseSineOut::create(engine::MoveTo::create(duration, engine::Vec2(bottomBar->getPosition().x, 0))));
}

// barsShown drops at once, but barsHidden turns true only after the slide, so the overlay stays
// visible for those 0.3 seconds. Both slides last equally long, so one callback on the bottom bar
// serves for both.
void TutorialLayer::hideBlackBars()
{
    if (!barsShown)
        return;
    barsShown = false;
    topBar->runAction(engine::EaseSineIn::create(
        engine::MoveTo::create(0.3f, engine::Vec2(topBar->getPosition().x, screenSize.height + barHeight))));
    bottomBar->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::MoveTo::create(0.3f, engine::Vec2(bottomBar->getPosition().x, -barHeight))),
        engine::CallFunc::create(later(&TutorialLayer::barsWentAway))));
}

void TutorialLayer::barsWentAway()
{
    barsHidden = true;
    checkIfEverythingIsHidden();
}

void TutorialLayer::showDim()
{
    // While the dim is up, a changed dimOpacity has no effect; it is read again at the next show
    // after a hide.
    if (dimShown)
        return;
    dimShown = true;
    dim->setVisible(true);
    // Drops a fade-out in progress together with its Hide and its dimWentAway call, which would
    // otherwise take the new dim away.
    dim->stopAllActions();
    // The default 0.3 becomes 76 of 255, as the fraction is cut off. dimOpacity must stay within 0
    // to 1 for the result to fit in a uint8_t.
    dim->runAction(engine::FadeTo::create(0.2f, static_cast<uint8_t>(static_cast<int>(dimOpacity * 255.0f))));
    dimHidden = false;
}

void TutorialLayer::hideDim()
{
    if (!dimShown)
        return;
    dimShown = false;
    dim->stopAllActions();
    dim->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 0), engine::Hide::create(),
                                            engine::CallFunc::create(later(&TutorialLayer::dimWentAway))));
}

void TutorialLayer::dimWentAway()
{
    dimHidden = true;
    checkIfEverythingIsHidden();
}

// Creates the arrow on the first call and reuses it afterwards. The holder carries position and
// rotation, the sprite inside carries offset and bob, so the bob follows the arrow's direction.
void TutorialLayer::showUiArrowAtPosition(const engine::Vec2& position, UIArrowRotationType direction, float offset)
{
    setVisible(true);
    if (!arrowHolder) {
        arrowHolder = holderNode();
        contentNode->addChild(arrowHolder.get());
        arrowHolder->setTag(kArrowTag);
        arrowSprite = QVUtils::createSprite("tutorial_ui_arrow.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(1, 0.5f));
        if (arrowSprite) {
            arrowHolder->addChild(arrowSprite.get());
            arrowSprite->setScale(0);
            arrowSprite->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
        }
    } else {
        arrowHolder->stopAllActions();
        // The bob depends only on the offset, so with the same offset it keeps swinging
        // undisturbed and only the holder is placed anew.
        if (offset == arrowOffset) {
            arrowHolder->setPosition(position);
            arrowHolder->setRotation(arrowRotation(direction));
            arrowShown = true;
            return;
        }
    }
    if (arrowSprite) {
        // Bobs towards the point and back, around the offset.
        arrowSprite->stopActionByTag(kArrowBobTag);
        // Undoes the displacement left by a bob stopped in mid-swing. With an offset of 20 the
        // picture's right edge starts at x = -20, swings to -70 and returns; the two moves cancel
        // out, so repeating them causes no drift.
        arrowSprite->setPosition(engine::Vec2(-offset, 0));
        engine::Action* bob = engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveBy::create(0.5f, engine::Vec2(-50, 0))),
            engine::EaseSineIn::create(engine::MoveBy::create(0.5f, engine::Vec2(50, 0)))));
        bob->setTag(kArrowBobTag);
        arrowSprite->runAction(bob);
    }
    arrowOffset = offset;
    arrowHolder->setPosition(position);
    arrowHolder->setRotation(arrowRotation(direction));
    arrowShown = true;
}

// Does nothing without an arrow. The bob runs on the sprite, so moving the holder does not disturb
// it and this can be called repeatedly to follow a target.
void TutorialLayer::moveUiArrowToPosition(const engine::Vec2& position)
{
    if (arrowHolder)
        arrowHolder->setPosition(position);
}

void TutorialLayer::hideUiArrow()
{
    if (!arrowShown)
        return;
    arrowShown = false;
    if (arrowHolder) {
        arrowHolder->stopAllActions();
        arrowHolder->removeFromParent();
    }
    // checkIfEverythingIsHidden looks at the holder pointer, not at arrowShown, so the reset has
    // to come before that call.
    arrowHolder.reset();
    arrowSprite.reset();
    checkIfEverythingIsHidden();
}

void TutorialLayer::updateArrowRotation(UIArrowRotationType direction)
{
    if (arrowHolder)
        arrowHolder->setRotation(arrowRotation(direction));
}

void TutorialLayer::showUiFingerAtPosition(const engine::Vec2& position)
{
    setVisible(true);
    if (fingerHolder) {
        fingerHolder->stopAllActions();
        fingerShown = true;
        return;
    }
    fingerHolder = holderNode();
    fingerHolder->setPosition(position);
    contentNode->addChild(fingerHolder.get());
    fingerHolder->setTag(kFingerTag);
    if (const auto ring = QVUtils::createSprite("tutorial_ui_finger_ring.png")) {
        fingerHolder->addChild(ring.get());
        ring->runAction(engine::RepeatForever::create(pulse(1.0f, 0.6f)));
    }
    fingerSprite = QVUtils::createSprite("tutorial_ui_finger.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0.5f, 0.5f));
    if (fingerSprite) {
        fingerHolder->addChild(fingerSprite.get());
        fingerSprite->setOpacity(0);
        // Fade and pulse run side by side because one changes opacity and the other scale.
        fingerSprite->runAction(engine::EaseSineOut::create(engine::FadeTo::create(0.25f, 255)));
        fingerSprite->runAction(engine::RepeatForever::create(pulse(1.0f, 0.9f)));
    }
    fingerShown = true;
}

// Moves a finger that is already up; showUiFingerAtPosition applies its position only when it
// builds a new one.
void TutorialLayer::moveUiFingerToPosition(const engine::Vec2& position)
{
    if (fingerHolder)
        fingerHolder->setPosition(position);
}

void TutorialLayer::hideUiFinger()
{
    if (!fingerShown)
        return;
    fingerShown = false;
    // Without a picture there is no node to run the fade and its callback, so the cleanup is
    // called directly.
    if (!fingerSprite) {
        fingerWentAway();
        return;
    }
    // Ends the endless pulse and a fade-in that may still be running, which would compete with the
    // fade-out. The ring does not fade; it goes with the holder in fingerWentAway.
    fingerSprite->stopAllActions();
    fingerSprite->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::FadeTo::create(0.15f, 0)),
                                                     engine::CallFunc::create(later(&TutorialLayer::fingerWentAway))));
}

void TutorialLayer::fingerWentAway()
{
    // A new finger may have been shown during the fade: it stays.
    if (fingerShown)
        return;
    if (fingerHolder)
        fingerHolder->removeFromParent();
    fingerHolder.reset();
    fingerSprite.reset();
    checkIfEverythingIsHidden();
}

// Two loops make up the gesture: the holder travels from start to end while ring and finger inside
// it play the press. Both points are in contentNode's coordinates.
void TutorialLayer::showDragTutorialFromPosition(const engine::Vec2& from, const engine::Vec2& to)
{
    setVisible(true);
    if (dragHolder) {
        dragHolder->stopAllActions();
        dragShown = true;
        return;
    }
    dragHolder = holderNode();
    dragHolder->setPosition(from);
    contentNode->addChild(dragHolder.get());
    // Snaps to full size, shrinks in 0.3 seconds and holds for 1 second: 1.3 in all. The holder's
    // loop below also lasts 1.3 (0.3 + 0.5 + 0.5), so the press falls in the wait before the drag.
    // Changing one duration alone lets the two drift apart.
    auto press = [](float low) {
        return engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.0f, 1.0f)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, low)), engine::DelayTime::create(1.0f)));
    };
    if (const auto ring = QVUtils::createSprite("tutorial_ui_finger_ring.png")) {
        dragHolder->addChild(ring.get());
        ring->runAction(press(0.6f));
    }
    dragFinger = QVUtils::createSprite("tutorial_ui_finger.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0.5f, 0.5f));
    if (dragFinger) {
        dragHolder->addChild(dragFinger.get());
        dragFinger->runAction(press(0.9f));
    }
    dragHolder->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(from), engine::DelayTime::create(0.3f),
                                 engine::EaseSineInOut::create(engine::MoveTo::create(0.5f, to)),
                                 engine::DelayTime::create(0.5f))));
    dragShown = true;
}

void TutorialLayer::hideUiDragFinger()
{
    if (!dragShown)
        return;
    dragShown = false;
    if (dragHolder)
        dragHolder->removeFromParent();
    dragHolder.reset();
    dragFinger.reset();
    checkIfEverythingIsHidden();
}

// Takes the finger away at once, without the fade of hideUiFinger.
void TutorialLayer::removeUiDragFingerContainer(int tag)
{
    if (tag == kArrowTag) {
        hideUiArrow();
        return;
    }
    engine::Node* child = contentNode->getChildByTag(tag);
    if (!child)
        return;
    // Forget only the hint that goes, so the others can still be hidden and the overlay can hide itself.
    if (fingerHolder && child == fingerHolder.get()) {
        fingerHolder.reset();
        fingerSprite.reset();
        // With the flag cleared, a later hideUiFinger returns early instead of working on a finger
        // that is gone.
        fingerShown = false;
    }
    if (dragHolder && child == dragHolder.get()) {
        dragHolder.reset();
        dragFinger.reset();
    }
    child->removeFromParent();
    checkIfEverythingIsHidden();
}

// Changes visibility only: a hint made invisible here still counts as present, so the overlay does
// not hide itself on its account.
void TutorialLayer::vsbleUiDragFingerContainer(int tag, bool visible)
{
    if (engine::Node* child = contentNode->getChildByTag(tag))
        child->setVisible(visible);
}

// Only the children go; giftBagNode itself stays attached for the next display.
void TutorialLayer::removegiftBagAction() { giftBagNode->removeAllChildren(); }

void TutorialLayer::addParticleExplosionToContainer(const std::shared_ptr<engine::Node>& container,
                                                    const engine::Vec2& position)
{
    // Plays before the container check, so the sound is heard even when there is nothing to add
    // the stars to.
    playSound("level_up_items.aifc", 1.0f);
    if (!container)
        return;
    for (int i = 0; i < 12; ++i) {
        const auto star = QVUtils::createSprite("levelup_star_particle.png");
        if (!star)
            continue;
        const float dx = 6.0f * uniformSigned();
        const float dy = 6.0f * uniformSigned();
        star->setPosition(position + engine::Vec2(dx, dy));
        star->setRotation(20.0f * uniformSigned());
        star->setScale(0);
        container->addChild(star.get());
        // Negative draws are raised to 0, so about half the stars start at once and the others
        // follow within 0.1 seconds.
        const float wait = std::max(0.0f, 0.1f * uniformSigned());
        const float grown = 0.5f + 0.5f * uniformUnit();
        const float life = 0.8f + 0.3f * uniformUnit();
        const float distance = 100.0f + 100.0f * uniformUnit();
        const float angle = 2.0f * std::numbers::pi_v<float> * uniformUnit();
        // Measured from the common centre, not from the star's shifted start: the stars end 100 to
        // 200 points away in any direction.
        const engine::Vec2 end = position + engine::Vec2(distance * std::cos(angle), distance * std::sin(angle));
        // The star is gone 0.1 seconds before its flight would end: with a life of 1.0 it fades
        // from 0.8 to 0.9 and is then removed. The shortest life is 0.8, so the delay of life -
        // 0.2 never falls below 0.6.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::Spawn::create(
                engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, grown)),
                engine::EaseOut::create(engine::MoveTo::create(life, end), 3.0f),
                engine::Sequence::create(engine::DelayTime::create(life - 0.2f), engine::FadeTo::create(0.1f, 0),
                                         engine::RemoveSelf::create()))));
    }
}

void TutorialLayer::playTaskCompleteSound() { playSound("tutorial_task_complete.aifc", 1.0f); }

void TutorialLayer::checkIfEverythingIsHidden()
{
    // dimHidden and barsHidden turn true only when their animations have finished, and
    // fingerHolder is kept until its fade ends, so the overlay is not hidden while something is
    // still leaving. Reward displays in giftBagNode are not considered.
    if (dimHidden && !bubblesShown && !taskListShown && barsHidden && !arrowHolder && !fingerHolder && !dragHolder)
        setVisible(false);
}

// The step advances on the press, not on the release. The touch is claimed even if skipToNextStep
// changes nothing, so while buttons are enabled taps do not reach the scene below.
bool TutorialLayer::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (buttonsDisabled)
        return false;
    skipToNextStep();
    auto point = TouchPointInfo::create(engine::Director::instance().convertToGL(touch->getLocationInView()));
    // Kept as the key by which the move, end and cancel handlers find this entry again.
    point->touch = touch;
    touchPoints.push_back(point);
    return true;
}

void TutorialLayer::touchMoved(engine::Touch* touch, engine::Event*)
{
    for (const auto& point : touchPoints) {
        if (point->touch == touch)
            point->currentPoint = engine::Director::instance().convertToGL(touch->getLocationInView());
    }
}

void TutorialLayer::touchEnded(engine::Touch* touch, engine::Event*)
{
    if (!buttonsDisabled)
        forgetTouch(touch);
}

void TutorialLayer::touchCancelled(engine::Touch* touch, engine::Event*) { forgetTouch(touch); }

// A touch that was not recorded matches nothing and leaves the list as it is.
void TutorialLayer::forgetTouch(engine::Touch* touch)
{
    std::erase_if(touchPoints, [touch](const auto& point) { return point->touch == touch; });
}

void TutorialLayer::onKeyReleased(int keyCode, engine::Event* event)
{
    if (buttonsDisabled)
        return;
    // While buttons are enabled the overlay holds back each released key from other listeners,
    // though only the back key advances the tutorial. When they are disabled, the return above
    // lets the event pass on.
    if (event)
        event->stopPropagation();
    if (keyCode == static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK))
        skipToNextStep();
}
