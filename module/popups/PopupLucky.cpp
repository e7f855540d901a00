#include "module/popups/PopupLucky.h"

int32_t PopupLucky::getZombieChipIdBySubType(int32_t subType)
{
    constexpr int32_t kFirstPartId = 5;
    return subType >= 0 && subType <= 3 ? kFirstPartId + subType : kFirstPartId;
}
