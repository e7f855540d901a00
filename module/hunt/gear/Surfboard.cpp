#include "module/hunt/gear/Surfboard.h"

#include "module/util/QVUtils.h"

void Surfboard::hitWithHarpoon()
{
    int boardKind = kind;
    QVUtils::dispatchCustomEvent("HIT_SURFBOARD" + std::to_string(riderNumber), &boardKind);
}
