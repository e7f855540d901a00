#pragma once
// A fresh folder that is the engine's writable folder while it lives, the stored settings read afresh
// from it.

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TempFolder.h"

namespace support {

class WritableFolder : public TempFolder {
public:
    WritableFolder()
    {
        engine::FileUtils::instance().setWritablePath(path());
        engine::UserDefault::destroyInstance();
    }
    ~WritableFolder() { engine::UserDefault::destroyInstance(); }
};

} // namespace support
