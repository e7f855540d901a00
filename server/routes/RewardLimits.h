#pragma once
// The premium amounts the reward popups may ask for, by reward kind, worked out from the same reward tables
// the game reads ("luckyPackage.csv", "videoAward.csv", "buoyPackage.csv", "onlinetime.csv",
// "newLvPackage.csv" in the settings folder) and the compiled-in sign-in and free-premium rewards.

#include <set>
#include <vector>
#include <string>

namespace server {

/// The amounts a premium grant of the kind may pay; empty for a kind the server does not know.
std::set<long> allowedRewardAmounts(const std::string& settingsFolder, const std::string& rewardKind);

/// The rows of a CSV text: ',' between cells, a line feed, carriage return or ';' ends a row, and a cell in
/// double quotes may hold those, with two double quotes for one.
std::vector<std::vector<std::string>> csvRows(const std::string& text);

} // namespace server
