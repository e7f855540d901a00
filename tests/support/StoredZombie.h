#pragma once
// A stored-zombie record made field by field, for section tests and fuzz seeds.

#include "module/data/StoredZombiesDataObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace support {

inline StoredZombiePtr zombie(int kind, int quality, int level = 1, int plant = -1, int experience = 0,
                              std::vector<int32_t> skills = {}, int attribute = 0)
{
    auto z = std::make_shared<StoredZombiesDataObject>();
    z->zombieId = kind;
    z->quality = quality;
    z->level = level;
    z->plant = plant;
    z->experience = experience;
    z->skills = std::move(skills);
    z->attribute = attribute;
    return z;
}

} // namespace support
