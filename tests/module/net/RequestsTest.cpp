// The bodies the requests send and what their replies change, against a fake server answered by hand.

#include "module/data/GameDataRecords.h"
#include "module/data/PlayerDataServer.h"
#include "tests/support/PlayerDataFixture.h"

#include <cctype>
#include <map>

#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/NetScreens.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVUtils.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

// Calls the client's request methods one at a time, reads the body that reached the fake server
// and answers it by hand, then checks the account record, the mirror and the player data for what
// the reply changed. The client, the record and the mirror are shared by the whole process, so
// SetUp puts the record and the mirror back to a known state before each test. Outcomes given to
// `remember` collect in `told`, in order of arrival.
class Requests : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        // A whole new record, so that no pending switch, bind state or name from an earlier test
        // remains; the token and user id set next are what the tests take as the current session.
        record() = QVStorageCloud::userData{};
        record().sessionToken = "token";
        record().mineuserid = "u1";
        GameDataNew::sharedData()->clearPlayerData();
        first = server->count();
    }
    static QVStorageCloud::userData& record() { return QVStorageCloud::sharedUtil()->userInfo; }
    static NetDataMgr& client() { return *NetDataMgr::getInstance(); }
    /// The newest request's body.
    json11::Json lastBody() const { return server->body(server->count() - 1); }
    std::string lastPath() const { return server->path(server->count() - 1); }
    // Answers the newest request only, so a test has to reply before it sends another, or leave
    // the earlier one unanswered.
    void replyLast(const std::string& text) { server->reply(server->count() - 1, text); }

    std::size_t first = 0;
    std::vector<ErrorNetMsg> told;
    NetDataMgr::Completion remember = [this](const ErrorNetMsg& outcome) { told.push_back(outcome); };
};

// json11 keeps an object's members in a sorted map, so the keys come out in alphabetical order
// whatever order the sender wrote them in.
std::vector<std::string> keysOf(const json11::Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.object_items())
        keys.push_back(key);
    return keys;
}

} // namespace

TEST_F(Requests, TheSessionRequestCarriesTheDeviceAndNoSessionToken)
{
    client().newSession(nullptr);
    EXPECT_EQ(lastPath(), "newSessionV2");
    const json11::Json body = lastBody();
    // The full list of keys is compared, so a session token slipping into the body would fail here
    // although the record holds one.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"accessToken", "platform", "userData", "version"}));
    EXPECT_EQ(body["accessToken"].string_value(), "");
    EXPECT_EQ(body["version"].string_value(), "1.5.0");
    const json11::Json device = body["userData"];
    EXPECT_EQ(device["deviceOS"].string_value(), "ios");
    EXPECT_EQ(device["deviceName"].string_value(), "ios9");
    EXPECT_TRUE(device["parseInstallationId"].is_null());
    // Reading a key that is absent also gives null, so this second check is what shows that the
    // key is sent with a null value.
    EXPECT_TRUE(device.hasObject("parseInstallationId"));
    EXPECT_EQ(device["clientPlatform"].int_value(), 1);
    EXPECT_EQ(device["gameId"].string_value(), "0001");

    // While a switch is pending, the other account's access token logs in.
    record().accessToken = "mine";
    record().switchPending = true;
    record().pendingAccessToken = "theirs";
    client().newSession(nullptr);
    EXPECT_EQ(lastBody()["accessToken"].string_value(), "theirs");
}

TEST_F(Requests, ASessionReplyStoresTheIdentityAndRestoresWhatItCarries)
{
    record().sessionToken.clear();
    record().mineuserid.clear();
    // Moves the cash away from its starting amount, so that a fall back to the new player's record
    // would show in the last check.
    data->cashBoughtWithAmount(500);
    const int32_t cash = data->currentCashAmount();
    client().newSession(remember);
    // The reply names piece0001 twice, 4 in the account part and 6 in the list, to show which one
    // wins. The title designation0002 is index 1 for checkdesignationFinish, as the ids count from
    // one.
    replyLast(R"({"user":"u9","sessionToken":"s9","accessToken":"a9","ggUserBasicInfoDataForClient":{"nickname":"Nia"},
                 "accountInfoResponse":{"jewel_nums":70,"designation_ids":["designation0002"],"invalid_flg":"0",
                                        "pieceInfoForClient":{"piece0001":4}},
                 "pieceInfoForClientList":[{"piece_id":"piece0001","piece_nums":6}]})");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, 0);
    EXPECT_EQ(record().mineuserid, "u9");
    EXPECT_EQ(record().sessionToken, "s9");
    EXPECT_EQ(record().accessToken, "a9");
    EXPECT_EQ(record().nickname, "Nia");
    EXPECT_EQ(record().userCloudStatus, 1);
    EXPECT_TRUE(record().sessionOpened);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 70);
    EXPECT_TRUE(GameDataNew::sharedData()->checkdesignationFinish(1));
    EXPECT_EQ(GameDataNew::sharedData()->pieces().at("piece0001"), 6) << "the list replaces the count";
    EXPECT_EQ(data->currentCashAmount(), cash) << "no sections in the reply: the local data stays";

    // A reply without a session token changes nothing and fails.
    client().newSession(remember);
    // A reply that is a valid object but lacks the token ends as kind 2, the same kind as a reply
    // that is no object, and the user id stays "u9".
    replyLast(R"({"user":"u10"})");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].kind, 2);
    EXPECT_EQ(record().mineuserid, "u9");
}

TEST_F(Requests, ANewAccountWithoutSectionsStartsFromTheNewPlayerRecord)
{
    // A process that never restored a record (a fresh install) has no general record yet.
    const_cast<std::shared_ptr<GameDataForGeneralInfo>&>(data->getGeneralInfo()).reset();
    record().sessionToken.clear();
    client().newSession(remember);
    replyLast(R"({"user":"u11","sessionToken":"s11","accessToken":"a11"})");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, 0);
    ASSERT_TRUE(data->getGeneralInfo()) << "the player gets a record to play with";
    EXPECT_EQ(data->playerLevel(), 1);
    EXPECT_FALSE(data->getDroidData(DroidTypeNone).empty()) << "with the new player's drone";
}

TEST_F(Requests, ASessionThatCompletesASwitchBindsAndReturnsToTheMainMenu)
{
    record().userCloudStatus = 1;
    // Leaves the address and the password digest waiting in the client; the session that completes
    // the switch copies them into the record, as the last two checks show.
    client().passwordToMd5("a@b.c", "pw");
    record().switchPending = true;
    record().pendingAccessToken = "theirs";
    int menus = 0;
    netScreens().showMainMenu = [&] { ++menus; };
    client().newSession(remember);
    replyLast(R"({"user":"u2","sessionToken":"s2","accessToken":"theirs"})");
    // The handler refers to the local `menus`, so it must be taken out before the test ends, or a
    // later session would call it after that variable is gone.
    netScreens() = NetScreens{};
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(record().userCloudStatus, 2);
    EXPECT_FALSE(record().switchPending);
    EXPECT_EQ(record().accountEmail, "a@b.c");
    EXPECT_EQ(record().password, client().pendingBindPassword());
}

TEST_F(Requests, ASwitchedAccountKeepsNothingOfTheAccountBefore)
{
    // The account before: two pieces, a title and a blocked flag the new account's reply says nothing of.
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    std::string error;
    mirror->PlayerAccountDataFromJson(json11::Json::parse(
        R"({"jewel_nums":40,"designation_ids":["designation0002"],"invalid_flg":"10","invalid_res":"r",
            "pieceInfoForClient":{"piece0001":3,"piece0003":4}})",
        error));
    // Makes sure the first account's data was really read. Otherwise the checks for what is gone
    // would pass on a mirror that was empty from the start.
    ASSERT_EQ(mirror->pieces().size(), 2u);

    record().userCloudStatus = 1;
    record().switchPending = true;
    record().pendingAccessToken = "theirs";
    // With a switch pending, the mirror is emptied before the reply is applied: piece0003 and the
    // title are not in the reply and must vanish, and piece0001 goes from 3 to 1.
    client().newSession(remember);
    replyLast(R"({"user":"u2","sessionToken":"s2","accessToken":"theirs","accountInfoResponse":{"jewel_nums":7},
                  "pieceInfoForClientList":[{"piece_id":"piece0001","piece_nums":1}]})");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(mirror->currentPremiumCurrencyAmount(), 7);
    EXPECT_EQ(mirror->pieces(), (std::map<std::string, int32_t>{{"piece0001", 1}})) << "no piece of the account before";
    EXPECT_FALSE(mirror->checkdesignationFinish(1));
    EXPECT_NE(mirror->account()->invalid_flg, "10") << "the account before's block does not pass to the new one";

    // A session of the same account keeps what its reply does not name.
    record().switchPending = false;
    client().newSession(remember);
    replyLast(R"({"user":"u2","sessionToken":"s3","accessToken":"theirs","accountInfoResponse":{"jewel_nums":7}})");
    // Without a switch the reply is laid over what is there, so the piece it leaves out keeps its
    // count of 1.
    EXPECT_EQ(mirror->pieces().at("piece0001"), 1);
}

// The user id in the reply decides the case. "u1" is the current user, so the bind is complete,
// the status becomes 2 and the reward is paid. "u7" is someone else, so the status stays 1 and the
// other account's id and access token are only stored for a later switch.
TEST_F(Requests, BindingTheOwnAccountGrantsTheRewardAndAnotherAccountOffersTheSwitch)
{
    const int32_t cash = data->currentCashAmount();
    const int32_t power = data->currentMachinePart1Amount();
    client().accountBind("hunter@example.com", "pass", remember);
    EXPECT_EQ(lastPath(), "bind/v2");
    const json11::Json body = lastBody();
    EXPECT_EQ(body["userId"].string_value(), "u1");
    EXPECT_EQ(body["bindId"].string_value(), "hunter@example.com");
    const std::string digest = body["bindPassword"].string_value();
    // The password leaves the client as 32 upper-case hexadecimal digits, and the same text is
    // what the record keeps.
    ASSERT_EQ(digest.size(), 32u);
    for (const char c : digest)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << digest;
    replyLast(R"({"userId":"u1","newAccess":""})");
    EXPECT_EQ(record().userCloudStatus, 2);
    EXPECT_EQ(record().password, digest);
    EXPECT_EQ(data->currentCashAmount(), cash + 1000);
    EXPECT_EQ(data->currentMachinePart1Amount(), power + 200);

    // Back to the unbound state, so the second bind starts from the same point as the first.
    record().userCloudStatus = 1;
    client().accountBind("other@example.com", "pass", remember);
    replyLast(R"({"userId":"u7","newAccess":"access-7"})");
    EXPECT_EQ(record().userCloudStatus, 1);
    EXPECT_TRUE(record().switchPending);
    EXPECT_EQ(record().pendingUserId, "u7");
    EXPECT_EQ(record().pendingAccessToken, "access-7");
    EXPECT_EQ(data->currentCashAmount(), cash + 1000) << "no second reward";
    ASSERT_EQ(told.size(), 2u);
    // An offer to switch is reported as a success; a caller tells it from a finished bind by
    // switchPending.
    EXPECT_EQ(told[1].kind, 0);
}

TEST_F(Requests, ARenameRefusedByStatusShowsItsTipAndClearsTheFlag)
{
    record().changeName = true;
    client().accountRename("Nia", remember);
    EXPECT_EQ(lastBody()["newName"].string_value(), "Nia");
    // A refused status arrives as kind 3 with the status itself as the code, and the rename flag
    // must fall on this path too.
    server->status(server->count() - 1, 404);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, 3);
    EXPECT_EQ(told[0].code, 404);
    EXPECT_FALSE(record().changeName);
}

TEST_F(Requests, TheTenPerfectAwardTellsItsListenersBeforeTheBalanceChanges)
{
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(10);
    // Both start at -1, a value neither can be given here, so a listener that was not called is
    // noticed.
    int32_t balanceHeard = -1;
    int amountHeard = -1;
    auto listener = QVUtils::addCustomEventListenerCallWithEventCustom("PLUTONIUM_EARNED", [&](engine::EventCustom* event) {
        balanceHeard = GameDataNew::sharedData()->currentPremiumCurrencyAmount();
        // The event carries an untyped pointer, so this cast has to match the ValueMap the sender
        // passes.
        amountHeard = static_cast<engine::ValueMap*>(event->getUserData())->at("KEY_PLUTONIUM_AMOUNT").asInt();
    });
    client().accountTenAward(remember);
    replyLast(R"({"jewel_nums":11})");
    // The listener still sees 10 while it is told of 1 more, and only afterwards does the balance
    // read 11. A listener that adds the amount to the balance itself would count it twice if this
    // order were turned round.
    EXPECT_EQ(balanceHeard, 10);
    EXPECT_EQ(amountHeard, 1);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 11);

    client().accountPerfect(remember);
    replyLast(R"({"perfect_nums":7})");
    EXPECT_EQ(GameDataNew::sharedData()->perfectCurrentScore(), 7);
}

// Checks how the game's numbers become the server's ids. Titles and pieceGet2 count from zero
// while the ids count from one with four digits, so title 29 is "designation0030" and piece 3 is
// "piece0004". pieceGet takes item numbers instead, and two of them, 2 and 5, stand for the same
// piece.
TEST_F(Requests, TitlesPiecesEventsAndBossesSendTheirIds)
{
    client().designationFinish(0, remember, true);
    EXPECT_EQ(lastBody()["designation_id"].string_value(), "designation0001_AD");
    replyLast(R"({"jewel_nums":40})");
    // The suffix "_AD" goes to the server only; the mirror stores the plain id.
    EXPECT_EQ(GameDataNew::sharedData()->account()->designation_ids, (std::vector<std::string>{"designation0001"}));
    client().designationFinish(29, remember, false);
    EXPECT_EQ(lastBody()["designation_id"].string_value(), "designation0030");

    const std::map<int, std::string> pieceOfItem{{2, "piece0001"}, {5, "piece0001"}, {6, "piece0002"}, {7, "piece0003"}, {8, "piece0004"}};
    for (const auto& [item, piece] : pieceOfItem) {
        client().pieceGet(item, 2, remember);
        EXPECT_EQ(lastBody()["piece_id"].string_value(), piece) << item;
        EXPECT_EQ(lastBody()["piece_nums"].int_value(), 2);
        EXPECT_FALSE(lastBody().hasObject("type"));
    }
    client().pieceGet2(3, 1, remember);
    EXPECT_EQ(lastBody()["piece_id"].string_value(), "piece0004");
    // pieceGet2 marks its request with a type, which pieceGet leaves out.
    EXPECT_EQ(lastBody()["type"].int_value(), 12);
    const std::string grantId = lastBody()["grant_id"].string_value();
    client().pieceGet2(3, 1, remember);
    EXPECT_NE(lastBody()["grant_id"].string_value(), grantId) << "each grant has its own id";

    client().eventFinish("event7", 2, false, remember);
    EXPECT_EQ(lastPath(), "eventv2/finish");
    // bool_value also gives false for a missing or mistyped value, so the type is checked before
    // the value.
    EXPECT_TRUE(lastBody()["ad"].is_bool());
    EXPECT_FALSE(lastBody()["ad"].bool_value());
    EXPECT_EQ(lastBody()["eventId"].string_value(), "event7");

    client().bossXChallenge(4, remember);
    // Maps are counted from zero here as well: 4 is sent as "map5".
    EXPECT_EQ(lastBody()["map"].string_value(), "map5");
    client().bossCommit(305, 21000);
    EXPECT_EQ(lastBody()["type"].int_value(), 305);
    EXPECT_EQ(lastBody()["time"].int_value(), 21000);
    EXPECT_EQ(lastBody()["level"].int_value(), data->playerLevel());
}

TEST_F(Requests, APieceReplyReplacesTheCountAndAnExchangeStoresTheZombie)
{
    client().pieceGet(6, 1, remember);
    // One piece was asked for and the reply says 9: the count is taken from the server, not added
    // up on the client.
    replyLast(R"({"pieceInfoForClient":{"piece_id":"piece0002","piece_nums":9}})");
    EXPECT_EQ(GameDataNew::sharedData()->pieces().at("piece0002"), 9);
    const std::size_t storedBefore = data->getStoredZombies().size();
    client().pieceExchange("piece0002", remember);
    replyLast(R"({"pieceInfoForClient":{"piece_id":"piece0002","piece_nums":0}})");
    EXPECT_EQ(GameDataNew::sharedData()->pieces().at("piece0002"), 0);
    // The exchange does two things on its reply: the mirror takes the new count and one zombie
    // joins the storage.
    EXPECT_EQ(data->getStoredZombies().size(), storedBefore + 1);
    client().pieceInfo();
    replyLast(R"({"pieceInfoForClientList":[{"piece_id":"piece0004","piece_nums":3}]})");
    EXPECT_EQ(GameDataNew::sharedData()->pieces().at("piece0004"), 3);
    // The list named only piece0004, so piece0002 keeps its entry and its 0.
    EXPECT_EQ(GameDataNew::sharedData()->pieces().at("piece0002"), 0);
}

// Each character of a code is worth its position in the alphabet, from 0 to 60, and the code is
// worth the sum. An amount of 60 can therefore be a single character, 61 needs at least two and
// 121 at least three, since two reach only 120.
TEST_F(Requests, GrantCodesSumToTheAmount)
{
    const std::string& alphabet = client().grantAlphabet();
    bool singleSeen = false;
    for (const int amount : {0, 1, 59, 60, 61, 119, 121, 1000}) {
        // Many codes are drawn for each amount, as one amount can be split in several ways; the
        // single-character code for 60 has to turn up only once.
        for (int draw = 0; draw < 50; ++draw) {
            const std::string code = client().grantCode(amount);
            int sum = 0;
            for (const char c : code) {
                const std::size_t position = alphabet.find(c);
                // A character outside the alphabet makes find return npos, which is far above 60,
                // so this check catches it before it enters the sum.
                ASSERT_LE(position, 60u);
                sum += static_cast<int>(position);
            }
            ASSERT_EQ(sum, amount);
            EXPECT_GE(code.size() * 60, static_cast<std::size_t>(amount));
            singleSeen = singleSeen || (amount == 60 && code.size() == 1);
            if (amount == 61) {
                EXPECT_GE(code.size(), 2u);
            }
        }
    }
    EXPECT_TRUE(singleSeen) << "a grant of 60 can be one character";
    // A negative amount gives an empty code, and the request still goes out with its kind.
    client().titanHermes(remember, -5, premium_kinds::kLucky);
    EXPECT_EQ(lastBody()["code"].string_value(), "") << "sent all the same";
    EXPECT_EQ(lastBody()["reward"].string_value(), "lucky") << "the kind the server checks the amount against";
}

TEST_F(Requests, AGrantLeavesItsFileOnlyWhenTheServerAnswersIt)
{
    // Reads the file anew at each call, so the checks see what is on disk and not the client's own
    // list.
    const auto kept = [this] {
        std::string text;
        qv::SaveLoadWrapper::loadStringFromFile(text, "unsettledGrants.json");
        return text;
    };
    client().loadUnsettledGrants(); // none of an earlier test in this process
    client().titanHermes(remember, 5, premium_kinds::kLucky);
    EXPECT_NE(kept().find(lastBody()["grant_id"].string_value()), std::string::npos) << "kept before the answer";
    // A refusal for an ended session is no answer to the grant; a refusal of the grant is.
    replyLast(R"({"error":{"code":"1002"}})");
    EXPECT_TRUE(told.empty());
    EXPECT_NE(kept(), "[]");
    // Sends the unsettled grant again, as the upload timer would.
    client().Uploaddata();
    EXPECT_EQ(lastPath(), "titan/zeus");
    // Code 1007 is the server's decision about the grant itself, so the callback is told and the
    // list is written back empty, where 1002 left both untouched.
    replyLast(R"({"error":{"code":"1007"}})");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].code, 1007);
    EXPECT_EQ(kept(), "[]");
}

TEST_F(Requests, TheAnnouncementAndTheVersionAreRead)
{
    int shown = 0;
    int failed = 0;
    auto shownListener = QVUtils::addCustomEventListenerCallWithVoid("EVENT_Popupannouncement", [&] { ++shown; });
    auto failedListener = QVUtils::addCustomEventListenerCallWithVoid("EVENT_Popupannouncement_Failed", [&] { ++failed; });
    client().noticeFetch();
    EXPECT_EQ(lastBody()["version"].string_value(), "1.5.0");
    replyLast(R"({"text":"Hunt season"})");
    EXPECT_EQ(GameDataNew::sharedData()->announcementText, "Hunt season");
    client().noticeFetch();
    // A reply without a text clears the earlier announcement and still counts as shown, which
    // makes two; only the lost request below raises the failure event.
    replyLast("{}");
    EXPECT_EQ(GameDataNew::sharedData()->announcementText, "");
    EXPECT_EQ(shown, 2);
    client().noticeFetch();
    server->lose(server->count() - 1);
    EXPECT_EQ(failed, 1);

    client().GameConfig();
    EXPECT_EQ(lastPath(), "settings/fetch");
    EXPECT_EQ(lastBody()["platform"].string_value(), "android");
    EXPECT_EQ(lastBody()["sessionToken"].string_value(), "token");
}

TEST_F(Requests, AClaimDoubledByAVideoIsPaidDoubledAndItsFollowUpStartsUndoubled)
{
    const auto eventJson = [](const std::string& id, int standard) {
        // The award and the condition are json written as text inside the json, so the condition
        // is dumped to a string first. `standard` is the one part of it that differs between the
        // claim and its follow-up.
        return json11::Json::object{{"id", id},
                                    {"description", "d"},
                                    {"preEventId", "void"},
                                    {"award", R"([{"type":4,"subType":0,"num":300}])"},
                                    {"condition", json11::Json(json11::Json::object{{"type", 2}, {"standard", standard}}).dump()}};
    };
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    mirror->activityDataloadFromJson(json11::Json::object{
        {"eventCategoryForClientList",
         json11::Json::array{json11::Json::object{{"id", "45"}, {"name", "n"}, {"events", json11::Json::array{eventJson("claim", 1)}}}}}});
    const ActivityPtr activity = mirror->findActidataFroid(45);
    ASSERT_TRUE(activity);
    // A shared pointer to the record that the reply will rewrite: the follow-up takes the claim's
    // place in the same object, so `event` reads "next" afterwards.
    const ActivityEventPtr event = activity->events.at(0);
    event->doubled = true; // the activity popup, after a video watched to the end

    const int32_t cash = data->currentCashAmount();
    std::vector<bool> doubledInCallback;
    client().eventFinish("claim", 45, event->doubled, [&](const ErrorNetMsg& outcome) {
        told.push_back(outcome);
        // Noted inside the callback, because the popup may redraw from the record at that moment
        // and must already find the follow-up undoubled.
        doubledInCallback.push_back(event->doubled);
    });
    EXPECT_TRUE(lastBody()["ad"].bool_value());
    replyLast(json11::Json(json11::Json::object{{"jewel_nums", 3}, {"postEvent", eventJson("next", 5)}}).dump());

    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, 0);
    // The award is 300 and the doubled claim pays 2 x 300 = 600. The flag must therefore be used
    // for the payment before the follow-up clears it.
    EXPECT_EQ(data->currentCashAmount() - cash, 600) << "the awards were granted doubled";
    EXPECT_EQ(event->id, "next");
    // The video was for the claim just paid: a follow-up that kept it would be claimed doubled without one.
    EXPECT_EQ(doubledInCallback, std::vector<bool>{false}) << "the follow-up is in the record before the callback";
    EXPECT_FALSE(event->doubled);
}
