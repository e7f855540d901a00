#include "server/routes/RewardLimits.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "server/FileText.h"
#include "server/ServerJson.h"

namespace server {

namespace {

/// The largest row id of a buoy row whose amount the client scales by the player level.
constexpr long kLastLevelScaledBuoyRow = 8;
constexpr long kPremium = 9;

long readNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

/// The table's rows keyed by its header row's names.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string cell(const std::vector<std::string>& row, const std::string& column) const
    {
        for (std::size_t i = 0; i < header.size() && i < row.size(); ++i)
            if (header[i] == column)
                return row[i];
        return {};
    }
};

Table tableOf(const std::string& folder, const std::string& file, std::size_t headerRow)
{
    Table table;
    const auto text = fileText(folder + "/" + file);
    if (!text)
        return table;
    std::vector<std::vector<std::string>> rows = csvRows(*text);
    if (rows.size() <= headerRow)
        return table;
    table.header = rows[headerRow];
    table.rows.assign(rows.begin() + static_cast<long>(headerRow) + 1, rows.end());
    return table;
}

void addWeightedRows(const Table& table, std::set<long>& amounts, bool buoy, bool doubled)
{
    for (const auto& row : table.rows) {
        if (readNumber(table.cell(row, "StoreType")) != kPremium)
            continue;
        // Level-scaled buoy rows depend on a level the server does not keep: they are not paid.
        if (buoy && !row.empty() && readNumber(row[0]) <= kLastLevelScaledBuoyRow)
            continue;
        const long num = readNumber(table.cell(row, "num"));
        amounts.insert(num);
        if (doubled)
            amounts.insert(num * 2);
    }
}

void addPackages(const Table& table, std::set<long>& amounts)
{
    for (const auto& row : table.rows) {
        if (readNumber(table.cell(row, "ID")) == 0)
            continue;
        const auto json = parseJson(table.cell(row, "reward"));
        if (!json)
            continue;
        long sum = 0;
        const auto addEntry = [&sum](const rapidjson::Value& entry) {
            if (entry.IsObject() && entry.HasMember("type") && entry["type"].IsInt() && entry["type"].GetInt() == kPremium
                && entry.HasMember("num") && entry["num"].IsInt())
                sum += entry["num"].GetInt();
        };
        if (json->IsArray()) {
            for (const auto& entry : json->GetArray())
                addEntry(entry);
        } else {
            addEntry(*json);
        }
        if (sum > 0) {
            amounts.insert(sum);
            amounts.insert(sum * 2);
        }
    }
}

/// The most premium one long-range award can pay: the award table's premium columns (header row 0 reads 9),
/// summed over the three rows of a level, the largest level's sum. The client walks those rows the same way and
/// never pays more than all three, whatever the stage count.
long mostLongRangePremium(const std::string& folder)
{
    constexpr std::size_t kHeaderRows = 3;
    constexpr std::size_t kFirstAmountColumn = 3;
    constexpr long kLevels = 10;
    constexpr long kSlots = 3;
    const auto text = fileText(folder + "/longeAwards.csv");
    if (!text)
        return 0;
    const std::vector<std::vector<std::string>> rows = csvRows(*text);
    if (rows.size() <= kHeaderRows)
        return 0;
    // As the client indexes them: the last row of a level and slot wins.
    std::map<std::pair<long, long>, std::size_t> rowOf;
    for (std::size_t r = kHeaderRows; r < rows.size(); ++r) {
        if (rows[r].size() < 2)
            continue;
        const long level = readNumber(rows[r][0]);
        const long slot = readNumber(rows[r][1]);
        if (level >= 0 && level < kLevels && slot >= 0 && slot < kSlots)
            rowOf[{level, slot}] = r;
    }
    double most = 0;
    for (std::size_t c = kFirstAmountColumn; c < rows[0].size(); ++c) {
        if (readNumber(rows[0][c]) != kPremium)
            continue;
        for (long level = 0; level < kLevels; ++level) {
            double sum = 0;
            for (long slot = 0; slot < kSlots; ++slot) {
                const auto found = rowOf.find({level, slot});
                if (found == rowOf.end())
                    continue;
                const std::vector<std::string>& row = rows[found->second];
                if (row.size() <= c || readNumber(row[2]) <= 0)
                    continue;
                const double amount = std::strtod(row[c].c_str(), nullptr);
                if (amount > 0)
                    sum += amount;
            }
            most = std::max(most, sum);
        }
    }
    return most >= 1 ? static_cast<long>(most) : 0;
}

} // namespace

std::vector<std::vector<std::string>> csvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool any = false;
    const auto endRow = [&] {
        if (any || !cell.empty() || !row.empty()) {
            row.push_back(cell);
            rows.push_back(row);
        }
        row.clear();
        cell.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(cell);
            cell.clear();
            any = true;
        } else if (c == '\n' || c == '\r' || c == ';') {
            endRow();
        } else {
            cell += c;
        }
    }
    endRow();
    return rows;
}

std::set<long> allowedRewardAmounts(const std::string& folder, const std::string& kind)
{
    // The tables are read once per folder and kind; an edited table takes effect at the next start.
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, std::set<long>> cache;
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_pair(folder, kind);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    std::set<long> amounts;
    if (kind == "signIn") {
        amounts = {100, 200, 150, 300};
    } else if (kind == "freePremium") {
        amounts = {10};
    } else if (kind == "machinePart") {
        amounts = {1};
    } else if (!folder.empty()) {
        if (kind == "lucky")
            addWeightedRows(tableOf(folder, "luckyPackage.csv", 0), amounts, false, false);
        else if (kind == "videoAward")
            addWeightedRows(tableOf(folder, "videoAward.csv", 0), amounts, false, false);
        else if (kind == "buoy")
            addWeightedRows(tableOf(folder, "buoyPackage.csv", 0), amounts, true, false);
        else if (kind == "online")
            addWeightedRows(tableOf(folder, "onlinetime.csv", 0), amounts, false, true);
        else if (kind == "levelPackage")
            addPackages(tableOf(folder, "newLvPackage.csv", 1), amounts);
    }
    cache[key] = amounts;
    return amounts;
}

bool rewardAmountAllowed(const std::string& folder, const std::string& kind, long amount)
{
    if (kind == "longRange") {
        // Any amount up to the most a long-range award pays: the client's total depends on stages the server
        // does not follow.
        static std::mutex guard;
        static std::map<std::string, long> most;
        const std::lock_guard<std::mutex> lock(guard);
        auto found = most.find(folder);
        if (found == most.end())
            found = most.emplace(folder, folder.empty() ? 0 : mostLongRangePremium(folder)).first;
        return amount >= 1 && amount <= found->second;
    }
    return allowedRewardAmounts(folder, kind).count(amount) != 0;
}

} // namespace server
