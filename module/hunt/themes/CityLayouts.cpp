// The city's typed-in layouts: level 130, the small arrangements 186 to 191, the default layout and the eight
// segment kinds of level 231. Building areas and roof spans come before the roof pieces that read them.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

using namespace layout;

namespace {

/// A building area and a roof span of the kind over the same stretch.
void span(Layout& l, float x, float width, int kind)
{
    // The area supplies wall colour and window type, and its two ends decide where the edge blocks
    // draw walls; the roof entry supplies the material.
    l.push_back(building(x, width));
    l.push_back(roof(kind, x, width));
}

LayoutTable typedIn()
{
    LayoutTable t;
    // The first building, from -3120 to -2240, carries two roof kinds, 320 and 560 wide. Ramp
    // widths have to match the pieces that follow: block 8 climbs 80 points over 320, reaching y
    // 80 at -2800, where the flipped block 1 closes it and the flat continues at 0.
    t[130] = {building(-3120, 880),          roof(2, -3120, 320),          roof(3, -2800, 560),
              roof(2, -1520, 1280),          building(-1520, 1280),        roof(3, 480, 960),
              building(480, 960),            roof(2, 2000, 1120),          building(2000, 1120),
              block(2, -3120, 0),            block(8, -3120, 0),           block(1, -2800, 80, true),
              flat(-2800, 0, 560),           block(2, -2240, 0, true),     block(6, -1520, 240),
              block(2, -1520, 240),          flat(-1280, 320, 560),        block(6, -720, 240, true),
              flat(-480, 240, 240),          block(2, -240, 240, true),    flat(480, 80, 640),
              block(2, 480, 80),             block(1, 1120, 240),          flat(1120, 240, 320),
              block(2, 1440, 240, true),     block(9, 2000, 0),            block(2, 2000, 0),
              flat(2400, 80, 320),           block(9, 2720, 0, true),      block(2, 3120, 0, true),
              jump(-3122, 0, 180, false),    landing(-2538, 0, 180),       jump(-2343, 0, 100, true),
              escape(-1890, 0),              jump(-1520, 240, 180, false), landing(-1392, 320, 180),
              type(1, -1146, 320, 5),        landing(-505, 240, 180),      jump(-340, 240, 100, true),
              escape(110, 0),                jump(480, 80, 100, false),    landing(506, 80, 72),
              type(6, 808, 80, 4),           jump(1054, 80, 64, true),     landing(1161, 240, 41, true),
              landing(1267, 240, 72),        jump(1339, 240, 100, true),   escape(1684, 0),
              jump(2003, 0, 180, false),     landing(2131, 80, 293),       type(1, 2555, 80, 5),
              jump(2941, 0, 180, true)};
    // Without building or roof entries, the pieces fall back to brick and the default colour. Here
    // escape lies in the gap from 0 to 500 between the two flats.
    t[186] = {jump(-703, 0, 180, false), flat(-700, 0, 700),       landing(-461, 0, 267),
              jump(-181, 0, 180, true),  escape(265, 0),           flat(500, 200, 750),
              jump(501, 200, 180, false), landing(545, 200, 305),  jump(1070, 200, 180, true),
              levelEnd(false)};
    t[187] = {jump(-901, 200, 180, false), flat(-900, 200, 900),  landing(-651, 200, 530),
              jump(-181, 200, 180, true),  escape(165, 0),        flat(400, 0, 750),
              jump(401, 0, 180, false),    landing(445, 0, 305),  jump(970, 0, 180, true),
              levelEnd(false)};
    // The flats at 160 and 240 lie over the long one at 80. Surface lookups return the first line
    // recorded under an x, so the order of overlapping flats matters.
    t[188] = {jump(-880, 80, 180, false),   flat(-880, 80, 1680),       flat(-640, 160, 80),
              jump(-260, 80, 100, true),    flat(-160, 240, 320),       landing(-122, 240, 41, true),
              landing(80, 240, 39, true),   jump(159, 80, 100, false),  landing(580, 80, 180),
              jump(620, 80, 180, true),     flat(1280, 80, 720),        jump(1280, 80, 180, false),
              landing(1318, 80, 202),       jump(1820, 80, 180, true),  levelEnd(false)};
    // Ramps 3 to 9 all occur, climbing and then descending as flipped copies. Block 5 rises from
    // 80 to 240 between -1120 and -960, and its flipped copy is back at 80 by -800.
    t[189] = {block(2, -1760, 80),       flat(-1760, 80, 400),      block(2, -1360, 80, true), block(5, -1120, 80),
              block(1, -1120, 80),       block(5, -960, 80, true),  block(1, -800, 80, true),  block(7, -640, 80),
              block(2, -640, 80),        flat(-400, 240, 80),       block(7, -320, 80, true),  block(4, -80, 80),
              block(4, 80, 80, true),    block(6, 240, 80),         block(6, 480, 80, true),   block(3, 720, 80),
              block(3, 800, 80, true),   block(8, 880, 80),         block(8, 1200, 80, true),  block(9, 1520, 80),
              block(9, 1920, 80, true),  block(2, 2320, 80, true),  levelEnd(false)};
    // A single level roof from -2080 to -400 holding four element types.
    t[190] = {block(2, -2080, 80),       flat(-2080, 80, 1680),     type(7, -1794, 80, 5),    type(5, -1485, 80, 10),
              type(6, -999, 80, 10),     type(1, -615, 80, 5),      block(2, -400, 80, true), levelEnd(false)};
    // Element 3 stands at the foot of ramp 4, which covers x 0 to 160. The debug lines mark x 0
    // and the heights 0 and 60.
    t[191] = {flat(2000, 0, 2000),           flat(160, 0, 2000),            block(4, 0, 0),
              element(3, 0, 0),              debugLine(0, -1000, 0, 1000),  debugLine(-2000, 60, 2000, 60),
              debugLine(-2000, 0, 2000, 0),  levelEnd(false)};
    return t;
}

// Positions count from the segment's own origin, with buildings between x 280 and 1800, and a kind
// has one landing and one jump. Edge blocks must sit exactly on a building's start or end for
// their walls to be drawn, since that test compares floats for equality.
Layout segment(int kind)
{
    Layout l;
    switch (kind) {
    case 0:
        // Two buildings with a gap from 920 to 1080. The first climbs over two chained ramps, 160
        // to 240 to 320; the second is flat at 80.
        span(l, 280, 640, 2);
        span(l, 1080, 560, 3);
        l.insert(l.end(), {block(2, 280, 160), flat(280, 160, 160), block(6, 440, 160), block(6, 680, 240),
                           block(2, 920, 320, true), flat(1080, 80, 560), block(2, 1080, 80),
                           block(2, 1640, 80, true), landing(405, 160, 180), jump(1480, 80, 100, true)});
        break;
    case 1:
        // A symmetrical roof: up from 80 to 160 by x 840, level to 1240, and down to 80 at 1640.
        span(l, 440, 1200, 2);
        l.insert(l.end(), {block(2, 440, 80), block(9, 440, 80), flat(840, 160, 400), block(9, 1240, 80, true),
                           block(2, 1640, 80, true), landing(524, 80, 180), jump(1459, 80, 100, true)});
        break;
    case 2:
        // The ramp reaches 240 at x 840, where the flipped block 1 closes it above a step down to
        // 160; block 8 then climbs back to 240.
        span(l, 440, 1280, 2);
        l.insert(l.end(), {block(9, 440, 160), block(2, 440, 160), block(1, 840, 240, true), flat(840, 160, 400),
                           block(8, 1240, 160), flat(1560, 240, 160), block(2, 1720, 240, true),
                           landing(524, 160, 180), jump(1542, 240, 104, true)});
        break;
    case 3:
        // Two buildings that touch at x 760. The roof drops there from 160 to 80, then two ramps
        // climb to 240 at 1480.
        span(l, 360, 400, 3);
        span(l, 760, 960, 2);
        l.insert(l.end(), {block(2, 360, 160), flat(360, 160, 400), block(1, 760, 160, true), block(8, 760, 80),
                           block(9, 1080, 160), flat(1480, 240, 240), block(2, 1720, 240, true),
                           landing(444, 160, 180), jump(1560, 240, 100, true)});
        break;
    case 4:
        // Falls once: level at 160 until x 920, then down to 80 at 1320.
        span(l, 520, 1040, 2);
        l.insert(l.end(), {block(2, 520, 160), flat(520, 160, 400), block(9, 920, 80, true), flat(1320, 80, 240),
                           block(2, 1560, 80, true), landing(602, 160, 180), jump(1387, 80, 100, true)});
        break;
    case 5:
        // Rises in two steps, 80 to 160 over the short ramp 4 and 160 to 240 over ramp 6, with a
        // level stretch after each.
        span(l, 360, 1360, 2);
        l.insert(l.end(), {block(2, 360, 80), flat(360, 80, 240), block(4, 600, 80), flat(760, 160, 240),
                           block(6, 1000, 160), flat(1240, 240, 480), block(2, 1720, 240, true),
                           landing(463, 80, 180), jump(1582, 240, 100, true)});
        break;
    case 6:
        // Forms a valley: two flipped ramps lead from 160 through 80 down to 0 at x 920, and block
        // 9 climbs back to 80 by 1480.
        span(l, 280, 1520, 2);
        l.insert(l.end(), {block(2, 280, 160), flat(280, 160, 240), block(6, 520, 80, true), block(4, 760, 0, true),
                           flat(920, 0, 160), block(9, 1080, 0), flat(1480, 80, 320), block(2, 1800, 80, true),
                           landing(323, 160, 180), jump(1656, 80, 100, true)});
        break;
    default:
        // Kind 7 lands here, as would any number not listed above. The buildings touch at x 920,
        // where the roof drops from 160 to 0 in one step.
        span(l, 360, 560, 3);
        span(l, 920, 720, 3);
        l.insert(l.end(), {block(2, 360, 160), flat(360, 160, 560), block(1, 920, 160, true), flat(920, 0, 720),
                           block(2, 1640, 0, true), landing(470, 160, 180), jump(1475, 0, 100, true)});
        break;
    }
    return l;
}

} // namespace

const LayoutTable& city()
{
    // Filled on the first call and shared by later ones.
    static const LayoutTable table = typedIn();
    return table;
}

const Layout& cityDefault()
{
    // Has no building or roof entries, so its flats use the brick and colour fallbacks. The flats
    // at 80 and 240 overlap lower ones that are listed before them.
    static const Layout fallback = {
        jump(-920, 0, 180, false),       flat(-920, 0, 920),          flat(-520, 80, 280),
        landing(-481, 80, 180),          landing(-220, 0, 180),       jump(-180, 0, 180, true),
        escape(157, 0),                  jump(279, 160, 105, false),  flat(280, 160, 760),
        landing(319, 160, 48),           jump(479, 240, 100, false, true), flat(480, 240, 240),
        landing(530, 240, 149),          jump(621, 240, 99, true, true), landing(821, 160, 180),
        jump(859, 160, 180, true),       escape(1150, 0),             flat(1280, 80, 720),
        jump(1280, 80, 180, false),      landing(1338, 80, 402),      jump(1820, 80, 180, true),
        levelEnd(false)};
    return fallback;
}

const std::array<Layout, 8>& citySegments()
{
    // The index equals the segment kind, 0 to 7.
    static const std::array<Layout, 8> kinds = {segment(0), segment(1), segment(2), segment(3),
                                                segment(4), segment(5), segment(6), segment(7)};
    return kinds;
}

} // namespace theme_layouts
