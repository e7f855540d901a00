#pragma once
// The results' bar of zombie icons ending in a plutonium: every caught zombie fills one icon, a full bar
// sends "START_PLUTONIUM_TWEEN" and starts again at the next capacity. `ZombieSprite` is one caught zombie's
// figure in the results row.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>
#include <vector>

class ZombieSprite : public QVBase<engine::Sprite> {
public:
    /// The figure of the frame; empty when the frame is missing.
    static std::shared_ptr<ZombieSprite> create(const std::string& frame);
    /// A figure without a picture, in the place of a zombie whose picture is missing.
    static std::shared_ptr<ZombieSprite> createEmpty();
    /// The player has reached the zombie kind's unlock level: only such zombies fly to the factory button.
    bool isUnlocked = false;

protected:
    ZombieSprite() = default;
};

class PlutoniumProgressBar : public QVBase<engine::Sprite> {
public:
    static constexpr int kMaxIcons = 20;
    static constexpr int kMaxCapacity = 12;
    static constexpr int kResetTag = 1233;

    static std::shared_ptr<PlutoniumProgressBar> createWithCurrentAmount(int current, int capacity, int nextCapacity);
    bool initWithCurrentAmount(int current, int capacity, int nextCapacity);
    /// True when this zombie filled the bar.
    bool addOneZombie();
    void resetAppearance();
    void tweenOnePlutoniumToPlayer();
    engine::Vec2 plutoniumPosition() const;
    /// Icons shown filled.
    int filledIconCount() const;

    std::shared_ptr<engine::Sprite> leftCap;
    std::shared_ptr<engine::Sprite> rightCap;
    std::shared_ptr<engine::Sprite> middleSlice;
    std::shared_ptr<engine::Sprite> plutoniumIcon;
    std::vector<std::shared_ptr<engine::Sprite>> emptyIcons;
    std::vector<std::shared_ptr<engine::Sprite>> filledIcons;
    int currentCount = 0;
    int capacity = 0;
    int nextCapacity = 0;
    bool waitingForReset = false;
    bool appearanceDirty = false;

protected:
    PlutoniumProgressBar() = default;
};
