// The surface of the factory: customer cars driving up to the counter and away, waiting customers that honk
// while the factory idles, and the fireworks over the mountains.

#include "module/scenes/factory/KioskScene.h"

#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/KioskVehicle.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

namespace {

float unit() { return static_cast<float>(VorbelMathUtil::lrand48Unit()); }

} // namespace

// Sends the front car through its whole visit as one chained action: drive to the counter, pause,
// sell, drive off to the left, remove itself. The car leaves the queue at once and finishes the
// chain on its own, so later queue moves no longer reach it. Does nothing when no car waits.
void KioskScene::driveFirstCarToKiosk()
{
    if (cars.empty())
        return;
    // The drive-up sound fades as the view scrolls down: volume 0.75 at ratio 0, 0.375 at 0.5, and
    // no sound from 1 on.
    const float ratio = currentSnapRatio();
    if (ratio < 1.0f)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("kiosk_customer_move_01.aifc", (1.0f - ratio) * 0.75f);
    // Set when the car starts, not when it arrives; the sale comes 1.7 s later, after the 1.2 s
    // drive and the 0.5 s stop.
    carAtKiosk = true;
    std::shared_ptr<KioskVehicle> car = cars.front();
    const float counterX = kioskGraphics ? kioskGraphics->getPositionX() : 52.0f;
    // A queue move from tweenCarsToRightPosition may still be running and would pull against the
    // drive to the counter.
    car->stopAllActions();
    car->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(1.2f, {counterX + 80.0f, car->getPositionY()})),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { sellCurrentProductsToCustomer(false); }),
        engine::EaseSineInOut::create(engine::MoveTo::create(4.0f, {-2000.0f, car->getPositionY()})), engine::RemoveSelf::create(),
        nullptr));
    // The erase must come before the queue is lined up: tweenCarsToRightPosition stops the actions
    // of each car in the list, which would cancel this car's sale and its removal.
    cars.erase(cars.begin());
    createCars();
    tweenCarsToRightPosition();
}

void KioskScene::tweenCarsToRightPosition()
{
    // A car's index is its place in the queue. With the header's default values the third car
    // (index 2) waits 0.4 s, then rolls to x = 280 + 2 * 150 = 580, so the cars start one after
    // another.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const auto& car = cars[i];
        car->stopAllActions();
        const engine::Vec2 place{carQueueX + static_cast<float>(i) * carSpacing, carQueueY};
        car->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * static_cast<float>(i)),
                                                engine::EaseSineInOut::create(engine::MoveTo::create(1.4f, place)), nullptr));
    }
}

// One running machine is enough for false; with no machines the answer is true.
bool KioskScene::allMachinesStoppedProduction() const
{
    for (const auto& machine : machines)
        if (machine->isMachineRunning())
            return false;
    return true;
}

void KioskScene::customersHonkCheck()
{
    // The next check is booked before the test below, so a busy factory skips one honk and does
    // not end the chain.
    scheduleOnce([this](float) { customersHonkCheck(); }, 20.0f + 10.0f * unit(), "customersHonkCheck");
    // Customers honk only when nothing is being made, nothing lies on the counter and nothing is
    // still on its way through the pipes.
    if (!allMachinesStoppedProduction() || !productsOnCounter.empty() || !productsInPipes.empty())
        return;
    const float ratio = currentSnapRatio();
    const float loudness = 0.1f + 0.4f * unit();
    // The two branches meet at ratio 1, so the honk does not jump in volume there. A loudness of
    // 0.4 gives 0.4 at ratio 0, 0.23 at 0.5 and 0.06 from 1 on.
    const float volume = ratio < 1.0f ? loudness * (1.0f - 0.85f * ratio) : loudness * 0.15f;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(lrand48() % 2 == 0 ? "vehicle_honk_03.aifc" : "vehicle_honk_01.aifc", volume);
}

void KioskScene::startFireworks()
{
    if (!skyLayer || !(fireworks = QVUtils::createSprite("fireworks_1.png", {0.0f, 300.0f})))
        return;
    fireworks->setColor({255, 5, 0});
    fireworks->setVisible(false);
    skyLayer->addChild(fireworks.get(), 8);
    // The callback is an action of the sprite itself and gets the plain pointer; the fireworks
    // member holds the sprite meanwhile.
    engine::Node* node = fireworks.get();
    fireworks->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                  engine::CallFunc::create([this, node] { FireworksFreeFinished(node); }), nullptr));
}

// Runs one burst at a new place and colour, then books itself again as the last step of the
// action, so the fireworks repeat for as long as the sprite runs its actions. x falls in -300 to
// 300 and y in 350 to 480.
void KioskScene::FireworksFreeFinished(engine::Node* node)
{
    static const engine::Color3B kColours[] = {{255, 5, 0}, {255, 178, 91}, {91, 254, 241}, {155, 108, 61}};
    const auto x = static_cast<float>(lrand48() % 601 - 300);
    const auto y = static_cast<float>(lrand48() % 131 + 350);
    node->setPosition(x, y);
    node->setColor(kColours[engine::randomInt(0, 3)]);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 9; ++i)
        if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(QVUtils::sprintf("fireworks_%d.png", i)))
            frames.push_back(frame);
    // Stands in for the animation when no frame is found. It lasts as long as the full one, nine
    // frames of 0.1 s, so the rhythm stays the same.
    engine::FiniteTimeAction* burst = engine::DelayTime::create(0.9f);
    if (!frames.empty())
        if (auto* animation = engine::Animation::createWithSpriteFrames(frames, 0.1f)) {
            animation->setRestoreOriginalFrame(true);
            burst = engine::Animate::create(animation);
        }
    const float pause = static_cast<float>(lrand48() % 4 + 1);
    node->runAction(engine::Sequence::create(engine::Show::create(), burst, engine::Hide::create(), engine::DelayTime::create(pause),
                                             engine::CallFunc::create([this, node] { FireworksFreeFinished(node); }), nullptr));
}
