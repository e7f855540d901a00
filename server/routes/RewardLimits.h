#pragma once
// The premium amounts the reward popups may ask for, by reward kind, worked out from the same reward tables
// the game reads ("luckyPackage.csv", "videoAward.csv", "buoyPackage.csv", "onlinetime.csv",
// "newLvPackage.csv" in the settings folder), the long-range awards of "longeAwards.csv" there, and the
// compiled-in sign-in, free-premium and machine-part rewards.

#include <set>
#include <vector>
#include <string>

namespace server {

/// The amounts a premium grant of the kind may pay; empty for a kind the server does not know.
std::set<long> allowedRewardAmounts(const std::string& settingsFolder, const std::string& rewardKind);

/// Whether a premium grant of the kind may pay the amount: one of `allowedRewardAmounts`, or for "longRange" any
/// amount from 1 to the most one long-range award of "longeAwards.csv" pays.
bool rewardAmountAllowed(const std::string& settingsFolder, const std::string& rewardKind, long amount);

/// The rows of a CSV text: ',' between cells, a line feed, carriage return or ';' ends a row, and a cell in
/// double quotes may hold those, with two double quotes for one.
std::vector<std::vector<std::string>> csvRows(const std::string& text);

} // namespace server
