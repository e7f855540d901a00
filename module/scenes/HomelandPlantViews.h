#pragma once
// The views of the home base's five plants, as the production rules tell them what happened. The home
// base scene completes them with what they show; until then they keep the last notice.

#include "module/data/HomelandPlantView.h"

/// The power plant's view.
class Homeland_PowerPlant : public HomelandPlantView {
public:
    static Homeland_PowerPlant* Instance();
};

/// The smelting plant's view.
class Homeland_SmelterPlant : public HomelandPlantView {
public:
    static Homeland_SmelterPlant* Instance();
};

/// The laboratory's view.
class Homeland_LaboratoryPlant : public HomelandPlantView {
public:
    static Homeland_LaboratoryPlant* Instance();
};

/// The water plant's view.
class Homeland_waterPlant : public HomelandPlantView {
public:
    static Homeland_waterPlant* Instance();
};

/// The arsenal's view.
class Homeland_WeaponsPlant : public HomelandPlantView {
public:
    static Homeland_WeaponsPlant* Instance();
};
