// Scored challenge pointers fly to the challenge bar and lower the pending score as they land; the countdown
// relays to the bars; the HUD's side of the perfect hunt.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/net/GameDataNew.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/RankProgressBar.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>

using namespace engine;

// Runs from update each frame. The holder may not exist, and that is checked before it is asked
// for.
void Controls::flyQueuedChallengeIndicators()
{
    if (!FrontGraphicsHolder::hasSharedHolder())
        return;
    auto& queue = FrontGraphicsHolder::sharedHolder()->hudChallengeIndicators;
    if (queue.empty())
        return;
    // The queue is emptied before any indicator is handled, so one added meanwhile waits for the
    // next frame and does not disturb the loop. The clear is needed because a moved-from container
    // is not promised to be empty.
    const auto pending = std::move(queue);
    queue.clear();
    for (const auto& indicator : pending)
        tweenIndicatorToProgressBar(indicator);
}

void Controls::removeChallengeBar()
{
    // update tests this flag before it calls here; without it the removal would start again each
    // frame while the challenge's status stays at 3.
    challengeBarRemoved = true;
    // The top panel slides to the middle of the screen into the room left by the challenge bar.
    // The rank button's touch area is worked out after the slide, when the panel has stopped.
    if (topPanel)
        topPanel->runAction(Sequence::create(
            EaseSineInOut::create(MoveTo::create(0.2f, Vec2(screenSize.width / 2, topPanel->getPositionY()))),
            CallFunc::create([this] { updateRankButtonRect(); })));
    if (challengePanel) {
        // Opacity has to cascade, or the panel's children would stay visible while the panel
        // fades.
        challengePanel->setCascadeOpacityEnabled(true);
        challengePanel->runAction(FadeTo::create(0.2f, 0));
    }
    // A rect of no size outside the screen, so no touch on the screen falls into the removed bar.
    challengeBarRect = Rect(-100, -100, 0, 0);
}

void Controls::tweenIndicatorToProgressBar(const std::shared_ptr<ChallengeIndicator>& indicator)
{
    if (!indicator)
        return;
    // The world position must be taken while the old parent is still there; after the detach there
    // is nothing to convert from.
    const Vec2 world = indicator->getParent() ? indicator->getParent()->convertToWorldSpace(indicator->getPosition())
                                              : indicator->getPosition();
    if (indicator->getParent() != this) {
        // The local copy keeps the node alive between the two parents, even if the reference
        // passed in goes away with the old one. Cleanup is off, so the node's running actions are
        // not dropped.
        auto keep = indicator;
        indicator->removeFromParentAndCleanup(false);
        addChild(keep.get());
    }
    const Vec2 start = convertToNodeSpace(world);
    indicator->setPosition(start);
    // Without a challenge panel the target is the start: the indicator stays in place for the 0.9
    // s, then still lands and lowers the pending points.
    Vec2 target = start;
    if (challengePanel)
        target = challengePanel->getPosition() + (challengeProgressBar ? challengeProgressBar->getPosition() : Vec2(0, 0));
    BezierConfig curve;
    curve.endPosition = target;
    // Both control points sit halfway across at the starting height, so the path sets off sideways
    // and bends late. From (100, 100) to (500, 600) they are (300, 100), and halfway through the
    // curve the pointer is at (300, 162.5).
    curve.controlPoint_1 = curve.controlPoint_2 = Vec2(start.x + (target.x - start.x) / 2, start.y);
    // Landing follows the flight on the indicator, so it lands after the flight's last step (see flyToCorner).
    indicator->runAction(Sequence::create(EaseSineIn::create(BezierTo::create(0.9f, curve)),
                                          CallFunc::create([this, indicator] { addChallengePointWithIndicator(indicator); })));
}

void Controls::addChallengePointWithIndicator(const std::shared_ptr<ChallengeIndicator>& indicator)
{
    // With no current challenge nothing is played or counted, but the indicator is still removed
    // below.
    if (currentChallenge) {
        if (currentChallenge->score < currentChallenge->target)
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_score_increase.aifc", 0.6f);
        else
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_score_full.aifc", 1.0f);
        const int32_t landed = indicator ? indicator->pointCount : 0;
        // Lowers the points still pending, not the score. The floor at zero covers a pointer worth
        // more than is left: 3 pending and 5 landed gives 0.
        currentChallenge->points = std::max(0, currentChallenge->points - landed);
    }
    if (indicator)
        indicator->removeFromParent();
}

// This relay and the boss ones after it do nothing while there is no level progress bar; the
// countdown's state is kept in the bar, not here.
void Controls::startBossBattleTimeCount()
{
    if (levelProgressBar)
        levelProgressBar->startBossBattleTimeCount();
}

void Controls::pauseBossBattleTimeCount()
{
    if (levelProgressBar)
        levelProgressBar->pauseBossBattleTimeCount();
}

void Controls::resumeBossBattleTimeCount()
{
    if (levelProgressBar)
        levelProgressBar->resumeBossBattleTimeCount();
}

void Controls::stopBossBattleTimeCount()
{
    if (levelProgressBar)
        levelProgressBar->stopBossBattleTimeCount();
}

// Returns nothing despite its name: it passes the id on to the bar.
void Controls::getBossZombieId(int bossId)
{
    if (levelProgressBar)
        levelProgressBar->getBossZombieId(bossId);
}

// False without a bar, so a missing countdown never reads as run out. Exactly zero counts as out
// of time.
bool Controls::isBossBattleOutOfTime() const
{
    return levelProgressBar && levelProgressBar->bossTimeLeft <= 0.0f;
}

// The homeland timers follow the boss pattern, but on homelandDurabilityBar.
void Controls::startPrepareTimeCount()
{
    if (homelandDurabilityBar)
        homelandDurabilityBar->startPrepareTimeCount();
}

void Controls::startHomelandWaveTimeCount()
{
    if (homelandDurabilityBar)
        homelandDurabilityBar->startZombieWaveTimeCount();
}

void Controls::pauseHomelandWaveTimeCount()
{
    if (homelandDurabilityBar)
        homelandDurabilityBar->pauseZombieWaveTimeCount();
}

void Controls::resumeHomelandWaveTimeCount()
{
    if (homelandDurabilityBar)
        homelandDurabilityBar->resumeZombieWaveTimeCount();
}

void Controls::stopHomelandWaveTimeCount()
{
    if (homelandDurabilityBar)
        homelandDurabilityBar->stopZombieWaveTimeCount();
}

// As with the boss countdown, no bar means not out of time.
bool Controls::isHomelandWaveOutOfTime() const
{
    return homelandDurabilityBar && homelandDurabilityBar->waveTimeLeft <= 0.0f;
}

// Answers from the bar's waveStarted alone, and false without a bar.
bool Controls::isPrepareOrStart() const
{
    return homelandDurabilityBar && homelandDurabilityBar->waveStarted;
}

void Controls::showPerfectHuntAnimation()
{
    openRankInfoPanel(true);
    hideChallengeInfoPanel();
    hideHomelandInfoPanel();
    // Set after the three panel calls above; startPerfectHuntAnimation lifts it again half a
    // second later.
    panelsLocked = true;
    scheduleOnceKeyed("start_perfect_hunt_animation", 0.5f, [this] { startPerfectHuntAnimation(); });
    hideAndDisableControls(false, false);
}

void Controls::startPerfectHuntAnimation()
{
    // The badge lands on the rank bar's own perfect-hunt icon.
    Vec2 end(screenSize.width / 2, screenSize.height);
    // Three landing places in order of preference: the icon, the rank bar's origin, the top middle
    // of the screen. The icon's position is converted through the bar, which holds as long as the
    // icon is the bar's direct child.
    if (rankProgressBar && rankProgressBar->perfectHuntIcon)
        end = rankProgressBar->convertToWorldSpace(rankProgressBar->perfectHuntIcon->getPosition());
    else if (rankProgressBar)
        end = rankProgressBar->convertToWorldSpace(Vec2(0, 0));
    // The bar answers how long its animation takes, and the follow-ups are timed from that. At 2 s
    // the rank bar updates at 2 s and the panel hides at 2.5 s. Without a bar t is 0 and the
    // update comes with no wait.
    const float t = levelProgressBar ? levelProgressBar->showPerfectHuntAnimationWithEndPosition(end, topPanel) : 0.0f;
    scheduleOnceKeyed("update_rank_progress_bar", t, [this] { updateRankProgressBar(true); });
    panelsLocked = false;
    // When the tutorial is due, the rank panel is not scheduled to hide and stays open.
    if (!willShowFirstPerfectHuntTutorial())
        scheduleOnceKeyed("hide_rank_info_panel_for_ending", t + 0.5f, [this] { hideRankInfoPanel(true); });
}

// True when the level is not mysterious, the player's level has reached the leaderboards' unlock,
// the current perfect score is still 0 and tutorial 'a' is not completed.
bool Controls::willShowFirstPerfectHuntTutorial() const
{
    if (mysteriousLevel)
        return false;
    const auto data = GameData::sharedData();
    return data->playerLevel() >= GameData::levelWhenLeaderboardsUnlocks() &&
           GameDataNew::sharedData()->perfectCurrentScore() == 0 && !data->isTutorialCompleted('a');
}

void Controls::showPerfectHuntChallengeAnimation()
{
    if (!levelProgressBar)
        return;
    levelProgressBar->tweenChallengeIndicatorToHud([](const std::shared_ptr<ChallengeIndicator>& pointer, const Vec2& world) {
        // Tested inside the callback, when the pointer is handed over, because the holder may be
        // gone by then.
        if (!FrontGraphicsHolder::hasSharedHolder())
            return;
        const auto holder = FrontGraphicsHolder::sharedHolder();
        // The pointer arrives with a world position, so it is converted into the space of the node
        // that shows front items, or of the holder itself when it has no such node.
        engine::Node* container = holder->frontUINode ? holder->frontUINode.get() : holder.get();
        pointer->setPosition(container->convertToNodeSpace(world));
        holder->addFrontUIItem(pointer);
        holder->addChallengeIndicatorForHud(pointer);
    });
}
