/*
 * Fetches the localized text for a key, passing the level as its number.
 */
#include "module/ui/UiTexts.h"

#include "module/util/TextManager.h"

std::string formattedWithLevel(const std::string& key, int level)
{
    return TextManager::sharedManager()->localizedStringWithNumber(key, level);
}
