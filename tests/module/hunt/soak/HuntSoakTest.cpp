// Hunt after hunt in one process: each gives back what it took, so a long session neither grows in memory
// nor fills the engine's caches. ZH_SOAK_HUNTS sets how many (200 unless told, some seconds without the
// sanitizers; 14 under them to keep the suite fast; docs/hunt.md has the figures of 200 in both). Under AddressSanitizer resident memory mostly holds
// its quarantine of freed blocks, so there the bound is on the bytes still allocated instead.
#include "engine/actions/ActionManager.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/BitmapFont.h"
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

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of live heap bytes (its interface header is not installed here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define ZH_SOAK_UNDER_ASAN 1
#endif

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

/// The memory the soak bounds: resident, or the heap still allocated where the sanitizer's quarantine
/// would hide a leak in the resident size and show growth where there is none.
long measuredKilobytes()
{
#if defined(ZH_SOAK_UNDER_ASAN)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return residentKilobytes();
#endif
}

const char* const kMeasured =
#if defined(ZH_SOAK_UNDER_ASAN)
    "allocated heap";
#else
    "resident memory";
#endif

/// Engine objects alive, less the frames the cache makes up once per name (a later hunt may ask a new name).
std::size_t liveEngineObjects()
{
    return engine::Ref::liveCount() - engine::SpriteFrameCache::instance().placeholderCount();
}

/// The last notice of a failed server request (its text and label) stays held until the next notice, so
/// one hunt may end with it and the next without; a hunt kept alive leaves hundreds.
constexpr std::size_t kHeldNotice = 2;

struct CacheSizes {
    std::size_t textures = 0;
    std::size_t frames = 0;
    // Without the atlases every frame a hunt shows is made up: this is the frame cache a hunt fills.
    std::size_t placeholderFrames = 0;
    std::size_t fonts = 0;
    std::size_t listeners = 0;
    std::size_t actions = 0;
    std::size_t pooled = 0;

    bool operator==(const CacheSizes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CacheSizes& sizes)
{
    return out << sizes.textures << " textures, " << sizes.frames << " sprite frames, " << sizes.placeholderFrames
               << " made-up frames, " << sizes.fonts << " fonts, " << sizes.listeners
               << " event listeners, " << sizes.actions << " running actions, " << sizes.pooled << " pooled objects";
}

CacheSizes cacheSizes()
{
    engine::Director& director = engine::Director::instance();
    const engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    return {engine::TextureCache::instance().count(), frames.frameCount(), frames.placeholderCount(),
            engine::BitmapFont::cacheSize(), director.getEventDispatcher()->listenerCount(),
            director.getActionManager()->getNumberOfRunningActions(), engine::ReleasePool::shared().size()};
}

int huntsToPlay()
{
    const char* asked = std::getenv("ZH_SOAK_HUNTS");
#if defined(ZH_SOAK_UNDER_ASAN)
    const int usual = 14;
#else
    const int usual = 200;
#endif
    const int hunts = asked ? std::atoi(asked) : usual;
    return hunts >= 10 ? hunts : 10;
}

engine::Vec2 centre(const engine::Rect& rect)
{
    return {rect.midX(), rect.midY()};
}

} // namespace

class HuntSoakTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        // The HUD's number fonts, so the font cache is one the soak watches too.
        engine::FileUtils::instance().setSearchPaths({std::string(ZH_SOURCE_DIR) + "/assets/placeholder"});
    }
    void TearDown() override
    {
        HuntTest::TearDown();
        engine::FileUtils::instance().setSearchPaths({});
    }
    /// Fills `zombies` with the hunt's zombies as they stood when it was left.
    void playOneHunt(int hunt, std::vector<std::weak_ptr<Zombie>>* zombies = nullptr);
};

// One hunt from the HUD's buttons: the player walks right and fires the harpoon three times, then leaves.
void HuntSoakTest::playOneHunt(int hunt, std::vector<std::weak_ptr<Zombie>>* zombies)
{
    // Every hunt draws alike, so it asks the frame cache for the same names as the one before: a name the
    // cache makes up for a later hunt only is growth the soak would have to excuse.
    srand48(1);
    engine::setRandomSeed(1);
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
    // Nothing is counted while the hunt's requests to the server are in flight, whatever the thread's timing,
    // nor while the notice a failed one puts up is showing (a toast goes after five seconds).
    engine::HttpClient::instance().waitUntilAnswered(10000);
    runFrames(6 * 60);
}

// A hunt that was left takes its zombies, their event listeners and every engine object it made with it,
// harpooned zombies too.
TEST_F(HuntSoakTest, ALeftHuntFreesItsZombiesListenersAndEngineObjects)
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
    std::size_t objectsAfterFirst = 0;
    for (int hunt = 1; hunt <= 3; ++hunt) {
        std::vector<std::weak_ptr<Zombie>> zombies;
        playOneHunt(hunt, &zombies);
        if (HasFatalFailure())
            break;
        EXPECT_FALSE(zombies.empty()) << "hunt " << hunt;
        for (std::size_t at = 0; at < zombies.size(); ++at)
            EXPECT_TRUE(zombies[at].expired()) << "hunt " << hunt << ", zombie " << at << " outlived it";
        if (hunt == 1) {
            afterFirst = events.listenerCount();
            objectsAfterFirst = liveEngineObjects();
        } else {
            EXPECT_EQ(events.listenerCount(), afterFirst) << "hunt " << hunt;
            EXPECT_LE(liveEngineObjects(), objectsAfterFirst + kHeldNotice) << "engine objects alive after hunt " << hunt;
        }
    }
    hunt_trace::setWatcher(nullptr);
    EXPECT_GE(shots, 3);
    std::printf("short soak: %d shots, %d hits\n", shots, hits);
}

TEST_F(HuntSoakTest, HuntAfterHuntGivesBackWhatEachTook)
{
    const int hunts = huntsToPlay();
    int shots = 0;
    hunt_trace::setWatcher([&shots](const std::string& kind, const std::string&) { shots += kind == "shot"; });
    engine::Director::instance().runWithScene(engine::Scene::create());
    long tenthKilobytes = 0;
    CacheSizes tenth;
    std::size_t tenthObjects = 0;
    for (int hunt = 1; hunt <= hunts; ++hunt) {
        playOneHunt(hunt);
        if (HasFatalFailure())
            return;
        if (hunt == 10) {
            tenthKilobytes = measuredKilobytes();
            tenth = cacheSizes();
            tenthObjects = liveEngineObjects();
        }
    }
    hunt_trace::setWatcher(nullptr);
    const long lastKilobytes = measuredKilobytes();
    const CacheSizes last = cacheSizes();
    const std::size_t lastObjects = liveEngineObjects();
    std::printf("soak: %d hunts, %d shots; %s %ld kB after the 10th, %ld kB after the last (%+.1f %%)\n", hunts, shots,
                kMeasured, tenthKilobytes, lastKilobytes, 100.0 * (lastKilobytes - tenthKilobytes) / tenthKilobytes);
    std::printf("soak: resident %ld kB at the end; engine objects %zu after the 10th, %zu after the last\n",
                residentKilobytes(), tenthObjects, lastObjects);
    std::cout << "soak: after the 10th " << tenth << "\nsoak: after the last " << last << std::endl;
    EXPECT_GE(shots, hunts) << "every hunt fired the harpoon";
    EXPECT_LE(lastKilobytes, tenthKilobytes * 11 / 10) << kMeasured << " grew by more than a tenth";
    EXPECT_EQ(last, tenth) << "the engine's caches grew";
    EXPECT_LE(lastObjects, tenthObjects + kHeldNotice) << "engine objects outlived their hunts";
}
