// The beach's typed-in layouts: levels 29 to 31, 34, 39, the special levels, the fallback and the segments of
// level 229. Blocks stand on their lower-left corner; flat runs hang from their upper-left corner.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

using namespace layout;

namespace {

// Pieces must meet edge to edge, since a block's width comes from its id's row in the beach's
// block table, not from here. In level 30 the first run ends at -2500 + 1200 = -1300, where block
// 6 (300 wide) starts; it ends at -1000, where the mirrored block 10 (400 wide) starts, and that
// ends at -600, where the next run starts. Moving one piece means moving its neighbours too.
LayoutTable typedIn()
{
    LayoutTable t;
    t[29] = {flat(-3000, 0, 6000), element(14, 100, 0), element(29, 600, 0),      block(3, -550),
             block(7, -350, 0, true), block(6, 1000),    block(10, 1300, 0, true)};
    t[30] = {element(26, -50, 0, true), flat(-2500, 0, 1200), block(6, -1300),      block(10, -1000, 0, true),
             flat(-600, 0, 1200),       block(3, 600),        block(11, 1100, 0, true), flat(1500, 0, 1200),
             cliff(800, 100, true),     cliff(1100, 100, false)};
    t[31] = {element(23, -280, 0), element(3, 520, 100), element(24, 850, 100), element(34, 1327, 0),
             flat(-1550, 0, 1800), block(4, 250),        flat(450, 100, 800),   block(6, 1250, 0, true),
             flat(1550, 0, 1800),  area(7666, 700, 0, 50, 1000, true, false)};
    // A step down is a mirrored block standing at the lower height. Here the run at height 200
    // ends at x -1000; block 4, 100 high and mirrored, stands at 100, so its high side meets the
    // 200 and its low side the next run at 100.
    t[34] = {flat(-2400, 200, 1400),   type(1, -1100, 200, 4), block(4, -1000, 100, true), flat(-800, 100, 200),
             block(3, -600, 0, true),  element(34, -594, 0),   flat(-400, 0, 700),         block(14, 300),
             flat(700, 200, 900),      type(2, 929, 200, 12),  crawl(1304, 200, 280),      block(3, 1600, 100, true),
             flat(1800, 100, 1000)};
    t[39] = {flat(-2650, 0, 800),      block(4, -1850),          type(1, -1684, 100, 7),    flat(-1650, 100, 100),
             block(3, -1550, 0, true), flat(-1350, 0, 500),      crawl(-1342, 0, 280),      type(1, -1018, 0, 7),
             block(9, -850),           block(3, -550, 100, true), flat(-350, 100, 500),     type(2, -89, 100, 17),
             block(1, 150, 0, true),   flat(250, 0, 1300),       type(4, 501, 0, 1),        crawl(1110, 0, 280),
             element(34, 1476, 0, true), block(6, 1550),         flat(1850, 100, 800)};
    t[207] = {flat(-2000, 0, 4000), element(26, -1100, 0), element(14, -420, 0), element(2, 20, 0),
              element(22, 320, 0),  element(13, 975, 0)};
    // The first run ends at -2000 + 1050 = -950 and the second starts at -650. The 300-unit gap
    // between them has a cliff on each edge, and the flag is true where the ground lies to the
    // left.
    t[208] = {flat(-2000, 0, 1050),    flat(-650, 0, 3100), cliff(-950, 0, true), cliff(-650, 0, false),
              levelEnd(false),         element(13, -1600, 0)};
    t[221] = {flat(-3000, 0, 6000), element(5, -250, 0), levelEnd(false)};
    t[222] = {flat(-3000, 0, 6000), type(1, 900, 0, 0), type(1, -100, 0, 0), levelEnd(false)};
    t[224] = {flat(-1850, 0, 1100),      type(1, -1316, 0, 100), block(14, -750),   flat(-350, 200, 700),
              type(4, -263, 200, 100),   block(4, 350, 100, true), flat(550, 100, 400), block(1, 950, 0, true),
              flat(1050, 0, 1000),       type(1, 1289, 0, 100)};
    t[226] = {flat(-2500, 0, 1550),  flat(-650, 0, 3100),  cliff(-950, 0, true), cliff(-650, 0, false),
              element(29, -1400, 0), crawl(-1500, 0, 10),  fly(-1700, 1100, 280)};
    return t;
}

} // namespace

const LayoutTable& beach()
{
    static const LayoutTable table = [] {
        LayoutTable t = typedIn();
        // emplace() leaves an existing key alone, so a typed-in layout wins over an authored one
        // of the same number.
        for (const auto& [number, commands] : authoredBeach())
            t.emplace(number, commands);
        return t;
    }();
    return table;
}

// One flat run from -3000 to 3000, with element 29 mirrored at the origin and two debug lines
// crossing there.
const Layout& beachFallback()
{
    static const Layout fallback = {flat(-3000, 0, 6000), element(29, 0, 0, true), debugLine(0, -1000, 0, 1000),
                                    debugLine(-2000, 0, 2000, 0)};
    return fallback;
}

// Each segment is 2000 wide and both starts and ends with flat ground at height 0, so any one can
// follow any other without a step. In the first, 500 flat + 400 of block 11 + 750 flat + 200 of
// block 4 + 150 flat = 2000. A changed or added segment has to keep that sum and those end
// heights.
const std::array<Layout, 7>& beachSegments()
{
    static const std::array<Layout, 7> segments = {
        Layout{flat(0, 0, 500), block(11, 500), flat(900, 100, 750), block(4, 1650, 0, true), flat(1850, 0, 150),
               type(2, 99, 0, 50), type(1, 1000, 100, 260)},
        Layout{flat(0, 0, 300), block(13, 300), flat(700, 200, 300), block(5, 1300, 0, true), flat(1500, 0, 500),
               type(1, 50, 0, 34), cliff(1000, 200, true), cliff(1300, 200, false)},
        Layout{flat(0, 0, 500), block(4, 500), flat(700, 100, 600), block(3, 1300, 0, true), flat(1500, 0, 500),
               element(34, 355, 8, true), deco(698, 100, 231), type(2, 966, 100, 65)},
        Layout{flat(0, 0, 100), block(3, 100), flat(300, 100, 200), block(4, 500, 0, true), flat(700, 0, 1300),
               element(34, 549, 5), type(2, 1200, 0, 370)},
        Layout{flat(0, 0, 300), flat(600, 0, 300), block(6, 900), block(4, 1200, 0, true), flat(1400, 0, 600),
               cliff(300, 0, true), cliff(600, 0, false), element(34, 1245, 3)},
        Layout{flat(0, 0, 100), block(6, 100), flat(400, 100, 300), block(3, 700, 100), block(4, 1200, 100, true),
               flat(1400, 100, 200), block(7, 1600, 0, true), flat(1900, 0, 100), cliff(900, 200, true),
               cliff(1200, 200, false)},
        Layout{flat(0, 0, 200), block(11, 200), flat(600, 100, 400), block(4, 1000, 0, true), flat(1200, 0, 800),
               type(1, 762, 100, 48), type(2, 1450, 0, 100)},
    };
    return segments;
}

} // namespace theme_layouts
