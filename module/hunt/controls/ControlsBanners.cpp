// The banner that opens a hunt while the controls are held back: two lines sliding across in ordinary levels,
// a three-two-one countdown and slammed-in title lines in mysterious ones.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/util/DebugVariables.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextManager.h"

using namespace engine;

namespace {

/// The slide-in of an ordinary banner line: past its place and back, growing to full width meanwhile.
FiniteTimeAction* slideIn(float Wp)
{
    // The line starts one Wp left of its place. With Wp 800 it moves 840 right in 0.3 s, then 40
    // back in 0.15 s, a net 800, so it stops exactly on its place. The widening waits 0.15 s and
    // ends as the overshoot peaks. The whole takes 0.45 s.
    return Spawn::create(Sequence::create(EaseSineOut::create(MoveBy::create(0.3f, Vec2(Wp + 40, 0))),
                                          EaseSineInOut::create(MoveBy::create(0.15f, Vec2(-40, 0)))),
                         Sequence::create(DelayTime::create(0.15f), ScaleTo::create(0.15f, 1.0f, 1.0f)));
}

FiniteTimeAction* slideOut(float Wp, float y)
{
    // MoveTo takes an absolute position, so the caller hands in the line's resting y; any other
    // value would make the line drift up or down as it leaves. The move lasts 0.7 s and sets the
    // length, as the squeeze is over after 0.3 s.
    return Spawn::create(EaseBackIn::create(MoveTo::create(0.7f, Vec2(Wp, y))),
                         EaseSineInOut::create(ScaleTo::create(0.3f, 0.9f, 1.0f)));
}

/// The pop of a digit or a title line: up to the peak, fading in, settling at the rest scale.
FiniteTimeAction* slam(float peak, float rest)
{
    // Reaches the peak at 0.1 s and the rest scale at 0.15 s. The fade is done by 0.05 s, so the
    // peak is seen at full opacity.
    return Spawn::create(EaseSineOut::create(ScaleTo::create(0.1f, peak)), EaseSineOut::create(FadeTo::create(0.05f, 255)),
                         Sequence::create(DelayTime::create(0.1f), EaseSineInOut::create(ScaleTo::create(0.05f, rest))));
}

} // namespace

// Both banners finish here, from the end of the first line's sequence or directly when there is no
// first line. It gives the controls back, so each path through a started banner must reach it
// once.
void Controls::bannerEnded()
{
    if (catchTextNode)
        catchTextNode->setVisible(false);
    controlsLocked = false;
    showAndEnableControls();
    showMysteriousLevelProgressbar(false);
}

void Controls::showCatchAllZombiesText()
{
    // The flag is shared with the mysterious banner, so whichever comes first is the one that
    // plays.
    if (introBannerShown || !catchTextNode)
        return;
    introBannerShown = true;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("catch_zombies_start.aifc", 1.0f);
    catchTextNode->setVisible(true);
    // The screen width in the panel's own units: a width of 1000 at a panel scale of 0.5 gives
    // 2000.
    const float Wp = screenSize.width / panelScale;
    const bool english = TextManager::isEnglish();
    // Old actions are stopped first, as a leftover move would add to the relative moves of slideIn
    // and the line would miss its place. The returned y is what slideOut needs later.
    auto place = [&](const std::shared_ptr<Node>& line, const Vec2& englishAt, const Vec2& otherAt) {
        line->stopAllActions();
        const Vec2 at = english ? englishAt : otherAt;
        line->setPosition(Vec2(at.x - Wp, at.y));
        line->setRotation(-8);
        line->setScaleX(0.7f);
        return at.y;
    };
    // Timeline of the first line: wait 0.2 s, slide in until 0.65, hold until 1.65, slide out
    // until 2.35, then the controls return.
    if (catchTextLine1) {
        const float y = place(catchTextLine1, Vec2(-25, 68), Vec2(0, -20));
        catchTextLine1->runAction(Sequence::create(DelayTime::create(0.2f), slideIn(Wp), DelayTime::create(1.0f),
                                                   CallFunc::create([this] { catchTextsAnimatingOut(); }), slideOut(Wp, y),
                                                   CallFunc::create([this] { bannerEnded(); })));
    }
    // This line starts 0.1 s later but holds 0.2 s less, so it is gone at 2.25 s, before the first
    // line's end hides the shared node.
    if (catchTextLine2) {
        const float y = place(catchTextLine2, Vec2(2, -42), Vec2(0, 0));
        catchTextLine2->runAction(
            Sequence::create(DelayTime::create(0.3f), slideIn(Wp), DelayTime::create(0.8f), slideOut(Wp, y)));
    }
    // The first line's sequence carries the call that ends the banner; without that line the
    // controls would stay locked.
    if (!catchTextLine1)
        bannerEnded();
}

void Controls::showCatchMysteriousZombieText()
{
    if (DebugVariables::sharedVariables()->skipMysteriousIntro || introBannerShown || !catchTextNode)
        return;
    introBannerShown = true;
    catchTextNode->setVisible(true);
    const float Wp = screenSize.width / panelScale;
    const bool english = TextManager::isEnglish();
    for (Node* node : catchTextNodes())
        node->stopAllActions();
    const std::shared_ptr<Node> lines[] = {catchTextLine1, catchTextLine2, catchTextLine3};
    for (const auto& line : lines)
        if (line) {
            line->setOpacity(0);
            line->setScale(0.7f);
        }
    // Outside English the first line grows from nothing, where the others start from 0.7.
    if (catchTextLine1 && !english)
        catchTextLine1->setScale(0.0f);
    const std::shared_ptr<Node> digits[] = {countdownDigit3, countdownDigit2, countdownDigit1};
    // Digits start 0.53 s apart and each lasts 0.58 s: 0.15 to slam, 0.33 to hold, 0.1 to fade. A
    // digit thus overlaps the next by 0.05 s, and the last is gone at 1.64 s.
    for (int i = 0; i < 3; ++i) {
        const auto& digit = digits[i];
        if (!digit)
            continue;
        digit->setOpacity(0);
        digit->setScale(0.7f);
        digit->setPosition(Vec2(0, -100));
        digit->runAction(Sequence::create(
            DelayTime::create(0.53f * i),
            CallFunc::create([] { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("countdown_click.ogg", 0.8f); }),
            slam(1.75f, 1.3f),
            Spawn::create(Sequence::create(DelayTime::create(0.33f), EaseSineInOut::create(FadeTo::create(0.1f, 0))),
                          Sequence::create(DelayTime::create(0.33f), EaseSineInOut::create(ScaleTo::create(0.1f, 0.7f))))));
    }
    const Vec2 englishPlaces[] = {{-25, 68}, {-220, -82}, {180, -22}};
    const Vec2 otherPlaces[] = {{0, -120}, {0, 0}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        const auto& line = lines[i];
        if (!line)
            continue;
        line->setPosition(english ? englishPlaces[i] : otherPlaces[i]);
        line->setRotation(-8);
        // The first title waits 1.59 s, three digit beats of 0.53. The lines arrive 0.1 s apart
        // but leave in reverse: line i departs at 2.73 - 0.08 * i, so at 2.73, 2.65 and 2.57 s.
        std::vector<FiniteTimeAction*> steps{DelayTime::create(1.59f + 0.1f * i)};
        if (i == 0)
            steps.push_back(CallFunc::create([] { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("shotgun_sound.ogg", 1.0f); }));
        steps.push_back(slam(1.25f, 1.0f));
        steps.push_back(DelayTime::create(0.99f - 0.18f * i));
        // A 40 unit swing to the right, then 40 + Wp to the left, which leaves the line a full Wp
        // left of its place.
        steps.push_back(EaseSineInOut::create(MoveBy::create(0.2f, Vec2(40, 0))));
        steps.push_back(EaseSineInOut::create(MoveBy::create(0.2f, Vec2(-40 - Wp, 0))));
        // The first line is the last to leave, at 3.13 s, so the end of the banner hangs on it.
        // Changing the delays must keep that order, or a line would vanish in mid-flight.
        if (i == 0)
            steps.push_back(CallFunc::create([this] { bannerEnded(); }));
        line->runAction(Sequence::create(steps));
    }
    if (!catchTextLine1)
        bannerEnded();
}

void Controls::catchTextsAnimatingOut()
{
    // The sound falls 0.3 s into the 0.7 s slide-out of the first line.
    scheduleOnceKeyed("delayed_catch_text_play", 0.3f, [this] { playCatchTextAnimateOutSound(); });
}

void Controls::playCatchTextAnimateOutSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("catch_zombies_end.aifc", 0.7f);
}
