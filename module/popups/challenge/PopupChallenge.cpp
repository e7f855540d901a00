/*
 * Shows the current challenge as a card and switches buttons, titles and the next-day timer to
 * match its status. The popup polls that status in update and redraws the rest only when it
 * differs from lastShownStatus. ChallengeItem owns the card's fading and texts, while the popup
 * decides when the card appears and what follows it. Claiming and changing are spread over several
 * calls: a press sets them off, flags hold the intermediate state, and the popup's return through
 * maximizePopup or popupMaximized completes them.
 */
#include "module/popups/challenge/PopupChallenge.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/TimerController.h"

#include <utility>

using challenge_pieces::localized;
using popup_pieces::spriteOrEmpty;

namespace {

// Values compared with the challenge's status field. kCanceled has no case of its own in
// PopupChallenge::updateAppearance, so it shows none of the switched nodes.
enum Status : int32_t { kNew = 0, kChanged = 1, kSuccess = 2, kFailed = 3, kInProgress = 4, kCanceled = 5 };

// Height of the card's centre. The action buttons are placed relative to it: accept at -270, claim
// at -190, change at 100.
constexpr float kCardY = -40.0f;

// Accepts null, so callers can list nodes that may have failed to load without checking each one.
void show(const std::shared_ptr<engine::Node>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

// --- The card ---

std::shared_ptr<ChallengeItem> ChallengeItem::createWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge,
                                                             const std::shared_ptr<ScalableBgSprite>& fillBox,
                                                             const std::shared_ptr<ScalableBgSprite>& gradientBox,
                                                             const std::shared_ptr<ScalableBgSprite>& borderBox)
{
    // The fields are filled before initWithData runs, because it takes no arguments and reads both
    // the challenge and the boxes from the item.
    return qv_engine_allocator<ChallengeItem>::allocWith([&](ChallengeItem& item) {
        item.challenge = challenge;
        item.fillBox = fillBox;
        item.gradientBox = gradientBox;
        item.borderBox = borderBox;
        return item.initWithData();
    });
}

bool ChallengeItem::initWithData()
{
    if (!engine::Node::init())
        return false;
    // The boxes are sized here but not added as children, so the item's own position, opacity and
    // visibility do not reach them. The popup places them, and faded lists them for the fades.
    for (const auto& box : {fillBox, gradientBox, borderBox}) {
        if (!box)
            continue;
        box->updateDimensionsWithWidth(430, 310);
        box->setCascadeOpacityEnabled(true);
    }
    progressBar = GameplayProgressBar::createWithChallengeData(challenge, 2, false);
    if (progressBar) {
        progressBar->setPosition(0, -76);
        addChild(progressBar.get());
    }
    shine = spriteOrEmpty("gameplay_end_plutonium_shine.png", engine::Vec2(0, 130));
    shine->setScale(1.35f);
    addChild(shine.get());
    // Shares the shine's position and is added after it, so it draws on top, rocking between -2
    // and 2 degrees for as long as its action runs.
    pointerIcon = spriteOrEmpty("challenge_pointer_icon_big.png", shine->getPosition());
    pointerIcon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(1.0f, -2.0f)),
                                 engine::EaseSineInOut::create(engine::RotateTo::create(1.0f, 2.0f)))));
    addChild(pointerIcon.get());
    titleText = TextContainer::create("", 0, 0.5f, false, 400);
    descriptionText = TextContainer::create("", 3, 0.3f, false, 400);
    for (const auto& text : {titleText, descriptionText})
        if (text)
            addChild(text.get());
    setCascadeOpacityEnabled(true);
    // Needs both texts to exist already, as it returns without effect when either is missing.
    updateAppearance();
    return true;
}

// Lists the item and its boxes, which must fade together because they are separate nodes. The
// pointers own nothing and are meant for immediate use; the cast is there because the callers
// change the nodes.
std::vector<engine::Node*> ChallengeItem::faded() const
{
    std::vector<engine::Node*> nodes{const_cast<ChallengeItem*>(this)};
    for (const auto& box : {fillBox, gradientBox, borderBox})
        if (box)
            nodes.push_back(box.get());
    return nodes;
}

// Returns how many seconds the appearance takes, 0 when the card is already shown or appears at
// once. Otherwise it is 1, the half second of delay plus the half second of fading.
float ChallengeItem::showItem(bool instant)
{
    if (!hidden)
        return 0.0f;
    hidden = false;
    // A hide may still be waiting to finish. Without this its itemHidden call would blank the card
    // after it had been shown again, and stopAllActions below ends the matching fade-out.
    unschedule("item_hidden");
    for (engine::Node* node : faded()) {
        node->stopAllActions();
        node->setVisible(true);
        if (instant) {
            node->setOpacity(255);
        } else {
            node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                     engine::EaseSineIn::create(engine::FadeTo::create(0.5f, 255))));
        }
    }
    // Started only when nothing is running on the icon, so repeated shows do not stack several
    // rocking actions.
    if (pointerIcon && !pointerIcon->getNumberOfRunningActions())
        pointerIcon->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(1.0f, -2.0f)),
                                     engine::EaseSineInOut::create(engine::RotateTo::create(1.0f, 2.0f)))));
    return instant ? 0.0f : 1.0f;
}

// Counterpart of showItem with the same timing. The popup uses the returned seconds as the delay
// before the closing titles, so a card that is already hidden lets them start without waiting.
float ChallengeItem::hideItem(bool instant)
{
    if (hidden)
        return 0.0f;
    hidden = true;
    if (instant) {
        itemHidden();
        return 0.0f;
    }
    for (engine::Node* node : faded())
        node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::EaseSineIn::create(engine::FadeTo::create(0.5f, 0))));
    // Fires after 1 second, when the 0.5 delay and 0.5 fade are over, to take the transparent
    // nodes out of drawing. The name lets showItem cancel it.
    scheduleOnce([this](float) { itemHidden(); }, 1.0f, "item_hidden");
    return 1.0f;
}

void ChallengeItem::itemHidden()
{
    for (engine::Node* node : faded()) {
        node->setOpacity(0);
        node->setVisible(false);
    }
}

// Stacks title and description with a gap of 4 and centres the pair on textBaseY. For heights 40
// and 60, half is 52: the title goes 52 above the base and the description 44 lower, at 8 above
// it.
void ChallengeItem::updateAppearance()
{
    if (!challenge || !titleText || !descriptionText)
        return;
    titleText->updateText(challenge->titleString());
    descriptionText->updateText(challenge->descriptionString());
    const float ht = titleText->contentHeight();
    const float hd = descriptionText->contentHeight();
    const float half = (ht + hd + 4.0f) / 2.0f;
    titleText->setPosition(0, half + textBaseY);
    descriptionText->setPosition(0, half + textBaseY - ht - 4.0f);
}

// Passes the acceptance to GameData and refreshes the card's texts. The buttons are left to the
// popup, whose update swaps them once it sees a different status.
void ChallengeItem::challengeAccepted()
{
    popup_pieces::playSound("_challenge_activation.aifc");
    GameData::sharedData()->challengeAcceptedWithData(challenge);
    updateAppearance();
}

void ChallengeItem::challengeClaimReward()
{
    // Set before the claim is recorded: while it holds, the popup's updateAppearance leaves the
    // screen as it is. PopupChallenge::maximizePopup clears it.
    claiming = true;
    GameData::sharedData()->challengeRewardClaimedWithData(challenge);
    if (progressBar)
        progressBar->updateChallengeItem(challenge);
    updateAppearance();
}

// First half of a change: the bar is frozen before GameData is told, so it cannot pick up the new
// challenge early. animateChallengeChange is the second half.
void ChallengeItem::challengeChanged()
{
    // The bar keeps the old challenge until the popup is back on screen.
    if (progressBar)
        progressBar->challengeRefreshEnabled = false;
    changing = true;
    GameData::sharedData()->challengeChangedWithData(challenge);
}

void ChallengeItem::animateChallengeChange()
{
    if (progressBar) {
        // Refreshing has to be allowed again before the bar is given the challenge, as
        // challengeChanged switched it off.
        progressBar->challengeRefreshEnabled = true;
        progressBar->updateChallengeItem(challenge);
    }
    changing = false;
    updateAppearance();
}

// --- The popup ---

std::shared_ptr<PopupChallenge> PopupChallenge::createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& tutorialLayer)
{
    return qv_engine_allocator<PopupChallenge>::allocWith([&](PopupChallenge& popup) {
        popup.tutorialLayer = tutorialLayer;
        return popup.init();
    });
}

// Makes a hidden button and registers its touch area. The action buttons share kActionButtonId and
// differ by kind, which buttonClicked tests. Null means that neither the look nor the touch area
// was made.
std::shared_ptr<ButtonGraphics> PopupChallenge::actionButton(int look, int32_t kind, const engine::Vec2& at)
{
    auto graphics = ButtonGraphics::create(look);
    if (!graphics)
        return nullptr;
    graphics->setPosition(at);
    graphics->setVisible(false);
    contentRoot->addChild(graphics.get(), 5);
    auto button = ButtonData::create();
    button->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, kActionButtonId, kind);
    addButtonData(button);
    return graphics;
}

bool PopupChallenge::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(700, 610);
    titleString.clear();
    challenge_pieces::applyDeviceFit(*this);
    if (!PopupController::init())
        return false;
    const float w = popupSize.width, h = popupSize.height;
    lastShownStatus = -1;
    // Without competition info the challenge stays null. The popup is still built, but
    // updateAppearance then goes no further than the timer text.
    if (const auto& competition = GameData::sharedData()->getCompetitionInfo())
        challenge = competition->currentChallenge;

    auto plate = spriteOrEmpty("challenge_headline_bg.png", engine::Vec2(0, h / 2 - 40));
    contentRoot->addChild(plate.get(), 1);
    auto headline = spriteOrEmpty("challenge_headline.png", engine::Vec2(0, plate->getPositionY() - 60));
    contentRoot->addChild(headline.get(), 2);

    completedTitleLine1 = spriteOrEmpty("challenge_completed_title_line_1.png", engine::Vec2(0, 80));
    completedTitleLine2 = spriteOrEmpty("challenge_completed_title_line_2.png", engine::Vec2(0, 0));
    failedTitleLine1 = spriteOrEmpty("challenge_failed_title_line_1.png", engine::Vec2(0, 72));
    failedTitleLine1->setRotation(1.3f);
    failedTitleLine2 = spriteOrEmpty("challenge_failed_title_line_2.png", engine::Vec2(0, 0));
    failedTitleLine2->setRotation(-3.6f);
    // Everything that depends on the status starts hidden, and updateAppearance at the end of init
    // reveals what fits.
    for (const auto& line : {completedTitleLine1, completedTitleLine2, failedTitleLine1, failedTitleLine2}) {
        line->setVisible(false);
        contentRoot->addChild(line.get(), 3);
    }

    nextDayNode = qv_adopt(engine::Node::create());
    nextDayNode->setPosition(0, -120);
    nextDayNode->setVisible(false);
    contentRoot->addChild(nextDayNode.get(), 4);
    if (auto caption = TextContainer::create(localized("TEXT_CHALLENGE_TIMER_TEXT"), 3, 0.45f, false, 260))
        nextDayNode->addChild(caption.get());
    engine::Vec2 plateAt(0, -40);
    if (auto timerPlate = NumberBackground::createWithType(8, 1, 240)) {
        timerPlate->setPosition(plateAt);
        nextDayNode->addChild(timerPlate.get());
    }
    nextDayTimeText = TextContainer::create("", 0, 0.45f, false, 240);
    if (nextDayTimeText) {
        nextDayTimeText->setPosition(plateAt);
        nextDayNode->addChild(nextDayTimeText.get(), 1);
    }

    activeNode = qv_adopt(engine::Node::create());
    activeNode->setPosition(0, -250);
    activeNode->setVisible(false);
    contentRoot->addChild(activeNode.get(), 4);
    if (auto notice = challenge_pieces::text(localized("TEXT_CHALLENGE_CHALLENGE_IS_ACTIVE"), 0, 0.45f, engine::Vec2(0, -20), w - 40))
        activeNode->addChild(notice.get());
    activeNode->addChild(spriteOrEmpty("check_mark.png", engine::Vec2(0, 16)).get());

    acceptButton = actionButton(29, kAcceptKind, engine::Vec2(0, kCardY - 230));
    // The lookup goes by the id shared by the action buttons, so it is done before the claim and
    // change buttons are made.
    if (auto accept = buttonWithId(kActionButtonId))
        accept->pressableOutsideFrame = true;
    claimButton = actionButton(31, kClaimKind, engine::Vec2(0, kCardY - 150));
    // Searches by kind because the id would not tell the claim button from the accept button.
    for (const auto& button : buttons)
        if (button->buttonKind == kClaimKind)
            button->highlightButton();
    changeButton = actionButton(32, kChangeKind, engine::Vec2(200, kCardY + 140));
    // The host's scripted runs press them by these names; a hidden one is not shown to them.
    for (const auto& [look, name] : {std::pair{acceptButton, "control:challenge-accept"}, std::pair{claimButton, "control:challenge-claim"}})
        if (look)
            look->setName(name);
    helpButton = createButtonWithType(40, kHelpButtonId);
    if (helpButton)
        helpButton->setPosition(-w / 2 + 56, h / 2 - 100);

    // The starting size of 100 by 100 is temporary; ChallengeItem resizes the boxes to 430 by 310.
    auto fill = createBoxedAreaWithType(1, engine::Vec2(0, 0), 100, 100, -1);
    auto gradient = createBoxedAreaWithType(3, engine::Vec2(0, 0), 100, 100, -1);
    auto border = createBoxedAreaWithType(2, engine::Vec2(0, 0), 100, 100, -1);
    challengeItem = ChallengeItem::createWithData(challenge, fill, gradient, border);
    if (challengeItem) {
        challengeItem->setPosition(0, kCardY);
        contentRoot->addChild(challengeItem.get(), 2);
    }
    // The boxes are not children of the card, so they are moved to the same centre by hand.
    for (const auto& box : {fill, gradient, border})
        if (box)
            box->setPosition(0, kCardY);
    updateAppearance();
    return true;
}

void PopupChallenge::update(float dt)
{
    PopupController::update(dt);
    // Polling keeps the countdown running and catches status changes made elsewhere; the check
    // against lastShownStatus keeps the repeated call from restarting animations.
    updateAppearance();
}

void PopupChallenge::updateAppearance()
{
    const auto data = GameData::sharedData();
    // The timer is refreshed ahead of the early returns below, so it counts on while the status
    // stays the same or a claim is under way.
    const int32_t left = data->timeLeftForCompetitionToday();
    if (nextDayTimeText)
        nextDayTimeText->updateText(TimerController::formatTime(left, 5));
    if (!challenge || (challengeItem && challengeItem->claiming))
        return;
    if (challenge->status == lastShownStatus)
        return;
    // Recorded before the switch so that the finish animations are started once per status.
    // Setting it back to -1, as maximizePopup does, forces a full redraw.
    lastShownStatus = challenge->status;
    for (const auto& node : std::initializer_list<std::shared_ptr<engine::Node>>{acceptButton, changeButton, claimButton, activeNode, nextDayNode,
                                                                               completedTitleLine1, completedTitleLine2, failedTitleLine1, failedTitleLine2})
        show(node, false);
    switch (challenge->status) {
    case kNew:
        show(acceptButton, true);
        show(changeButton, true);
        if (challengeItem)
            challengeItem->showItem(true);
        break;
    case kChanged:
        show(acceptButton, true);
        show(changeButton, true);
        break;
    case kSuccess:
        // Success has three stages: a claimed reward shows the titles with the next-day timer, a
        // finish already shown goes straight to titles and claim button, and a new finish fades
        // the card out first.
        if (challenge->rewardClaimed) {
            show(nextDayNode, true);
            if (challengeItem)
                challengeItem->hideItem(true);
            show(completedTitleLine1, true);
            show(completedTitleLine2, true);
        } else if (challenge->finishShown) {
            if (challengeItem)
                challengeItem->hideItem(true);
            animateCompleteScreenIn(true);
        } else {
            data->challengeFinishAnimationPlayed();
            const float d = challengeItem ? challengeItem->hideItem(false) : 0.0f;
            // With a visible card d is 1, so the titles wait for the fade-out; with a hidden or
            // absent card it is 0.
            scheduleOnce([this](float) { animateCompleteScreenIn(false); }, d, "animate_complete_screen_in");
        }
        break;
    case kFailed:
        // Works like the success case, but ends in the next-day timer because a failed challenge
        // has nothing to claim.
        if (challenge->finishShown) {
            if (challengeItem)
                challengeItem->hideItem(true);
            animateFailScreenIn(true);
        } else {
            data->challengeFinishAnimationPlayed();
            const float d = challengeItem ? challengeItem->hideItem(false) : 0.0f;
            scheduleOnce([this](float) { animateFailScreenIn(false); }, d, "animate_fail_screen_in");
        }
        break;
    case kInProgress: show(activeNode, true); break;
    default: break;
    }
    // A challenge drawn by a change cannot be changed again the same day.
    if (challenge->changed)
        show(changeButton, false);
}

// Shows two title lines, either at once or popping in one after the other with a sound. In the
// instant case done is not called, so the callers then show the follow-up node themselves.
void PopupChallenge::popTitleIn(const std::shared_ptr<engine::Sprite>& line1, const std::shared_ptr<engine::Sprite>& line2,
                                bool instant, const char* sound, std::function<void()> done)
{
    show(line1, true);
    show(line2, true);
    if (instant)
        return;
    popup_pieces::playSound(sound);
    const auto pop = [](const std::shared_ptr<engine::Sprite>& line, float delay, std::function<void()> then) {
        // The resting scale is read before it is overwritten, so the pop can return to it. The
        // line grows from 0.3 to 1.2 times that scale in 0.25 seconds and settles in another 0.15.
        const float k = line->getScale();
        line->setScale(0.3f);
        line->setOpacity(0);
        auto* grow = engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 1.2f * k)),
                                              engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, k)));
        auto* both = engine::Spawn::create(engine::FadeTo::create(0.1f, 255), grow);
        if (then)
            line->runAction(engine::Sequence::create(engine::DelayTime::create(delay), both, engine::CallFunc::create(std::move(then))));
        else
            line->runAction(engine::Sequence::create(engine::DelayTime::create(delay), both));
    };
    // The callback rides on the first line and runs after 0.4 seconds, just before the second
    // line, started 0.1 later, comes to rest at 0.5.
    pop(line1, 0.0f, std::move(done));
    pop(line2, 0.1f, nullptr);
}

void PopupChallenge::animateCompleteScreenIn(bool instant)
{
    popTitleIn(completedTitleLine1, completedTitleLine2, instant, "_challenge_complete.aifc", [this] { animateRewardButtonIn(); });
    if (instant)
        show(claimButton, true);
}

void PopupChallenge::animateFailScreenIn(bool instant)
{
    popTitleIn(failedTitleLine1, failedTitleLine2, instant, "_challenge_failed.aifc", [this] { animateNextDayTimerIn(); });
    if (instant)
        show(nextDayNode, true);
}

void PopupChallenge::animateRewardButtonIn()
{
    if (!claimButton)
        return;
    // Lets the opacity reach the button's inner nodes; otherwise they would stand fully visible
    // while the button itself fades in.
    claimButton->setCascadeOpacityEnabled(true);
    claimButton->setOpacity(0);
    claimButton->setVisible(true);
    claimButton->runAction(engine::Spawn::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.0f)),
                                                 engine::FadeTo::create(0.1f, 255)));
}

void PopupChallenge::animateNextDayTimerIn()
{
    if (!nextDayNode)
        return;
    nextDayNode->setCascadeOpacityEnabled(true);
    // Set before the node is made visible, so it does not flash at full strength ahead of the
    // fade.
    nextDayNode->setOpacity(0);
    nextDayNode->setVisible(true);
    nextDayNode->runAction(engine::FadeTo::create(0.15f, 255));
}

void PopupChallenge::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                                   const std::shared_ptr<ButtonData>& button)
{
    // The kind is tested before the id because the action buttons share one id. Without button
    // data it is 0.
    const int32_t kind = button ? button->buttonKind : 0;
    if (kind == kChangeKind) {
        // The card itself is left alone here: changeChallenge makes the switch, and the new
        // challenge is displayed once the popup has come back.
        QVUtils::dispatchCustomEvent("CHALLENGE_CHANGE", this);
        minimizePopup();
    } else if (kind == kClaimKind) {
        // One claim per card: a second press before the popup is back does nothing.
        if (claimPending || (challengeItem && challengeItem->claiming))
            return;
        // Set before the event goes out, so a listener that leads back here during the dispatch
        // meets the guard above.
        claimPending = true;
        QVUtils::dispatchCustomEvent("CHALLENGE_REWARD_CLAIMED", this);
        if (challengeItem)
            challengeItem->challengeClaimReward();
    } else if (kind == kAcceptKind) {
        if (challengeItem)
            challengeItem->challengeAccepted();
    } else if (buttonId == kHelpButtonId) {
        // A touch that has just closed a hint bubble must not open the help again at once.
        if (touchPoint && touchPoint->closedHintBubbles)
            return;
        if (helpButton) {
            // convertToWorldSpace expects a point in the button's own units, so the fractional
            // anchor is multiplied by the size. For an 80 by 80 button anchored at its middle that
            // gives (40, 40), and the bubble is aimed 50 to the right, at (90, 40).
            const engine::Vec2 anchor(helpButton->getAnchorPoint().x * helpButton->getContentSize().width,
                                      helpButton->getAnchorPoint().y * helpButton->getContentSize().height);
            addChallengeHelpText(localized("CHALLENGE_CONCEPT_DESCRIPTION"), helpButton->convertToWorldSpace(anchor + engine::Vec2(50, 0)));
        }
    }
}

// Carries out the change in the data and leaves a mark for popupMaximized, which then updates the
// card.
void PopupChallenge::changeChallenge()
{
    if (challengeItem)
        challengeItem->challengeChanged();
    changePending = true;
}

void PopupChallenge::maximizePopup()
{
    PopupController::maximizePopup();
    // Returning for some other reason than a claim needs nothing more, and a closing popup must
    // not start the sound or the tutorial.
    if (!claimPending || closing)
        return;
    popup_pieces::playSound("_challenge_reward_claimed.aifc");
    claimPending = false;
    if (challengeItem) {
        // Has to be cleared before the popup's updateAppearance below, which returns early while a
        // claim is running.
        challengeItem->claiming = false;
        challengeItem->updateAppearance();
    }
    // Claiming can leave the status at success, and an unchanged status would be skipped. The
    // reset makes the redraw reach the branch for a claimed reward.
    lastShownStatus = -1;
    updateAppearance();
    challenge_pieces::showTutorialOnce(tutorialLayer, 'd', 26);
}

void PopupChallenge::popupMaximized()
{
    PopupController::popupMaximized();
    if (!changePending)
        return;
    // Cleared first, so one change updates the card once however often the popup is minimized and
    // restored.
    changePending = false;
    if (challengeItem)
        challengeItem->animateChallengeChange();
}

void PopupChallenge::animateInComplete()
{
    PopupController::animateInComplete();
    // The accept button is highlighted only when this call reports that the tutorial was shown, so
    // later openings leave it plain.
    if (challenge_pieces::showTutorialOnce(tutorialLayer, 'b', 24))
        for (const auto& button : buttons)
            if (button->buttonKind == kAcceptKind)
                button->highlightButton();
}
