#pragma once
// The scene's counters of coins, premium currency and the four machine parts, which popups link so that a
// reward flies to its icon and is counted up there after a delay ("held back" amounts).

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <array>
#include <cstdint>
#include <memory>

class TextContainer;

/// Coins and premium currency: each shows the balance less what is held back.
class CurrencyIndicator : public QVBase<engine::Node> {
public:
    /// The tag of the premium icon's bounce.
    static constexpr int kBounceTag = 401;

    static std::shared_ptr<CurrencyIndicator> create();

    /// Any sign; no bounds.
    void addDelayedCash(int32_t amount);
    /// Only amounts above 0.
    void addDelayedPremiumCurrency(int32_t amount);
    /// Lowers the held-back coins (not below 0), refreshes and bounces the coin label.
    void applyDelayedCash(int32_t amount);
    /// Lowers the held-back premium currency (not below 0), refreshes and bounces its icon.
    void applyDelayedPremiumCurrency(int32_t amount);
    engine::Vec2 cashPosition() const;
    engine::Vec2 plutoniumPosition() const;
    /// Shows the balances less the held-back amounts.
    void updateLabels();

    int32_t delayedCash() const { return heldCash; }
    int32_t delayedPremiumCurrency() const { return heldPremium; }
    int32_t shownCash() const;
    int32_t shownPremiumCurrency() const;

    std::shared_ptr<engine::Sprite> cashIcon;
    std::shared_ptr<engine::Sprite> premiumIcon;
    std::shared_ptr<TextContainer> cashLabel;
    std::shared_ptr<TextContainer> premiumLabel;

protected:
    CurrencyIndicator() = default;
    bool initIndicator();

private:
    int32_t heldCash = 0;
    int32_t heldPremium = 0;
};

/// The four machine-part counters; counter 4 is the smelting resource.
class MachinePartsIndicator : public QVBase<engine::Node> {
public:
    /// The tag of a counter's bounce.
    static constexpr int kBounceTag = 601;
    static constexpr int kCounters = 4;

    static std::shared_ptr<MachinePartsIndicator> create();

    /// Counter 1 to 4: holds back an amount above 0.
    void addDelayedMachinePart(int counter, int32_t amount);
    /// Counter 1 to 4: releases the amount (not below 0), bounces the counter and refreshes.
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
    void updateLabels();

    /// The held-back amount of counter 1 to 4; 0 for another number.
    int32_t delayedAmount(int counter) const;
    /// The stock less the held-back amount of counter 1 to 4.
    int32_t shownAmount(int counter) const;

    std::array<std::shared_ptr<engine::Sprite>, kCounters> icons;
    std::array<std::shared_ptr<TextContainer>, kCounters> labels;

protected:
    MachinePartsIndicator() = default;
    bool initIndicator();

private:
    std::array<int32_t, kCounters> held{};
};
