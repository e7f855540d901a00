#include "module/hunt/controls/Controls.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<Controls> Controls::createWithScreenSize(const engine::Size& size)
{
    auto controls = qv_engine_allocator<Controls>::allocWith([](Controls& made) { return made.init(); });
    if (controls)
        controls->setContentSize(size);
    return controls;
}

void Controls::addWeaponWithId(EquipmentIds weaponId)
{
    if (weaponId != EquipmentIdNoWeapon)
        weapons.push_back(weaponId);
}
