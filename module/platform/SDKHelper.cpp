/*
 * Supplies fixed answers for a channel SDK: the actions do nothing, and the queries return false,
 * empty text or their own argument, apart from a search of a name list that nothing here fills.
 */
#include "module/platform/SDKHelper.h"

#include <algorithm>

SDKHelper& SDKHelper::shareHelper()
{
    static SDKHelper helper;
    return helper;
}

void SDKHelper::init() {}
void SDKHelper::exitGameSDK() {}
void SDKHelper::moreGame() {}
void SDKHelper::uploadPlayerData() {}

bool SDKHelper::ContainerSDK(const std::string& name) const
{
    return std::find(_sdkNames.begin(), _sdkNames.end(), name) != _sdkNames.end();
}

bool SDKHelper::hasGSAD() const { return false; }

bool SDKHelper::isThreenetUC() const { return false; }

std::string SDKHelper::getCurPalform(const std::string& platform) const { return platform; }

std::string SDKHelper::getCurPalform() const { return {}; }
