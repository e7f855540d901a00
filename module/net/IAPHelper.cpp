/*
 * Tells whether the kept channel code allows ads, and splits the current local time into date
 * parts.
 */
#include "module/net/IAPHelper.h"

#include <ctime>

#include "module/platform/JNI.h"
#include "module/util/Clock.h"

namespace {

std::tm localNow()
{
    const std::time_t now = static_cast<std::time_t>(qv::clockSeconds());
    std::tm fields{};
    localtime_r(&now, &fields);
    return fields;
}

} // namespace

void IAPHelper::GetCurrentPlatform()
{
    keepPlatform(JNI::GetCurrentPlatform());
}

bool IAPHelper::isShowAd()
{
    // An empty code matches none of the three, so ads are shown.
    return _platform != "HW" && _platform != "DEV" && _platform != "YYB";
}

int IAPHelper::getDay()
{
    return localNow().tm_mday;
}

int IAPHelper::getMon()
{
    return localNow().tm_mon + 1;
}

int IAPHelper::getYear()
{
    return localNow().tm_year;
}
