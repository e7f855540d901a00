/*
 * Lays out one dot per hit point in a small centred grid, then shows health changes by scaling
 * those dots. A dot's index is the point it stands for, and currentHealth is the value the next
 * update is compared with. The dots must be built before updates can show anything, and after
 * removal both building and updating do nothing.
 */
#include "module/hunt/controls/HealthBar.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<HealthBar> HealthBar::create()
{
    return qv_engine_allocator<HealthBar>::allocWith([](HealthBar& made) { return made.init(); });
}

bool HealthBar::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    healthDots.clear();
    return true;
}

void HealthBar::createHealhBarWithMaxHealth(int health, bool red)
{
    if (isRemoved || isSetUp)
        return;
    isRed = red;
    // Set before the check for no health, so a bar built with zero points also counts as built.
    isSetUp = true;
    maxHealth = currentHealth = health;
    if (health < 1)
        return;
    const int c = std::min(health, 12);
    bool compact = c > 9;
    int columns = 4;
    // Three, six and nine dots form full rows of three; other counts use rows of up to four. Ten
    // to twelve are packed closer.
    if (c == 3 || c == 6 || c == 9) {
        columns = 3;
        compact = false;
    }
    columns = std::min(columns, c);
    const int fullRows = c / columns;
    const float u = compact ? 12.0f : 15.0f;
    // Centres each row, the short last one included, and fills it from right to left. With five
    // dots, the first four run from x 22.5 to -22.5 and the fifth sits at x 0, one row lower.
    auto placeOf = [&](int k) {
        const int n = k < fullRows * columns ? columns : c % columns;
        const float x = u * (n - 1) * 0.5f - u * static_cast<float>(k % columns);
        const float y = -u * static_cast<float>(k / columns);
        return engine::Vec2(x, y);
    };
    for (int i = 0; i < health; ++i) {
        const int k = i % 12;
        const engine::Vec2 at = placeOf(k);
        // Shadows are not kept in healthDots, so they stay as empty places when their dots shrink.
        // Points past twelve reuse a place: with 15, the last three cover the first three.
        if (i < 12) {
            auto shadow = hud_pieces::sprite("health_bar_dot.png", this, at);
            shadow->setColor(engine::Color3B{0, 0, 0});
            shadow->setOpacity(51);
            if (compact)
                shadow->setScale(0.8f);
        }
        auto dot = hud_pieces::sprite("health_bar_dot.png", this, i < 12 ? at : healthDots[k]->getPosition());
        dot->setScale(compact ? 0.6f : 0.75f);
        dot->setColor(isRed ? engine::Color3B{255, 45, 45} : (i < 12 ? engine::Color3B{255, 150, 0} : engine::Color3B{255, 75, 0}));
        healthDots.push_back(dot);
    }
}

void HealthBar::updateCurrentHealthWithHealth(int health)
{
    if (isRemoved)
        return;
    const int count = static_cast<int>(healthDots.size());
    if (health < currentHealth) {
        // A fall from 5 to 3 shrinks dots 3 and 4. The bounds keep negative health and health
        // above the dot count inside the list.
        for (int i = std::max(0, health); i < std::min(currentHealth, count); ++i)
            healthDots[i]->runAction(engine::ScaleTo::create(0.15f, 0.0f));
    } else if (health > currentHealth && count > 0) {
        const float scale = healthDots[0]->getScale();
        // A rise from 3 to 5 brings back dots 3 and 4, which stay green since no later step
        // recolours them.
        for (int i = std::max(0, currentHealth); i < std::min(health, count); ++i) {
            healthDots[i]->runAction(engine::ScaleTo::create(0.15f, scale));
            healthDots[i]->setColor(engine::Color3B{40, 220, 44});
        }
    }
    currentHealth = health;
}

void HealthBar::Resurrection()
{
    for (const auto& dot : healthDots)
        dot->setScale(0.8f);
    currentHealth = maxHealth;
}

void HealthBar::removeHealthBar()
{
    if (isRemoved)
        return;
    healthDots.clear();
    isRemoved = true;
    // Comes last, because leaving the parent may release the bar itself.
    removeFromParent();
}
