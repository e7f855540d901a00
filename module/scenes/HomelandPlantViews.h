#pragma once
// The views of the home base's five plants, as the production rules tell them what happened. The home
// base scene completes them with what they show; until then they keep the last notice.

#include <cstdint>
#include <memory>
#include <vector>

#include "module/data/StoredZombiesDataObject.h"

/// What every plant view hears from the production rules (main thread only).
class HomelandPlantView {
public:
    virtual ~HomelandPlantView() = default;

    /// The plant's workers changed.
    virtual void updetleZombiePlant(const std::vector<StoredZombiePtr>& workers) { workerCount = static_cast<int32_t>(workers.size()); }
    /// The plant's output is ready to gather.
    virtual void couldGatherRes(int32_t amount) { readyAmount = amount; }
    /// The output has been gathered.
    virtual void cGatherOver(int32_t) { readyAmount = 0; }

    /// The view of plant 0 to 4 (`FactoryType`); empty for any other number.
    static HomelandPlantView* viewOfPlant(int32_t plant);

    int32_t workerCount = 0;
    int32_t readyAmount = 0;
};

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
