/*
 * Runs a drone on the world map as a loop of chained actions: fly to a spot the map assigns,
 * stretch the radar, send waves, fold, fly on. The loop is one tagged action, so landing or a
 * change of area ends it through that tag. update polls the drone's record, and once zombies are
 * found the drone lands, shows its marker and waits for raiseProbe to start the loop again.
 * isFlying, isLanded, landingFinished and isChangingArea tell the phases apart. The progress bar
 * and status text are separate nodes that update moves along.
 */
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/ProgressTimer.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/DroidInfo.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using mapnodes::emptySprite;
using mapnodes::sprite;

// In points per second: 200 points take 5 seconds at this speed and about 1.1 at the one for
// changing area.
constexpr float kSpeed = 40;
constexpr float kAreaChangeSpeed = 180;
constexpr int kProgressTweenTag = 7101;

double uniform() { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); }

template <typename Action>
engine::ActionInterval* sine(Action* action)
{
    return engine::EaseSineInOut::create(action);
}

} // namespace

// --- Progress bar and status text ---

std::shared_ptr<DroidProgressBar> DroidProgressBar::create()
{
    return qv_engine_allocator<DroidProgressBar>::allocWith([](DroidProgressBar& bar) {
        if (!bar.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        bar.setAnchorPoint({0, 0});
        // Droid uses barNode without a null test, so a bar without it must not be handed out; the
        // other parts may be missing.
        bar.barNode = emptySprite();
        if (!bar.barNode)
            return false;
        bar.addChild(bar.barNode);
        bar.backgroundSprite = sprite("droid_progress_bg_2.png");
        if (bar.backgroundSprite)
            bar.barNode->addChild(bar.backgroundSprite.get());
        bar.fillSprite = sprite("droid_progress_fill_2.png");
        bar.progressTimer = qv_adopt(engine::ProgressTimer::create(bar.fillSprite.get()));
        if (bar.progressTimer) {
            bar.progressTimer->setType(engine::ProgressTimer::Type::BAR);
            // With the midpoint at the left edge and change along x only, the fill grows from left
            // to right at full height.
            bar.progressTimer->setMidpoint({0, 0.5f});
            bar.progressTimer->setBarChangeRate({1, 0});
            bar.progressTimer->setPercentage(0);
            bar.barNode->addChild(bar.progressTimer.get());
        }
        return true;
    });
}

DroidProgressBar::~DroidProgressBar() = default;

void DroidProgressBar::updateProgressWithRatio(float ratio, bool instant)
{
    if (!progressTimer)
        return;
    // Stopped first, or a tween under way would overwrite the percentage set below.
    progressTimer->stopActionByTag(kProgressTweenTag);
    // Whole percents, rounded down and held in 0 to 100: 0.337 becomes 33 and 1.2 becomes 100.
    const float percent = std::clamp(std::floor(ratio * 100.0f), 0.0f, 100.0f);
    if (instant) {
        progressTimer->setPercentage(percent);
        return;
    }
    engine::Action* tween = engine::Sequence::create(engine::DelayTime::create(1.2f),
                                                     sine(engine::ProgressTo::create(0.8f, percent)), nullptr);
    tween->setTag(kProgressTweenTag);
    progressTimer->runAction(tween);
}

float DroidProgressBar::percentage() const { return progressTimer ? progressTimer->getPercentage() : 0.0f; }

std::shared_ptr<DroidStatusText> DroidStatusText::create()
{
    return qv_engine_allocator<DroidStatusText>::allocWith([](DroidStatusText& label) {
        if (!label.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        label.setAnchorPoint({0, 0});
        label.textNode = TextContainer::create("", 4, 0.4f, true);
        if (label.textNode) {
            label.textNode->setPosition(0, 20);
            label.addChild(label.textNode.get());
        }
        return true;
    });
}

DroidStatusText::~DroidStatusText() = default;

void DroidStatusText::updateText(const std::string& value)
{
    if (textNode)
        textNode->updateText(value);
}

std::string DroidStatusText::text() const { return textNode ? textNode->text() : std::string(); }

// --- The drone ---

std::shared_ptr<Droid> Droid::createWithState(int32_t, const std::shared_ptr<GameDataForDroids>& record,
                                              const engine::Rect& move, const engine::Rect& mysterious,
                                              const engine::Vec2& startSpot, const std::shared_ptr<DroidProgressBar>& bar,
                                              const std::shared_ptr<DroidStatusText>& text)
{
    // initWithState reads the record at once, so a missing one ends here. The unnamed first
    // argument has no effect: the record decides between landed and flying.
    if (!record)
        return nullptr;
    return qv_engine_allocator<Droid>::allocWith([&](Droid& droid) {
        if (!droid.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        return droid.initWithState(record, move, mysterious, startSpot, bar, text);
    });
}

Droid::~Droid() = default;

bool Droid::initWithState(const std::shared_ptr<GameDataForDroids>& record, const engine::Rect& move,
                          const engine::Rect& mysterious, const engine::Vec2& startSpot,
                          const std::shared_ptr<DroidProgressBar>& bar, const std::shared_ptr<DroidStatusText>& text)
{
    setAnchorPoint({0, 0});
    moveArea = move;
    mysteriousArea = mysterious;
    droidData = record;
    droidId = record->droidId;
    targetSpot = startSpot;
    progressBar = bar;
    statusText = text;
    const auto info = DroidInfo::droidInfoWithDroidType(static_cast<DroidTypes>(record->droidType), 1);
    radarKind = info ? info->radarStyle : 0;
    // Set before the landed case, which derives a missing spot from the present position.
    setPosition(startSpot);

    if (record->hasFoundZombies) {
        // A drone that comes back landed stays where it landed.
        if (record->spotX == 0 && record->spotY == 0) {
            // Spots are stored as fractions of the move area, and 0, 0 stands for none stored, the
            // value playerWentToGameWithZombieId resets them to. The start spot is then taken
            // instead.
            const engine::Vec2 ratio = positionRatioInMoveArea();
            record->spotX = ratio.x;
            record->spotY = ratio.y;
        }
        // With an origin of 100 and a width of 400, a fraction of 0.25 gives 200.
        engine::Vec2 at(std::round(moveArea.origin.x + moveArea.size.width * record->spotX),
                        std::round(moveArea.origin.y + moveArea.size.height * record->spotY));
        // Only the left and lower edges are tested, so everything above and to the right of the
        // origin counts as inside. A spot there is moved 100 points out: to the left when spotX is
        // the larger, as with 0.9 and 0.8, otherwise below. The record keeps its values.
        if (at.x > mysteriousArea.origin.x && at.y > mysteriousArea.origin.y) {
            if (record->spotX > record->spotY)
                at.x = mysteriousArea.origin.x - 100;
            else
                at.y = mysteriousArea.origin.y - 100;
        }
        setPosition(at);
        if (progressBar)
            progressBar->setVisible(false);
        // Has to be set before updateScanProgressBar runs further down, which would otherwise
        // start a landing animation for this record.
        isLanded = true;
    }
    lastPosition = getPosition();

    const bool boss = record->droidType == DroidTypeBoss;
    glowNode = emptySprite();
    shadow = sprite("droid_shadow.png");
    bodyNode = emptySprite();
    // These two are used without tests from here on, so creation fails without them. The other
    // sprites may be missing and are tested before use.
    if (!glowNode || !bodyNode)
        return false;
    glowNode->setPosition(0, 4);
    // The squash is on the parent and the turning on the child, so the flat outline keeps still
    // while the picture turns inside it.
    glowNode->setScaleY(glowScaleY);
    if (auto glow = sprite(boss ? "world_map_zombies_on_map_glow_b.png" : "world_map_zombies_on_map_glow.png")) {
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360)));
        glowNode->addChild(glow.get());
    }
    addChild(glowNode);
    if (shadow) {
        shadow->setOpacity(153);
        addChild(shadow);
    }
    addChild(bodyNode);
    if (info) {
        motorSprite = sprite(info->motorFrame);
        landedBaseSprite = sprite(info->landedBaseFrame);
        baseSprite = sprite(info->baseFrame);
        poleHole = sprite(info->poleHoleFrame);
        poleArm1 = sprite(info->pole1Frame);
        poleArm2 = sprite(info->pole2Frame);
        // Both radars are built from the same frame; applyRadarKind shows one of them, so an
        // upgrade can switch to the other without rebuilding.
        radarDish = sprite(info->radarFrame);
        singleRadar = sprite(info->radarFrame);
        flameSprite = sprite(info->flameFrame);
    }
    if (motorSprite) {
        motorSprite->setPosition(0, 4);
        bodyNode->addChild(motorSprite.get());
        if (flameSprite) {
            flameSprite->setPosition(21, 12);
            flameSprite->setAnchorPoint({0.5f, 0.65789473f});
            motorSprite->addChild(flameSprite.get(), -1);
        }
    }
    // Both bases share one place and one is hidden: the landed one in flight, the other on the
    // ground.
    for (const auto& base : {landedBaseSprite, baseSprite}) {
        if (base) {
            base->setPosition(0, 30);
            bodyNode->addChild(base.get());
        }
    }
    if (poleHole) {
        poleHole->setPosition(6, 48);
        bodyNode->addChild(poleHole.get());
        // First arm, second arm and dish are nested, so their angles add up: -60 + 120 - 30 leaves
        // the dish at 30 degrees at rest. Hiding or scaling the first arm takes the others with
        // it.
        if (poleArm1) {
            poleArm1->setPosition(14, 14);
            poleArm1->setScale(0.8f);
            poleArm1->setAnchorPoint({0.1f, 0.45f});
            poleArm1->setRotation(-60);
            poleHole->addChild(poleArm1.get());
            if (poleArm2) {
                poleArm2->setPosition(56, 16);
                poleArm2->setAnchorPoint({0.2777778f, 0.4f});
                poleArm2->setRotation(120);
                poleArm1->addChild(poleArm2.get(), -1);
                if (radarDish) {
                    radarDish->setPosition(66, 30);
                    radarDish->setAnchorPoint({0.27272728f, 0.5f});
                    radarDish->setRotation(-30);
                    poleArm2->addChild(radarDish.get());
                }
            }
        }
        if (singleRadar) {
            singleRadar->setPosition(14, 14);
            singleRadar->setScale(singleRadarRestScale);
            singleRadar->setAnchorPoint({0.17857143f, 0.72727275f});
            singleRadar->setRotation(singleRadarRestAngle);
            poleHole->addChild(singleRadar.get());
        }
    }
    if (TextManager::isEnglish()) {
        foundMarker = sprite("world_map_zombies_found_text.png");
    } else {
        foundMarker = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_WORLD_MAP_DRONE_FOUND_ZOMBIES"),
                                            5, 0.4f, true, 140);
    }
    if (foundMarker) {
        foundMarker->setPosition(0, 90);
        foundMarker->setRotation(3);
        // The sway starts from the 3 degrees set above and ends there, so the repeat has no jump.
        foundMarker->runAction(engine::RepeatForever::create(engine::Sequence::create(
            sine(engine::RotateTo::create(1.0f, -3)), sine(engine::RotateTo::create(1.0f, 3)), nullptr)));
        addChild(foundMarker);
    }

    // The landed pose here is the one landProbe reaches by animation; the two have to be kept in
    // step, because raiseProbe may start from either.
    if (isLanded) {
        if (baseSprite)
            baseSprite->setVisible(false);
        if (shadow)
            shadow->setVisible(false);
        bodyNode->setPosition(0, landedBodyY);
        if (flameSprite)
            flameSprite->setScale(0);
        if (poleHole)
            poleHole->setVisible(false);
        if (poleArm1)
            poleArm1->setScale(0);
        if (poleArm2)
            poleArm2->setRotation(0);
        glowNode->setVisible(true);
        if (foundMarker)
            foundMarker->setVisible(true);
    } else {
        if (landedBaseSprite)
            landedBaseSprite->setVisible(false);
        bodyNode->setPosition(0, floatingBodyY);
        glowNode->setVisible(false);
        if (foundMarker)
            foundMarker->setVisible(false);
        startFloating();
        startFlamePulse();
    }
    applyRadarKind();

    if (progressBar)
        progressBar->updateProgressWithRatio(0, true);
    updateScanProgressBar();

    if (isLanded) {
        // No landing animation runs in this case, so the flag that probeLanded would set is set
        // directly and the drone can be clicked at once.
        landingFinished = true;
        if (progressBar) {
            progressBar->barNode->setVisible(false);
            progressBar->updateProgressWithRatio(0, true);
        }
        startBounce();
    } else {
        // About three times in four the first flight waits 0.1 seconds, under a key that landProbe
        // can cancel. Otherwise the map is asked for a spot before createWithState has returned.
        if (uniform() < 0.75)
            scheduleOnce([this](float) { moveProbeDroid(); }, 0.1f, kFlightKey);
        else
            moveProbeDroid();
        isFlying = true;
    }
    scheduleUpdate();
    return true;
}

void Droid::applyRadarKind()
{
    // Style 1 is the single radar, and other values mean the folding arm. The second arm and the
    // dish vanish with the first, as they are its children.
    if (poleArm1)
        poleArm1->setVisible(radarKind != 1);
    if (singleRadar)
        singleRadar->setVisible(radarKind == 1);
}

bool Droid::canBeClicked() const
{
    if (isChangingArea)
        return false;
    // landingFinished waits for probeLanded and isFlying for probeRaised, so a drone in the middle
    // of landing or rising cannot be clicked.
    return isLanded ? landingFinished : isFlying;
}

engine::Vec2 Droid::positionRatioInMoveArea() const
{
    const engine::Vec2 at = getPosition();
    // An empty area divides by 1 instead of 0. The result reverses the mapping in initWithState: x
    // 200 with origin 100 and width 400 gives 0.25, and points outside are held at 0 or 1.
    const float w = moveArea.size.width > 0 ? moveArea.size.width : 1.0f;
    const float h = moveArea.size.height > 0 ? moveArea.size.height : 1.0f;
    return {std::clamp((at.x - moveArea.origin.x) / w, 0.0f, 1.0f), std::clamp((at.y - moveArea.origin.y) / h, 0.0f, 1.0f)};
}

engine::Vec2 Droid::pointerPosition() const { return convertToWorldSpaceAR({0, 50}); }

void Droid::findZombiesInstantly()
{
    // The caller has to set hasFoundZombies beforehand. This method just clears the bar; the
    // landing follows when update next reaches updateScanProgressBar.
    if (!droidData || !droidData->hasFoundZombies || !progressBar)
        return;
    progressBar->barNode->setVisible(false);
    progressBar->setVisible(false);
    progressBar->updateProgressWithRatio(0, true);
}

void Droid::radarUpgraded()
{
    if (!droidData)
        return;
    const auto info = DroidInfo::droidInfoWithDroidType(static_cast<DroidTypes>(droidData->droidType), 1);
    if (!info)
        return;
    radarKind = info->radarStyle;
    applyRadarKind();
    if (radarKind == 1) {
        if (singleRadar)
            VorbelUtil::changeFrameForSprite(singleRadar.get(), info->radarFrame);
    } else {
        if (poleArm1)
            VorbelUtil::changeFrameForSprite(poleArm1.get(), info->pole1Frame);
        if (poleArm2)
            VorbelUtil::changeFrameForSprite(poleArm2.get(), info->pole2Frame);
        if (radarDish)
            VorbelUtil::changeFrameForSprite(radarDish.get(), info->radarFrame);
    }
    if (isLanded)
        raiseProbe();
}

void Droid::movedToOtherTheme()
{
    // Set before moveProbeDroid, which picks the faster speed by it. It stays set until the flight
    // ends in radarAnimation, and meanwhile clicks are refused and the scan bar is hidden.
    isChangingArea = true;
    stopActionByTag(kFlightTag);
    moveProbeDroid();
}

void Droid::playerWentToGameWithZombieId(int32_t)
{
    if (!droidData)
        return;
    // Changes the record only; the drone on screen stays landed until raiseProbe.
    droidData->hasFoundZombies = false;
    droidData->spotX = 0;
    droidData->spotY = 0;
    GameData::sharedData()->saveDroidData();
}

void Droid::moveProbeDroid()
{
    // The map answers within the dispatch with the next free spot.
    QVUtils::dispatchCustomEvent(kRequestSpaceEvent, this);
    // targetSpot may have changed in the dispatch, so it is read only after it. If nothing answers
    // after a finished flight, the distance is 0 and the drone scans where it is.
    const engine::Vec2 at = getPosition();
    // A target straight above or below counts as right. Only flags change here; update turns the
    // body over the following frames.
    if (targetSpot.x < at.x && facingRight) {
        facingRight = false;
        isTurning = true;
    } else if (targetSpot.x >= at.x && !facingRight) {
        facingRight = true;
        isTurning = true;
    }
    const float speed = isChangingArea ? kAreaChangeSpeed : kSpeed;
    const float duration = at.distance(targetSpot) / speed;
    // The pause of 4 seconds has to outlast the radar's show: the waves leave after 1 second, the
    // fold starts 2 seconds later and takes 0.8, which ends at 3.8. With a shorter pause the drone
    // would fly off with its radar out.
    engine::Action* flight = engine::Sequence::create(sine(engine::MoveTo::create(duration, targetSpot)),
                                                      engine::CallFunc::create([this] { radarAnimation(); }),
                                                      engine::DelayTime::create(4.0f),
                                                      engine::CallFunc::create([this] { moveProbeDroid(); }), nullptr);
    // The tag covers the whole chain, so stopping it cancels the scan and the next flight as well.
    flight->setTag(kFlightTag);
    runAction(flight);
}

void Droid::radarAnimation()
{
    // Arrival ends a change of area. If zombies were found, landing stops the tagged chain this
    // call came from, so no further flight starts.
    isChangingArea = false;
    if (droidData && droidData->hasFoundZombies)
        landProbeIfNotLanded();
    else
        radarExtensionAnimation();
}

void Droid::radarExtensionAnimation()
{
    // Both radars move although one is hidden, so the other is in the right pose whenever
    // radarUpgraded switches to it.
    if (poleArm1)
        poleArm1->runAction(engine::Spawn::create(sine(engine::RotateTo::create(0.8f, -30)), sine(engine::ScaleTo::create(0.8f, 1)), nullptr));
    if (poleArm2)
        poleArm2->runAction(sine(engine::RotateTo::create(0.85f, 85)));
    if (radarDish) {
        radarDish->runAction(sine(engine::RotateTo::create(0.8f, 35)));
        // The waves wait until the longest turn of 0.85 seconds is over, because emitRadarWaves
        // reads the angles as they stand. They hang on radarDish, whose actions run even while its
        // arm is hidden.
        radarDish->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                      engine::CallFunc::create([this] { emitRadarWaves(); }), nullptr));
    }
    if (singleRadar)
        singleRadar->runAction(engine::Spawn::create(sine(engine::RotateTo::create(0.8f, singleRadarExtendedAngle)),
                                                     sine(engine::ScaleTo::create(0.8f, singleRadarExtendedScale)), nullptr));
}

void Droid::emitRadarWaves()
{
    engine::Node* parent = getParent();
    engine::Sprite* dish = radarKind == 1 ? singleRadar.get() : radarDish.get();
    if (!parent || !dish)
        return;
    const bool boss = droidData && droidData->droidType == DroidTypeBoss;
    const engine::Vec2 origin = radarKind == 1 ? engine::Vec2(83, 34) : engine::Vec2(15, 0);
    // The waves take the folding arm's direction, also when the single dish sends them.
    const float angle = (radarDish ? radarDish->getRotation() : 0) + (poleArm2 ? poleArm2->getRotation() : 0)
                        + (poleArm1 ? poleArm1->getRotation() : 0);
    // The waves belong to the drone's parent, so they do not move with the drone. The point goes
    // through world space because the dish is nested several nodes deep.
    const engine::Vec2 at = parent->convertToNodeSpace(dish->convertToWorldSpace(origin));
    const float radians = angle * 3.14159265f / 180.0f;
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* wave = engine::Sprite::createWithSpriteFrameName(boss ? "droid_boss_1_radar_effect.png" : "droid_1_radar_effect.png");
        if (!wave)
            continue;
        wave->setPosition(at);
        wave->setRotation(angle);
        wave->setScale(0.5f);
        // Keeps each wave unseen until its own delay of 0, 0.25 or 0.5 seconds has passed.
        wave->setOpacity(0);
        parent->addChild(wave, getLocalZOrder() + 2);
        // Node rotation runs clockwise, hence the minus in the sine. Fully extended, the angle is
        // -30 + 85 + 35 = 90, so each wave travels 58 points straight down.
        const engine::Vec2 end(at.x + std::cos(radians) * 58, at.y + std::sin(-radians) * 58);
        wave->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.25f * static_cast<float>(i)), engine::CallFunc::create([] {
                SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("droid_scanner_01.aifc", 0.5f);
            }),
            engine::EaseSineOut::create(engine::FadeTo::create(0.05f, 255)),
            engine::Spawn::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.8f, 1)),
                                  engine::EaseSineOut::create(engine::FadeTo::create(0.8f, 0)),
                                  engine::EaseSineOut::create(engine::MoveTo::create(0.8f, end)), nullptr),
            engine::RemoveSelf::create(), nullptr));
    }
    if (poleArm1)
        poleArm1->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                                     engine::CallFunc::create([this] { radarResetAnimation(false); }), nullptr));
}

void Droid::radarResetAnimation(bool raising)
{
    // Brings both radars back to the rest pose that initWithState gave them. Rising is quicker and
    // skips the chatter.
    const float duration = raising ? 0.6f : 0.8f;
    if (poleArm1)
        poleArm1->runAction(engine::Spawn::create(sine(engine::RotateTo::create(duration, -60)),
                                                  sine(engine::ScaleTo::create(duration, 0.8f)), nullptr));
    if (poleArm2)
        poleArm2->runAction(sine(engine::RotateTo::create(duration, 120)));
    if (radarDish)
        radarDish->runAction(sine(engine::RotateTo::create(duration, -30)));
    if (singleRadar)
        singleRadar->runAction(engine::Spawn::create(sine(engine::RotateTo::create(duration, singleRadarRestAngle)),
                                                     sine(engine::ScaleTo::create(duration, singleRadarRestScale)), nullptr));
    if (!raising) {
        // One draw is split into four equal quarters: 0.6 plays the third sound.
        const double r = uniform();
        const char* chatter = r < 0.25 ? "droid_chatter_01.aifc" : r < 0.5 ? "droid_chatter_02.aifc" : r < 0.75 ? "droid_chatter_03.aifc" : "droid_chatter_04.aifc";
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(chatter, 0.1f);
    }
}

void Droid::landProbeIfNotLanded()
{
    if (isLanded)
        return;
    if (droidData) {
        // Stored before the landing, so that initWithState can later put the drone back on this
        // spot.
        const engine::Vec2 ratio = positionRatioInMoveArea();
        droidData->spotX = ratio.x;
        droidData->spotY = ratio.y;
    }
    landProbe();
    if (progressBar)
        progressBar->setVisible(false);
    if (statusText)
        statusText->updateText("");
}

void Droid::landProbe()
{
    if (isLanded)
        return;
    // A flight can be pending in two ways, as the tagged chain or as the delayed first flight, and
    // both are ended.
    stopActionByTag(kFlightTag);
    unschedule(kFlightKey);
    // Set at once and not after the descent: updateScanProgressBar keeps polling during the
    // animation and would land the drone again.
    isLanded = true;
    if (flameSprite)
        flameSprite->runAction(engine::ScaleTo::create(0.2f, 0));
    if (baseSprite)
        baseSprite->setVisible(false);
    if (landedBaseSprite)
        landedBaseSprite->setVisible(true);
    isFlying = false;
    if (poleArm1)
        poleArm1->runAction(engine::Spawn::create(sine(engine::RotateTo::create(0.6f, -60)), sine(engine::ScaleTo::create(0.6f, 0)), nullptr));
    if (poleArm2)
        poleArm2->runAction(sine(engine::RotateTo::create(0.6f, 0)));
    if (radarDish)
        radarDish->runAction(sine(engine::RotateTo::create(0.6f, -30)));
    if (singleRadar)
        singleRadar->runAction(engine::Spawn::create(sine(engine::RotateTo::create(0.6f, singleRadarRestAngle)),
                                                     sine(engine::ScaleTo::create(0.6f, 0)), nullptr));
    // Hidden after the fold of 0.6 seconds, as hiding it sooner would take the arms out of sight
    // in mid-movement.
    if (poleHole)
        poleHole->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::Hide::create(), nullptr));
    if (progressBar) {
        progressBar->barNode->setVisible(false);
        progressBar->updateProgressWithRatio(0, true);
        progressBar->setVisible(false);
    }
    // Ends the endless floating, which would fight the descent over the body's position.
    bodyNode->stopAllActions();
    bodyNode->runAction(engine::MoveTo::create(0.5f, {0, landedBodyY}));
    if (shadow) {
        shadow->stopAllActions();
        shadow->runAction(engine::FadeTo::create(0.5f, 0));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { probeLanded(); }), nullptr));
}

void Droid::probeLanded()
{
    startBounce();
    glowNode->setVisible(true);
    // setScale changes both axes, so the target below names glowScaleY again to restore the flat
    // shape. EaseBackOut shoots a little past the target before it settles.
    glowNode->setScale(0);
    glowNode->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1, glowScaleY)));
    if (foundMarker) {
        foundMarker->setVisible(true);
        foundMarker->setScale(0);
        foundMarker->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1)));
    }
    landingFinished = true;
}

void Droid::raiseProbe()
{
    // hasFoundZombies has to be false by now, because updateScanProgressBar lands a drone that is
    // not landed while that flag is set.
    if (!isLanded)
        return;
    isLanded = false;
    if (progressBar) {
        progressBar->setVisible(true);
        progressBar->barNode->setVisible(true);
        progressBar->updateProgressWithRatio(0, true);
    }
    if (foundMarker)
        foundMarker->setVisible(false);
    glowNode->setVisible(false);
    if (baseSprite)
        baseSprite->setVisible(true);
    if (landedBaseSprite)
        landedBaseSprite->setVisible(false);
    // With isLanded false and isFlying not yet true, clicks are refused for the 0.9 seconds until
    // probeRaised.
    landingFinished = false;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
                                           // Landing shrank the flame to 0; the first ScaleTo of
                                           // the pulse grows it back from there.
                                           startFlamePulse();
                                           if (poleHole)
                                               poleHole->setVisible(true);
                                           radarResetAnimation(true);
                                           bodyNode->stopAllActions();
                                           bodyNode->runAction(engine::MoveTo::create(0.7f, {0, floatingBodyY}));
                                           if (shadow) {
                                               shadow->setVisible(true);
                                               shadow->runAction(engine::FadeTo::create(0.7f, 102));
                                           }
                                       }),
                                       engine::DelayTime::create(0.7f), engine::CallFunc::create([this] { probeRaised(); }), nullptr));
}

void Droid::probeRaised()
{
    isFlying = true;
    moveProbeDroid();
    // Waits for the end of the rise, because startFloating stops the body's actions and would cut
    // the rise short.
    startFloating();
}

void Droid::startFloating()
{
    // One random time of 1 to 1.2 seconds serves body and shadow and keeps them in step: the
    // shadow is faintest, at 102, when the body is highest.
    const float d = 1.0f + 0.2f * static_cast<float>(uniform());
    bodyNode->stopAllActions();
    bodyNode->runAction(engine::RepeatForever::create(engine::Sequence::create(
        sine(engine::MoveTo::create(d, {0, floatingBodyY + floatAmplitude})), sine(engine::MoveTo::create(d, {0, floatingBodyY})), nullptr)));
    if (shadow) {
        shadow->stopAllActions();
        shadow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(sine(engine::FadeTo::create(d, 102)), sine(engine::FadeTo::create(d, 153)), nullptr)));
    }
}

void Droid::startFlamePulse()
{
    if (!flameSprite)
        return;
    flameSprite->stopAllActions();
    flameSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        sine(engine::ScaleTo::create(0.25f, 1.15f, 1)), sine(engine::ScaleTo::create(0.35f, 0.85f, 0.9f)), nullptr)));
}

void Droid::startBounce()
{
    // Reading the present scale keeps its sign, so a drone facing left swells from -1 to -1.1 and
    // is not flipped.
    const float sx = bodyNode->getScaleX();
    bodyNode->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, sx * 1.1f, 1.1f), engine::ScaleTo::create(0.3f, sx, 1), nullptr)));
}

void Droid::update(float)
{
    const auto state = GameState::sharedState();
    // Scan state and draw order are refreshed on matching frames only; following, turning, skew
    // and smoke are handled on every update.
    if (state->matchesFrameNumber(5)) {
        updateScanProgressBar();
        if (engine::Node* parent = getParent()) {
            // Lower on the map means nearer to the front: y 400 gives 2600 and y 1000 gives 2000.
            // The bar goes to 3000, in front of such drones, provided it has the same parent.
            parent->reorderChild(this, static_cast<int>(std::lround(std::fabs(3000.0f - getPositionY()))));
            if (progressBar && progressBar->getParent() == parent)
                parent->reorderChild(progressBar.get(), 3000);
        }
    }
    if (progressBar)
        progressBar->setPosition(getPosition());
    if (statusText) {
        // The text is placed in the space of the parent's own parent, so the parent's offset is
        // added: a parent at x -300 and a drone at 500 give 200.
        const engine::Vec2 parentAt = getParent() ? getParent()->getPosition() : engine::Vec2();
        statusText->setPosition(parentAt.x + getPositionX(), parentAt.y + getPositionY() - 40);
    }
    if (isTurning) {
        // A full turn to the right takes seven updates: 0.15, 0.3 and so on to 0.9, then 1.05 is
        // cut to 1.
        turnProgress += facingRight ? 0.15f : -0.15f;
        if (turnProgress >= 1 || turnProgress <= 0) {
            turnProgress = std::clamp(turnProgress, 0.0f, 1.0f);
            isTurning = false;
        }
        // Maps 0 to -1 and 1 to 1 but skips the middle: 0.45 gives -0.91 and 0.6 gives 0.92, so
        // the body flips over without getting thin.
        bodyNode->setScaleX(turnProgress < 0.5f ? turnProgress * 0.2f - 1 : (turnProgress - 1) * 0.2f + 1);
    }
    if (flameSprite) {
        // The flame leans with the speed: 0.5 points since the last update give 10 degrees, 0.75
        // or more the limit of 15. A mirrored body mirrors its flame too, so the sign is turned
        // back below.
        float skew = std::clamp(20.0f * (getPositionX() - lastPosition.x), -15.0f, 15.0f);
        if (bodyNode->getScaleX() < 0)
            skew = -skew;
        if (getScaleX() < 0)
            skew = -skew;
        flameSprite->setSkewX(skew);
    }
    // Comes after the skew, which needs the former position.
    lastPosition = getPosition();
    if (isFlying) {
        if (smokeCountdown <= 0) {
            // The next puff is due after a count of 5 to 11, from which each update takes
            // FPSRatio.
            smokeCountdown = std::round(5.0f + 6.0f * static_cast<float>(uniform()));
            emitSmoke();
        }
        smokeCountdown -= FPSManager::sharedManager()->FPSRatio();
    }
}

void Droid::emitSmoke()
{
    engine::Node* parent = getParent();
    if (!parent)
        return;
    engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName("droid_1_smoke.png");
    if (!puff)
        return;
    const engine::Vec2 start(getPositionX(), getPositionY() + bodyNode->getPositionY() - 15);
    puff->setPosition(start);
    puff->setScale(0.45f + 0.35f * static_cast<float>(uniform()));
    puff->setOpacity(static_cast<uint8_t>(130 + 50 * uniform()));
    parent->addChild(puff, -1);
    // Runs from -1 to 1 and points against the flight. At full speed to the right the skew is 15
    // and k is -1; to the left the skew is 15 as well, since update turned its sign, and the test
    // below makes k 1.
    float k = flameSprite ? flameSprite->getSkewX() / -15.0f : 0.0f;
    if (!facingRight)
        k = -k;
    // The flight's time is drawn before its end point.
    const float duration = 0.5f + 0.2f * static_cast<float>(uniform());
    engine::BezierConfig path;
    path.endPosition = {start.x + 18 * k + 10 * static_cast<float>(2 * uniform() - 1), getPositionY()};
    // Both control points lie straight below the start, so the puff first drops and then bends
    // sideways, ending up to 18 points behind with a scatter of 10 either way.
    path.controlPoint_1 = {start.x, getPositionY()};
    path.controlPoint_2 = path.controlPoint_1;
    // The fade of 0.35 seconds is shorter than the path, so the puff is already invisible when
    // RemoveSelf takes it away.
    puff->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineOut::create(engine::BezierTo::create(duration, path)), engine::FadeTo::create(0.35f, 0), nullptr),
        engine::RemoveSelf::create(), nullptr));
}

void Droid::updateScanProgressBar()
{
    float ratio = 0;
    const auto hide = [this] {
        if (progressBar)
            progressBar->setVisible(false);
        if (statusText)
            statusText->updateText("");
    };
    if (!droidData) {
        hide();
    } else if (isChangingArea) {
        hide();
    } else if (droidData->hasFoundZombies) {
        // Lands the drone in mid-flight too, without waiting for it to reach its target spot.
        landProbeIfNotLanded();
    } else {
        const auto state = GameState::sharedState();
        const bool boss = droidData->droidType == DroidTypeBoss;
        // Slots come in fives, ordinary drones at 0 to 4 and bosses at 5 to 9. droidTimers adds
        // the area to that start: a boss in area 2 uses slot 7.
        const std::size_t first = boss ? 5 : 0;
        bool searcher = false;
        for (std::size_t i = first; i < first + 5; ++i)
            searcher = searcher || state->searchDroidIds[i] == droidId;
        const auto& general = GameData::sharedData()->getGeneralInfo();
        const int32_t area = droidData->theme;
        // The area check keeps the timer's slot inside its own five. A drone that is not in the
        // search list shows no progress.
        if (searcher && general && area >= 0 && area < 5) {
            const double interval = DroidInfo::zombieFindIntervalWithDroidType(static_cast<DroidTypes>(droidData->droidType),
                                                                               static_cast<WorldThemes>(area));
            const double elapsed = general->droidTimers[first + static_cast<std::size_t>(area)].searchAdvance;
            // The time is up but the record holds no find yet, so nothing is shown. An interval of
            // 0 with no time elapsed also ends here, before the division.
            if (interval <= elapsed) {
                hide();
            } else {
                // Rounded up, so the last part of a second reads as 1 and not 0. With 600 needed
                // and 150.4 elapsed, the text stands for 450 seconds and the ratio is about 0.25.
                if (statusText)
                    statusText->updateText(TimerController::formatTime(static_cast<int>(std::ceil(interval - elapsed))));
                if (progressBar)
                    progressBar->setVisible(true);
                ratio = static_cast<float>(elapsed / interval);
            }
        } else {
            hide();
        }
    }
    if (progressBar)
        progressBar->updateProgressWithRatio(ratio, true);
}
