/*
 * Builds and refreshes currency counters, each a plate, an icon and a label, plus a separate strip
 * for machine parts. The shown number is the stored balance minus what is still held back, so an
 * amount already booked can roll up or wait for an apply call. Amounts in flight are child nodes
 * whose value tweens to zero; update re-reads them each frame, and their last action removes them.
 * Moves and bounces carry tags, so a newer one replaces an older one.
 */
#include "module/popups/CurrencyIndicator.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/GameDataNew.h"
#include "module/ui/NumberBackground.h"
#include "module/util/DataNode.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"

#include <algorithm>

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kRolling{255, 210, 0};

// Falls back to a sprite made without a frame name, because the callers use the icon without
// testing it.
std::shared_ptr<engine::Sprite> iconOrEmpty(const char* frame)
{
    auto sprite = QVUtils::createSprite(frame);
    return sprite ? sprite : QVUtils::createSprite();
}

/// Scales the label to 1.1 of its rest scale and back, replacing a bounce that still runs.
void bounceNode(engine::Node* node, float restScale, int tag)
{
    if (!node)
        return;
    node->stopActionByTag(tag);
    // Both targets come from the rest scale, not the current one, so an interrupted bounce does
    // not add up. A rest scale of 0.4 goes to 0.44 in 0.1 seconds and back in 0.15.
    engine::Action* action = engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, restScale * 1.1f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, restScale)));
    action->setTag(tag);
    node->runAction(action);
}

/// The plate's inner width that ends the label `labelOffset` and the icon `iconOffset` inside it.
float plateWidthFor(const engine::Label& label, float scale, const NumberBackground& plate, float labelOffset,
                    float iconOffset)
{
    // Both offsets are measured from the plate's position and reach over its end piece, so
    // endWidth comes off each. A label 200 wide at scale 0.4, with offsets 50 and 20 and ends of
    // 10, gives 80 + 40 + 10 = 130.
    return label.getContentSize().width * scale + (labelOffset - plate.endWidth) + (iconOffset - plate.endWidth);
}

} // namespace

std::shared_ptr<CurrencyIndicator> CurrencyIndicator::createWithCashPosition(const engine::Vec2& cash,
                                                                             const engine::Vec2& premium,
                                                                             const engine::Vec2& zombie,
                                                                             const engine::Vec2& popupOpen, float gap,
                                                                             bool resources)
{
    return qv_engine_allocator<CurrencyIndicator>::allocWith([&](CurrencyIndicator& made) {
        return made._initWithCashPosition(cash, premium, zombie, popupOpen, gap, resources);
    });
}

std::shared_ptr<CurrencyIndicator> CurrencyIndicator::create()
{
    // The zombie position (0, 0) means no zombie counter, so this makes cash and premium only, 180
    // apart.
    return createWithCashPosition(engine::Vec2(0, 0), engine::Vec2(180, 0), engine::Vec2(0, 0), engine::Vec2(0, 0),
                                  0.0f, false);
}

CurrencyIndicator::~CurrencyIndicator()
{
    // The rolling sound loops until it is stopped, so it must not be left running when the
    // indicator goes.
    stopSounds();
}

void CurrencyIndicator::buildCounter(CounterIndex index, const char* frame, float iconScale, const engine::Vec2& at)
{
    Counter& counter = counters[index];
    counter.plate = NumberBackground::createWithType(3, 2, 100.0f);
    if (counter.plate) {
        counter.plate->setPosition(at);
        addChild(counter.plate.get());
    }
    counter.icon = iconOrEmpty(frame);
    counter.icon->setScale(iconScale);
    counter.icon->setPosition(at - engine::Vec2(iconOffset, 0));
    addChild(counter.icon.get());
    counter.label = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "0"));
    if (counter.label) {
        // Anchor x of 1 pins the right edge, so further digits grow to the left, away from the
        // icon.
        counter.label->setAnchorPoint(engine::Vec2(1.0f, 0.4f));
        counter.label->setScale(labelScale);
        counter.label->setPosition(at - engine::Vec2(labelOffset, 0));
        addChild(counter.label.get());
    }
    // Recorded from the finished parts so that moveCounterTo can later shift all three together.
    // Without a label the nominal offset and scale are stored instead.
    counter.homePosition = at;
    counter.iconHomeOffset = counter.icon->getPosition() - at;
    counter.labelHomeOffset = counter.label ? counter.label->getPosition() - at : engine::Vec2(-labelOffset, 0);
    counter.labelBaseScale = counter.label ? counter.label->getScale() : labelScale;
}

bool CurrencyIndicator::_initWithCashPosition(const engine::Vec2& cash, const engine::Vec2& premium,
                                              const engine::Vec2& zombie, const engine::Vec2& popupOpen, float gap,
                                              bool resources)
{
    if (!engine::Sprite::init())
        return false;
    cashBasePosition = cash;
    premiumBasePosition = premium;
    zombieBasePosition = zombie;
    popupOpenPosition = popupOpen;
    counterGap = gap;
    resourceMode = resources;
    // buildCounter reads these three values, so they are set before the first counter is made.
    labelScale = 0.4f;
    iconOffset = 20.0f;
    labelOffset = 50.0f;
    if (!resourceMode) {
        buildCounter(kCash, "cash_amount_icon_currency.png", 0.7f, cashBasePosition);
        buildCounter(kPremium, "premium_amount_icon_currency.png", 0.7f, premiumBasePosition);
        // The point (0, 0) stands for "no counter", so a zombie counter cannot be placed exactly
        // there.
        hasZombieCounter = zombieBasePosition != engine::Vec2(0, 0);
        if (hasZombieCounter) {
            buildCounter(kZombies, "popup_zombie_count_icon.png", 0.7f, zombieBasePosition);
            refreshZombieCounter();
        }
    } else {
        const CounterIndex order[] = {kWater, kLaboratory, kSmelting, kPower};
        const char* frames[] = {"resWaterIcon.png", "reslaboratoryIcon.png", "resSmeltingIcon.png", "resPowerIcon.png"};
        // The starting places, 80 to 320 left of the base, last only until updateCurrencyLabels
        // below lays out the counters that have a plate by their widths.
        for (int i = 0; i < 4; ++i)
            buildCounter(order[i], frames[i], 0.4f, cashBasePosition - engine::Vec2(80.0f * (i + 1), 0));
    }
    updateCurrencyLabels();
    scheduleUpdate();
    return true;
}

// The balance as the data holds it, with held-back amounts still included. Premium currency comes
// from GameDataNew, the rest from GameData; without a home record the four resources read as 0.
int32_t CurrencyIndicator::storedAmount(CounterIndex index) const
{
    const auto data = GameData::sharedData();
    const auto& home = data->getHomeData();
    switch (index) {
    case kCash: return data->currentCashAmount();
    case kPremium: return GameDataNew::sharedData()->currentPremiumCurrencyAmount();
    case kZombies: return static_cast<int32_t>(data->getStoredZombies().size());
    case kPower: return home ? home->power : 0;
    case kSmelting: return home ? home->smelting : 0;
    case kLaboratory: return home ? home->laboratory : 0;
    case kWater: return home ? home->water : 0;
    default: return 0;
    }
}

// With 100 stored, 30 delayed and 20 in flight, 50 is held back and 50 shown. If 80 is then spent,
// the 20 left caps the held part at 20 and the label shows 0.
int32_t CurrencyIndicator::pendingAmount(CounterIndex index) const
{
    const Counter& counter = counters[index];
    // Summed in 64 bits so that several large amounts cannot overflow before the clamp.
    int64_t pending = counter.delayed;
    for (const auto& node : counter.inFlight)
        pending += node->intValue();
    // What is held back is part of the balance: never less than nothing, never more than all of it.
    return static_cast<int32_t>(std::clamp<int64_t>(pending, 0, std::max(0, storedAmount(index))));
}

// A negative balance is shown as it is: the cap in pendingAmount is then 0, so nothing is taken
// off.
int32_t CurrencyIndicator::shownAmount(CounterIndex index) const
{
    return storedAmount(index) - pendingAmount(index);
}

void CurrencyIndicator::addDelayed(CounterIndex index, int32_t amount)
{
    // The floor at zero keeps a negative amount from turning the hold into an addition to the
    // shown number.
    counters[index].delayed = std::max(0, counters[index].delayed + amount);
}

// Callers choose the scale: rolling counters pass the label's current one, while premium and
// zombies pass the rest scale, so a bounce does not change the width of their plates.
void CurrencyIndicator::fitPlate(Counter& counter, float scale)
{
    if (counter.plate && counter.label)
        counter.plate->updateWidth(plateWidthFor(*counter.label, scale, *counter.plate, labelOffset, iconOffset));
}

void CurrencyIndicator::refreshRollingLabel(CounterIndex index, bool checkStartDelays)
{
    Counter& counter = counters[index];
    if (!counter.label)
        return;
    bool rolling = pendingAmount(index) >= 1;
    // For cash a held amount is not enough: while each node in flight still waits for its start
    // delay, its flag is true and the label stays white. Resource counters skip this test and
    // count as rolling at once.
    if (rolling && checkStartDelays)
        rolling = std::any_of(counter.inFlight.begin(), counter.inFlight.end(),
                              [](const std::shared_ptr<DataNode>& node) { return !node->flag(); });
    // One sound serves all counters, so it is started only when none is held.
    if (rolling && !rollingSound)
        rollingSound = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("cashreg_counter_roll.aifc", 1.0f);
    counter.label->setColor(rolling ? kRolling : kWhite);
    // The text is set before the plate is fitted, because the width is measured from the label's
    // new content.
    counter.label->setString(QVUtils::sprintf("%d", shownAmount(index)));
    fitPlate(counter, counter.label->getScaleX());
}

void CurrencyIndicator::updateCurrencyLabels()
{
    if (!resourceMode) {
        refreshRollingLabel(kCash, true);
        Counter& premium = counters[kPremium];
        // Premium is held back only as a delayed amount, which is released in one step, so it gets
        // no rolling colour or sound.
        if (premium.label) {
            premium.label->setString(QVUtils::sprintf("%d", shownAmount(kPremium)));
            fitPlate(premium, premium.labelBaseScale);
        }
        return;
    }
    // Each plate is placed its own width plus the gap to the right of the one before. Widths of
    // 100 and 120 with a gap of 10 put the first two at 110 and 240 from the base.
    engine::Vec2 at = cashBasePosition;
    for (CounterIndex index : {kPower, kSmelting, kLaboratory, kWater}) {
        refreshRollingLabel(index, false);
        Counter& counter = counters[index];
        // A counter without a plate keeps its place and takes no room in the row.
        if (!counter.plate)
            continue;
        at += engine::Vec2(counter.plate->currentWidth() * counter.plate->getScaleX() + counterGap, 0);
        counter.plate->setPosition(at);
        counter.icon->setPosition(at - engine::Vec2(iconOffset, 0));
        if (counter.label)
            counter.label->setPosition(at - engine::Vec2(labelOffset, 0));
    }
}

void CurrencyIndicator::update(float)
{
    // This is how the tweened values reach the labels. With nothing in flight the currency labels
    // wait for an explicit refresh, while the zombie count is read again each frame.
    for (CounterIndex index : {kCash, kPower, kSmelting, kLaboratory, kWater})
        if (!counters[index].inFlight.empty())
            updateCurrencyLabels();
    refreshZombieCounter();
}

void CurrencyIndicator::refreshZombieCounter()
{
    if (!hasZombieCounter || !counters[kZombies].label)
        return;
    Counter& zombies = counters[kZombies];
    // Shows count and limit, such as 12/50; held-back amounts play no part here.
    zombies.label->setString(
        QVUtils::sprintf("%d/%d", storedAmount(kZombies), GameData::sharedData()->currentzombieMaxLimit()));
    fitPlate(zombies, zombies.labelBaseScale);
}

// Expects the amount to be in the stored balance already, since the node's value is subtracted
// from it. With 100 stored and 40 added, the label starts at 60 and climbs to 100.
void CurrencyIndicator::addInFlight(CounterIndex index, int32_t amount, float duration, float delay)
{
    auto node = DataNode::dataWithInt(amount);
    node->setFlag(true);
    addChild(node.get());
    counters[index].inFlight.push_back(node);
    // The actions run on this node, so they capture it as a raw pointer; a shared one would let
    // the node's own actions keep it alive.
    DataNode* raw = node.get();
    // The value stays whole during the delay, then runs down to 0 before the node is removed;
    // removing it earlier would make the label jump. The tween works in floats, so large amounts
    // may be rounded on the way, but the number after removal comes from the balance alone.
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([raw] { raw->setFlag(false); }),
        engine::ActionTween::create(duration, "integer", static_cast<float>(amount), 0.0f),
        engine::CallFunc::create([this, index, raw] { removeDelayedObject(index, raw); })));
}

// These five differ only in the list that receives the node.
void CurrencyIndicator::addCash(int32_t amount, float duration, float delay) { addInFlight(kCash, amount, duration, delay); }
void CurrencyIndicator::addPower(int32_t amount, float duration, float delay) { addInFlight(kPower, amount, duration, delay); }
void CurrencyIndicator::addSmelting(int32_t amount, float duration, float delay) { addInFlight(kSmelting, amount, duration, delay); }
void CurrencyIndicator::addLaboratory(int32_t amount, float duration, float delay) { addInFlight(kLaboratory, amount, duration, delay); }
void CurrencyIndicator::addWater(int32_t amount, float duration, float delay) { addInFlight(kWater, amount, duration, delay); }

void CurrencyIndicator::cashDelayEnded(DataNode* node)
{
    // Clears the same flag as the step after the delay in addInFlight, so a cash node counts as
    // rolling from the next refresh.
    if (node)
        node->setFlag(false);
}

void CurrencyIndicator::removeDelayedObject(CounterIndex index, DataNode* node)
{
    auto& list = counters[index].inFlight;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [node](const std::shared_ptr<DataNode>& held) { return held.get() == node; });
    if (found != list.end()) {
        // Erasing drops the list's reference and removeFromParent the parent's, while an action of
        // this very node may be making the call, so one more reference is held until the end of
        // the block.
        const std::shared_ptr<DataNode> keep = *found;
        list.erase(found);
        keep->removeFromParent();
        // Refreshed after the erase, so the finished node no longer counts as held back.
        updateCurrencyLabels();
    }
    if (list.empty() && rollingSound) {
        rollingSound->stop();
        // An empty handle is what refreshRollingLabel tests, so a later roll can start the loop
        // again.
        rollingSound.reset();
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("cashreg_counter_roll_end.aifc", 1.0f);
    }
}

void CurrencyIndicator::addDelayedPremiumCurrency(int32_t amount)
{
    // Zero and negative amounts are ignored. The label is not redrawn here; the hold shows at the
    // next refresh.
    if (amount >= 1)
        addDelayed(kPremium, amount);
}

void CurrencyIndicator::applyDelayed(CounterIndex index, int32_t amount)
{
    // Releasing more than is held ends at zero: 30 held and 50 applied leave 0, so nothing is owed
    // to a later hold.
    counters[index].delayed = std::max(0, counters[index].delayed - amount);
    updateCurrencyLabels();
    bounceLabel(index);
}

void CurrencyIndicator::applyDelayedPremiumCurrency(int32_t amount)
{
    counters[kPremium].delayed = std::max(0, counters[kPremium].delayed - amount);
    // The bounce may start before the refresh because the premium plate is fitted with the rest
    // scale.
    bounceLabel(kPremium);
    updateCurrencyLabels();
}

void CurrencyIndicator::bounceLabel(CounterIndex index)
{
    bounceNode(counters[index].label.get(), counters[index].labelBaseScale, kBounceTag);
}

engine::Vec2 CurrencyIndicator::labelWorldPosition(CounterIndex index) const
{
    const auto& label = counters[index].label;
    // A missing or detached label gives (0, 0), which looks the same as a label really at the
    // origin.
    if (!label || !label->getParent())
        return engine::Vec2(0, 0);
    // A node's position is in its parent's space, so the parent does the conversion.
    return label->getParent()->convertToWorldSpace(label->getPosition());
}

void CurrencyIndicator::tweenCurrencyElement(engine::Node* element, const engine::Vec2& target)
{
    if (!element)
        return;
    // Two moves running at once would both set the position, so the earlier one is ended first.
    // The new one starts from wherever the element is now.
    element->stopActionByTag(kMoveTag);
    engine::Action* move = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, target));
    move->setTag(kMoveTag);
    element->runAction(move);
}

// Adding the recorded offsets keeps the arrangement: an icon built 20 left of its plate arrives 20
// left of the new place.
void CurrencyIndicator::moveCounterTo(Counter& counter, const engine::Vec2& platePosition)
{
    tweenCurrencyElement(counter.plate.get(), platePosition);
    tweenCurrencyElement(counter.icon.get(), platePosition + counter.iconHomeOffset);
    tweenCurrencyElement(counter.label.get(), platePosition + counter.labelHomeOffset);
}

void CurrencyIndicator::tweenToDefaultPosition()
{
    if (resourceMode) {
        // Resource counters get their places from updateCurrencyLabels, so each part is tweened to
        // where it already stands, which replaces a move still running. Counters not built in this
        // mode have null parts and are passed over.
        for (Counter& counter : counters)
            for (engine::Node* element : {static_cast<engine::Node*>(counter.plate.get()),
                                          static_cast<engine::Node*>(counter.icon.get()),
                                          static_cast<engine::Node*>(counter.label.get())})
                if (element)
                    tweenCurrencyElement(element, element->getPosition());
        return;
    }
    moveCounterTo(counters[kPremium], counters[kPremium].homePosition);
    moveCounterTo(counters[kCash], counters[kCash].homePosition);
    if (hasZombieCounter)
        moveCounterTo(counters[kZombies], counters[kZombies].homePosition);
}

void CurrencyIndicator::tweenToPopupOpenPosition()
{
    if (resourceMode) {
        tweenToDefaultPosition();
        return;
    }
    Counter& premium = counters[kPremium];
    moveCounterTo(premium, popupOpenPosition);
    const float premiumWidth = premium.plate ? premium.plate->currentWidth() * premium.plate->getScaleX() : 0.0f;
    // Cash ends left of premium by premium's plate width and the gap: popup x 600, width 120 and
    // gap 10 give 470. Without a premium plate only the gap is left.
    moveCounterTo(counters[kCash], engine::Vec2(popupOpenPosition.x - premiumWidth - counterGap, popupOpenPosition.y));
    if (hasZombieCounter) {
        Counter& zombies = counters[kZombies];
        const float width = zombies.plate ? zombies.plate->currentWidth() * zombies.plate->getScaleX() : 0.0f;
        moveCounterTo(zombies, engine::Vec2(popupOpenPosition.x, popupOpenPosition.y + width + counterGap));
    }
}

std::shared_ptr<engine::Sprite> CurrencyIndicator::getzombieAmountBg() const
{
    // What comes back is the counter's icon sprite, or null when there is no zombie counter.
    return hasZombieCounter ? counters[kZombies].icon : nullptr;
}

// Ends the loop without the closing sound that removeDelayedObject plays, and may be called when
// nothing is playing.
void CurrencyIndicator::stopSounds()
{
    if (rollingSound) {
        rollingSound->stop();
        rollingSound.reset();
    }
}

// --- the plant-resource strip ---

std::shared_ptr<MachinePartsIndicator> MachinePartsIndicator::createWithHiddenPosition(const engine::Vec2& hidden,
                                                                                       const engine::Vec2& popupOpen,
                                                                                       bool newYear)
{
    return qv_engine_allocator<MachinePartsIndicator>::allocWith(
        [&](MachinePartsIndicator& made) { return made.initWithHiddenPosition(hidden, popupOpen, newYear); });
}

std::shared_ptr<MachinePartsIndicator> MachinePartsIndicator::create()
{
    // Goes straight to init, so neither the position nor the hidden state is set as it is in
    // initWithHiddenPosition.
    return qv_engine_allocator<MachinePartsIndicator>::allocWith([](MachinePartsIndicator& made) { return made.init(); });
}

bool MachinePartsIndicator::initWithHiddenPosition(const engine::Vec2& hidden, const engine::Vec2& popupOpen,
                                                   bool newYear)
{
    hiddenPosition = hidden;
    popupOpenPosition = popupOpen;
    // Set before init, which picks the icon frames by it and fills the labels through shownAmount.
    newYearLook = newYear;
    if (!init())
        return false;
    setPosition(hiddenPosition);
    // The strip already stands at its hidden place, so a hide request does nothing until it has
    // been opened.
    isHidden = true;
    return true;
}

bool MachinePartsIndicator::init()
{
    if (!engine::Sprite::init())
        return false;
    labelScale = 0.4f;
    iconOffset = 20.0f;
    labelOffset = 50.0f;
    // The index is the counter number minus 1, so this order has to match the cases in
    // shownAmount: smelting is last in both.
    static const char* const kFrames[kCounters] = {"resPowerIcon.png", "reslaboratoryIcon.png", "resWaterIcon.png",
                                                   "resSmeltingIcon.png"};
    static const char* const kNewYearFrames[kCounters] = {"slot_newyearpart_1.png", "slot_newyearpart_2.png",
                                                          "slot_newyearpart_3.png", "slot_newyearpart_4.png"};
    for (int i = 0; i < kCounters; ++i) {
        // Plate, icon and label hang under one group node, so the layout has to move only the
        // group.
        groups[i] = qv_adopt(engine::Node::create());
        groups[i]->setPosition(engine::Vec2(0, -21));
        addChild(groups[i].get());
        plates[i] = NumberBackground::createWithType(3, 2, 100.0f);
        if (plates[i])
            groups[i]->addChild(plates[i].get());
        icons[i] = iconOrEmpty(newYearLook ? kNewYearFrames[i] : kFrames[i]);
        icons[i]->setPosition(engine::Vec2(-iconOffset, 0));
        icons[i]->setScale(0.4f);
        groups[i]->addChild(icons[i].get());
        labels[i] = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "0"));
        if (labels[i]) {
            labels[i]->setAnchorPoint(engine::Vec2(1.0f, 0.4f));
            labels[i]->setScale(labelScale);
            labels[i]->setPosition(engine::Vec2(-labelOffset, 0));
            groups[i]->addChild(labels[i].get());
        }
    }
    // Until this call the groups lie on top of each other at x 0; it spreads them out as well as
    // filling the numbers.
    updateCurrencyLabels();
    return true;
}

int32_t MachinePartsIndicator::delayedAmount(int counter) const
{
    // Counters are numbered from 1 and the array from 0, so counter 1 reads held[0]; a number
    // outside the range gives 0.
    return counter >= 1 && counter <= kCounters ? held[counter - 1] : 0;
}

int32_t MachinePartsIndicator::shownAmount(int counter) const
{
    // Under the new-year look no stock is read and the number stays 0.
    if (counter < 1 || counter > kCounters || newYearLook)
        return 0;
    const auto data = GameData::sharedData();
    int32_t stock = 0;
    switch (counter) {
    case 1: stock = data->currentMachinePart1Amount(); break;
    case 2: stock = data->currentMachinePart2Amount(); break;
    case 3: stock = data->currentMachinePart3Amount(); break;
    default: stock = data->currentMachinekSmelting(); break;
    }
    // Stock can shrink while an amount is still held, so the result is floored: 5 in stock with 8
    // held shows 0.
    return std::max(0, stock - held[counter - 1]);
}

void MachinePartsIndicator::updateCurrencyLabels()
{
    float x = 0.0f;
    for (int i = 0; i < kCounters; ++i) {
        if (labels[i])
            labels[i]->setString(QVUtils::sprintf("%d", shownAmount(i + 1)));
        if (plates[i] && labels[i])
            plates[i]->updateWidth(plateWidthFor(*labels[i], labels[i]->getScaleX(), *plates[i], labelOffset, iconOffset));
        const float width = plates[i] ? plates[i]->currentWidth() * plates[i]->getScaleX() : 0.0f;
        // The first group is set off by 4 and each later one by 20, so plates 100 wide put the
        // groups at 104, 224, 344 and 464. Only x changes; the height from init stays.
        x += width + (i == 0 ? 4.0f : 20.0f);
        groups[i]->setPositionX(x);
    }
}

void MachinePartsIndicator::addDelayedMachinePart(int counter, int32_t amount)
{
    if (counter < 1 || counter > kCounters || amount <= 0)
        return;
    // The amount is taken off the shown stock until applyDelayedMachinePart gives it back.
    held[counter - 1] += amount;
    updateCurrencyLabels();
}

void MachinePartsIndicator::applyDelayedMachinePart(int counter, int32_t amount)
{
    if (counter < 1 || counter > kCounters)
        return;
    // The floor means that applying more than is held leaves nothing negative to raise later
    // numbers.
    held[counter - 1] = std::max(0, held[counter - 1] - amount);
    bounceNode(labels[counter - 1].get(), labelScale, kBounceTag);
    updateCurrencyLabels();
}

engine::Vec2 MachinePartsIndicator::machinePartPosition(int counter) const
{
    if (counter < 1 || counter > kCounters || !icons[counter - 1])
        return engine::Vec2(0, 0);
    // The icon is a child of the group, so its position is turned into world space by the group.
    return groups[counter - 1]->convertToWorldSpaceAR(icons[counter - 1]->getPosition());
}

void MachinePartsIndicator::tweenElement(engine::Node* node, const engine::Vec2& target)
{
    if (!node)
        return;
    // Hiding and opening share one tag, so turning back halfway drops the earlier move and starts
    // from the current place.
    node->stopActionByTag(kMoveTag);
    engine::Action* move = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, target));
    move->setTag(kMoveTag);
    node->runAction(move);
}

void MachinePartsIndicator::tweenToHidePosition()
{
    if (isHidden)
        return;
    // Changed when the move starts, not when it ends: a second hide request is ignored, while an
    // open request during the 0.2 seconds is accepted at once.
    isHidden = true;
    tweenElement(this, hiddenPosition);
}

void MachinePartsIndicator::tweenToPopupOpenPosition()
{
    if (!isHidden)
        return;
    // Cleared before the move as well, so the strip can be sent back while it is still on its way
    // in.
    isHidden = false;
    tweenElement(this, popupOpenPosition);
}
