#pragma once
// A game server inside the test process on a fresh database, asked through the same entry the HTTP layer
// uses, with helpers to open sessions and read replies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/GameServer.h"
#include "server/ServerJson.h"
#include "tests/support/ServerProcess.h"

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open(server::ServerSettings settings = {})
    {
        settings.databasePath = folder.database();
        settings.port = 0;
        game = std::make_unique<server::GameServer>(settings);
        std::string error;
        ASSERT_TRUE(game->openDatabase(error)) << error;
    }

    /// The reply document of a request (a parse failure fails the test).
    rapidjson::Document ask(const std::string& path, const std::string& body, int expectedStatus = 200)
    {
        const server::HandledReply reply = game->handle(path, body);
        EXPECT_EQ(reply.status, expectedStatus) << path << " " << reply.body;
        std::optional<rapidjson::Document> parsed = server::parseJson(reply.body);
        EXPECT_TRUE(parsed && parsed->IsObject()) << reply.body;
        return parsed ? std::move(*parsed) : rapidjson::Document();
    }

    /// The error code of a refusal, or "" when the reply is no error object.
    static std::string errorCode(const rapidjson::Document& reply)
    {
        if (!reply.IsObject() || !reply.HasMember("error") || !reply["error"].IsObject() || !reply["error"].HasMember("code"))
            return "";
        return reply["error"]["code"].GetString();
    }

    /// A session of a new account (or the account of the access token); fills `token` and `access`.
    rapidjson::Document login(const std::string& accessToken = "")
    {
        server::JsonObject device;
        device.set("deviceId", "device-1");
        server::JsonObject body;
        body.set("accessToken", accessToken);
        body.set("userData", device);
        body.set("platform", "");
        body.set("version", "1.5.0");
        rapidjson::Document reply = ask("newSessionV2", body.dump());
        if (reply.HasMember("sessionToken")) {
            token = reply["sessionToken"].GetString();
            access = reply["accessToken"].GetString();
        }
        return reply;
    }

    /// A body with the session token and game id plus the members given as JSON text without braces.
    std::string withSession(const std::string& members = "") const
    {
        return "{\"sessionToken\":\"" + token + "\",\"gameId\":\"0001\"" + (members.empty() ? "" : "," + members) + "}";
    }

    static int64_t number(const rapidjson::Document& reply, const char* key)
    {
        return reply.IsObject() && reply.HasMember(key) && reply[key].IsInt64() ? reply[key].GetInt64() : -1;
    }

    support::DatabaseFolder folder;
    std::unique_ptr<server::GameServer> game;
    std::string token;
    std::string access;
};
