// The snow's typed-in layouts: the first regular level, the zombie-wave level (which level 123 shares), the
// special levels, the test layout and the ten segment kinds of level 230. A crawl area is 61 points wide.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

using namespace layout;

namespace {

LayoutCommand crawlAt(float x, float y) { return crawl(x, y, 61); }

// Ground pieces are laid end to end by hand: a flat run's x plus its width must equal the x of the
// next piece, or a gap or overlap appears. Items such as deco and type are placed over the ground
// by their own coordinates, so they have to be moved along when the ground below them changes.
LayoutTable typedIn()
{
    LayoutTable t;
    // A block's y is its lower side in both directions: flipped block 3 at y 100 leads from the
    // run at 200 down to the run at 100. The runs ending at -150 and starting at 150 leave a pit
    // 300 wide, closed by one cliff on each side.
    t[98] = {flat(-2800, 200, 800),  block(3, -2000, 100, true), flat(-1800, 100, 750),   type(1, -1685, 100, 50),
             block(7, -1050, 0, true), flat(-750, 0, 200),        block(16, -550),          crawlAt(-182, 200),
             cliff(-150, 200, true),   cliff(150, 200, false),    type(2, 116, 200, 50),    flat(150, 200, 550),
             block(15, 700, 100, true), flat(1000, 100, 550),     type(1, 1311, 100, 50),   block(6, 1550, 100),
             flat(1850, 200, 850)};
    // Two hills in a row: block 15 climbs to 100 and flipped block 3 returns to 0 at -1200, then
    // block 1 climbs to 100, block 3 to 200, and flipped blocks 4 and 7 step back down to 0 at
    // 2050.
    t[35] = {flat(-2450, 0, 750),   block(15, -1700),     block(3, -1400, 0, true), flat(-1200, 0, 750),
             deco(-1188, 0, 100),   element(27, -1040, 0), block(1, -450),          flat(-350, 100, 1300),
             type(2, -307, 100, 50), deco(253, 100, 100),  type(3, 600, 100, 10),   element(27, 1600, 100),
             block(3, 950, 100),    block(4, 1150, 100, true), flat(1350, 100, 400), block(7, 1750, 0, true),
             flat(2050, 0, 800)};
    // Copies the finished list, so this has to come after level 35 is filled; before that the
    // lookup would give an empty layout.
    t[123] = t[35];
    t[193] = {flat(-3000, 0, 6000), element(3, 400, 0), levelEnd(false)};
    t[194] = {flat(-3000, 0, 6000), levelEnd(false)};
    // The first run ends at -2500 + 1550 = -950 and the second starts at -650, exactly where the
    // cliffs stand. Moving an edge means changing run and cliff together.
    t[195] = {levelEnd(false),       hazardsMax(),          circling(-1200, 250, 1000, 0), flat(-2500, 0, 1550),
              flat(-650, 0, 3100),   cliff(-950, 0, true),  cliff(-650, 0, false),         element(3, -1400, 0),
              hostile(-400, 0),      cliff(-950, 0, true),  cliff(-650, 0, false),         element(25, -500, 0)};
    t[196] = {flat(-2000, 0, 1050), flat(-650, 0, 3100), cliff(-950, 0, true), cliff(-650, 0, false),
              element(3, -1600, 0)};
    // The second run lies 100 above the first one, over its stretch from 0 to 500.
    t[197] = {flat(-3000, 0, 6000), flat(0, 100, 500)};
    // Starts at height 100, drops to 0 between 200 and 400, and crosses one hill from 1000 to
    // 1500.
    t[203] = {levelEnd(false),   flat(-1000, 100, 1200), snowman(120, 100),     block(4, 200, 0, true),
              flat(400, 0, 600), element(2, 490, 0),     block(3, 1000),        block(15, 1200, 0, true),
              flat(1500, 0, 1050)};
    return t;
}

} // namespace

const LayoutTable& snow()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const LayoutTable table = [] {
        LayoutTable t = typedIn();
        // `emplace` leaves a number alone that is already there, so a typed-in layout wins over an
        // authored one with the same number. Adding a typed-in level therefore hides its authored
        // twin.
        for (const auto& [number, commands] : authoredSnow())
            t.emplace(number, commands);
        return t;
    }();
    return table;
}

const Layout& snowTestLayout()
{
    static const Layout test = {flat(-3000, 0, 6000),         element(17, 0, 0),
                                debugLine(0, -1000, 0, 1000), debugLine(-2000, 0, 2000, 0),
                                debugLine(-10, -10, 0, -10),  debugLine(-10, -10, -10, 0),
                                debugLine(-100, -100, 0, -100), debugLine(-100, -100, -100, 0),
                                debugLine(140, 0, 140, 100),  debugLine(230, 0, 230, 150),
                                debugLine(330, 0, 330, 200),  debugLine(500, 0, 500, 250)};
    return test;
}

const std::array<Layout, 10>& snowSegments()
{
    // Each segment counts x from 0 and its ground covers exactly 2000 points, starting and ending
    // at height 0, so that any two fit together. In the first, 500 flat, 400 up, 500 flat, 400
    // down and 200 flat make 2000. The array size is fixed: an entry too many won't compile, but
    // one too few would leave an empty layout at the end without a warning.
    static const std::array<Layout, 10> segments = {
        Layout{flat(0, 0, 500), block(16, 500), flat(900, 200, 500), block(14, 1400, 0, true), flat(1800, 0, 200),
               type(2, 150, 0, 13), type(1, 950, 200, 50)},
        Layout{flat(0, 0, 300), block(10, 300), flat(700, 100, 500), block(10, 1200, 0, true), flat(1600, 0, 400),
               type(2, 750, 100, 50), deco(1623, 0, 300)},
        Layout{flat(0, 0, 200), block(6, 200), flat(500, 100, 300), block(1, 800, 0, true), flat(900, 0, 300),
               block(6, 1200), flat(1500, 100, 200), block(6, 1700, 0, true), type(1, 589, 100, 50), deco(900, 0, 300)},
        Layout{block(16, 0), block(6, 400, 200), block(5, 700, 100, true), flat(900, 100, 300), block(6, 1200, 100),
               flat(1500, 200, 200), block(8, 1700, 0, true), type(2, 907, 100, 12)},
        Layout{block(16, 0), block(6, 400, 200), block(5, 700, 100, true), flat(900, 100, 300), block(7, 1200, 100),
               flat(1500, 200, 200), block(5, 1700, 0, true), flat(1900, 0, 100), deco(944, 100, 200)},
        Layout{flat(0, 0, 300), block(16, 300), block(5, 700, 0, true), block(6, 900), block(7, 1200, 100),
               flat(1500, 200, 200), block(5, 1700, 0, true), flat(1900, 0, 100)},
        Layout{block(6, 0), block(16, 300, 100), flat(700, 300, 400), block(6, 1100, 200, true), flat(1400, 200, 300),
               block(5, 1700, 0, true), flat(1900, 0, 100)},
        Layout{block(6, 0), flat(300, 100, 450), block(5, 750, 100), flat(950, 300, 250), block(6, 1200, 200, true),
               flat(1500, 200, 200), block(5, 1700, 0, true), flat(1900, 0, 100), type(2, 350, 100, 50)},
        Layout{block(6, 0), flat(300, 100, 500), block(5, 800, 100), flat(1000, 300, 300), block(1, 1300, 200, true),
               flat(1400, 200, 300), block(5, 1700, 0, true), flat(1900, 0, 100), deco(357, 100, 300),
               deco(1513, 200, 100)},
        Layout{block(5, 0), block(6, 200, 200), block(14, 500, 100, true), flat(900, 100, 500), block(1, 1400, 100),
               flat(1500, 200, 200), block(5, 1700, 0, true), flat(1900, 0, 100), deco(1099, 100, 100)},
    };
    return segments;
}

} // namespace theme_layouts
