// The results sequence (zombies counted into the plutonium bar, plutonium flying to the HUD, unlocked zombies
// flying to the factory button) and the rank-up screen that comes before it.
#include "module/popups/gameplay/GameplayPopup.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/LevelInfo.h"
#include "module/popups/gameplay/GameplayPopupPieces.h"
#include "module/popups/gameplay/PlutoniumProgressBar.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GlobalRankMeter.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cmath>

namespace {

// Plays the named sound globally at full volume. The wrapper keeps that volume in one place for
// the cues in this file.
void playSound(const char* name)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(name, 1.0f);
}

// One draw picks the cue, so a run of counted items does not repeat a single sound mechanically. A
// draw of 0.5, for example, fails the first test and passes the second, giving counter 02.
void playCounterSound()
{
    const double r = engine::random01();
    playSound(r < 0.33 ? "results_zombie_counter_01.aifc" : r < 0.66 ? "results_zombie_counter_02.aifc"
                                                                     : "results_zombie_counter_03.aifc");
}

using gameplay_pieces::sprite;

// Starts an action that was prepared earlier and kept in a member. A missing node or a missing
// action is skipped, so callers can pass optional pieces without checking them first.
void runKept(const std::shared_ptr<engine::Node>& node, const std::shared_ptr<engine::Action>& action)
{
    if (node && action)
        node->runAction(action.get());
}

} // namespace

// --- the results sequence ---

void GameplayPopup::animateResultsScreenIn()
{
    // A won zombie wave keeps its own type. Whatever other type the popup had, including that of
    // the rank-up screen, becomes kLevelEnded here.
    if (popupType != kZombieWaveWon)
        popupType = kLevelEnded;
    for (const auto& screen : {leaderboardScreen, rankUpScreen})
        if (screen)
            screen->setVisible(false);
    runKept(endingTitle, endingTitleAction);
    runKept(endingSubtitle, endingSubtitleAction);
    runKept(endingThirdLine, endingThirdLineAction);
    // The index is reset inside the callback, just before the first step, because
    // addOneZombieToProgressbar continues from whatever value it finds there.
    if (animateZombies)
        scheduleOnce(
            [this](float) {
                zombieAnimationIndex = 0;
                addOneZombieToProgressbar();
            },
            zombieAnimationDelay, "start_animating_zombies");
    // The rewards chain works like the zombie chain with its own index, and waits for the same
    // zombieAnimationDelay.
    if (animateRewards)
        scheduleOnce(
            [this](float) {
                rewardAnimationIndex = 0;
                addOneRewardToProgressbar();
            },
            zombieAnimationDelay, "startAnimatingRewards");
    runKept(plutoniumBar, plutoniumBarAction);
}

// Counts one zombie per call and re-arms itself: the figure's action sequence ends by calling this
// method again. Once the index passes the last figure, or at once when there are none, it shows
// the buttons and schedules the flight to the button 0.6 seconds later.
void GameplayPopup::addOneZombieToProgressbar()
{
    const int count = static_cast<int>(caughtZombieSprites.size());
    if (zombieAnimationIndex >= count) {
        showButtons();
        scheduleOnce([this](float) { tweenZombiesToButton(); }, 0.6f, "tweenZombiesToButton");
        return;
    }
    // Mysterious levels show larger figures and leave the bar alone. On other levels addOneZombie
    // is called as part of the condition, so it must stay at exactly one call per figure. When it
    // returns true the chain waits longer: a step takes 0.2 + 1.0 = 1.2 seconds instead of 0.2 +
    // 0.05 = 0.25.
    float pause = 0.05f;
    float scale = 1.0f;
    if (levelInfo && levelInfo->mysteriousLevel == 1)
        scale = 1.5f;
    else if (levelInfo && plutoniumBar && plutoniumBar->addOneZombie())
        pause = 1.0f;
    const int index = zombieAnimationIndex;
    // There may be fewer shadows than figures, so the index is checked separately.
    if (index < static_cast<int>(caughtZombieShadows.size()))
        caughtZombieShadows[index]->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, scale)));
    // The callback comes only after the scaling and the pause, by which time the index below has
    // already moved on to the next figure.
    caughtZombieSprites[index]->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, scale)), engine::DelayTime::create(pause),
        engine::CallFunc::create([this] { addOneZombieToProgressbar(); })));
    ++zombieAnimationIndex;
    playCounterSound();
}

// Pops in one reward per call, chained through the closing callback like the zombies. Each step
// takes 0.2 + 0.3 = 0.5 seconds, and the end of the list, or an empty one, brings up the buttons.
void GameplayPopup::addOneRewardToProgressbar()
{
    if (rewardAnimationIndex >= static_cast<int>(rewardItems.size())) {
        showButtons();
        return;
    }
    rewardItems[rewardAnimationIndex]->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)), engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { addOneRewardToProgressbar(); })));
    ++rewardAnimationIndex;
    playCounterSound();
}

// Sends the unlocked figures to secondButton, one after another, while the locked ones stay in the
// row. Each landing is counted by zombieAddedToButton, and allZombiesTweened closes the sequence.
// Without a row nothing is scheduled, so that closing step does not run either.
void GameplayPopup::tweenZombiesToButton()
{
    if (!zombieRow)
        return;
    // The button and the row have different coordinate spaces, so the button's origin goes through
    // world space into the row's space, where the figures are moved. Without a button the target
    // is the row's own origin.
    const engine::Vec2 target =
        secondButton ? zombieRow->convertToNodeSpace(secondButton->convertToWorldSpace(engine::Vec2(0, 0))) : engine::Vec2(0, 0);
    // This must match the scale used in addOneZombieToProgressbar, so that a silhouette takes the
    // size of the figure it replaces.
    const float scale = levelInfo && levelInfo->mysteriousLevel == 1 ? 1.5f : 1.0f;
    bool anyFlies = false;
    const int count = static_cast<int>(caughtZombieSprites.size());
    for (int i = 0; i < count; ++i) {
        // A copy of the shared pointer, captured by value below, so the figure is still valid when
        // its landing callback runs.
        const auto figure = caughtZombieSprites[i];
        if (!figure->isUnlocked)
            continue;
        anyFlies = true;
        // The wait follows the place in the row, not the number of figures already flying, so
        // locked ones leave gaps. If only figures 0 and 3 are unlocked, they start at 0 and 0.3
        // seconds and land at 0.4 and 0.7.
        const float wait = 0.1f * static_cast<float>(i);
        if (i < static_cast<int>(caughtZombieShadows.size()))
            caughtZombieShadows[i]->runAction(
                engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeOut::create(0.05f)));
        // The zero-length scaling makes the silhouette appear in a single step at the moment its
        // figure takes off.
        if (i < static_cast<int>(caughtZombieSilhouettes.size()))
            caughtZombieSilhouettes[i]->runAction(
                engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(0.0f, scale)));
        figure->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                   engine::EaseSineIn::create(engine::MoveTo::create(0.4f, target)),
                                                   engine::CallFunc::create([this, figure] { zombieAddedToButton(figure); })));
    }
    if (anyFlies)
        playSound("results_zombie_transition_to_icon.aifc");
    // This is when a figure in the last place would land: with five figures, 4 * 0.1 + 0.4 = 0.8
    // seconds. It is scheduled even when nothing flies, because the button highlight depends on
    // it. The 0.1 and 0.4 must stay in step with the wait and flight time above.
    scheduleOnce([this](float) { allZombiesTweened(); }, static_cast<float>(count - 1) * 0.1f + 0.4f, "allZombiesTweened");
}

// Runs once per landed figure: removes it, raises the count on the button and makes the badge
// pulse.
void GameplayPopup::zombieAddedToButton(const std::shared_ptr<ZombieSprite>& figure)
{
    if (figure)
        figure->removeFromParentAndCleanup(true);
    ++zombieCount;
    if (zombieCountLabel)
        zombieCountLabel->setString(QVUtils::sprintf("%d", zombieCount));
    if (zombieCountBadge) {
        // A pulse lasts 0.125 seconds but neighbouring figures land 0.1 seconds apart, so the
        // previous pulse may still be running. Stopping it keeps two scale actions from working on
        // the badge at once.
        zombieCountBadge->stopAllActions();
        zombieCountBadge->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, 1.2f)),
                                                             engine::EaseSineInOut::create(engine::ScaleTo::create(0.075f, 1.0f))));
    }
    playSound("results_zombie_counter-2_single.aifc");
}

// At most one button is highlighted, and the map button wins when both flags are set.
void GameplayPopup::allZombiesTweened()
{
    if (highlightMapButton)
        highlight(kToMapButton);
    else if (highlightFactoryButton)
        highlight(kToKioskButton);
}

// Stores the target in the popup's own space, because the flying holder is a child of the popup. A
// flight copies the target when it starts, so a later update affects only the flights that follow.
void GameplayPopup::updatePlutoniumEndPosition(const engine::Vec2& worldPoint)
{
    plutoniumTarget = convertToNodeSpace(worldPoint);
}

// Flies one plutonium from the bar to plutoniumTarget, which updatePlutoniumEndPosition has to set
// beforehand. plutoniumAddedToPlayer reports the gain after 0.2 + 0.7 = 0.9 seconds, when the
// piece arrives.
void GameplayPopup::addOnePlutoniumToPlayer()
{
    playSound("results_plutonium_gain.aifc");
    engine::Vec2 start(0, 0);
    if (plutoniumBar)
        start = convertToNodeSpace(plutoniumBar->convertToWorldSpace(plutoniumBar->plutoniumPosition()));
    // The holder is an empty carrier: only it moves along the path, while the shine, the plutonium
    // and the label ride on it and run their own scale actions.
    auto holder = sprite("empty_general_hud.png", engine::Vec2(0, 0));
    holder->setPosition(start);
    addChild(holder);
    // Both control points lie 100 to the left of the target, near the starting height, so the
    // piece first travels sideways and then bends up or down to the target. From (0, 0) to (300,
    // 400) they are (200, 0) and (200, 100).
    engine::BezierConfig path;
    path.endPosition = plutoniumTarget;
    path.controlPoint_1 = engine::Vec2(plutoniumTarget.x - 100.0f, start.y);
    path.controlPoint_2 = engine::Vec2(plutoniumTarget.x - 100.0f, start.y + 100.0f);
    holder->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                               engine::EaseSineIn::create(engine::BezierTo::create(0.7f, path)),
                                               engine::CallFunc::create([this, holder] { plutoniumAddedToPlayer(holder); })));
    auto shine = sprite("gameplay_end_plutonium_shine.png");
    shine->setColor(engine::Color3B(0, 255, 0));
    shine->setScale(0.0f);
    shine->runAction(engine::Spawn::create(engine::RotateBy::create(1.0f, 300.0f),
                                           engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.2f)),
                                                                    engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 0.0f)))));
    holder->addChild(shine.get());
    auto plutonium = sprite("gameplay_end_plutonium.png");
    plutonium->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.2f)),
                                                  engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.0f))));
    holder->addChild(plutonium.get());
    if (auto* label = engine::Label::createWithBMFont("number_font.fnt", "1")) {
        // Anchored at its right edge, the label grows leftwards from a point 30 left of the
        // holder's origin, clear of the plutonium.
        label->setAnchorPoint(engine::Vec2(1, 0.5f));
        label->setPosition(-30, -3);
        label->setScale(0.0f);
        label->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
        holder->addChild(label);
    }
}

void GameplayPopup::plutoniumAddedToPlayer(const std::shared_ptr<engine::Sprite>& holder)
{
    playSound("results_plutonium_stack.aifc");
    // The event carries the address of this local, so a listener has to read the value during the
    // dispatch and must not keep the pointer.
    int one = 1;
    QVUtils::dispatchCustomEvent("ADD_ONE_PLUTONIUM_TO_PLAYER", &one);
    if (holder)
        holder->removeFromParentAndCleanup(true);
}

// --- the rank-up screen ---

void GameplayPopup::animateRankUpScreenIn()
{
    runKept(rankUpTitle, rankUpTitleAction);
    if (rankUpScreen)
        rankUpScreen->setVisible(true);
    if (rankPanel) {
        rankPanel->setVisible(true);
        rankPanel->setScale(0.0f);
        rankPanel->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                      engine::EaseBackOut::create(engine::ScaleTo::create(0.35f, 1.0f))));
    }
    // d is the moment the reward text begins to fade in; the reward node and the buttons are timed
    // from it. At the top rank that is 1.35, soon after the panel has finished growing at 0.95.
    // Otherwise it is 2.15, which leaves room for the badge change that ends at 2.05. Changes to
    // the badge timings below need d to follow.
    float d = 1.35f;
    if (!isTopRank) {
        d = 2.15f;
        if (oldRankBadge)
            oldRankBadge->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.3f),
                engine::Spawn::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.37f, 0.75f)),
                                      engine::EaseSineIn::create(engine::FadeOut::create(0.37f)))));
        if (oldRankName) {
            // The fade has to reach the children of the name node too, so opacity is passed down
            // to them.
            oldRankName->setCascadeOpacityEnabled(true);
            oldRankName->runAction(engine::Sequence::create(engine::DelayTime::create(1.3f), engine::FadeOut::create(0.25f)));
        }
        if (rankBadgeShine) {
            rankBadgeShine->setVisible(true);
            rankBadgeShine->setOpacity(127);
            rankBadgeShine->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.55f), engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 2.8f)),
                engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, 2.2f))));
            // It turns from the start, so it is already turning as it grows in.
            rankBadgeShine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
        }
        if (newRankBadge) {
            newRankBadge->setVisible(true);
            newRankBadge->setOpacity(0);
            newRankBadge->setScale(0.75f);
            // The new badge turns opaque in one step at 1.55, while the old one is still fading
            // until 1.67, so there is no empty moment between them. It then overshoots to 1.2
            // times rankBadgeScale and settles.
            newRankBadge->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.55f), engine::FadeTo::create(0.0f, 255),
                engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, rankBadgeScale * 1.2f)),
                engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, rankBadgeScale))));
        }
        if (newRankName) {
            newRankName->setVisible(true);
            newRankName->setCascadeOpacityEnabled(true);
            newRankName->setOpacity(0);
            newRankName->runAction(engine::Sequence::create(engine::DelayTime::create(1.55f),
                                                            engine::EaseSineOut::create(engine::FadeTo::create(0.5f, 255))));
        }
        // Uses the same 1.55 seconds as the new badge, so sound and picture coincide.
        scheduleOnce([this](float) { playRankChangeSound(); }, 1.55f, "delayed_play_sound");
    } else if (newRankBadge) {
        // The last rank keeps its badge: the new one never shows.
        newRankBadge->setVisible(false);
    }
    if (rankRewardText) {
        rankRewardText->setVisible(true);
        rankRewardText->runAction(
            engine::Sequence::create(engine::DelayTime::create(d), engine::EaseSineOut::create(engine::FadeTo::create(0.4f, 255))));
    }
    if (rankRewardNode) {
        rankRewardNode->setScale(0.0f);
        rankRewardNode->setVisible(true);
        // The position is read now and captured by value; the stars burst there just as the node
        // starts to grow, at 2.25 seconds after a badge change.
        const engine::Vec2 at = rankRewardNode->getPosition();
        rankRewardNode->runAction(engine::Sequence::create(engine::DelayTime::create(d + 0.1f),
                                                           engine::CallFunc::create([this, at] { addParticleExplosionAtPosition(at); }),
                                                           engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f))));
    }
    for (const auto& button : {rankUpCloseButton, rankUpVideoButton}) {
        if (!button)
            continue;
        button->setVisible(true);
        // The slide is relative, so the buttons must already be resting buttonSlideDistance below
        // their final place. animateRankUpScreenOut moves them back by the same distance.
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(d + 1.2f),
            engine::EaseSineOut::create(engine::MoveBy::create(0.7f, engine::Vec2(0, buttonSlideDistance)))};
        // Only the close button carries the callback, so it fires once although two buttons may
        // slide. After a badge change that is at 2.15 + 1.2 + 0.7 = 4.05 seconds.
        if (button == rankUpCloseButton)
            steps.push_back(engine::CallFunc::create([this] { claimRewardButtonAnimatedIn(); }));
        button->runAction(engine::Sequence::create(steps));
    }
}

// Marks the rank-up screen as active once the buttons are in place, with the video button
// preferred for the highlight. If the reward has already been sent, the screen stays inactive.
void GameplayPopup::claimRewardButtonAnimatedIn()
{
    if (rankRewardSent)
        return;
    highlight(rankUpVideoButton ? kRankUpVideoButton : kRankUpCloseButton);
    rankUpScreenActive = true;
}

void GameplayPopup::animateRankUpScreenOut()
{
    rankUpScreenActive = false;
    for (const auto& button : {rankUpCloseButton, rankUpVideoButton})
        if (button) {
            // A slide-in that is still waiting or running would work against the slide-out, and
            // its callback would mark the screen active again.
            button->stopAllActions();
            button->runAction(engine::EaseSineIn::create(engine::MoveBy::create(0.3f, engine::Vec2(0, -buttonSlideDistance))));
        }
    if (rankUpTitle)
        rankUpTitle->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                        engine::EaseSineIn::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 400)))));
    if (rankRewardText)
        rankRewardText->runAction(engine::EaseSineIn::create(engine::FadeOut::create(0.5f)));
    if (rankRewardNode)
        rankRewardNode->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.0f)));
    if (rankPanel) {
        // Without this the panel's fade would not reach the pieces inside it.
        QVUtils::setCascadeOpacityEnabledForAllChildren(rankPanel, true);
        rankPanel->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.4f, 0.0f)), engine::FadeOut::create(0.3f))));
    }
    // When this returns true, neither the jingle nor the results sequence is started from here.
    if (GlobalRankMeter::showGlobalRank())
        return;
    playSound("jingle-1.aifc");
    scheduleOnce([this](float) { animateResultsScreenIn(); }, 1.0f, "animate_results_in");
}

// Plays the reward sound and scatters twelve stars around the point, which is taken in
// rankUpScreen's space. Without that screen only the sound is heard.
void GameplayPopup::addParticleExplosionAtPosition(const engine::Vec2& point)
{
    playSound("level_up_items.aifc");
    if (!rankUpScreen)
        return;
    // Every quantity of a star draws its own number, so the stars scatter instead of lining up.
    const auto r = [] { return static_cast<float>(engine::random01()); };
    for (int i = 0; i < 12; ++i) {
        auto star = sprite("reward_star_particle.png");
        star->setPosition(point + engine::Vec2((2 * r() - 1) * 6, (2 * r() - 1) * 6));
        star->setRotation((2 * r() - 1) * 20);
        star->setScale(0.0f);
        rankUpScreen->addChild(star.get());
        // A life lies between 0.6 and 0.9 seconds, so the wait of life - 0.3 before the fade below
        // is never negative.
        const float life = r() * 0.3f + 0.6f;
        const float distance = r() * 40.0f + 60.0f;
        const float angle = 2.0f * static_cast<float>(M_PI) * r();
        // The raw value runs from -0.05 to 0.15 and is cut off at zero, so about a quarter of the
        // stars start at once and the rest trail slightly.
        const float delay = std::max(0.0f, (2 * r() - 1) * 0.1f + 0.05f);
        const float size = r() * 0.4f + 0.2f;
        // The star is removed 0.1 seconds before its move would end: with a life of 0.6, the fade
        // runs from 0.3 to 0.5. The strong ease-out has covered nearly the whole distance by then,
        // so the cut does not show.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(
                engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, size)),
                engine::EaseOut::create(engine::MoveTo::create(life, point + engine::Vec2(distance * std::cos(angle), distance * std::sin(angle))), 3.0f),
                engine::Sequence::create(engine::DelayTime::create(life - 0.3f), engine::FadeOut::create(0.2f), engine::RemoveSelf::create()))));
    }
}

void GameplayPopup::playRankChangeSound()
{
    playSound("_rank_up_badge_change.aifc");
}

// Only the text key depends on the level type. The layout values equal those in rankUpText, so
// change both together to keep the titles alike.
std::shared_ptr<TextContainer> GameplayPopup::oneLinerEndingText(bool mysterious)
{
    const std::string key = mysterious ? "TEXT_GAMEPLAY_MYSTERIOUS_ENDING_SUCCESS" : "TEXT_GAMEPLAY_ENDING_SCREEN_ZOMBIES_CAUGHT";
    return TextContainer::create(TextManager::sharedManager()->localizedStringForKey(key), 14, 1.5f, true, 552.0f,
                                 TextContainer::kAlignCenter, TextContainer::kAlignTop);
}

std::shared_ptr<TextContainer> GameplayPopup::rankUpText()
{
    return TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_PLAYER_RANKED_UP_TITLE"), 14, 1.5f,
                                 true, 552.0f, TextContainer::kAlignCenter, TextContainer::kAlignTop);
}
