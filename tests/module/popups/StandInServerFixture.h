#pragma once
// A popup bench whose requests reach the stand-in server program on a free loopback port, with a session
// opened before each test and replies drained while frames step.

#include "engine/base/MainThreadQueue.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "tests/support/ServerProcess.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// `Base` is a popup fixture with `frames` and the fake server `server`, which is dropped here.
template <typename Base>
class OnStandInServer : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->server.reset(); // requests go out for real
        process = std::make_unique<support::ServerProcess>(databaseFolder.database(),
                                                            std::vector<std::string>{"--settings", ZH_SOURCE_DIR "/assets/values"});
        ASSERT_TRUE(process->running());
        NetDataMgr& client = *NetDataMgr::getInstance();
        savedBaseUrl = client.baseUrl();
        client.setSender(nullptr);
        client.setBaseUrl("http://127.0.0.1:" + std::to_string(process->port()) + "/");
        ChartboostHelper::sharedHelper()->setNetworkProbe(nullptr);
        client.initNet();
        client.loadUnsettledGrants();
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        auto outcome = std::make_shared<std::optional<ErrorNetMsg>>();
        client.newSession([outcome](const ErrorNetMsg& e) { *outcome = e; });
        ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
        ASSERT_EQ((*outcome)->kind, 0) << (*outcome)->message;
    }
    void TearDown() override
    {
        waitUntil([] { return NetDataMgr::getInstance()->pendingTelegrams().empty(); });
        process.reset();
        NetDataMgr::getInstance()->setBaseUrl(savedBaseUrl);
        Base::TearDown();
    }
    /// Steps frames and drains the replies until the condition holds or ten seconds pass.
    bool waitUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            engine::MainThreadQueue::shared().drain();
            this->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::string savedBaseUrl;
    support::DatabaseFolder databaseFolder;
    std::unique_ptr<support::ServerProcess> process;
};
