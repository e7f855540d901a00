/*
 * Runs a set of glow sprites as staggered, endless pulses, moving each between an idle pool and a
 * running loop. A start launches the first at once and leaves the rest to a timer, which ends
 * itself when it finds the pool empty. At the end of each pulse a sprite either repeats or, once a
 * stop was requested, returns to the pool. A new start is accepted only when all are back.
 */
#include "module/scenes/home/Plantflicker.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "module/util/QVAllocator.h"

namespace {

const char* const kTimerKey = "Plantflicker::TimerCallback";
constexpr float kRestScale = 0.8f;
constexpr float kHalfPulse = 0.8f;

} // namespace

std::shared_ptr<Plantflicker> Plantflicker::create()
{
    return qv_engine_allocator<Plantflicker>::allocWith([](Plantflicker& glow) { return glow.init(); });
}

Plantflicker::~Plantflicker()
{
    // The timer's callback captures this object, so it must be gone before the object is.
    engine::Director::instance().getScheduler()->unschedule(kTimerKey, this);
}

bool Plantflicker::init()
{
    if (!engine::Node::init())
        return false;
    for (int i = 0; i < kGlowCount; ++i) {
        engine::Scale9Sprite* glow = engine::Scale9Sprite::createWithSpriteFrameName("fbScale9Spriteyou.png", engine::Rect(32, 32, 32, 32));
        if (!glow)
            continue;
        glow->setContentSize({800.0f, 400.0f});
        glow->setPosition({0.0f, 0.0f});
        glow->setAnchorPoint({0.5f, 0.5f});
        addChild(glow, 999);
        glow->setScale(kRestScale);
        glow->setVisible(false);
        glow->setOpacity(0);
        pool.push_back(glow);
        glows.push_back(glow);
    }
    stopRequested = false;
    return true;
}

void Plantflicker::fstarAction()
{
    if (static_cast<int>(pool.size()) != static_cast<int>(glows.size()) || glows.empty())
        return;
    stopRequested = false;
    // Launches one sprite now; the timer brings the others at 0.4, 0.8 and 1.2 s.
    TimerCallback(0.0f);
    engine::Director::instance().getScheduler()->schedule([this](float dt) { TimerCallback(dt); }, this, kLaunchInterval,
                                                          engine::kRepeatForever, 0.0f, false, kTimerKey);
}

void Plantflicker::TimerCallback(float)
{
    if (pool.empty()) {
        engine::Director::instance().getScheduler()->unschedule(kTimerKey, this);
        return;
    }
    using namespace engine;
    Scale9Sprite* glow = pool.front();
    pool.erase(pool.begin());
    glow->setVisible(true);
    // Fading in and out takes 0.8 s each, matching the 1.6 s growth to 1.2.
    auto* pulse = Spawn::create(Sequence::create(FadeIn::create(kHalfPulse), FadeOut::create(kHalfPulse)), ScaleTo::create(2 * kHalfPulse, 1.2f));
    glow->runAction(RepeatForever::create(
        Sequence::create(EaseSineIn::create(pulse), CallFuncN::create([this](Node* node) { MoveFinished(node); }))));
}

void Plantflicker::MoveFinished(engine::Node* node)
{
    auto* glow = static_cast<engine::Scale9Sprite*>(node);
    // The next pulse has to grow from 0.8 again.
    glow->setScale(kRestScale);
    if (!stopRequested)
        return;
    glow->stopAllActions();
    glow->setVisible(false);
    glow->setOpacity(0);
    pool.push_back(glow);
}
