/*
 * Answers the chip id of a zombie subtype straight from the store data.
 */
#include "module/popups/PopupLucky.h"

#include "module/data/QVStoreData.h"

int32_t PopupLucky::getZombieChipIdBySubType(int32_t subType)
{
    return QVStoreData::zombieChipIdBySubType(subType);
}
