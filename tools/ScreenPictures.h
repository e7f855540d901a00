#pragma once
// What a tool painting the game's screens (home, map, factory) needs after `picture_setup::start`: the screens
// and the server client registered as the app registers them, with no request leaving the process.

#include "engine/platform/HttpClient.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/ScreenRegistration.h"
#include "tools/PictureSetup.h"

namespace picture_setup {

/// The registrations, requests dropped (no server answers them) and an empty scene of the size running.
inline engine::Director& openScreens(float width, float height)
{
    registerServerClient();
    registerScreensWithPlayerData();
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    return runBlankScreen(width, height);
}

} // namespace picture_setup
