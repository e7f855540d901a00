// The christmas layouts: the three hunt levels and the boss arena of levels 238 and 239. Elements placed by
// id are always flipped; random elements always vary by 100 points.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

using namespace layout;

namespace {

/// block 1 at every x from `from` to `to` in steps of 200.
void run(Layout& into, float y, float from, float to)
{
    // Both ends are included: from -1000 to -600 gives blocks at -1000, -800 and -600. A `from`
    // greater than `to` adds nothing.
    for (float x = from; x <= to; x += 200.0f)
        into.push_back(block(1, x, y));
}

LayoutCommand house(float x, float y) { return element(31, x, y, true); }
LayoutCommand random(int elementClass, float x, float y) { return type(elementClass, x, y, 100); }

Layout level234()
{
    // A ground stretch opens with block 2, continues with block 1 and closes with a flipped block
    // 2, here at -2200, -2000 and -1800. The stretch without a block from there to -1200 is a gap.
    Layout l = {deco(-2400, 0, 187), random(1, -2580, 0), block(2, -2200), block(1, -2000), block(2, -1800, 0, true),
                house(-1561, 0), block(2, -1200)};
    run(l, 0, -1000, -600);
    l.insert(l.end(), {block(2, -400, 0, true), house(-961, 125), random(1, -578, 125), deco(-150, 0, 110),
                       house(-100, 0), deco(250, 0, 230), random(3, 425, 0), block(2, 800)});
    run(l, 0, 1000, 1400);
    l.insert(l.end(), {block(2, 1600, 0, true), random(1, 1210, 125), block(2, 2200)});
    run(l, 0, 2400, 3000);
    l.insert(l.end(), {block(2, 3200, 0, true), random(3, 2327, 125)});
    return l;
}

Layout level235()
{
    // The ground runs in from the left without an opening block 2 and out again at 2900 without a
    // closing one. Blocks at y 125 form a second tier on the first, and elements at y 250 stand on
    // that tier.
    Layout l = {deco(-2700, 125, 110), random(3, -2760, 125)};
    run(l, 0, -3100, -1500);
    l.insert(l.end(), {block(2, -1300, 0, true), random(1, -1499, 125), block(2, -2100, 125),
                       block(2, -1900, 125, true), house(-1123, 0), block(2, -700)});
    run(l, 0, -500, 1700);
    l.insert(l.end(), {block(2, 1900, 0, true), deco(-500, 125, 110), random(1, -482, 125), block(2, -300, 125)});
    run(l, 125, -100, 900);
    l.insert(l.end(), {block(2, 1100, 125, true), random(3, 327, 250), random(1, 922, 250), deco(1650, 125, 110),
                       house(1339, 125), random(2, 1707, 125), block(2, 2500)});
    run(l, 0, 2700, 2900);
    return l;
}

Layout level236()
{
    Layout l;
    run(l, 0, -2700, -2500);
    // This closes the stretch begun by the run above. The run helper appends at the end, so the
    // layout is written in parts around its calls.
    l.insert(l.end(), {block(2, -2300, 0, true), deco(2450, 0, 101), random(1, -2099, 0), block(2, -1700)});
    run(l, 0, -1500, -300);
    l.insert(l.end(), {block(2, -100, 0, true), random(1, -909, 125), block(2, -1500, 125), block(1, -1300, 125),
                       block(2, -1100, 125, true), block(2, -500, 125), block(2, -300, 125, true), house(77, 0),
                       random(1, 522, 0), element(26, 800, 0, true), block(2, 1300)});
    run(l, 0, 1500, 2500);
    l.insert(l.end(), {block(2, 1500, 125), block(1, 1700, 125), block(1, 1900, 125), block(2, 2100, 125, true),
                       deco(2300, 0, 230), house(1700, 250)});
    return l;
}

} // namespace

const LayoutTable& christmas()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const LayoutTable table = [] {
        LayoutTable t;
        t[234] = level234();
        t[235] = level235();
        t[236] = level236();
        // Levels 238 and 239 get equal copies of three random elements; no ground blocks are
        // listed for them.
        const Layout arena = {random(1, -482, 0), random(3, -173, 0), random(1, 318, 0)};
        t[238] = arena;
        t[239] = arena;
        return t;
    }();
    return table;
}

} // namespace theme_layouts
