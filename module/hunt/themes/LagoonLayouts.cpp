// The lagoon's typed-in layouts: the zombie-wave level 37, the first regular level 71, the calibration level
// 159, the boss basin 176 and the seven segment kinds of the generated long level. Water borders (block 19)
// open water when flipped and close it otherwise.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

using namespace layout;

namespace {

// Places follow one pattern: a flat gives its left end, height and length, and a block gives its
// number, left end, lower height and whether it is flipped. Pieces have to meet exactly, in x and
// in height, or the ground gets a step or a gap.
LayoutTable typedIn()
{
    LayoutTable t;
    t[37] = {flat(-3520, 0, 7040), type(4, -1600, 0, 10), type(4, 765, 0, 10)};
    // The first flat runs from -3250 to -2450, where block 19 takes over at height 600 and leads
    // down to 500; block 3 goes on from 500 to 300. The water opened at -2450 is closed by the
    // unflipped 19 at -50.
    t[71] = {dock(150, 600, 600),          flat(-3250, 600, 800),      block(19, -2450, 500, true),
             block(3, -2250, 300, true),   block(0, -2050, 200, true), flat(-1950, 200, 450),
             block(2, -1500, 100, true),   flat(-1300, 100, 550),      block(17, -750, 100),
             flat(-550, 400, 200),         block(4, -350, 400),        block(19, -50, 500),
             flat(150, 600, 1000),         block(19, 1150, 500, true), block(15, 1350, 300, true),
             block(5, 1450, 200, true),    flat(1750, 200, 1050),      block(6, 2800, 200),
             flat(3100, 300, 550),         waterHazard(-1770, 400, 280), type(9, -1502, 600, 10),
             type(1, -1297, 100, 10),      waterHazard(-1056, 300, 280), deco(-526, 400, 100),
             type(10, 509, 600, 17),       type(9, 1770, 600, 10),     waterHazard(1842, 400, 280),
             deco(2019, 200, 100),         type(4, 2170, 200, 10)};
    // Everything is centred on 0: the ground runs from -10000 to 10000, with level lines at
    // heights 50, 0 and -50.
    t[159] = {flat(-10000, 0, 20000),          element(22, 0, 0),
              debugLine(0, -1000, 0, 1000),    debugLine(-2000, 50, 2000, 50),
              debugLine(-2000, 0, 2000, 0),    debugLine(-2000, -50, 2000, -50),
              levelEnd(false)};
    // The basin floor spans -2200 to 2200. Blocks 3 and 16 form its left wall flipped and its
    // right wall unflipped, so a change to one side needs its mirror on the other.
    t[176] = {block(3, -2500, 300, true), block(16, -2300, 0, true), flat(-2200, 0, 4400),
              block(9, -1200, 0),         block(9, -800, 0, true),   type(4, -1600, 0, 10),
              type(4, 765, 0, 10),        block(3, 2300, 300),       block(16, 2200, 0)};
    return t;
}

} // namespace

// Built on the first call and kept for the whole run, so callers may hold on to the reference.
const LayoutTable& lagoon()
{
    static const LayoutTable table = typedIn();
    return table;
}

// Each kind starts at x 0 and ends at x 2000, with ground height 100 at both ends, so kinds can
// follow one another in any order. The first one ends with block 5 at 1700, which is 300 wide and
// rises from 0 to 100. Keep both ends when editing a kind. Objects lie within their ground too:
// deco(532, 100, 425) ends at 957, on the flat from 500 to 1000.
const std::array<Layout, 7>& lagoonSegments()
{
    static const std::array<Layout, 7> kinds = {
        Layout{block(4, 0, 0, true), block(1, 300, 0), flat(500, 100, 500), block(6, 1000, 0, true),
               flat(1300, 0, 400), block(5, 1700, 0), deco(532, 100, 425), deco(1399, 0, 200)},
        Layout{flat(0, 100, 200), block(4, 200, 0, true), flat(500, 0, 300), block(2, 800, 0), flat(1000, 100, 150),
               block(2, 1150, 0, true), flat(1350, 0, 350), block(5, 1700, 0), type(1, 599, 0, 50),
               type(2, 1380, 0, 50)},
        Layout{flat(0, 100, 200), block(14, 200, 100), block(16, 600, 0, true), flat(700, 0, 1000), block(5, 1700, 0),
               type(2, 1147, 0, 50)},
        Layout{flat(0, 100, 200), block(5, 200, 0, true), flat(500, 0, 400), block(17, 900, 0),
               block(2, 1100, 200, true), block(15, 1300, 0, true), flat(1400, 0, 300), block(4, 1700, 0),
               type(3, 516, 0, 10), type(2, 1430, 0, 19)},
        Layout{flat(0, 100, 100), block(15, 100, 100), block(8, 200, 100, true), flat(500, 100, 250),
               block(2, 750, 0, true), flat(950, 0, 750), block(1, 1700, 0), flat(1900, 100, 100),
               type(1, 517, 100, 50), type(4, 1045, 0, 10)},
        Layout{flat(0, 100, 100), block(6, 100, 100), block(15, 400, 0, true), flat(500, 0, 600), block(2, 1100, 0),
               block(5, 1300, 100), block(0, 1600, 100, true), flat(1700, 100, 300), type(3, 595, 0, 50),
               deco(1746, 100, 200)},
        Layout{flat(0, 100, 100), block(1, 100, 0, true), flat(300, 0, 600), block(5, 900, 0), flat(1200, 100, 300),
               block(0, 1500, 0, true), flat(1600, 0, 100), block(6, 1700, 0), type(3, 350, 0, 50),
               type(1, 1252, 100, 50)},
    };
    return kinds;
}

} // namespace theme_layouts
