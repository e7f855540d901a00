/*
 * Builds and runs a prize board: a watched video draws a cell by weight at once, then a chain of
 * delayed steps walks the highlight round the ring until it slows and lands on that cell, where
 * the prize is granted. The drawn cell doubles as an index into the shuffled prize list, so the
 * list must keep its order once the icons are placed. A video that starts a spin also counts
 * toward a second award, whose kind, amount and progress live in the shared FyberHelper and
 * outlast the popup. Callbacks hold the popup weakly, because it may be gone when they run.
 */
#include "module/popups/rewards/PopupLucky.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/PlayerDataServer.h"
#include "module/guide/TutorialBubble.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Must equal the number of positions in cellPositions(), which init() and updateLucky() index
// without a bounds check.
constexpr int kCells = 12;
constexpr const engine::Color3B kYellow{255, 228, 0};
// How far the amount text sits below the centre of its cell: for cell 0 at (13, 156) the text goes
// to (13, 121).
constexpr float kCellNumberDrop = 35;

} // namespace

std::shared_ptr<PopupLucky> PopupLucky::create()
{
    return qv_engine_allocator<PopupLucky>::allocWith([](PopupLucky& popup) { return popup.init(); });
}

int32_t PopupLucky::getZombieChipIdBySubType(int32_t subType)
{
    return QVStoreData::zombieChipIdBySubType(subType);
}

// The outer ring of a 4 by 4 grid with a spacing of 100, in the board's own coordinates: right
// along the top, down, left along the bottom and up again. Cell 11 at (13, 56) is next to cell 0
// at (13, 156), so the step from 11 back to 0 looks like any other.
const std::vector<engine::Vec2>& PopupLucky::cellPositions()
{
    static const std::vector<engine::Vec2> cells{{13, 156},  {113, 156},  {213, 156}, {313, 156}, {313, 56},  {313, -44},
                                                 {313, -144}, {213, -144}, {113, -144}, {13, -144}, {13, -44}, {13, 56}};
    return cells;
}

void PopupLucky::loadLuckydata()
{
    rewards::loadWeightedTable("luckyPackage.csv", "SubType", false, luckyList);
}

bool PopupLucky::init()
{
    loadLuckydata();
    popupType = kPopupType;
    popupSize = engine::Size(910, 640);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(18);
    const TextManager* texts = TextManager::sharedManager();

    // The middle of the ring is (163, 6) on the board, so this offset brings it to (-237, -14),
    // the point given to the first boxed area. Moving one means moving the other.
    board = popup_pieces::holderSprite(engine::Vec2(-400, -20));
    contentRoot->addChild(board.get(), 1);
    createBoxedAreaWithType(4, engine::Vec2(-237, -14), 420, 420, -1);
    createBoxedAreaWithType(5, engine::Vec2(200, 110), 400, 220, -1);
    if (auto bubble = TutorialBubble::createWithType(static_cast<BubbleTypes>(2))) {
        bubble->updateTitleText("", texts->localizedStringForKey("TEXT_LUCKY_ABOUT"));
        bubble->setPosition(200, 150);
        // The bubble's sprite passes no colour on to its texts, so the body text takes it itself.
        if (bubble->textHolder && bubble->textHolder->getChildrenCount() > 0)
            if (auto* about = dynamic_cast<TextContainer*>(bubble->textHolder->getChildren().front()))
                about->updateColor(engine::Color3B(241, 196, 94));
        contentRoot->addChild(bubble.get(), 2);
    }
    if (auto zombie = QVUtils::createSprite("zombie_lucky.png", engine::Vec2(360, 40)))
        contentRoot->addChild(zombie.get(), 2);

    spinButton = createButtonWithType(131, kSpinButtonId);
    if (spinButton) {
        spinButton->setPosition(150, 30);
        spinButton->updateText("");
        if (auto button = buttonWithId(kSpinButtonId))
            button->highlightButton();
        coolDownLabel = TextContainer::create("", 11, 0.4f, false, 200);
        playsLabel = TextContainer::create("", 11, 0.4f, false, 200);
        for (const auto& label : {coolDownLabel, playsLabel})
            if (label) {
                label->updateColor(kYellow);
                spinButton->addChild(label.get(), 5);
            }
        if (coolDownLabel)
            coolDownLabel->setPosition(0, 80);
        if (playsLabel)
            playsLabel->setPosition(0, -80);
    }
    refreshPlaysLabel();

    for (int i = 0; i < kCells; ++i)
        if (auto cell = QVUtils::createSprite("back_lucky_1.png", cellPositions()[static_cast<std::size_t>(i)]))
            board->addChild(cell.get(), 0);
    // The z-orders stack each cell as back 0, glow 1, highlight 2, icon 3 and amount 4, so neither
    // marker covers the prize. The glow turns once in 6 seconds even while hidden; a stop just
    // moves and shows it.
    glow = popup_pieces::spriteOrEmpty("glow_lucky.png", cellPositions()[0]);
    glow->setVisible(false);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    board->addChild(glow.get(), 1);
    highlight = popup_pieces::spriteOrEmpty("back_lucky_2.png", cellPositions()[0]);
    highlight->setVisible(false);
    board->addChild(highlight.get(), 2);

    // Shuffled once per opening, before the icons are placed: entry i is drawn in cell i, and
    // targetCell later picks both the cell and the entry. A table with fewer than twelve entries
    // leaves the last cells bare, which is why the grants check targetCell against the list size.
    VorbelMathUtil::shuffleArray(luckyList.entries);
    for (int i = 0; i < kCells && i < static_cast<int>(luckyList.entries.size()); ++i) {
        const rewards::RewardEntry& entry = luckyList.entries[static_cast<std::size_t>(i)];
        const engine::Vec2 at = cellPositions()[static_cast<std::size_t>(i)];
        if (auto icon = QVUtils::createSprite(entry->icon, at, entry->iconScale))
            board->addChild(icon.get(), 3);
        if (auto amount = TextContainer::create(std::to_string(entry->num), 11, 0.35f, false, 90)) {
            amount->setPosition(at.x, at.y - kCellNumberDrop);
            board->addChild(amount.get(), 4);
        }
    }

    awardButton = createButtonWithType(221, kAwardButtonId);
    if (awardButton) {
        awardButton->setPosition(200, -230);
        // The bar's left edge in the button's coordinates: -173.5 - 60 = -233.5, with the right
        // edge at 113.5, clear of the award icon at 200. updateVideoAwardProgressBar() repeats
        // this sum, so change both together.
        const float left = -kBarWidth / 2 - 60;
        if (auto back = QVUtils::createSprite("progress_bar_bg.png", engine::Vec2(left + kBarWidth / 2, -20)))
            awardButton->addChild(back.get(), 1);
        barFill = popup_pieces::spriteOrEmpty("progress_bar_fill.png", engine::Vec2(left + kBarWidth / 2, -20));
        barFill->setColor(engine::Color3B(78, 204, 58));
        awardButton->addChild(barFill.get(), 2);
        barRightEnd = popup_pieces::spriteOrEmpty("progress_bar_fill_end.png", engine::Vec2(left + kBarWidth, -20));
        barRightEnd->setColor(engine::Color3B(78, 204, 58));
        awardButton->addChild(barRightEnd.get(), 2);
        progressLabel = TextContainer::create("", 11, 0.35f, false, 200);
        awardDescription = TextContainer::create("", 0, 0.35f, false, 340);
        awardAmountLabel = TextContainer::create("", 11, 0.4f, false, 100);
        if (progressLabel) {
            progressLabel->setPosition(left + kBarWidth / 2, -20);
            awardButton->addChild(progressLabel.get(), 3);
        }
        if (awardDescription) {
            awardDescription->setPosition(left + kBarWidth / 2, 20);
            awardButton->addChild(awardDescription.get(), 3);
        }
        awardIcon = popup_pieces::spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(200, 0));
        awardButton->addChild(awardIcon.get(), 3);
        if (awardAmountLabel) {
            awardAmountLabel->setPosition(200, -30);
            awardButton->addChild(awardAmountLabel.get(), 4);
        }
    }

    // Runs after the award widgets exist, since a fresh draw writes to them and skips those that
    // are null.
    loadVideoAwardData();
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    // An award left pending by an earlier popup is not drawn again, so the widgets are filled here
    // from the shared fields in either case.
    auto pending = std::make_shared<QVStoreData>();
    pending->type = videos->videoAwardStoreType;
    pending->subType = videos->videoAwardSubType;
    pending->num = videos->videoAwardAmount;
    pending->initProductName(pending->type, pending->subType);
    initVideoAwardWithQVStoreData(pending);
    updateVideoAwardProgressBar();
    return true;
}

// A stored kind of -1 means that no award is pending, as claimVideoAward() leaves it when the
// answer arrives after the popup has gone.
void PopupLucky::loadVideoAwardData()
{
    rewards::loadWeightedTable("videoAward.csv", "SubType", false, videoAwardList);
    const int32_t kind = FyberHelper::sharedHelper()->videoAwardStoreType;
    // A coin-kind award of 0 does not stay pending: every opening draws afresh.
    if (kind == -1 || kind == 0)
        randomVideoAward();
}

// Stores the drawn award in the shared helper first and then shows it. A negative pick leaves the
// stored award and the widgets as they were; the save still runs, and finishVideoAwardClaim()
// relies on it to store the progress it has just reset.
void PopupLucky::randomVideoAward()
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    const int picked = rewards::remainderPick(videoAwardList.entries, videoAwardList.totalWeight, engine::random01());
    if (picked >= 0) {
        const rewards::RewardEntry& entry = videoAwardList.entries[static_cast<std::size_t>(picked)];
        videos->videoAwardStoreType = entry->type;
        videos->videoAwardSubType = entry->subType;
        videos->videoAwardAmount = entry->num;
        initVideoAwardWithQVStoreData(entry);
        updateVideoAwardProgressBar();
    }
    videos->saveAdData();
}

void PopupLucky::initVideoAwardWithQVStoreData(const rewards::RewardEntry& entry)
{
    if (awardIcon) {
        VorbelUtil::changeFrameForSprite(awardIcon.get(), entry->icon);
        awardIcon->setScale(entry->iconScale);
    }
    // A char, not a one-letter string: GCC 12 at -O3 takes "x" + string for an overlapping copy.
    if (awardAmountLabel)
        awardAmountLabel->updateText('x' + std::to_string(entry->num));
    if (awardDescription)
        awardDescription->updateText(rewards::localizedFormat(
            "TEXT_VIDEO_AWARD_DESC", "ds", {FyberHelper::sharedHelper()->videoAwardProgressMax, std::string(" ")}));
}

void PopupLucky::updateVideoAwardProgressBar()
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    // Keeps the division below defined when the maximum is 0.
    const int32_t target = std::max(1, videos->videoAwardProgressMax);
    const float p = static_cast<float>(videos->videoAwardProgress) / static_cast<float>(target);
    const float left = -kBarWidth / 2 - 60;
    if (barFill) {
        // The fill is scaled about its centre, so it is also shifted by half its filled length to
        // hold its left end at left + 14. With p = 0.5 the inner length 319 gives a scale of 31.9
        // and an x of -233.5 + 14 + 79.75 = -139.75.
        barFill->setScaleX((kBarWidth - 28) / 5 * p);
        barFill->setPositionX(left + 14 + (kBarWidth - 28) * p / 2);
    }
    // The cap follows the right end of the fill: -219.5 at p = 0, -60 at p = 0.5 and 99.5 at p =
    // 1.
    if (barRightEnd)
        barRightEnd->setPositionX(left + kBarWidth / 2 + (p - 0.5f) * (kBarWidth - 28));
    if (progressLabel)
        progressLabel->updateText(std::to_string(videos->videoAwardProgress) + "/" + std::to_string(videos->videoAwardProgressMax));
    if (awardButton)
        awardButton->updateBgColor(videos->videoAwardProgress == videos->videoAwardProgressMax ? ButtonGraphics::highlightColor()
                                                                                            : engine::Color3B(0, 0, 0));
}

// Shows the plays left today, not those used: with a limit of 10 and 3 views it reads "7/10".
void PopupLucky::refreshPlaysLabel()
{
    if (!playsLabel)
        return;
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    const int32_t limit = videos->dailyLimit(VideoPlacementLuckyDraw);
    playsLabel->updateText(std::to_string(limit - videos->viewsToday(VideoPlacementLuckyDraw)) + "/" + std::to_string(limit));
}

void PopupLucky::buttonClicked(int32_t buttonId)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    if (buttonId == kSpinButtonId) {
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        if (spinning || !videos->canPlayAdWithPlacementId(VideoPlacementLuckyDraw))
            return;
        // The video may end after the popup is gone; the weak pointer then makes its end a no-op
        // here.
        qv_weak<PopupLucky> self = weakSelf<PopupLucky>();
        videos->playAdWithPlacementId(VideoPlacementLuckyDraw, [self](qv::FyberEndType endType) {
            if (auto popup = self.lock())
                popup->spinVideoEnded(endType);
        });
        refreshPlaysLabel();
    } else if (buttonId == kAwardButtonId) {
        claimVideoAward();
    }
}

// Draws the prize before the highlight moves, so animateOut() can pay it at any point of the spin.
// cursorCell is not reset: the highlight sets off from where the last spin left it.
void PopupLucky::spinVideoEnded(int endType)
{
    // A spin at a time: the spin button takes no video while one runs.
    if (endType != 1 || closing || spinning)
        return;
    laps = 0;
    stepDelay = 0.05f;
    glow->setVisible(false);
    targetCell = rewards::intervalPick(luckyList.entries, kCells, luckyList.totalWeight, engine::random01(), targetCell);
    spinning = true;
    prizeGranted = false;
    // Called directly for the first step, which puts the highlight on its starting cell before it
    // is shown. stepDelay is still 0.05, so the spin cannot stop here even if the cursor is
    // already on the target.
    updateLucky();
    highlight->setVisible(true);
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    // The cap matters because the button colour and claimVideoAward() test progress for equality
    // with the maximum.
    if (videos->videoAwardProgress < videos->videoAwardProgressMax)
        videos->videoAwardProgress += 1;
    if (videos->videoAwardProgress == videos->videoAwardProgressMax && awardButton)
        awardButton->showEnabledState();
    updateVideoAwardProgressBar();
    videos->saveAdData();
}

// Each call shows the current cell, then either stops or advances the cursor and schedules itself
// again. From the second wrap past cell 11 on, each step adds 0.05 s to the delay. Starting at
// cell 0, the cursor is back there after 24 steps with a delay of 0.10, and at cell 9 the delay is
// 0.55. Target 9 therefore stops at once, while target 3 is passed and reached one lap later at
// 0.85.
void PopupLucky::updateLucky()
{
    const auto& cells = cellPositions();
    highlight->setPosition(cells[static_cast<std::size_t>(cursorCell)]);
    if (stepDelay > 0.5f && cursorCell == targetCell) {
        spinning = false;
        glow->setPosition(cells[static_cast<std::size_t>(targetCell)]);
        glow->setVisible(true);
        if (targetCell < static_cast<int>(luckyList.entries.size())) {
            const rewards::RewardEntry& prize = luckyList.entries[static_cast<std::size_t>(targetCell)];
            couldGatherRes(prize->icon);
            grantPrize(prize);
        }
        return;
    }
    cursorCell += 1;
    qv_weak<PopupLucky> self = weakSelf<PopupLucky>();
    // Uses the delay as it stands now; the increase below applies from the next step.
    runAction(engine::Sequence::create(engine::DelayTime::create(stepDelay), engine::CallFunc::create([self] {
        if (auto popup = self.lock())
            popup->updateLucky();
    })));
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("item_arrive_01.aifc", 1.0f);
    // The cursor must be wrapped before the next call uses it as an index.
    if (cursorCell >= kCells) {
        cursorCell = 0;
        laps += 1;
    }
    if (laps >= 2)
        stepDelay = static_cast<float>(static_cast<double>(stepDelay) + 0.05);
    refreshPlaysLabel();
}

// Reached from the last step and from animateOut(). A step already scheduled can still run during
// the close, so the flag is set before anything is paid and a second call returns at once.
void PopupLucky::grantPrize(const rewards::RewardEntry& prize)
{
    if (prizeGranted)
        return;
    prizeGranted = true;
    GameDataNew::sharedData()->getProduct(*prize, 1);
    // A prize the video paid for is sent now, not with the periodic send a closed game would miss.
    PlayerDataServer::sendGrantNow();
    qv_weak<PopupLucky> self = weakSelf<PopupLucky>();
    // A failure is shown even when the popup is gone; the counters are refreshed only if it is
    // still there.
    const auto answered = [self](const ErrorNetMsg& outcome) {
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            return;
        }
        if (auto popup = self.lock())
            QVUtils::dispatchCustomEvent(popup->eventName("CASH_AMOUNT_UPDATED"), popup.get());
    };
    // Types 7 and 9 wait for the server's answer before the counters are told to refresh; other
    // types do so at once.
    if (prize->type == 7)
        NetDataMgr::getInstance()->pieceGet(getZombieChipIdBySubType(prize->subType), prize->num, answered);
    else if (prize->type == 9)
        rewards::grantPremium(prize->num, rewards::kinds::kLucky, answered);
    else
        dispatchPopupEvent("CASH_AMOUNT_UPDATED");
}

// The base call comes last, because the test needs closing as it was before this close began.
void PopupLucky::animateOut()
{
    if (!closing && spinning && !prizeGranted && targetCell < static_cast<int>(luckyList.entries.size())) {
        // The video was watched: the drawn prize is the player's even when the board closes mid-spin.
        spinning = false;
        grantPrize(luckyList.entries[static_cast<std::size_t>(targetCell)]);
    }
    PopupController::animateOut();
}

void PopupLucky::claimVideoAward()
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    if (inputDisabled || videos->videoAwardProgress != videos->videoAwardProgressMax)
        return;
    // A separate copy, kept alive by the callback, so the claim finishes with the award it began
    // with whatever the shared fields hold by then.
    auto award = std::make_shared<QVStoreData>();
    award->type = videos->videoAwardStoreType;
    award->subType = videos->videoAwardSubType;
    award->num = videos->videoAwardAmount;
    award->initProductName(award->type, award->subType);
    if (award->type == 7 || award->type == 9) {
        // Server-granted kinds finish only on the server's yes; a refusal leaves the award claimable.
        qv_weak<PopupLucky> self = weakSelf<PopupLucky>();
        // Stays in force until the answer comes, whether yes or no, so that a second tap does not
        // send the same claim again.
        disableButtons();
        const auto answered = [self, award](const ErrorNetMsg& outcome) {
            auto popup = self.lock();
            if (popup)
                popup->enableButtons();
            if (outcome.kind != 0) {
                displayTipsMsg(outcome.message);
                return;
            }
            if (popup) {
                popup->finishVideoAwardClaim(award);
                return;
            }
            // Paid after the board closed: the award is spent all the same, and the next board draws a new one.
            const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
            videos->videoAwardProgress = 0;
            videos->videoAwardStoreType = -1;
            videos->saveAdData();
            PlayerDataServer::sendGrantNow();
        };
        if (award->type == 7)
            NetDataMgr::getInstance()->pieceGet(getZombieChipIdBySubType(award->subType), award->num, answered);
        else
            rewards::grantPremium(award->num, rewards::kinds::kVideoAward, answered);
        return;
    }
    GameDataNew::sharedData()->getProduct(*award, 1);
    finishVideoAwardClaim(award);
}

// Progress must be zeroed before randomVideoAward(), whose save stores it together with the new
// award. The icon flight starts from the award passed in, since the shared fields are about to
// change.
void PopupLucky::finishVideoAwardClaim(const rewards::RewardEntry& award)
{
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    if (awardIcon)
        couldGatherRes(award->icon, convertToNodeSpace(awardIcon->convertToWorldSpaceAR(engine::Vec2(0, 0))));
    FyberHelper::sharedHelper()->videoAwardProgress = 0;
    randomVideoAward();
    // Needed even though a successful draw has already refreshed the bar: a draw that picks
    // nothing does not.
    updateVideoAwardProgressBar();
    // The award and its spent progress go together: a restart must not offer it again.
    PlayerDataServer::sendGrantNow();
}

// Cell positions belong to the board, so the point goes through world space into the popup's own
// space, where the flight starts.
void PopupLucky::couldGatherRes(const std::string& frame)
{
    const engine::Vec2 cell = board->convertToWorldSpace(cellPositions()[static_cast<std::size_t>(targetCell)]);
    couldGatherRes(frame, convertToNodeSpace(cell));
}

void PopupLucky::couldGatherRes(const std::string& frame, const engine::Vec2& point)
{
    rewards::flyToCounters(*this, frame, point, 0.02f, 1.0f, false);
}

// Polls the video's availability on each update, so the button follows a cooldown running out
// without any event.
void PopupLucky::update(float dt)
{
    PopupController::update(dt);
    if (!spinButton)
        return;
    int32_t secondsLeft = 0;
    const bool playable = FyberHelper::sharedHelper()->canPlayAdWithPlacementId(VideoPlacementLuckyDraw, &secondsLeft);
    const std::shared_ptr<ButtonData> button = buttonWithId(kSpinButtonId);
    if (playable) {
        spinButton->showEnabledState();
        // The highlight is started or stopped only on a change of state, not again on each update.
        if (button && !button->isHighlighted())
            button->highlightButton();
        if (coolDownLabel)
            coolDownLabel->setVisible(false);
        return;
    }
    spinButton->showDisabledState();
    if (button && button->isHighlighted())
        button->stopHighlightingButton();
    if (!coolDownLabel)
        return;
    // A video can be unavailable with no wait to show, and then the label is hidden instead of
    // reading zero.
    if (secondsLeft >= 1) {
        coolDownLabel->updateText(TimerController::formatTime(secondsLeft, 6));
        coolDownLabel->setVisible(true);
    } else {
        coolDownLabel->setVisible(false);
    }
}
