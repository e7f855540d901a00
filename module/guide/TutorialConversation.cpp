// The overlay's conversations: steps from the script, the guides sliding in and out, the speech bubbles,
// the machine display, advancing by taps and the closing.

#include "module/guide/TutorialLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/TutorialBubble.h"
#include "module/guide/TutorialScript.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextManager.h"

#include <cstdlib>

namespace {

/// The overlay's own timed steps of a conversation, stopped when the next step or a closing starts.
constexpr int kClickableActionTag = 2101;
// Tags the delayed end of a closing, so that a conversation started in the meantime can cancel it.
constexpr int kClosingActionTag = 2102;

// A random number from 0 to 1. lrand48 stays below 2147483648, but the conversion to float can
// round its largest values up, so 1 itself is possible.
float uniformUnit() { return static_cast<float>(lrand48()) / 2147483648.0f; }

void playSound(const char* name, float volume)
{
    if (const auto player = SoundPlayer::sharedPlayer())
        player->playGlobalSoundWithFile(name, volume);
}

/// The guide of a kind: a holder that slides, and inside it the node that sways.
std::shared_ptr<engine::Node> makeCharacter(int kind, bool rightSide)
{
    auto holder = qv_adopt<engine::Node>(engine::Node::create());
    holder->setAnchorPoint(engine::Vec2(0, 0));
    auto inner = qv_adopt<engine::Node>(engine::Node::create());
    holder->addChild(inner.get());
    auto add = [&inner](const char* frame) {
        auto sprite = QVUtils::createSprite(frame, engine::Vec2(0, 0), 1.0f, engine::Vec2(0.5f, 0));
        if (sprite)
            inner->addChild(sprite.get());
        return sprite;
    };
    switch (kind) {
    case 1:
    case 2:
        add("tutorial_character_1.png");
        add(kind == 1 ? "tutorial_character_1_face_1.png" : "tutorial_character_1_face_2.png");
        break;
    case 3: add("tutorial_character_2.png"); break;
    case 4: add("tutorial_character_3.png"); break;
    case 5: add("tutorial_character_agby.png"); break;
    // The one kind that looks different on each side: the second character on the left, a figure
    // coloured black on the right.
    case 6:
        if (!rightSide) {
            add("tutorial_character_2.png");
        } else if (const auto figure = add("tutorial_character_agby.png")) {
            figure->setColor(engine::Color3B(0, 0, 0));
        }
        break;
    // An unknown kind gives a holder without a picture, which still slides and sways like the
    // others.
    default: break;
    }
    if (rightSide)
        holder->setScaleX(-1);
    // Kind 4 stands still. For the others a swing from one side to the other takes 4 to 5 seconds
    // on the left and 3.5 to 5.5 on the right; the random part keeps two guides from swaying in
    // lockstep. The skew is on the inner node, so it doesn't disturb the slide of the holder.
    if (kind != 4) {
        const float half = rightSide ? 3.5f + 2.0f * uniformUnit() : 4.0f + uniformUnit();
        inner->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::SkewTo::create(half, 1.5f, 0)),
                                     engine::EaseSineInOut::create(engine::SkewTo::create(half, -1.5f, 0)))));
    }
    return holder;
}

/// Slides the node out to the point and removes it.
void sendAway(engine::Node& node, float duration, const engine::Vec2& point)
{
    // A slide-in may still be running and would pull against the way out, so it is stopped first.
    // The node removes itself at the end; callers only drop their own pointer.
    node.stopAllActions();
    node.runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(duration, point)),
                                            engine::RemoveSelf::create()));
}

/// Shrinks the bubble away.
void popAway(engine::Node& bubble)
{
    // Besides the entrance, this cancels the callback at the end of the bubble's own sequence,
    // which would otherwise allow taps for a step that has already been replaced.
    bubble.stopAllActions();
    bubble.runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.3f)),
                                              engine::RemoveSelf::create()));
}

} // namespace

void TutorialLayer::showConversationWithId(int id, int factor)
{
    setVisible(true);
    enableButtons();
    // Touches are switched on once and the flag remembers it, so that characterBubblesHidden takes
    // back only what a conversation has switched on.
    if (!touchEnabledByConversation) {
        QVUtils::setUserInteractionEnabled(this, 1);
        touchEnabledByConversation = true;
    }
    // A closing may still be waiting out its delay. If it ran now, characterBubblesHidden would
    // set bubblesShown to false and skipToNextStep would ignore the taps of the new conversation.
    stopActionByTag(kClosingActionTag);
    stepIndex = 0;
    lastStep = false;
    conversationId = id;
    report("tutorial conversation " + std::to_string(id));
    showNextCharacterBubble(factor);
    conversationRunning = true;
}

void TutorialLayer::skipToNextStep()
{
    if (!bubblesShown || !bubbleClickable)
        return;
    // Cleared before anything else, so a second quick tap can't skip a step that hasn't finished
    // its entrance.
    bubbleClickable = false;
    if (lastStep) {
        hideCharacterBubbles();
        return;
    }
    ++stepIndex;
    // Only the first step of a conversation gets the caller's factor; steps reached by a tap use
    // 1.
    showNextCharacterBubble(1);
}

void TutorialLayer::showNextCharacterBubble(int factor)
{
    titleText.clear();
    bodyText.clear();
    speakerLeft = true;
    dimOpacity = 0.3f;
    displayStep = Display::None;
    leftKind = 0;
    rightKind = 0;

    // The step after the end, or an unknown conversation, has no row. The error step takes its
    // place, so the code below can rely on a valid row.
    const ConversationStep* row = TutorialScript::stepOf(conversationId, stepIndex);
    if (!row) {
        qv::log("Tutorial conversation %d has no step %d; showing the error step", conversationId, stepIndex);
        row = &TutorialScript::errorStep();
    }
    bodyText = row->literal ? std::string(row->text) : TextManager::sharedManager()->localizedStringForKey(row->text);
    speakerLeft = row->speakerLeft;
    leftKind = row->leftKind;
    rightKind = row->rightKind;
    lastStep = row->last;
    switch (row->display) {
    case StepDisplay::Machine:
        displayStep = Display::Machine;
        // Ties the ids together: conversation 31 would show machine 2. Renumbering either the
        // machine conversations or the machines breaks the match.
        displayMachine = conversationId - 29;
        dimOpacity = 0.4f;
        break;
    case StepDisplay::Reward:
        displayStep = Display::Reward;
        dimOpacity = 0.6f;
        break;
    case StepDisplay::None: break;
    }
    if (row->dim || displayStep != Display::None)
        showDim();
    else
        hideDim();
    presentStep(factor);
}

// Replaces the previous step on screen: old bubbles shrink away, guides change, the old display
// goes. Then either a display or a bubble comes in, never both, and each path arranges for itself
// when taps are accepted again.
void TutorialLayer::presentStep(int factor)
{
    stopActionByTag(kClickableActionTag);
    bubblesShown = true;
    for (auto* slot : {&rightBubble, &leftBubble}) {
        if (*slot)
            popAway(**slot);
        slot->reset();
    }
    placeCharacter(true, leftKind);
    placeCharacter(false, rightKind);

    float entranceDelay = removeDisplayNode();
    if (displayStep != Display::None) {
        if (displayStep == Display::Machine) {
            if (entranceDelay == 0.0f)
                entranceDelay = 0.2f;
            showMachineDisplay();
        } else {
            showRewardDisplay(factor);
        }
        // A display step has no bubble whose sequence could allow taps, so the layer runs the
        // timer. A machine on the first step is tappable after 0.2 + 0.5 = 0.7 seconds; one that
        // replaces another display after 0.4 + 0.1 = 0.5. The tag lets the next step or a closing
        // stop it.
        engine::Action* clickable = engine::Sequence::create(
            engine::DelayTime::create(entranceDelay + (stepIndex > 0 ? 0.1f : 0.5f)),
            engine::CallFunc::create(later(&TutorialLayer::characterBubbleCanBeClicked)));
        clickable->setTag(kClickableActionTag);
        runAction(clickable);
    } else {
        showBubble(entranceDelay);
    }
    QVUtils::dispatchCustomEvent(kStepChangedEvent, this);
}

// Brings one side in line with the wanted kind: 0 sends the guide off, the same kind leaves it
// standing without a new entrance, and another kind sends the old one off quickly while the new
// one slides in.
void TutorialLayer::placeCharacter(bool left, int kind)
{
    std::shared_ptr<engine::Node>& slot = left ? leftCharacter : rightCharacter;
    int& shownKind = left ? shownLeftKind : shownRightKind;
    const float width = screenSize.width;
    if (kind == 0) {
        if (slot) {
            if (left)
                hideCharacterBubbleLeft(0.35f);
            else
                hideCharacterBubbleRight(0.35f);
        }
        return;
    }
    if (slot && shownKind != kind) {
        sendAway(*slot, 0.1f, left ? engine::Vec2(-800, -200) : engine::Vec2(width + 800, -200));
        slot.reset();
    }
    if (slot)
        return;
    slot = makeCharacter(kind, !left);
    slot->setPosition(left ? engine::Vec2(-500, -100) : engine::Vec2(width + 500, -100));
    contentNode->addChild(slot.get());
    slot->runAction(engine::EaseSineInOut::create(
        engine::MoveTo::create(1.0f, left ? engine::Vec2(150, 0) : engine::Vec2(width - 150, 0))));
    // Meaningful only while the slot is filled. Hiding a guide doesn't reset it, which is why the
    // comparison above tests the slot first.
    shownKind = kind;
}

// Returns how long the next step should wait: 0 with nothing to remove, else 0.4 seconds, a little
// more than the 0.3 the exit animation takes. The pointer is dropped at once, because
// showMachineDisplay does nothing while it is set.
float TutorialLayer::removeDisplayNode()
{
    if (!displayNode)
        return 0.0f;
    // The fade is run on the container alone; without cascading, the pictures inside would stay
    // opaque.
    QVUtils::setCascadeOpacityEnabledForAllChildren(displayNode, true);
    displayNode->stopAllActions();
    displayNode->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeTo::create(0.2f, 0)),
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.1f)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0.5f)))),
        engine::RemoveSelf::create()));
    displayNode.reset();
    return 0.4f;
}

void TutorialLayer::showMachineDisplay()
{
    if (displayNode)
        return;
    const auto machine = static_cast<MachineIds>(displayMachine);
    displayNode = qv_adopt<engine::Node>(engine::Node::create());
    displayNode->setPosition(engine::Vec2(screenSize.width / 2, screenSize.height / 2));
    addChild(displayNode);

    const std::string machineFrame = MachineInfo::infoWithMachineId(machine)->titleGraphics;
    if (const auto picture = QVUtils::createSprite(machineFrame, engine::Vec2(0, 90), 1.5f)) {
        displayNode->addChild(picture.get());
        picture->setScale(0);
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.4f), engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.8f)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.5f))));
    }
    auto product = qv_adopt<engine::Node>(engine::Node::create());
    product->setPosition(engine::Vec2(0, -90));
    displayNode->addChild(product.get());
    if (const auto glow = QVUtils::createSprite("big_icon_glow.png")) {
        glow->setOpacity(178);
        product->addChild(glow.get());
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)));
    }
    const std::string productFrame =
        ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(machine, 0))->iconFrame;
    if (const auto picture = QVUtils::createSprite(productFrame, engine::Vec2(0, 0), 1.5f))
        product->addChild(picture.get());
    // Scaling the holder makes glow and icon grow as one.
    product->setScale(0);
    // The burst comes 0.6 seconds later, when the layer or the display may be gone, so both are
    // held weakly and checked. A strong pointer to the display, kept in an action of its own
    // child, would also hold the display alive. The product's position fits because the burst goes
    // into the same parent.
    qv_weak<TutorialLayer> weak = weakSelf();
    std::weak_ptr<engine::Node> display = displayNode;
    product->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.6f), engine::CallFuncN::create([weak, display](engine::Node* node) {
            const auto self = weak.lock();
            const auto container = display.lock();
            if (self && container)
                self->addParticleExplosionToContainer(container, node->getPosition());
        }),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.2f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
}

void TutorialLayer::showBubble(float entranceDelay)
{
    const bool left = speakerLeft;
    auto bubble = TutorialBubble::createWithType(left ? BubbleTypeLeft : BubbleTypeRight);
    if (!bubble) {
        // Without a bubble the step can still be tapped away.
        characterBubbleCanBeClicked();
        return;
    }
    const int kind = left ? leftKind : rightKind;
    // Bubbles of a kind 3 speaker sit lower, at 30 percent of the screen height instead of half.
    const float y = screenSize.height * (kind == 3 ? 0.3f : 0.5f);
    bubble->setPosition(left ? engine::Vec2(350, y) : engine::Vec2(screenSize.width - 350, y));
    addChild(bubble);
    bubble->setScale(0);
    bubble->updateTitleText(titleText, bodyText);
    (left ? leftBubble : rightBubble) = bubble;
    std::shared_ptr<TutorialBubble>& other = left ? rightBubble : leftBubble;
    if (other) {
        other->removeFromParent();
        other.reset();
    }
    // Taps are allowed only once the bubble has fully opened: 0.8 + 0.45 + 0.1 = 1.35 seconds on
    // the first step, 0.75 on later ones, plus the wait for a leaving display. The sequence runs
    // on the bubble, so popAway and sendAway cancel it along with the bubble.
    bubble->runAction(engine::Sequence::create(
        engine::DelayTime::create(entranceDelay + (stepIndex > 0 ? 0.2f : 0.8f)),
        engine::CallFunc::create(later(&TutorialLayer::playBubbleShowSound)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.45f, 1.0f)), engine::DelayTime::create(0.1f),
        engine::CallFunc::create(later(&TutorialLayer::characterBubbleCanBeClicked))));
}

void TutorialLayer::hideCharacterBubbles()
{
    hideDim();
    hideCharacterBubbleLeft(0.35f);
    hideCharacterBubbleRight(0.35f);
    stopActionByTag(kClickableActionTag);
    engine::Action* closing = engine::Sequence::create(
        engine::DelayTime::create(0.35f), engine::CallFunc::create(later(&TutorialLayer::characterBubblesHidden)));
    closing->setTag(kClosingActionTag);
    runAction(closing);
    playSound("menu_popup_close-1.aifc", 1.0f);
    conversationRunning = false;
}

// The slots are emptied while the nodes are still sliding, so a new guide or bubble can take them
// right away. Empty slots are skipped.
void TutorialLayer::hideCharacterBubbleLeft(float duration)
{
    if (leftCharacter)
        sendAway(*leftCharacter, duration, engine::Vec2(-800, -200));
    if (leftBubble)
        sendAway(*leftBubble, duration, engine::Vec2(-500, leftBubble->getPosition().y - 100));
    leftCharacter.reset();
    leftBubble.reset();
}

void TutorialLayer::hideCharacterBubbleRight(float duration)
{
    const float width = screenSize.width;
    if (rightCharacter)
        sendAway(*rightCharacter, duration, engine::Vec2(width + 800, -200));
    if (rightBubble)
        sendAway(*rightBubble, duration, engine::Vec2(width + 500, rightBubble->getPosition().y - 100));
    rightCharacter.reset();
    rightBubble.reset();
}

// Order matters here: bubblesShown is cleared before the event goes out, because a listener that
// starts a conversation sets it to true again and that value must last. The cleanup and the final
// check run only if no listener did so.
void TutorialLayer::characterBubblesHidden()
{
    bubblesShown = false;
    QVUtils::dispatchCustomEvent(kBubbleHiddenEvent, this);
    // A listener may have started the next conversation: it keeps its guides and its touches.
    if (conversationRunning)
        return;
    for (auto* slot : {&leftCharacter, &rightCharacter}) {
        if (*slot)
            (*slot)->removeFromParent();
        slot->reset();
    }
    for (auto* slot : {&leftBubble, &rightBubble}) {
        if (*slot)
            (*slot)->removeFromParent();
        slot->reset();
    }
    if (touchEnabledByConversation) {
        QVUtils::setUserInteractionEnabled(this, 0);
        touchEnabledByConversation = false;
    }
    checkIfEverythingIsHidden();
}

void TutorialLayer::playBubbleShowSound() { playSound("tutorial_bubble_show_02.aifc", 0.6f); }
