#include "module/data/PlayerDataServer.h"

#include "module/util/QVLog.h"

namespace {

/// The server before start-up registered the client: requests go nowhere, each drop is logged, and a
/// request with a completion fails at once as if there were no network, so no caller waits for ever.
class UnregisteredServer final : public PlayerDataServer {
public:
    // The joined string is a temporary, but it lives until the end of the full expression, so the
    // pointer stays valid while dropped() logs it.
    void dataUpload(const std::string&, const std::string& key) override { dropped(("section " + key).c_str()); }
    void Uploaddata() override { dropped("upload batch"); }
    void longeUpload() override { dropped("long-range record"); }
    void productBuy(const std::string&, const std::string&, Completion completion, int) override { failed("order", completion); }
    void productOrderQuery(const std::string&, Completion completion) override { failed("order query", completion); }
    void productOrderRefund(const std::string&, Completion completion) override { failed("order refund", completion); }
    void pieceGet(int, int, int, Completion completion) override { failed("part grant", completion); }
    void titanHermes(Completion completion, int, const char*) override { failed("premium grant", completion); }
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
    static void failed(const char* what, const Completion& completion)
    {
        dropped(what);
        // Calling an empty std::function would throw, so a request without a completion is only
        // logged. The completion runs before the request returns to its caller, with the non-zero
        // code 4 marking failure.
        if (completion)
            completion(ErrorNetMsg{4, 0, "no game-server client"});
    }
};

UnregisteredServer& unregisteredServer()
{
    static UnregisteredServer server;
    return server;
}

// Returning a reference to the static pointer lets registerServer assign through it, and the local
// static is ready even when another static object registers early.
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
