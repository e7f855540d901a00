/*
 * Creates the one player record, paces its periodic work and answers small lookups on it. The
 * first call to sharedData builds the record through init, which fills the machine id table,
 * listens for the background and foreground events and starts the per-frame update. From then on
 * update turns clock time into a one-second countdown tick and a ten-second save and upload tick,
 * both measured from _lastUpdateTime. Several section records are null until a restore fills them
 * and again after a reset, so they are checked before use.
 */
#include "module/data/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "module/data/GameDataLonge.h"
#include "module/data/PlayerDataScreens.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/ProductOrderData.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUserDefault.h"

std::shared_ptr<GameData> GameData::sharedData()
{
    // The initialiser of a function-local static runs once, so a failed init is not tried again:
    // later calls return the same empty pointer.
    static const std::shared_ptr<GameData> instance =
        qv_engine_allocator<GameData>::allocWith([](GameData& data) { return data.init(); });
    return instance;
}

bool GameData::init()
{
    if (!engine::Node::init())
        return false;
    _init();
    return true;
}

void GameData::_init()
{
    _initMachineIds();
    engine::EventDispatcher* dispatcher = engine::Director::instance().getEventDispatcher();
    // Both listeners capture a bare this, which holds because the static in sharedData keeps the
    // record alive for the run.
    _eventListeners.push_back(
        dispatcher->addCustomEventListener("DID_ENTER_BACKGROUND", [this](engine::EventCustom*) { enteredBackground(); }));
    _eventListeners.push_back(
        dispatcher->addCustomEventListener("DID_ENTER_FOREGROUND", [this](engine::EventCustom*) { enteredForeground(); }));
    _machines.clear();
    _challengeChoiceCount = 5;
    _breltoEventShown = false;
    srand48(static_cast<long>(qv::clockSeconds()));
    // Trailer recordings keep the screen free of shortage offers.
    _shortagePopupAllowed = !DebugVariables::sharedVariables()->trailerMode;
    scheduleUpdateWithPriority(-1);
    // The record is never on stage, and the engine holds an off-stage node's callbacks paused.
    resume();
    // Without this start value the first update would count all the time since the clock's zero as
    // elapsed.
    _lastUpdateTime = qv::clockNow();
}

void GameData::_initMachineIds()
{
    _machineIds.clear();
    for (int32_t id = 1; id <= 26; ++id)
        _machineIds[id] = std::string("m") + static_cast<char>('A' + id - 1);
    // Id 28 gives 'a' + 1, so "mb". Id 51 gets no entry, and 0 stays free as the "not found"
    // answer of machineIdNumberWithString.
    for (int32_t id = 27; id <= 50; ++id)
        _machineIds[id] = std::string("m") + static_cast<char>('a' + id - 27);
    _machineIds[52] = "m~";
}

void GameData::update(float)
{
    const double now = qv::clockNow();
    const auto elapsed = static_cast<float>(now - _lastUpdateTime);
    _secondAccumulator += elapsed;
    // A clock set back or moved on (a changed device time, a new day) makes one upload due, not a backlog:
    // owed uploads would go out one a frame, and while the server is down every one of them would fail.
    _saveAccumulator += std::max(elapsed, 0.0f);
    _lastUpdateTime = now;
    // At most one second is taken per frame, so a backlog drains over several: 3.5 becomes 2.5,
    // 1.5, then 0.5, with one countdown step each time.
    if (_secondAccumulator > 1) {
        _secondAccumulator -= 1;
        // The countdown stops once it has dropped below -5, and from then on the ten-second tick
        // no longer saves the misc section either.
        if (_miscData && _miscData->onlineCountdown >= -5)
            _miscData->onlineCountdown -= 1;
    }
    if (_saveAccumulator > 10) {
        // The remainder keeps the rhythm while dropping missed ticks: 37 seconds leave 7 and cause
        // one upload, not three.
        _saveAccumulator = std::fmod(_saveAccumulator, 10.0f);
        if (_miscData && _miscData->onlineCountdown >= -5)
            saveMiscData();
        if (_orderFileUnwritten)
            saveOrderData();
        // Runs after saveMiscData, so the section just added to the batch goes out with this
        // upload.
        PlayerDataServer::sharedServer().Uploaddata();
    }
}

void GameData::enteredBackground()
{
    PlayerDataServer::sharedServer().Uploaddata();
    _inBackground = true;
}

void GameData::enteredForeground()
{
    _inBackground = false;
    // Otherwise ten minutes away would add 600 to the one-second accumulator, and the countdown
    // would then fall by one every frame.
    _lastUpdateTime = qv::clockNow();
    PlayerDataServer::sharedServer().enteredForeground();
}

void GameData::resetCurrentGameProgressWithDefaultData()
{
    // Stopped so that no later tick uploads or rewrites the order file from the emptied record.
    unscheduleUpdate();
    PlayerDataScreens::shared().setfirstTime();
    _equipment.clear();
    _accessories.clear();
    _normalDroids.clear();
    _bossDroids.clear();
    _machines.clear();
    _unsoldCoinsSavedAsPaid = 0;
    // A new set rather than a cleared one: whoever copied the old pointer keeps the old ids. It
    // must not be null, as the tutorial methods dereference it unchecked.
    _completedTutorials = std::make_shared<std::set<uint8_t>>();
    _pendingOrders.clear();
    _ordersAwaitingSave.clear();
    _generalInfo.reset();
    _kiosk.reset();
    _miscData.reset();
    _competition.reset();
    _challengeClaimToPay.reset();
    _home.reset();
    _storedZombies.clear();
    QVUserDefault::getInstance()->clear();
}

bool GameData::isTutorialCompleted(uint8_t tutorialId) const
{
    return _completedTutorials->contains(tutorialId);
}

void GameData::updateTutorialAsCompleted(uint8_t tutorialId)
{
    if (_completedTutorials->insert(tutorialId).second)
        saveCompletedTutorials();
}

void GameData::removeCompletedTutorial(uint8_t tutorialId)
{
    if (_completedTutorials->erase(tutorialId) > 0)
        saveCompletedTutorials();
}

std::string GameData::machineIdStringWithIdNumber(int32_t machineId) const
{
    const auto found = _machineIds.find(machineId);
    return found == _machineIds.end() ? std::string() : found->second;
}

int32_t GameData::machineIdNumberWithString(const std::string& textId) const
{
    // The table is keyed by number, so finding a text means scanning it.
    for (const auto& [id, text] : _machineIds) {
        if (text == textId)
            return id;
    }
    return 0;
}

bool GameData::isValidMachineIdString(const std::string& textId) const
{
    return machineIdNumberWithString(textId) != 0;
}

std::shared_ptr<GameDataForMachine> GameData::machineDataWithIdString(const std::string& textId) const
{
    for (const auto& machine : _machines) {
        if (machine->textId == textId)
            return machine;
    }
    return nullptr;
}

int32_t GameData::currentGameVersionInteger() const
{
    return JNI::getVersionCode();
}

std::string GameData::currentGameVersionString() const
{
    return JNI::getVersionName();
}

std::string GameData::currentDeviceId() const
{
    return HardwareDetection::currentDeviceId();
}

bool GameData::breltoEventIsActivating() const
{
    const std::tm local = localTimeOf(qv::clockNow());
    // Packs the day into one comparable number, as tm_year counts from 1900 and tm_mon from 0: 21
    // October 2019 is 2019 * 10000 + 10 * 100 + 21 = 20191021.
    const int date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    return date >= 20191021 && date <= 20191103;
}

int32_t GameData::playerLevel() const
{
    return _generalInfo ? _generalInfo->playerLevel : 0;
}

void GameData::loadLongData()
{
    if (!_longData)
        _longData = std::make_shared<GameDataLonge>();
}
