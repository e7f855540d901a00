// League titles (paid once each) and the four collectible pieces.

#include <ctime>

#include "server/ErrorCodes.h"
#include "server/routes/Accounts.h"
#include "server/routes/Grants.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

constexpr int kTitles = 30;
constexpr int64_t kPremiumPerTitle = 20;
/// A title claimed after watching a video pays double.
constexpr int64_t kVideoFactor = 2;
constexpr int kPieceKinds = 4;
constexpr int64_t kPiecesPerExchange = 10;
constexpr int64_t kLargestPieceGrant = 1000;

/// "<prefix>0001" to "<prefix>NNNN": the number, or 0 for any other text.
int numberedId(const std::string& text, const std::string& prefix, int highest)
{
    // Exactly four characters must follow the prefix, so each id has one spelling and can serve as
    // a database key: "piece0003" passes, "piece3" does not.
    if (text.size() != prefix.size() + 4 || text.compare(0, prefix.size(), prefix) != 0)
        return 0;
    int number = 0;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + (text[i] - '0');
    }
    // Zero doubles as the refusal, so numbering starts at 1. With a highest of 4, "piece0003"
    // gives 3, while "piece0000" and "piece0005" give 0.
    return number >= 1 && number <= highest ? number : 0;
}

std::string requirePieceId(RequestContext& context)
{
    const std::string pieceId = context.requireString("piece_id");
    if (numberedId(pieceId, "piece", kPieceKinds) == 0)
        refuseField("piece_id", "is not a piece");
    return pieceId;
}

// Reads the count back from the database, so callers must make their change first. A repeated
// grant that changed nothing still answers the current count.
JsonObject pieceReply(RequestContext& context, const std::string& pieceId)
{
    JsonObject piece;
    piece.set("piece_id", pieceId);
    piece.set("piece_nums", pieceCount(context.db, context.account.id, pieceId));
    JsonObject reply;
    reply.set("pieceInfoForClient", piece);
    return reply;
}

// Pays a title once per account. The claim is stored under the plain title, so the video and
// ordinary forms share one claim and the second of them is refused.
JsonObject designationFinish(RequestContext& context)
{
    std::string title = context.requireString("designation_id");
    // "designation0007_AD" becomes "designation0007" and pays 40 instead of 20. The size test
    // comes first because the subtraction is unsigned and would wrap on a shorter text.
    const bool video = title.size() > 3 && title.compare(title.size() - 3, 3, "_AD") == 0;
    if (video)
        title.resize(title.size() - 3);
    if (numberedId(title, "designation", kTitles) == 0)
        refuseField("designation_id", "is not a title");
    Database& db = context.db;
    Statement claimed = db.query("SELECT 1 FROM designations WHERE account_id = ? AND designation_id = ?",
                                 context.account.id, title);
    if (claimed.next())
        throw RequestError(errors::kAlreadyClaimed, "title already claimed");
    db.run("INSERT INTO designations (account_id, designation_id, claimed) VALUES (?, ?, ?)", context.account.id, title,
           static_cast<int64_t>(std::time(nullptr)));
    creditPremium(db, context.account.id, video ? kPremiumPerTitle * kVideoFactor : kPremiumPerTitle);
    JsonObject reply;
    // Read after the credit, so the reply includes the payment.
    reply.set("jewel_nums", moneyOf(db, context.account.id).balance);
    return reply;
}

JsonObject pieceGet(RequestContext& context)
{
    const std::string pieceId = requirePieceId(context);
    const int64_t count = context.requireInt("piece_nums", 1, kLargestPieceGrant);
    if (context.find("type"))
        context.requireInt("type", 0, 1000);
    // A grant that was already paid skips the insert and is answered like the first one, so a
    // client may repeat a request whose reply it lost.
    if (!grantPaidBefore(context)) {
        // The first grant of a piece makes its row and later ones add to it: 7 held and 5 granted
        // gives 12.
        context.db.run("INSERT INTO pieces (account_id, piece_id, count) VALUES (?, ?, ?) "
                       "ON CONFLICT (account_id, piece_id) DO UPDATE SET count = count + excluded.count",
                       context.account.id, pieceId, count);
        // Must stay inside this branch, after the pieces are added: it is what makes
        // grantPaidBefore recognise the repeat.
        rememberGrant(context);
    }
    return pieceReply(context, pieceId);
}

JsonObject pieceExchange(RequestContext& context)
{
    const std::string pieceId = requirePieceId(context);
    // Testing and subtracting in one statement keeps the count from going below zero: 10 becomes
    // 0, while 9 stays 9. The numbered parameters let the amount be bound once and used twice.
    context.db.run("UPDATE pieces SET count = count - ?1 WHERE account_id = ?2 AND piece_id = ?3 AND count >= ?1",
                   kPiecesPerExchange, context.account.id, pieceId);
    // Must follow the update directly, as it reports on the latest change. No changed row means
    // too few pieces or none ever granted.
    if (context.db.changes() != 1)
        throw RequestError(errors::kNothingDue, "not enough pieces to exchange");
    return pieceReply(context, pieceId);
}

// Answers the same list that a new session carries, for a client that wants it again later.
JsonObject pieceInfo(RequestContext& context)
{
    return pieceList(context.db, context.account.id);
}

} // namespace

void registerTitleAndPieceRoutes(RouteTable& table)
{
    table.add("designation/finish", Access::Session, designationFinish);
    table.add("piece/get", Access::Session, pieceGet);
    table.add("piece/exchange", Access::Session, pieceExchange);
    table.add("piece/info", Access::Session, pieceInfo);
}

} // namespace server
