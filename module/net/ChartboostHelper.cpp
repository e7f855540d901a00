/*
 * Creates the one interstitial helper on first use and hands out that same instance from then on.
 */
#include "module/net/ChartboostHelper.h"

std::shared_ptr<ChartboostHelper> ChartboostHelper::sharedHelper()
{
    static const std::shared_ptr<ChartboostHelper> instance(new ChartboostHelper());
    return instance;
}
