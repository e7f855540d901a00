#include "module/popups/CurrencyIndicator.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/popups/PopupPieces.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

#include <algorithm>

namespace {

/// Grows the node to 1.1 and back, replacing a bounce that still runs.
void bounce(engine::Node* node, int tag)
{
    if (!node)
        return;
    node->stopActionByTag(tag);
    node->setScale(1.0f);
    engine::Action* action = node->runAction(
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.1f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.0f))));
    if (action)
        action->setTag(tag);
}

std::shared_ptr<TextContainer> counterLabel(engine::Node* parent, const engine::Vec2& position)
{
    auto label = TextContainer::create("0", 0, 0.5f, false, 0, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
    if (label) {
        label->setPosition(position);
        parent->addChild(label.get());
    }
    return label;
}

std::shared_ptr<engine::Sprite> counterIcon(engine::Node* parent, const char* frame, const engine::Vec2& position)
{
    std::shared_ptr<engine::Sprite> icon = popup_pieces::spriteOrEmpty(frame, position);
    parent->addChild(icon.get());
    return icon;
}

engine::Vec2 worldPositionOf(const std::shared_ptr<engine::Sprite>& icon)
{
    if (!icon || !icon->getParent())
        return engine::Vec2(0, 0);
    return icon->getParent()->convertToWorldSpace(icon->getPosition());
}

} // namespace

std::shared_ptr<CurrencyIndicator> CurrencyIndicator::create()
{
    return qv_engine_allocator<CurrencyIndicator>::allocWith([](CurrencyIndicator& built) { return built.initIndicator(); });
}

bool CurrencyIndicator::initIndicator()
{
    if (!engine::Node::init())
        return false;
    cashIcon = counterIcon(this, "hud_cash_icon.png", engine::Vec2(0, 0));
    cashLabel = counterLabel(this, engine::Vec2(30, 0));
    premiumIcon = counterIcon(this, "hud_plutonium_icon.png", engine::Vec2(180, 0));
    premiumLabel = counterLabel(this, engine::Vec2(210, 0));
    updateLabels();
    return true;
}

int32_t CurrencyIndicator::shownCash() const
{
    return GameData::sharedData()->currentCashAmount() - heldCash;
}

int32_t CurrencyIndicator::shownPremiumCurrency() const
{
    return GameDataNew::sharedData()->currentPremiumCurrencyAmount() - heldPremium;
}

void CurrencyIndicator::updateLabels()
{
    if (cashLabel)
        cashLabel->updateText(std::to_string(shownCash()));
    if (premiumLabel)
        premiumLabel->updateText(std::to_string(shownPremiumCurrency()));
}

void CurrencyIndicator::addDelayedCash(int32_t amount)
{
    heldCash += amount;
    updateLabels();
}

void CurrencyIndicator::addDelayedPremiumCurrency(int32_t amount)
{
    if (amount <= 0)
        return;
    heldPremium += amount;
    updateLabels();
}

void CurrencyIndicator::applyDelayedCash(int32_t amount)
{
    heldCash = std::max(0, heldCash - amount);
    updateLabels();
    bounce(cashLabel.get(), kBounceTag);
}

void CurrencyIndicator::applyDelayedPremiumCurrency(int32_t amount)
{
    heldPremium = std::max(0, heldPremium - amount);
    bounce(premiumIcon.get(), kBounceTag);
    updateLabels();
}

engine::Vec2 CurrencyIndicator::cashPosition() const
{
    return worldPositionOf(cashIcon);
}

engine::Vec2 CurrencyIndicator::plutoniumPosition() const
{
    return worldPositionOf(premiumIcon);
}

std::shared_ptr<MachinePartsIndicator> MachinePartsIndicator::create()
{
    return qv_engine_allocator<MachinePartsIndicator>::allocWith([](MachinePartsIndicator& built) { return built.initIndicator(); });
}

bool MachinePartsIndicator::initIndicator()
{
    if (!engine::Node::init())
        return false;
    static const char* const kFrames[kCounters] = {"hud_machine_part_1.png", "hud_machine_part_2.png",
                                                   "hud_machine_part_3.png", "hud_machine_part_4.png"};
    for (int i = 0; i < kCounters; ++i) {
        icons[i] = counterIcon(this, kFrames[i], engine::Vec2(i * 120.0f, 0));
        labels[i] = counterLabel(this, engine::Vec2(i * 120.0f + 30, 0));
    }
    updateLabels();
    return true;
}

int32_t MachinePartsIndicator::delayedAmount(int counter) const
{
    return counter >= 1 && counter <= kCounters ? held[counter - 1] : 0;
}

int32_t MachinePartsIndicator::shownAmount(int counter) const
{
    std::shared_ptr<GameData> data = GameData::sharedData();
    int32_t stock = 0;
    switch (counter) {
    case 1: stock = data->currentMachinePart1Amount(); break;
    case 2: stock = data->currentMachinePart2Amount(); break;
    case 3: stock = data->currentMachinePart3Amount(); break;
    case 4: stock = data->currentMachinekSmelting(); break;
    default: return 0;
    }
    return stock - held[counter - 1];
}

void MachinePartsIndicator::updateLabels()
{
    for (int i = 0; i < kCounters; ++i)
        if (labels[i])
            labels[i]->updateText(std::to_string(shownAmount(i + 1)));
}

void MachinePartsIndicator::addDelayedMachinePart(int counter, int32_t amount)
{
    if (counter < 1 || counter > kCounters || amount <= 0)
        return;
    held[counter - 1] += amount;
    updateLabels();
}

void MachinePartsIndicator::applyDelayedMachinePart(int counter, int32_t amount)
{
    if (counter < 1 || counter > kCounters)
        return;
    held[counter - 1] = std::max(0, held[counter - 1] - amount);
    bounce(icons[counter - 1].get(), kBounceTag);
    updateLabels();
}

engine::Vec2 MachinePartsIndicator::machinePartPosition(int counter) const
{
    return counter >= 1 && counter <= kCounters ? worldPositionOf(icons[counter - 1]) : engine::Vec2(0, 0);
}
