#pragma once
// The server client against the real stand-in server on a free loopback port, with a relay in front of it
// that can drop or garble replies. Replies arrive through the engine's HTTP client and the main-thread
// queue, which the fixture drains while it waits.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/NetScreens.h"
#include "module/net/QVStorageCloud.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/ServerProcess.h"

class LiveServerTest : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        process = std::make_unique<support::ServerProcess>(folder.database(),
                                                            std::vector<std::string>{"--settings", ZH_SOURCE_DIR "/assets/values"});
        ASSERT_TRUE(process->running());
        relay = std::make_unique<support::ReplyDroppingRelay>(process->port());
        client().setSender(nullptr);
        client().setBaseUrl(relay->baseUrl());
        ChartboostHelper::sharedHelper()->setNetworkProbe(nullptr);
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/values"});
        client().initNet();
        // This test's folder has no grants of an earlier test: none is sent to this server.
        client().loadUnsettledGrants();
        // Requests left by tests of other fixtures in this process never get a reply; only newer ones count.
        ownFrom() = NetDataTelegram().mid;
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        GameDataNew::sharedData()->clearPlayerData();
        data = GameData::sharedData();
        data->resetCurrentGameProgressWithDefaultData();
        data->updateGameProgressWithDictionary(json11::Json::object{});
        data->clearOrderData();
        settle();
    }
    void TearDown() override
    {
        settle();
        netScreens() = NetScreens{};
        relay.reset();
        process.reset();
        PlayerDataTest::TearDown();
    }

    static NetDataMgr& client() { return *NetDataMgr::getInstance(); }

    /// Drains the main-thread queue until the condition holds or ten seconds pass.
    static bool waitUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            engine::MainThreadQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Sends the pending batch once and waits until no request is in flight.
    static bool sendOnce()
    {
        client().Uploaddata();
        return waitUntil([] { return inFlight() == 0; });
    }
    /// The first message id of this test.
    static int& ownFrom()
    {
        static int mid = 0;
        return mid;
    }
    /// This test's requests still waiting for their replies.
    static std::size_t inFlight()
    {
        const auto& pending = client().pendingTelegrams();
        return static_cast<std::size_t>(
            std::count_if(pending.begin(), pending.end(), [](const auto& telegram) { return telegram->mid >= ownFrom(); }));
    }
    /// Sends until nothing waits: a batch refused for the token it was made with goes again with the
    /// session's, as the ten-second upload tick does.
    static bool settle()
    {
        for (int round = 0; round < 5; ++round) {
            if (!sendOnce())
                return false;
            if (!client().pendingUploadBatch())
                return true;
        }
        return false;
    }

    /// Opens a session and waits for its outcome.
    static ErrorNetMsg login()
    {
        return await([](NetDataMgr::Completion done) { client().newSession(std::move(done)); });
    }
    /// Sends a request through a function taking a completion, and waits for its outcome.
    static ErrorNetMsg await(const std::function<void(NetDataMgr::Completion)>& send)
    {
        // Shared, so a reply that comes after the wait gave up still has somewhere to go.
        auto outcome = std::make_shared<std::optional<ErrorNetMsg>>();
        send([outcome](const ErrorNetMsg& error) { *outcome = error; });
        EXPECT_TRUE(waitUntil([&] { return outcome->has_value(); }));
        return outcome->value_or(ErrorNetMsg{-1, 0, "no reply"});
    }
    /// The server's premium balance of the session's account, asked outside the client.
    int64_t serverBalance() const
    {
        httplib::Client http("127.0.0.1", process->port());
        const std::string body =
            "{\"sessionToken\":\"" + QVStorageCloud::sharedUtil()->userInfo.sessionToken + "\",\"gameId\":\"0001\"}";
        const httplib::Result result = http.Post("/titan/hades", body, "application/json");
        std::string error;
        return result ? json11::Json::parse(result->body, error)["jewel_nums"].int_value() : -1;
    }
    std::string fileText(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    /// A new run: the pending orders come back from their file, as a start reads them.
    void reloadOrders()
    {
        const std::string orders = fileText(GameData::kOrderFileName);
        data->clearOrderData();
        writeFile(GameData::kOrderFileName, orders);
        GameDOrder::resetRunState();
    }
    /// A new run that asks the server about its pending orders once, with every reply let through.
    void restartAndRecover()
    {
        reloadOrders();
        relay->passAll();
        GameDOrder::checkOrder();
        ASSERT_TRUE(settle());
    }

    support::DatabaseFolder folder;
    std::unique_ptr<support::ServerProcess> process;
    std::unique_ptr<support::ReplyDroppingRelay> relay;
    std::shared_ptr<GameData> data;
};
