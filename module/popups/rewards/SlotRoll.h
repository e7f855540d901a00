/*
 * Declares three scene nodes: a bulb, a symbol and a roll of symbols. Each has a protected
 * constructor, so objects come from the static create functions as shared pointers. A roll keeps
 * its symbols in items and the one carrying the result in resultItem, and holds a bulb handed to
 * it at creation. Its start and stop calls only raise flags; nothing moves until update runs.
 */
#pragma once
// The moving parts of the slot machines: a light bulb (the lock light under a roll and the ring round the
// sign), a symbol on a roll, and a roll that spins a column of symbols and comes to rest on its result. Their
// motion advances by fixed amounts per frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/popups/rewards/SlotPrizes.h"
#include "module/util/QVBase.h"

class SlotMachineLight : public QVBase<engine::Node> {
public:
    static std::shared_ptr<SlotMachineLight> create();
    static std::shared_ptr<SlotMachineLight> createWithType(bool signLight);
    bool init() override;
    bool initWithType(bool signLight);
    // Only sets the flag: neither picture is touched here, so the change is not visible on return.
    void turnOnLight() { on = true; }
    void turnOffLight() { on = false; }
    void update(float dt) override;

    std::shared_ptr<engine::Sprite> onPicture;
    std::shared_ptr<engine::Sprite> offPicture;
    bool on = false;
    int fadeCounter = 0;
    bool signLight = false;

protected:
    SlotMachineLight() = default;
};

class SlotItem : public QVBase<engine::Node> {
public:
    static constexpr int kHighlightTag = 303;
    static std::shared_ptr<SlotItem> createWithPrizeInfo(const SlotPrizePtr& prize);
    bool init() override;
    bool initWithPrizeInfo(const SlotPrizePtr& prize);
    void createItem();
    void newRandomAppearance();
    void updateAppearanceWithSpeedRatio(float ratio);
    void updateAppearanceWithPositionRatio(float ratio);
    void prepareForTween();
    void startHighlight();
    void showBgGlow();

    float baseScale = 1.0f;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<engine::Sprite> glowHolder;
    SlotPrizePtr prize;
    std::shared_ptr<engine::Node> plate;

protected:
    SlotItem() = default;
};

class SlotRoll : public QVBase<engine::Node> {
public:
    static std::shared_ptr<SlotRoll> createWithPrize(const SlotPrizePtr& result, const std::shared_ptr<SlotMachineLight>& lockLight,
                                                     bool newStartSymbol);
    bool initWithPrize(const SlotPrizePtr& result, const std::shared_ptr<SlotMachineLight>& lockLight, bool newStartSymbol);
    void startRolling() { rolling = true; }
    // Records a request and leaves rolling as it is, so the roll must not be taken to be at rest
    // when this returns.
    void stopRolling() { stopRequested = true; }
    float addedSpinTime() const { return spinTimeAdded; }
    // Null as long as resultItem is unset, so callers have to check before they read the prize.
    SlotPrizePtr getPrizeInfo() const { return resultItem ? resultItem->prize : nullptr; }
    std::shared_ptr<SlotItem> getAndPreparePrizeItemForTween();
    void highlightPrize();
    void playStopSound();
    void rollEnded();
    void update(float dt) override;

    float speed = 0;
    bool rolling = false;
    bool stopping = false;
    // startRolling does not clear this, so a stop asked for before the start is still pending
    // after it.
    bool stopRequested = false;
    std::shared_ptr<engine::Node> container;
    float wrapThreshold = 0;
    float wrapOffset = 0;
    float restPosition = 0;
    std::vector<std::shared_ptr<SlotItem>> items;
    float spinTimeAdded = 0;
    float topSpeed = 30;
    float acceleration = 1.5f;
    float deceleration = 0.25f;
    float lowestSpeed = 3;
    std::shared_ptr<SlotItem> resultItem;
    float spacing = 90;
    bool ended = false;
    std::shared_ptr<SlotMachineLight> lockLight;

protected:
    SlotRoll() = default;
};
