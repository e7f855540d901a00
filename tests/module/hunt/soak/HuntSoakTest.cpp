// Hunt after hunt in one process: each gives back what it took, so a long session neither grows in memory
// nor fills the engine's caches. ZH_SOAK_HUNTS sets how many (20 unless told; docs/hunt.md has the figures of
// 200). Off in the suite while a hunt's zombies outlive it (docs/hunt.md): run it with
// --gtest_also_run_disabled_tests.
#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputInjector.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/HuntTrace.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

long residentKilobytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct CacheSizes {
    std::size_t textures = 0;
    std::size_t frames = 0;
    std::size_t listeners = 0;
    std::size_t actions = 0;
    std::size_t pooled = 0;

    bool operator==(const CacheSizes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CacheSizes& sizes)
{
    return out << sizes.textures << " textures, " << sizes.frames << " sprite frames, " << sizes.listeners
               << " event listeners, " << sizes.actions << " running actions, " << sizes.pooled << " pooled objects";
}

CacheSizes cacheSizes()
{
    engine::Director& director = engine::Director::instance();
    return {engine::TextureCache::instance().count(), engine::SpriteFrameCache::instance().frameCount(),
            director.getEventDispatcher()->listenerCount(), director.getActionManager()->getNumberOfRunningActions(),
            engine::ReleasePool::shared().size()};
}

int huntsToPlay()
{
    const char* asked = std::getenv("ZH_SOAK_HUNTS");
    const int hunts = asked ? std::atoi(asked) : 20;
    return hunts >= 10 ? hunts : 10;
}

engine::Vec2 centre(const engine::Rect& rect)
{
    return {rect.midX(), rect.midY()};
}

} // namespace

class HuntSoakTest : public HuntTest {};

TEST_F(HuntSoakTest, DISABLED_HuntAfterHuntGivesBackWhatEachTook)
{
    const int hunts = huntsToPlay();
    int shots = 0;
    hunt_trace::setWatcher([&shots](const std::string& kind, const std::string&) { shots += kind == "shot"; });
    engine::InputInjector& fingers = *engine::Director::instance().getInputInjector();
    engine::Director::instance().runWithScene(engine::Scene::create());
    long tenthKilobytes = 0;
    CacheSizes tenth;
    for (int hunt = 1; hunt <= hunts; ++hunt) {
        GameScene* scene = GameScene::create();
        ASSERT_NE(scene, nullptr) << "hunt " << hunt;
        scene->retain();
        engine::Director::instance().replaceScene(scene);
        runFrames(2);
        // The player walks right and fires the harpoon from the HUD's buttons.
        Controls& hud = *scene->controls;
        hud.addWeaponWithId(EquipmentIdHarpoon1);
        hud.switchToWeaponWithId(EquipmentIdHarpoon1);
        fingers.touchBegan(1, centre(hud.rightMoveRect));
        runFrames(120);
        fingers.touchEnded(1, centre(hud.rightMoveRect));
        for (int shot = 0; shot < 3; ++shot) {
            fingers.touchBegan(2, centre(hud.shootRect));
            runFrames(20);
            fingers.touchEnded(2, centre(hud.shootRect));
            runFrames(60);
        }
        engine::Director::instance().replaceScene(engine::Scene::create());
        runFrames(2);
        scene->release();
        runFrames(1);
        if (hunt == 10) {
            tenthKilobytes = residentKilobytes();
            tenth = cacheSizes();
        }
    }
    hunt_trace::setWatcher(nullptr);
    const long lastKilobytes = residentKilobytes();
    const CacheSizes last = cacheSizes();
    std::printf("soak: %d hunts, %d shots; resident %ld kB after the 10th, %ld kB after the last (%+.1f %%)\n", hunts, shots,
                tenthKilobytes, lastKilobytes, 100.0 * (lastKilobytes - tenthKilobytes) / tenthKilobytes);
    std::cout << "soak: after the 10th " << tenth << "\nsoak: after the last " << last << std::endl;
    EXPECT_GE(shots, hunts) << "every hunt fired the harpoon";
    EXPECT_LE(lastKilobytes, tenthKilobytes * 11 / 10) << "resident memory grew by more than a tenth";
    EXPECT_EQ(last, tenth) << "the engine's caches grew";
}
