/*
 * Builds a dial that shows a player's place among all players as a percentage, with a needle, five
 * shaded areas and number labels. Construction loads the stored earlier figures and draws them at
 * rest; animateToCurrentStatus then runs tweens towards the current ones. The tweens only write
 * currentRank, percentage and meterRotationRatio through updateTweenAction, and update redraws
 * from those fields on each tick while isAnimating is set. tweenComplete ends that phase with one
 * last redraw and silences the looping sound.
 */
#include "module/ui/GlobalRankMeter.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/util/GameSettings.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>

namespace {

// When the frame yields no sprite, a blank one takes its place at the same position, because
// callers use the result without a null check, as updateAppearance does with the needle and areas.
std::shared_ptr<engine::Sprite> part(const char* frame, engine::Node* parent, const engine::Vec2& at,
                                     const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f))
{
    auto sprite = QVUtils::createSprite(frame, at, 1.0f, anchor);
    if (!sprite) {
        sprite = QVUtils::createSprite();
        sprite->setPosition(at);
    }
    parent->addChild(sprite.get());
    return sprite;
}

// Can return null, unlike part(), so the labels are tested before each use.
std::shared_ptr<TextContainer> text(const std::string& words, float size, float maxWidth, engine::Node* parent,
                                    const engine::Vec2& at)
{
    auto made = TextContainer::create(words, 0, size, false, maxWidth);
    if (made) {
        made->setPosition(at);
        parent->addChild(made.get());
    }
    return made;
}

} // namespace

std::shared_ptr<GlobalRankMeter> GlobalRankMeter::createWithType(bool ranked)
{
    return qv_engine_allocator<GlobalRankMeter>::allocWith([ranked](GlobalRankMeter& made) { return made.initWithType(ranked); });
}

std::shared_ptr<GlobalRankMeter> GlobalRankMeter::create()
{
    return qv_engine_allocator<GlobalRankMeter>::allocWith([](GlobalRankMeter& made) { return made.init(); });
}

GlobalRankMeter::~GlobalRankMeter()
{
    // Destruction can come in mid-animation, before tweenComplete has run, and the looping sound
    // would otherwise not be stopped here.
    stopRollingSound();
}

bool GlobalRankMeter::initWithType(bool ranked)
{
    // Must be set before init(), which ends in loadOldRankInformation and picks the starting
    // percentage from this flag.
    showsRank = ranked;
    if (!init())
        return false;
    scheduleUpdate();
    return true;
}

bool GlobalRankMeter::init()
{
    if (!engine::Node::init())
        return false;
    const bool spanish = GameSettings::sharedSettings().savedLanguage() == "es";
    dialBackground = part("globe_meter_bg.png", this, engine::Vec2(0, 0));
    dialGroup = qv_adopt(engine::Node::create());
    dialGroup->setPosition(engine::Vec2(0, 50));
    addChild(dialGroup.get());
    for (int i = 0; i < 5; ++i)
        areas[i] = part(QVUtils::sprintf("globe_meter_area_%d.png", i + 1).c_str(), dialGroup.get(), engine::Vec2(0, 41));
    // The anchor puts the pivot near one end of the needle, so setRotation swings it like a clock
    // hand rather than spinning it about its middle.
    needle = part("globe_meter_line.png", dialGroup.get(), engine::Vec2(0, 0), engine::Vec2(0.5f, 0.11667f));
    globe = part("globe_bg.png", this, engine::Vec2(0, 0));
    auto* texts = TextManager::sharedManager();
    title = text(texts->localizedStringForKey("TEXT_PLAYER_GLOBAL_RANK_TITLE"), 0.4f, 200, this, engine::Vec2(0, -37));
    rankNumber = text("", 0.35f, 156, this, engine::Vec2(0, -66));
    // Spanish swaps the order of the two: the plate sits at 51 with the caption at 24, while other
    // languages have the plate at 30 and the caption at 57.
    percentPlate = part("globe_percent_area.png", this, engine::Vec2(0, spanish ? 51.0f : 30.0f));
    positionCaption = text(texts->localizedStringForKey("TEXT_PLAYER_POSITION_IN_GLOBAL_RANK"), 0.4f, 200, this,
                           engine::Vec2(0, spanish ? 24.0f : 57.0f));
    if (positionCaption)
        positionCaption->updateColor(engine::Color3B{30, 30, 30});
    percentLabel = text("", 0.4f, 156, this, percentPlate->getPosition());
    // Comes last because it calls updateAppearance, which needs the needle and all five areas to
    // exist.
    loadOldRankInformation();
    return true;
}

// A lower result is a better place: rank 25 of 200 gives 12.5. A zero rank or count gives 100, the
// worst place, which also avoids dividing by zero.
float GlobalRankMeter::calculatePercentage(int rank, int count)
{
    if (rank == 0 || count == 0)
        return 100.0f;
    return static_cast<float>(rank) / static_cast<float>(count) * 100.0f;
}

// For 12.5 this gives "12.5 %" in French, Spanish and Russian, "%12.5" in Turkish and "12.5%"
// elsewhere. The doubled percent sign in the formats prints a single one.
std::string GlobalRankMeter::percentText(float value, const std::string& language)
{
    if (language == "fr" || language == "es" || language == "ru")
        return QVUtils::sprintf("%0.1f %%", value);
    if (language == "tr")
        return QVUtils::sprintf("%%%0.1f", value);
    return QVUtils::sprintf("%0.1f%%", value);
}

void GlobalRankMeter::loadOldRankInformation()
{
    const auto& record = GameData::sharedData()->getCompetitionInfo();
    // Slots 2 and 3 hold the rank and count to start from; animateToCurrentStatus reads its target
    // from slots 0 and 1.
    currentRank = record ? record->rankValues[2] : 0;
    playerCount = record ? record->rankValues[3] : 0;
    // Without a rank to show, the meter starts at 100, so the ratio below is 0 and the needle
    // rests at the low end of its range.
    percentage = showsRank ? calculatePercentage(currentRank, playerCount) : 100.0f;
    targetPercentage = percentage;
    meterRotationRatio = 1.0f - percentage / 100.0f;
    updateAppearance();
}

void GlobalRankMeter::updateAppearance()
{
    if (rankNumber)
        rankNumber->updateText(QVUtils::sprintf("%s", TextManager::formatLongNumber(currentRank).c_str()));
    if (percentLabel)
        percentLabel->updateText(percentText(percentage, GameSettings::sharedSettings().savedLanguage()));
    // Maps ratio 0 to -needleHalfRange, 0.5 to upright and 1 to +needleHalfRange. The clamp leaves
    // 6 degrees beyond either end so that the swing's overshoot stays visible.
    const float rotation = needleHalfRange * meterRotationRatio * 2.0f - needleHalfRange;
    needle->setRotation(std::clamp(rotation, -needleHalfRange - 6.0f, needleHalfRange + 6.0f));
    // An area fades to opacity 51 once the percentage exceeds its limit. At 50, the first three
    // stay lit and the last two fade; at 20 or less all five are lit. The limit of 1000 keeps the
    // first one lit for any percentage up to 100.
    const float dimAbove[5] = {1000.0f, 80.0f, 60.0f, 40.0f, 20.0f};
    for (int i = 0; i < 5; ++i)
        areas[i]->setOpacity(percentage > dimAbove[i] ? 51 : 255);
}

void GlobalRankMeter::update(float)
{
    if (isAnimating)
        updateAppearance();
}

void GlobalRankMeter::updateTweenAction(float value, const std::string& key)
{
    // The keys must match the strings given to ActionTween in animateToCurrentStatus; an unmatched
    // key changes nothing. The rank is cut to a whole number at each step.
    if (key == "_currentRank")
        currentRank = static_cast<int>(value);
    else if (key == "_percentage")
        percentage = value;
    else if (key == "_meterRotationRatio")
        meterRotationRatio = value;
}

void GlobalRankMeter::animateToCurrentStatus()
{
    using namespace engine;
    const auto data = GameData::sharedData();
    const auto& record = data->getCompetitionInfo();
    const int rank = record ? record->rankValues[0] : 0;
    const int count = record ? record->rankValues[1] : 0;
    // Length of the needle's swing, kept equal to the number tween of the chosen branch: 1.5
    // seconds here, 0.8 in the second branch.
    float T = 1.5f;
    // With rankFlag set, rank and percentage roll together with sound. Otherwise only a meter that
    // doesn't show the rank animates, and just its percentage; a ranked one keeps its loaded
    // figures and returns below.
    if (record && record->rankFlag) {
        isAnimating = true;
        targetPercentage = calculatePercentage(rank, count);
        runAction(Sequence::create(
            Spawn::create(EaseSineOut::create(ActionTween::create(1.5f, "_currentRank", static_cast<float>(currentRank),
                                                                  static_cast<float>(rank))),
                          EaseSineOut::create(ActionTween::create(1.5f, "_percentage", percentage, targetPercentage))),
            CallFunc::create([this] { tweenComplete(); })));
        rollingSound = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("_slotmachine_1_slots_rolling.aifc", 0.4f);
        data->playerRefreshedRank();
    } else if (!showsRank) {
        isAnimating = true;
        targetPercentage = calculatePercentage(rank, count);
        T = 0.8f;
        runAction(Sequence::create(EaseSineOut::create(ActionTween::create(0.8f, "_percentage", percentage, targetPercentage)),
                                   CallFunc::create([this] { tweenComplete(); })));
    }
    if (!isAnimating)
        return;
    const float t = 1.0f - targetPercentage / 100.0f;
    // Overshoot of the swing, smaller near the ends of the scale where there is little room left.
    // Its sign follows the direction of travel, so the needle first runs past the target instead
    // of stopping short.
    float o = targetPercentage > 95.0f || targetPercentage < 5.0f ? 0.05f : 0.12f;
    if (percentage < targetPercentage)
        o = -o;
    // The needle swings past the target and settles in shrinking steps. Going from 60 to 20
    // percent, t is 0.8 and o is 0.12, so the ratio runs 0.4, 0.92, 0.74, 0.83, 0.8. The four
    // shares of T add up to 1, which lets it settle along with the numbers.
    runAction(Sequence::create(
        EaseSineInOut::create(ActionTween::create(0.47f * T, "_meterRotationRatio", meterRotationRatio, t + o)),
        EaseSineInOut::create(ActionTween::create(0.3f * T, "_meterRotationRatio", t + o, t - o / 2)),
        EaseSineInOut::create(ActionTween::create(0.15f * T, "_meterRotationRatio", t - o / 2, t + o / 4)),
        EaseSineInOut::create(ActionTween::create(0.08f * T, "_meterRotationRatio", t + o / 4, t))));
}

void GlobalRankMeter::tweenComplete()
{
    stopRollingSound();
    // Cleared before the explicit redraw, since update() stops drawing from here on and the final
    // values still have to reach the labels.
    isAnimating = false;
    updateAppearance();
}

void GlobalRankMeter::stopRollingSound()
{
    // Empty when the animation ran without sound or was already stopped, so both tweenComplete and
    // the destructor can call this.
    if (rollingSound) {
        rollingSound->stop();
        rollingSound.reset();
    }
}
