/*
 * Loads the reward tables, draws from them and carries out what follows a grant. The loaders turn
 * CSV rows into shared store entries and fill a container owned by the caller; one that already
 * holds something is left as it is, so they can be called before each use. The two pick functions
 * map a draw u onto the weights and differ in how they treat edges and misses. The rest formats
 * texts, passes premium grants to the network, and flies pictures to the counters, where the
 * arrival can trigger the event that refreshes them.
 */
#include "module/popups/rewards/RewardTables.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/PlayerDataServer.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CheckedFormat.h"
#include "module/popups/PopupController.h"
#include "module/popups/PopupPieces.h"
#include "module/util/CSV.h"
#include "module/util/DebugVariables.h"
#include "module/util/Json.h"
#include "module/util/QVLog.h"
#include "module/util/TextManager.h"

namespace rewards {

// Reads leading digits and ignores what follows: "12x" gives 12, while text without a number gives
// 0, the same as a null cell. The loaders below use that 0 to skip rows without an id.
int32_t readInt(const char* text)
{
    if (!text)
        return 0;
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

float readFloat(const char* text)
{
    if (!text)
        return 0;
    return static_cast<float>(std::strtod(text, nullptr));
}

namespace {

// The column names must match the table's header letter for letter, "randrom" included. The sub
// type's column is a parameter because the tables don't agree on its name.
RewardEntry entryFromRow(const CSV& table, int row, const char* subTypeColumn)
{
    auto entry = std::make_shared<QVStoreData>();
    entry->type = readInt(table.GetString(row, "StoreType"));
    entry->num = readInt(table.GetString(row, "num"));
    entry->weight = readFloat(table.GetString(row, "randrom"));
    entry->subType = readInt(table.GetString(row, subTypeColumn));
    return entry;
}

} // namespace

bool loadWeightedTable(const std::string& file, const char* subTypeColumn, bool withRowId, WeightedTable& table)
{
    // Returning early also protects totalWeight, which is summed along with the entries: reading
    // the rows a second time would double both.
    if (!table.entries.empty())
        return true;
    CSV csv;
    if (!csv.Load(file))
        return false;
    csv.setHeaderRow(0);
    for (int row = 1; row < static_cast<int>(csv.rowCount()); ++row) {
        RewardEntry entry = entryFromRow(csv, row, subTypeColumn);
        if (withRowId)
            entry->entryId = readInt(csv.GetString(row, 0));
        // Called after the type and sub type are set, since the name is made from them.
        entry->initProductName(entry->type, entry->subType);
        table.totalWeight += entry->weight;
        table.entries.push_back(std::move(entry));
    }
    return !table.entries.empty();
}

bool loadOnlineTable(const std::string& file, RewardList& rows)
{
    if (!rows.empty())
        return true;
    CSV csv;
    if (!csv.Load(file))
        return false;
    for (int row = 1; row < static_cast<int>(csv.rowCount()); ++row) {
        const int32_t id = readInt(csv.GetString(row, 0));
        if (id == 0)
            continue;
        RewardEntry entry = entryFromRow(csv, row, "subType");
        entry->entryId = id;
        entry->quality = readInt(csv.GetString(row, "quality"));
        entry->limit = readInt(csv.GetString(row, "limit"));
        entry->level = 1;
        entry->initProductName(entry->type, entry->subType);
        rows.push_back(std::move(entry));
    }
    return !rows.empty();
}

// Accepts an array of objects or a single object. Items that aren't objects are dropped, so an
// array of two objects and a number gives two entries. Text that fails to parse yields a null
// value, which add ignores, and the result is an empty list.
RewardList rewardsFromJson(const std::string& text)
{
    std::string error;
    const json11::Json value = json11::Json::parse(text, error);
    RewardList list;
    const auto add = [&list](const json11::Json& object) {
        if (!object.is_object())
            return;
        auto entry = std::make_shared<QVStoreData>();
        entry->json_to(object);
        list.push_back(std::move(entry));
    };
    if (value.is_array()) {
        for (const json11::Json& item : value.array_items())
            add(item);
    } else {
        add(value);
    }
    return list;
}

bool loadLevelPackages(const std::string& file, std::map<int32_t, LevelPackagePtr>& packages)
{
    if (!packages.empty())
        return true;
    CSV csv;
    if (!csv.Load(file))
        return false;
    // The names stand in the second row here, so the data starts at row 2. Rows with id 0 are
    // skipped, and of rows sharing an id the first one stays.
    csv.setHeaderRow(1);
    for (int row = 2; row < static_cast<int>(csv.rowCount()); ++row) {
        const int32_t id = readInt(csv.GetString(row, "ID"));
        if (id == 0 || packages.count(id))
            continue;
        auto package = std::make_shared<LevelPackage>();
        package->ID = id;
        const char* cell = csv.GetString(row, "reward");
        package->reward = rewardsFromJson(cell ? cell : "");
        package->requireLv = readInt(csv.GetString(row, "requireLv"));
        packages[id] = std::move(package);
    }
    return !packages.empty();
}

// With weights 10, 20, 30 and u = 0.25, r is 15: not below 10, so it becomes 5, which is below 20,
// and index 1 wins. Both comparisons are strict, so u = 0 or a draw exactly on an edge (r = 10)
// matches nothing and answers previous. The same happens when count ends the walk before r is used
// up.
int intervalPick(const RewardList& entries, std::size_t count, float totalWeight, double u, int previous)
{
    double r = static_cast<double>(totalWeight) * u;
    const std::size_t walked = std::min(count, entries.size());
    for (std::size_t i = 0; i < walked; ++i) {
        const double weight = entries[i]->weight;
        if (r > 0 && r < weight)
            return static_cast<int>(i);
        r -= weight;
    }
    return previous;
}

// Subtracts before comparing, so an edge belongs to the following entry: with weights 10, 20, 30 a
// draw of r = 10 leaves 0, then -20, and gives index 1. u = 0 gives the first entry with a
// positive weight. The answer is -1 when the weights run out, so callers must test it before
// indexing.
int remainderPick(const RewardList& entries, float totalWeight, double u)
{
    double r = static_cast<double>(totalWeight) * u;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        r -= entries[i]->weight;
        if (r < 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::string formatChecked(const std::string& format, const std::string& signature, const std::vector<FormatArg>& args)
{
    std::vector<checked_format::Value> values;
    for (const FormatArg& arg : args) {
        if (const auto* number = std::get_if<int32_t>(&arg))
            values.emplace_back(*number);
        else
            values.emplace_back(std::get<std::string>(arg));
    }
    return checked_format::formatted(format, signature, values);
}

std::string localizedFormat(const std::string& key, const std::string& signature, const std::vector<FormatArg>& args)
{
    return formatChecked(TextManager::sharedManager()->localizedStringForKey(key), signature, args);
}

// The amount isn't applied to anything here; the outcome reaches the caller through the
// completion. A null kind is sent as an empty string, because building a std::string from null is
// undefined.
void grantPremium(int32_t amount, const char* rewardKind, std::function<void(const ErrorNetMsg&)> completion,
                  const std::string& grantId)
{
    NetDataMgr::getInstance()->titanHermes(std::move(completion), amount, rewardKind ? rewardKind : "", grantId);
}

void logGrantOutcome(const ErrorNetMsg& outcome)
{
    qv::log("Notice : errNet._type :%d,errNet._msg : %s", outcome.kind, outcome.message.c_str());
}

void showGrantRefusal(const ErrorNetMsg& outcome) { displayTipsMsg(outcome.message); }

// Sends the event that reward_popups::show listens for, which makes the hub's counters read their
// amounts again.
void announceGrant(PopupController& popup) { QVUtils::dispatchCustomEvent(popup.eventName("CASH_AMOUNT_UPDATED"), &popup); }

// The point is a share of the visible screen, for example (906.24, 706.56) on 1024 by 768,
// converted into the popup's own space because the flying picture is its child.
engine::Vec2 counterTarget(const PopupController& popup)
{
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    return popup.convertToNodeSpace(engine::Vec2(0.885f * visible.width, 0.92f * visible.height));
}

// The picture waits for the delay, flies for one second and then announces, so the counters change
// as it lands. If the picture can't be created the function returns at once, without an
// announcement.
void flyToCounters(PopupController& popup, const std::string& frame, const engine::Vec2& start, float delay, float scale,
                   bool announce)
{
    std::shared_ptr<engine::Sprite> picture = QVUtils::createSprite(frame, start, scale);
    if (!picture)
        return;
    popup.addChild(picture.get(), 1000);
    const engine::Vec2 end = counterTarget(popup);
    engine::BezierConfig curve{end, engine::Vec2(end.x - 50, start.y), engine::Vec2(end.x, start.y + 20)};
    // Held weakly because the popup may close while the picture is in the air; the event is then
    // left out.
    qv_weak<PopupController> owner = popup.weakSelf();
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseSineIn::create(engine::BezierTo::create(1.0f, curve)),
        engine::CallFunc::create([owner, announce] {
            if (auto alive = owner.lock(); alive && announce)
                QVUtils::dispatchCustomEvent(alive->eventName("CASH_AMOUNT_UPDATED"), alive.get());
        }),
        // Removal last: a removed node's actions stop, so nothing after it would run.
        engine::RemoveSelf::create()));
}

std::vector<engine::Vec2> flyOffsets(std::size_t count)
{
    switch (count) {
    case 1:
        return {engine::Vec2(-100, -17)};
    case 2:
        return {engine::Vec2(-50, -17), engine::Vec2(-164, -17)};
    // Also handles 0, where the resize empties the list. For 5 the x values are 4, -112, -226,
    // -226, -226, so the result has exactly count places.
    default: {
        std::vector<engine::Vec2> offsets{engine::Vec2(4, -17), engine::Vec2(-112, -17), engine::Vec2(-226, -17)};
        // Beyond three the layout has no places of its own: the later pictures start where the third does.
        while (offsets.size() < count)
            offsets.push_back(offsets.back());
        offsets.resize(count);
        return offsets;
    }
    }
}

// The scale is relative to a height of 768, so a window 1536 high gives 2. Recording is tested
// before the phone case and wins over it; both replace the scale and the caller's offsetY, which
// therefore counts only on other platforms outside a recording.
void applyPopupFit(PopupController& popup, float offsetY)
{
    popup.popupScale = HardwareDetection::realWinSize().height / 768.0f;
    popup.openOffset.y = offsetY;
    if (DebugVariables::sharedVariables()->recording) {
        popup.popupScale = 0.85f;
        popup.openOffset.y = 0;
    } else if (HardwareDetection::platformType() == popup_pieces::kPhone) {
        popup.popupScale = HardwareDetection::contentScale() * 0.9f;
        popup.openOffset.y = -26;
    }
}

} // namespace rewards
