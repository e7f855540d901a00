#pragma once
// One result of a mysterious summon.

#include <cstdint>
#include <memory>

#include "module/data/StoredZombiesDataObject.h"

/// A plant resource, a stored zombie or coins won by a mysterious summon.
struct ConjureData {
    /// 0 to 3 a plant resource (its `MachinePartIds` value), 4 a stored zombie, 5 coins.
    enum Type : int32_t { Power = 0, Smelting = 1, Laboratory = 2, Water = 3, Zombie = 4, Coins = 5 };

    Type type = Coins;
    /// Coins or resource units; not used for a zombie.
    int32_t amount = 0;
    StoredZombiePtr zombie;

    void setValue(Type kind, int32_t value)
    {
        type = kind;
        amount = value;
    }
    void setValue(const StoredZombiePtr& summoned)
    {
        type = Zombie;
        zombie = summoned;
    }
};

using ConjureDataPtr = std::shared_ptr<ConjureData>;
