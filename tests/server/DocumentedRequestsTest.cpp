// The example requests of docs/server.md, posted in their order to the real program: each is accepted, and
// every game path has one, so the examples a newcomer copies stay true as the routes change.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "server/Routes.h"
#include "tests/server/ProgramClient.h"
#include "tests/support/ServerProcess.h"

namespace {

struct Example {
    std::string path;    // a game path, or "GET /..." and "POST /..." for a plain one
    std::string body;    // empty when the row says "none"
    std::string allowed; // the refusal code the row names, if any
};

/// The rows of the examples' table: `path` | `body` or none | what it answers.
std::vector<Example> documentedExamples()
{
    std::ifstream file(ZH_SOURCE_DIR "/docs/server.md");
    std::vector<Example> examples;
    bool inSection = false;
    const std::regex row(R"(^\| `([^`]+)` \| (?:`([^`]*)`|none) \|(.*)\|$)");
    const std::regex refusal(R"(refused with code (\d+))");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Requests by example";
        std::smatch match;
        if (!inSection || !std::regex_match(line, match, row))
            continue;
        std::smatch code;
        const std::string answers = match[3];
        examples.push_back({match[1], match[2], std::regex_search(answers, code, refusal) ? code[1].str() : ""});
    }
    return examples;
}

std::string replaced(std::string text, const std::string& word, const std::string& by)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

std::string errorCodeOf(const rapidjson::Document& reply)
{
    if (!reply.IsObject() || !reply.HasMember("error") || !reply["error"].IsObject() || !reply["error"].HasMember("code")
        || !reply["error"]["code"].IsString())
        return "";
    return reply["error"]["code"].GetString();
}

} // namespace

TEST(DocumentedRequests, EveryExampleIsAcceptedInItsOrderAndEveryPathHasOne)
{
    const std::vector<Example> examples = documentedExamples();
    ASSERT_GE(examples.size(), 3u) << "no table of examples found in docs/server.md";

    std::set<std::string> documented;
    for (const Example& example : examples)
        documented.insert(example.path);
    for (const std::string& path : server::buildRouteTable().paths())
        EXPECT_EQ(documented.count(path), 1u) << path << " has no example in docs/server.md";

    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), {"--settings", ZH_SOURCE_DIR "/assets/values"});
    ASSERT_TRUE(process.running());
    support::ProgramClient client(process.port());
    for (const Example& example : examples) {
        SCOPED_TRACE(example.path);
        if (example.path.rfind("GET ", 0) == 0 || example.path.rfind("POST ", 0) == 0) {
            const bool get = example.path[0] == 'G';
            const std::string target = example.path.substr(get ? 4 : 5);
            const httplib::Result result = get ? client.http.Get(target.c_str())
                                               : client.http.Post(target.c_str(), example.body,
                                                                  "application/x-www-form-urlencoded");
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 200) << result->body;
            continue;
        }
        std::string body = replaced(example.body, "SESSION", client.token);
        body = replaced(body, "ACCESS", client.access);
        body = replaced(body, "USER", client.user);
        int status = 0;
        const rapidjson::Document reply = client.post(example.path, body, &status);
        EXPECT_EQ(status, 200);
        ASSERT_TRUE(reply.IsObject()) << body;
        EXPECT_EQ(errorCodeOf(reply), example.allowed) << body;
        // A login's tokens are the ones the rows after it name.
        if (reply.HasMember("sessionToken") && reply["sessionToken"].IsString()) {
            client.token = reply["sessionToken"].GetString();
            client.access = reply["accessToken"].GetString();
            client.user = reply["user"].GetString();
        }
    }
}
