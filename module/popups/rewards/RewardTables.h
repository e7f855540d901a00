#pragma once
// The reward tables of the reward popups (read from CSV assets into reward entries), the two weighted picks,
// the checked formatting of text-table formats, the premium grant labelled with its reward kind, and the
// fly-out of a granted picture to the counters at the top right.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/QVStoreData.h"
#include "module/util/QVShared.h"

class PopupController;

namespace rewards {

using RewardEntry = std::shared_ptr<QVStoreData>;
using RewardList = std::vector<RewardEntry>;

/// A table's entries in file order with the sum of their weights.
struct WeightedTable {
    RewardList entries;
    float totalWeight = 0;
};

/// The reward kinds a premium grant names.
namespace kinds = premium_kinds;

/// Decimal with a leading sign; reading stops at the first other character (empty text gives 0).
int32_t readInt(const char* text);
/// Decimal floating point; empty text gives 0.
float readFloat(const char* text);

/// Reads "luckyPackage.csv" or "videoAward.csv" (the sub type in "SubType") or "buoyPackage.csv" (in "subType",
/// with the first column as row id) into the table; false when the file is missing or empty.
bool loadWeightedTable(const std::string& file, const char* subTypeColumn, bool withRowId, WeightedTable& table);
/// Reads "onlinetime.csv": rows whose first column reads 0 are skipped.
bool loadOnlineTable(const std::string& file, RewardList& rows);

/// One level package: its number, its rewards in order and the level from which it can be claimed.
struct LevelPackage {
    int32_t ID = 0;
    RewardList reward;
    int32_t requireLv = 0;
};
using LevelPackagePtr = std::shared_ptr<LevelPackage>;
/// Reads "newLvPackage.csv" (header row 1); a package number read as 0 is skipped, the first of two equal wins.
bool loadLevelPackages(const std::string& file, std::map<int32_t, LevelPackagePtr>& packages);
/// The rewards of a "reward" cell: a JSON array of objects, or one object; empty for anything else.
RewardList rewardsFromJson(const std::string& text);

/// The interval pick over the first `count` entries: r = total x u; the entry with 0 < r < weight, walking
/// down; `previous` when none is hit.
int intervalPick(const RewardList& entries, std::size_t count, float totalWeight, double u, int previous);
/// The remainder pick: the first entry after whose subtraction r < 0; -1 when none.
int remainderPick(const RewardList& entries, float totalWeight, double u);

/// A value for `formatChecked`.
using FormatArg = std::variant<int32_t, std::string>;
/// Formats a text-table format with the values when its conversions are exactly `signature` in order ('d' an
/// int, 's' a text; "%%" allowed); otherwise the text itself, so a wrong or missing conversion shows raw.
std::string formatChecked(const std::string& format, const std::string& signature, const std::vector<FormatArg>& args);
/// The localized text of the key, formatted by `formatChecked`.
std::string localizedFormat(const std::string& key, const std::string& signature, const std::vector<FormatArg>& args);

/// Asks the server for a premium grant of the amount, naming the reward kind; the completion gets the outcome.
/// A reward the player may claim only once passes its own `grantId` (`NetDataMgr::titanHermes`).
void grantPremium(int32_t amount, const char* rewardKind, std::function<void(const ErrorNetMsg&)> completion,
                  const std::string& grantId = {});
/// The grant answer's log line.
void logGrantOutcome(const ErrorNetMsg& outcome);
/// The server's message as a floating tip.
void showGrantRefusal(const ErrorNetMsg& outcome);
/// The popup's "CASH_AMOUNT_UPDATED", for the hub's counters.
void announceGrant(PopupController& popup);
/// A claim whose premium part the server pays first: the popup takes no touches until the answer, which is
/// logged; a refusal shows its message and leaves the claim as it was; a payment announces the grant and runs
/// `paid` with the popup, or `paidClosed` when the popup has closed meanwhile.
template <typename Popup>
void claimWithPremium(Popup& popup, bool Popup::*pending, int32_t amount, const char* rewardKind, std::function<void(Popup&)> paid,
                      std::function<void()> paidClosed)
{
    popup.*pending = true;
    popup.disableButtons();
    qv_weak<Popup> self = popup.template weakSelf<Popup>();
    grantPremium(amount, rewardKind, [self, pending, paid, paidClosed](const ErrorNetMsg& outcome) {
        logGrantOutcome(outcome);
        std::shared_ptr<Popup> alive = self.lock();
        if (alive) {
            (*alive).*pending = false;
            alive->enableButtons();
        }
        if (outcome.kind != 0) {
            showGrantRefusal(outcome);
            return;
        }
        if (!alive) {
            paidClosed();
            return;
        }
        announceGrant(*alive);
        paid(*alive);
    });
}
/// Where rewards fly to, in the popup's coordinates: the counters at the top right of the screen.
engine::Vec2 counterTarget(const PopupController& popup);
/// Flies the picture from `start` (popup coordinates) to the counters after `delay`; at its end the popup's
/// "CASH_AMOUNT_UPDATED" is dispatched when `announce` is set. Nothing when the frame is missing.
void flyToCounters(PopupController& popup, const std::string& frame, const engine::Vec2& start, float delay, float scale,
                   bool announce);
/// The start offsets of several pictures from a popup's anchor: one -100; two -50 and -164; three 4, -112, -226.
std::vector<engine::Vec2> flyOffsets(std::size_t count);

/// The popup fit most reward popups use: window height / 768 with the offset, the recording switch's 0.85,
/// or a phone's content scale x 0.9 with -26.
void applyPopupFit(PopupController& popup, float offsetY);

} // namespace rewards
