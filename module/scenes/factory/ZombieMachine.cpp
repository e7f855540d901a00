// The juice machine's production: loading zombies, starting a batch, the pump, the glass that fills once
// per product on the record's time stamps, the product events and the end of a batch.

#include "module/scenes/factory/ZombieMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Vertical scale of the juice column when the glass is full. glassTarget counts in thousandths of
// it, so a target of 500 aims at a level of 5.1.
constexpr float kGlassFull = 10.2f;
// The fade in releaseProductIfGlassFull reaches zero opacity on frame 8, so the product is
// released one frame after the column has vanished.
constexpr int kFullFramesToRelease = 9;

} // namespace

std::shared_ptr<ZombieMachine> ZombieMachine::createWithMachineId(MachineIds id, const std::shared_ptr<TextContainer>& countdown,
                                                                  const std::shared_ptr<engine::Label>& products,
                                                                  const std::shared_ptr<engine::Label>& cash,
                                                                  const std::shared_ptr<engine::Sprite>& coin)
{
    // The labels are handed over before init runs, because init already calls the label updates.
    return qv_engine_allocator<ZombieMachine>::allocWith([&](ZombieMachine& machine) {
        machine.adoptLabels(countdown, products, cash, coin);
        return machine.initWithMachineId(id);
    });
}

std::shared_ptr<ZombieMachine> ZombieMachine::createWithMachineInfo(const std::shared_ptr<MachineInfo>& info)
{
    if (!info)
        return nullptr;
    // The machine is built from its record's levels, and the given design replaces machineInfo
    // only afterwards. Pump times and juice colour therefore still come from the record, and a
    // later updateCurrentMachineInfo puts the record's design back.
    auto machine = createWithMachineId(info->machineId, nullptr, nullptr, nullptr, nullptr);
    if (machine)
        machine->machineInfo = info;
    return machine;
}

bool ZombieMachine::initWithMachineId(MachineIds id)
{
    if (!initWithSpriteFrameName("empty_kiosk.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    scheduleUpdate();
    machineId = id;
    const auto data = GameData::sharedData();
    record = data->machineDataWithIdString(data->machineIdStringWithIdNumber(id));
    if (!record) {
        // A machine the record does not know stays a locked picture with a record of its own.
        record = std::make_shared<GameDataForMachine>();
        record->machineId = id;
    }
    // Reads the levels from record, so it has to follow the fallback above. kindOf, capacityOf and
    // the other readers of machineInfo work only from here on.
    updateCurrentMachineInfo();
    buildGraphics();
    // A batch boosted earlier takes up its boosted look and pump speed again. This comes after
    // updateCurrentMachineInfo, which has just set pumpTime from the still unset boosted flag.
    if (record->boosted)
        enableBoost();
    updateAppearance();
    updateCapacityLabel(0);
    updateProductAmountLabel();
    updateZombieSprites();
    // The turbo colour pulse runs from creation on; it only shows while boosted.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ActionTween::create(0.5f, "_boostGraphicsPhase", 0.0f, 1.0f)),
        engine::EaseSineInOut::create(engine::ActionTween::create(0.5f, "_boostGraphicsPhase", 1.0f, 0.0f)), nullptr)));
    return true;
}

// Refreshes what is cached from the record's two levels, so it must run after either level
// changes. The unboosted pump time is kept beside the current one so that the end of a batch can
// restore it without a lookup.
void ZombieMachine::updateCurrentMachineInfo()
{
    machineInfo = MachineInfo::infoWithMachineId(machineId, record->productLevel, record->speedLevel);
    unboostedPumpTime = MachineInfo::pumpingSpeedWithId(machineId, record->productLevel, record->speedLevel, false);
    pumpTime = MachineInfo::pumpingSpeedWithId(machineId, record->productLevel, record->speedLevel, boosted);
    juiceColor = ProductsInfo::colorWithJuiceType(machineInfo->juiceType);
}

// Receives the values of the ActionTween actions, told apart by key. The strings must match those
// given to ActionTween::create exactly; an unknown key is silently ignored.
void ZombieMachine::updateTweenAction(float value, const std::string& key)
{
    if (key == "_boostGraphicsPhase")
        turboPhase = value;
    else if (key == "_machineSizeRatio")
        sizeRatio = value;
    else if (key == "_animationPhase")
        pumpPhase = value;
}

// --- Kinds and slots ---

ZombieIds ZombieMachine::kindOf(int k) const
{
    return k == 0 ? machineInfo->zombieId1 : k == 1 ? machineInfo->zombieId2 : machineInfo->zombieId3;
}

int ZombieMachine::capacityOf(int k) const
{
    return k == 0 ? machineInfo->zombieCapacity1 : k == 1 ? machineInfo->zombieCapacity2 : machineInfo->zombieCapacity3;
}

// Hands out the record's own list, so changes go straight into the record. The index is not
// checked and must be 0 to 2.
std::vector<std::shared_ptr<ZombieDataObject>>& ZombieMachine::slot(int k) { return record->zombieSlots[k]; }
const std::vector<std::shared_ptr<ZombieDataObject>>& ZombieMachine::slot(int k) const { return record->zombieSlots[k]; }

// Skips unused kinds, so a position in the result need not be the slot number: with kinds in slots
// 0 and 2, the second entry belongs to slot 2.
std::vector<ZombieIds> ZombieMachine::kindsOf() const
{
    std::vector<ZombieIds> kinds;
    for (int k = 0; k < 3; ++k)
        if (kindOf(k) != ZombieIdNone)
            kinds.push_back(kindOf(k));
    return kinds;
}

bool ZombieMachine::isMachineRunning() const { return record->producing; }
bool ZombieMachine::isBought() const { return record->bought; }

bool ZombieMachine::isMachineFull() const
{
    // A lone mysterious zombie in slot 0 fills the machine whatever the capacities say, which also
    // makes addZombieWithId refuse further zombies.
    const auto& first = slot(0);
    if (first.size() == 1 && isAllowedSpecialZombie(static_cast<ZombieIds>(first.front()->zombieId)))
        return true;
    for (int k = 0; k < 3; ++k)
        if (kindOf(k) != ZombieIdNone && static_cast<int>(slot(k).size()) < capacityOf(k))
            return false;
    return true;
}

bool ZombieMachine::isAllowedSpecialZombie(ZombieIds zombieId) const
{
    // The check against ZombieIdNone keeps an empty id from matching a design that has no
    // mysterious zombie.
    return machineInfo->mysteriousZombieId != ZombieIdNone && zombieId == machineInfo->mysteriousZombieId;
}

WorldThemes ZombieMachine::getMysteriousZombieTheme() const
{
    return ZombieInfoForProducts::infoWithZombieId(machineInfo->mysteriousZombieId)->theme;
}

bool ZombieMachine::isMysteriousZombieUnlocked() const
{
    if (machineInfo->mysteriousZombieId == ZombieIdNone)
        return false;
    return GameData::sharedData()->playerLevel() >= GameData::levelWhenMysteriousLevelForThemeUnlocks(getMysteriousZombieTheme());
}

bool ZombieMachine::hasAllNeededZombies(const std::vector<StoredZombiePtr>& stored) const
{
    // Slot 0 starts out satisfied when it is already loaded to capacity, the other two when the
    // design has no kind for them.
    std::array<bool, 3> satisfied{static_cast<int>(slot(0).size()) >= capacityOf(0), kindOf(1) == ZombieIdNone,
                                  kindOf(2) == ZombieIdNone};
    for (const auto& zombie : stored) {
        int k = -1;
        for (int i = 0; i < 3; ++i)
            if (kindOf(i) != ZombieIdNone && zombie->zombieId == kindOf(i)) {
                k = i;
                break;
            }
        if (k < 0)
            continue;
        const int missing = capacityOf(k) - static_cast<int>(slot(k).size());
        // With a capacity of 5 and 2 loaded, 3 are missing: a mark of 2 fails and a mark of 3
        // passes. One kind falling short settles the answer, and leaving the loop keeps a later
        // entry from turning it back to true.
        if (zombie->storedMark < missing) {
            satisfied[k] = false;
            break;
        }
        satisfied[k] = true;
    }
    return satisfied[0] && satisfied[1] && satisfied[2];
}

// --- Loading and batches ---

bool ZombieMachine::addZombieWithId(ZombieIds zombieId)
{
    // Nothing can be loaded into a full, unbought or producing machine. A false return here or
    // below leaves the slots as they were.
    if (isMachineFull() || !record->bought || record->producing)
        return false;
    const auto info = ZombieInfoForProducts::infoWithZombieId(zombieId);
    // The id of the table entry, not the argument, is what gets compared and stored.
    const ZombieIds kind = info->zombieId;
    const bool mysterious = isAllowedSpecialZombie(kind);
    int k = -1;
    if (!mysterious) {
        for (int i = 0; i < 3; ++i)
            if (kindOf(i) != ZombieIdNone && kind == kindOf(i)) {
                k = i;
                break;
            }
        // A kind the design does not use is refused, and so is one whose own slot is full even
        // while other slots have room.
        if (k < 0 || static_cast<int>(slot(k).size()) >= capacityOf(k))
            return false;
    } else {
        // The mysterious zombie works alone: everything loaded so far goes back to storage.
        const auto data = GameData::sharedData();
        for (int i = 0; i < 3; ++i) {
            if (slot(i).empty())
                continue;
            const auto body = ZombieInfoForProducts::infoWithZombieId(kindOf(i))->actorTemplate;
            // The slot's size is the amount returned, so this must come before the clear. Three
            // loaded zombies go back in one call with a count of 3.
            data->addZombieToStorageWithZombieInfo(ZombieInfoForGameplay::createWithZombieTemplate(body),
                                                   static_cast<int32_t>(slot(i).size()));
            slot(i).clear();
        }
        // Sent once after all slots are emptied; at this moment the mysterious zombie is not in
        // its slot yet.
        QVUtils::dispatchCustomEvent(kStoredZombiesUpdatedEvent, this);
        // isMachineFull looks for the mysterious zombie in slot 0 only.
        k = 0;
    }
    auto entry = std::make_shared<ZombieDataObject>();
    entry->zombieId = kind;
    slot(k).push_back(entry);
    if (mysterious || isMachineFull())
        startMachineProduction();
    updateZombieSprites();
    updateCapacityLabel(kind);
    // While a pump motion is still running, its closing callback makes this call instead.
    if (!pumpCycleRunning)
        tryToStartPumpAnimation();
    updateMachineHelper(helperType);
    return true;
}

void ZombieMachine::startMachineProduction()
{
    // Read before the call below so that a start can be told from a call on a batch already
    // running, which must not add to the player's total again.
    const bool idle = !record->producing;
    GameData::sharedData()->startMachineProduction(record);
    // A batch's products count toward the player's total once, when it starts.
    if (idle && record->producing)
        getProductAmount();
    updateProductAmountLabel();
    playSoundWithSoundName("menu_upgrade-1.aifc", 1.0f);
    startGuard = kStartGuardFrames;
    if (mysteriousIcon)
        mysteriousIcon->setVisible(false);
}

void ZombieMachine::machineProductionFinished()
{
    // Makes a repeated call harmless: a batch is closed and its figures removed once.
    if (!record->producing)
        return;
    GameData::sharedData()->machineProductionFinished(record);
    boosted = false;
    showNonBoostedGraphics();
    pumpTime = unboostedPumpTime;
    for (const auto& figure : allFigures)
        figure->removeFromParent();
    // Both sets of lists are emptied before updateZombieSprites runs, so neither keeps a figure
    // that has left the scene.
    for (auto& figures : kindFigures)
        figures.clear();
    allFigures.clear();
    updateZombieSprites();
    updateCapacityLabel(0);
    // With nothing producing, the next call returns at once, and the lowered flag lets the
    // following update ease the pump back to rest through resetPumpAnimation.
    pumpCycleRunning = false;
    tryToStartPumpAnimation();
    updateMachineHelper(helperType);
}

// Changes only this object's flag, colour and pump speed. What makes products due at once is
// record->boosted, which is not set here.
void ZombieMachine::enableBoost()
{
    boosted = true;
    updateCurrentColor();
    pumpTime = MachineInfo::pumpingSpeedWithId(machineId, record->productLevel, record->speedLevel, true);
}

void ZombieMachine::increaseProductReadyCount(int count)
{
    // machineValueA counts the products of the batch already released and is stored in one byte.
    // Without the clamp, 250 plus 10 would wrap round to 4.
    record->machineValueA = static_cast<uint8_t>(std::clamp(record->machineValueA + count, 0, 255));
}

// Although const, this may move the start stamp in the record. With a start of 1000 and a clock at
// 900, the start becomes 900 and the elapsed time 0.
double ZombieMachine::elapsedBatchTime() const
{
    const double now = TimerController::currentTimeStamp();
    if (record->productionStart > now && !record->boosted) {
        // A start stamp ahead of the clock (the clock was set back) would hold the batch for ever: the batch
        // counts from now instead.
        record->productionStart = now;
    }
    // A 300-second batch left alone for a day reads 300. The inner max keeps the upper bound from
    // dropping below the lower one, which std::clamp does not allow.
    return std::clamp(now - record->productionStart, 0.0, static_cast<double>(std::max(machineInfo->productionSeconds, 0)));
}

double ZombieMachine::elapsedBatchSeconds() const
{
    return std::trunc(elapsedBatchTime());
}

// Products of the running batch still to be released; 0 when idle.
int ZombieMachine::currentProductAmount() const
{
    return record->producing ? std::max(machineInfo->productAmount - record->machineValueA, 0) : 0;
}

// More than a getter: each call adds a whole batch to the player's saved total. Call it once per
// batch, as startMachineProduction does.
int ZombieMachine::getProductAmount()
{
    const auto data = GameData::sharedData();
    if (const auto& general = data->getGeneralInfo()) {
        general->totalProductsMade += machineInfo->productAmount;
        data->saveGeneralData();
    }
    return machineInfo->productAmount;
}

int ZombieMachine::unitPrice() const
{
    const auto product = ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(record->productType()), record->productLevel);
    return ProductsInfo::infoWithProductId(product)->price;
}

int ZombieMachine::getTotalPrice() const
{
    const ProductIds product = MachineInfo::productIdWithMachineId(machineId, record->productLevel);
    // Worth of a full batch, not of what is left. Rounding happens once, on the total: 5 products
    // at 2.5 would give 12.5 and so 13.
    return static_cast<int>(std::lround(static_cast<double>(machineInfo->productAmount) * ProductsInfo::infoWithProductId(product)->price));
}

int ZombieMachine::currentUpgradeStars() const { return record->productLevel; }
int ZombieMachine::maxUpgradeStars() const { return MachineInfo::infoWithMachineId(machineId)->maxProductLevel; }
int ZombieMachine::levelWhenCanBuild() const { return machineInfo->levelWhenCanBuild; }

engine::Vec2 ZombieMachine::getProductPosition() const
{
    return productHolder ? productHolder->getPosition() + engine::Vec2{0.0f, 80.0f} : engine::Vec2{0.0f, 225.0f};
}

void ZombieMachine::machineBought()
{
    updateCurrentMachineInfo();
    updateAppearance();
    updateMachineHelper(helperType);
}

void ZombieMachine::productUpgraded()
{
    // The design is renewed first, because the label and appearance updates after it are meant to
    // show the new level.
    updateCurrentMachineInfo();
    updateAppearance();
    updateCapacityLabel(0);
    updateProductAmountLabel();
    updateStars();
}

void ZombieMachine::playerLevelUpped() { updateAppearance(); }

void ZombieMachine::saveCurrentStateToFile(bool upload)
{
    GameData::sharedData()->saveMachineDataWithObject(record, upload);
}

// --- The pump ---

void ZombieMachine::tryToStartPumpAnimation()
{
    if (!record->producing)
        return;
    pumpCycleRunning = false;
    // Two tweens running together would both write pumpPhase, so a cycle under the same tag is
    // stopped first.
    stopActionByTag(kPumpTag);
    pumpCycleRunning = true;
    // Two strokes and two pauses of 0.1 add up to pumpTime: for 1.0 each stroke takes 0.4. Below
    // 0.2 the strokes shrink to nothing instead of going negative.
    const float half = std::max(pumpTime / 2.0f - 0.1f, 0.0f);
    // The first stroke starts at the current phase, so the pump does not jump. The closing
    // callback starts the next cycle, which reads pumpTime afresh; a boost given in mid-cycle thus
    // shows from the next one.
    auto* cycle = engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ActionTween::create(half, "_animationPhase", pumpPhase, 1.0f)),
        engine::DelayTime::create(0.1f),
        engine::EaseSineInOut::create(engine::ActionTween::create(half, "_animationPhase", 1.0f, 0.0f)),
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this] {
            pumpCycleRunning = false;
            tryToStartPumpAnimation();
        }),
        nullptr);
    cycle->setTag(kPumpTag);
    runAction(cycle);
}

void ZombieMachine::resetPumpAnimation()
{
    // Raised at once, or update would start another rest motion every frame. On an idle machine
    // the callback lowers it again and update repeats the motion.
    pumpCycleRunning = true;
    auto* rest = engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ActionTween::create(std::min(1.0f, pumpTime / 2.0f), "_animationPhase", pumpPhase, 0.0f)),
        engine::CallFunc::create([this] {
            pumpCycleRunning = false;
            tryToStartPumpAnimation();
        }),
        nullptr);
    rest->setTag(kPumpTag);
    runAction(rest);
}

void ZombieMachine::playSqueezeSounds()
{
    const auto pick = [](const char* suffix) {
        const double r = VorbelMathUtil::lrand48Unit();
        const int number = r < 0.25 ? 1 : r < 0.5 ? 2 : r < 0.75 ? 3 : 4;
        return QVUtils::sprintf("juice_squeeze_0%d-%s.aifc", number, suffix);
    };
    // Each sound fires once per crossing of 0.5 and is armed again only beyond a margin, here
    // below 0.45 and for the release above 0.55. A phase hovering around the middle therefore does
    // not repeat it.
    if (pressSoundArmed && pumpPhase > 0.5f) {
        pressSoundArmed = false;
        // Drawn in a statement of its own, since C++ does not fix the order in which arguments are
        // evaluated and the volume draws a random number too.
        const std::string name = pick("1");
        playSoundWithSoundName(name, 0.1f + 0.2f * static_cast<float>(VorbelMathUtil::lrand48Unit()));
    } else if (!pressSoundArmed && pumpPhase < 0.45f) {
        pressSoundArmed = true;
    }
    if (releaseSoundArmed && pumpPhase < 0.5f) {
        releaseSoundArmed = false;
        const std::string name = pick("2");
        playSoundWithSoundName(name, 0.25f + 0.1f * static_cast<float>(VorbelMathUtil::lrand48Unit()));
    } else if (!releaseSoundArmed && pumpPhase > 0.55f) {
        releaseSoundArmed = true;
    }
}

// --- The frame ---

void ZombieMachine::updateGlassTarget()
{
    const int n = machineInfo->productAmount;
    const double t = machineInfo->productionSeconds;
    const double elapsed = elapsedBatchSeconds();
    // Stays at 1, meaning due, when amount or time is zero, which also avoids dividing by zero.
    double ratio = 1.0;
    if (n > 0 && t > 0) {
        const double perProduct = t / n;
        // With 4 products in 120 seconds each takes 30. At 75 seconds with 1 released, 45 / 30 is
        // cut to 1 and the product is due; with 2 released, 15 / 30 fills the glass halfway.
        // Overdue products thus come out one after another.
        ratio = std::clamp((elapsed - perProduct * record->machineValueA) / perProduct, 0.0, 1.0);
    }
    // A boosted batch is due at once.
    if (record->boosted)
        ratio = 1.0;
    // Whole thousandths let releaseProductIfGlassFull test for exactly 1000.
    glassTarget = static_cast<int>(std::ceil(1000.0 * ratio));
}

void ZombieMachine::releaseProductIfGlassFull()
{
    if (glassLevel < kGlassFull)
        return;
    // Cuts off the overshoot of the filling motion and stops it, so the level holds at full during
    // the fade.
    glassLevel = kGlassFull;
    glassVelocity = 0.0f;
    if (glassTarget != 1000)
        return;
    fullFrames += 1;
    if (fullFrames == 1)
        showProductReadyAnimation();
    // Frame 1 gives 0.875 of 255, cut to 223, and frame 8 gives 0. The max covers frame 9, where
    // the term turns negative.
    const auto opacity = static_cast<uint8_t>(std::max(0.0f, 1.0f - fullFrames / 8.0f) * 255.0f);
    if (columnTop)
        columnTop->setOpacity(opacity);
    if (juiceColumn)
        juiceColumn->setOpacity(opacity);
    if (fullFrames < kFullFramesToRelease)
        return;
    fullFrames = 0;
    glassVelocity = 0.0f;
    glassLevel = 0.0f;
    // Keeps the emptied glass down until updateGlassTarget sets a new target at the next squeeze.
    glassTarget = 0;
    if (columnTop)
        columnTop->setOpacity(255);
    if (juiceColumn)
        juiceColumn->setOpacity(255);
    // Once every product of the batch is counted, no further event is sent.
    if (machineInfo->productAmount - record->machineValueA >= 1) {
        // The listener counts the release inside the dispatch; only then is the batch's end known.
        QVUtils::dispatchCustomEvent(kProductReadyEvent + std::to_string(machineId), this);
        if (record->machineValueA >= machineInfo->productAmount)
            machineProductionFinished();
    }
    updateProductAmountLabel();
}

void ZombieMachine::update(float)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (startGuard > 0.0f)
        startGuard -= ratio;
    if (boosted)
        updateCurrentColor();
    if (productReadyAnimationOn) {
        productReadyFramesLeft -= ratio;
        if (productReadyFramesLeft <= 0.0f)
            hideProductReadyAnimation();
    }
    if (!pumpCycleRunning)
        resetPumpAnimation();
    pumpPhase = std::clamp(pumpPhase, 0.0f, 1.0f);
    playSqueezeSounds();

    const bool holdsZombies = !allFigures.empty();
    // The target is renewed only when the first figure gives juice, so the glass rises in step
    // with the pump. tryExtractJuice stands last and is not called while the machine is empty or
    // idle.
    if (holdsZombies && record->producing && allFigures.front()->tryExtractJuice()) {
        updateGlassTarget();
        for (int i = 0; i < 3; ++i)
            addJuiceSplashToGlass();
        if (mysteriousInside)
            addMysteriousParticles();
    }
    // The presser travels from 124 at phase 0 down to 54 at phase 1; the bar and the figures below
    // follow the same value.
    const float presserY = 124.0f - 70.0f * pumpPhase;
    if (presser)
        presser->setPosition(0.0f, presserY);
    if (pumpBar && presser)
        pumpBar->setScaleY((pumpBar->getPositionY() - presserY) / 64.0f);
    for (const auto& figure : allFigures)
        figure->scaleToSqueezerPosition(presserY - 6.0f);

    const float goal = glassTarget / 1000.0f * kGlassFull;
    // A damped spring that carries over 0.7 of its speed. From an empty glass with the goal at
    // 10.2 the level goes 3.06, 7.34, then past 10.2 in the third frame, where the release step
    // caps it.
    glassVelocity = 0.3f * (goal - glassLevel) + 0.7f * glassVelocity;
    glassLevel = std::max(glassLevel + glassVelocity, 0.0f);
    // Runs before the column is drawn, so an overshoot is not shown and a released glass appears
    // empty in the same frame.
    releaseProductIfGlassFull();
    if (juiceColumn) {
        juiceColumn->setScaleY(glassLevel);
        if (columnTop)
            columnTop->setPositionY(juiceColumn->getPositionY() + juiceColumn->getContentSize().height * glassLevel);
    }
    updateCountdown();
    if (sizeTweenStarted)
        updateMachineSize();
}
