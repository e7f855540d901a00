#pragma once
// The tables of the staged long-range mode: upgrades and awards from the server settings, props and
// their offer chances from the asset files "longeAct.csv" and "longAward.csv".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "module/data/QVStoreData.h"
#include "module/util/CSV.h"
#include "module/util/Json.h"

/// Upgrade kinds of the long-range mode.
enum LongUpType : int32_t { LongUpHarpoonPower, LongUpHarpoonRange, LongUpJetpackPower, LongUpJetpackFlytime, LongUpAddHealth, LongUpLaser };

/// Prop kinds as the hunt reads them.
enum LongePropType : int32_t {
    LongePropExtraHealth = 0,
    LongePropExtraMaxHealth = 1,
    LongePropHarpoonPower = 2,
    LongePropHarpoonRange = 3,
    LongePropJetpack = 4,
    LongePropStunReduction = 5,
    LongePropBloodSuckSmall = 6,
    LongePropBloodSuckLarge = 7,
    LongePropChristmasWeakening = 8,
    LongePropNoStun = 9,
    LongePropRevival = 10,
    LongePropKeepsDate = 11,
    LongePropDamageCap = 12,
    LongePropDropItems = 13,
    LongePropDropCoins = 14,
};

/// One row of the upgrade table.
struct LongeConfig {
    int32_t kind = 0;
    int32_t step = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t powerCost = 0;
    int32_t smeltingCost = 0;
    int32_t laboratoryCost = 0;
    int32_t waterCost = 0;
    float bonus = 0;

    /// The resource kinds 0 to 3 whose cost is above 0.
    std::vector<int32_t> getrestype() const;
    /// Those costs, in the same order.
    std::vector<int32_t> getrescout() const;
};

/// One prop (a row of "longeAct.csv").
struct LongeProp {
    int32_t kind = 0;
    float value = 0;
    float secondValue = 0;
    /// 1 or 2: the prop lasts one hunt.
    int32_t duration = 0;
    float weight = 0;
    std::array<std::string, 3> texts;
    /// Position in the prop list.
    int32_t index = 0;
    bool secondForm = false;
    bool active = false;
};

using LongeConfigPtr = std::shared_ptr<LongeConfig>;
using LongePropPtr = std::shared_ptr<LongeProp>;

/// The shared long-range configuration (main thread only).
class GameConfig : public engine::Node {
public:
    static constexpr int kUpgradeKinds = 6;
    static constexpr int kUpgradeSlots = 5;
    static constexpr int kAwardLevels = 10;
    static constexpr int kChanceStages = 5;
    static constexpr int kIndexSlots = 3;

    /// The shared configuration, made on first use with nothing parsed.
    static std::shared_ptr<GameConfig> sharedData();

    /// Reads the server settings and the two asset files; only the first call of a run does anything.
    void parseConfig(const json11::Json& settings);
    /// The upgrade row of an upgrade level; empty when missing.
    LongeConfigPtr LongCfg(int32_t kind, int32_t level);
    /// The summed bonus of the slots an upgrade level reached.
    float getAddValues(int32_t kind, int32_t level) const;
    /// The award of a cleared stage; granted when asked. The long-range record is uploaded in any case.
    std::vector<QVStoreData> LongeGetAward(int32_t level, int32_t stage, bool grant, int32_t extraStages);
    /// Fills the offered props after a hunt; true when two are offered.
    bool LongeGetProp();
    const std::vector<LongePropPtr>& offeredProps() const { return _offeredProps; }
    const std::vector<LongePropPtr>& activeProps() const { return _activeProps; }
    const std::vector<LongePropPtr>& props() const { return _props; }

    /// The summed value of the active props of a kind while a long-range hunt runs; 0 otherwise.
    float longePropValues(int32_t kind) const;
    /// Activates the prop at the index in the given form, then stores the active props.
    void longePropAdd(int32_t index, bool secondForm);
    /// Removes every active prop of the kind, then stores the active props.
    void longePropCleartype(int32_t kind);
    /// Removes the props that last one hunt, then stores the active props.
    void longePropClearOnceLevel();
    /// Empties the active list and clears every second-form mark.
    void longePropClearAll();
    /// Writes the active props as letters into the long-range record.
    void longePropsave();
    /// Activates the props named by letters; letters outside the list are skipped.
    void longePropData(const std::string& letters);
    /// Whether an active prop is of the kind.
    bool isPropKindActive(int32_t kind) const;
    bool isParsed() const { return _parsed; }
    /// Forgets every table, as a new run starts (tests).
    void resetForNewRun();
    /// Whether the server settings carried the upgrade rows.
    bool rowsLoaded() const { return _rowsLoaded; }

private:
    GameConfig() = default;
    template <typename T>
    friend class qv_engine_allocator;

    void parseUpgradeTable(const std::string& text);
    void parseAwardTable(const std::string& text);
    void loadProps();
    void loadChances();
    /// Hands one award entry to the grant its type goes through.
    void grantAward(const QVStoreData& award);
    /// The award-table amount of stages, shared by the three rows of a level.
    double awardAmount(int32_t level, int column, int32_t stages) const;

    bool _parsed = false;
    bool _rowsLoaded = false;
    std::array<std::array<LongeConfigPtr, kUpgradeSlots>, kUpgradeKinds> _upgrades{};
    std::string _awardText;
    CSV _awardTable;
    std::array<std::array<int32_t, kIndexSlots>, kAwardLevels> _awardIndex{};
    std::vector<LongePropPtr> _props;
    std::vector<LongePropPtr> _offeredProps;
    std::vector<LongePropPtr> _activeProps;
    float _weightSum = 0;
    CSV _chanceTable;
    std::array<std::array<int32_t, kIndexSlots>, kChanceStages> _chanceIndex{};
};
