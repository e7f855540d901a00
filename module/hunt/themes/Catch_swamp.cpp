/*
 * Level 228 is assembled from six of the seven swamp segments laid side by side in shuffled order,
 * while other levels, or 228 with swampTestLevel set, are handed to runForestLayout with the
 * swamp's layouts.
 */
#include "module/hunt/themes/Catch_swamp.h"

#include "module/hunt/themes/ThemeLayouts.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/DebugVariables.h"

namespace {

constexpr int kLongLevel = 228;

} // namespace

std::shared_ptr<Level> Catch_swamp::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_swamp>(world, middle);
}

const ForestLook& Catch_swamp::look() const
{
    static const ForestLook swamp{"swamp", false, false, {2, 3}, 8, 5, 6, 13};
    return swamp;
}

void Catch_swamp::createLevelObjectsToLevelWithLevelNumber(int levelNumber)
{
    if (levelNumber != kLongLevel || DebugVariables::sharedVariables()->swampTestLevel) {
        runForestLayout(theme_layouts::swamp(), levelNumber);
        return;
    }
    // Set on the segment path alone; the early return above leaves it untouched.
    DebugVariables::sharedVariables()->levelEndEnabled = true;
    std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7};
    theme::segmentShuffle(kinds);
    const auto& segments = theme_layouts::swampSegments();
    // Six of the seven kinds are used, so one is left out; kinds start at 1, hence the -1, and
    // offsets run from -5000 to 7500.
    for (int i = 0; i < 6; ++i)
        layout::run(*this, layout::shifted(segments[static_cast<std::size_t>(kinds[static_cast<std::size_t>(i)] - 1)],
                                           -5000.0f + 2500.0f * static_cast<float>(i)),
                    levelNumber);
}
