/*
 * Builds a rank bar once in init and afterwards changes only its number, icon, badge, title and
 * fill. updateStatus takes the amounts from a GameDataForRankInfo record or adds one to those
 * held; like the other amount setters it goes through updateProgressBar, which hands a ratio to a
 * ProgressBarController child. Layering rests on z values: dark track -2, fill 0, shine 1, badge
 * and number 2. RankProgressButton stands apart and reads a record once, while it is built.
 */
#include "module/ui/RankProgressBar.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ProgressBarController.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

namespace {

// Both badge sprites start with this frame, since they are made before updateStatus has read a
// record.
constexpr const char* kEmptyFrame = "empty_general_hud.png";
constexpr engine::Color3B kFillColor{30, 180, 60};
constexpr ButtonGraphicTypes kRankButtonLook = 136;

std::shared_ptr<engine::Sprite> barPiece(const char* frame, const engine::Vec2& position, const engine::Vec2& anchor)
{
    return QVUtils::createSprite(frame, position, 1.0f, anchor);
}

/// The record's badge background and badge, each shown from its frame when the cache has it.
void showBadge(engine::Sprite* back, engine::Sprite* badge, const GameDataForRankInfo& record)
{
    VorbelUtil::changeFrameForSprite(back, record.badgeFrameFile);
    VorbelUtil::changeFrameForSprite(badge, record.badgeFile);
}

} // namespace

std::shared_ptr<RankProgressBar> RankProgressBar::create()
{
    return qv_engine_allocator<RankProgressBar>::allocWith([](RankProgressBar& bar) { return bar.init(); });
}

void RankProgressBar::addTrack()
{
    const float x0 = barOffsetX, L = barLength;
    const struct {
        const char* end;
        const char* piece;
        int z;
        bool dark;
    } layers[] = {{"rank_progressbar_end.png", "rank_progressbar_piece.png", -2, true},
                  {"rank_progressbar_shine_end.png", "rank_progressbar_shine_piece.png", 1, false}};
    for (const auto& layer : layers) {
        // With x0 20 and L 280 the left end's right edge lies at -106, and the middle, scaled by
        // 252 / 10 = 25.2 for a piece 10 points wide, reaches from there to 146. The right end is
        // anchored at its right edge too, so the scale of -1 flips it outwards from 146.
        auto left = barPiece(layer.end, engine::Vec2(x0 - L / 2 + 14, 0), engine::Vec2(1, 0.5f));
        auto middle = barPiece(layer.piece, engine::Vec2(x0, 0), engine::Vec2(0.5f, 0.5f));
        auto right = barPiece(layer.end, engine::Vec2(x0 + L / 2 - 14, 0), engine::Vec2(1, 0.5f));
        if (middle)
            middle->setScaleX((L - 28) / 10);
        if (right)
            right->setScaleX(-1);
        for (const auto& sprite : {left, middle, right}) {
            if (!sprite)
                continue;
            if (layer.dark) {
                sprite->setColor(engine::Color3B(0, 0, 0));
                sprite->setOpacity(76);
            }
            addChild(sprite.get(), layer.z);
        }
    }
}

void RankProgressBar::addFill()
{
    const float x0 = barOffsetX, L = barLength;
    // The controller lays its pieces out from -L/2 to L/2, so this node carries the bar's offset
    // for them.
    fillNode = qv_adopt(engine::Node::create());
    fillNode->setAnchorPoint(engine::Vec2(0, 0));
    fillNode->setPosition(x0, 0);
    addChild(fillNode.get(), 0);
    // Scaling leaves the anchor point in place: the middle grows rightwards from its left edge,
    // and the right cap flips about the same point the left cap uses. The indices below rely on
    // this order.
    fillSprites = {barPiece("rank_progressbar_end.png", engine::Vec2(), engine::Vec2(0.375f, 0.5f)),
                   barPiece("rank_progressbar_end.png", engine::Vec2(), engine::Vec2(0.375f, 0.5f)),
                   barPiece("rank_progressbar_piece.png", engine::Vec2(), engine::Vec2(0, 0.5f))};
    for (const auto& sprite : fillSprites) {
        if (!sprite)
            continue;
        sprite->setColor(kFillColor);
        fillNode->addChild(sprite.get());
    }
    auto info = ProgressBarInfo::create();
    info->capWidth = 12.5f;
    info->pieceWidth = 10.0f;
    info->maxWidth = L;
    info->leftCapSprite = fillSprites[0];
    info->rightCapSprite = fillSprites[1];
    info->middleSprite = fillSprites[2];
    fillController = ProgressBarController::createWithProgressBarInfo(info);
    if (fillController) {
        // As a child the controller joins the scene, which its update and tween need. The call
        // after it brings the sprites, all made at the origin at full size, into the empty layout.
        addChild(fillController);
        fillController->updateBarWidthInstantlyWithRatio(0.0f);
    }
}

void RankProgressBar::addBadgeNumberAndTitle()
{
    const float x0 = barOffsetX, L = barLength;
    badgeNode = qv_adopt(engine::Node::create());
    badgeNode->setScale(0.7f);
    // 15 points left of where the fill begins: -140 + 20 - 15 = -135.
    badgeNode->setPosition(-L / 2 + x0 - 15, 0);
    addChild(badgeNode.get(), 2);
    badgeBackSprite = QVUtils::createSprite(kEmptyFrame);
    badgeSprite = QVUtils::createSprite(kEmptyFrame);
    for (const auto& sprite : {badgeBackSprite, badgeSprite})
        if (sprite)
            badgeNode->addChild(sprite.get());

    numberLabel = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", ""));
    if (numberLabel) {
        numberLabel->setAnchorPoint(engine::Vec2(0.5f, 0.46f));
        numberLabel->setScale(numberScale);
        numberLabel->setPosition(0, -1);
        addChild(numberLabel.get(), 2);
    }
    perfectHuntIcon = QVUtils::createSprite("perfect_hunt_icon.png");
    if (perfectHuntIcon) {
        perfectHuntIcon->setScale(iconBaseScale);
        addChild(perfectHuntIcon);
    }
    titleText = TextContainer::create("", 0, 0.5f, false, L);
    if (titleText) {
        titleText->setPosition(0, barHeight / 2 + 18);
        addChild(titleText);
    }
}

// The steps read barLength and barOffsetX while building, so a later change to those fields moves
// nothing already made.
bool RankProgressBar::init()
{
    if (!engine::Node::init())
        return false;
    addTrack();
    addFill();
    addBadgeNumberAndTitle();
    return true;
}

void RankProgressBar::updateStatus(bool oneMore)
{
    bool instant = false;
    // No record is read on this path: 4 of 10 becomes 5 of 10, while maxAmount and topRankReached
    // stay.
    if (rankRecord && oneMore) {
        totalAmount = rankRecord->score + 1;
        currentAmount += 1;
    } else {
        // Also taken with the flag set while no record is held. If none comes back, the return
        // leaves the amounts, the drawing and shownOnce as they were.
        std::shared_ptr<GameDataForRankInfo> fresh = GameDataForRankInfo::createWithStatus(oneMore);
        if (!fresh)
            return;
        rankRecord = fresh;
        topRankReached = fresh->topRankComplete;
        totalAmount = fresh->score;
        currentAmount = fresh->progress;
        maxAmount = fresh->rankSpan;
        instant = !shownOnce;
    }
    updateProgressBar(instant);
    if (rankRecord) {
        showBadge(badgeBackSprite.get(), badgeSprite.get(), *rankRecord);
        if (titleText)
            titleText->updateText(rankRecord->titleOneLine);
    }
    shownOnce = true;
}

void RankProgressBar::updateProgressBar(bool instant)
{
    if (numberLabel) {
        // The text is set first because the icon is placed by the label's width. Content size
        // leaves out the label's own scale, hence the factor: 100 points at 0.9 put the icon 45 +
        // 24 = 69 right of the label's centre.
        numberLabel->setString(topRankReached ? QVUtils::sprintf("%d", totalAmount)
                                              : QVUtils::sprintf("%d/%d", currentAmount, maxAmount));
        if (perfectHuntIcon)
            perfectHuntIcon->setPosition(
                numberLabel->getPositionX() + numberLabel->getContentSize().width * numberScale / 2 + 24, 0);
    }
    // A zero span counts as full, which also avoids dividing by zero. A count above the maximum is
    // clamped by the controller.
    const float ratio =
        topRankReached || maxAmount == 0 ? 1.0f : static_cast<float>(currentAmount) / static_cast<float>(maxAmount);
    if (!fillController)
        return;
    if (instant) {
        fillController->updateBarWidthInstantlyWithRatio(ratio);
    } else {
        fillController->tweenBarToWidthWithRatio(ratio, 0.2f);
        bouncePerfectHuntIcon();
    }
}

void RankProgressBar::updateCurrentAmount(int amount) { updateCurrentAmount(amount, maxAmount, false); }

// Leaves rankRecord alone, so the next fresh record read by updateStatus replaces these amounts.
void RankProgressBar::updateCurrentAmount(int amount, int maximum, bool instant)
{
    currentAmount = amount;
    maxAmount = maximum;
    updateProgressBar(instant);
}

void RankProgressBar::updateMaxAmount(int maximum)
{
    maxAmount = maximum;
    updateProgressBar(false);
}

void RankProgressBar::bouncePerfectHuntIcon()
{
    if (!perfectHuntIcon)
        return;
    // Both scale targets are absolute, so repeated bounces do not add up: 0.8 rises to 0.96 and
    // returns.
    perfectHuntIcon->setScale(iconBaseScale);
    perfectHuntIcon->runAction(
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.2f * iconBaseScale)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.2f, iconBaseScale))));
}

std::shared_ptr<RankProgressButton> RankProgressButton::create()
{
    return qv_engine_allocator<RankProgressButton>::allocWith([](RankProgressButton& button) { return button.init(); });
}

bool RankProgressButton::init()
{
    if (!engine::Node::init())
        return false;
    button = ButtonGraphics::create(kRankButtonLook);
    if (!button)
        return false;
    addChild(button);
    std::shared_ptr<GameDataForRankInfo> record = GameDataForRankInfo::createWithStatus(false);
    badgeHolder = qv_adopt(engine::Node::create());
    badgeHolder->setScale(0.5f);
    button->iconNode->addChild(badgeHolder.get());
    // Without a record the button is still made, just with an empty holder. The background goes in
    // before the badge so that it lies underneath.
    if (record) {
        for (const std::string& frame : {record->badgeFrameFile, record->badgeFile})
            if (std::shared_ptr<engine::Sprite> sprite = QVUtils::createSprite(frame))
                badgeHolder->addChild(sprite.get());
    }
    return true;
}
