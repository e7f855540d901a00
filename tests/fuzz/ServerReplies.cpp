// Replies of the game server, through the client's sender seam: any reply to any request is settled
// without a crash, and no request stays pending once answered.
//
// The input's first byte picks the request, the second how the transfer ends; the rest is the body.

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/FakeServer.h"

#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"

namespace {

void sendRequest(uint8_t which)
{
    NetDataMgr& client = *NetDataMgr::getInstance();
    switch (which % 8) {
    case 0:
        client.dataUpload("eJxjYGBgAAAABQAB", GameData::kMiscDataKey);
        client.Uploaddata();
        break;
    case 1:
        client.GameConfig();
        break;
    case 2:
        client.productBuy("jewel_60", "u1-20240305103000-1234", [](const ErrorNetMsg&) {}, 6);
        break;
    case 3:
        client.productOrderQuery("u1-20240305103000-1234", nullptr);
        break;
    case 4:
        client.accountJewelConsume(30, "u1-20240305103000-4321", [](const ErrorNetMsg&) {});
        break;
    case 5:
        client.pieceGet(6, 2, 1, [](const ErrorNetMsg&) {});
        break;
    case 6:
        client.titanHermes([](const ErrorNetMsg&) {}, 50);
        break;
    default:
        client.longeUpload();
        break;
    }
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const char* replies[] = {
        "{}",
        R"({"error":{"code":"7"}})",
        R"({"jewel":120,"jewelConsume":30,"order_id":"u1-20240305103000-1234","status":1})",
        R"({"settings":{"longeAct":[["1","2024-03-01","2024-03-31"]],"longAward":[["1","2","3","100"]]}})",
        R"({"pieces":{"6":3},"jewel":5})",
        "not json",
    };
    std::vector<std::string> found;
    for (uint8_t request = 0; request < 8; ++request)
        for (const char* reply : replies)
            found.push_back(std::string{static_cast<char>(request), 0} + reply);
    return found;
}

void setUp()
{
    silenceLogs();
    usePlayerData();
    FakeServer server;
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    FakeServer server;
    const std::size_t pendingBefore = NetDataMgr::getInstance()->pendingTelegrams().size();
    sendRequest(data[0]);
    if (server.count() == 0)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Mostly a delivered reply; sometimes an HTTP error or a lost transfer.
    switch (data[1] % 8) {
    case 6:
        server.status(0, 500);
        break;
    case 7:
        server.lose(0);
        break;
    default:
        server.reply(0, body);
        break;
    }
    // Whatever the reply made the client send next is answered plainly, so nothing piles up.
    server.replyFrom(1, "{}");
    const std::size_t answered = server.count();
    NetDataMgr::getInstance()->Uploaddata();
    server.replyFrom(answered, "{}");
    fuzz::check(NetDataMgr::getInstance()->pendingTelegrams().size() == pendingBefore, "answered requests settle");
    return 0;
}
