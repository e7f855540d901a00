// The swamp's typed-in layouts: the first level, the long raised stretch of level 8, level 27 with its jump
// area, levels 32 and 33, the two tutorial levels, the test and showcase levels and the segments of level 228.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

using namespace layout;

namespace {

/// block(1, x) for x = from, from + 200, ... to.
void flatRun(Layout& into, float from, float to, float y = 0.0f)
{
    // The end is included: -2500 to -1900 places four blocks, the last one covering up to -1700.
    // An end that isn't a whole number of 200 steps from the start is not reached, and an end
    // before the start places nothing.
    for (float x = from; x <= to; x += 200.0f)
        into.push_back(block(1, x, y));
}

// Two raised stretches with low ground between them. Items on top of blocks use y 125 and those on
// the low ground use 0, so an item moved from one to the other needs its y changed too.
Layout level8()
{
    Layout l;
    flatRun(l, -2500, -1900);
    l.push_back(deco(-1864, 125, 200));
    l.push_back(block(1, -1700));
    l.push_back(type(3, -1607, 125, 32));
    flatRun(l, -1500, -900);
    l.push_back(deco(-850, 125, 286));
    l.push_back(block(1, -700));
    // The flipped block 2 closes the left stretch at -300, and the plain one at 1000 opens the
    // right stretch. What is placed between them stays at y 0.
    l.push_back(block(2, -500, 0, true));
    l.push_back(type(1, -263, 0, 100));
    l.push_back(deco(205, 0, 100));
    l.push_back(type(1, 384, 0, 13));
    l.push_back(crawl(557, 0, 72));
    l.push_back(block(2, 1000));
    l.push_back(block(1, 1200));
    l.push_back(deco(1203, 125, 100));
    l.push_back(element(31, 1344, 125));
    flatRun(l, 1400, 1800);
    l.push_back(crawl(1838, 125, 201));
    flatRun(l, 2000, 2400);
    return l;
}

Layout level27()
{
    Layout l = {element(26, -1000, 0), element(23, -90, 0), element(32, 470, 125, true),
                deco(-450, 0, 200, false), element(12, 800, 125), block(2, 300)};
    // Continues block 2, which takes up 300 to 500, with raised ground as far as 1700; the
    // elements at y 125 stand on it.
    flatRun(l, 500, 1500);
    l.push_back(area(8212, -200, 0, 300, 50, true, true));
    return l;
}

Layout level211()
{
    Layout l;
    // Places 1500 elements 300 points apart, from -4000 to 445700. These values are whole numbers
    // small enough for a float to hold exactly, so the spacing doesn't drift.
    for (int k = 0; k < 1500; ++k)
        l.push_back(element(15, 300.0f * k - 4000.0f, 0));
    return l;
}

// Unlike the snow's tables, these list only raised ground: no command covers the stretches between
// blocks. The number in brackets is the level number that the merge below uses as key.
LayoutTable typedIn()
{
    LayoutTable t;
    t[2] = {fly(-243, 250, 1368), deco(834, 0, 187), deco(-1100, 0, 432), crawl(1066, 0, 233),
            type(1, -520, 0, 100), type(2, 226, 0, 100)};
    t[8] = level8();
    t[27] = level27();
    t[32] = {element(12, -250, 0)};
    // The smallest hill there is: a block 2 up at -1050 and a flipped one down from -850, back on
    // low ground at -650.
    t[33] = {deco(-2086, 0, 454), block(2, -1050),   block(2, -850, 0, true), type(1, -223, 0, 48),
             deco(210, 0, 342),   type(1, 577, 0, 48), fly(1159, 250, 767),   type(4, 1308, 0, 5)};
    t[205] = {analytics(1),
              scenery(3, -400, 0, 0),
              element(5, -700, 0),
              area(8201, -850, 0, 0, 500, false, true),
              decorationItem("swamp_ground_decorations_1.png", -930, 0),
              decorationItem("swamp_ground_decorations_3.png", -200, 0),
              decorationItem("swamp_ground_decorations_4.png", 350, 0, true)};
    t[206] = {analytics(2),
              scenery(2, -640, 0, 0),
              element(12, -250, 0),
              element(6, 300, 0),
              area(8208, -200, 0, 100, 1000, false, true),
              area(8204, -80, 0, 350, 10, false, false),
              decorationItem("swamp_ground_decorations_2.png", -1200, 0),
              decorationItem("swamp_ground_decorations_6.png", 800, 0),
              decorationItem("swamp_ground_decorations_4.png", 1600, 0),
              decorationItem("swamp_ground_decorations_4.png", 600, 0, true)};
    t[210] = {levelEnd(false), element(17, 0, 0), debugLine(0, -1000, 0, 1000), debugLine(-2000, 0, 2000, 0)};
    t[211] = level211();
    t[212] = {crawlingHazardAt(0, 0), fly(0, 200, 300), type(1, -250, 0, 0), type(1, 250, 0, 0)};
    t[213] = {type(1, 0, 0, 0)};
    t[214] = {type(1, 900, 0, 0), type(1, -100, 0, 0), levelEnd(false)};
    t[215] = {element(7, -150, 0)};
    // Holds the same command as 215 but as a list of its own, so a change to one doesn't reach the
    // other.
    t[216] = {element(7, -150, 0)};
    t[218] = {element(27, 0, 0)};
    t[220] = {type(1, -250, 0, 0)};
    // The hill spans -600 to 200 with its flat top from -400 to 0. The deco at y 125 fits that
    // top, running from -393 to -2, and the others keep to the low ground on either side.
    t[223] = {deco(-1220, 0, 541), block(2, -600),        block(1, -400),   deco(-393, 125, 391),
              block(1, -200),      block(2, 0, 0, true), deco(201, 0, 355), deco(834, 0, 467)};
    t[227] = {element(11, -400, 0), element(11, -400, 120), shipAvoid(-3000, 0, -100, 0, true)};
    return t;
}

} // namespace

const LayoutTable& swamp()
{
    // Filled on the first call only; later calls return the same table.
    static const LayoutTable table = [] {
        LayoutTable t = typedIn();
        // Typed-in levels are already in the table and `emplace` doesn't overwrite, so an authored
        // layout is used only for numbers missing above.
        for (const auto& [number, commands] : authoredSwamp())
            t.emplace(number, commands);
        return t;
    }();
    return table;
}

const std::array<Layout, 7>& swampSegments()
{
    // Positions count from the segment's own start, and the blocks stay within 0 to 2000. Every
    // hill opens with a plain block 2 and closes with a flipped one in the same segment, so no
    // raised edge is left open at a seam. The first climbs at 650, stays up from 850 to 1650 and
    // is down at 1850; its one item on top therefore uses y 125. The fifth has two hills, the
    // second ending exactly at 2000.
    static const std::array<Layout, 7> segments = {
        Layout{block(2, 650), block(1, 850), block(1, 1050), block(1, 1250), block(1, 1450), block(2, 1650, 0, true),
               type(1, 93, 0, 100), deco(375, 0, 100), type(2, 948, 125, 322)},
        Layout{block(2, 250), block(1, 450), block(1, 650), block(1, 850), block(2, 1050, 0, true), deco(1591, 0, 200)},
        Layout{block(2, 150), block(1, 350), block(2, 550, 0, true), deco(350, 125, 200), type(4, 1048, 0, 253),
               deco(1893, 0, 100)},
        Layout{block(2, 100), block(1, 300), block(1, 500), block(1, 700), block(1, 900), block(1, 1100),
               block(1, 1300), block(1, 1500), block(2, 1700, 0, true), type(3, 450, 125, 821)},
        Layout{block(2, 0), block(1, 200), block(2, 400, 0, true), block(2, 1600), block(2, 1800, 0, true),
               deco(245, 125, 100), type(3, 700, 0, 470)},
        Layout{block(2, 0), block(1, 200), block(1, 400), block(2, 600, 0, true), type(3, 864, 0, 104),
               deco(1400, 0, 209), type(2, 1700, 0, 20)},
        Layout{block(2, 800), block(2, 1000, 0, true), type(4, 100, 0, 100), type(2, 1450, 0, 170)},
    };
    return segments;
}

} // namespace theme_layouts
