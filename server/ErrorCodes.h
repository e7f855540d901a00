#pragma once
// The codes of the server's error objects ({"error": {"code": "<decimal>", "message": ...}}). The client
// shows the text it keeps for the path and code in "neterror.json", so a new code needs a text there.

namespace server::errors {

constexpr int kBadBody = 1001;          // not a JSON object, a field missing or of the wrong type or range
constexpr int kBadSession = 1002;       // the session token is missing or unknown
constexpr int kUnknownAccount = 1003;   // the access token names no account
constexpr int kShortBalance = 1004;     // the premium balance does not cover the spending
constexpr int kUnknownProduct = 1005;   // no price for the product id
constexpr int kUnknownOrder = 1006;     // no order with that id on this account
constexpr int kBadGrantCode = 1007;     // a grant code with characters the server never issues
constexpr int kUnknownSection = 1008;   // a save section name outside the known set
constexpr int kWrongPassword = 1009;    // the login exists with another password
constexpr int kNothingDue = 1010;       // an award or piece exchange that is not earned
constexpr int kAlreadyClaimed = 1011;   // a title or event already paid out
constexpr int kScoreRefused = 1012;     // a score post without a valid salted hash
constexpr int kRewardNotAllowed = 1013; // a premium grant of a reward kind in an amount none of its rewards pays
constexpr int kNotRefundable = 1014;     // a refund of an order that was not placed for the running hunt
constexpr int kUnknownPath = 1404;      // no such request
constexpr int kBodyTooLarge = 1413;     // a body over the size bound
constexpr int kServerFault = 1500;      // the server could not complete the request; nothing was changed

} // namespace server::errors
