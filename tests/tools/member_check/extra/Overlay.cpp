/*
 * Without ZH_FX_OVERLAY, tune() discards its value and tuned() stays 0.
 */
#include "extra/Overlay.h"

namespace fx {

int Overlay::tuned() const
{
    return tuned_ * 2;
}

void Overlay::tune(int value)
{
#if ZH_FX_OVERLAY
    tuned_ = value;
#else
    (void)value;
#endif
}

} // namespace fx
