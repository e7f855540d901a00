// The score server: a health check, and the leaderboard post whose salted SHA-256 hash proves it came from
// the game; a good post keeps the player's best score and answers the player's rank.

#include <algorithm>
#include <cctype>
#include <string>

#include <openssl/crypto.h>

#include "server/ErrorCodes.h"
#include "server/Secrets.h"
#include "server/ServerSettings.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

constexpr std::size_t kLongestPlayer = 128;
constexpr std::size_t kDigestHexLength = 64;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A missing field reads as an empty string, so leaderboard needs one emptiness check for both
// absent and blank values.
std::string field(const PlainRequest& request, const char* name)
{
    const auto found = request.fields.find(name);
    return found == request.fields.end() ? std::string() : found->second;
}

/// A score as the game writes it: decimal digits of a non-negative 32-bit number, nothing else.
bool parseScore(const std::string& text, int64_t& score)
{
    // Ten digits is the length of 2147483647, the largest accepted score. The length check also
    // keeps std::stoll from overflowing and throwing.
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    score = std::stoll(text);
    // Writing the number back refuses leading zeros: "007" parses to 7, whose text "7" differs
    // from the input. "2147483648" passes the digit check and fails the range check.
    return score <= INT32_MAX && std::to_string(score) == text;
}

PlainReply refused(const char* why)
{
    return {403, "application/json; charset=utf-8", refusalReply(errors::kScoreRefused, why).dump()};
}

PlainReply version(const PlainRequest&, Database&, const ServerSettings&)
{
    return {200, "text/plain; charset=utf-8", "1"};
}

PlainReply leaderboard(const PlainRequest& request, Database& db, const ServerSettings& settings)
{
    // Without a salt the hash could be worked out from the posted fields alone, so every post is
    // refused until one is set.
    if (settings.scoreSalt.empty())
        return refused("scores are not taken");
    const std::string player = field(request, "player");
    const std::string scoreText = field(request, "score");
    const std::string nonce = field(request, "nonce");
    // The comparison below is byte for byte, so lowering the posted hash lets upper-case hex match
    // too.
    const std::string hash = lowered(field(request, "hash"));
    int64_t score = 0;
    if (player.empty() || player.size() > kLongestPlayer || nonce.empty() || nonce.size() > 32 || !parseScore(scoreText, score))
        return refused("player, score and nonce are required");
    const std::string expected = digestOf(player + "&" + scoreText + "&" + nonce + "&" + settings.scoreSalt);
    // The length must be checked first, because CRYPTO_memcmp reads 64 bytes from both buffers
    // whatever the string holds. Its running time does not depend on where the bytes differ.
    if (hash.size() != kDigestHexLength || CRYPTO_memcmp(hash.data(), expected.data(), kDigestHexLength) != 0)
        return refused("the hash does not match");

    // With 500 stored, a post of 300 leaves 500 and a post of 700 replaces it.
    db.run("INSERT INTO score_board (player, best) VALUES (?, ?) "
           "ON CONFLICT (player) DO UPDATE SET best = MAX(best, excluded.best)",
           player, score);
    // The rank is one more than the number of strictly better players, so ties share a rank: bests
    // of 90, 70, 70 and 50 rank 1, 2, 2 and 4. It reflects the stored best, not the score just
    // posted.
    Statement standing = db.query("SELECT (SELECT COUNT(*) FROM score_board other WHERE other.best > mine.best) + 1, "
                                  "(SELECT COUNT(*) FROM score_board) FROM score_board mine WHERE mine.player = ?",
                                  player);
    // The insert above guarantees a row for this player.
    standing.next();
    JsonObject reply;
    reply.set("rank", standing.integer(0));
    reply.set("total", standing.integer(1));
    return {200, "application/json; charset=utf-8", reply.dump()};
}

} // namespace

void registerScoreServerRoutes(RouteTable& table)
{
    table.addSchema("CREATE TABLE IF NOT EXISTS score_board (player TEXT PRIMARY KEY, best INTEGER NOT NULL)");
    table.addPlain("GET", "/score/version", version);
    table.addPlain("POST", "/score/leaderboard", leaderboard);
}

} // namespace server
