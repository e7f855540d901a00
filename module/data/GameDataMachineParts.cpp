// Machine-part totals, the weighted choice of a useful part and the drop cycle of a hunt.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>

#include "module/data/PlayerDataRandom.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"

namespace {

// The order matters: totalMachinePartsPlayerCouldSpent pairs entry i with entry i of its stocks
// array.
constexpr std::array<MachinePartIds, 4> kPartOrder{MachinePart1, MachinePart2, MachinePart3, MachinePartSmelting};

/// Adds every count of the source to the total.
void addParts(MachinePartsInfo& total, const MachinePartsInfo& parts)
{
    for (const MachinePartIds part : kPartOrder)
        total.addPartsWithPartId(part, parts.partCountWithMachinePartsId(part));
}

// A missing parts object counts as 0 of everything, so callers can add up without testing it.
int32_t partsOf(const std::shared_ptr<MachinePartsInfo>& parts, MachinePartIds part)
{
    return parts ? parts->partCountWithMachinePartsId(part) : 0;
}

} // namespace

// Takes the counts out of the home stocks. The three plain parts stop at 0, so removing 5 from a
// stock of 3 leaves 0; smelting goes through addToHomeResource as a negative amount instead. Kinds
// with a count of 0 or less are not touched.
void GameData::removeMachineParts(const std::shared_ptr<MachinePartsInfo>& parts)
{
    if (!parts || !_home)
        return;
    const std::array<std::pair<MachinePartIds, int32_t*>, 3> plain{
        {{MachinePart1, &_home->power}, {MachinePart2, &_home->laboratory}, {MachinePart3, &_home->water}}};
    for (const auto& [part, resource] : plain) {
        const int32_t count = parts->partCountWithMachinePartsId(part);
        if (count > 0)
            updateHomeResource(*resource, std::max(0, *resource - count));
    }
    const int32_t smelting = parts->partCountWithMachinePartsId(MachinePartSmelting);
    if (smelting > 0)
        addToHomeResource(_home->smelting, -smelting, true);
}

// Adds up the parts for taking each machine in the tables from level 0 to its top level, whether
// the player owns it or not. The sum is built once and the same shared object is handed out
// afterwards, so a caller must not change it.
std::shared_ptr<MachinePartsInfo> GameData::totalMachinePartsNeeded()
{
    if (_partsNeededTotal)
        return _partsNeededTotal;
    _partsNeededTotal = std::make_shared<MachinePartsInfo>();
    for (int32_t id = MachineIdFirst; id <= MachineIdLast; ++id) {
        const int32_t maxLevel = MachineInfo::infoWithMachineId(static_cast<MachineIds>(id))->maxProductLevel;
        // A step is the level an upgrade starts from, so a top level of 3 adds steps 0, 1 and 2.
        for (int32_t step = 0; step < maxLevel; ++step)
            addParts(*_partsNeededTotal, *MachineInfo::partsNeededForUpgradeWithId(static_cast<MachineIds>(id), step, true));
    }
    return _partsNeededTotal;
}

// Works out what was spent from the levels of the bought machines, not from a log of purchases.
// The result is reused while _partsSpentTotal is set, so it shows the levels as they were when it
// was built.
std::shared_ptr<MachinePartsInfo> GameData::totalMachinePartsSpent()
{
    if (_partsSpentTotal)
        return _partsSpentTotal;
    _partsSpentTotal = std::make_shared<MachinePartsInfo>();
    for (const auto& machine : _machines) {
        if (!machine->bought)
            continue;
        for (int32_t step = 0; step < machine->productLevel; ++step)
            addParts(*_partsSpentTotal,
                     *MachineInfo::partsNeededForUpgradeWithId(static_cast<MachineIds>(machine->machineId), step, true));
    }
    return _partsSpentTotal;
}

// Gives the parts still missing for the next upgrade of each bought, unfinished machine whose
// price the player can pay. Like the other totals it is kept after the first call, so it reflects
// the cash, levels and stocks of that moment.
std::shared_ptr<MachinePartsInfo> GameData::totalMachinePartsPlayerCouldSpent()
{
    if (_partsAffordable)
        return _partsAffordable;
    _partsAffordable = std::make_shared<MachinePartsInfo>();
    for (const auto& machine : _machines) {
        const auto id = static_cast<MachineIds>(machine->machineId);
        if (!machine->bought || machine->productLevel >= MachineInfo::infoWithMachineId(id)->maxProductLevel)
            continue;
        // Each price is compared with the whole cash, not with what the others would leave: with
        // 100 in cash, two upgrades at 80 both count.
        if (MachineInfo::upgradeCostWithId(id, machine->productLevel) <= currentCashAmount())
            addParts(*_partsAffordable, *MachineInfo::partsNeededForUpgradeWithId(id, machine->productLevel, machine->bought));
    }
    const std::array<int32_t, 4> stocks{currentMachinePart1Amount(), currentMachinePart2Amount(),
                                        currentMachinePart3Amount(), currentMachinekSmelting()};
    for (std::size_t i = 0; i < kPartOrder.size(); ++i) {
        const MachinePartIds part = kPartOrder[i];
        // Lowers the need by the stock, but not below 0. A need of 7 with 3 in stock leaves 4, so
        // 3 are removed; a need of 2 with 5 in stock leaves 0, so 2 are removed.
        const int32_t left = std::max(0, _partsAffordable->partCountWithMachinePartsId(part) - stocks[i]);
        _partsAffordable->removePartsWithPartId(part, _partsAffordable->partCountWithMachinePartsId(part) - left);
    }
    return _partsAffordable;
}

// Picks one of the three plain parts, weighted by the total need for each, and prefers those that
// are low in stock. Returns -1 when held and spent parts together cover the need for all three.
int32_t GameData::randomMachinePartId()
{
    const auto spent = totalMachinePartsSpent();
    const auto needed = totalMachinePartsNeeded();
    const int32_t h1 = currentMachinePart1Amount();
    const int32_t h2 = currentMachinePart2Amount();
    const int32_t h3 = currentMachinePart3Amount();
    const int32_t s1 = partsOf(spent, MachinePart1), s2 = partsOf(spent, MachinePart2), s3 = partsOf(spent, MachinePart3);
    const int32_t n1 = partsOf(needed, MachinePart1), n2 = partsOf(needed, MachinePart2), n3 = partsOf(needed, MachinePart3);
    const int32_t t1 = h1 + s1, t2 = h2 + s2, t3 = h3 + s3;
    if (t1 >= n1 && t2 >= n2 && t3 >= n3)
        return -1;
    if (s1 == 0 && s2 == 0 && s3 == 0 && t1 == 0 && t2 == 0 && t3 == 0)
        return MachinePart1;
    // Needs of 0 would divide by zero: the first part's share then counts as one.
    const double base = n1 > 0 ? n1 : 1;
    // The draw runs over one line cut in three: the first part has width 1, the others their need
    // relative to it. With needs of 100, 50 and 25 the cuts are at 1 and 1.5 and the line ends at
    // 1.75.
    const double w2 = n2 / base + 1;
    const double w = w2 + n3 / base;
    const bool seasoned = playerLevel() >= 10;
    const int allowedRetries = seasoned ? 2 : 4;
    const int32_t waterThreshold = seasoned ? 2 : 0;
    int retries = 0;
    // Every draw that is not skipped counts a retry, so the loop ends; a covered stock is skipped,
    // but one stock at least is short, so some draw lands on it.
    while (true) {
        const double t = w * PlayerDataRandom::uniform();
        int32_t candidate;
        if (t < 1) {
            if (t1 >= n1)
                continue;
            // A part that is low in stock is returned at once; a well-stocked one is only a
            // candidate and uses up a retry.
            if (h1 < 5)
                return MachinePart1;
            candidate = MachinePart1;
        } else if (t < w2) {
            if (t2 >= n2)
                continue;
            if (h2 < 4)
                return MachinePart2;
            candidate = MachinePart2;
        } else {
            if (t3 >= n3)
                continue;
            // Below level 10 the threshold is 0, so this part then gets no early return and is
            // chosen only through the retry limit.
            if (h3 < waterThreshold)
                return MachinePart3;
            candidate = MachinePart3;
        }
        // With 2 retries allowed, the second well-stocked draw is accepted, whichever part it is;
        // until then each redraw gives a scarcer part another chance.
        if (++retries >= allowedRetries)
            return candidate;
    }
}

// Moves the drop cycle on by one hunt. The result has two meanings: the hunts left while the wait
// goes on, or, in a drop hunt, the number of the zombie that brings the part.
int32_t GameData::playerEnteredLevel(int32_t zombieCount)
{
    if (!_generalInfo)
        return 0;
    // A new wait is drawn before the countdown, so the hunt being entered already counts: a wait
    // of 4 becomes 3 here, and the fourth hunt has the drop.
    if (_generalInfo->partDropped)
        calculateNewMachinePartDropRate();
    if (_generalInfo->levelsBeforePartDrop >= 1) {
        _generalInfo->levelsBeforePartDrop -= 1;
        saveGeneralData();
        if (_generalInfo->levelsBeforePartDrop > 0)
            return _generalInfo->levelsBeforePartDrop;
    }
    _zombiesUntilPartDrop = PlayerDataRandom::wholeNumber(1, zombieCount);
    return _zombiesUntilPartDrop;
}

// Starts a new cycle by drawing its wait in hunts. Later rules overwrite earlier ones, so their
// order sets the priority: missing parts first, then the challenge or the low player level, and
// last the case of a player without any parts.
void GameData::calculateNewMachinePartDropRate()
{
    if (!_generalInfo)
        return;
    GameDataForGeneralInfo& general = *_generalInfo;
    general.partDropped = false;
    general.levelsBeforePartDrop = PlayerDataRandom::wholeNumber(4, 6);
    const auto affordable = totalMachinePartsPlayerCouldSpent();
    const int32_t p = partsOf(affordable, MachinePart1) + partsOf(affordable, MachinePart2) + partsOf(affordable, MachinePart3);
    if (p >= 9) {
        // The two draws are independent and the second wins, so a long list of missing parts gives
        // a wait of 1 to 2 in a tenth of the cases, whatever the first draw said.
        if (PlayerDataRandom::uniform() < 0.5)
            general.levelsBeforePartDrop = PlayerDataRandom::wholeNumber(2, 3);
        if (PlayerDataRandom::uniform() < 0.1)
            general.levelsBeforePartDrop = PlayerDataRandom::wholeNumber(1, 2);
    } else if (p == 0) {
        // The second draw happens only in the 60% left by the first, so the short wait comes up in
        // about 6% of the cases.
        if (PlayerDataRandom::uniform() < 0.4)
            general.levelsBeforePartDrop = 6;
        else if (PlayerDataRandom::uniform() < 0.1)
            general.levelsBeforePartDrop = PlayerDataRandom::wholeNumber(1, 2);
    } else if (PlayerDataRandom::uniform() < 0.1) {
        general.levelsBeforePartDrop = PlayerDataRandom::wholeNumber(1, 2);
    }
    const auto& challenge = _competition ? _competition->currentChallenge : nullptr;
    // This challenge only shortens the wait, to 2 at most, and it also spares players below level
    // 12 the long wait of the other branch.
    if (challenge && challenge->status == 4 && challenge->type == 12 && challenge->subType == 0) {
        if (general.levelsBeforePartDrop >= 3)
            general.levelsBeforePartDrop = 2;
    } else if (playerLevel() < 12) {
        general.levelsBeforePartDrop = PlayerDataRandom::wholeNumber(8, 9);
    }
    const auto spent = totalMachinePartsSpent();
    const int32_t spentParts = partsOf(spent, MachinePart1) + partsOf(spent, MachinePart2) + partsOf(spent, MachinePart3);
    // Nothing held and nothing spent means no part yet. A wait of 1 is counted down to 0 by
    // playerEnteredLevel straight away, so the hunt being entered has the drop.
    if (spentParts == 0 && currentMachinePart1Amount() == 0 && currentMachinePart2Amount() == 0 && currentMachinePart3Amount() == 0)
        general.levelsBeforePartDrop = 1;
    saveGeneralData();
}

// Expects one call per zombie, as each call in a drop hunt counts one down: after a draw of 3, the
// third call gives the part. Returns -1 for no part.
int32_t GameData::machinePartIdToDropFromZombie()
{
    if (!_generalInfo || playerLevel() < 13 || _generalInfo->levelsBeforePartDrop > 0)
        return -1;
    _zombiesUntilPartDrop -= 1;
    if (_zombiesUntilPartDrop > 0 || _generalInfo->partDropped)
        return -1;
    // Set before the part is chosen, so the cycle ends even when randomMachinePartId finds all
    // needs covered and returns -1.
    _generalInfo->partDropped = true;
    saveGeneralData();
    return randomMachinePartId();
}

int32_t GameData::numberOfLevelsBeforeMachinePartDrop() const
{
    return _generalInfo ? _generalInfo->levelsBeforePartDrop : 0;
}
