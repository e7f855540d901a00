/*
 * Builds a scrolling row of rank columns, with a fixed header above it for points and rank
 * progress. Each column derives its look from the player's current rank status and from whether
 * that rank's title is recorded, so a column is refreshed by rebuilding it rather than patching
 * it. Its button record is registered with the popup, and a tap on a claimable one sends a server
 * request whose reply rebuilds that column. The request flag lives outside the popup, so it still
 * blocks a second claim after the popup is closed and reopened.
 */
#include "module/popups/challenge/PopupCompetition.h"

#include "engine/render/Label.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/RankProgressBar.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

#include <algorithm>
#include <cmath>

using challenge_pieces::localized;
using popup_pieces::spriteOrEmpty;

namespace {

// Width of a column's boxes. The gap below is the distance between column centres, not the space
// between them: 230 - 228 leaves 2 units between neighbours.
constexpr float kColumnWidth = 228.0f;
constexpr float kColumnGap = 230.0f;

// One flag for all instances: the function-local static outlives the popup, so a request started
// by a closed popup is still seen by the next one. The server reply clears it.
bool& inFlight()
{
    static bool pending = false;
    return pending;
}

/// The badge group of a rank: its background and its badge.
std::shared_ptr<engine::Node> badgeGroup(const GameDataForRankInfo& rank)
{
    auto group = qv_adopt(engine::Node::create());
    group->addChild(spriteOrEmpty(rank.badgeFrameFile, engine::Vec2(0, 0)).get());
    group->addChild(spriteOrEmpty(rank.badgeFile, engine::Vec2(0, 0)).get(), 1);
    return group;
}

// Tries the bitmap font first and falls back to a plain text when that label can't be made. The
// vertical anchor of 0.4 sits a little below the middle, which lifts the glyph slightly above the
// given point.
std::shared_ptr<engine::Node> questionMark(const engine::Vec2& at, float scale)
{
    std::shared_ptr<engine::Node> mark = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "?"));
    if (!mark)
        mark = TextContainer::create("?", 0, 0.5f, false);
    mark->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
    mark->setScale(scale);
    mark->setPosition(at);
    mark->setColor(PopupController::normalTextColor());
    return mark;
}

} // namespace

// --- Columns ---

std::shared_ptr<RankItem> RankItem::createWithRankId(int32_t rankId)
{
    // Node::init runs here and not inside initWithRankId, because initWithRankId is called again
    // on a live column when it is rebuilt.
    return qv_engine_allocator<RankItem>::allocWith([rankId](RankItem& item) { return item.engine::Node::init() && item.initWithRankId(rankId); });
}

// Works both as first build and as rebuild, so every state field is reset before the status is
// read. A rebuild makes a new badge node and a new button record; pointers kept to the old ones no
// longer belong to the column.
bool RankItem::initWithRankId(int32_t rank)
{
    // Negative means rebuild: the old children and the box list must go first, or the new look
    // would be stacked on the old one. The rank is then taken from the stored rankId.
    if (rank < 0) {
        removeAllChildren();
        boxes.clear();
        rank = rankId;
    }
    rankId = rank;
    highlighted = false;
    reached = true;
    claimable = false;
    claimed = false;
    const auto info = GameDataForRankInfo::createWithRankId(rank);
    const auto status = GameDataForRankInfo::createWithStatus(false);

    // The test layout of the tuning table draws the columns taller and sets them lower (below).
    const double heightFactor = DebugVariables::sharedVariables()->rankListLayout ? 160.0 : 100.0;
    // Extra height grows in proportion to the rank. With the normal factor, rank 10 gives
    // round(100 * 10 / 21) = 48, so j is 218, the boxes are 238 tall and q is 24. Rank 0 gives j
    // 170, boxes of 190 and q 0.
    const int extra = static_cast<int>(std::lround(heightFactor * rank / 21.0));
    const float j = static_cast<float>(extra + 170);
    const float boxHeight = j + 20;
    const float q = (j - 170) / 2;

    // Three cases: ranks below the current one are earned, ranks above it are locked, and the
    // current one fills by its progress. Once the top rank is complete every rank counts as
    // earned, the current one included.
    bool locked = false;
    fillRatio = 0.0f;
    if (rank < status->rankId || status->topRankComplete) {
        fillRatio = 1.0f;
        if (GameDataNew::sharedData()->checkdesignationFinish(rank)) {
            claimed = true;
        } else {
            // Earned but not recorded: this is the state that later turns the reward label into a
            // claim button.
            claimable = true;
            highlighted = true;
        }
    } else if (rank > status->rankId) {
        locked = true;
        // The popup checks this flag before registering the column's button, so a locked column
        // takes no taps.
        reached = false;
    } else if (status->rankSpan >= 1) {
        // The span test also guards the division. Progress 30 of a span of 120 gives 0.25; the
        // clamp keeps the ratio within 0 to 1 when progress runs past the span.
        highlighted = true;
        fillRatio = std::clamp(static_cast<float>(status->progress) / static_cast<float>(status->rankSpan), 0.0f, 1.0f);
    }

    // Adds one layer of the column and remembers it in `boxes`; a negative opacity leaves the
    // layer's own value. Raising a centred box by q, half the extra height, keeps its bottom at
    // -95 for every rank, so taller columns grow upwards only.
    const auto box = [this, boxHeight, q](const char* prefix, const char* gradient, float opacity) {
        auto made = gradient ? ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, prefix, kColumnWidth, boxHeight, 16, gradient, 5)
                             : ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, prefix, kColumnWidth, boxHeight, 16, 0);
        if (!made)
            return made;
        made->setPosition(0, q);
        if (opacity >= 0)
            made->updateOpacity(opacity);
        addChild(made.get());
        boxes.push_back(made);
        return made;
    };
    // The layers are added in drawing order: dark ground, gradient, border, then the green fill
    // with its gradient, and the outline last.
    if (auto background = box("popup_box_color", nullptr, -1))
        background->tintToColor(engine::Color3B(55, 55, 55));
    box("popup_box_color", "popup_box_gradient.png", 0.1f);
    box("popup_box_border", nullptr, -1);
    // A claimed column gets the full green fill but not the bright outline, which is kept for the
    // current rank and for ranks waiting to be claimed.
    if (highlighted || claimed) {
        if (auto fill = box("popup_box_color", nullptr, -1)) {
            fill->tintToColor(engine::Color3B(20, 140, 40));
            fill->updateWidthAsProgressBarWithRatio(fillRatio);
        }
        box("popup_box_color", "popup_box_gradient.png", 0.2f);
    }
    if (highlighted)
        if (auto stroke = box("popup_box_stroke", nullptr, -1))
            stroke->tintToColor(engine::Color3B(40, 210, 80));

    // The badge follows the top of the column: its height is 53 for rank 0 and 148 for rank 20 in
    // the normal layout.
    badgeNode = qv_adopt(engine::Node::create());
    badgeNode->setPosition(0, j / 2 + q - 32);
    badgeHomePosition = badgeNode->getPosition();
    addChild(badgeNode.get(), 2);
    auto group = badgeGroup(*info);
    badgeNode->addChild(group.get());
    // A locked badge becomes a black silhouette. Cascading has to be switched on for the children
    // first, since the colour is set on the group and the sprites inside are what is drawn.
    if (locked) {
        QVUtils::setCascadeColorEnabledForAllChildren(group, true);
        group->setColor(engine::Color3B(0, 0, 0));
        badgeNode->addChild(questionMark(engine::Vec2(0, 0), 0.75f).get(), 1);
    }
    auto name = TextContainer::create(info->title, locked ? 3 : 0, 0.3f, false, 188);
    if (name) {
        name->setPosition(0, badgeNode->getPositionY() - 70);
        name->setVisible(!locked);
        addChild(name.get(), 2);
    }
    auto badgeButton = ButtonGraphics::create(1);
    rankButton = ButtonData::create();
    if (badgeButton) {
        badgeButton->setPosition(badgeNode->getPosition());
        addChild(badgeButton.get(), 1);
        rankButton->updateButtonWithSize(engine::Rect(-60, -70, 120, 140), badgeButton, badgeButton->innerNode,
                                         PopupCompetition::kFirstBadgeButton + rank, PopupCompetition::kBadgeKind);
    }

    // A claimed column ends here with its check mark; the reward label and amount below are for
    // ranks still to be claimed or reached.
    if (claimed) {
        auto check = spriteOrEmpty("popup_check_icon.png", engine::Vec2(0, -66));
        check->setScale(0.9f);
        addChild(check.get(), 2);
        return true;
    }
    // A fixed height, independent of j, so the reward lines stand level across the ladder while
    // the badges climb.
    const float textY = -42;
    auto rewardLabel = TextContainer::create(localized("TEXT_ZOMBIE_CARD_SHARE_REWARD"), 3, 0.3f, false, 188);
    if (rewardLabel) {
        rewardLabel->setPosition(0, textY);
        addChild(rewardLabel.get(), 2);
    }
    // The amount is right-aligned to end at -7 and the icon is placed at +7, so the pair stays
    // around the column's centre line however many digits the amount has.
    if (!locked && info->rewardAmount > 0) {
        if (auto amount = TextContainer::create(std::to_string(info->rewardAmount), 0, 0.4f, false, 0, TextContainer::kAlignRight,
                                                TextContainer::kAlignMiddle)) {
            amount->setPosition(-7, textY - 27);
            addChild(amount.get(), 2);
        }
        auto icon = spriteOrEmpty("big_premium_icon.png", engine::Vec2(7, textY - 27));
        icon->setScale(0.3f);
        addChild(icon.get(), 2);
    }
    // The same button record is given a new look, area, id and kind, so a claimable column answers
    // as a claim button (1000 + rank) and no longer as a badge (100 + rank). This must happen
    // before the popup registers the record.
    if (claimable && rewardLabel) {
        rewardLabel->updateText("点击领取");
        rankButton->updateButtonWithSize(engine::Rect(-70, -135, 140, 270), rewardLabel, rewardLabel,
                                         PopupCompetition::kFirstClaimButton + rank, PopupCompetition::kClaimKind);
    }
    if (locked)
        addChild(questionMark(engine::Vec2(0, textY - 25), 0.5f).get(), 2);
    return true;
}

// --- The popup ---

std::shared_ptr<PopupCompetition> PopupCompetition::createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& tutorialLayer)
{
    return qv_engine_allocator<PopupCompetition>::allocWith([&](PopupCompetition& popup) {
        popup.tutorialLayer = tutorialLayer;
        return popup.init();
    });
}

bool PopupCompetition::claimInFlight() { return inFlight(); }

// The ladder hangs down from the mask's origin, which is placed at the top left of the list area.
// That is why the heights inside it are negative and the touch area starts listHeight below the
// mask's position.
bool PopupCompetition::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(880, 636);
    titleString.clear();
    titleImageType = 14;
    challenge_pieces::applyDeviceFit(*this);
    if (!PopupController::init())
        return false;
    const float h = popupSize.height;
    for (int style : {4, 5})
        createBoxedAreaWithType(style, engine::Vec2(0, -100), listWidth, listHeight, -1);

    auto mask = addMaskedContainerWithMaskedRect(engine::Rect(1, -listHeight, listWidth - 1, listHeight + 100));
    if (!mask)
        return false;
    mask->setPosition(-listWidth / 2 + 1, listHeight / 2 - 100);
    contentRoot->addChild(mask.get(), 1);
    ladderContent = popup_pieces::holderSprite();
    mask->addChild(ladderContent.get(), 1);

    // Scrolls sideways only. The content node is what moves, while the mask hosting it stays put
    // and clips it.
    auto info = ScrollInfo::create();
    info->horizontal = true;
    info->vertical = false;
    info->centreSmallContent = false;
    info->snapping = false;
    const engine::Vec2 at = mask->getPosition();
    info->viewSize = engine::Size(listWidth, listHeight);
    info->touchRect = engine::Rect(at.x, at.y - listHeight, listWidth, listHeight);
    info->hostNode = mask;
    info->contentNode = ladderContent;
    info->defaultPosition = ladderContent->getPosition();
    ladderScroll = addScrollControllerWithScrollInfo(info, engine::Size(listWidth, 0));

    const auto status = GameDataForRankInfo::createWithStatus(false);
    // Normally 180 - 400 = -220 inside the mask; the test layout lowers it by 60 to make room for
    // its taller columns.
    const float columnY = 180 - listHeight - (DebugVariables::sharedVariables()->rankListLayout ? 60.0f : 0.0f);
    for (int32_t rank = 0; rank < GameDataForRankInfo::kRankCount; ++rank) {
        auto column = RankItem::createWithRankId(rank);
        if (!column)
            continue;
        column->setPosition(122 + kColumnGap * static_cast<float>(rank), columnY);
        ladderContent->addChild(column.get());
        if (column->reached)
            addButtonData(column->rankButton);
        // The claim code looks columns up in this list by rank, so they are stored in rank order.
        rankItems.push_back(column);
    }
    // Rank 0 is centred at 122 and rank 20 at 4722. With half a column of 114 on each side, the
    // row runs from 8 to 4836, so a width of 4844 leaves a margin of 8 at both ends. Changing the
    // column count or the gap means changing this number too.
    if (ladderScroll)
        ladderScroll->updateContentSize(engine::Size(4844, 0));

    auto points = qv_adopt(engine::Node::create());
    points->setPosition(290, h / 2 - 160);
    contentRoot->addChild(points.get(), 2);
    if (auto plate = NumberBackground::createWithType(8, 1, 100))
        points->addChild(plate.get());
    if (auto caption = challenge_pieces::text(localized("TEXT_PLAYER_TOTAL_RANK_POINTS"), 0, 0.4f, engine::Vec2(0, 34), 200))
        points->addChild(caption.get());
    if (auto total = TextContainer::create(std::to_string(status->score), 0, 0.4f, false, 80, TextContainer::kAlignRight, TextContainer::kAlignMiddle)) {
        total->setPosition(20, 0);
        points->addChild(total.get(), 1);
    }
    auto perfect = spriteOrEmpty("perfect_hunt_icon.png", engine::Vec2(50, 0));
    perfect->setScale(0.85f);
    points->addChild(perfect.get(), 1);

    progressNode = qv_adopt(engine::Node::create());
    progressNode->setPosition(0, h / 2 - 170);
    contentRoot->addChild(progressNode.get(), 2);
    auto bar = RankProgressBar::create();
    if (bar) {
        progressNode->addChild(bar.get());
        bar->updateStatus(false);
    }
    // With the top rank complete there is no further progress to show, so the bar gives way to the
    // badge and title of the current rank.
    if (status->topRankComplete) {
        if (bar)
            bar->setVisible(false);
        progressNode->setPosition(0, h / 2 - 154);
        const auto current = GameDataForRankInfo::createWithRankId(status->rankId);
        auto group = badgeGroup(*current);
        group->setPosition(-120, 4);
        group->setScale(0.8f);
        progressNode->addChild(group.get());
        if (auto name = TextContainer::create(current->title, 5, 0.6f, false, 200, TextContainer::kAlignLeft, TextContainer::kAlignMiddle)) {
            name->setPosition(group->getPositionX() + 60, 0);
            progressNode->addChild(name.get());
        }
    }

    // The helper returns the box already attached to a parent. It is moved under contentRoot, and
    // the retain keeps it alive while it has no parent.
    if (auto reason = createBoxedAreaWithType(1, engine::Vec2(0, -listHeight / 2 - 70), listWidth - 50, 40, -1)) {
        reason->retain();
        reason->removeFromParent();
        contentRoot->addChild(reason.get(), 1);
        reason->release();
        if (auto text = challenge_pieces::text(localized("TEXT_FACEBOOK_REASON_TO_CONNECT"), 3, 0.38f, reason->getPosition(), 600))
            contentRoot->addChild(text.get(), 2);
    }
    return true;
}

void PopupCompetition::animateInComplete()
{
    PopupController::animateInComplete();
    challenge_pieces::showTutorialOnce(tutorialLayer, 'Z', 27);
}

// Hands a touch from a badge to the ladder, so that a swipe can start anywhere on a column. Ids
// 100 to 120 are the 21 badges; other buttons keep their touch.
void PopupCompetition::touchMovedVirtual(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (!touchPoint || !touchPoint->buttonData)
        return;
    const int32_t id = touchPoint->buttonData->buttonId;
    if (id < kFirstBadgeButton || id > kFirstBadgeButton + 20)
        return;
    // Up to 30 units of movement still count as a press, which tolerates an unsteady finger.
    if (touchPoint->startPoint.distance(touchPoint->currentPoint) <= 30)
        return;
    // A drag that began on a badge scrolls the ladder instead of pressing the badge.
    touchPoint->buttonData->showReleaseAnimation();
    // The touch lets go of the button only after the release animation was started through it;
    // from here on lifting the finger has no button to click.
    touchPoint->buttonData.reset();
    if (ladderScroll && !ladderScroll->hasTouchPoint() && scrollAreaAtTouchPosition(touchPoint->currentPoint) == ladderScroll)
        setScrollControllerActive(touchPoint, ladderScroll);
}

// Sends one claim at a time. A tap is dropped while a request is pending, whether from this popup
// or an earlier one, and when the title is already recorded.
void PopupCompetition::buttonClicked(int32_t, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>& button)
{
    if (!button || button->buttonKind != kClaimKind || inFlight() || pendingClaim)
        return;
    // Turns the button id back into a rank: 1007 is rank 7.
    const int32_t rank = button->buttonId - kFirstClaimButton;
    if (rank < 0 || rank >= static_cast<int32_t>(rankItems.size()) || GameDataNew::sharedData()->checkdesignationFinish(rank))
        return;
    pendingClaim = button;
    inFlight() = true;
    disPlayLoader(1);
    disableButtons();
    // The reply can arrive after the popup is gone, so the callback holds only a weak reference
    // and doesn't keep the popup alive.
    qv_weak<PopupController> weak = weakSelf();
    NetDataMgr::getInstance()->designationFinish(
        rank,
        [weak, rank](const ErrorNetMsg& outcome) {
            // The shared flag and the loader are cleared before the popup is looked at. Otherwise
            // a popup closed during the request would leave every later claim blocked.
            inFlight() = false;
            disPlayLoader(0);
            auto held = std::static_pointer_cast<PopupCompetition>(weak.lock());
            if (!held || held->closing || !held->getParent())
                return;
            // Undoes the lock for success and failure alike. After a failure the column is left as
            // it was, so the player can tap again.
            held->enableButtons();
            held->pendingClaim.reset();
            if (outcome.kind != 0) {
                displayTipsMsg(outcome.message);
                return;
            }
            // The claim button's label goes with the old column: its record must not stay hit-testable.
            held->removeButtonWithId(kFirstClaimButton + rank);
            // The rebuild asks for the recorded titles again, which is what decides between the
            // claim label and the check mark.
            if (rank < static_cast<int32_t>(held->rankItems.size()) && held->rankItems[static_cast<std::size_t>(rank)])
                held->rankItems[static_cast<std::size_t>(rank)]->initWithRankId(-1);
            QVUtils::dispatchCustomEvent(held->eventName("CASH_AMOUNT_UPDATED"), held.get());
        },
        false);
}
