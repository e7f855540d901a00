// Replies of the game server, through the client's sender seam: any reply to any request is settled
// without a crash, and no request stays pending once answered.
//
// The input's first byte picks the request, the second how the transfer ends; the rest is the body.
// Sections downloaded this way reach the restore too.

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/FakeServer.h"

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/net/NetDataMgr.h"

#include <functional>
#include <iterator>

namespace {

void ignore(const ErrorNetMsg&) {}

// Every request the client sends, in a fixed order.
const std::function<void(NetDataMgr&)> kRequests[] = {
    [](NetDataMgr& c) {
        c.dataUpload("eJxjYGBgAAAABQAB", GameData::kMiscDataKey);
        c.Uploaddata();
    },
    [](NetDataMgr& c) { c.dataDownload(ignore); },
    [](NetDataMgr& c) { c.newSession(ignore); },
    [](NetDataMgr& c) { c.GameConfig(); },
    [](NetDataMgr& c) { c.productBuy("jewel_60", "u1-20240305103000-1234", ignore, 6); },
    [](NetDataMgr& c) { c.productOrderQuery("u1-20240305103000-1234", nullptr); },
    [](NetDataMgr& c) { c.accountJewelConsume(30, "u1-20240305103000-4321", ignore); },
    [](NetDataMgr& c) { c.accountBind("a@b.c", "secret", ignore); },
    [](NetDataMgr& c) { c.accountRename("name", ignore); },
    [](NetDataMgr& c) { c.accountPerfect(ignore); },
    [](NetDataMgr& c) { c.accountTenAward(ignore); },
    [](NetDataMgr& c) { c.eventlist(); },
    [](NetDataMgr& c) { c.eventFinish("e1", 0, false, ignore); },
    [](NetDataMgr& c) { c.designationFinish(1, ignore, false); },
    [](NetDataMgr& c) { c.pieceGet(6, 2, 1, ignore); },
    [](NetDataMgr& c) { c.pieceGet2(1, 2, ignore); },
    [](NetDataMgr& c) { c.pieceExchange("p1", ignore); },
    [](NetDataMgr& c) { c.pieceInfo(); },
    [](NetDataMgr& c) { c.bossXChallenge(1, ignore); },
    [](NetDataMgr& c) { c.bossCommit(1, 61000); },
    [](NetDataMgr& c) { c.bossRanking(1, 0, 10, ignore); },
    [](NetDataMgr& c) { c.titanHades(); },
    [](NetDataMgr& c) { c.titanHermes(ignore, 50, premium_kinds::kLucky); },
    [](NetDataMgr& c) { c.sysTime(); },
    [](NetDataMgr& c) { c.getVersionName(); },
    [](NetDataMgr& c) { c.noticeFetch(); },
    [](NetDataMgr& c) { c.longeUpload(); },
    [](NetDataMgr& c) { c.longeDownload(); },
};
constexpr std::size_t kRequestCount = std::size(kRequests);

json11::Json emptyOf(json11::Json::Type type)
{
    switch (type) {
    case json11::Json::NUMBER:
        return 0;
    case json11::Json::BOOL:
        return false;
    case json11::Json::STRING:
        return "";
    case json11::Json::ARRAY:
        return json11::Json::array{};
    case json11::Json::OBJECT:
        return json11::Json::object{};
    default:
        return nullptr;
    }
}

/// A reply that every pending request takes as a success: each member any of them needs, empty.
std::string plainReply()
{
    json11::Json::object members;
    for (const auto& telegram : NetDataMgr::getInstance()->pendingTelegrams())
        for (const NetDataTelegram::Need& need : telegram->needs)
            members.emplace(need.member, emptyOf(need.type));
    return json11::Json(members).dump();
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const char* replies[] = {
        "{}",
        R"({"error":{"code":"7"}})",
        R"({"cum_consume":30,"jewel_nums":120,"order_id":"u1-20240305103000-1234","status":1})",
        R"({"settings":{"longeAct":[["1","2024-03-01","2024-03-31"]],"longAward":[["1","2","3","100"]]}})",
        R"({"jewel_nums":5,"pieces":{"6":3}})",
        R"({"pairs":{"MISC_DATA":"eJxjYGBgAAAABQAB","TUTORIALS":"Ao"},"sessionToken":"t"})",
        "not json",
    };
    std::vector<std::string> found;
    for (std::size_t request = 0; request < kRequestCount; ++request)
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
    kRequests[data[0] % kRequestCount](*NetDataMgr::getInstance());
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
    // Whatever the reply made the client send next, or keeps for sending again, is answered plainly
    // until nothing is left, so nothing piles up from one input to the next.
    std::size_t answered = 1;
    for (int round = 0; round < 4; ++round) {
        const std::string plain = plainReply();
        server.replyFrom(answered, plain);
        answered = server.count();
        NetDataMgr::getInstance()->Uploaddata();
    }
    server.replyFrom(answered, plainReply());
    fuzz::check(NetDataMgr::getInstance()->pendingTelegrams().size() == pendingBefore, "answered requests settle");
    return 0;
}
