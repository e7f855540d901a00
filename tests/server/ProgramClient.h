#pragma once
// A player talking to the real zh_server program over HTTP: JSON posts by path, the login and the session.

#include <optional>
#include <string>

#include <httplib.h>

#include "server/ServerJson.h"

namespace support {

struct ProgramClient {
    explicit ProgramClient(int port) : http("127.0.0.1", port)
    {
        // A loaded machine (sanitizers, parallel tests) can hold a reply for seconds; this checks content, not speed.
        http.set_connection_timeout(30, 0);
        http.set_read_timeout(60, 0);
    }

    rapidjson::Document post(const std::string& path, const std::string& body, int* status = nullptr)
    {
        const httplib::Result result = http.Post(("/" + path).c_str(), body, "application/json; charset=utf-8");
        if (status)
            *status = result ? result->status : -1;
        std::optional<rapidjson::Document> reply = result ? server::parseJson(result->body) : std::nullopt;
        return reply ? std::move(*reply) : rapidjson::Document();
    }
    bool login(const std::string& accessToken = "")
    {
        rapidjson::Document reply = post("newSessionV2", "{\"accessToken\":\"" + accessToken
                                                             + "\",\"userData\":{\"deviceId\":\"d\"},\"platform\":\"\",\"version\":\"1.5.0\"}");
        if (!reply.IsObject() || !reply.HasMember("sessionToken"))
            return false;
        token = reply["sessionToken"].GetString();
        access = reply["accessToken"].GetString();
        user = reply["user"].GetString();
        return true;
    }
    std::string withSession(const std::string& members) const
    {
        return "{\"sessionToken\":\"" + token + "\",\"gameId\":\"0001\"," + members + "}";
    }

    httplib::Client http;
    std::string token;
    std::string access;
    std::string user;
};

} // namespace support
