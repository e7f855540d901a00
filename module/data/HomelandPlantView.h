#pragma once
// What a view of one of the home base's plants hears from the production rules. The views themselves
// are the home base scene's; it registers them at start-up (`PlayerDataScreens`).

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
    /// Output is ready: plants 0 to 3 pass the first ready slot to show, the arsenal the items waiting.
    virtual void couldGatherRes(int32_t amount) { readyAmount = amount; }
    /// The output has been gathered.
    virtual void cGatherOver(int32_t) { readyAmount = 0; }

    /// The registered view of plant 0 to 4 (`FactoryType`); empty for any other number or before the
    /// home base scene registered its views.
    static HomelandPlantView* viewOfPlant(int32_t plant);

    int32_t workerCount = 0;
    int32_t readyAmount = 0;
};
