/*
 * Draws one bar with icon, fill and amount for four uses: zombies killed, boss health, homeland
 * durability and a daily challenge. The create methods set the flags, size and known amounts
 * before init, because init picks widths, pictures and child nodes from them. Amount changes pass
 * through updateProgressBar, which writes the text and moves the fill. update counts down the boss
 * and wave timers, and for a challenge it polls the shared item and redraws when score or status
 * has changed. The bar also plays the perfect-hunt animation and records timed boss kills.
 */
#include "module/ui/GameplayProgressBar.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ProgressBarController.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/TextContainer.h"
#include "module/util/TimerController.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// kChanged is drawn like kNew. kCanceled has no case of its own in updateChallengeAppearance, so
// there its pieces stay hidden unless the bar has size 2.
enum ChallengeStatus { kNew = 0, kChanged = 1, kSuccess = 2, kFailed = 3, kInProgress = 4, kCanceled = 5 };

std::shared_ptr<engine::Sprite> piece(const std::string& frame, engine::Node* parent, const engine::Vec2& position,
                                      const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f))
{
    auto sprite = QVUtils::createSprite(frame, position, 1.0f, anchor);
    // A missing frame gives a blank sprite with the same position and anchor, since callers use
    // the result without a null check.
    if (!sprite) {
        sprite = QVUtils::createSprite();
        sprite->setPosition(position);
        sprite->setAnchorPoint(anchor);
    }
    // A null parent leaves the sprite unattached; init uses this for the glow, whose parent
    // depends on the kind of bar.
    if (parent)
        parent->addChild(sprite.get());
    return sprite;
}

std::shared_ptr<TextContainer> textNode(int style, float scale, float maxWidth, engine::Node* parent,
                                        const engine::Vec2& position)
{
    auto text = TextContainer::create("", style, scale, false, maxWidth);
    if (text) {
        text->setPosition(position);
        parent->addChild(text.get());
    }
    return text;
}

/// A timed boss: its longest kill that counts, and where its record lives and is ranked.
struct BossRecord {
    int bossId;
    // Inclusive: a kill of boss 501 in exactly 20000 ms still counts.
    int32_t limitMs;
};

// The position in this table is the slot in the saved bestResults, and five rows in a row form one
// map. Reordering or inserting rows would attach stored times to other bosses. Boss 580 is slot 4,
// so map 0 and index 4; boss 600 is slot 5, so map 1 and index 0.
constexpr std::array<BossRecord, 25> kTimedBosses{{
    {501, 20000}, {521, 25000}, {541, 25000}, {560, 25000}, {580, 40000},
    {600, 30000}, {620, 30000}, {640, 40000}, {660, 50000}, {680, 60000},
    {700, 40000}, {720, 90000}, {740, 45000}, {760, 50000}, {780, 60000},
    {800, 50000}, {820, 50000}, {840, 50000}, {860, 40000}, {880, 60000},
    {900, 60000}, {920, 60000}, {940, 60000}, {960, 60000}, {980, 60000},
}};

} // namespace

// Returns a reference, so the same call serves to install the source and to read it. While none is
// installed, updateTimeLabel works with scene 0.
std::function<int()>& GameplayProgressBar::sceneSource()
{
    static std::function<int()> source;
    return source;
}

std::shared_ptr<GameplayProgressBar> GameplayProgressBar::createZombieProgressbarWithMaxAmount(int maximum)
{
    return qv_engine_allocator<GameplayProgressBar>::allocWith([maximum](GameplayProgressBar& bar) {
        bar.isZombieBar = true;
        bar.barSize = 1;
        bar.maxAmount = maximum;
        return bar.init();
    });
}

// Sets no amounts; they come later through updateCurrentAmount.
std::shared_ptr<GameplayProgressBar> GameplayProgressBar::createBossHealthbar()
{
    return qv_engine_allocator<GameplayProgressBar>::allocWith([](GameplayProgressBar& bar) {
        bar.isBossBar = true;
        bar.barSize = 2;
        return bar.init();
    });
}

std::shared_ptr<GameplayProgressBar> GameplayProgressBar::createHomelandDurabilityBar()
{
    return qv_engine_allocator<GameplayProgressBar>::allocWith([](GameplayProgressBar& bar) {
        bar.isHomelandBar = true;
        bar.barSize = 1;
        const auto data = GameData::sharedData();
        bar.maxAmount = data->getHomelandDurabilityMax();
        const auto& defence = data->getZombieWaveData();
        // Without wave data the homeland counts as undamaged and the bar starts full.
        bar.currentAmount = defence ? defence->health : bar.maxAmount;
        return bar.init();
    });
}

std::shared_ptr<GameplayProgressBar> GameplayProgressBar::createWithChallengeData(
    const std::shared_ptr<GameDataForChallengeItem>& item, ProgressbarSizes size, bool inGame)
{
    return qv_engine_allocator<GameplayProgressBar>::allocWith([&](GameplayProgressBar& bar) {
        bar.barSize = size;
        bar.inGame = inGame;
        bar.shownChallengeItem = item;
        // An empty item is allowed: the bar is still built and shows just the big pointer picture.
        if (item) {
            bar.currentAmount = item->score;
            bar.maxAmount = item->target;
        }
        if (!bar.init())
            return false;
        // During init the title is filled only for running and unclaimed won challenges, so it is
        // set here for the other states too.
        if (item) {
            bar.shownStatus = item->status;
            if (bar.titleLabel)
                bar.titleLabel->updateText(item->titleLabelForProgressBar());
        }
        return true;
    });
}

// The glow may hang under another node, such as the inner node of the button look, so it is
// detached explicitly. The looping tick is stopped as well, because a bar can go while its
// challenge is still running.
GameplayProgressBar::~GameplayProgressBar()
{
    if (glowSprite && glowSprite->getParent())
        glowSprite->removeFromParent();
    if (tickingSound)
        tickingSound->stop();
}

// The order matters: the glow, the icon holder and the button look must exist before the builders
// attach things to them, and updateChallengeAppearance comes after all the pieces it shows and
// hides.
bool GameplayProgressBar::init()
{
    if (!engine::Node::init())
        return false;
    barHeight = 64.0f;
    barWidth = barSize == 0 ? 140.0f : (barSize == 2 ? 200.0f : 170.0f);
    sideMargin = barSize == 0 ? 20.0f : 30.0f;
    buildBackground();
    buildFill();
    const bool challengeBar = !isZombieBar && !isBossBar && !isHomelandBar;
    buttonLook = ButtonGraphics::create(challengeBar ? (barSize == 2 ? 95 : 94) : 1);
    if (buttonLook) {
        const float w = barWidth;
        const float m = sideMargin;
        // Reaches further to the left, where the icon sits. Size 1 has w = 170 and m = 30, so the
        // area starts at -85 - 60 = -145, is 230 wide and ends at 85. Size 0 has w = 140 and m =
        // 20 and runs from -110 to 130.
        buttonLook->lookRect = barSize == 0 ? engine::Rect(-w / 2 - 2 * m, -48, w + 5 * m, 96)
                                            : engine::Rect(-w / 2 - 2 * m, -48, w + 2 * m, 96);
        addChild(buttonLook);
    }
    iconHolder = qv_adopt(engine::Node::create());
    addChild(iconHolder);
    glowSprite = piece("gameplay_end_plutonium_shine.png", nullptr, engine::Vec2(0, 0));
    glowSprite->setVisible(false);
    glowSprite->setScale(0.0f);
    // The rotation never stops; showing and hiding the glow changes just visibility, scale and
    // opacity.
    glowSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
    if (challengeBar)
        buildChallengePieces();
    else
        buildIconPieces();
    amountLabel = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", ""));
    if (amountLabel) {
        amountLabel->setAnchorPoint(engine::Vec2(0.5f, 0.46f));
        amountLabel->setPosition(engine::Vec2(barSize == 0 ? sideMargin + 2 : sideMargin, -1));
        addChild(amountLabel.get());
    }
    checkMark = piece("check_mark.png", this, engine::Vec2(barWidth / 2 + sideMargin - 10, 0));
    checkMark->setVisible(false);
    // Instant, so that a new bar opens at its value instead of sliding up from 0.
    updateProgressBar(true);
    if (challengeBar) {
        updateChallengeAppearance();
        updateProgressBar(true);
    }
    scheduleUpdate();
    return true;
}

void GameplayProgressBar::buildBackground()
{
    const float w = barWidth;
    const float m = sideMargin;
    backgroundNode = qv_adopt(engine::Node::create());
    // The negative order keeps the body behind the fill, the icon and the labels.
    addChild(backgroundNode.get(), -2);
    piece("gameplay_progressbar_bg_end.png", backgroundNode.get(), engine::Vec2(m - w / 2 + 14, 0), engine::Vec2(1, 0.5f));
    auto slice = piece("gameplay_progressbar_bg_slice.png", backgroundNode.get(), engine::Vec2(m, 0));
    // The two ends take 14 units each and the slice fills the rest: for a width of 170 it is
    // stretched by (170 - 28) / 10 = 14.2.
    slice->setScaleX((w - 28) / 10.0f);
    auto end = piece("gameplay_progressbar_bg_end.png", backgroundNode.get(), engine::Vec2(m + w / 2 - 14, 0),
                     engine::Vec2(1, 0.5f));
    // The same end picture, mirrored. Its anchor is on its right edge, so flipping makes it extend
    // to the right from that point.
    end->setScaleX(-1.0f);
}

void GameplayProgressBar::buildFill()
{
    // The boss bar keeps these challenge pictures as well; only the zombie and homeland bars
    // replace them.
    std::string cap = "gameplay_progressbar_progress_challenge_end.png";
    std::string slice = "gameplay_progressbar_progress_challenge_slice.png";
    if (isZombieBar) {
        cap = "gameplay_progressbar_progress_golden_end.png";
        slice = "gameplay_progressbar_progress_golden_slice.png";
    } else if (isHomelandBar) {
        cap = "gameplay_progressbar_completed_end.png";
        slice = "gameplay_progressbar_completed_slice.png";
    }
    fillNode = qv_adopt(engine::Node::create());
    fillNode->setAnchorPoint(engine::Vec2(0, 0));
    fillLeftCap = piece(cap, fillNode.get(), engine::Vec2(0, 0), engine::Vec2(0.4166667f, 0.5f));
    fillRightCap = piece(cap, fillNode.get(), engine::Vec2(0, 0), engine::Vec2(0.4166667f, 0.5f));
    fillSlice = piece(slice, fillNode.get(), engine::Vec2(0, 0), engine::Vec2(0, 0.5f));
    auto info = ProgressBarInfo::create();
    // The same cap width of 14 that buildBackground leaves for its ends, so fill and body line up.
    info->capWidth = 14.0f;
    info->pieceWidth = 10.0f;
    info->maxWidth = barWidth;
    info->middleSprite = fillSlice;
    info->leftCapSprite = fillLeftCap;
    info->rightCapSprite = fillRightCap;
    fillController = ProgressBarController::createWithProgressBarInfo(info);
    if (fillController) {
        // The controller only resizes the three pieces, which are drawn under fillNode, so it
        // needs no picture of its own.
        fillController->setVisible(false);
        addChild(fillController);
        fillController->updateBarWidthInstantlyWithRatio(0.0f);
    }
    // The controller lays the pieces out centred on the node, like the body at the side margin.
    fillNode->setPosition(engine::Vec2(sideMargin, 0));
    // Added before the button look and the icon holder with the same order, so those are drawn
    // over the left end of the fill.
    addChild(fillNode.get());
}

void GameplayProgressBar::buildIconPieces()
{
    // Added before the icon so that it shines from behind it.
    iconHolder->addChild(glowSprite.get());
    barIcon = piece(isHomelandBar ? "gameplay_mission_zombie_wave.png" : "gameplay_mission_zombie_head.png",
                    iconHolder.get(), engine::Vec2(0, 0));
    // Has to precede addChallengeIndicator, which places the pointer relative to the holder.
    iconHolder->setPosition(engine::Vec2(-barWidth / 2, 0));
    iconBaseScale = barIcon->getScale();
    if (GameData::sharedData()->shouldAddChallengeIconForPerfectHunt())
        addChallengeIndicator();
    // A boss bar outside a boss hunt gets no time label; updateTimeLabel tests the same condition
    // before it writes.
    const bool timed = isHomelandBar || (isBossBar && GameState::sharedState()->bossHunt);
    if (timed)
        timeLabel = textNode(4, barSize == 2 ? 0.45f : 0.3f, 0.0f, this,
                             engine::Vec2(sideMargin, barSize == 2 ? -44.0f : -34.0f));
}

void GameplayProgressBar::buildChallengePieces()
{
    // The button look may be missing or have no inner node; the pieces then go straight onto the
    // bar.
    engine::Node* content = buttonLook ? buttonLook->innerNode.get() : this;
    if (!content)
        content = this;
    content->addChild(glowSprite.get(), -1);
    const auto& item = shownChallengeItem;
    // The icon goes into the look's top layer, above its background and shine.
    engine::Node* topLayer = buttonLook && buttonLook->iconNode ? buttonLook->iconNode.get() : content;
    barIcon = piece(item ? item->iconFrameName() : "challenge_pointer_icon_big.png", topLayer, engine::Vec2(0, 0));
    // `points` is the part of the score still on its way to the bar. Clearing it on the shared
    // item makes a new bar start with the full score.
    if (item)
        item->points = 0;
    if (barSize != 2)
        barIcon->setScale(0.75f);
    // Taken after the 0.75 above, so later scale resets return to the size that fits this bar and
    // not to 1.
    iconBaseScale = barIcon->getScale();
    if (buttonLook)
        buttonLook->setPosition(engine::Vec2(-barWidth / 2, 0));
    challengePointerIcon = piece("challenge_pointer_icon.png", content, engine::Vec2(28, 24));
    challengePointerIcon->setScale(0.8f);
    const float plateY = barSize == 2 ? -44.0f : -40.0f;
    timeBackground = NumberBackground::createWithType(3, 1, 100.0f);
    if (timeBackground) {
        timeBackground->setPosition(engine::Vec2(sideMargin, plateY));
        timeBackground->setScale(0.65f);
        timeBackground->updateOpacity(0.6f);
        addChild(timeBackground);
    }
    timeLabel = textNode(4, barSize == 2 ? 0.45f : 0.35f, 0.0f, this, engine::Vec2(sideMargin, plateY));
    dayTimeLabel = textNode(0, 0.35f, barWidth - 20, this, engine::Vec2(sideMargin, 0));
    if (dayTimeLabel)
        dayTimeLabel->setVisible(false);
    // This early call also marks the time as shown once, a condition updateTimeLabel checks before
    // it starts the tick.
    updateTimeLabel();
    titleLabel = textNode(4, 0.3f, barWidth + 16, this, engine::Vec2(sideMargin, 28));
}

void GameplayProgressBar::update(float dt)
{
    if (isBossBar && bossTimerRunning) {
        // Counts in seconds. The label is written before the timer is switched off, so the last
        // text shown is zero.
        bossTimeLeft -= dt;
        updateTimeLabel();
        if (bossTimeLeft <= 0.0f)
            bossTimerRunning = false;
    }
    if (isHomelandBar && waveTimerRunning) {
        waveTimeLeft -= dt;
        updateTimeLabel();
        if (waveTimeLeft <= 0.0f)
            waveTimerRunning = false;
    }
    const auto& item = shownChallengeItem;
    // Past this point only a challenge bar with an item goes on, and only on the frames that
    // matchesFrameNumber lets through.
    if (!item || isZombieBar || isBossBar || isHomelandBar || !GameState::sharedState()->matchesFrameNumber(5))
        return;
    // Shows what has landed: a score of 12 with 3 points still flying reads 9, and rises as
    // `points` falls.
    const int32_t shown = item->score - item->points;
    if (shown != currentAmount) {
        currentAmount = shown;
        updateProgressBar(false);
    }
    // updateChallengeAppearance stores the status it has drawn, so it runs once per change. While
    // challengeRefreshEnabled is false it returns before storing, and the change is picked up by
    // the first poll after the flag is set again.
    if (item->status != shownStatus)
        updateChallengeAppearance();
    updateTimeLabel();
}

void GameplayProgressBar::updateCurrentAmount(int current, int maximum)
{
    currentAmount = current;
    maxAmount = maximum;
    updateProgressBar(false);
}

void GameplayProgressBar::updateCurrentAmount(int current)
{
    currentAmount = current;
    updateProgressBar(false);
}

// Writes the amounts as text even when there is no fill controller. The ratio is not clamped here:
// 12 of 10 is passed on as 1.2.
void GameplayProgressBar::updateProgressBar(bool instant)
{
    if (amountLabel) {
        amountLabel->setString(QVUtils::sprintf("%d/%d", currentAmount, maxAmount));
        VorbelUtil::scaleLabel(amountLabel.get(), barWidth - 20, amountLabelScale);
    }
    // A bar without a maximum shows full rather than dividing by zero.
    const float ratio = maxAmount == 0 ? 1.0f : static_cast<float>(currentAmount) / static_cast<float>(maxAmount);
    if (!fillController)
        return;
    if (instant) {
        fillController->updateBarWidthInstantlyWithRatio(ratio);
        return;
    }
    fillController->tweenBarToWidthWithRatio(ratio, 0.2f);
    // Reached only by tweened updates, so a bar built at its maximum does not glow. An escaped
    // zombie rules the glow out for good.
    if (isZombieBar && currentAmount >= maxAmount && !hasEscapedZombie)
        activateGlow();
}

// Takes effect once. The flag keeps later updates from lighting the glow, the challenge pointer
// goes and the head loses its colour.
void GameplayProgressBar::zombieEscaped()
{
    if (hasEscapedZombie)
        return;
    hasEscapedZombie = true;
    removeChallengeIndicator();
    if (barIcon)
        VorbelUtil::changeFrameForSprite(barIcon.get(), "gameplay_mission_zombie_head_no_color.png");
}

void GameplayProgressBar::activateGlow()
{
    if (glowActive || !glowSprite)
        return;
    glowActive = true;
    // Starts from nothing each time, because the hiding action leaves the sprite at half size and
    // fully transparent.
    glowSprite->setVisible(true);
    glowSprite->setOpacity(0);
    glowSprite->setScale(0.0f);
    glowSprite->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.3f)),
                                                engine::FadeTo::create(0.5f, 255)));
}

void GameplayProgressBar::removeGlow()
{
    if (!glowActive || !glowSprite)
        return;
    glowActive = false;
    // The sprite stays visible at opacity 0 and keeps turning; activateGlow can bring it back
    // since the flag is cleared.
    glowSprite->runAction(engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.5f), engine::FadeTo::create(1.0f, 0)));
}

void GameplayProgressBar::addChallengeIndicator()
{
    if (challengeIndicator)
        return;
    challengeIndicator = ChallengeIndicator::createWithType(false);
    if (!challengeIndicator)
        return;
    challengeIndicator->activateIcon(true);
    // Sits below and to the left of the icon: on a bar 170 wide the icon is at (-85, 0) and the
    // pointer at (-110, -25).
    challengeIndicator->setPosition(iconHolder->getPosition() + engine::Vec2(-25, -25));
    addChild(challengeIndicator);
}

void GameplayProgressBar::removeChallengeIndicator()
{
    if (!challengeIndicator)
        return;
    challengeIndicator->hideAndRemoveIcon();
    // Drops only this reference. The parent holds the pointer until its shrink has ended, and a
    // new one can be added in the meantime.
    challengeIndicator.reset();
}

void GameplayProgressBar::tweenChallengeIndicatorToHud(const HudHandoff& handoff)
{
    if (!challengeIndicator)
        return;
    auto pointer = challengeIndicator;
    // The bar gives the pointer up first, so removeChallengeIndicator can no longer shrink it
    // while it is in flight.
    challengeIndicator.reset();
    // Must be read while the pointer is still a child, as its position is relative to this bar.
    const engine::Vec2 world = convertToWorldSpace(pointer->getPosition());
    pointer->retain();
    // Removed without cleanup, so its wobble goes on under the next parent. The retain before and
    // the release after keep it alive until the handoff has returned; from then on the receiver
    // has to hold it.
    pointer->removeFromParentAndCleanup(false);
    if (handoff)
        handoff(pointer, world);
    pointer->release();
}

// Centred on the bar and covering margins and icon: size 1 gives 170 + 60 + 4 = 234 units across,
// from -117 to 117, and 64 high.
engine::Rect GameplayProgressBar::buttonArea() const
{
    const float a = barWidth + 2 * sideMargin + 4;
    return engine::Rect(-a / 2, -barHeight / 2, a, barHeight);
}

// The x at which the bar has to stand so that its icon centre is half a bar height from the left
// edge. With the icon at -85 this is 32 + 85 = 117.
float GameplayProgressBar::leftAligmentOffset() const
{
    const engine::Node* reference = (isZombieBar || isBossBar || isHomelandBar) ? iconHolder.get()
                                                                              : static_cast<engine::Node*>(buttonLook.get());
    return barHeight / 2 - (reference ? reference->getPositionX() : 0.0f);
}

std::optional<int32_t> GameplayProgressBar::elapsedBattleMilliseconds(float timeLeft)
{
    // Never started (the largest float), or no number at all: there is no battle time to record.
    if (!std::isfinite(timeLeft) || timeLeft >= std::numeric_limits<float>::max())
        return std::nullopt;
    // The time left is rounded up to whole milliseconds, so the elapsed time is rounded down:
    // 150.5 seconds left give 180000 - 150500 = 29500.
    const float elapsed = 180000.0f - std::ceil(timeLeft * 1000.0f);
    // Converting a float outside the integer range is undefined, so it is tested first. INT32_MAX
    // becomes 2147483648 as a float, which is itself out of range, hence the greater-or-equal.
    if (!std::isfinite(elapsed) || elapsed < static_cast<float>(INT32_MIN) || elapsed >= static_cast<float>(INT32_MAX))
        return std::nullopt;
    return static_cast<int32_t>(elapsed);
}

void GameplayProgressBar::bossChallengeTimeInit()
{
    // The record is part of the player data and restored with it; nothing further to load here.
}

// Called with the boss just beaten; the kill time comes from what is left on this bar's own boss
// timer.
void GameplayProgressBar::getBossZombieId(int bossId)
{
    const std::optional<int32_t> elapsed = elapsedBattleMilliseconds(bossTimeLeft);
    bossChallengeTimeInit();
    const auto data = GameData::sharedData();
    const auto& record = data->bossChallengeInfo();
    const auto boss = std::find_if(kTimedBosses.begin(), kTimedBosses.end(),
                                   [bossId](const BossRecord& entry) { return entry.bossId == bossId; });
    // Bosses outside the table, a timer that never started and a missing record all leave without
    // touching the saved data.
    if (!elapsed || !record || boss == kTimedBosses.end())
        return;
    const int slot = static_cast<int>(boss - kTimedBosses.begin());
    const int map = slot / 5;
    const int index = slot % 5;
    // A slot never written holds 0 (the record's construction value): no time yet, so any kill within the limit
    // beats it.
    const int32_t best = record->bestResults[slot];
    // A tie is no new record: with a best of 18000 for boss 501, 17999 is stored and 18000 is not.
    if (*elapsed > boss->limitMs || (best > 0 && *elapsed >= best))
        return;
    // Stored and saved locally before the result is sent anywhere.
    record->bestResults[slot] = *elapsed;
    data->saveBossChallengeTimeData();
    // The commit number counts maps and bosses from 1: map 0 with index 4 becomes 105 and map 1
    // with index 0 becomes 201. The rank update below takes the same pair counted from 0.
    NetDataMgr::getInstance()->bossCommit((map + 1) * 100 + index + 1, *elapsed);
    TalkingDataHelper::OnBossChallengeComplete("Boss", *elapsed);
    GameDataNew::sharedData()->mineRankupdate(map, index, static_cast<float>(*elapsed));
}

// Hides every piece first and then shows those the status needs, so no state has to know which one
// came before it. Bars of the other kinds are left alone.
void GameplayProgressBar::updateChallengeAppearance()
{
    if (isZombieBar || isBossBar || isHomelandBar || !challengeRefreshEnabled)
        return;
    auto show = [](const std::shared_ptr<engine::Node>& node, bool visible) {
        if (node)
            node->setVisible(visible);
    };
    if (barIcon)
        barIcon->setScale(iconBaseScale);
    for (const std::shared_ptr<engine::Node>& node :
         {std::static_pointer_cast<engine::Node>(dayTimeLabel), std::static_pointer_cast<engine::Node>(titleLabel),
          std::static_pointer_cast<engine::Node>(timeLabel), std::static_pointer_cast<engine::Node>(timeBackground),
          std::static_pointer_cast<engine::Node>(amountLabel), fillNode, backgroundNode,
          std::static_pointer_cast<engine::Node>(checkMark), std::static_pointer_cast<engine::Node>(challengePointerIcon),
          std::static_pointer_cast<engine::Node>(glowSprite)})
        show(node, false);
    // Undoes the zero scale from init and any fade, so that showing the glow below is enough to
    // see it.
    if (glowSprite) {
        glowSprite->setOpacity(255);
        glowSprite->setScale(1.3f);
    }
    if (amountLabel)
        amountLabel->setOpacity(255);
    // Ends the pulse of the previous state; the cases that want it start it again.
    stopButtonHightlight();
    const auto item = shownChallengeItem;
    auto bigPointer = [this] {
        if (!barIcon)
            return;
        VorbelUtil::changeFrameForSprite(barIcon.get(), "challenge_pointer_icon_big.png");
        barIcon->setScale(0.8f * iconBaseScale);
    };
    if (!item) {
        bigPointer();
        updateProgressBar(true);
        return;
    }
    shownStatus = item->status;
    // A failed challenge disappears during the hunt: the pieces hidden above stay hidden and just
    // the button look is left.
    if (inGame && shownStatus == kFailed)
        return;
    auto itemIcon = [&] {
        if (barIcon)
            VorbelUtil::changeFrameForSprite(barIcon.get(), item->iconFrameName());
    };
    // A running or won challenge: its title, what has landed of its score, its picture.
    auto runningAmounts = [&] {
        if (titleLabel)
            titleLabel->updateText(item->titleLabelForProgressBar());
        currentAmount = item->score - item->points;
        maxAmount = item->target;
        itemIcon();
    };
    // A claimed or failed challenge: the time left of the day over the empty bar.
    auto dayTimeLook = [&] {
        show(dayTimeLabel, true);
        show(backgroundNode, true);
        bigPointer();
    };
    // The large bar looks the same in every status, with time, amount and fill, and returns before
    // the pulse, glow and check mark below.
    if (barSize == 2) {
        for (const std::shared_ptr<engine::Node>& node :
             {std::static_pointer_cast<engine::Node>(timeLabel), std::static_pointer_cast<engine::Node>(amountLabel),
              fillNode, backgroundNode})
            show(node, true);
        currentAmount = item->score;
        maxAmount = item->target;
        itemIcon();
        updateProgressBar(true);
        return;
    }
    switch (shownStatus) {
    case kNew:
    case kChanged:
        show(glowSprite, true);
        show(challengePointerIcon, true);
        startButtonHightlight();
        currentAmount = item->score;
        maxAmount = item->target;
        itemIcon();
        break;
    case kSuccess:
        // Once the reward is claimed there is no more progress to show, so a won challenge looks
        // like a failed one.
        if (item->rewardClaimed) {
            dayTimeLook();
            break;
        }
        show(titleLabel, true);
        show(amountLabel, true);
        if (amountLabel)
            amountLabel->setOpacity(178);
        show(fillNode, true);
        show(backgroundNode, true);
        if (inGame) {
            // Works because the check mark was hidden above: animateCheckMarkIn returns at once
            // for a visible one.
            animateCheckMarkIn();
        } else {
            show(checkMark, true);
            show(glowSprite, true);
            startButtonHightlight();
        }
        runningAmounts();
        break;
    case kFailed:
        dayTimeLook();
        break;
    case kInProgress:
        for (const std::shared_ptr<engine::Node>& node :
             {std::static_pointer_cast<engine::Node>(titleLabel), std::static_pointer_cast<engine::Node>(timeLabel),
              std::static_pointer_cast<engine::Node>(timeBackground), std::static_pointer_cast<engine::Node>(amountLabel),
              fillNode, backgroundNode})
            show(node, true);
        runningAmounts();
        break;
    default:
        break;
    }
    // The cases only set the amounts; this draws them, without a tween because the whole look has
    // just changed.
    updateProgressBar(true);
}

void GameplayProgressBar::updateChallengeItem(const std::shared_ptr<GameDataForChallengeItem>& item)
{
    shownChallengeItem = item;
    updateChallengeAppearance();
}

void GameplayProgressBar::updateTimeLabel()
{
    if (isBossBar || isHomelandBar) {
        if (!timeLabel || (isBossBar && !GameState::sharedState()->bossHunt))
            return;
        const float left = isBossBar ? bossTimeLeft : waveTimeLeft;
        // The largest float stands for a timer that has not started; the label then keeps its
        // text.
        if (!std::isfinite(left) || left >= std::numeric_limits<float>::max())
            return;
        // Rounded up, so 0.2 seconds still read as 1 and zero appears only at the end. The small
        // negative rest after the last frame is raised to 0.
        timeLabel->updateText(TimerController::formatTime(static_cast<int>(std::ceil(std::max(left, 0.0f))), 0));
        return;
    }
    const auto item = shownChallengeItem;
    if (!item || isZombieBar)
        return;
    const auto data = GameData::sharedData();
    if (dayTimeLabel)
        dayTimeLabel->updateText(TimerController::formatTime(data->timeLeftForCompetitionToday(), 5));
    // Copied before the time is asked for, because that call can turn a running challenge into a
    // failed one. The comparison below needs both values to notice the change and save it.
    const int32_t status = item->status;
    const int32_t secondsLeft = item->timeLeftForChallenge();
    // One small bump per change of the second. The value -1 means no time has been shown yet, so
    // the first one does not bump.
    if (secondsLeft != lastTimeLeft && lastTimeLeft != -1 && timeLabel) {
        timeLabel->stopAllActions();
        timeLabel->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 0.9f)),
                                                      engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.0f))));
    }
    if (status == kInProgress) {
        if (item->status == kFailed)
            data->saveCompetitionData();
        // Turns to a stronger red from 60 seconds down.
        if (timeLabel)
            timeLabel->updateColor(secondsLeft < 61 ? engine::Color3B{255, 50, 50} : engine::Color3B{255, 106, 54});
    } else if (timeLabel) {
        timeLabel->updateColor(engine::Color3B{255, 255, 255});
    }
    if (status == kInProgress && timeShownOnce && !tickingStarted) {
        const int scene = sceneSource() ? sceneSource()() : 0;
        // In scenes 3 and 4 the tick starts as soon as the challenge runs, and quietly; elsewhere
        // it starts loud and only within the last nine seconds.
        if (scene == 3 || scene == 4) {
            if (secondsLeft >= 1) {
                // Stays set after the tick has stopped, so the refreshes that follow do not start
                // a second loop.
                tickingStarted = true;
                startTickingSound(false);
            }
        } else if (secondsLeft >= 1 && secondsLeft <= 9) {
            tickingStarted = true;
            startTickingSound(true);
        }
    }
    timeShownOnce = true;
    if (secondsLeft == 0 && tickingSound) {
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_time_is_up.aifc", 1.0f);
        stopTickingSound();
    }
    if (timeLabel)
        timeLabel->updateText(TimerController::formatTime(secondsLeft, 0));
    if (secondsLeft != lastTimeLeft && timeLabel && timeBackground) {
        const float labelWidth = timeLabel->getContentSize().width * timeLabel->getScaleX();
        const float plateScale = timeBackground->getScaleX();
        // The plate is itself scaled, so the wanted width is converted to its own units: a label
        // 73 wide on a plate at 0.65 asks for (73 - 8) / 0.65 = 100. A scale of zero would divide
        // by zero.
        if (plateScale != 0.0f)
            timeBackground->updateWidth((labelWidth - 8) / plateScale);
    }
    // Stored last, because both comparisons above need the previous value.
    lastTimeLeft = secondsLeft;
}

void GameplayProgressBar::startTickingSound(bool loud)
{
    // The large bar stays silent.
    if (barSize == 2)
        return;
    tickingSound = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("_challenge_time_is_up_tick.aifc",
                                                                               loud ? 0.7f : 0.25f);
}

void GameplayProgressBar::stopTickingSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_time_is_up.aifc", 1.0f);
    if (tickingSound) {
        tickingSound->stop();
        // updateTimeLabel tests this pointer at zero seconds; if it were kept, the end sound would
        // play again on every refresh.
        tickingSound.reset();
    }
}

void GameplayProgressBar::startButtonHightlight()
{
    // The flag keeps a second pulse from being stacked on the one already running.
    if (highlightActive || !buttonLook || !buttonLook->innerNode)
        return;
    highlightActive = true;
    auto pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 0.9f))));
    pulse->setTag(kHighlightTag);
    buttonLook->innerNode->runAction(pulse);
}

void GameplayProgressBar::stopButtonHightlight()
{
    if (!highlightActive || !buttonLook || !buttonLook->innerNode)
        return;
    highlightActive = false;
    buttonLook->innerNode->stopActionByTag(kHighlightTag);
    // The pulse can be cut off anywhere between 0.9 and 1, so the node is eased back to full size.
    auto back = engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, 1.0f));
    back->setTag(kHighlightTag);
    buttonLook->innerNode->runAction(back);
}

void GameplayProgressBar::animateCheckMarkIn()
{
    if (!checkMark || checkMark->isVisible())
        return;
    checkMark->setVisible(true);
    checkMark->setOpacity(0);
    checkMark->setScale(0.0f);
    checkMark->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
                                               engine::FadeTo::create(0.2f, 255)));
}

// Runs a fixed timeline and returns its length: 1.27 seconds until the badge appears, 0.9 of rest
// and 0.8 of flight make 2.97. Changing a delay here means changing the returned sum as well.
float GameplayProgressBar::showPerfectHuntAnimationWithEndPosition(const engine::Vec2& worldEnd,
                                                                    const std::shared_ptr<engine::Node>& target)
{
    using namespace engine;
    if (amountLabel)
        amountLabel->runAction(Sequence::create(DelayTime::create(0.2f), FadeTo::create(0.2f, 0)));
    // The icon slides to the middle while the fill and the body narrow to nothing; both end at
    // 0.95 seconds.
    iconHolder->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { removeGlow(); }),
                                           EaseSineInOut::create(MoveTo::create(0.75f, Vec2(0, 0)))));
    for (const auto& part : {fillNode, backgroundNode})
        part->runAction(Sequence::create(DelayTime::create(0.2f),
                                         EaseSineInOut::create(Spawn::create(MoveTo::create(0.75f, Vec2(-10, 0)),
                                                                             ScaleTo::create(0.75f, 0.0f, 1.0f)))));
    perfectBadgeNode = qv_adopt(Node::create());
    perfectBadgeNode->setVisible(false);
    perfectBadgeIcon = piece("perfect_hunt_icon.png", perfectBadgeNode.get(), Vec2(0, 0));
    perfectBadgeLabel = qv_adopt(Label::createWithBMFont("number_font.fnt", "1"));
    if (perfectBadgeLabel) {
        perfectBadgeLabel->setAnchorPoint(Vec2(0.5f, 0.46f));
        perfectBadgeLabel->setPosition(Vec2(-30, -1));
        perfectBadgeLabel->setOpacity(0);
        perfectBadgeNode->addChild(perfectBadgeLabel.get());
    }
    Vec2 start = convertToWorldSpace(Vec2(0, 0));
    Vec2 end = worldEnd;
    // Start and end are converted into the space of the node that will hold the badge. Without a
    // target this is the bar itself, where the start is simply its origin.
    if (target) {
        start = target->convertToNodeSpace(start);
        end = target->convertToNodeSpace(worldEnd);
        target->addChild(perfectBadgeNode.get());
    } else {
        addChild(perfectBadgeNode.get());
        start = Vec2(0, 0);
        end = convertToNodeSpace(worldEnd);
    }
    perfectBadgeNode->setPosition(start);
    if (barIcon) {
        std::vector<FiniteTimeAction*> shake;
        // Thirteen random jumps of up to 5 units each way and a last one back to the centre, 0.03
        // seconds each, make 0.42. Begun at 0.85, the shake ends at 1.27, just when the badge
        // replaces the icon.
        for (int i = 0; i < 13; ++i) {
            const float x = 10.0f * random01() - 5.0f;
            const float y = 10.0f * random01() - 5.0f;
            shake.push_back(Place::create(Vec2(x, y)));
        }
        std::vector<FiniteTimeAction*> timed;
        for (FiniteTimeAction* jump : shake)
            timed.push_back(Sequence::create(jump, DelayTime::create(0.03f)));
        timed.push_back(Sequence::create(Place::create(Vec2(0, 0)), DelayTime::create(0.03f)));
        barIcon->runAction(Sequence::create(
            DelayTime::create(0.85f),
            Spawn::create(Sequence::create(timed), ScaleTo::create(0.42f, 0.8f), TintTo::create(0.42f, 255, 230, 30))));
    }
    BezierConfig curve;
    curve.endPosition = end;
    curve.controlPoint_1 = Vec2(end.x + 20, start.y + 5);
    curve.controlPoint_2 = Vec2(end.x + 30, start.y + 20);
    // A copy for the closing callback, which keeps this badge alive and removes the right one even
    // if the member has been replaced by then.
    auto badge = perfectBadgeNode;
    perfectBadgeNode->runAction(Sequence::create(
        DelayTime::create(1.27f), CallFunc::create([this] { iconTweenStarted(); }), DelayTime::create(0.9f),
        EaseSineIn::create(BezierTo::create(0.8f, curve)), CallFunc::create([this, badge] {
            badge->removeFromParent();
            playBadgeTweenSound();
        })));
    return 2.97f;
}

// The moment of the swap: the badge becomes visible while the icon, amount and bar vanish behind
// the burst of particles.
void GameplayProgressBar::iconTweenStarted()
{
    using namespace engine;
    if (perfectBadgeNode)
        perfectBadgeNode->setVisible(true);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_badge_shatter.aifc", 1.0f);
    if (perfectBadgeIcon) {
        perfectBadgeIcon->setScale(1.08f);
        perfectBadgeIcon->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.2f, 1.35f)),
                                                     EaseSineInOut::create(ScaleTo::create(0.4f, 0.9f))));
    }
    if (perfectBadgeLabel)
        perfectBadgeLabel->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.2f, 255)));
    for (const std::shared_ptr<Node>& node :
         {std::static_pointer_cast<Node>(amountLabel), iconHolder, fillNode, backgroundNode})
        if (node)
            node->setVisible(false);
    particleExplosionAtPosition(Vec2(0, 0));
    iconExplosionAtPosition(Vec2(0, 0));
}

void GameplayProgressBar::particleExplosionAtPosition(const engine::Vec2& offset)
{
    using namespace engine;
    // The sparks go to the parent, in whose space getPosition is given. A bar without a parent
    // makes no burst.
    Node* parent = getParent();
    if (!parent)
        return;
    const Vec2 c = getPosition() + offset;
    for (int i = 0; i < 14; ++i) {
        auto spark = piece("upgrade_effect_particle.png", parent, Vec2(0, 0));
        // One statement a draw, in the order of the look: the arguments of one call have no order of their own.
        const auto r = [] { return static_cast<float>(random01()); };
        const float x = std::round(c.x + 6 * (2 * r() - 1));
        const float y = std::round(c.y + 6 * (2 * r() - 1));
        spark->setPosition(Vec2(x, y));
        spark->setRotation(std::round(20 * (2 * r() - 1)));
        spark->setScale(0.0f);
        const auto red = static_cast<uint8_t>(std::lround(255 - 40 * r()));
        const auto green = static_cast<uint8_t>(std::lround(220 - 40 * r()));
        const auto blue = static_cast<uint8_t>(std::lround(40 - 20 * r()));
        spark->setColor(Color3B(red, green, blue));
        const float d = 0.5f + 0.3f * r();
        // Half of the draws fall below zero and are raised to 0, so about half the sparks start at
        // once and the others up to 0.05 seconds later.
        const float delay = std::max(0.0f, 0.05f * (2 * r() - 1));
        const float grown = 0.5f + 0.5f * r();
        const float distance = 20 + 60 * r();
        const float a = 2.0f * 3.14159265f * r();
        // Flies in a random direction to a point 20 to 80 units from the centre.
        const Vec2 to = c + Vec2(std::cos(a), std::sin(a)) * distance;
        // The fade takes the second half of the flight, and the spark then removes itself, as
        // nothing else keeps track of it.
        spark->runAction(Sequence::create(
            DelayTime::create(delay),
            Spawn::create(EaseSineInOut::create(ScaleTo::create(0.1f, grown)),
                          EaseOut::create(MoveTo::create(d, to), 3.0f),
                          Sequence::create(DelayTime::create(d / 2), FadeTo::create(d / 2, 0))),
            RemoveSelf::create()));
    }
}

void GameplayProgressBar::iconExplosionAtPosition(const engine::Vec2& offset)
{
    const engine::Vec2 c = getPosition() + offset;
    const struct {
        const char* frame;
        engine::Vec2 from, to;
    } shards[] = {{"objective_zombie_head_particle_1.png", {5, 5}, {60, -40}},
                  {"objective_zombie_head_particle_2.png", {-5, 5}, {-60, -40}},
                  {"objective_zombie_head_particle_3.png", {5, -5}, {50, -40}},
                  {"objective_zombie_head_particle_4.png", {-5, -5}, {-50, -40}}};
    // Each shard starts on its own side of the centre, lands 40 units below it and rises 50 on the
    // way, before the random spread is added.
    for (const auto& shard : shards)
        iconParticleTweenFromPosition(c + shard.from, c + shard.to, 50.0f, shard.frame);
}

void GameplayProgressBar::iconParticleTweenFromPosition(const engine::Vec2& start, const engine::Vec2& end,
                                                        float arcHeight, const std::string& frame)
{
    using namespace engine;
    Node* parent = getParent();
    if (!parent)
        return;
    auto shard = piece(frame, parent, Vec2(0, 0));
    auto spread = [] { return 2 * random01() - 1; };
    // One statement a draw: the arguments of one call have no order of their own.
    const float fromX = 10 * spread();
    const float fromY = 10 * spread();
    const float toX = 20 * spread();
    const float toY = 20 * spread();
    const Vec2 from = start + Vec2(fromX, fromY);
    const Vec2 to = end + Vec2(toX, toY);
    shard->setPosition(from);
    shard->setRotation(360 * spread());
    shard->setScale(0.6f + 0.2f * random01());
    // One duration of 0.4 to 0.8 seconds for turning, growing, flying and fading, so all of them
    // end together.
    const float k = 0.4f + 0.4f * random01();
    const float h = arcHeight + 20 * spread();
    BezierConfig curve;
    curve.endPosition = to;
    // Both control points lie halfway across and h above the start, which bends the path into an
    // arc. From (5, 5) to (60, -40) with h = 50 they are at (32.5, 55).
    curve.controlPoint_1 = curve.controlPoint_2 = Vec2(from.x + (to.x - from.x) / 2, from.y + h);
    shard->runAction(Sequence::create(
        Spawn::create(RotateBy::create(k, 200 * spread()), ScaleTo::create(k, 1.0f), BezierTo::create(k, curve),
                      Sequence::create(DelayTime::create(0.7f * k), FadeTo::create(0.3f * k, 0))),
        RemoveSelf::create()));
}

// Called when the badge has reached its end position and has been removed.
void GameplayProgressBar::playBadgeTweenSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_badge_tween_complete.aifc", 1.0f);
}
