// Ad-limit settings: downloaded at start, kept in the device cache, and read from it without network.

#include "LoopbackServer.h"
#include "OnlineFixture.h"

#include "module/util/DebugVariables.h"
#include "module/net/FyberHelper.h"
#include "module/net/ServiceSettings.h"
#include "module/util/SaveLoadWrapper.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <mutex>

namespace {

// Name of the stored dictionary that the cases seed and inspect. It has to match the name
// FyberHelper uses, or seeded values would not reach the helper. Its keys differ from those of the
// download: limitPerDayMap, for one, is stored under cfdng4.
const char* const kCache = "gjdjbdjjds";

// Runs FyberHelper against a local HTTP server. A case seeds the cache, chooses the document with
// serve(), and then creates a helper, which starts its download on creation.
class AdLimits : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        server.routes().Get("/quenvari/ad_limits_ios.txt", [this](const httplib::Request&, httplib::Response& response) {
            // The handler runs on a thread of the server, not on the test's own. That is why the
            // counter is atomic and the document is read and replaced under documentMutex.
            ++downloads;
            std::lock_guard<std::mutex> lock(documentMutex);
            response.set_content(document, "text/plain");
        });
        ASSERT_TRUE(server.start());
        // Must be in place before a helper is created, because creation already sends the request.
        FyberHelper::setSettingsAddress(server.url("/quenvari/ad_limits_ios.txt"));
    }
    void TearDown() override
    {
        // Stopped before the fixture's members go away: they are destroyed in reverse order, so
        // the document and its mutex, both used by the handler, would be gone before the server.
        server.stop();
        FyberHelper::setSettingsAddress("");
        OnlineTest::TearDown();
    }
    void serve(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(documentMutex);
        document = text;
    }
    /// A new gate, as at a start of the game, once its download has ended.
    std::shared_ptr<FyberHelper> started()
    {
        auto helper = FyberHelper::create();
        // Waits for the request to end, whether it succeeded or not, so the same helper also
        // serves the case with the server stopped.
        EXPECT_TRUE(drainUntil([&] { return !helper->pendingSettingsRequest(); }));
        return helper;
    }

    LoopbackServer server;
    std::atomic<int> downloads{0};
    std::mutex documentMutex;
    std::string document = "{}";
};

} // namespace

TEST_F(AdLimits, APartialDocumentChangesItsKeysAndResetsTheFreeZombieLimits)
{
    // Three layers meet in this case: built-in defaults, the cache on top of them, and the
    // download on top of both. The cached 9 and 12 survive a download that does not mention them,
    // while the free-zombie limit falls back to 3 in spite of the cache.
    qv::SaveLoadWrapper::writeDictionary({{"cfgy3q", engine::Value(7)}, {"cfdng8", engine::Value(9)}, {"cfrwgx", engine::Value(12)}}, kCache);
    serve(R"({"limitPerDayMap":20})");
    const auto helper = started();
    EXPECT_EQ(downloads.load(), 1);
    EXPECT_EQ(helper->limitPerDayMap, 20);
    EXPECT_EQ(helper->RandomZombie1Limit, 3) << "missing from the download: back to 3";
    EXPECT_EQ(helper->limitPerDaySqueezer, 9) << "kept from the cache";
    EXPECT_EQ(helper->BossStageAdFrequency, 12);
    EXPECT_EQ(helper->frequencyPlant, 60) << "kept from the defaults";

    const engine::ValueMap cache = qv::SaveLoadWrapper::loadDictionary(kCache);
    // Three entries were seeded and 63 are stored now, so a successful download rewrites the
    // complete set and not just the keys it contained.
    EXPECT_EQ(cache.size(), 63u);
    EXPECT_EQ(cache.at("cfdng4").asInt(), 20);
    EXPECT_EQ(cache.at("cf3w2q").asInt(), helper->BossStageAccessoryLimit);
    // The stored type is checked as well as the presence of the key, since a value written as an
    // integer would look the same when read as a number.
    EXPECT_EQ(cache.at("cfzq51").getType(), engine::Value::Type::DOUBLE) << "the reserved real of placement 15";
    EXPECT_EQ(cache.at("cfdng5").getType(), engine::Value::Type::DOUBLE);
    EXPECT_EQ(cache.at("cfdngyop1").getType(), engine::Value::Type::BOOLEAN);
}

TEST_F(AdLimits, ValuesAreTakenFromPrefixedTextsButNotFromFractions)
{
    // One key for each form a value can take. "LONG25" loses its four-letter prefix and gives 25,
    // a plain 4 is taken as it is, and the fraction, the short text and the flag leave the
    // defaults standing.
    serve(R"({"limitPerDayCoins":"LONG25","limitPerDayGift":2.5,"frequencyCoins":"x","NormalStageItemLimit":true,"idPromotion":4})");
    const auto helper = started();
    EXPECT_EQ(helper->limitPerDayCoins, 25);
    EXPECT_EQ(helper->limitPerDayGift, 10);
    EXPECT_EQ(helper->frequencyCoins, 30) << "a text shorter than its prefix is ignored";
    EXPECT_EQ(helper->NormalStageItemLimit, 3) << "a flag is not a setting the reply reader keeps";
    EXPECT_EQ(helper->idPromotion, 4);
}

TEST_F(AdLimits, WithoutNetworkTheCacheOfTheLastRunHolds)
{
    serve(R"({"limitPerDayMap":21,"NormalStageWeaponLimit":8,"frequencySqueezer":45,"limitPerDayGift":2})");
    // The helper itself is dropped at once; what matters is the cache its download has written.
    started();
    server.stop();

    const auto offline = started();
    EXPECT_EQ(offline->limitPerDayMap, 21);
    EXPECT_EQ(offline->NormalStageWeaponLimit, 8);
    EXPECT_DOUBLE_EQ(offline->frequencySqueezer, 45);
    EXPECT_EQ(offline->limitPerDayGift, 10) << "the lucky draw's settings are not cached";
    EXPECT_TRUE(logged("ad-limit settings were not downloaded"));
}

TEST_F(AdLimits, AFailedOrEmptyDownloadKeepsTheValuesAndTheCache)
{
    // An empty object, a valid document that is not an object, and a text that is not JSON at all.
    // All three must count as no download.
    for (const char* reply : {"{}", "[1,2]", "garbage"}) {
        qv::SaveLoadWrapper::writeDictionary({{"cfdng4", engine::Value(11)}}, kCache);
        serve(reply);
        const auto helper = started();
        EXPECT_EQ(helper->limitPerDayMap, 11) << reply;
        // A rewrite would store the full set of settings, so a size of 1 shows that the seeded
        // dictionary was left alone.
        EXPECT_EQ(qv::SaveLoadWrapper::loadDictionary(kCache).size(), 1u) << "not rewritten after " << reply;
    }
}

TEST_F(AdLimits, CachedTimesFromTheFutureAreDropped)
{
    // One time lies an hour ahead and reads as 0, as if no video had been viewed. The other two
    // lie in the past and are kept: the real number loses its fraction, and the integer form is
    // accepted too.
    qv::SaveLoadWrapper::writeDictionary({{"cfdng2", engine::Value(now + 3600)}, {"cfdng6", engine::Value(now - 10.7)},
                                          {"cf412w", engine::Value(static_cast<int>(now) - 5)}},
                                         kCache);
    // Emptied so that no served document plays a part and the times come from the cache.
    FyberHelper::setSettingsAddress("");
    const auto helper = FyberHelper::create();
    EXPECT_EQ(helper->lastViewTime(VideoPlacementFindNow), 0);
    EXPECT_EQ(helper->lastViewTime(VideoPlacementSqueezerBoost), std::trunc(now - 10.7));
    EXPECT_EQ(helper->lastViewTime(VideoPlacementWeaponTrial), static_cast<int>(now) - 5);
}

TEST_F(AdLimits, AnotherRequestsCompletionIsNotTakenForTheDownload)
{
    serve(R"({"limitPerDayMap":22})");
    const auto helper = started();
    // Starts a second request and leaves it open. A result with a foreign id is then delivered by
    // hand, and it must neither change the limit to 1 nor end the wait for the real answer.
    helper->loadServerSideSettings();
    ASSERT_TRUE(helper->pendingSettingsRequest());
    ConnectionResult other;
    other.connectionId = 424242;
    other.values = {{"limitPerDayMap", engine::Value(1)}};
    helper->connectionFinished(other);
    EXPECT_EQ(helper->limitPerDayMap, 22);
    EXPECT_TRUE(helper->pendingSettingsRequest());
    // Lets the helper's own request finish before the fixture stops the server.
    EXPECT_TRUE(drainUntil([&] { return !helper->pendingSettingsRequest(); }));
}

TEST_F(AdLimits, TheVideosOffSwitchDownloadsAndReadsNothing)
{
    qv::SaveLoadWrapper::writeDictionary({{"cfdng4", engine::Value(11)}}, kCache);
    // The switch is read while the helper is being created, so it is set just around that call and
    // put back at once, since the variables are shared with other cases.
    DebugVariables::sharedVariables()->videoAdsOff = true;
    const auto helper = FyberHelper::create();
    DebugVariables::sharedVariables()->videoAdsOff = false;
    EXPECT_FALSE(helper->pendingSettingsRequest());
    // The default, not the cached 11: with videos off even the cache is left unread.
    EXPECT_EQ(helper->limitPerDayMap, 15);
    EXPECT_EQ(downloads.load(), 0);
}

TEST(ServiceSettings, TheBuildsValuesStandUnlessTheLauncherNamesOthers)
{
    EXPECT_TRUE(std::string(service_settings::kAdLimitsAddress).ends_with("/quenvari/ad_limits_ios.txt"));
    const std::string salt = service_settings::kScoreSalt;
    EXPECT_EQ(salt.size(), 32u);
    // Checks that each character is printable ASCII and not a space, which also catches a stray
    // line break at the end.
    EXPECT_TRUE(std::all_of(salt.begin(), salt.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; }));

    const char* const variable = "ZH_TEST_SERVICE_SETTING";
    struct Case {
        const char* environment;
        const char* expected;
    };
    // A null environment stands for an unset variable. Unset and empty both give the built-in
    // value, and only a text with content replaces it.
    for (const Case& c : {Case{nullptr, "built-in"}, Case{"", "built-in"}, Case{"http://127.0.0.1:1/x", "http://127.0.0.1:1/x"}}) {
        if (c.environment)
            ::setenv(variable, c.environment, 1);
        else
            ::unsetenv(variable);
        EXPECT_EQ(service_settings::fromEnvironment(variable, "built-in"), c.expected) << (c.environment ? c.environment : "unset");
    }
    ::unsetenv(variable);
}
