#pragma once
// What a tool painting popups over a player's record needs after `picture_setup::start`: the server client
// registered as the app registers it, with no request leaving the process, and a new player's record.

#include "engine/platform/HttpClient.h"
#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"

#include <memory>

namespace picture_setup {

/// The server client registered, its requests dropped: no server answers them.
inline void registerOfflineClient()
{
    registerServerClient();
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
}

/// A new player's record at the level, saved nowhere.
inline std::shared_ptr<GameData> newPlayerAtLevel(int level)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    data->setPlayerLevel(level);
    return data;
}

} // namespace picture_setup
