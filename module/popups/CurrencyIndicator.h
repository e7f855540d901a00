#pragma once
// The rows of number plates every screen with a HUD shows: cash, premium currency and (when placed) the stored
// zombies, or the four plant resources. A counter shows its stored total less what is still pending: amounts
// rolling in over a time, and amounts a caller holds back while a prize flies to it. The caller credits the
// player data at once; these counters only change what is shown. Popups link them as fly-to targets.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Label;
} // namespace engine

namespace qv {
class SoundSource;
}

class DataNode;
class NumberBackground;

class CurrencyIndicator : public QVBase<engine::Sprite> {
public:
    /// The tags of an element's move and of a label's bounce.
    static constexpr int kMoveTag = 400;
    static constexpr int kBounceTag = 401;

    /// One counter's plate, icon and label with where they were placed at creation.
    struct Counter {
        std::shared_ptr<NumberBackground> plate;
        std::shared_ptr<engine::Sprite> icon;
        std::shared_ptr<engine::Label> label;
        engine::Vec2 homePosition, iconHomeOffset, labelHomeOffset;
        float labelBaseScale = 0.4f;
        /// Amounts rolling in, oldest first.
        std::vector<std::shared_ptr<DataNode>> inFlight;
        int32_t delayed = 0;
    };
    enum CounterIndex { kCash = 0, kPremium, kZombies, kPower, kSmelting, kLaboratory, kWater, kCounterCount };

    /// The cash configuration (cash, premium and, at a position other than (0, 0), stored zombies) or the
    /// resource one; empty when the sprite cannot be set up.
    static std::shared_ptr<CurrencyIndicator> createWithCashPosition(const engine::Vec2& cash, const engine::Vec2& premium,
                                                                     const engine::Vec2& zombie,
                                                                     const engine::Vec2& popupOpen, float gap,
                                                                     bool resources);
    /// The cash configuration at the origin, for screens that place the row themselves.
    static std::shared_ptr<CurrencyIndicator> create();

    void update(float dt) override;
    void updateCurrencyLabels();
    /// Kept for callers of the first counters; the same as updateCurrencyLabels.
    void updateLabels() { updateCurrencyLabels(); }

    void addCash(int32_t amount, float duration, float delay = 0.0f);
    void addPower(int32_t amount, float duration, float delay = 0.0f);
    void addSmelting(int32_t amount, float duration, float delay = 0.0f);
    void addLaboratory(int32_t amount, float duration, float delay = 0.0f);
    void addWater(int32_t amount, float duration, float delay = 0.0f);
    /// Any sign, but the held-back amount never goes below 0; nothing is redrawn.
    void addDelayedCash(int32_t amount) { addDelayed(kCash, amount); }
    void addDelayedPower(int32_t amount) { addDelayed(kPower, amount); }
    void addDelayedSmelting(int32_t amount) { addDelayed(kSmelting, amount); }
    void addDelayedLaboratory(int32_t amount) { addDelayed(kLaboratory, amount); }
    void addDelayedWater(int32_t amount) { addDelayed(kWater, amount); }
    /// Only amounts of 1 or more.
    void addDelayedPremiumCurrency(int32_t amount);
    /// Lowers the held-back amount (never below 0), redraws and bounces the label.
    void applyDelayedCash(int32_t amount) { applyDelayed(kCash, amount); }
    void applyDelayedPower(int32_t amount) { applyDelayed(kPower, amount); }
    void applyDelayedSmelting(int32_t amount) { applyDelayed(kSmelting, amount); }
    void applyDelayedLaboratory(int32_t amount) { applyDelayed(kLaboratory, amount); }
    void applyDelayedWater(int32_t amount) { applyDelayed(kWater, amount); }
    void applyDelayedPremiumCurrency(int32_t amount);
    /// In-flight amounts plus the held-back amount of the counter, never more than the balance.
    int32_t currentDelayedCashAmount() const { return pendingAmount(kCash); }
    int32_t currentDelayedPowerAmount() const { return pendingAmount(kPower); }
    int32_t currentDelayedSmeltingAmount() const { return pendingAmount(kSmelting); }
    int32_t currentDelayedLaboratoryAmount() const { return pendingAmount(kLaboratory); }
    int32_t currentDelayedWaterAmount() const { return pendingAmount(kWater); }
    int32_t delayedPremiumAmount() const { return counters[kPremium].delayed; }
    void bounceCashLabel() { bounceLabel(kCash); }
    void bouncePowerLabel() { bounceLabel(kPower); }
    void bounceSmeltingLabel() { bounceLabel(kSmelting); }
    void bounceLaboratoryLabel() { bounceLabel(kLaboratory); }
    void bounceWaterLabel() { bounceLabel(kWater); }
    void cashDelayEnded(DataNode* node);
    void removeDelayedCashObject(DataNode* node) { removeDelayedObject(kCash, node); }
    engine::Vec2 cashPosition() const { return labelWorldPosition(kCash); }
    engine::Vec2 plutoniumPosition() const { return labelWorldPosition(kPremium); }
    engine::Vec2 PowerPosition() const { return labelWorldPosition(kPower); }
    engine::Vec2 SmeltingPosition() const { return labelWorldPosition(kSmelting); }
    engine::Vec2 LaboratoryPosition() const { return labelWorldPosition(kLaboratory); }
    engine::Vec2 WaterPosition() const { return labelWorldPosition(kWater); }
    void tweenToDefaultPosition();
    void tweenToPopupOpenPosition();
    void tweenCurrencyElement(engine::Node* element, const engine::Vec2& target);
    std::shared_ptr<engine::Sprite> getzombieAmountBg() const;
    void stopSounds();

    /// The number a counter's label shows.
    int32_t shownAmount(CounterIndex counter) const;

    engine::Vec2 cashBasePosition, premiumBasePosition, zombieBasePosition, popupOpenPosition;
    float counterGap = 0.0f;
    bool resourceMode = false;
    float labelScale = 0.4f, iconOffset = 20.0f, labelOffset = 50.0f;
    bool hasZombieCounter = false;
    std::array<Counter, kCounterCount> counters;
    std::shared_ptr<qv::SoundSource> rollingSound;

protected:
    CurrencyIndicator() = default;
    ~CurrencyIndicator() override;
    bool _initWithCashPosition(const engine::Vec2& cash, const engine::Vec2& premium, const engine::Vec2& zombie,
                               const engine::Vec2& popupOpen, float gap, bool resources);

private:
    void buildCounter(CounterIndex index, const char* frame, float iconScale, const engine::Vec2& at);
    void addInFlight(CounterIndex index, int32_t amount, float duration, float delay);
    void removeDelayedObject(CounterIndex index, DataNode* node);
    void applyDelayed(CounterIndex index, int32_t amount);
    void addDelayed(CounterIndex index, int32_t amount);
    void bounceLabel(CounterIndex index);
    int32_t pendingAmount(CounterIndex index) const;
    int32_t storedAmount(CounterIndex index) const;
    void fitPlate(Counter& counter, float labelScale);
    void refreshRollingLabel(CounterIndex index, bool checkStartDelays);
    /// The stored zombies over the capacity; the only counter redrawn every frame.
    void refreshZombieCounter();
    engine::Vec2 labelWorldPosition(CounterIndex index) const;
    void moveCounterTo(Counter& counter, const engine::Vec2& platePosition);
};

/// The strip of four plant-resource plates (machine parts 1 to 3 and smelting) the factory and the world map
/// slide in while a popup that spends or pays them is open.
class MachinePartsIndicator : public QVBase<engine::Sprite> {
public:
    static constexpr int kMoveTag = 600;
    static constexpr int kBounceTag = 601;
    static constexpr int kCounters = 4;

    static std::shared_ptr<MachinePartsIndicator> createWithHiddenPosition(const engine::Vec2& hidden,
                                                                           const engine::Vec2& popupOpen, bool newYear);
    static std::shared_ptr<MachinePartsIndicator> create();
    bool initWithHiddenPosition(const engine::Vec2& hidden, const engine::Vec2& popupOpen, bool newYear);
    bool init() override;
    void updateCurrencyLabels();
    void updateLabels() { updateCurrencyLabels(); }

    /// Counter 1 to 4: holds an amount above 0 back until it is applied.
    void addDelayedMachinePart(int counter, int32_t amount);
    /// Counter 1 to 4: releases the amount (never below 0), bounces the label and redraws.
    void applyDelayedMachinePart(int counter, int32_t amount);
    void addDelayedMachinePart1(int32_t amount) { addDelayedMachinePart(1, amount); }
    void addDelayedMachinePart2(int32_t amount) { addDelayedMachinePart(2, amount); }
    void addDelayedMachinePart3(int32_t amount) { addDelayedMachinePart(3, amount); }
    void addDelayedMachinePart4(int32_t amount) { addDelayedMachinePart(4, amount); }
    void applyDelayedMachinePart1(int32_t amount) { applyDelayedMachinePart(1, amount); }
    void applyDelayedMachinePart2(int32_t amount) { applyDelayedMachinePart(2, amount); }
    void applyDelayedMachinePart3(int32_t amount) { applyDelayedMachinePart(3, amount); }
    void applyDelayedMachinePart4(int32_t amount) { applyDelayedMachinePart(4, amount); }
    engine::Vec2 machinePartPosition(int counter) const;
    engine::Vec2 machinePart1Position() const { return machinePartPosition(1); }
    engine::Vec2 machinePart2Position() const { return machinePartPosition(2); }
    engine::Vec2 machinePart3Position() const { return machinePartPosition(3); }
    engine::Vec2 machinePart4Position() const { return machinePartPosition(4); }
    void tweenToHidePosition();
    void tweenToPopupOpenPosition();
    void tweenElement(engine::Node* node, const engine::Vec2& target);

    /// The held-back amount of counter 1 to 4; 0 for another number.
    int32_t delayedAmount(int counter) const;
    /// What counter 1 to 4 shows: the stock less the held-back amount, never below 0; 0 with the new-year look.
    int32_t shownAmount(int counter) const;

    float labelScale = 0.4f, iconOffset = 20.0f, labelOffset = 50.0f;
    std::array<std::shared_ptr<engine::Node>, kCounters> groups;
    std::array<std::shared_ptr<NumberBackground>, kCounters> plates;
    std::array<std::shared_ptr<engine::Sprite>, kCounters> icons;
    std::array<std::shared_ptr<engine::Label>, kCounters> labels;
    engine::Vec2 hiddenPosition, popupOpenPosition;
    bool isHidden = false;
    bool newYearLook = false;

protected:
    MachinePartsIndicator() = default;

private:
    std::array<int32_t, kCounters> held{};
};
