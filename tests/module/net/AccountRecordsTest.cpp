// The account mirror and its file, the local account record, the return-to-game checks, the play-time limit
// and the channel code.

#include "tests/support/PlayerDataFixture.h"

#include <fstream>
#include <sstream>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetScreens.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/AntiIndulgence.h"
#include "module/util/QVAllocator.h"

namespace {

// Drives the account singletons against a test server and a clock the tests move by hand, then
// reads the results from the record, the saved file, the scene and the list of notices. Replies
// and clock changes go in, and warnings come out through a replaced factory that notes each one
// instead of building its screen. The singletons outlive a test, so the fixture resets the record,
// the screens and the director around each one. Tests that answer a time request must send it
// first, because the reply goes to the newest request.
class AccountRecords : public NewPlayerTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the steps below already use the mirror and the player
        // data.
        NewPlayerTest::SetUp();
        record() = QVStorageCloud::userData{};
        mirror()->clearPlayerData();
        // Clearing the mirror leaves a single 0xFF byte as the account state, so it is emptied
        // separately to give the tests a blank start.
        mirror()->account()->invalid_flg.clear();
        engine::Director::instance().reset();
        // The notices are looked up as children of the running scene, so there must be one before
        // a check can raise any.
        engine::Director::instance().runWithScene(engine::Scene::create());
        // The replacement captures this fixture, so it must not outlive it; TearDown puts a
        // default NetScreens back for that reason.
        netScreens().makeWarning = [this](WarningNotice notice, const std::string& text) {
            notices.push_back({notice, text});
            return qv_adopt(engine::Node::create());
        };
    }
    void TearDown() override
    {
        netScreens() = NetScreens{};
        record() = QVStorageCloud::userData{};
        engine::Director::instance().reset();
        NewPlayerTest::TearDown();
    }
    static QVStorageCloud::userData& record() { return QVStorageCloud::sharedUtil()->userInfo; }
    static std::shared_ptr<GameDataNew> mirror() { return GameDataNew::sharedData(); }
    static engine::Scene* scene() { return engine::Director::instance().getRunningScene(); }
    std::string fileText(const std::string& name) const
    {
        // Binary mode keeps the bytes as they were written. A file that cannot be opened gives an
        // empty string, so a missing file shows up as a failed search in the caller.
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Counts since the server began recording, not since the last call, so a test compares totals.
    int timeRequests() const
    {
        int count = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            count += server->path(i) == "sysTime" ? 1 : 0;
        return count;
    }
    /// Answers the newest request.
    void answerSysTime(const std::string& sysTime) { server->reply(server->count() - 1, R"({"sysTime":")" + sysTime + "\"}"); }

    std::vector<std::pair<WarningNotice, std::string>> notices;
};

} // namespace

TEST_F(AccountRecords, TheMirrorFileKeepsTheAccountAcrossARestartPiecesIncluded)
{
    const json11::Json account = json11::Json::object{
        {"jewel_nums", 0},
        {"cum_consume", 12},
        {"designation_ids", json11::Json::array{"designation0021", "designation0021"}},
        {"eventFinishedForClientList", json11::Json::array{json11::Json::object{{"event_id", "Spring"}, {"finish_ts", "1"}}}},
        {"invalid_flg", "0"},
        {"pieceInfoForClient", json11::Json::object{{"piece0003", 5}}},
    };
    // A balance of 40 comes first so that the zero in the account is seen to overwrite it: zero is
    // a value here, not a missing field.
    mirror()->updateCurrentPremiumCurrencyAmount(40);
    mirror()->PlayerAccountDataFromJson(account);
    EXPECT_EQ(mirror()->currentPremiumCurrencyAmount(), 0);
    // The index counts from zero while the id counts from one: index 20 matches "designation0021",
    // and index 0 finds nothing.
    EXPECT_TRUE(mirror()->checkdesignationFinish(20));
    EXPECT_FALSE(mirror()->checkdesignationFinish(0));
    EXPECT_TRUE(mirror()->activityEveentIsOk("Spring"));
    EXPECT_FALSE(mirror()->activityEveentIsOk("spring"));

    // No save is called here: taking in the account has already written the file. The doubled
    // designation stays doubled in it.
    const std::string text = fileText("savePlayerData.json");
    EXPECT_NE(text.find(R"("designation_ids":["designation0021","designation0021"])"), std::string::npos) << text;
    // The counts arrive under "pieceInfoForClient" but are written under "pieceInfoForClientList".
    // The reader must know both names, or the pieces would be lost on a restart.
    EXPECT_NE(text.find(R"("pieceInfoForClientList":{"piece0003":5})"), std::string::npos) << text;

    // A new run reads the file back, the piece counts with the rest.
    PlayerAccountData restored;
    std::string error;
    restored.jsonTo(json11::Json::parse(text, error));
    EXPECT_EQ(restored.cum_consume, 12);
    EXPECT_EQ(restored.designation_ids.size(), 2u);
    EXPECT_EQ(restored.pieces.at("piece0003"), 5);

    // A login reply's piece object leaves a counted piece alone; a number as the account state is ignored.
    restored.jsonTo(json11::Json::object{{"pieceInfoForClient", json11::Json::object{{"piece0003", 1}}}, {"invalid_flg", 10}});
    EXPECT_EQ(restored.pieces.at("piece0003"), 5);
    EXPECT_EQ(restored.invalid_flg, "0");
}

TEST_F(AccountRecords, AClearedMirrorIsNotBlockedAndSurvivesItsFile)
{
    mirror()->clearPlayerData();
    // The cleared state is one byte of 0xFF, which is no valid UTF-8 on its own. It still has to
    // come back unchanged from the JSON file.
    EXPECT_EQ(mirror()->account()->invalid_flg, std::string(1, '\xFF'));
    PlayerAccountData restored;
    std::string error;
    restored.jsonTo(json11::Json::parse(fileText("savePlayerData.json"), error));
    EXPECT_EQ(restored.invalid_flg, std::string(1, '\xFF'));
    EXPECT_EQ(restored.invalid_res, std::string(1, '\xFF'));
    // The cleared state differs from the "10" of a blocked account, so returning to the game
    // neither stops nor warns.
    EXPECT_FALSE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    EXPECT_TRUE(notices.empty());
}

TEST_F(AccountRecords, ClearingTheRecordKeepsThreeFields)
{
    record().sessionToken = "s";
    record().accessToken = "a";
    record().pendingAccessToken = "p";
    record().changeName = true;
    record().playTimeLimited = true;
    record().userCloudStatus = 2;
    record().hasAcceptPrivacy = true;
    // Clear() is not the same as assigning a new record, as SetUp does: the pending token, the
    // name change flag and the play-time limit stay.
    record().Clear();
    EXPECT_TRUE(record().sessionToken.empty());
    EXPECT_TRUE(record().accessToken.empty());
    EXPECT_EQ(record().userCloudStatus, 0);
    EXPECT_FALSE(record().hasAcceptPrivacy);
    EXPECT_EQ(record().pendingAccessToken, "p");
    EXPECT_TRUE(record().changeName);
    EXPECT_TRUE(record().playTimeLimited);
    // Both checks are asked after the clearing, when the tokens are empty and the cloud status is
    // 0.
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->checkNeedNewSession());
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->checkNeedBind());
}

TEST_F(AccountRecords, TheStampIsKeptWhenTheClockWentBack)
{
    setTimeZone("Asia/Shanghai");
    QVStorageCloud::sharedUtil()->saveLocaTime();
    // The stamp is local time without leading zeros: 10:30 UTC is 18:30 in Shanghai.
    EXPECT_EQ(record().locaTimegame, "2024-3-5-18-30-0");
    EXPECT_EQ(QVStorageCloud::timeOfStamp(record().locaTimegame), static_cast<std::time_t>(kStartTime));
    now -= 2;
    QVStorageCloud::sharedUtil()->saveLocaTime();
    EXPECT_EQ(record().locaTimegame, "2024-3-5-18-30-0");
    // The clock went back by 2 seconds and now goes forward by 62, so it stands 60 past the first
    // stamp and the minute moves from 30 to 31.
    now += 62;
    QVStorageCloud::sharedUtil()->saveLocaTime();
    EXPECT_EQ(record().locaTimegame, "2024-3-5-18-31-0");
    // Text that does not parse gives -1, which callers can tell from a real time.
    EXPECT_EQ(QVStorageCloud::timeOfStamp("not a stamp"), -1);
}

TEST_F(AccountRecords, ReturningToTheGameStopsOnlyForAClockSetBackMoreThanADay)
{
    record().locaTimegame = QVStorageCloud::stampOf(static_cast<std::time_t>(now));
    // Exactly one day back, 86400 seconds, is still allowed; the one second taken off further down
    // tips it over.
    now -= 86400;
    EXPECT_FALSE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    EXPECT_TRUE(notices.empty());
    now -= 1;
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, WarningNotice::LocalClock);
    // The text shows the stored stamp, not the clock that was set back, which reads 10:29:59 on
    // the day before.
    EXPECT_EQ(notices[0].second, "2024年03月05日10时30分");
    EXPECT_TRUE(scene()->getChildByTag(1001));
    EXPECT_TRUE(engine::Director::instance().isPaused());

    // A second return while the notice stands pauses again but adds no second notice.
    engine::Director::instance().resume();
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_EQ(timeRequests(), 0) << "no session yet: no time request";

    // With a session the check asks for the server's time.
    record().userCloudStatus = 1;
    // This makes up for the 86400 and the 1 taken off above, so the clock is level with the stamp
    // again and the check passes.
    now += 86401;
    EXPECT_FALSE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    EXPECT_EQ(timeRequests(), 1);
}

TEST_F(AccountRecords, ABlockedAccountIsTheOnlyNoticeShown)
{
    record().mineuserid = "u5";
    // The stamp is 200000 seconds ahead, over two days, so the clock check would warn too. Only
    // with both conditions met does the test show which notice wins.
    record().locaTimegame = QVStorageCloud::stampOf(static_cast<std::time_t>(now) + 200000);
    mirror()->PlayerAccountDataFromJson(json11::Json::object{{"invalid_flg", "10"}, {"invalid_res", "cheating"}});
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, WarningNotice::BlockedAccount);
    // The notice carries the user id, not the reason given by the server.
    EXPECT_EQ(notices[0].second, "u5");
    EXPECT_TRUE(scene()->getChildByTag(1002));
    EXPECT_FALSE(scene()->getChildByTag(1001));
}

TEST_F(AccountRecords, TheServerClockMayDifferByAnHour)
{
    setTimeZone("Asia/Shanghai");
    NetDataMgr& client = *NetDataMgr::getInstance();
    struct Case {
        double offset;
        bool warned;
    };
    // The server's text is its UTC+8 wall time; the device here is set to UTC+8 too.
    for (const Case c : {Case{0, false}, Case{3600, false}, Case{-3600, false}, Case{3601, true}, Case{0, false},
                         Case{-3601, true}}) {
        // Adding eight hours and formatting with gmtime_r gives the UTC+8 wall time whatever zone
        // the process has: 10:30 UTC becomes "20240305183000".
        const std::time_t server = static_cast<std::time_t>(kStartTime + c.offset) + 8 * 3600;
        std::tm fields{};
        gmtime_r(&server, &fields);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &fields);
        // Each round sends its own request, since the answer goes to the newest one.
        client.sysTime();
        answerSysTime(text);
        // The order of the cases matters: 3601 pauses, the 0 after it must resume and take the
        // notice away, and only then can -3601 raise a second one.
        EXPECT_EQ(engine::Director::instance().isPaused(), c.warned) << c.offset;
        EXPECT_EQ(scene()->getChildByTag(1001) != nullptr, c.warned) << c.offset;
    }
    EXPECT_EQ(notices.size(), 2u) << "one notice per stretch out of step";
    // A second failing reply while the warning stands adds none.
    client.sysTime();
    answerSysTime("20240306000000");
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].first, WarningNotice::ServerClock);
    // The first notice came from the case of 3601 seconds: 18:30:00 plus that is 19:30:01, so the
    // text shows the server's time.
    EXPECT_EQ(notices[0].second, "2024年03月05日 19时30分");
}

TEST_F(AccountRecords, PlayTimeCountsFromServerTimesAndFramesOnlyWhileLimited)
{
    AntiIndulgence::resetAntiIndulgenceData();
    AntiIndulgence* limiter = AntiIndulgence::GetInstance();
    record().playTimeLimited = false;
    limiter->SetCurrentSystime(1000);
    // While play is not limited, a second time moves neither the count nor the last server time,
    // which stays at 1000.
    limiter->SetCurrentSystime(1600);
    limiter->update(10);
    EXPECT_EQ(AntiIndulgence::lastServerTime(), 1000) << "the first time is still taken";
    EXPECT_EQ(AntiIndulgence::playSeconds(), 0);
    EXPECT_EQ(AntiIndulgence::frameSeconds(), 0);

    record().playTimeLimited = true;
    // The same 1600 now counts, measured from the kept 1000, which gives 600. The next stamp adds
    // 4600 - 1600 = 3000 and makes 3600.
    limiter->SetCurrentSystime(1600);
    EXPECT_EQ(AntiIndulgence::playSeconds(), 600);
    limiter->SetCurrentSystime(4600);
    EXPECT_EQ(AntiIndulgence::playSeconds(), 3600);
    EXPECT_EQ(data->getMiscData()->playTimeWall, 3600);

    // Time in the background never counts: the first stamp after it only restarts the measure.
    limiter->enteredBackground();
    limiter->SetCurrentSystime(9000);
    EXPECT_EQ(AntiIndulgence::playSeconds(), 3600);
    // The measure restarted at 9000, so only the 10 seconds since then are added, not the 4400
    // since the last stamp before the background.
    limiter->SetCurrentSystime(9010);
    EXPECT_EQ(AntiIndulgence::playSeconds(), 3610);

    // The second argument is the frame count. It starts one second short, so two updates of half a
    // second reach 3600 exactly, and the misc record then holds it.
    AntiIndulgence::setAntiIndulgencePlayTime(0, 3599);
    limiter->update(0.5f);
    EXPECT_FLOAT_EQ(AntiIndulgence::frameSeconds(), 3599.5f);
    limiter->update(0.5f);
    EXPECT_EQ(data->getMiscData()->playTimeFrames, 3600);
    record().playTimeLimited = false;
}

TEST_F(AccountRecords, LeavingForTheBackgroundSavesTheCountsOfThatMoment)
{
    AntiIndulgence::resetAntiIndulgenceData();
    AntiIndulgence* limiter = AntiIndulgence::GetInstance();
    record().playTimeLimited = true;
    limiter->SetCurrentSystime(1000);
    limiter->SetCurrentSystime(1300);
    // One long update stays far below 3600, so the misc record still reads 0 until the game goes
    // to the background.
    limiter->update(100.0f);
    ASSERT_EQ(data->getMiscData()->playTimeFrames, 0) << "frames alone copy nothing below the limit";

    // A run killed in the background restarts from the misc record: it must hold the counts of now.
    limiter->enteredBackground();
    EXPECT_EQ(data->getMiscData()->playTimeWall, 300);
    EXPECT_EQ(data->getMiscData()->playTimeFrames, 100);
    record().playTimeLimited = false;
}

TEST_F(AccountRecords, ChannelsWithoutAdsAreNamedInFull)
{
    for (const auto& [code, ads] : std::vector<std::pair<std::string, bool>>{
             {"HW", false}, {"DEV", false}, {"YYB", false}, {"", true}, {"HWX", true}, {"DEVELOP", true}, {"GP", true}}) {
        // The code must match as a whole: "HW" turns ads off, while "HWX", which only begins with
        // it, keeps them.
        IAPHelper::keepPlatform(code);
        EXPECT_EQ(IAPHelper::isShowAd(), ads) << code;
    }
    // The platform code is static and would stay "GP" from the last case, so it is emptied.
    IAPHelper::keepPlatform("");
    now = 1520413500; // 2018-03-07 09:05 UTC
    // The year counts from 1900, so 2018 gives 118, but the month counts from 1, so March is 3 and
    // not 2 as in std::tm.
    EXPECT_EQ(IAPHelper::getYear(), 118);
    EXPECT_EQ(IAPHelper::getMon(), 3);
    EXPECT_EQ(IAPHelper::getDay(), 7);
}
