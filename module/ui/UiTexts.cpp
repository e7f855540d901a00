#include "module/ui/UiTexts.h"

#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

std::string formattedWithLevel(const std::string& key, int level)
{
    const std::string format = TextManager::sharedManager()->localizedFormatForKey(key, "d");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    return format.empty() ? key : QVUtils::sprintf(format.c_str(), level);
#pragma GCC diagnostic pop
}
