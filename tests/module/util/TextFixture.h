#pragma once
// Loads the test text table (units h, m, s, d) into the shared text manager.

#include "engine/platform/FileUtils.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

inline void useTestTexts()
{
    engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/tests/module/util/fixtures/values"});
    TextManager::sharedManager()->setLanguage("en");
    TimerController::languageUpdated();
}
