/*
 * Plays the short celebration for one or more catches. createWithCount builds the indicator,
 * initWithCount creates all sprites and hides the extras, and showCatchAnimation starts at once,
 * so a finished object is already playing. The word appears either as six separate letters or, in
 * other languages, as one text. Above one catch a glow, a badge and a second sound join in after
 * half a second. After three seconds catchAnimationFinished is called.
 */
#include "module/hunt/controls/CatchIndicator.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

using namespace engine;

namespace {

/// Shrinks to 0.3 while fading out, each in the duration.
FiniteTimeAction* vanish(float duration)
{
    return Spawn::create(EaseSineIn::create(ScaleTo::create(duration, 0.3f)), EaseSineIn::create(FadeTo::create(duration, 0)));
}

} // namespace

std::shared_ptr<CatchIndicator> CatchIndicator::createWithCount(int count, bool playsSound)
{
    return qv_engine_allocator<CatchIndicator>::allocWith(
        [count, playsSound](CatchIndicator& made) { return made.initWithCount(count, playsSound); });
}

bool CatchIndicator::initWithCount(int count, bool playsSound)
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint(Vec2(0, 0));
    // The count and the sound flag have to be stored before showCatchAnimation, which reads both
    // at the end of this method.
    catchCount = count;
    playsCatchSound = playsSound;
    for (int i = 0; i < 6; ++i)
        catchLetters[i] = hud_pieces::sprite(QVUtils::sprintf("catch_letter_%d.png", i + 1), this);
    // The six letter sprites spell the English word. Other languages get a text instead, and the
    // letters, though created, are hidden when the animation starts.
    if (!TextManager::isEnglish()) {
        catchText = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_GAMEPLAY_ZOMBIE_CATCH"),
                                          7, 1.0f, false);
        if (catchText) {
            catchText->setRotation(-10);
            addChild(catchText.get());
        }
    }
    multiCatchGlow = hud_pieces::sprite("multi_catch_glow.png", this);
    // The extras start hidden, and a single catch leaves showCatchAnimation before any of them is
    // shown.
    multiCatchGlow->setVisible(false);
    multiCatchSparkle = hud_pieces::sprite("multi_catch_sparkle.png", this);
    multiCatchSparkle->setVisible(false);
    const char* badges[] = {"catch_2x.png", "catch_3x.png", "catch_4x.png", "catch_5x.png"};
    for (int i = 0; i < 4; ++i) {
        multiCatchBadges[i] = hud_pieces::sprite(badges[i], this);
        multiCatchBadges[i]->setVisible(false);
    }
    showCatchAnimation();
    return true;
}

void CatchIndicator::showCatchAnimation()
{
    const int n = catchCount;
    if (playsCatchSound) {
        const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
        // Without level info the ordinary catch sound is played.
        const bool mysterious = level && level->mysteriousLevel == 1;
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(mysterious ? "Mysterious_zombie_caught.ogg" : "zombie_catch-1.aifc",
                                                             1.0f);
    }
    if (catchText) {
        for (const auto& letter : catchLetters)
            letter->setVisible(false);
        // The text draws through child nodes, so its opacity has to be passed down to them for the
        // fades to show.
        catchText->setCascadeOpacityEnabled(true);
        catchText->setOpacity(0);
        catchText->setPosition(Vec2(0, -10));
        // Several catches keep the word longer, leaving time for the badge: 0.3 + 1.2 + 0.1 = 1.6
        // seconds against 1.1 for one. The bounce runs inside the hold, so it adds nothing to the
        // length.
        const float hold = n > 1 ? 1.2f : 0.7f;
        const float bounceDelay = n > 1 ? 0.2f : 0.0f;
        catchText->runAction(Sequence::create(
            Spawn::create(EaseSineOut::create(MoveTo::create(0.3f, Vec2(0, 0))), EaseSineOut::create(ScaleTo::create(0.3f, 1.0f)),
                          EaseSineOut::create(FadeTo::create(0.3f, 255))),
            Spawn::create(DelayTime::create(hold),
                          Sequence::create(DelayTime::create(bounceDelay), EaseSineInOut::create(ScaleTo::create(0.15f, 1.2f)),
                                           EaseSineInOut::create(ScaleTo::create(0.15f, 1.0f)))),
            vanish(0.1f)));
    } else {
        const Vec2 places[] = {{-105, -10}, {-60, -10}, {-15, -4}, {25, 0}, {61, 4}, {94, 11}};
        for (int i = 0; i < 6; ++i) {
            // animateLetter moves relative to the current place, so the final place has to be set
            // before it is called.
            catchLetters[i]->setPosition(places[i]);
            animateLetter(catchLetters[i].get(), i, n > 1);
        }
    }
    // Three seconds outlast every part, the longest being the glow's spin, which ends at 0.5 + 1.6
    // = 2.1.
    runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([this] { catchAnimationFinished(); })));
    if (n <= 1)
        return;
    multiCatchGlow->setVisible(true);
    multiCatchGlow->setScale(0.0f);
    multiCatchGlow->setPosition(Vec2(0, -50));
    multiCatchGlow->setOpacity(255);
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { playMultiCatchSound(); })));
    multiCatchGlow->stopAllActions();
    // The spin lasts 1.6 seconds but the scaling and fading beside it just 0.95, so the glow is
    // gone before it stops turning.
    multiCatchGlow->runAction(Sequence::create(
        DelayTime::create(0.5f),
        Spawn::create(RotateBy::create(1.6f, 300.0f),
                      Sequence::create(EaseSineOut::create(ScaleTo::create(0.4f, 1.0f)), DelayTime::create(0.4f), vanish(0.15f)))));
    // The sparkle is kept for four catches or more.
    if (n > 3) {
        multiCatchSparkle->setVisible(true);
        multiCatchSparkle->setScale(0.0f);
        multiCatchSparkle->setPosition(Vec2(0, -50));
        multiCatchSparkle->setOpacity(255);
        multiCatchSparkle->stopAllActions();
        multiCatchSparkle->runAction(Sequence::create(DelayTime::create(0.5f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                                      DelayTime::create(0.2f), vanish(0.15f)));
    }
    // Badges run from 2x at index 0 to 5x at index 3. Four catches give index 2, and seven still
    // show 5x.
    const int badgeIndex = n <= 2 ? 0 : (n >= 5 ? 3 : n - 2);
    // The glow is white for two catches, pale yellow for three and red from four on.
    const Color3B glow = n <= 2 ? Color3B{255, 255, 255} : (n == 3 ? Color3B{255, 255, 150} : Color3B{255, 70, 70});
    multiCatchGlow->setColor(glow);
    auto& badge = multiCatchBadges[badgeIndex];
    badge->setVisible(true);
    badge->setScale(0.0f);
    badge->setOpacity(0);
    badge->setPosition(Vec2(0, -60));
    // The badge waits the same half second as the glow and the sound, so all three arrive
    // together.
    badge->runAction(Sequence::create(
        DelayTime::create(0.5f),
        Spawn::create(EaseBackOut::create(MoveTo::create(0.4f, Vec2(0, -50))), EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)),
                      EaseSineOut::create(FadeTo::create(0.2f, 255))),
        DelayTime::create(0.4f), vanish(0.2f)));
}

void CatchIndicator::animateLetter(Sprite* letter, int index, bool multiCatch)
{
    if (!letter)
        return;
    // The letter starts shifted by (-40, -10), and the MoveBy below takes back exactly that,
    // ending on the place set by the caller.
    letter->setPosition(letter->getPosition() + Vec2(-40, -10));
    letter->setOpacity(0);
    letter->setScale(0.8f);
    const float f = multiCatch ? 1.2f : 0.8f;
    const float i = static_cast<float>(index);
    // Later letters start later but hold for less, so the word leaves almost as one. For a single
    // catch the first letter begins to vanish at 0.1 + 0.8 = 0.9 seconds and the sixth at 0.25 +
    // 0.1 + 0.6 = 0.95. The shortest hold, 0.6, still has room for the 0.5 seconds of delay and
    // bounce.
    letter->runAction(Sequence::create(
        DelayTime::create(0.05f * i),
        Spawn::create(EaseSineOut::create(MoveBy::create(0.1f, Vec2(40, 10))), EaseSineOut::create(ScaleTo::create(0.1f, 1.0f)),
                      EaseSineOut::create(FadeTo::create(0.1f, 255))),
        Spawn::create(DelayTime::create(f - 0.05f * i * f),
                      Sequence::create(DelayTime::create(0.2f), EaseSineInOut::create(ScaleTo::create(0.15f, 1.2f)),
                                       EaseSineInOut::create(ScaleTo::create(0.15f, 1.0f)))),
        vanish(0.1f)));
}

void CatchIndicator::playMultiCatchSound()
{
    // The sound rises with the count in three steps: two, three, and four or more.
    const char* sound = catchCount <= 2 ? "tutorial_task_complete.aifc"
                                        : (catchCount == 3 ? "cashreg_counter_bell.aifc" : "level_up_items.aifc");
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound, 1.0f);
}
