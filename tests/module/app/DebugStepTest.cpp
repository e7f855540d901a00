// The host's reseed step: every generator the game draws from starts again from the step's number, and a fixed
// clock moves on to the next whole hour, so what follows it does not depend on the frames and draws before.

#include "tests/module/platform/HostJvm.h"

#include "engine/base/Random.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/Clock.h"
#include "module/util/VorbelMathUtil.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

extern "C" JNIEXPORT jstring JNICALL Java_engine_host_EngineRenderer_nativeDebugStep(JNIEnv* env, jclass, jstring what,
                                                                                      jstring value);
extern "C" JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeSetFixedClock(JNIEnv*, jclass, jdouble start,
                                                                                       jdouble frameSeconds);
extern "C" JNIEXPORT jboolean JNICALL Java_engine_host_EngineRenderer_nativeEndFrame(JNIEnv*, jclass);

namespace {

/// The module's note for the step, empty when it refused it.
std::string debugStep(const std::string& what, const std::string& value)
{
    JNIEnv* env = hosttest::env();
    return hosttest::toString(Java_engine_host_EngineRenderer_nativeDebugStep(env, nullptr, hosttest::text(what), hosttest::text(value)));
}

/// A few draws of each generator: lrand48, the engine's, the shuffle source, the C library's (the shop's sway)
/// and the level segments' shuffle.
std::vector<long> draws()
{
    std::vector<long> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(lrand48());
        taken.push_back(static_cast<long>(engine::randomEngine()()));
        taken.push_back(static_cast<long>(VorbelMathUtil::arc4randomDraw()));
        taken.push_back(static_cast<long>(std::rand()));
    }
    std::vector<int> kinds(12);
    std::iota(kinds.begin(), kinds.end(), 0);
    theme::segmentShuffle(kinds);
    taken.insert(taken.end(), kinds.begin(), kinds.end());
    return taken;
}

TEST(DebugReseed, StartsEveryGeneratorAgainWhateverWasDrawnBefore)
{
    ASSERT_NE(hosttest::env(), nullptr);
    qv::setClock([] { return 1700000000.25; });
    ASSERT_EQ(debugStep("reseed", "27"), "every draw seeded with 27");
    const std::vector<long> first = draws();
    // Other draws in between, as the frames before a hunt take them.
    srand48(5);
    std::srand(5);
    engine::setRandomSeed(9);
    for (int i = 0; i < 7; ++i)
        (void)draws();
    ASSERT_EQ(debugStep("reseed", "27"), "every draw seeded with 27");
    EXPECT_EQ(draws(), first);
    ASSERT_EQ(debugStep("reseed", "28"), "every draw seeded with 28");
    const std::vector<long> other = draws();
    for (std::size_t i : {0u, 1u, 2u, 3u})
        EXPECT_NE(other[i], first[i]) << "generator " << i << " ignored the seed";
    EXPECT_DOUBLE_EQ(qv::clockNow(), 1700000000.25) << "a clock the host does not fix stays where it is";
    qv::setClock({});
}

TEST(DebugReseed, RefusesAnythingButAWholeNumber)
{
    ASSERT_NE(hosttest::env(), nullptr);
    for (const char* value : {"2.5", "-1", "", "x", "1e10"})
        EXPECT_EQ(debugStep("reseed", value), "") << '"' << value << '"';
}

TEST(DebugReseed, MovesAFixedClockOnToTheNextWholeHour)
{
    // The fixed clock stays fixed for the rest of a process: the check runs in one of its own.
    support::expectInAFreshProcess([] {
        ASSERT_NE(hosttest::env(), nullptr);
        Java_engine_host_EngineRenderer_nativeSetFixedClock(nullptr, nullptr, 1799319000.5, 1.0 / 60.0);
        EXPECT_EQ(debugStep("reseed", "1"), "every draw seeded with 1, clock at 1799319600");
        EXPECT_DOUBLE_EQ(qv::clockNow(), 1799319600.0);
        // On a whole hour already it stays: the clock never goes back, nor on an hour for nothing.
        EXPECT_EQ(debugStep("reseed", "1"), "every draw seeded with 1, clock at 1799319600");
        // Two roads that reach the step on different frames of the same hour go on alike from it.
        for (int frame = 0; frame < 90; ++frame)
            Java_engine_host_EngineRenderer_nativeEndFrame(nullptr, nullptr);
        EXPECT_EQ(debugStep("reseed", "1"), "every draw seeded with 1, clock at 1799323200");
        for (int frame = 0; frame < 61; ++frame)
            Java_engine_host_EngineRenderer_nativeEndFrame(nullptr, nullptr);
        EXPECT_EQ(qv::clockSeconds(), 1799323201);
    });
}

} // namespace
