// The server client's request frame and its pending upload batch of save sections.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/ProductOrderData.h"
#include "module/net/QVStorageCloud.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

class UploadBatch : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        // Start from no batch: whatever earlier tests left is sent to a server that drops it.
        FakeServer drain;
        NetDataMgr::getInstance()->Uploaddata();
        // A fresh account record: under an earlier test's play-time limit each upload's reply saves a section.
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        for (const NetDataMgr::Telegram& telegram : client().pendingTelegrams())
            pendingBefore.push_back(telegram->mid);
    }
    NetDataMgr& client() { return *NetDataMgr::getInstance(); }
    /// Requests this test sent that are still waiting. Those of earlier tests in the process are left out:
    /// one sent to a real address may settle (time out) at any moment while this test runs.
    std::vector<int> pendingOfThisTest()
    {
        std::vector<int> mids;
        for (const NetDataMgr::Telegram& telegram : client().pendingTelegrams())
            if (std::find(pendingBefore.begin(), pendingBefore.end(), telegram->mid) == pendingBefore.end())
                mids.push_back(telegram->mid);
        return mids;
    }
    std::vector<int> pendingBefore;
};

} // namespace

TEST_F(UploadBatch, ANewerTextOfASectionReplacesTheOlderOne)
{
    FakeServer server;
    client().dataUpload("misc-1", "MISC_DATA");
    client().dataUpload("user", "USER_DEFAULT");
    client().dataUpload("misc-2", "MISC_DATA");
    client().dataUpload("misc-3", "MISC_DATA");
    EXPECT_EQ(server.count(), 0u);
    client().Uploaddata();
    client().Uploaddata();
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.path(0), "data/upload");
    const json11::Json pairs = server.body(0)["pairs"];
    EXPECT_EQ(pairs.object_items().size(), 2u);
    EXPECT_EQ(pairs["MISC_DATA"].string_value(), "misc-3");
    EXPECT_EQ(pairs["USER_DEFAULT"].string_value(), "user");
    EXPECT_EQ(server.body(0)["gameId"].string_value(), "0001");
}

TEST_F(UploadBatch, TheTokenIsTheOneOfTheBatchsCreation)
{
    FakeServer server;
    client().dataUpload("t", "TUTORIALS");
    QVStorageCloud::sharedUtil()->userInfo.sessionToken = "opened-later";
    client().Uploaddata();
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.body(0)["sessionToken"].string_value(), "");
}

TEST_F(UploadBatch, ASectionSavedWhileABatchIsInFlightStartsANewOne)
{
    FakeServer server;
    client().dataUpload("a", "MISC_DATA");
    const int firstMid = client().pendingUploadBatch()->mid;
    client().Uploaddata();
    client().dataUpload("b", "MISC_DATA");
    ASSERT_TRUE(client().pendingUploadBatch());
    EXPECT_GT(client().pendingUploadBatch()->mid, firstMid);
    server.reply(0, "{}");
    client().Uploaddata();
    ASSERT_EQ(server.count(), 2u);
    EXPECT_EQ(server.body(1)["pairs"]["MISC_DATA"].string_value(), "b");
}

TEST_F(UploadBatch, AFailedBatchIsSentAgainUnderNewerTexts)
{
    FakeServer server;
    client().dataUpload("misc-old", "MISC_DATA");
    client().dataUpload("general", "GENERAL_INFO");
    client().Uploaddata();
    client().dataUpload("misc-new", "MISC_DATA");
    server.lose(0);
    client().Uploaddata();
    ASSERT_EQ(server.count(), 2u);
    const json11::Json pairs = server.body(1)["pairs"];
    EXPECT_EQ(pairs["MISC_DATA"].string_value(), "misc-new");
    EXPECT_EQ(pairs["GENERAL_INFO"].string_value(), "general");

    // A refusal or a bad status keeps the sections too.
    server.status(1, 503);
    client().Uploaddata();
    ASSERT_EQ(server.count(), 3u);
    EXPECT_EQ(server.body(2)["pairs"]["GENERAL_INFO"].string_value(), "general");
    server.reply(2, "{}");
    EXPECT_FALSE(client().pendingUploadBatch());
    EXPECT_TRUE(pendingOfThisTest().empty());
}

// Two batches in flight at once (a batch's start and a video's grant are sent at once, seconds apart): a failed
// older batch must not bring back a text a later batch holds, whether that one failed too or went through.
TEST_F(UploadBatch, AFailedOlderBatchNeverReplacesTheNewerTextOfALaterOne)
{
    FakeServer server;
    client().dataUpload("misc-old", "MISC_DATA");
    client().dataUpload("storage-old", "ZOMBIE_STORAGE");
    client().Uploaddata();
    client().dataUpload("misc-new", "MISC_DATA");
    client().Uploaddata();
    // Both lost, the older first: the newer text goes again, with the section only the older one held.
    server.lose(0);
    server.lose(1);
    client().Uploaddata();
    ASSERT_EQ(server.count(), 3u);
    EXPECT_EQ(server.body(2)["pairs"]["MISC_DATA"].string_value(), "misc-new");
    EXPECT_EQ(server.body(2)["pairs"]["ZOMBIE_STORAGE"].string_value(), "storage-old");
    server.reply(2, "{}");

    // The newer one answered before the older one failed: the server has the newer text, and nothing goes again.
    client().dataUpload("misc-a", "MISC_DATA");
    client().Uploaddata();
    client().dataUpload("misc-b", "MISC_DATA");
    client().Uploaddata();
    server.reply(4, "{}");
    server.lose(3);
    EXPECT_FALSE(client().pendingUploadBatch()) << client().pendingUploadBatch()->body.dump();
    client().Uploaddata();
    EXPECT_EQ(server.count(), 5u);
    EXPECT_TRUE(pendingOfThisTest().empty());

    // A delivered order whose batch failed under a later one in flight leaves its file only on that one's answer.
    ProductOrderPtr order = GameDOrder::getProductOrderData(1, 20);
    order->orderId = "batch-order";
    ASSERT_TRUE(GameData::sharedData()->addOrderData(order, false));
    GameData::sharedData()->settleOrderOnceSaved("batch-order");
    client().dataUpload("misc-c", "MISC_DATA");
    client().Uploaddata();
    client().dataUpload("misc-d", "MISC_DATA");
    client().Uploaddata();
    server.lose(5);
    client().Uploaddata();
    EXPECT_EQ(GameData::sharedData()->ordersAwaitingSave(), std::vector<std::string>{"batch-order"});
    server.reply(6, "{}");
    EXPECT_TRUE(GameData::sharedData()->ordersAwaitingSave().empty());
}

TEST_F(UploadBatch, RepliesFindTheirOwnRequestAndSecretsStayOutOfTheLog)
{
    std::optional<support::LogCapture> log(std::in_place);
    FakeServer server;
    QVStorageCloud::sharedUtil()->userInfo.sessionToken = "s3cr3t-token";
    std::vector<int> told;
    client().productOrderQuery("o1", [&](const ErrorNetMsg& e) { told.push_back(1 * 10 + e.kind); });
    client().productOrderQuery("o2", [&](const ErrorNetMsg& e) { told.push_back(2 * 10 + e.kind); });
    server.reply(1, R"({"error":{"code":"7"},"sessionToken":"s3cr3t-token"})");
    server.reply(0, "not json");
    const std::vector<std::string> lines = log->lines();
    log.reset();
    // A body that is not JSON is a failed transfer, not a success.
    EXPECT_EQ(told, (std::vector<int>{21, 12}));
    EXPECT_TRUE(pendingOfThisTest().empty());
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(UploadBatch, HugeSecretsAreMaskedInTheLog)
{
    std::optional<support::LogCapture> log(std::in_place);
    FakeServer server;
    // Long enough to overflow the stack of a backtracking matcher; quotes inside are escaped in the body.
    const std::string token = std::string(20000, 'k') + "\"q\\";
    QVStorageCloud::sharedUtil()->userInfo.sessionToken = token;
    client().productOrderQuery("o1", [](const ErrorNetMsg&) {});
    server.reply(0, R"({"accessToken":")" + std::string(20000, 'r') + R"(\"","newAccess":"n","x":"sessionToken","jewel_nums":1,"cum_consume":0})");
    QVStorageCloud::sharedUtil()->userInfo.sessionToken = "";
    const std::vector<std::string> lines = log->lines();
    log.reset();
    ASSERT_GE(lines.size(), 2u);
    bool sawRequest = false;
    bool sawReply = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("kkkk"), std::string::npos) << line.substr(0, 200);
        EXPECT_EQ(line.find("rrrr"), std::string::npos) << line.substr(0, 200);
        sawRequest = sawRequest || line.find(R"("sessionToken":"***")") != std::string::npos;
        sawReply = sawReply
            || line.find(R"({"accessToken":"***","newAccess":"***","x":"sessionToken","jewel_nums":1)") != std::string::npos;
    }
    EXPECT_TRUE(sawRequest);
    EXPECT_TRUE(sawReply);
}
