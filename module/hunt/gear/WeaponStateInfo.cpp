/*
 * Builds one weapon's state from its picture container; the factory gives null when allocation or
 * setup fails.
 */
#include "module/hunt/gear/WeaponStateInfo.h"

#include "engine/render/Sprite.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<WeaponStateInfo> WeaponStateInfo::createWithWeaponSpriteContainer(
    const std::shared_ptr<engine::Sprite>& container)
{
    auto made = qv_managed_allocator<WeaponStateInfo>::alloc();
    if (!made || !made->initWithWeaponSpriteContainer(container))
        return nullptr;
    return made;
}

bool WeaponStateInfo::init()
{
    // Ammunition and its maximum are not touched here, so a repeated call clears only the reload
    // state.
    graphicUnloaded = false;
    reloadDelayLeft = 0.0f;
    reloadDelayFrames = 0;
    return true;
}

bool WeaponStateInfo::initWithWeaponSpriteContainer(const std::shared_ptr<engine::Sprite>& container)
{
    weaponSpriteContainer = container;
    return init();
}
