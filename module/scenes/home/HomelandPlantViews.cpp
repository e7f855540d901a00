// What every plant view shares: building the plant node, the title and level label, ready-output bubbles,
// the gather flight, the worker figures and leaving.

#include "module/scenes/home/HomelandPlantViews.h"

#include <algorithm>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/home/PlantZombie.h"
#include "module/scenes/home/Plantflicker.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr float kBubbleSpacing = 80.0f;
constexpr float kFigureStartX = -300.0f;
constexpr float kFigureSpacing = 60.0f;

// Gives a borrowed pointer to the plant's data record, or null when there is no home data yet or
// the number is outside the plant list. Callers have to test for null.
FactoryDataObject* plantRecord(int32_t kind)
{
    const auto home = GameData::sharedData()->getHomeData();
    if (!home || kind < 0 || static_cast<std::size_t>(kind) >= home->plants.size())
        return nullptr;
    return home->plants[static_cast<std::size_t>(kind)].get();
}

} // namespace

std::string HomelandPlantViewBase::levelText(int level)
{
    // The number follows the localized text directly, so any space between them must come with the
    // text.
    return TextManager::sharedManager()->localizedStringForKey("TEXT_LEVEL_TEXT") + std::to_string(level);
}

// The order matters. What belonged to the former node is forgotten first; with the label empty,
// addImgForLvUp doesn't write to the old one. The glow must exist before showStoredOutput, because
// couldGatherRes starts it only if it is there.
std::shared_ptr<engine::Node> HomelandPlantViewBase::CreatePlantHomeWithLv(int level)
{
    plantNode = qv_adopt(engine::Node::create());
    levelLabel.reset();
    bubbles.clear();
    resetPictureState();
    addImgForLvUp(level);
    addGlow();
    showStoredOutput();
    showWorkers();
    addTitleAndLabel(level);
    return plantNode;
}

void HomelandPlantViewBase::addImgForLvUp(int level)
{
    // Empty during a first build, where addTitleAndLabel creates the label afterwards with the
    // right level.
    if (levelLabel)
        levelLabel->updateText(levelText(level));
    buildLevelPictures(level);
}

void HomelandPlantViewBase::addGlow()
{
    glow = Plantflicker::create();
    if (glow && plantNode)
        plantNode->addChild(glow.get(), 1000);
}

// Collects the stored zombies assigned to this plant. Their order in the stored list decides their
// places in the row, and an empty result removes the figures still standing.
void HomelandPlantViewBase::showWorkers()
{
    std::vector<StoredZombiePtr> workers;
    for (const auto& zombie : GameData::sharedData()->getStoredZombies()) {
        if (zombie && zombie->plant == plantKind)
            workers.push_back(zombie);
    }
    updetleZombiePlant(workers);
}

void HomelandPlantViewBase::addTitleAndLabel(int level)
{
    if (!plantNode)
        return;
    if (auto title = QVUtils::createSprite(titleFrame, titlePosition(), 0.8f))
        plantNode->addChild(title.get(), 100);
    levelLabel = TextContainer::create(levelText(level), 3, 0.55f, false);
    if (levelLabel) {
        levelLabel->setPosition(labelPosition());
        // Anchored at its lower left corner, so a longer text grows to the right and its start
        // stays in place.
        levelLabel->setAnchorPoint({0.0f, 0.0f});
        plantNode->addChild(levelLabel.get(), 100);
    }
}

// Recounts the total over all ready slots but adds bubbles only from slot `from` on, behind those
// already shown. With three ready slots of 50, 0 and 70 and `from` 1, readyAmount becomes 120 and
// one bubble of 70 is added. Passing 0 while bubbles are up would show them twice, so clear the
// list first.
void HomelandPlantViewBase::couldGatherRes(int32_t from)
{
    const FactoryDataObject* record = plantRecord(plantKind);
    readyAmount = 0;
    if (record) {
        const std::size_t count = std::min<std::size_t>(record->readyCount, record->readyAmount.size());
        for (std::size_t i = 0; i < count; ++i)
            readyAmount += std::max(0, record->readyAmount[i]);
    }
    // Tested only after the count, so readyAmount is right even while the plant has no node.
    if (!plantNode || !record)
        return;
    const std::size_t count = std::min<std::size_t>(record->readyCount, record->readyAmount.size());
    // The clamp comes before the cast: a negative `from` would turn into a huge unsigned number
    // and skip every slot.
    for (std::size_t slot = static_cast<std::size_t>(std::max(0, from)); slot < count; ++slot) {
        const int32_t amount = record->readyAmount[slot];
        if (amount <= 0)
            continue;
        auto bubble = KioskCashAnimation::createWithCashAmount(amount, plantKind);
        if (!bubble)
            continue;
        plantNode->addChild(bubble.get(), 1000);
        bubble->setTag(kBubbleTag);
        bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.6f, 1.2f)),
                                                                                 engine::EaseSineOut::create(engine::ScaleTo::create(1.2f, 1.0f)))));
        bubbles.push_back({bubble});
    }
    // The row is centred on its full count, so the older bubbles have to move too when new ones
    // join.
    layOutRow(kBubbleSpacing);
    if (!bubbles.empty() && glow)
        glow->fstarAction();
}

void HomelandPlantViewBase::layOutRow(float spacing)
{
    const auto n = static_cast<int>(bubbles.size());
    // Centres the row on x = 0. Three bubbles at spacing 80 stand at -80, 0 and 80; four start at
    // -160 + 40 = -120 and stand at -120, -40, 40 and 120.
    float x = -static_cast<float>(n / 2) * spacing + (n % 2 == 0 ? spacing / 2 : 0.0f);
    for (const Bubble& bubble : bubbles) {
        bubble.node->setPositionX(x);
        x += spacing;
    }
}

// The same amount for each bubble, taken from the record and not from the bubble; 0 without a
// record.
int32_t HomelandPlantViewBase::flightAmountOf(const Bubble&) const
{
    const FactoryDataObject* record = plantRecord(plantKind);
    return record ? record->cycleYield : 0;
}

engine::Vec2 HomelandPlantViewBase::flightTarget() const
{
    if (!counter || !plantNode)
        return {0.0f, 0.0f};
    engine::Vec2 world;
    switch (plantKind) {
    case 0: world = counter->PowerPosition(); break;
    case 1: world = counter->SmeltingPosition(); break;
    case 2: world = counter->LaboratoryPosition(); break;
    case 3: world = counter->WaterPosition(); break;
    default: world = counter->cashPosition(); break;
    }
    // The counter reports world positions, while the bubbles move in the plant node's space.
    return plantNode->convertToNodeSpace(world);
}

void HomelandPlantViewBase::queueOnCounter(int32_t amount, float delay) const
{
    if (!counter)
        return;
    switch (plantKind) {
    case 0: counter->addPower(amount, 0.5f, delay); break;
    case 1: counter->addSmelting(amount, 0.5f, delay); break;
    case 2: counter->addLaboratory(amount, 0.5f, delay); break;
    case 3: counter->addWater(amount, 0.5f, delay); break;
    // Plant 4 flies to the cash icon but has no amount to queue here.
    default: break;
    }
}

// Sends the bubbles off one after another, 0.1 s apart, and queues each amount on the counter as
// it goes. The bubbles remove themselves on arrival; the restart of production is timed on the
// plant node, independent of them.
void HomelandPlantViewBase::cGatherOver(int32_t)
{
    readyAmount = 0;
    if (!plantNode)
        return;
    using namespace engine;
    if (glow)
        glow->fstopAction();
    const Vec2 target = flightTarget();
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        Node* bubble = bubbles[i].node.get();
        const float y = bubble->getPositionY();
        // The delay matches the landing: bubble i waits 0.1 * i and flies for 1 s. The third one
        // (i = 2) lands after 1.2 s, and its amount starts counting then.
        queueOnCounter(flightAmountOf(bubbles[i]), 1.0f + 0.1f * static_cast<float>(i));
        BezierConfig curve;
        curve.endPosition = target;
        curve.controlPoint_1 = {target.x - 50.0f, y};
        curve.controlPoint_2 = {target.x, y + 20.0f};
        bubble->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)),
                                           EaseSineIn::create(BezierTo::create(1.0f, curve)), RemoveSelf::create()));
    }
    // The bubbles still fly as children of the plant node; the list is emptied so that the next
    // couldGatherRes starts a new row.
    bubbles.clear();
    const int32_t kind = plantKind;
    // Up to eleven bubbles have landed when the 2 s are over. The callbacks capture the plant
    // number by value and so don't depend on this view.
    plantNode->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([kind] {
                                              GameData::sharedData()->StartProduction(kind, false);
                                              GameData::sharedData()->callHomeRefresh(0);
                                          }),
                                          DelayTime::create(1.0f),
                                          CallFunc::create([kind] { GameData::sharedData()->setcanSpeedUp(kind); })));
}

// Takes the old figures aside and moves those still wanted back into the map under their serial
// number. What is left over belongs to workers no longer in the list and is removed at the end.
void HomelandPlantViewBase::updetleZombiePlant(const std::vector<StoredZombiePtr>& workers)
{
    workerCount = static_cast<int32_t>(workers.size());
    std::map<int32_t, std::shared_ptr<PlantZombie>> previous;
    previous.swap(figures);
    float x = kFigureStartX;
    for (const auto& worker : workers) {
        if (!worker)
            continue;
        auto found = previous.find(worker->serial);
        if (found != previous.end()) {
            found->second->setPosition({x, kFigureY});
            figures[worker->serial] = found->second;
            previous.erase(found);
        } else if (plantNode) {
            if (auto figure = PlantZombie::createZombieID(worker->zombieId)) {
                plantNode->addChild(figure.get(), kFigureZ);
                figure->setPosition({x, kFigureY});
                figure->setTag(worker->serial);
                figures[worker->serial] = figure;
            }
        }
        // Advances even if no figure could be made, which leaves a gap, but not for an empty list
        // entry. The third worker stands at -300 + 2 * 60 = -180.
        x += kFigureSpacing;
    }
    for (auto& [serial, figure] : previous)
        figure->removeFromParentAndCleanup(true);
}

// Drops the view's own references but doesn't detach the node from its parent. It makes the same
// two production calls that cGatherOver puts on a timer, here at once.
void HomelandPlantViewBase::leftsence()
{
    figures.clear();
    plantNode.reset();
    levelLabel.reset();
    counter.reset();
    if (glow)
        glow->pool.clear();
    glow.reset();
    bubbles.clear();
    resetPictureState();
    GameData::sharedData()->setcanSpeedUp(plantKind);
    // The arsenal never starts a cycle by itself: it waits for a product and workers.
    GameData::sharedData()->StartProduction(plantKind, plantKind == 4);
}

engine::Node* HomelandPlantViewBase::ensurePiece(engine::Node* parent, const PlantPiece& piece)
{
    if (!parent)
        return nullptr;
    // An existing piece is returned as it is: position, scale and visibility are not applied
    // again, so a hidden piece stays hidden.
    if (engine::Node* existing = parent->getChildByName(piece.name))
        return existing;
    auto sprite = QVUtils::createSprite(piece.frame, piece.position, 1.0f, piece.anchor);
    if (!sprite)
        return nullptr;
    sprite->setScaleX(piece.scaleX);
    sprite->setScaleY(piece.scaleY);
    sprite->setRotation(piece.rotation);
    if (piece.flipped)
        sprite->setFlippedX(true);
    sprite->setName(piece.name);
    parent->addChild(sprite.get(), piece.z);
    // The local pointer ends here, so the caller's pointer is good only as long as the parent
    // keeps the piece.
    return sprite.get();
}

void HomelandPlantViewBase::hidePiece(engine::Node* parent, const char* name)
{
    // Hidden and not removed, because the name must still be found: otherwise the next ensurePiece
    // would create the outgrown piece again.
    if (engine::Node* piece = parent ? parent->getChildByName(name) : nullptr)
        piece->setVisible(false);
}

std::shared_ptr<engine::ParticleSystem> HomelandPlantViewBase::createEmitter(const std::string& file)
{
    auto emitter = qv_adopt(engine::ParticleSystem::create(file));
    // Grouped particles move along with their emitter, which matters for emitters that are
    // themselves moved, such as the bobbing ones of the laboratory.
    if (emitter)
        emitter->setPositionType(engine::ParticlePositionType::GROUPED);
    return emitter;
}

// The format takes one integer, and both ends count: 0 to 9 at 1 s gives a loop of 10 s. Missing
// frames are left out and shorten the loop; if none is found, the sprite keeps its still picture.
void HomelandPlantViewBase::runFrameLoop(engine::Sprite* sprite, const char* format, int first, int last, float secondsPerFrame)
{
    if (!sprite)
        return;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(QVUtils::sprintf(format, i)))
            frames.push_back(frame);
    }
    if (frames.empty())
        return;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, secondsPerFrame);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// The numbers match the plantKind each view passes to its base. Asking for a view creates it on
// first use; it belongs to its class, so the caller must not delete it.
HomelandPlantViewBase* plantViewOf(int32_t plant)
{
    switch (plant) {
    case 0: return Homeland_PowerPlant::Instance();
    case 1: return Homeland_SmelterPlant::Instance();
    case 2: return Homeland_LaboratoryPlant::Instance();
    case 3: return Homeland_waterPlant::Instance();
    case 4: return Homeland_WeaponsPlant::Instance();
    default: return nullptr;
    }
}
