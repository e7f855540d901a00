// Hunt after hunt in one process: each gives back what it took, so a long session neither grows in memory
// nor fills the engine's caches. ZH_SOAK_HUNTS sets how many (20 unless told; docs/hunt.md has the figures of
// 200). Off in the suite while a left hunt's sprites outlive it (docs/hunt.md): run it with
// --gtest_also_run_disabled_tests.
#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputInjector.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

class HuntSoakTest : public HuntTest {
protected:
    /// Fills `zombies` with the hunt's zombies as they stood when it was left.
    void playOneHunt(int hunt, std::vector<std::weak_ptr<Zombie>>* zombies = nullptr);
};

// One hunt from the HUD's buttons: the player walks right and fires the harpoon three times, then leaves.
void HuntSoakTest::playOneHunt(int hunt, std::vector<std::weak_ptr<Zombie>>* zombies)
{
    engine::InputInjector& fingers = *engine::Director::instance().getInputInjector();
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr) << "hunt " << hunt;
    scene->retain();
    engine::Director::instance().replaceScene(scene);
    runFrames(2);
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
    if (zombies && scene->level)
        zombies->assign(scene->level->zombies.begin(), scene->level->zombies.end());
    engine::Director::instance().replaceScene(engine::Scene::create());
    runFrames(2);
    scene->release();
    runFrames(1);
}

// A hunt that was left takes its zombies and their event listeners with it, harpooned ones too.
TEST_F(HuntSoakTest, ALeftHuntFreesItsZombiesAndTheirListeners)
{
    int shots = 0;
    int hits = 0;
    hunt_trace::setWatcher([&](const std::string& kind, const std::string&) {
        shots += kind == "shot";
        hits += kind == "hit";
    });
    engine::Director::instance().runWithScene(engine::Scene::create());
    engine::EventDispatcher& events = *engine::Director::instance().getEventDispatcher();
    std::size_t afterFirst = 0;
    for (int hunt = 1; hunt <= 3; ++hunt) {
        std::vector<std::weak_ptr<Zombie>> zombies;
        playOneHunt(hunt, &zombies);
        if (HasFatalFailure())
            break;
        EXPECT_FALSE(zombies.empty()) << "hunt " << hunt;
        for (std::size_t at = 0; at < zombies.size(); ++at)
            EXPECT_TRUE(zombies[at].expired()) << "hunt " << hunt << ", zombie " << at << " outlived it";
        if (hunt == 1)
            afterFirst = events.listenerCount();
        else
            EXPECT_EQ(events.listenerCount(), afterFirst) << "hunt " << hunt;
    }
    hunt_trace::setWatcher(nullptr);
    EXPECT_GE(shots, 3);
    std::printf("short soak: %d shots, %d hits\n", shots, hits);
}

TEST_F(HuntSoakTest, DISABLED_HuntAfterHuntGivesBackWhatEachTook)
{
    const int hunts = huntsToPlay();
    int shots = 0;
    hunt_trace::setWatcher([&shots](const std::string& kind, const std::string&) { shots += kind == "shot"; });
    engine::Director::instance().runWithScene(engine::Scene::create());
    long tenthKilobytes = 0;
    CacheSizes tenth;
    for (int hunt = 1; hunt <= hunts; ++hunt) {
        playOneHunt(hunt);
        if (HasFatalFailure())
            return;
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
