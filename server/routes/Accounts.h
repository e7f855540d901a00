#pragma once
// The account rows every area reads: balance, spending and the account object of the login reply.

#include <cstdint>
#include <string>

#include "server/Database.h"
#include "server/ServerJson.h"

namespace server {

/// The premium balance and the premium spent so far.
struct Money {
    int64_t balance = 0;
    int64_t spent = 0;
};

Money moneyOf(Database& db, int64_t accountId);
/// Adds to the balance (a grant); the total spent is unchanged.
void creditPremium(Database& db, int64_t accountId, int64_t amount);
/// Takes `amount` from the balance and adds it to the total spent; false (nothing changed) when the
/// balance does not cover it.
bool chargePremium(Database& db, int64_t accountId, int64_t amount);
/// {"jewel_nums", "cum_consume"} as the account now stands.
JsonObject balanceReply(Database& db, int64_t accountId);
/// The account object of the login reply ("accountInfoResponse").
JsonObject accountInfo(Database& db, int64_t accountId);
/// {"pieceInfoForClientList": [{"piece_id", "piece_nums"}, ...]}.
JsonObject pieceList(Database& db, int64_t accountId);
/// The count of one piece, 0 when the account has none.
int64_t pieceCount(Database& db, int64_t accountId, const std::string& pieceId);

} // namespace server
