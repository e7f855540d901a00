#include "module/data/PlayerDataServer.h"

#include "module/util/QVLog.h"

namespace {

/// The server before start-up registered the client: requests go nowhere, each drop is logged.
class UnregisteredServer final : public PlayerDataServer {
public:
    void dataUpload(const std::string&, const std::string& key) override { dropped(("section " + key).c_str()); }
    void Uploaddata() override { dropped("upload batch"); }
    void longeUpload() override { dropped("long-range record"); }
    void productBuy(const std::string&, const std::string&, Completion, int) override { dropped("order"); }
    void productOrderQuery(const std::string&, Completion) override { dropped("order query"); }
    void pieceGet(int, int, int, Completion) override { dropped("part grant"); }
    void titanHermes(Completion, int) override { dropped("premium grant"); }
    bool findActidataFroid(int32_t) override { return false; }
    int32_t perfectCurrentScore() override { return 0; }
    bool getProduct(const QVStoreData&, int32_t) override { return false; }
    void clearAdData() override {}
    void updateAdData(std::span<const uint8_t>) override { dropped("rewarded-video record"); }
    void updateAchievementScoreWithId(int32_t, int32_t) override {}
    void enteredForeground() override {}
    std::string mineuserid() override { return {}; }

private:
    static void dropped(const char* what) { qv::log("no game-server client registered: %s not sent", what); }
};

UnregisteredServer& unregisteredServer()
{
    static UnregisteredServer server;
    return server;
}

PlayerDataServer*& registeredServer()
{
    static PlayerDataServer* server = nullptr;
    return server;
}

} // namespace

PlayerDataServer& PlayerDataServer::sharedServer()
{
    PlayerDataServer* server = registeredServer();
    return server ? *server : unregisteredServer();
}

void PlayerDataServer::registerServer(PlayerDataServer* server)
{
    registeredServer() = server;
}
