#pragma once
// Shared set-up of the player-data tests: a fresh writable folder, a fixed clock and time zone, and a
// fake game server that keeps every request and answers it when the test says so.

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "module/data/GameData.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/util/Clock.h"
#include "module/util/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

/// Requests the client sent, answered on demand.
class FakeServer {
public:
    FakeServer()
    {
        NetDataMgr::getInstance()->setSender([this](engine::HttpRequest* request) {
            request->retain();
            _requests.push_back(request);
        });
    }
    ~FakeServer()
    {
        NetDataMgr::getInstance()->setSender(nullptr);
        for (engine::HttpRequest* request : _requests)
            request->release();
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::size_t count() const { return _requests.size(); }
    /// The path of request i after the base address.
    std::string path(std::size_t i) const
    {
        return _requests.at(i)->getUrl().substr(NetDataMgr::getInstance()->baseUrl().size());
    }
    json11::Json body(std::size_t i) const
    {
        const auto& data = _requests.at(i)->getRequestData();
        std::string error;
        return json11::Json::parse(std::string(data.begin(), data.end()), error);
    }
    /// Answers request i with status 200 and the text.
    void reply(std::size_t i, const std::string& text) { deliver(i, true, 200, text); }
    /// Request i's transfer fails (the reply was lost).
    void lose(std::size_t i) { deliver(i, false, 0, ""); }
    /// Answers request i with an HTTP status.
    void status(std::size_t i, long code) { deliver(i, true, code, ""); }

private:
    void deliver(std::size_t i, bool succeed, long code, const std::string& text)
    {
        auto* response = new engine::HttpResponse(_requests.at(i));
        response->setSucceed(succeed);
        response->setResponseCode(code);
        response->setResponseData(std::vector<char>(text.begin(), text.end()));
        if (!succeed)
            response->setErrorBuffer("timed out");
        NetDataMgr::getInstance()->httpRequestCompleted(nullptr, response);
        response->release();
    }

    std::vector<engine::HttpRequest*> _requests;
};

/// A fresh writable folder, the clock fixed at `now` and the time zone set, for one test.
class PlayerDataTest : public ::testing::Test {
protected:
    /// 2024-03-05 10:30:00 UTC.
    static constexpr double kStartTime = 1709634600.0;

    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path()
                  / ("data_tests_" + std::to_string(::getpid()) + "_" + std::to_string(_count++));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        engine::FileUtils::instance().setWritablePath(_folder.string() + "/");
        setTimeZone("UTC");
        now = kStartTime;
        qv::setClock([this] { return now; });
        PlayerDataRandom::resetSeeding();
        registerServerClient();
        registerScreensWithPlayerData();
    }
    void TearDown() override
    {
        qv::setClock(nullptr);
        std::filesystem::remove_all(_folder);
    }
    static void setTimeZone(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    std::string file(const std::string& name) const { return (_folder / name).string(); }

    double now = kStartTime;

private:
    static inline int _count = 0;
    std::filesystem::path _folder;
};

/// A new player restored from no sections, a fake server behind the client, and no batch pending.
class NewPlayerTest : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        server = std::make_unique<FakeServer>();
        data = GameData::sharedData();
        ASSERT_TRUE(data);
        data->updateGameProgressWithDictionary(json11::Json::object{});
        NetDataMgr::getInstance()->Uploaddata();
    }
    void TearDown() override
    {
        server.reset();
        PlayerDataTest::TearDown();
    }

    std::unique_ptr<FakeServer> server;
    std::shared_ptr<GameData> data;
};
