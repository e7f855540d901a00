/*
 * Holds the long-range mode's tables in one shared object and answers from them which upgrades
 * apply, what a cleared stage pays and which props are offered. parseConfig fills everything once
 * per run, and LongCfg triggers it with empty settings if nothing was parsed yet, so the server
 * settings have to be passed in first. Awards and offer chances are found through small index
 * arrays of row numbers, where -1 marks an absent row. Active props point at the same objects as
 * the prop list, and changes to them are normally written as letters into the long-range record,
 * from which longePropData restores them.
 */
#include "module/data/GameConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Random.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/SaturatedCounts.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

namespace {

// The level theme during a long-range hunt; under any other theme longePropValues returns 0.
constexpr int32_t kLongRangeTheme = 6;
// The award table starts with three header rows giving each column's award type, sub-type and
// quality. Amounts begin at column 3, after level, slot and number of stages covered.
constexpr int kAwardHeaderRows = 3;
constexpr int kAwardFirstAmountColumn = 3;
// Checked only when props are offered: with nine active, no further offer is made.
constexpr std::size_t kMostActiveProps = 9;
constexpr int32_t kPieceAward = 7;
constexpr int32_t kPremiumAward = 9;

/// The most of one award the player record takes in, by award type; other types are 32-bit amounts.
struct AwardLimit {
    int32_t type;
    int32_t most;
};
constexpr AwardLimit kAwardLimits[] = {
    {2, GameData::kMostZombieCapacity}, // zombies drawn by a summon
    {3, GameData::kMostZombieCapacity}, // zombies of one kind
    {4, 127},                            // an item's stock is one signed byte
    {8, 106},                            // player levels
};

/// An award total from the server's table as the count handed over: never NaN, negative or more than
/// the record can hold (a huge total would otherwise store zombies until memory runs out).
int32_t awardCount(int32_t type, double total)
{
    // Types without a row in kAwardLimits keep the full 32-bit range. A total of 500 is cut to 127
    // for type 4 but stays 500 for type 9.
    int32_t most = std::numeric_limits<int32_t>::max();
    for (const AwardLimit& limit : kAwardLimits) {
        if (limit.type == type)
            most = limit.most;
    }
    return std::clamp(saturatedCount(total), 0, most);
}

// The value starts at 0, so a cell the table cannot deliver counts as 0 instead of an undefined
// number.
int intCell(const CSV& table, int row, int column)
{
    int value = 0;
    table.Int(row, column, value);
    return value;
}

float floatCell(const CSV& table, int row, int column)
{
    float value = 0;
    table.Float(row, column, value);
    return value;
}

/// The upgrade slot an upgrade level reached: one per five levels, at most 4.
int slotOfLevel(int32_t level)
{
    // Levels 1 to 5 give slot 1, 6 to 10 slot 2, and 16 or more slot 4. Level 7, for example, is 7
    // / 5.0 = 1.4, rounded up to 2.
    return std::min(static_cast<int>(std::ceil(level / 5.0)), 4);
}

template <std::size_t Rows>
void clearIndex(std::array<std::array<int32_t, GameConfig::kIndexSlots>, Rows>& index)
{
    // The mark has to be -1 because 0 is a valid row number.
    for (auto& row : index)
        row.fill(-1);
}

} // namespace

std::vector<int32_t> LongeConfig::getrestype() const
{
    std::vector<int32_t> kinds;
    // The position in this array is the resource kind, so the order must match the one in
    // getrescout. Costs of 10, 0, 5 and 0 give kinds 0 and 2 here and amounts 10 and 5 there,
    // paired by position.
    const std::array<int32_t, 4> costs{powerCost, smeltingCost, laboratoryCost, waterCost};
    for (int32_t kind = 0; kind < 4; ++kind) {
        if (costs[kind] > 0)
            kinds.push_back(kind);
    }
    return kinds;
}

std::vector<int32_t> LongeConfig::getrescout() const
{
    std::vector<int32_t> amounts;
    for (const int32_t cost : {powerCost, smeltingCost, laboratoryCost, waterCost}) {
        if (cost > 0)
            amounts.push_back(cost);
    }
    return amounts;
}

std::shared_ptr<GameConfig> GameConfig::sharedData()
{
    static const std::shared_ptr<GameConfig> instance = qv_engine_allocator<GameConfig>::allocWith([](GameConfig& config) {
        // The index arrays start out zeroed, which would point every entry at row 0, so they are
        // set to -1 before anything can look a row up.
        clearIndex(config._awardIndex);
        clearIndex(config._chanceIndex);
        return config.init();
    });
    return instance;
}

void GameConfig::resetForNewRun()
{
    _parsed = false;
    _rowsLoaded = false;
    for (auto& kind : _upgrades)
        kind.fill(nullptr);
    // The table is cleared before the text it was parsed from, so it is never left standing on a
    // changed buffer.
    _awardTable.Clear();
    _awardText.clear();
    clearIndex(_awardIndex);
    _props.clear();
    _offeredProps.clear();
    _activeProps.clear();
    _weightSum = 0;
    _chanceTable.Clear();
    clearIndex(_chanceIndex);
}

void GameConfig::parseConfig(const json11::Json& settings)
{
    // Later calls are ignored until resetForNewRun, even when the first call carried no settings.
    if (_parsed)
        return;
    if (settings["longeAct"].is_string())
        parseUpgradeTable(settings["longeAct"].string_value());
    if (settings["longeAward"].is_string())
        parseAwardTable(settings["longeAward"].string_value());
    loadProps();
    loadChances();
    _parsed = true;
}

void GameConfig::parseUpgradeTable(const std::string& text)
{
    // Parsing works on a local copy. It is declared before the table and therefore outlives it.
    std::string buffer = text;
    CSV table;
    if (!table.parse(buffer.data()))
        return;
    for (int row = 0; row < static_cast<int>(table.rowCount()); ++row) {
        auto config = std::make_shared<LongeConfig>();
        config->kind = intCell(table, row, 0);
        config->step = intCell(table, row, 1);
        config->valueA = intCell(table, row, 2);
        config->valueB = intCell(table, row, 3);
        config->powerCost = intCell(table, row, 4);
        config->smeltingCost = saturatedCount(floatCell(table, row, 5));
        config->laboratoryCost = intCell(table, row, 6);
        config->waterCost = intCell(table, row, 7);
        config->bonus = floatCell(table, row, 8);
        // Steps 2 to 6 of the table fill slots 0 to 4. Rows with another step or an unknown kind
        // are skipped, and a repeated kind and step replaces the earlier row.
        const int slot = config->step - 2;
        if (config->kind < 0 || config->kind >= kUpgradeKinds || slot < 0 || slot >= kUpgradeSlots)
            continue;
        _upgrades[config->kind][slot] = std::move(config);
        _rowsLoaded = true;
    }
}

void GameConfig::parseAwardTable(const std::string& text)
{
    // This table is read again for each award, so its text is kept in a member for as long as the
    // table is used.
    _awardText = text;
    if (!_awardTable.parse(_awardText.data()))
        return;
    for (int row = kAwardHeaderRows; row < static_cast<int>(_awardTable.rowCount()); ++row) {
        const int level = intCell(_awardTable, row, 0);
        const int slot = intCell(_awardTable, row, 1);
        // Levels count from 0 in the table but from 1 in LongeGetAward, so awardAmount looks up
        // level - 1.
        if (level >= 0 && level < kAwardLevels && slot >= 0 && slot < kIndexSlots)
            _awardIndex[level][slot] = row;
    }
}

void GameConfig::loadProps()
{
    _props.clear();
    _offeredProps.clear();
    _weightSum = 0;
    CSV table;
    if (!table.Load("longeAct.csv"))
        return;
    for (int row = 0; row < static_cast<int>(table.rowCount()); ++row) {
        auto prop = std::make_shared<LongeProp>();
        prop->kind = intCell(table, row, 0);
        prop->value = floatCell(table, row, 1);
        prop->secondValue = floatCell(table, row, 2);
        prop->duration = intCell(table, row, 3);
        prop->weight = floatCell(table, row, 4);
        for (int i = 0; i < 3; ++i) {
            const char* cell = table.GetString(row, 5 + i);
            prop->texts[i] = cell ? cell : "";
        }
        // Each row is stored, so the row number equals the position in _props. longePropAdd and
        // the saved letters rely on that.
        prop->index = row;
        _weightSum += prop->weight;
        _props.push_back(std::move(prop));
    }
}

void GameConfig::loadChances()
{
    if (!_chanceTable.Load("longAward.csv"))
        return;
    for (int row = 0; row < static_cast<int>(_chanceTable.rowCount()); ++row) {
        const int stage = intCell(_chanceTable, row, 0);
        const int slot = intCell(_chanceTable, row, 1);
        if (stage >= 0 && stage < kChanceStages && slot >= 0 && slot < kIndexSlots)
            _chanceIndex[stage][slot] = row;
    }
}

LongeConfigPtr GameConfig::LongCfg(int32_t kind, int32_t level)
{
    if (!_parsed)
        parseConfig(json11::Json());
    if (kind < 0 || kind >= kUpgradeKinds)
        return nullptr;
    // Slot 0 holds the row for an upgrade not yet bought, at level 0 or below. The result may be
    // empty if the table had no such row.
    return _upgrades[kind][level <= 0 ? 0 : slotOfLevel(level)];
}

float GameConfig::getAddValues(int32_t kind, int32_t level) const
{
    if (!_rowsLoaded || level <= 0 || kind < 0 || kind >= kUpgradeKinds)
        return 0;
    float sum = 0;
    // Bonuses add up from slot 1, leaving slot 0 out: level 7 reaches slot 2 and gets the bonuses
    // of slots 1 and 2. Missing rows add nothing.
    for (int slot = 1; slot <= slotOfLevel(level); ++slot) {
        if (_upgrades[kind][slot])
            sum += _upgrades[kind][slot]->bonus;
    }
    return sum;
}

// Spreads the stages over the level's rows in slot order: a row used up pays in full, the last one
// by its share. With rows covering 5 and 10 stages for 100 and 300, 8 stages pay 100 + 300 * 3 /
// 10 = 190. Stages beyond all rows pay nothing. The level must be 1 to kAwardLevels.
double GameConfig::awardAmount(int32_t level, int column, int32_t stages) const
{
    double total = 0;
    int32_t left = stages;
    for (const int32_t row : _awardIndex[level - 1]) {
        if (row < 0 || left <= 0)
            continue;
        const int covered = intCell(_awardTable, row, 2);
        // A row that covers no stage pays nothing and must not divide.
        if (covered <= 0)
            continue;
        const double amount = floatCell(_awardTable, row, column);
        if (covered < left) {
            if (amount > 0)
                total += amount;
            left -= covered;
            continue;
        }
        if (amount > 0)
            total += amount * (static_cast<double>(left) / covered);
        break;
    }
    return total;
}

std::vector<QVStoreData> GameConfig::LongeGetAward(int32_t level, int32_t stage, bool grant, int32_t extraStages)
{
    std::vector<QVStoreData> awards;
    // The level comes from the server: one outside the table pays nothing rather than reading past it.
    if (_awardTable.columnCount() > static_cast<unsigned>(kAwardFirstAmountColumn) && level >= 1 && level <= kAwardLevels) {
        for (int column = kAwardFirstAmountColumn; column < static_cast<int>(_awardTable.columnCount()); ++column) {
            const double total = awardAmount(level, column, saturatedSum(stage, extraStages));
            // Written as a negation so that NaN is dropped too, along with totals below one whole
            // unit.
            if (!(total >= 1))
                continue;
            QVStoreData award;
            award.type = intCell(_awardTable, 0, column);
            // The piece kind is drawn once, here, so the returned list names the same piece that
            // is granted.
            award.subType = award.type == kPieceAward ? PlayerDataRandom::below(4) : intCell(_awardTable, 1, column);
            // An empty third header cell keeps the entry's own quality rather than an invalid 0.
            if (const int32_t quality = intCell(_awardTable, 2, column); quality >= 1)
                award.quality = quality;
            award.num = awardCount(award.type, total);
            award.initProductName(award.type, award.subType);
            awards.push_back(award);
        }
    }
    if (grant && !awards.empty()) {
        for (const QVStoreData& award : awards)
            grantAward(award);
        // Only now: the record's reset ends the run whose awards were just handed over.
        GameData::sharedData()->loadLongData();
        GameData::sharedData()->longData()->getaward();
    }
    // Comes last so that a granted award's reset of the record is done before the upload starts.
    PlayerDataServer::sharedServer().longeUpload();
    return awards;
}

void GameConfig::grantAward(const QVStoreData& award)
{
    // Pieces and premium currency have their own grants; all other types go through getProduct,
    // and a refusal there is only logged.
    if (award.type == kPieceAward) {
        // Won rather than picked up in a hunt: source 0.
        GameData::sharedData()->addMachinePartWithId(QVStoreData::zombieChipIdBySubType(award.subType), award.num, 0);
    } else if (award.type == kPremiumAward) {
        PlayerDataServer::sharedServer().titanHermes(nullptr, award.num, premium_kinds::kLongRange);
    } else if (!PlayerDataServer::sharedServer().getProduct(award, 1)) {
        qv::log("long-range award of type %d sub type %d has no grant; not granted", award.type, award.subType);
    }
}

bool GameConfig::LongeGetProp()
{
    // Emptied before any early return, so a failed call does not leave the previous offer
    // standing.
    _offeredProps.clear();
    if (_activeProps.size() >= kMostActiveProps)
        return false;
    GameData::sharedData()->loadLongData();
    const GameDataLonge& record = *GameData::sharedData()->longData();
    const int32_t level = record.level;
    const int32_t stage = record.stage;
    // The stage comes from the server; one outside the table offers nothing.
    if (stage < 1 || stage > kChanceStages)
        return false;
    int row = -1;
    int column = -1;
    // The first row covers levels below stage * 5, the second those up to stage * 8 - 1, with
    // chances starting at column 2. At stage 2, level 7 reads column 9 of the first row and level
    // 12 reads column 12 - 10 + 2 = 4 of the second. From level 16 on nothing is offered.
    if (level < stage * 5) {
        row = _chanceIndex[stage - 1][0];
        column = level + 2;
    } else if (level < stage * 8) {
        row = _chanceIndex[stage - 1][1];
        column = level - stage * 5 + 2;
    }
    if (row < 0 || column < 2 || column >= static_cast<int>(_chanceTable.columnCount()))
        return false;
    const float chance = floatCell(_chanceTable, row, column);
    // A chance of practically 1 skips the draw, so it cannot fail.
    if (chance <= 0.9999f && !(chance > engine::random01()))
        return false;
    if (_props.size() < 2 || _weightSum <= 0)
        return false;
    // Each walk takes a prop with a chance of its weight share; a bound keeps props of zero weight from looping for ever.
    constexpr int kMostWalks = 1000;
    for (int walk = 0; walk < kMostWalks && _offeredProps.size() < 2; ++walk) {
        for (const LongePropPtr& prop : _props) {
            if (_offeredProps.size() >= 2)
                break;
            // With weights 1 and 3 the sum is 4, so the props pass their draws in 25% and 75% of
            // cases. The prop already offered is refused, which keeps the two choices different.
            const double u = engine::random01() * _weightSum;
            if (u < prop->weight && (_offeredProps.empty() || _offeredProps.front() != prop))
                _offeredProps.push_back(prop);
        }
    }
    // If the walks run out, one prop may remain in the offered list although the result is false.
    return _offeredProps.size() == 2;
}

float GameConfig::longePropValues(int32_t kind) const
{
    if (GameState::sharedState()->levelTheme != kLongRangeTheme)
        return 0;
    float sum = 0;
    for (const LongePropPtr& prop : _activeProps) {
        // The form belongs to the shared prop, not to the list entry, so entries for the same prop
        // all count in the form chosen last.
        if (prop->kind == kind)
            sum += prop->secondForm ? prop->secondValue : prop->value;
    }
    return sum;
}

void GameConfig::longePropAdd(int32_t index, bool secondForm)
{
    if (index < 0 || index >= static_cast<int32_t>(_props.size()))
        return;
    const LongePropPtr& prop = _props[index];
    prop->secondForm = secondForm;
    prop->active = true;
    _activeProps.push_back(prop);
    longePropsave();
}

void GameConfig::longePropsave()
{
    std::string letters;
    // The letter's case carries the form and its distance from A the index: prop 2 is saved as C,
    // or c in second form. First-form indexes must stay below 32, or the letter would read back as
    // second form.
    for (const LongePropPtr& prop : _activeProps)
        letters.push_back(static_cast<char>((prop->secondForm ? 'a' : 'A') + prop->index));
    GameData::sharedData()->loadLongData();
    GameData::sharedData()->longData()->prop = letters;
}

void GameConfig::longePropData(const std::string& letters)
{
    // Replaces the active list without saving. The props must be loaded already, since with an
    // empty prop list every letter is skipped. "Bd" activates prop 1 in first form and prop 3 in
    // second.
    _activeProps.clear();
    for (const char letter : letters) {
        const bool secondForm = letter >= 'a';
        const int index = letter - (secondForm ? 'a' : 'A');
        if (index < 0 || index >= static_cast<int>(_props.size()))
            continue;
        const LongePropPtr& prop = _props[index];
        prop->secondForm = secondForm;
        prop->active = true;
        _activeProps.push_back(prop);
    }
}

void GameConfig::longePropCleartype(int32_t kind)
{
    std::erase_if(_activeProps, [kind](const LongePropPtr& prop) {
        if (prop->kind != kind)
            return false;
        // The object lives on in _props after leaving the active list, so its marks are reset here
        // along with the removal.
        prop->secondForm = false;
        prop->active = false;
        return true;
    });
    longePropsave();
}

void GameConfig::longePropClearOnceLevel()
{
    std::erase_if(_activeProps, [](const LongePropPtr& prop) {
        if (prop->duration != 1 && prop->duration != 2)
            return false;
        prop->secondForm = false;
        prop->active = false;
        return true;
    });
    longePropsave();
}

void GameConfig::longePropClearAll()
{
    // Changes memory only: the letters in the record stay as they are until the next
    // longePropsave.
    _activeProps.clear();
    for (const LongePropPtr& prop : _props)
        prop->secondForm = false;
}

bool GameConfig::isPropKindActive(int32_t kind) const
{
    // Does not look at the level theme, so it can be true while longePropValues gives 0 for the
    // same kind.
    return std::any_of(_activeProps.begin(), _activeProps.end(), [kind](const LongePropPtr& prop) { return prop->kind == kind; });
}
