/*
 * Gives the shared forest build its christmas look and picks the layout for a level number from
 * the christmas table.
 */
#include "module/hunt/themes/Catch_christmas.h"

#include "module/hunt/themes/ThemeLayouts.h"

namespace {

constexpr int kDefaultLayout = 234;

} // namespace

std::shared_ptr<Level> Catch_christmas::createWithWorld(b2World* world,
                                                        const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_christmas>(world, middle);
}

const ForestLook& Catch_christmas::look() const
{
    static const ForestLook christmas{"christmas", true, true, {16, 17}, 20, 19, 18, 21};
    return christmas;
}

void Catch_christmas::createLevelObjectsToLevelWithLevelNumber(int levelNumber)
{
    const auto& layouts = theme_layouts::christmas();
    // A number with no entry in the table runs layout 234 instead, so an unknown level still gets
    // built.
    runForestLayout(layouts, layouts.count(levelNumber) ? levelNumber : kDefaultLayout);
}
