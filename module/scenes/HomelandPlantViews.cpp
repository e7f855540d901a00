/*
 * Hands out the one shared view of each plant type. Each Instance() goes through the same
 * template, whose local static is built on the first call and lives until the program ends.
 */
#include "module/scenes/HomelandPlantViews.h"

namespace {

template <typename View>
View* singleton()
{
    // Each View type instantiates its own static, so the pointer must never be deleted.
    static View view;
    return &view;
}

} // namespace

Homeland_PowerPlant* Homeland_PowerPlant::Instance() { return singleton<Homeland_PowerPlant>(); }
Homeland_SmelterPlant* Homeland_SmelterPlant::Instance() { return singleton<Homeland_SmelterPlant>(); }
Homeland_LaboratoryPlant* Homeland_LaboratoryPlant::Instance() { return singleton<Homeland_LaboratoryPlant>(); }
Homeland_waterPlant* Homeland_waterPlant::Instance() { return singleton<Homeland_waterPlant>(); }
Homeland_WeaponsPlant* Homeland_WeaponsPlant::Instance() { return singleton<Homeland_WeaponsPlant>(); }
