/*
 * Runs a three-roll prize machine as a popup, in an ordinary form and a seasonal one that share a
 * base. The prizes are drawn when the rolls are placed, so the pull only reveals them:
 * pullSequence starts the rolls, timed callbacks stop them one after another, and
 * prizesCanBeClaimed opens the claim. Claiming books the prizes in the player's data through
 * addDelayedPrize, sends them, then flies their pictures to the counters. The flags leverArmed,
 * leverPulled, prizesClaimable and prizesGranted carry this state between touches, timers and
 * closing. buildMachine has to succeed before placeRolls, which needs its window and lock lights.
 */
#include "module/popups/rewards/PopupSlotMachine.h"

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/data/ProductOrderData.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Centre x of each roll; the lock lights under the rolls use the same values, so a light stays
// lined up with its roll.
constexpr float kRollX[3] = {-191, 0, 191};
constexpr uint8_t kSlotTutorial = 'c';

void play(const char* file, float volume = 1.0f) { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, volume); }

// Creates a sprite, adds it to the parent and hands it back, so that the caller can go on to
// mirror, turn or tint it.
std::shared_ptr<engine::Sprite> place(const std::shared_ptr<engine::Node>& parent, const std::string& frame, const engine::Vec2& at,
                                      int z = 0)
{
    std::shared_ptr<engine::Sprite> sprite = popup_pieces::spriteOrEmpty(frame, at);
    parent->addChild(sprite.get(), z);
    return sprite;
}

// Both machines call this before PopupController::init. The scale is relative to a height of 768,
// so a height of 1536 gives 2; on a phone that value is replaced by one based on the content
// scale.
void fitLikeTheMachine(PopupController& popup)
{
    popup.popupSize = engine::Size(880, 636);
    popup.popupScale = HardwareDetection::realWinSize().height / 768.0f;
    popup.openOffset.y = -20;
    if (HardwareDetection::platformType() == popup_pieces::kPhone) {
        popup.popupScale = HardwareDetection::contentScale() * 0.9f;
        popup.openOffset.y = -26;
    }
}

} // namespace

// --- Shared ---

SlotMachineBase::~SlotMachineBase()
{
    // Closing in the middle of a spin can leave a loop playing, because the timed
    // stopRollLoopSound may not have come yet.
    if (rollingLoop)
        rollingLoop->stop();
}

// Builds everything except the rolls, in either look, and returns false when the masked window
// cannot be made, which makes the init of either machine fail.
bool SlotMachineBase::buildMachine(bool newYear)
{
    signLights.clear();
    flightDuration = 1.0f;
    // Picks the file name for the wanted look; parts that do not go through it, such as the roll
    // background, are the same in both.
    const auto frame = [newYear](const std::string& plain, const std::string& seasonal) { return newYear ? seasonal : plain; };
    machine = popup_pieces::holderSprite(engine::Vec2(0, -60));
    contentRoot->addChild(machine.get(), 1);
    if (auto back = place(machine, "slot_bg_white.png", engine::Vec2(0, 0))) {
        back->setScale(60, 25);
        back->setColor(engine::Color3B(0, 0, 0));
    }
    place(machine, "slot_roll_bg_edge.png", engine::Vec2(-255, 0));
    place(machine, "slot_roll_bg_edge.png", engine::Vec2(255, 0))->setScaleX(-1);
    place(machine, "slot_roll_bg.png", engine::Vec2(0, 0))->setScaleX(85);
    std::shared_ptr<MaskedContainer> masked = addMaskedContainerWithMaskedRect(engine::Rect(-290, -120, 580, 240));
    if (!masked)
        return false;
    window = masked;
    masked->setPosition(0, -20);
    machine->addChild(masked.get());
    for (int k = 0; k < 3; ++k) {
        lockLights[static_cast<std::size_t>(k)] = SlotMachineLight::createWithType(false);
        if (lockLights[static_cast<std::size_t>(k)]) {
            lockLights[static_cast<std::size_t>(k)]->setPosition(kRollX[k], -151);
            machine->addChild(lockLights[static_cast<std::size_t>(k)].get(), 1);
        }
    }
    leverBase = place(machine, frame("slot_lever_base.png", "slot_new_lever_base.png"), engine::Vec2(354, 0));
    for (int i = 0; i < 2; ++i) {
        // The body is one half picture used twice: anchored at its right edge on the middle of the
        // machine, the second copy is mirrored to form the right side. The sign background below
        // is built the same way.
        auto body = place(machine, frame("slot_bg.png", "slot_new_bg.png"), engine::Vec2(0, 0));
        body->setAnchorPoint(engine::Vec2(1, 0.5f));
        if (i == 1)
            body->setScaleX(-1);
    }
    const engine::Vec2 screws[] = {{-210, 111}, {-175, 111}, {-18, 111}, {19, 111}, {177, 111}, {210, 111}};
    const float turns[] = {50, 0, 190, 90, 300, 60};
    for (int i = 0; i < 6; ++i)
        place(machine, frame("slot_screw.png", "slot_new_screw.png"), screws[i])->setRotation(turns[i]);
    const engine::Vec2 junk[] = {{-270, 130}, {-180, 88}, {0, 88},     {100, 130}, {220, 172}, {240, 150},
                                 {260, 78},   {302, 153}, {-305, -95}, {90, -150}, {270, -150}};
    for (int i = 0; i < 11; ++i)
        place(machine, (newYear ? "slot_new_junk_" : "slot_junk_") + std::to_string(i + 1) + ".png", junk[i]);
    lever = place(machine, frame("slot_lever.png", "slot_new_lever.png"), engine::Vec2(362, 40));
    // The anchor near the lower end is the point the lever turns about in updateHandle.
    lever->setAnchorPoint(engine::Vec2(0.5f, 0.13f));
    lever->setRotation(18);
    // The rest pose is stored before updateHandle runs for the first time, since that method
    // computes each pose from it and overwrites the lever's own position and rotation.
    leverRestPosition = lever->getPosition();
    leverRestRotation = lever->getRotation();
    knob = place(machine, "slot_lever_handle.png", engine::Vec2(0, 0));

    signHolder = popup_pieces::holderSprite(engine::Vec2(0, 200));
    contentRoot->addChild(signHolder.get(), 2);
    signLeft = place(signHolder, "slot_sign_bg.png", engine::Vec2(0, 0));
    signLeft->setAnchorPoint(engine::Vec2(1, 0.5f));
    signRight = place(signHolder, "slot_sign_bg.png", engine::Vec2(0, 0));
    signRight->setAnchorPoint(engine::Vec2(1, 0.5f));
    signRight->setScaleX(-1);
    signLeft->setColor(signHalfDim);
    signRight->setColor(signHalfDim);
    sign = place(signHolder, frame("slot_sign.png", "slot_new_sign.png"), engine::Vec2(0, 0), 1);
    sign->setColor(signDim);
    // The 28 lights are listed clockwise from the top middle. The order matters because update
    // lights them by index, and 28 divides by both 4 and 2, so the patterns join up without a
    // break where the ring closes.
    const engine::Vec2 lights[] = {{0, 89},     {39, 87},    {75, 82},    {113, 75},   {150, 65},   {185, 52},   {214, 28},
                                   {210, -9},   {205, -47},  {196, -81},  {157, -85},  {118, -85},  {79, -85},   {39, -85},
                                   {0, -85},    {-39, -85},  {-79, -85},  {-118, -85}, {-157, -85}, {-196, -81}, {-205, -47},
                                   {-210, -9},  {-214, 28},  {-185, 52},  {-150, 65},  {-113, 75},  {-75, 82},   {-39, 87}};
    for (const engine::Vec2& at : lights)
        createSignLightAtPosition(at);
    // Puts the lever and knob into their computed rest pose at once; the knob was only placed at
    // the origin above.
    updateHandle();
    return true;
}

// Replaces all three rolls and can be called again for a new round. A roll without a matching
// entry in results is created with a null prize, so a short list is allowed.
void SlotMachineBase::placeRolls(const std::vector<SlotPrizePtr>& results, bool newStartSymbol)
{
    for (std::size_t k = 0; k < 3; ++k) {
        if (rolls[k])
            rolls[k]->removeFromParent();
        rolls[k] = SlotRoll::createWithPrize(k < results.size() ? results[k] : nullptr, lockLights[k], newStartSymbol);
        if (rolls[k]) {
            rolls[k]->setPosition(kRollX[k], 0);
            window->addChild(rolls[k].get());
        }
    }
}

void SlotMachineBase::createSignLightAtPosition(const engine::Vec2& point)
{
    std::shared_ptr<SlotMachineLight> light = SlotMachineLight::createWithType(true);
    if (!light)
        return;
    light->setPosition(point);
    signHolder->addChild(light.get(), 2);
    signLights.push_back(light);
}

// Lights the sign at once and starts the idle blinking half a second later, which is also the
// moment the lever can become armed.
void SlotMachineBase::turnSignOn()
{
    play("_slotmachine_power_on.aifc");
    for (const auto& node : {signLeft, signRight, sign})
        node->runAction(engine::TintTo::create(0.1f, engine::Color3B(255, 255, 255)));
    for (const auto& light : signLights)
        light->turnOnLight();
    scheduleOnce([this](float) { startSignIdleAnimation(); }, 0.5f, "start_sign_idle");
}

void SlotMachineBase::turnSignOff()
{
    signLeft->runAction(engine::TintTo::create(0.1f, signHalfDim));
    signRight->runAction(engine::TintTo::create(0.1f, signHalfDim));
    sign->runAction(engine::TintTo::create(0.1f, signDim));
    for (const auto& light : signLights)
        light->turnOffLight();
}

// Runs both after the sign comes on and after a spin. The lever is armed only if it has not been
// pulled, so the call at the end of a spin does not allow a second pull on the same results.
void SlotMachineBase::startSignIdleAnimation()
{
    idleBlinking = true;
    chaseRunning = false;
    lightFrames = 0;
    if (!leverPulled)
        leverArmed = true;
    play("_slotmachine_start_melody.aifc");
}

void SlotMachineBase::update(float dt)
{
    PopupController::update(dt);
    // The chase lights every fourth lamp and moves on every third frame, with lightPhase going 0,
    // 1, 2, 3, 0. Idle blinking swaps even and odd lamps every 15 frames. Both count frames and
    // not time, and both share lightPhase: a 3 left over from the chase becomes 0 at the first
    // idle swap.
    if (chaseRunning) {
        ++lightFrames;
        if (lightFrames % 3 == 0)
            lightPhase = lightPhase > 2 ? 0 : lightPhase + 1;
        for (std::size_t i = 0; i < signLights.size(); ++i)
            static_cast<int>(i % 4) == lightPhase ? signLights[i]->turnOnLight() : signLights[i]->turnOffLight();
    } else if (idleBlinking) {
        ++lightFrames;
        if (lightFrames % 15 == 0)
            lightPhase = lightPhase == 0 ? 1 : 0;
        for (std::size_t i = 0; i < signLights.size(); ++i)
            static_cast<int>(i % 2) == lightPhase ? signLights[i]->turnOnLight() : signLights[i]->turnOffLight();
    }
    // The tween only changes leverPhase, so the lever is redrawn from it here each frame.
    updateHandle();
}

// Receives the values of the lever's ActionTween; other keys belong to the base class and must be
// passed on.
void SlotMachineBase::updateTweenAction(float value, const std::string& key)
{
    if (key == kLeverKey)
        leverPhase = value;
    else
        PopupController::updateTweenAction(value, key);
}

// Derives the whole lever pose from leverPhase, where 0 is up at rest and 1 is fully down, so the
// parts cannot drift apart over several pulls.
void SlotMachineBase::updateHandle()
{
    if (!lever || !knob || !leverBase)
        return;
    const float p = leverPhase;
    // This is 1 at both ends of the swing and 0 halfway. It shortens the lever to 0.6 of its
    // height at phase 0.5, as if it pointed towards the viewer, and restores the full height at
    // phases 0 and 1.
    const float a = 1 - std::cos(std::fabs((p - 0.5f) * -2) * static_cast<float>(M_PI) / 2);
    lever->setPosition(leverRestPosition + engine::Vec2(-4 * a, -90 * p));
    // Mirrors the rest angle at the far end: from a rest of 18 degrees the lever passes 90 at
    // phase 0.5 and ends at 162.
    lever->setRotation(leverRestRotation + p * (180 - 2 * leverRestRotation));
    lever->setScaleY(0.6f + 0.4f * a);
    leverBase->setScale(1 - 0.01f * p, 1 + 0.02f * p);
    // The knob is a separate sprite so that the lever's squeeze does not deform it; its distance
    // from the pivot follows the lever's scale, 162 at full height and 100.4 halfway.
    const float length = lever->getScaleY() * 154 + 8;
    // Sprite rotation counts clockwise from upright while cos and sin count anticlockwise from the
    // x axis, hence the 90 degrees and the negated angle. At a rotation of 18 the knob lies about
    // 50 right of and 154 above the pivot, at 90 straight to the right.
    const float t = (lever->getRotation() - 90) * static_cast<float>(M_PI) / 180;
    knob->setPosition(lever->getPosition() + engine::Vec2(length * std::cos(t), length * std::sin(-t)));
}

void SlotMachineBase::handlePullAnimation()
{
    // A swing still running is dropped first, or two tweens would write leverPhase in turn. The
    // new one starts from the current phase, so the lever does not jump, and takes 0.9375 seconds
    // down and back.
    stopActionByTag(kLeverActionTag);
    auto* swing = engine::Sequence::create(engine::EaseInOut::create(engine::ActionTween::create(0.3125f, kLeverKey, leverPhase, 1), 2.0f),
                                           engine::DelayTime::create(0.125f),
                                           engine::EaseInOut::create(engine::ActionTween::create(0.5f, kLeverKey, 1, 0), 2.0f));
    swing->setTag(kLeverActionTag);
    runAction(swing);
}

void SlotMachineBase::changeRollLoopSound1()
{
    // The old loop is stopped before its handle is overwritten, because afterwards nothing here
    // could stop it.
    if (rollingLoop)
        rollingLoop->stop();
    rollingLoop = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("_slotmachine_2_slots_rolling.aifc", 1.0f);
}

void SlotMachineBase::changeRollLoopSound2()
{
    if (rollingLoop)
        rollingLoop->stop();
    rollingLoop = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("_slotmachine_1_slots_rolling.aifc", 1.0f);
}

void SlotMachineBase::stopRollLoopSound()
{
    if (rollingLoop)
        rollingLoop->stop();
    rollingLoop.reset();
}

void SlotMachineBase::playMiddleMelody() { play("_slotmachine_middle_melody.aifc"); }

// Starts a spin and schedules its whole course up front. Callers check leverArmed first; clearing
// it here keeps further touches from starting another spin over this one.
void SlotMachineBase::pullSequence()
{
    play("_slotmachine_lever_pull.aifc");
    leverPulled = true;
    leverArmed = false;
    chaseRunning = true;
    idleBlinking = false;
    lightFrames = 0;
    // A pulled lever with prizes not yet granted is the state in which settlePendingPrizes pays
    // out on closing, so this flag is reset for each spin.
    prizesGranted = false;
    sign->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::TintTo::create(0.15f, engine::Color3B(255, 255, 255)), 2.0f),
                                 engine::EaseInOut::create(engine::TintTo::create(0.3f, engine::Color3B(220, 220, 220)), 2.0f))));
    handlePullAnimation();
    for (const auto& roll : rolls)
        if (roll)
            roll->startRolling();
    // Each roll may need extra time to come to rest, and that time pushes back everything after
    // it. With extras of 1, 0.5 and 0 seconds the rolls are told to stop at 2, 5 and 7.5 seconds,
    // and the prizes can be claimed at 8.5; without extras these are 2, 4, 6 and 7.
    const float a1 = rolls[0] ? rolls[0]->addedSpinTime() : 0;
    const float a2 = rolls[1] ? rolls[1]->addedSpinTime() : 0;
    const float a3 = rolls[2] ? rolls[2]->addedSpinTime() : 0;
    scheduleOnce([this](float) { playMiddleMelody(); }, 0.4f, "play_middle_melody");
    scheduleOnce([this](float) { if (rolls[0]) rolls[0]->stopRolling(); }, 2.0f, "stop_rolling_1");
    // The loop for fewer rolls starts 0.7 seconds after the stop call, plus the extra time of
    // earlier rolls but not of the one now stopping.
    scheduleOnce([this](float) { changeRollLoopSound1(); }, 2.7f, "change_loop_sound_1");
    scheduleOnce([this](float) { if (rolls[1]) rolls[1]->stopRolling(); }, a1 + 4, "stop_rolling_2");
    scheduleOnce([this](float) { changeRollLoopSound2(); }, a1 + 4 + 0.7f, "change_loop_sound_2");
    scheduleOnce([this](float) { if (rolls[2]) rolls[2]->stopRolling(); }, a1 + 6 + a2, "stop_rolling_3");
    scheduleOnce([this](float) { stopRollLoopSound(); }, a1 + 6 + a2 + 0.7f, "stop_loop_sound");
    scheduleOnce([this](float) { prizesCanBeClaimed(); }, a1 + 7 + a2 + a3, "delayed_prizes_can_be_claimed");
    rollingLoop = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("_slotmachine_3_slots_rolling.aifc", 0.8f);
}

// Ends the spin and opens the claim; nothing is granted until the player touches or the popup
// closes.
void SlotMachineBase::prizesCanBeClaimed()
{
    play("_slotmachine_end_melody.aifc");
    startSignIdleAnimation();
    prizesClaimable = true;
    for (const auto& roll : rolls)
        if (roll)
            roll->highlightPrize();
}

// Gives the landing point in this node's space, since grantAndFlyPrizes makes the flying item a
// child of the popup itself.
engine::Vec2 SlotMachineBase::endPositionForSlotItem(const std::shared_ptr<SlotItem>& item)
{
    switch (item->prize->prizeType) {
    case SlotPrizeZombies:
        // Zombies have no counter to land on, so they fly to a point 200 below the bottom edge of
        // the screen.
        return convertToNodeSpace(engine::Vec2(HardwareDetection::realWinSize().width * 0.5f, -200));
    case SlotPrizeMachinePart: {
        const int32_t id = item->prize->machinePartId;
        // Part ids and counter positions are not in the same order: ids 0, 2 and 3 go to positions
        // 1, 2 and 3, and id 1 falls through to position 4.
        return convertToNodeSpace(id == 0 ? machinePart1Position() : id == 2 ? machinePart2Position() : id == 3 ? machinePart3Position()
                                                                                                        : machinePart4Position());
    }
    case SlotPrizeCoins:
        return convertToNodeSpace(cashPosition());
    default:
        return engine::Vec2(0, 0);
    }
}

// Releases to the counter the amount addDelayedPrize held back. Both sides use prize->amount
// without any multiplier, so they have to be changed together.
void SlotMachineBase::slotItemTweenCompleted(const std::shared_ptr<SlotItem>& item)
{
    play("_squeezer_part_tween_complete.aifc");
    if (item->prize->prizeType == SlotPrizeMachinePart)
        applyDelayedMachinePart(item->prize->amount, item->prize->machinePartId);
    else if (item->prize->prizeType == SlotPrizeCoins)
        applyDelayedCash(item->prize->amount);
    item->removeFromParent();
}

// Both control points lie halfway across at the start's height, so the item leaves sideways and
// then bends towards its goal. From (0, 0) to (200, 300) the control point is (100, 0).
engine::FiniteTimeAction* SlotMachineBase::moveSequenceForSlotItemWithStartPosition(const engine::Vec2& start, const engine::Vec2& end)
{
    const engine::Vec2 control((start.x + end.x) / 2, start.y);
    return engine::EaseSineIn::create(engine::BezierTo::create(flightDuration, engine::BezierConfig{end, control, control}));
}

// First books and sends the prizes, then starts the flights. The grant does not wait for the
// animation, so an interrupted flight costs the player nothing.
void SlotMachineBase::grantAndFlyPrizes()
{
    // The same results must be booked only once; settlePendingPrizes sets and checks the same
    // flag.
    if (!prizesGranted) {
        prizesGranted = true;
        for (const auto& roll : rolls)
            if (roll)
                if (SlotPrizePtr prize = roll->getPrizeInfo())
                    addDelayedPrize(prize);
        // This hook runs after booking and before the send, so what it changes in the player's
        // data is in place when the send is made.
        beforePrizesSent();
        // The spin's prizes (doubled by a video or not) are sent now, not with the periodic send.
        PlayerDataServer::sendGrantNow();
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (!rolls[k])
            continue;
        std::shared_ptr<SlotItem> item = rolls[k]->getAndPreparePrizeItemForTween();
        if (!item)
            continue;
        // The world position is read while the item still hangs in its roll, because it depends on
        // the parents; it is turned into popup coordinates after the move.
        const engine::Vec2 world = item->convertToWorldSpace(engine::Vec2(0, 0));
        // Holds the item across the change of parent, so that removal from the roll cannot free
        // it. Cleanup is switched off to keep its actions and timers.
        item->retain();
        item->removeFromParentAndCleanup(false);
        addChild(item.get(), 1000);
        item->release();
        // The item is no longer under contentRoot, so it takes over that node's scale to keep its
        // size on screen.
        item->setScale(contentRoot->getScale());
        const engine::Vec2 start = convertToNodeSpace(world);
        item->setPosition(start);
        SlotMachineBase* self = this;
        // Flights start 0.4 seconds apart by roll index. The third starts at 0.8 and lands at 1.8
        // seconds, which the claim timers of both machines allow for.
        item->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f * static_cast<float>(k)),
                                                 moveSequenceForSlotItemWithStartPosition(start, endPositionForSlotItem(item)),
                                                 engine::CallFunc::create([self, item] { self->slotItemTweenCompleted(item); })));
    }
}

// Called by animateOut of both machines. It does nothing when the lever was not pulled or the
// claim already paid; otherwise it books the prizes without any flights.
void SlotMachineBase::settlePendingPrizes()
{
    if (!leverPulled || prizesGranted)
        return;
    // The lever was pulled: the drawn results are the player's even when the machine closes first.
    prizesGranted = true;
    prizesClaimable = false;
    // No picture will land to release a held-back amount, so the counters must not hold any back
    // here. The flag is set again right after the loop.
    holdBackOnCounters = false;
    for (const auto& roll : rolls)
        if (roll)
            if (SlotPrizePtr prize = roll->getPrizeInfo())
                addDelayedPrize(prize);
    holdBackOnCounters = true;
    beforePrizesSent();
    PlayerDataServer::sendGrantNow();
}

// --- The ordinary machine ---

std::shared_ptr<PopupSlotMachine> PopupSlotMachine::create() { return createWithTutorialLayer(nullptr); }

std::shared_ptr<PopupSlotMachine> PopupSlotMachine::createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& layer)
{
    // init runs inside the allocation, before tutorialLayer is set, so init cannot use the layer;
    // animateInComplete is the first place here that does.
    auto popup = qv_engine_allocator<PopupSlotMachine>::allocWith([](PopupSlotMachine& p) { return p.init(); });
    if (popup)
        popup->tutorialLayer = layer;
    return popup;
}

SlotPrizePtr PopupSlotMachine::randomPrize(bool filler) { return slot_prizes::randomPrize(filler); }

// The results are fixed here, before any touch. The lever becomes usable about 1.5 seconds later:
// one second until the sign turns on and half a second until the idle animation arms it.
bool PopupSlotMachine::init()
{
    popupType = kPopupType;
    fitLikeTheMachine(*this);
    titleString.clear();
    if (!PopupController::init())
        return false;
    if (!buildMachine(false))
        return false;
    placeRolls(slot_prizes::drawResults(), false);
    // Without ads the button is never created, so each use of doubleButton checks for null. It
    // stays hidden until there are prizes to double.
    if (IAPHelper::isShowAd()) {
        doubleButton = createButtonWithType(205, kDoubleButtonId);
        if (doubleButton) {
            doubleButton->setPosition(0, -240);
            doubleButton->setVisible(false);
        }
    }
    scheduleOnce([this](float) { turnSignOn(); }, 1.0f, "turn_sign_on");
    return true;
}

void PopupSlotMachine::animateInComplete()
{
    PopupController::animateInComplete();
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // The conversation appears once per player: it is marked as completed before it is shown, and
    // only when a layer exists to show it.
    if (tutorialLayer && !data->isTutorialCompleted(kSlotTutorial)) {
        data->updateTutorialAsCompleted(kSlotTutorial);
        tutorialLayer->showConversationWithId(25, 1);
    }
}

// A touch anywhere counts here. Claiming comes first, and while the rolls turn neither flag is
// set, so touches do nothing.
void PopupSlotMachine::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>&)
{
    if (prizesClaimable)
        claimPrizes();
    else if (leverArmed)
        pullHandle();
}

void PopupSlotMachine::pullHandle() { pullSequence(); }

void PopupSlotMachine::prizesCanBeClaimed()
{
    SlotMachineBase::prizesCanBeClaimed();
    if (doubleButton)
        doubleButton->setVisible(true);
}

void PopupSlotMachine::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    if (buttonId != kDoubleButtonId || !prizesClaimable)
        return;
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    if (!videos->canPlayAdWithPlacementId(VideoPlacementMissionLottery))
        return;
    // The popup may be gone when the video ends, so the callback holds it weakly and does nothing
    // if the lock fails or the end type is not 1. The doubling only sets prizeMultiplier, which
    // addDelayedPrize applies when the prizes are booked.
    qv_weak<PopupSlotMachine> self = weakSelf<PopupSlotMachine>();
    videos->playAdWithPlacementId(VideoPlacementMissionLottery, [self](qv::FyberEndType endType) {
        auto popup = self.lock();
        if (!popup || endType != 1)
            return;
        popup->prizeMultiplier = 2;
        if (popup->doubleButton)
            popup->doubleButton->setVisible(false);
    });
}

// The amount is passed separately because the ordinary machine may have multiplied it, while
// prize.amount keeps the drawn value. Without an observer the text is not even built.
void SlotMachineBase::reportGrant(const SlotPrizeInfo& prize, int32_t amount)
{
    if (!observerSlot())
        return;
    std::string what;
    switch (prize.prizeType) {
    case SlotPrizeZombies: what = "zombies of kind " + std::to_string(prize.zombieId) + " " + std::to_string(amount); break;
    case SlotPrizeMachinePart: what = "machine part " + std::to_string(prize.machinePartId) + " " + std::to_string(amount); break;
    case SlotPrizeCoins: what = "coins " + std::to_string(amount); break;
    default: what = "prize of kind " + std::to_string(prize.prizeType) + " " + std::to_string(amount); break;
    }
    observerSlot()("slot machine granted " + what);
}

void PopupSlotMachine::addDelayedPrize(const SlotPrizePtr& prize)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t m = prizeMultiplier;
    // Heard only for what reaches the player: a no-win, or a zombie kind that cannot be made, gives nothing.
    switch (prize->prizeType) {
    case SlotPrizeZombies: {
        const auto kind = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(prize->zombieId));
        // An id without product info has no template to make the zombie from, so the prize is
        // skipped and not reported either.
        if (kind) {
            reportGrant(*prize, m * prize->amount);
            data->addZombieToStorageWithZombieInfo(ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate), m * prize->amount);
        }
        break;
    }
    case SlotPrizeMachinePart:
        reportGrant(*prize, m * prize->amount);
        data->addMachinePartWithId(prize->machinePartId, m * prize->amount, 0);
        // While this flag is set, the counter is kept back by the amount the flying picture will
        // release on landing.
        if (holdBackOnCounters)
            addDelayedMachinePart(prize->amount, prize->machinePartId);
        break;
    case SlotPrizeCoins:
        reportGrant(*prize, m * prize->amount);
        data->addCashWithAmount(m * prize->amount, false);
        if (holdBackOnCounters)
            addDelayedCash(prize->amount);
        break;
    default:
        break;
    }
}

void PopupSlotMachine::claimPrizes()
{
    // Cleared before anything else so that a second touch during the flights cannot claim again.
    prizesClaimable = false;
    grantAndFlyPrizes();
    // One second of flight, 0.8 for the third roll's late start and 0.2 to spare: the popup closes
    // 2 seconds after the claim.
    scheduleOnce([this](float) { animateOut(); }, flightDuration + 0.8f + 0.2f, "animate_out_slot_machine");
}

// The challenge claim counts as paid only here, together with the spin's prizes and just before
// they are sent.
void PopupSlotMachine::beforePrizesSent() { GameData::sharedData()->payChallengeClaim(); }

void PopupSlotMachine::animateOut()
{
    // Must come before the popup closes, while the rolls still hold their prizes. After a normal
    // claim it returns at once.
    settlePendingPrizes();
    // Closed without a pull: nothing was paid, so a claim that opened the machine can be made again.
    if (!leverPulled)
        GameData::sharedData()->dropChallengeClaim();
    PopupController::animateOut();
}

// --- The new-year machine ---

std::shared_ptr<PopupSlotNewYear> PopupSlotNewYear::create() { return createWithTutorialLayer(nullptr); }

std::shared_ptr<PopupSlotNewYear> PopupSlotNewYear::createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& layer)
{
    auto popup = qv_engine_allocator<PopupSlotNewYear>::allocWith([](PopupSlotNewYear& p) { return p.init(); });
    if (popup)
        popup->tutorialLayer = layer;
    return popup;
}

// Sets costumePossible first because resettingPrize already draws prizes, and a costume the player
// has bought must not be drawn.
bool PopupSlotNewYear::init()
{
    const auto costume = GameData::sharedData()->accessoryDataWithId(kCostume);
    costumePossible = !(costume && costume->bought);
    popupType = kPopupType;
    fitLikeTheMachine(*this);
    titleString.clear();
    if (!PopupController::init())
        return false;
    if (!buildMachine(true))
        return false;
    resettingPrize();
    if (auto description = QVUtils::createSprite("slot_newYearDes.png", engine::Vec2(0, -270)))
        contentRoot->addChild(description.get(), 3);
    const bool large = HardwareDetection::platformType() == popup_pieces::kPhone || DebugVariables::sharedVariables()->trailerMode;
    // The cross gets a touch square of 100 on phones and in trailer mode and 80 elsewhere, centred
    // on the holder whatever the size of the picture.
    const float side = large ? 100.0f : 80.0f;
    auto holder = popup_pieces::holderSprite(engine::Vec2(popupSize.width / 2, popupSize.height / 2 - (large ? 40.0f : 20.0f)));
    backgroundNode->addChild(holder.get(), 1000);
    if (auto cross = QVUtils::createSprite("popup_close_button.png"))
        holder->addChild(cross.get());
    std::shared_ptr<ButtonData> close = ButtonData::create();
    close->updateButtonWithSize(engine::Rect(-side / 2, -side / 2, side, side), holder, holder, kCloseButtonId, kKindCloseOrCta);
    close->pressableOutsideFrame = true;
    addButtonData(close);
    scheduleOnce([this](float) { turnSignOn(); }, 1.0f, "turn_sign_on");
    return true;
}

// Prepares a round, both at the start and after each claim, so this machine can be played
// repeatedly without being reopened.
void PopupSlotNewYear::resettingPrize()
{
    std::vector<SlotPrizePtr> prizes{randomPrize(), randomPrize(), randomPrize()};
    slot_prizes::applyNoWinRule(prizes, [this] { return randomPrize(); });
    // Shuffled after the no-win rule, so that the rule's changes are not tied to a particular
    // roll.
    VorbelMathUtil::shuffleArray(prizes);
    placeRolls(prizes, true);
    // With leverPulled false, closing before the next pull does not pay out the newly drawn
    // results.
    leverPulled = false;
    leverArmed = true;
}

// One draw picks the kind through rising limits, so the order of the branches matters. A branch
// whose condition fails passes its share on: a draw of 0.03 gives a product while the activity is
// found and coins otherwise. The bool argument has no effect here.
SlotPrizePtr PopupSlotNewYear::randomPrize(bool)
{
    const double u = slot_prizes::draw();
    const bool activity = GameDataNew::sharedData()->findActidataFroid(kActivity) != nullptr;
    const int32_t level = GameData::sharedData()->playerLevel();
    auto prize = std::make_shared<SlotPrizeInfo>();
    if (u <= 0.001 && costumePossible) {
        prize->prizeType = SlotPrizeAccessory;
        prize->accessoryId = kCostume;
        prize->amount = 1;
        // Cleared as soon as it is drawn, so the costume cannot turn up again in this popup, not
        // even on another roll of the same round.
        costumePossible = false;
    } else if (u <= 0.05 && activity) {
        const double v = slot_prizes::draw();
        struct Product {
            double below;
            const char* id;
            int32_t amount;
        };
        // The limits are cumulative and the first one above the draw wins: 0.72 passes 0.4 and 0.7
        // and gives product0303 with amount 5. The 2.0 in the last row catches whatever is left,
        // so a product is always set.
        static const Product products[] = {{0.4, "product0301", 2},  {0.7, "product0302", 3},  {0.85, "product0303", 5},
                                           {0.95, "product0304", 8}, {0.97, "product0305", 10}, {0.99, "product0306", 15},
                                           {2.0, "product0307", 20}};
        for (const Product& product : products)
            if (v < product.below) {
                prize->productId = product.id;
                prize->amount = product.amount;
                break;
            }
        prize->prizeType = SlotPrizePremium;
    } else if (u <= 0.35) {
        prize->prizeType = SlotPrizeCoins;
        // Coins grow with the player's level: level 10 with a draw of 0 gives 10 * 50 * 0.8 = 400.
        // The fraction is cut off.
        prize->amount = static_cast<int32_t>(level * 50 * (slot_prizes::draw() * 1.7 + 0.8));
    } else if (u <= 0.65) {
        const double d = slot_prizes::draw();
        const int32_t id = d < 0.25 ? 0 : d < 0.5 ? 1 : d < 0.75 ? 2 : 3;
        const auto& home = GameData::sharedData()->getHomeData();
        // Uses the level of the plant with the same index as the part, or 1 when the home data or
        // that plant is absent.
        const int32_t p = home && id < static_cast<int32_t>(home->plants.size()) && home->plants[static_cast<std::size_t>(id)]
                              ? home->plants[static_cast<std::size_t>(id)]->plantLevel
                              : 1;
        prize->prizeType = SlotPrizeMachinePart;
        prize->machinePartId = id;
        // The plant level counts squared: level 10, plant level 3 and a draw of 0.5 give 10 * 9 *
        // 0.75 = 67.5, cut to 67.
        prize->amount = static_cast<int32_t>(level * p * p * (slot_prizes::draw() * 0.5 + 0.5));
    } else {
        GameData::ZombieProductList kinds = GameData::sharedData()->arrayWithCurrentlyUnlockedZombies();
        VorbelMathUtil::shuffleArray(kinds);
        // With no unlocked zombie to give, the roll becomes a no-win.
        if (kinds.empty() || !kinds.front()) {
            prize->prizeType = SlotPrizeNoWin;
            return prize;
        }
        prize->prizeType = SlotPrizeZombies;
        prize->zombieId = kinds.front()->zombieId;
        prize->amount = 1;
        const double q = slot_prizes::draw();
        // Quality 3 is drawn below 0.05, quality 2 from there up to 0.5, and quality 1 otherwise.
        prize->quality = q < 0.05 ? 3 : q < 0.5 ? 2 : 1;
    }
    return prize;
}

// Claiming takes a touch anywhere, but a pull must start on the lever, because it costs parts. The
// point is converted to contentRoot's space, in which leverRect is given.
void PopupSlotNewYear::touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (prizesClaimable) {
        claimPrizes();
        return;
    }
    if (leverArmed && touchPoint && leverRect.containsPoint(contentRoot->convertToNodeSpace(touchPoint->currentPoint)))
        pullHandle();
}

void PopupSlotNewYear::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    // Between pull and claim canClose is false, so any button, the cross included, can at most
    // claim the prizes; once claimed, only the cross has an effect.
    if (canClose) {
        if (buttonId == kCloseButtonId)
            animateOut();
        return;
    }
    if (prizesClaimable)
        claimPrizes();
}

// Each pull costs three parts, taken before the rolls start. With fewer than three nothing changes
// and the lever stays armed for another try.
void PopupSlotNewYear::pullHandle()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (!data->hasEnoughNewYearPartAmount(3))
        return;
    data->expendHappyNewYearPartAmount(3);
    if (machinePartsIndicator)
        machinePartsIndicator->updateCurrencyLabels();
    canClose = false;
    pullSequence();
}

void PopupSlotNewYear::addDelayedPrize(const SlotPrizePtr& prize)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // Heard only for the kinds that give something; a no-win gives nothing.
    if (prize->prizeType >= SlotPrizeZombies && prize->prizeType <= SlotPrizeAccessory)
        reportGrant(*prize, prize->amount);
    switch (prize->prizeType) {
    case SlotPrizeZombies:
        data->addZombieToStorageWithZombieID(prize->zombieId, prize->quality, prize->amount);
        break;
    case SlotPrizeCoins:
        data->addCashWithAmount(prize->amount, false);
        if (holdBackOnCounters)
            addDelayedCash(prize->amount);
        break;
    case SlotPrizePremium: {
        const auto order = SlotPrizeInfo::getProductOrderData(0);
        // A premium prize is granted as a purchase on the server and not booked locally like the
        // others; the reply shows a message only when its kind is not 0.
        NetDataMgr::getInstance()->productBuy(prize->productId, order->orderId, [](const ErrorNetMsg& outcome) {
            if (outcome.kind != 0)
                displayTipsMsg(outcome.message);
        }, 0);
        break;
    }
    case SlotPrizeMachinePart:
        data->addMachinePartWithId(prize->machinePartId, prize->amount, 0);
        if (holdBackOnCounters)
            addDelayedMachinePart(prize->amount, prize->machinePartId);
        break;
    case SlotPrizeAccessory:
        // The costume is bought and put on at once, then reported to the level progression.
        data->buyAccessoryWithId(prize->accessoryId, false);
        data->updateSelectedAccessoryWithId(prize->accessoryId);
        LevelProgressionInfo::sharedInfo()->accessoryBought(static_cast<AccessoryIds>(prize->accessoryId));
        break;
    default:
        break;
    }
}

void PopupSlotNewYear::claimPrizes()
{
    canClose = true;
    prizesClaimable = false;
    grantAndFlyPrizes();
    // The new rolls wait until the last flight has landed at 1.8 seconds. The 1.0 matches the
    // flightDuration set in buildMachine, so the two belong together. Until then the lever stays
    // unarmed and no new round can begin.
    scheduleOnce([this](float) { resettingPrize(); }, 1.0f + 0.8f + 0.2f, "resettingPrize");
}

// Adds the landing point for premium prizes; the other kinds the base has no place for, such as
// the costume, go to the cash counter along with coins.
engine::Vec2 PopupSlotNewYear::endPositionForSlotItem(const std::shared_ptr<SlotItem>& item)
{
    switch (item->prize->prizeType) {
    case SlotPrizeZombies:
    case SlotPrizeMachinePart:
        return SlotMachineBase::endPositionForSlotItem(item);
    case SlotPrizePremium:
        return convertToNodeSpace(plutoniumPosition());
    default:
        return convertToNodeSpace(cashPosition());
    }
}


void PopupSlotNewYear::slotItemTweenCompleted(const std::shared_ptr<SlotItem>& item)
{
    // The base method releases only parts and coins, so premium prizes are finished here, with the
    // same sound and removal.
    if (item->prize->prizeType == SlotPrizePremium) {
        play("_squeezer_part_tween_complete.aifc");
        applyDelayedPlutonium(item->prize->amount);
        item->removeFromParent();
        return;
    }
    SlotMachineBase::slotItemTweenCompleted(item);
}

void PopupSlotNewYear::animateOut()
{
    // If the lever was pulled but the prizes not claimed, they are paid here before the popup
    // goes; the parts for that spin are already spent.
    settlePendingPrizes();
    PopupController::animateOut();
}
