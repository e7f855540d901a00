// A server that is down for a while: the player data's timer retries the save sections and the lost grants
// at its own pace, and once the server is back every one of them is settled once.

#include "module/data/GameDataRecords.h"
#include "module/data/PlayerDataServer.h"
#include "tests/support/PlayerDataFixture.h"

#include "engine/platform/UserDefault.h"
#include "module/net/BlackMarkeData.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/SaveLoadWrapper.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFps = 60;
constexpr double kUploadSeconds = 10;

class Outage : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        QVStorageCloud::sharedUtil()->userInfo.sessionToken = "token";
        // The online-reward countdown over: the timer itself saves nothing, so every upload here is ours.
        data->getMiscData()->onlineCountdown = -6;
        NetDataMgr::getInstance()->loadUnsettledGrants();
        // The timer starts from now, and a few seconds with the server up send what set-up left.
        data->update(0);
        for (int i = 0; i < 2 * kUploadSeconds * kFps; ++i)
            frame();
        sentBefore = server->count();
        settled.clear();
    }

    /// One frame on the fixed clock; at its end every request is answered, or fails while the server is down.
    void frame()
    {
        now += 1.0 / kFps;
        data->update(1.0f / kFps);
        for (; answered < server->count(); ++answered) {
            if (down) {
                server->lose(answered);
                continue;
            }
            const std::string path = server->path(answered);
            const json11::Json body = server->body(answered);
            server->reply(answered, path == "titan/zeus" ? R"({"jewel_nums":130})" : "{}");
            settled.push_back({path, body});
        }
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    /// The requests of the path sent since `from`.
    std::size_t sent(const std::string& path, std::size_t from) const
    {
        std::size_t count = 0;
        for (std::size_t i = from; i < server->count(); ++i)
            count += server->path(i) == path ? 1 : 0;
        return count;
    }

    struct Settled {
        std::string path;
        json11::Json body;
    };
    bool down = false;
    std::size_t answered = 0;
    std::size_t sentBefore = 0;
    std::vector<Settled> settled;
};

} // namespace

// A day on the clock (the next sign-in day), then a minute without the server: sections saved and a grant
// claimed meanwhile are retried every upload interval, not every frame, and reach the server once after.
TEST_F(Outage, FailedUploadsAndGrantsWaitForTheNextIntervalAndSettleOnceAfter)
{
    constexpr int kOutageFrames = 60 * kFps;
    now += 24 * 3600;
    down = true;
    std::vector<ErrorNetMsg> told;
    const std::map<int, std::pair<std::string, std::string>> saves = {
        {0, {"MISC_DATA", "misc-1"}}, {700, {"GENERAL_INFO", "general"}}, {2500, {"MISC_DATA", "misc-2"}}};
    for (int i = 0; i < kOutageFrames; ++i) {
        if (const auto save = saves.find(i); save != saves.end())
            NetDataMgr::getInstance()->dataUpload(save->second.second, save->second.first);
        if (i == 100)
            NetDataMgr::getInstance()->titanHermes([&](const ErrorNetMsg& e) { told.push_back(e); }, 30,
                                                   premium_kinds::kSignIn, "sign-in-4");
        frame();
    }
    // Once when the day came in, then once an interval.
    const auto allowed = static_cast<std::size_t>(kOutageFrames / kFps / kUploadSeconds) + 1;
    EXPECT_LE(sent("data/upload", sentBefore), allowed);
    EXPECT_GE(sent("data/upload", sentBefore), allowed - 1) << "the batch is retried all the same";
    EXPECT_LE(sent("titan/zeus", sentBefore), allowed);
    EXPECT_GE(sent("titan/zeus", sentBefore), 2u) << "the lost grant is sent again";
    EXPECT_TRUE(settled.empty());
    EXPECT_TRUE(told.empty()) << "a lost grant is not the grant's answer";

    down = false;
    frames(3 * kUploadSeconds * kFps);
    std::map<std::string, std::vector<std::string>> uploaded;
    std::size_t grants = 0;
    for (const Settled& request : settled) {
        if (request.path == "titan/zeus") {
            ++grants;
            EXPECT_EQ(request.body["grant_id"].string_value(), "sign-in-4");
            continue;
        }
        for (const auto& [key, text] : request.body["pairs"].object_items())
            uploaded[key].push_back(text.string_value());
    }
    // The day also saved sections of its own (the day's challenges): every section goes up once, the newest text.
    for (const auto& [key, texts] : uploaded)
        EXPECT_EQ(texts.size(), 1u) << key;
    EXPECT_EQ(uploaded["MISC_DATA"], std::vector<std::string>{"misc-2"});
    EXPECT_EQ(uploaded["GENERAL_INFO"], std::vector<std::string>{"general"});
    EXPECT_EQ(grants, 1u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, 0);
    EXPECT_FALSE(NetDataMgr::getInstance()->pendingUploadBatch());
}

// A clock set back (the device's time changed) must not hold the uploads back for as long as it went back.
TEST_F(Outage, AClockSetBackKeepsTheUploadInterval)
{
    now -= 24 * 3600;
    NetDataMgr::getInstance()->dataUpload("misc", "MISC_DATA");
    frames(static_cast<int>(kUploadSeconds * kFps) + 2);
    EXPECT_EQ(sent("data/upload", sentBefore), 1u);
}

// A grant claimed while the writable folder refuses writes, its reply lost: the grants' file cannot list it
// then, and with no later grant or answer nothing would write it again. Once the folder takes writes the next
// upload interval writes it, so a start after that sends the grant again.
TEST_F(Outage, AGrantTheFolderRefusedIsWrittenAtTheNextIntervalOnceItCan)
{
    const std::string grants = file("unsettledGrants.json");
    std::filesystem::remove(grants);
    // A folder where the file should be makes every write of it fail.
    std::filesystem::create_directories(grants);
    down = true;
    NetDataMgr::getInstance()->titanHermes(nullptr, 30, premium_kinds::kSignIn, "sign-in-4");
    frames(2 * kUploadSeconds * kFps);
    ASSERT_TRUE(std::filesystem::is_directory(grants));

    std::filesystem::remove_all(grants);
    frames(kUploadSeconds * kFps + 2);
    std::string text;
    ASSERT_TRUE(qv::SaveLoadWrapper::loadStringFromFile(text, "unsettledGrants.json"));
    EXPECT_NE(text.find("sign-in-4"), std::string::npos) << text;

    // The next start knows only the file; with the server back the grant is paid, and the file empties.
    NetDataMgr::getInstance()->loadUnsettledGrants();
    down = false;
    frames(2 * kUploadSeconds * kFps);
    std::size_t paid = 0;
    for (const Settled& request : settled)
        paid += request.path == "titan/zeus" && request.body["grant_id"].string_value() == "sign-in-4";
    EXPECT_EQ(paid, 1u);
    ASSERT_TRUE(qv::SaveLoadWrapper::loadStringFromFile(text, "unsettledGrants.json"));
    EXPECT_EQ(text, "[]");
}

// Each file the game keeps beside the save sections, refused by the folder twice (a change, then another):
// with no change after the folder takes writes again, the upload tick writes it with the newest contents, and
// once written it is left alone.
TEST_F(Outage, EveryFileTheFolderRefusedIsWrittenAgainWithItsNewestContents)
{
    struct Case {
        const char* name;
        std::function<void(int)> changeAndSave;
        std::function<int()> saved;
    };
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    const std::shared_ptr<FyberHelper> ads = FyberHelper::sharedHelper();
    const auto savedText = [](const char* name, const std::string& before) {
        std::string text;
        if (!qv::SaveLoadWrapper::loadStringFromFile(text, name))
            return -1;
        const std::size_t at = text.find(before);
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + before.size());
    };
    const Case cases[] = {
        {"s_userDataFile",
         [](int value) {
             QVStorageCloud::sharedUtil()->userInfo.nickname = "hunter" + std::to_string(value);
             QVStorageCloud::sharedUtil()->saveUserDataToFile();
         },
         [&] { return savedText("s_userDataFile", R"("nickname":"hunter)"); }},
        {"savePlayerData.json",
         [&](int value) {
             mirror->updateCurrentPremiumCurrencyAmount(value);
             mirror->savePlayerData();
         },
         [&] { return savedText("savePlayerData.json", R"("jewel_nums":)"); }},
        {"saveBlackMaketData.json",
         [&](int value) {
             auto offer = std::make_shared<BlackMarkeData>();
             offer->cost = value;
             mirror->blackMarketOffers() = {offer};
             mirror->saveBlackMaketData();
         },
         [&] { return savedText("saveBlackMaketData.json", R"("cost":)"); }},
        {"gjdjbdjjds",
         [&](int value) {
             ads->limitPerDayMap = value;
             ads->saveAdConfigData();
         },
         [] {
             const engine::ValueMap cache = qv::SaveLoadWrapper::loadDictionary("gjdjbdjjds");
             return cache.count("cfdng4") ? cache.at("cfdng4").asInt() : -1;
         }},
        {engine::UserDefault::kFileName,
         [](int value) {
             engine::UserDefault::instance().setIntegerForKey("refused", value);
             engine::UserDefault::instance().flush();
         },
         [] {
             const engine::ValueMap settings = qv::SaveLoadWrapper::loadDictionary(engine::UserDefault::kFileName);
             return settings.count("refused") ? settings.at("refused").asInt() : -1;
         }},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        refused.changeAndSave(1);
        ASSERT_EQ(refused.saved(), 1);
        std::filesystem::remove(file(refused.name));
        // A folder where the file should be makes every write of it fail.
        std::filesystem::create_directories(file(refused.name));
        refused.changeAndSave(2);
        refused.changeAndSave(3);
        frames(kUploadSeconds * kFps + 2);
        ASSERT_TRUE(std::filesystem::is_directory(file(refused.name)));

        std::filesystem::remove_all(file(refused.name));
        frames(kUploadSeconds * kFps + 2);
        EXPECT_EQ(refused.saved(), 3);
        // Written, it is not written again: a stand-in left there stays.
        ASSERT_TRUE(qv::SaveLoadWrapper::writeStringToFile("stand-in", refused.name));
        frames(kUploadSeconds * kFps + 2);
        std::string text;
        ASSERT_TRUE(qv::SaveLoadWrapper::loadStringFromFile(text, refused.name));
        EXPECT_EQ(text, "stand-in");
    }
}
