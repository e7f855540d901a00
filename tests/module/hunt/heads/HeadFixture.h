#pragma once
// Heads for tests: placeholder art, a running scene to hold them (their actions run only on stage), records
// by template, the picture a sprite shows, and the next `lrand48` draw fixed to a chosen value.

#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/ZombieHead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace heads_test {

/// The next `lrand48()` returns `value` (0 to 2^31 - 1): the generator's state is set to the one before it.
inline void forceNextDraw(long value)
{
    constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    constexpr uint64_t a = 0x5DEECE66DULL;
    constexpr uint64_t c = 0xBULL;
    uint64_t inverse = a; // Newton's iteration: each step doubles the correct low bits
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - a * inverse;
    const uint64_t next = static_cast<uint64_t>(value) << 17;
    const uint64_t state = ((next - c) * inverse) & kMask;
    unsigned short seed[3] = {static_cast<unsigned short>(state), static_cast<unsigned short>(state >> 16),
                              static_cast<unsigned short>(state >> 32)};
    seed48(seed);
}

/// The draw below 0.5 and the draw at 0.5.
constexpr long kDrawLow = 0;
constexpr long kDrawHalf = 1L << 30;

/// The frame name a sprite shows; empty for a sprite without a frame.
inline std::string pictureOf(const engine::Sprite* sprite)
{
    if (!sprite || !sprite->getSpriteFrame())
        return "";
    return sprite->getSpriteFrame()->getName();
}
inline std::string pictureOf(const std::shared_ptr<engine::Sprite>& sprite)
{
    return pictureOf(sprite.get());
}

inline std::shared_ptr<ZombieInfoForGameplay> recordFor(int actorTemplate, int armorType = 0, bool mask = false)
{
    auto record = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(actorTemplate));
    record->actorTemplate = static_cast<ActorTemplates>(actorTemplate);
    record->updateArmor(static_cast<ArmorTypes>(armorType));
    record->updateHalloweenMask(mask);
    return record;
}

class HeadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().setEnabled(true);
        _scene = engine::Scene::create();
        engine::Director::instance().runWithScene(_scene);
        srand48(7);
    }
    void TearDown() override
    {
        engine::PlaceholderAssets::instance().setEnabled(true);
        engine::Director::instance().reset();
    }

    std::shared_ptr<ZombieHead> head(int actorTemplate, int armorType = 0, bool mask = false, bool peaking = false)
    {
        return ZombieHead::createWithZombieInfo(recordFor(actorTemplate, armorType, mask), peaking);
    }
    /// A head on the running scene, so its expressions and animations run.
    std::shared_ptr<ZombieHead> headOnStage(int actorTemplate, int armorType = 0)
    {
        std::shared_ptr<ZombieHead> made = head(actorTemplate, armorType);
        _scene->addChild(made.get());
        return made;
    }
    static void runSeconds(float seconds)
    {
        engine::Director::instance().stepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
    }

    engine::Scene* _scene = nullptr;
};

} // namespace heads_test
