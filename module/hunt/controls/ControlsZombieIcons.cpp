// Edge icons of zombies off screen, in two stacks; one more points at the closest active spawn point.
#include "module/hunt/controls/Controls.h"

#include "module/hunt/controls/HudZombieIcon.h"
#include "module/hunt/zombie/Zombie.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Matches by address and removes at most one entry. An icon that is not in the list changes
// nothing, so a caller may try both stacks without knowing which one holds it.
void eraseIcon(std::vector<std::shared_ptr<HudZombieIcon>>& list, const HudZombieIcon* icon)
{
    const auto found = std::find_if(list.begin(), list.end(), [icon](const auto& held) { return held.get() == icon; });
    if (found != list.end())
        list.erase(found);
}

/// Adjacent swaps until a pass swaps nothing: shown icons first, farthest target first, hidden ones after.
void sortStack(std::vector<std::shared_ptr<HudZombieIcon>>& list, bool leftSide)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            const HudZombieIcon& a = *list[i];
            const HudZombieIcon& b = *list[i + 1];
            // A hidden icon does not move forward, whatever its target; a shown one behind a
            // hidden one is swapped ahead below.
            if (b.iconHidden)
                continue;
            const bool farther = leftSide ? b.targetPosition.x < a.targetPosition.x : b.targetPosition.x > a.targetPosition.x;
            if (farther || a.iconHidden) {
                std::swap(list[i], list[i + 1]);
                swapped = true;
            }
        }
    }
}

// Expects a sorted list: the index is the slot, and hidden icons at the tail take slots without
// counting towards the scale.
void layOutStack(engine::Node* stack, const std::vector<std::shared_ptr<HudZombieIcon>>& list)
{
    int shown = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->setPosition(Vec2(0, -52.0f * static_cast<float>(i)));
        if (!list[i]->iconHidden)
            ++shown;
    }
    // The shown column never grows taller than three gaps.
    const int behindFirst = std::max(0, shown - 1);
    if (stack)
        stack->setScale(behindFirst < 4 ? 1.0f : 156.0f / (52.0f * static_cast<float>(behindFirst)));
}

} // namespace

void Controls::createZombieIconForZombie(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie)
        return;
    auto icon = HudZombieIcon::createWithZombieType(0, 0);
    if (!icon)
        return;
    // A new icon starts in the right stack, both as list entry and as child node; updateIcon
    // relies on this when it first chooses a side.
    zombieIcons.push_back(icon);
    rightStackIcons.push_back(icon);
    zombie->hudIcon = icon;
    rightIconStack->addChild(icon.get());
    iconStacksDirty = true;
}

// There is one such icon; later calls return at once. It starts suppressed, so
// showZombieIconForClosestSpawnPoint must be called before position updates can reveal it.
void Controls::createZombieIconClosestSpawnPoint()
{
    if (spawnPointIcon)
        return;
    spawnPointIcon = HudZombieIcon::createWithZombieType(0, 0);
    if (!spawnPointIcon)
        return;
    zombieIcons.push_back(spawnPointIcon);
    rightStackIcons.push_back(spawnPointIcon);
    rightIconStack->addChild(spawnPointIcon.get());
    spawnPointIconSuppressed = true;
    spawnPointIcon->hideIcon();
}

void Controls::updateIcon(const std::shared_ptr<HudZombieIcon>& icon, const Vec2& P)
{
    const float W = screenSize.width;
    // The two thresholds differ so that a target at the edge does not make the icon flicker. At a
    // width of 480 it appears below -20 or above 500 and goes away between 10 and 470; in the
    // bands between, it keeps its state. Height plays no part.
    if (icon->iconHidden) {
        if (P.x < -20.0f || P.x > W + 20.0f) {
            icon->showIcon();
            iconStacksDirty = true;
        }
    } else if (P.x > 10.0f && P.x < W - 10.0f) {
        icon->hideIcon();
        iconStacksDirty = true;
    }
    const bool right = P.x >= W / 2;
    if (!icon->sideChosen || icon->onRightSide != right) {
        // A first choice of the right side needs only the mirroring, since the icon already sits
        // there; a first choice of the left is a real move.
        const bool moved = icon->sideChosen || !right;
        icon->switcedContainer(right);
        if (moved) {
            auto keep = icon;
            // Detached without cleanup, so a show or hide tween started above carries on under the
            // new parent.
            icon->removeFromParentAndCleanup(false);
            (right ? rightIconStack : leftIconStack)->addChild(keep.get());
            eraseIcon(right ? leftStackIcons : rightStackIcons, icon.get());
            (right ? rightStackIcons : leftStackIcons).push_back(icon);
            iconStacksDirty = true;
        }
    }
    // sortStack reads this position later. The arrow is turned after any change of parent, because
    // its angle is worked out in the icon's own space.
    icon->targetPosition = P;
    icon->updateArrowRotationWithPosition(P);
}

// The position is relative to the zombie's parent, so a zombie without one cannot be placed on
// screen.
void Controls::updateIconPositionForZombie(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie || !zombie->hudIcon || !zombie->getParent())
        return;
    updateIcon(zombie->hudIcon, zombie->getParent()->convertToWorldSpace(zombie->getPosition()));
}

void Controls::updateZombieIconForClosestSpawnPointPosition(const Vec2& screenPoint)
{
    if (!spawnPointIcon)
        return;
    // While suppressed, the point is ignored and the stacks are marked for layout, which
    // hideZombieIconForClosestSpawnPoint leaves to this call.
    if (spawnPointIconSuppressed) {
        spawnPointIcon->hideIcon();
        iconStacksDirty = true;
        return;
    }
    updateIcon(spawnPointIcon, screenPoint);
}

// Only lifts the suppression; the icon appears at a later position update, once the point is far
// enough off screen.
void Controls::showZombieIconForClosestSpawnPoint()
{
    spawnPointIconSuppressed = false;
}

void Controls::hideZombieIconForClosestSpawnPoint()
{
    spawnPointIconSuppressed = true;
    if (spawnPointIcon)
        spawnPointIcon->hideIcon();
}

void Controls::zombieGotScared(const std::shared_ptr<Zombie>& zombie)
{
    if (zombie && zombie->hudIcon)
        zombie->hudIcon->gotScared();
}

void Controls::zombieWarlike(const std::shared_ptr<Zombie>& zombie)
{
    if (zombie && zombie->hudIcon)
        zombie->hudIcon->warlike();
}

void Controls::zombieBackToNormal(const std::shared_ptr<Zombie>& zombie)
{
    if (zombie && zombie->hudIcon)
        zombie->hudIcon->backToNormal();
}

void Controls::removeZombieIconFromZombie(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie || !zombie->hudIcon)
        return;
    // A copy of the pointer, not a reference: the icon must outlive the erasures and the reset of
    // the zombie's own pointer.
    const auto icon = zombie->hudIcon;
    eraseIcon(zombieIcons, icon.get());
    eraseIcon(rightStackIcons, icon.get());
    eraseIcon(leftStackIcons, icon.get());
    icon->zombieRemoved();
    zombie->hudIcon.reset();
    iconStacksDirty = true;
}

// The icon stays in its lists and stack to show the cross. The zombie gives up its pointer, so
// later position, mood and removal calls for it return early.
void Controls::zombieRanAwayLevel(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie || !zombie->hudIcon)
        return;
    zombie->hudIcon->zombieEscaped();
    zombie->hudIcon.reset();
}

void Controls::layOutZombieIconStacks()
{
    // Sorting comes before layout because slots follow list order. One flag serves both stacks, as
    // an icon changing sides alters both.
    sortStack(leftStackIcons, true);
    sortStack(rightStackIcons, false);
    if (iconStacksDirty) {
        layOutStack(leftIconStack.get(), leftStackIcons);
        layOutStack(rightIconStack.get(), rightStackIcons);
    }
    iconStacksDirty = false;
}
