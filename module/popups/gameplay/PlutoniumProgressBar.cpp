/*
 * Shows a row of zombie icons that fills one at a time and ends in a plutonium. Each place holds
 * an empty icon with a filled one over it, and every added zombie fades in the next filled one.
 * When the bar is full, count and capacity switch at once, but the picture stays full until
 * resetAppearance lays it out again, one second later or with the next zombie if that comes first.
 * addOneZombie marks the appearance dirty, and resetAppearance lays out nothing without that mark.
 */
#include "module/popups/gameplay/PlutoniumProgressBar.h"

#include "module/popups/gameplay/GameplayPopupPieces.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<ZombieSprite> ZombieSprite::create(const std::string& frame)
{
    auto sprite = qv_engine_allocator<ZombieSprite>::allocWith(
        [&](ZombieSprite& made) { return made.initWithSpriteFrameName(frame); });
    // The anchor is the lower left corner, as in createEmpty, so both kinds of figure are placed
    // alike.
    if (sprite)
        sprite->setAnchorPoint(engine::Vec2(0, 0));
    return sprite;
}

std::shared_ptr<ZombieSprite> ZombieSprite::createEmpty()
{
    auto sprite = qv_engine_allocator<ZombieSprite>::allocWith([](ZombieSprite& made) { return made.init(); });
    if (sprite)
        sprite->setAnchorPoint(engine::Vec2(0, 0));
    return sprite;
}

namespace {

std::shared_ptr<engine::Sprite> piece(const std::string& frame, const engine::Vec2& anchor)
{
    return gameplay_pieces::sprite(frame, anchor);
}

} // namespace

std::shared_ptr<PlutoniumProgressBar> PlutoniumProgressBar::createWithCurrentAmount(int current, int capacity, int nextCapacity)
{
    return qv_engine_allocator<PlutoniumProgressBar>::allocWith(
        [&](PlutoniumProgressBar& bar) { return bar.initWithCurrentAmount(current, capacity, nextCapacity); });
}

bool PlutoniumProgressBar::initWithCurrentAmount(int current, int cap, int next)
{
    if (!engine::Sprite::init())
        return false;
    // Both capacities stay within 1 to kMaxCapacity, which is below kMaxIcons, so indexing the
    // icons up to capacity stays in range. A start count that would fill the bar is cut to leave
    // one place open: 12 of 10 becomes 9.
    capacity = std::clamp(cap, 1, kMaxCapacity);
    nextCapacity = std::clamp(next, 1, kMaxCapacity);
    currentCount = std::max(0, current);
    if (currentCount >= capacity)
        currentCount = capacity - 1;

    leftCap = piece("gameplay_end_zombie_bg_border.png", engine::Vec2(1, 0.5f));
    rightCap = piece("gameplay_end_zombie_bg_border.png", engine::Vec2(1, 0.5f));
    // The frame hangs to the left of its right-edge anchor; the negative scale mirrors it about
    // that edge, so it reaches to the right.
    rightCap->setScaleX(-1.0f);
    middleSlice = piece("gameplay_end_zombie_bg_slice.png", engine::Vec2(0.5f, 0.5f));
    plutoniumIcon = piece("gameplay_end_plutonium.png", engine::Vec2(0.5f, 0.5f));
    for (const auto& part : {middleSlice, leftCap, rightCap, plutoniumIcon})
        addChild(part);
    for (int i = 0; i < kMaxIcons; ++i) {
        emptyIcons.push_back(piece("gameplay_end_zombie_icon_empty.png", engine::Vec2(0.5f, 0.5f)));
        filledIcons.push_back(piece("gameplay_end_zombie_icon.png", engine::Vec2(0.5f, 0.5f)));
        emptyIcons.back()->setVisible(false);
        filledIcons.back()->setVisible(false);
        addChild(emptyIcons.back());
        addChild(filledIcons.back());
    }
    appearanceDirty = true;
    resetAppearance();
    return true;
}

void PlutoniumProgressBar::resetAppearance()
{
    // Cancels the delayed reset when the next zombie came first. Left running, it would lay the
    // bar out again in the middle of the new fill.
    stopActionByTag(kResetTag);
    if (!appearanceDirty)
        return;
    appearanceDirty = false;
    for (auto* icons : {&emptyIcons, &filledIcons})
        for (const auto& icon : *icons) {
            icon->stopAllActions();
            icon->setVisible(false);
        }
    for (const auto& icon : filledIcons) {
        icon->setScale(1.0f);
        icon->setOpacity(255);
    }
    float spacing = 52.0f;
    float iconScale = 1.0f;
    if (capacity >= 10) {
        spacing = 34.4f;
        iconScale = 0.7f;
    } else if (capacity >= 7) {
        spacing = 41.6f;
        iconScale = 0.8f;
    }
    // Capacity 5 gives 52 * 5 + 50 = 310. Capacity 12 gives 34.4 * 12 + 50 = 462.8, rounded to 463
    // and raised to 464, so that half of it is whole.
    int width = static_cast<int>(std::lround(spacing * static_cast<float>(capacity) + 50.0f));
    if (width % 2 != 0)
        ++width;
    const float half = static_cast<float>(width) / 2.0f;
    middleSlice->setScaleX(static_cast<float>(width) / 10.0f);
    middleSlice->setPosition(0, 0);
    leftCap->setPosition(-half, 0);
    rightCap->setPosition(half, 0);
    plutoniumIcon->setPosition(half - 19.0f, 0);
    plutoniumIcon->setVisible(true);
    plutoniumIcon->setScale(0.0f);
    plutoniumIcon->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.15f, 1.0f)));
    for (int i = 0; i < capacity; ++i) {
        // With capacity 5, half is 155 and the icons stand at x -143, -91, -39, 13 and 65.
        const engine::Vec2 at(std::round(-half + spacing * static_cast<float>(i) + 12.0f), 2.0f);
        emptyIcons[i]->setPosition(at);
        emptyIcons[i]->setScale(iconScale);
        emptyIcons[i]->setVisible(true);
        filledIcons[i]->setPosition(at);
        filledIcons[i]->setScale(iconScale);
        filledIcons[i]->setVisible(i < currentCount);
    }
}

bool PlutoniumProgressBar::addOneZombie()
{
    // The full row may still be showing. If the delayed reset has already run, the cleared dirty
    // flag ends this call early.
    if (currentCount == 0 && waitingForReset)
        resetAppearance();
    appearanceDirty = true;
    const int slot = std::clamp(currentCount, 0, kMaxIcons - 1);
    ++currentCount;
    const auto& icon = filledIcons[slot];
    icon->setVisible(true);
    icon->setOpacity(0);
    icon->runAction(engine::EaseSineOut::create(engine::FadeTo::create(0.1f, 255)));
    if (currentCount < capacity)
        return false;
    currentCount = 0;
    capacity = nextCapacity;
    waitingForReset = true;
    // The plutonium keeps its place at the end of the full bar until the next layout, so
    // plutoniumPosition still gives the old spot here, although capacity has already changed.
    tweenOnePlutoniumToPlayer();
    plutoniumIcon->setVisible(false);
    auto* reset = engine::Sequence::create(engine::DelayTime::create(1.0f),
                                           engine::CallFunc::create([this] { resetAppearance(); }));
    reset->setTag(kResetTag);
    runAction(reset);
    return true;
}

void PlutoniumProgressBar::tweenOnePlutoniumToPlayer()
{
    QVUtils::dispatchCustomEvent("START_PLUTONIUM_TWEEN", this);
}

engine::Vec2 PlutoniumProgressBar::plutoniumPosition() const
{
    return plutoniumIcon ? plutoniumIcon->getPosition() : engine::Vec2(0, 0);
}

// Counts what is visible, not currentCount: right after a bar of 5 fills, this gives 5 while
// currentCount is 0.
int PlutoniumProgressBar::filledIconCount() const
{
    return static_cast<int>(std::count_if(filledIcons.begin(), filledIcons.end(),
                                          [](const auto& icon) { return icon->isVisible(); }));
}
