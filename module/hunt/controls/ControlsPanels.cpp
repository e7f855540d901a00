// The top panels: docked at the top edge, dropped to show their info panel when tapped, above the screen while
// the HUD is hidden; the mysterious strip; the relays that set the bars.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/RankProgressBar.h"

using engine::Vec2;

// Slides a panel vertically and keeps its current x, so callers give just a target height. easeIn
// starts slowly and is used for sliding out of view; the ease-out used for opening and docking
// slows down at the end. A null panel is skipped before any action is created.
void Controls::movePanel(const std::shared_ptr<engine::Node>& panel, float y, float duration, bool easeIn)
{
    if (!panel)
        return;
    const Vec2 to(panel->getPositionX(), y);
    engine::ActionInterval* move = engine::MoveTo::create(duration, to);
    hud_pieces::runTagged(panel.get(),
                          easeIn ? static_cast<engine::Action*>(engine::EaseSineIn::create(move))
                                 : static_cast<engine::Action*>(engine::EaseSineOut::create(move)),
                          kPanelTag);
}

namespace {

// Fading in makes the panel visible first, since a hidden node would not show the fade. Fading out
// puts Hide after FadeTo in one sequence, so the panel stays drawn until its opacity reaches 0.
void fadeInfoPanel(const std::shared_ptr<ButtonGraphics>& panel, bool in, float duration)
{
    if (!panel)
        return;
    if (in) {
        panel->setVisible(true);
        hud_pieces::runTagged(panel.get(), engine::FadeTo::create(duration, 255), Controls::kPanelTag);
    } else {
        hud_pieces::runTagged(panel.get(),
                              engine::Sequence::create(engine::FadeTo::create(duration, 0), engine::Hide::create()),
                              Controls::kPanelTag);
    }
}

} // namespace

// The panel states are 0 for docked, 1 for open and 2 for slid out of view. Opening the rank panel
// sends the challenge and homeland panels to state 2. The slow form doubles both durations, so the
// fade still takes two thirds of the move's time.
void Controls::openRankInfoPanel(bool slow)
{
    // While panelsLocked is set the method returns before the state changes, so the stored state
    // keeps matching where the panel was last sent.
    if (rankPanelState == 1 || panelsLocked)
        return;
    rankPanelState = 1;
    hideChallengeInfoPanel();
    hideHomelandInfoPanel();
    // Target heights are the screen's top edge plus an offset scaled by panelScale. An offset of
    // 40 at scale 0.5, for instance, lands 20 units above the edge.
    movePanel(topPanel, screenSize.height + panelOpenOffset * panelScale, slow ? 0.6f : 0.3f, false);
    fadeInfoPanel(rankInfoPanel, true, slow ? 0.4f : 0.2f);
}

void Controls::closeRankInfoPanel()
{
    if (rankPanelState == 0 || panelsLocked)
        return;
    // The state must change before the calls below. closeChallengeInfoPanel and
    // closeHomelandInfoPanel call back into this method, and the guard above ends that recursion
    // only because the state is already 0.
    rankPanelState = 0;
    closeChallengeInfoPanel();
    closeHomelandInfoPanel();
    movePanel(topPanel, screenSize.height + panelClosedOffset * panelScale, 0.3f, false);
    fadeInfoPanel(rankInfoPanel, false, 0.2f);
}

// Moves the panel away without fading rankInfoPanel. An info panel that was open keeps its look
// until closeRankInfoPanel, which also accepts state 2, fades it out.
void Controls::hideRankInfoPanel(bool slow)
{
    if (rankPanelState == 2 || panelsLocked)
        return;
    rankPanelState = 2;
    movePanel(topPanel, screenSize.height + panelHiddenOffset * panelScale, slow ? 0.6f : 0.3f, true);
}

void Controls::openChallengeInfoPanel()
{
    if (!challengePanel || challengePanelState == 1 || panelsLocked)
        return;
    // The first successful opening completes the tutorial. The arrow shrinks and removes itself,
    // and the flag is cleared so later openings skip this block.
    if (challengeTutorialPending) {
        if (challengeTutorialArrow) {
            challengeTutorialArrow->runAction(engine::Sequence::create(
                engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.0f)), engine::RemoveSelf::create()));
            challengeTutorialArrow.reset();
        }
        if (challengeProgressBar && challengeProgressBar->buttonLook && challengeProgressBar->buttonLook->innerNode) {
            engine::Node* inner = challengeProgressBar->buttonLook->innerNode.get();
            // Running actions on the inner node are stopped first, so none of them keeps changing
            // the scale while it returns to 1.
            inner->stopAllActions();
            inner->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f)));
        }
        challengeTutorialPending = false;
        GameData::sharedData()->updateTutorialAsCompleted('e');
    }
    hideRankInfoPanel(false);
    challengePanelState = 1;
    movePanel(challengePanel, screenSize.height + panelOpenOffset * panelScale, 0.3f, false);
    fadeInfoPanel(challengeInfoPanel, true, 0.2f);
}

void Controls::closeChallengeInfoPanel()
{
    if (!challengePanel || challengePanelState == 0 || panelsLocked)
        return;
    // Runs while challengePanelState is still not 0, so closeRankInfoPanel may enter this method
    // again. That nested call finds rankPanelState already 0, docks the challenge panel and
    // returns, so the calls end there.
    closeRankInfoPanel();
    challengePanelState = 0;
    movePanel(challengePanel, screenSize.height + panelClosedOffset * panelScale, 0.3f, false);
    fadeInfoPanel(challengeInfoPanel, false, 0.2f);
}

void Controls::hideChallengeInfoPanel()
{
    if (!challengePanel || challengePanelState == 2 || panelsLocked)
        return;
    challengePanelState = 2;
    movePanel(challengePanel, screenSize.height + panelHiddenOffset * panelScale, 0.3f, true);
}

// Works like closeChallengeInfoPanel and relies on the same rank state to end the mutual calls,
// but has no info panel to fade.
void Controls::closeHomelandInfoPanel()
{
    if (!homelandPanel || homelandPanelState == 0 || panelsLocked)
        return;
    closeRankInfoPanel();
    homelandPanelState = 0;
    movePanel(homelandPanel, screenSize.height + panelClosedOffset * panelScale, 0.3f, false);
}

void Controls::hideHomelandInfoPanel()
{
    if (!homelandPanel || homelandPanelState == 2 || panelsLocked)
        return;
    homelandPanelState = 2;
    movePanel(homelandPanel, screenSize.height + panelHiddenOffset * panelScale, 0.3f, true);
}

void Controls::hideInfoPanels()
{
    hideRankInfoPanel(false);
    hideChallengeInfoPanel();
    hideHomelandInfoPanel();
    hideMysteriousLevelProgressbar();
}

// Brings the panels back docked, not reopened: a panel that was open before hideInfoPanels returns
// in state 0 with its info panel faded out.
void Controls::showInfoPanels()
{
    closeRankInfoPanel();
    closeChallengeInfoPanel();
    closeHomelandInfoPanel();
    showMysteriousLevelProgressbar(false);
}

void Controls::closeInfoPanels()
{
    closeRankInfoPanel();
    closeChallengeInfoPanel();
    closeHomelandInfoPanel();
}

// The strip has no state and ignores panelsLocked, so each call starts a move. It rests 75 units
// below the top edge and hides 100 above it, neither scaled by panelScale.
void Controls::showMysteriousLevelProgressbar(bool slow)
{
    if (!mysteriousProgressStrip)
        return;
    hud_pieces::runTagged(mysteriousProgressStrip.get(),
                          engine::EaseSineIn::create(engine::MoveTo::create(
                              slow ? 0.6f : 0.3f, Vec2(mysteriousProgressStrip->getPositionX(), screenSize.height - 75))),
                          kPanelTag);
}

void Controls::hideMysteriousLevelProgressbar()
{
    if (!mysteriousProgressStrip)
        return;
    hud_pieces::runTagged(mysteriousProgressStrip.get(),
                          engine::EaseSineOut::create(engine::MoveTo::create(
                              0.3f, Vec2(mysteriousProgressStrip->getPositionX(), screenSize.height + 100))),
                          kPanelTag);
}

void Controls::updateMysteriousPosition(float ratio)
{
    if (mysteriousProgressMarker)
        mysteriousProgressMarker->setPositionX(ratio * 170.0f - 85.0f);
}

void Controls::updateRankProgressBar(bool animated)
{
    if (rankProgressBar)
        rankProgressBar->updateStatus(animated);
}

void Controls::updateRankButtonRect()
{
    const float p = panelScale;
    const float H = screenSize.height;
    const auto data = GameData::sharedData();
    const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
    // A level number without level info counts as showing the rank meter.
    const bool shown = !level || level->rankMeterShown;
    if (!shown || data->playerLevel() < GameData::levelWhenLeaderboardsUnlocks() || !topPanel || !levelProgressBar) {
        // A zero-size rect outside the screen stands for no button.
        rankButtonRect = engine::Rect(-100, -100, 0, 0);
        return;
    }
    const float x = topPanel->getPositionX();
    const float bw = levelProgressBar->barWidth;
    const float bh = levelProgressBar->touchHeight;
    const float e = 80 * p;
    // The width gets 80 scaled units extra, half on each side. With p 1, x 500, bw 200, bh 60 and
    // H 640, the rect starts at (360, 560) and measures 280 by 60, so it is centred on x 500 and
    // lies 50 below the top edge. It follows the docked place, not the panel's current height.
    rankButtonRect = engine::Rect(x - 0.5f * bw * p - 0.5f * e, H - 50 * p - 0.5f * bh * p, bw * p + e, bh * p);
}

void Controls::updateZombieCountsWithTotalZombieCount(int total, int caught, int escaped)
{
    const auto state = GameState::sharedState();
    // These hunts leave the bar alone here; in a boss hunt updateBossHealth writes health to the
    // same bar.
    if (state->bossHunt || state->zombieWaveHunt || !levelProgressBar)
        return;
    if (escaped > 0)
        levelProgressBar->zombieEscaped();
    // Escaped zombies lower the maximum instead of counting as caught: of 10 in total with 5
    // caught and 2 escaped, the bar shows 5 of 8.
    levelProgressBar->updateCurrentAmount(caught, total - escaped);
}

void Controls::updateBossHealth(int current, int maximum)
{
    if (levelProgressBar)
        levelProgressBar->updateCurrentAmount(current, maximum);
}

void Controls::updateHomelandDurability(int current)
{
    if (homelandDurabilityBar)
        homelandDurabilityBar->updateCurrentAmount(current);
}
