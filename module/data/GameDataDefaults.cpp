// The new-player defaults the restore gives every missing section.

#include "module/data/GameData.h"

#include "module/data/PlayerDataTime.h"
#include "module/util/Clock.h"

// Replaces the whole record with a fresh one and does not save it; the other default methods here
// work the same way.
void GameData::applyMiscDefaults()
{
    _miscData = std::make_shared<GameDataForMiscData>();
    GameDataForMiscData& misc = *_miscData;
    misc.primaryWeaponId = 0;
    misc.secondaryWeaponId = -3;
    misc.specialEquipmentId = -3;
    misc.selectedAccessoryId = 0;
    misc.selectedShipId = 0;
    misc.spareCount = 10;
    misc.mysteriousWeekStamp = dayStampToday(0, 0, 0);
    // The day before, as the day of month minus one without normalising.
    misc.halfPriceDayStamp = dayStampToday(0, 0, 0, -1);
    // Starting these stamps in the past makes checkSpecialBossCD() report the boss as due on the
    // first day.
    misc.speedUpDayStamp = misc.halfPriceDayStamp;
    misc.specialBossStamp = misc.halfPriceDayStamp;
    // The black market is due from six in the morning; a player who starts earlier waits until
    // then.
    misc.blackMarketStamp = dayStampToday(6, 0, 0);
    // The first countdown is shorter than later ones, which resetOneRemainingtimes() starts at 9.
    misc.remainingTimes = 2;
    misc.dailyAllowanceA = 10;
    misc.dailyAllowanceB = 5;
    misc.blackMarketBuysLeft = 5;
    misc.updateNum = 0;
    misc.newLevelPackageStep = 1;
    // The sign-in week counts its days from this moment, through HowManyDays().
    misc.createdTime = static_cast<int32_t>(qv::clockSeconds());
    misc.onlineRewardIndex = 0;
}

void GameData::applyGeneralDefaults()
{
    _generalInfo = std::make_shared<GameDataForGeneralInfo>();
    GameDataForGeneralInfo& general = *_generalInfo;
    general.cash = 50;
    general.playerLevel = 1;
    // One clock reading serves all the timers, so the areas begin their searches together with no
    // advance.
    const double now = qv::clockNow();
    for (DroidSearchTimer& timer : general.droidTimers)
        timer = DroidSearchTimer{now, 0};
    general.partDropped = true;
    general.openedCardCount = 1;
    general.zombieCapacity = 400;
}

void GameData::applyHomeDefaults()
{
    _home = std::make_shared<GameDataForHome>();
    // Position in the list, plant type and resource slot all start as the same number.
    for (int32_t type = 0; type < GameDataForHome::kPlantCount; ++type) {
        auto plant = std::make_shared<FactoryDataObject>();
        plant->plantType = type;
        plant->resourceSlot = type;
        _home->plants.push_back(std::move(plant));
    }
}

void GameData::applyKioskDefaults()
{
    _kiosk = std::make_shared<GameDataForKiosk>();
    const double now = qv::clockNow();
    _kiosk->lastSaveTime = now;
    _kiosk->factoryHintFlag = true;
    _kiosk->lastPopupTime = now;
    _kiosk->kioskLevelValue = 3;
}

void GameData::applyCompetitionDefaults()
{
    _competition = std::make_shared<GameDataForCompetitionInfo>();
    _competition->dayStamp = localMidnightOf(qv::clockNow());
}

void GameData::applyZombieWaveDefaults()
{
    _zombieWave = std::make_shared<GameDataForZombieWave>();
    _zombieWave->active = true;
    // The wave starts at full health, so this value and the maximum below must match.
    _zombieWave->health = 1000;
    _zombieWave->maxHealth = 1000;
    _zombieWave->resetStamp = dayStampToday(0, 0, 0);
}
