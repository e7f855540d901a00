// The city and lagoon layout tables against the level design: counts of building areas, roof spans and roof
// areas, roof edges at both ends of every building and street gaps between them; the lagoon's land runs, water
// borders and docks where the design puts them and its contents in the design's counts; and, built in a real
// hunt, every city spawn position on a roof at its height and no lagoon spawn position buried.

#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/hunt/themes/Catch_city.h"
#include "module/hunt/themes/ThemeLayouts.h"
#include "tests/module/hunt/themes/ThemeFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// One row per city level, filled by position, so a new field must go in at the same place in every
// row of kCity. Row {137, 2, 8, 7, 3, 2, 0, 2, 2, 3} reads as level 137 with 2 buildings, 8 roof
// spans, 7 jump areas, 2 landing areas, 2 escape places and 3 elements.
struct CityDesign {
    int level;
    // jumpersOnly, near and precise are not further commands but the flagged part of the count
    // before them: jump areas with flag2, landing areas with flag and escape places with flag.
    // Level 137 has 7 jump areas, 3 of them with flag2, so raising jumpersOnly does not raise
    // jumps.
    int buildings, spans, jumps, jumpersOnly, landings, near, escapes, precise, elements;
};

// The design's counts per entry.
const CityDesign kCity[] = {
    {36, 9, 10, 10, 0, 8, 1, 0, 0, 2},   {130, 4, 5, 9, 0, 7, 1, 3, 0, 3},   {131, 3, 3, 8, 0, 6, 2, 2, 0, 5},
    {132, 3, 5, 8, 1, 5, 1, 2, 0, 2},    {133, 3, 5, 7, 0, 5, 1, 2, 0, 5},   {134, 3, 4, 6, 0, 4, 0, 1, 0, 6},
    {135, 3, 6, 7, 0, 5, 1, 2, 0, 3},    {136, 4, 5, 8, 0, 6, 0, 2, 0, 4},   {137, 2, 8, 7, 3, 2, 0, 2, 2, 3},
    {138, 3, 5, 7, 1, 4, 0, 2, 0, 4},    {139, 3, 5, 6, 0, 4, 0, 2, 0, 5},   {140, 4, 5, 10, 0, 6, 1, 3, 3, 4},
    {141, 3, 4, 6, 0, 4, 0, 2, 0, 5},    {142, 2, 5, 7, 1, 4, 2, 2, 2, 5},   {143, 3, 5, 11, 2, 6, 2, 2, 0, 3},
    {144, 3, 4, 9, 1, 6, 2, 2, 1, 4},    {145, 4, 5, 9, 1, 6, 0, 2, 0, 3},   {146, 3, 9, 8, 0, 6, 2, 2, 2, 7},
    {147, 4, 8, 13, 2, 8, 3, 3, 0, 2},   {148, 2, 5, 7, 1, 4, 2, 1, 0, 5},   {149, 3, 7, 8, 2, 4, 0, 3, 2, 3},
    {150, 3, 5, 7, 0, 5, 1, 2, 0, 4},    {151, 3, 6, 7, 0, 5, 1, 2, 0, 4},   {152, 4, 4, 8, 0, 6, 0, 3, 1, 6},
    {153, 3, 7, 8, 0, 6, 2, 2, 0, 7},    {154, 4, 5, 9, 0, 7, 2, 2, 0, 4},   {169, 9, 10, 10, 0, 8, 1, 0, 0, 2},
    {170, 6, 6, 10, 0, 10, 0, 0, 0, 2},  {171, 5, 5, 10, 0, 10, 1, 0, 0, 4}, {172, 3, 3, 15, 2, 11, 0, 0, 0, 4},
    {173, 6, 6, 6, 0, 6, 0, 0, 0, 2},    {178, 0, 0, 10, 0, 7, 1, 0, 0, 2},  {179, 0, 0, 11, 3, 6, 0, 3, 0, 0},
    {180, 0, 0, 11, 2, 7, 3, 2, 0, 1},   {181, 0, 0, 8, 0, 5, 1, 2, 0, 2},   {182, 0, 0, 10, 2, 5, 1, 2, 0, 3},
    {183, 0, 0, 12, 0, 8, 1, 0, 0, 3},   {184, 5, 5, 9, 0, 6, 0, 3, 0, 1},
};

// A pair of Flat and Block command counts, shared by the design's table and by the table of
// exceptions. A level of kCity needs a row in one of the two: the count test looks in kCityKept
// first and otherwise calls kCityGround.at(), which throws for a missing level.
struct Ground {
    int flats, blocks;
};

// The design's flat runs and ground blocks per entry.
const std::map<int, Ground> kCityGround = {
    {36, {13, 24}}, {130, {6, 15}}, {131, {4, 12}}, {132, {5, 14}}, {133, {5, 13}}, {134, {4, 9}},
    {135, {4, 15}}, {136, {4, 16}}, {137, {7, 18}}, {138, {2, 13}}, {139, {6, 15}}, {140, {4, 18}},
    {141, {4, 15}}, {142, {6, 14}}, {143, {4, 16}}, {144, {5, 14}}, {145, {7, 17}}, {146, {5, 20}},
    {147, {7, 17}}, {148, {5, 12}}, {149, {6, 19}}, {150, {10, 17}}, {151, {5, 15}}, {152, {4, 8}},
    {153, {7, 13}}, {154, {6, 18}}, {169, {13, 24}}, {170, {6, 10}}, {171, {9, 17}}, {172, {8, 21}},
    {173, {12, 20}}, {178, {8, 5}}, {179, {8, 6}}, {180, {9, 10}}, {181, {4, 16}}, {182, {5, 14}},
    {183, {8, 20}}, {184, {5, 14}},
};

// Entries whose catalogue spawn heights leave no room for the design's counts: what they keep instead.
const std::map<int, Ground> kCityKept = {
    {133, {6, 13}}, {134, {5, 9}}, {135, {6, 15}}, {136, {6, 16}}, {138, {4, 13}}, {140, {6, 18}},
    {141, {5, 15}}, {144, {6, 14}}, {152, {5, 9}}, {170, {8, 14}}, {173, {12, 17}}, {178, {8, 7}},
    {179, {8, 11}}, {180, {11, 14}}, {184, {11, 16}},
};

// Looks in the typed-in table first and then in the authored one, so a level present in both would
// be tested as typed in. The result points into the table itself and is null for an unknown level,
// which callers assert against before dereferencing.
const Layout* cityEntry(int level)
{
    for (const LayoutTable* table : {&theme_layouts::city(), &theme_layouts::authoredCity()})
        if (const auto found = table->find(level); found != table->end())
            return &found->second;
    return nullptr;
}

// Counts the commands of one kind, optionally narrowed by a second condition. The condition is a
// plain function pointer, so a lambda passed here must capture nothing. The result is cast to int
// so that it compares with the tables' int fields without mixing types.
int count(const Layout& layout, LayoutOp op, bool (*also)(const LayoutCommand&) = nullptr)
{
    return static_cast<int>(std::count_if(layout.begin(), layout.end(), [&](const LayoutCommand& c) {
        // The null test has to come before the call: without a condition, any command of the right
        // kind counts.
        return c.op == op && (!also || also(c));
    }));
}

// The closer description of some lagoon levels: places as well as counts. These levels also have a
// row in kLagoonCounts, so a changed count must be changed in both tables. Mind the column order,
// which puts elementsById before elementsByClass here and after it there.
struct LagoonDesign {
    int level;
    // The x and the flip flag of each water border, a Block with id 19, in the order the layout
    // lists them. The test compares whole vectors, so swapping two borders fails even if both
    // places are right.
    std::vector<std::pair<float, bool>> borders;
    // Left and right ends, not start and width: {150, 750} stands for a Dock command at x 150 with
    // a width of 600.
    std::vector<std::pair<float, float>> docks;
    int hazards, elementsById, elementsByClass, bottomFish, decorations;
};

const LagoonDesign kLagoon[] = {
    {71, {{-2450, true}, {-50, false}, {1150, true}}, {{150, 750}}, 3, 0, 5, 0, 2},
    {73, {{-1750, false}, {-950, true}, {2500, false}}, {{-1150, -950}, {2700, 2900}}, 3, 0, 4, 2, 3},
    {74, {{-2000, true}, {-500, false}, {100, true}}, {{-2900, -2500}, {-2200, -2000}, {-300, 100}}, 3, 0, 5, 2, 2},
    {77, {{-2850, true}, {-1700, false}, {-1000, true}, {650, false}, {1050, true}}, {{-1200, -1000}, {850, 1050}},
     2, 0, 5, 1, 2},
    {90, {{-3000, true}, {-1200, false}, {-850, true}, {950, false}, {1550, true}, {2550, false}}, {}, 3, 0, 6, 0, 1},
    {92, {}, {}, 5, 0, 6, 1, 3},
    {156, {{900, false}}, {}, 0, 3, 0, 0, 0},
    {168, {{-1300, false}, {-250, true}, {2750, false}}, {{-1100, -700}, {-450, -250}}, 0, 1, 3, 1, 0},
    {177, {{-1750, false}, {-950, true}}, {{-1150, -950}, {2700, 2900}}, 3, 0, 4, 0, 3},
};

// The counts of a lagoon level by command kind. Borders are blocks too, so blocks includes them:
// level 71 has 11 blocks, 3 of which are borders. Here elementsByClass, the ElementType commands,
// comes before elementsById, the Element commands.
struct LagoonCounts {
    int level;
    int docks, flats, blocks, borders, hazards, elementsByClass, elementsById, bottomFish, decorations;
    float flatGroundTo; // the right end of the rightmost flat run
};

// The design's counts of every lagoon entry.
const LagoonCounts kLagoonCounts[] = {
    {37, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3520},   {71, 1, 7, 11, 3, 3, 5, 0, 0, 2, 3650},
    {72, 0, 7, 6, 0, 3, 5, 0, 1, 3, 3600},   {73, 2, 8, 10, 3, 3, 4, 0, 2, 3, 3800},
    {74, 3, 7, 9, 3, 3, 5, 0, 2, 2, 3700},   {75, 1, 8, 8, 1, 4, 5, 0, 1, 2, 3600},
    {76, 1, 7, 10, 2, 4, 5, 0, 1, 2, 3450},   {77, 2, 8, 13, 5, 2, 5, 0, 1, 2, 3450},
    {78, 1, 6, 8, 1, 5, 6, 0, 1, 1, 3550},   {79, 0, 8, 11, 2, 4, 4, 0, 1, 2, 3550},
    {80, 1, 7, 8, 3, 3, 6, 0, 1, 2, 3700},   {81, 1, 8, 9, 1, 3, 6, 0, 0, 3, 3200},
    {82, 2, 7, 12, 2, 3, 3, 0, 1, 0, 3400},   {83, 1, 7, 10, 4, 3, 2, 0, 1, 0, 3400},
    {84, 1, 6, 7, 1, 3, 5, 0, 0, 4, 3600},   {85, 2, 6, 10, 3, 3, 4, 0, 1, 1, 3650},
    {86, 0, 8, 9, 2, 4, 4, 0, 1, 4, 3800},   {87, 1, 9, 9, 1, 4, 4, 0, 1, 2, 3350},
    {88, 2, 5, 6, 2, 3, 6, 0, 1, 2, 3700},   {89, 1, 7, 13, 3, 3, 4, 0, 1, 1, 3600},
    {90, 0, 8, 14, 6, 3, 6, 0, 0, 1, 3650},   {91, 1, 9, 11, 3, 4, 4, 0, 1, 4, 3500},
    {92, 0, 11, 11, 0, 5, 6, 0, 1, 3, 3600},   {93, 1, 10, 12, 2, 4, 6, 0, 1, 1, 3450},
    {94, 1, 8, 10, 4, 3, 3, 0, 1, 2, 3800},   {95, 1, 9, 11, 3, 4, 4, 0, 2, 1, 3050},
    {156, 0, 5, 7, 1, 0, 0, 3, 0, 0, 2350},   {157, 0, 2, 3, 1, 0, 0, 0, 0, 0, 1950},
    {158, 0, 6, 8, 0, 0, 7, 3, 0, 0, 3350},   {159, 0, 1, 0, 0, 0, 0, 1, 0, 0, 10000},
    {160, 0, 7, 8, 0, 0, 4, 1, 1, 0, 2500},   {161, 0, 9, 11, 0, 0, 4, 0, 0, 0, 3950},
    {162, 0, 9, 14, 0, 0, 5, 0, 0, 0, 3950},   {163, 0, 8, 13, 0, 0, 2, 0, 0, 0, 3950},
    {164, 0, 10, 19, 0, 0, 7, 0, 0, 0, 4050},   {165, 0, 9, 17, 0, 0, 4, 0, 0, 0, 3950},
    {166, 0, 7, 8, 0, 0, 4, 0, 0, 0, 3950},   {167, 0, 10, 8, 0, 0, 0, 0, 0, 0, 2950},
    {168, 2, 8, 12, 3, 0, 3, 1, 1, 0, 3650},   {175, 0, 7, 6, 0, 3, 5, 0, 0, 3, 3600},
    {176, 0, 1, 6, 0, 0, 2, 0, 0, 0, 2200},   {177, 2, 7, 8, 2, 3, 4, 0, 0, 3, 3500},
};

// Entries whose catalogue spawn heights or crowded floor keep them off a count: what they keep instead.
struct LagoonKept {
    // Replaces all three counts of a level at once, so a row must repeat the ones that have not
    // changed. Level 77 keeps {9, 13, 5} against a design of 8 flats, 13 blocks and 5 elements:
    // just the flats differ.
    int flats, blocks, elementsByClass;
};
const std::map<int, LagoonKept> kLagoonKept = {
    {72, {7, 9, 5}}, {74, {9, 9, 5}}, {77, {9, 13, 5}}, {84, {7, 7, 5}}, {85, {7, 10, 4}}, {157, {4, 3, 0}},
};

// Gives the count an entry keeps if it has a row in kLagoonKept, and otherwise hands back the
// design's count passed in. Both lagoon count tests go through it, so an exception is written down
// once.
int keptElementsByClass(int level, int design)
{
    const auto kept = kLagoonKept.find(level);
    return kept != kLagoonKept.end() ? kept->second.elementsByClass : design;
}

// The lagoon's counterpart of cityEntry: the typed-in table wins over the authored one, and an
// unknown level gives null.
const Layout* lagoonEntry(int level)
{
    for (const LayoutTable* table : {&theme_layouts::lagoon(), &theme_layouts::authoredLagoon()})
        if (const auto found = table->find(level); found != table->end())
            return &found->second;
    return nullptr;
}

} // namespace

// Checks each level of kCity in two steps: first the number of commands of every listed kind, then
// the geometry, with the building extents collected from the layout and compared with edges,
// neighbours and escape places.
TEST(CityLagoonLayoutTableTest, CityEntriesMeetTheDesignCountsWithEdgesAtEveryBuildingEnd)
{
    for (const CityDesign& design : kCity) {
        // Adds the level number to every failure reported inside this turn of the loop. The
        // expectations below name no level themselves.
        SCOPED_TRACE(design.level);
        const Layout* layout = cityEntry(design.level);
        // An assertion leaves the whole test, so a missing entry also ends the checks of the
        // levels after it. The counts below are expectations and let the loop go on.
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(count(*layout, LayoutOp::Building), design.buildings);
        EXPECT_EQ(count(*layout, LayoutOp::Roof), design.spans);
        EXPECT_EQ(count(*layout, LayoutOp::RoofJump), design.jumps);
        EXPECT_EQ(count(*layout, LayoutOp::RoofJump, [](const LayoutCommand& c) { return c.flag2; }), design.jumpersOnly);
        EXPECT_EQ(count(*layout, LayoutOp::RoofLanding), design.landings);
        EXPECT_EQ(count(*layout, LayoutOp::RoofLanding, [](const LayoutCommand& c) { return c.flag; }), design.near);
        EXPECT_EQ(count(*layout, LayoutOp::RoofEscape), design.escapes);
        EXPECT_EQ(count(*layout, LayoutOp::RoofEscape, [](const LayoutCommand& c) { return c.flag; }), design.precise);
        EXPECT_EQ(count(*layout, LayoutOp::ElementType), design.elements);
        // Of the levels in kCity, those from 178 to 184 must hold exactly one level end command
        // and the lower ones none.
        EXPECT_EQ(count(*layout, LayoutOp::LevelEnd), design.level >= 178 ? 1 : 0);
        const auto kept = kCityKept.find(design.level);
        // The kept counts win over the design's. Level 134 is held to 5 flats and 9 blocks,
        // although its design row says 4 and 9.
        const Ground ground = kept != kCityKept.end() ? kept->second : kCityGround.at(design.level);
        EXPECT_EQ(count(*layout, LayoutOp::Flat), ground.flats);
        EXPECT_EQ(count(*layout, LayoutOp::Block), ground.blocks);

        std::vector<std::pair<float, float>> buildings;
        for (const LayoutCommand& c : *layout)
            if (c.op == LayoutOp::Building)
                buildings.emplace_back(c.x, c.x + c.a);
        // Sorting by left end makes neighbours in the vector neighbours on the ground, whatever
        // order the layout lists its buildings in. The gap check below depends on it.
        std::sort(buildings.begin(), buildings.end());
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            const auto [start, end] = buildings[i];
            // An edge is a Block with id 1 or 2, unflipped at a building's left end and flipped at
            // its right end. A building at 2000 with a width of 1120 needs an unflipped one at
            // 2000 and a flipped one at 3120. The x must match exactly; the height is not
            // compared.
            auto edgeAt = [&](float x, bool flipped) {
                return std::any_of(layout->begin(), layout->end(), [&](const LayoutCommand& c) {
                    return c.op == LayoutOp::Block && (c.id == 1 || c.id == 2) && c.x == x && c.flag == flipped;
                });
            };
            EXPECT_TRUE(edgeAt(start, false)) << "left end " << start;
            EXPECT_TRUE(edgeAt(end, true)) << "right end " << end;
            // The last building has no right neighbour. For the others the gap runs from this
            // right end to the next left end, and a negative one means an overlap.
            if (i + 1 < buildings.size()) {
                const float gap = buildings[i + 1].first - end;
                EXPECT_GE(gap, 0.0f) << "buildings overlap at " << end;
                // In levels 36 and 169 buildings may stand closer than a street's width or even
                // touch, since a gap of 0 passes the check above.
                if (design.level != 36 && design.level != 169) {
                    EXPECT_GE(gap, 240.0f) << "a street gap at " << end;
                }
            }
        }
        // Escape places stand in the street gaps, over no building.
        for (const LayoutCommand& c : *layout) {
            if (c.op != LayoutOp::RoofEscape)
                continue;
            for (const auto& [start, end] : buildings) {
                // Both comparisons are strict, so an escape place exactly on a building's end
                // still counts as standing in the gap. Entries without buildings have nothing to
                // compare and pass.
                EXPECT_FALSE(c.x > start && c.x < end) << "escape place at " << c.x;
            }
        }
    }
}

// Order matters in this entry, because a piece that comes before the area covering it falls back
// to brick. The test therefore pins the position of each command relative to the others, and then
// compares level 169 with level 36 command by command.
TEST(CityLagoonLayoutTableTest, ZombieWaveLevelIsInTheDesignsOrderAnd169IsItWithOneBuildingLower)
{
    const Layout* wave = cityEntry(36);
    const Layout* boss = cityEntry(169);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(boss, nullptr);
    // The pieces from -195 to 445, from 1475 to 1955 and at 3165 come before the areas and spans that cover
    // them (they fall back to brick); every other piece comes after.
    for (std::size_t i = 0; i < wave->size(); ++i) {
        const LayoutCommand& piece = (*wave)[i];
        if (piece.op != LayoutOp::Flat && piece.op != LayoutOp::Block)
            continue;
        const bool early = (piece.x >= -195.0f && piece.x <= 445.0f) || (piece.x >= 1475.0f && piece.x <= 1955.0f)
                           || piece.x == 3165.0f;
        // The point a piece looks its roof up at: 20 inside it.
        const float at = piece.op == LayoutOp::Block && piece.flag && piece.id <= 2 ? piece.x - 20.0f : piece.x + 20.0f;
        // The step of 20 inward matters at right ends, because a span does not include its own
        // right end. A flipped edge at 3120 looks at 3100, which lies in a building from 2000 to
        // 3120, whereas 3120 itself would not.
        for (std::size_t j = 0; j < wave->size(); ++j) {
            const LayoutCommand& span = (*wave)[j];
            if ((span.op == LayoutOp::Building || span.op == LayoutOp::Roof) && span.x <= at && at < span.x + span.a) {
                // j > i means the span comes after the piece. The check runs for every building
                // and roof span over the point, so an early piece must precede all of them and any
                // other piece must follow all of them. A piece under no span is not checked.
                EXPECT_EQ(j > i, early) << "piece " << static_cast<int>(piece.op) << " at " << piece.x;
            }
        }
    }
    const auto firstArea = std::find_if(wave->begin(), wave->end(), [](const LayoutCommand& c) {
        return c.op == LayoutOp::RoofJump || c.op == LayoutOp::RoofLanding || c.op == LayoutOp::ElementType;
    });
    // Guards both dereferences below. If no area is found, firstArea is the end and its distance
    // equals the size; if it is the last command, there is no landing after it. Either way the sum
    // reaches the size and the test stops here.
    ASSERT_LT(std::distance(wave->begin(), firstArea) + 1, static_cast<long>(wave->size()));
    EXPECT_TRUE(firstArea->op == LayoutOp::RoofJump && firstArea->x == 2050.0f && firstArea->y == 0.0f
                && firstArea->a == 180.0f && firstArea->flag);
    const LayoutCommand& landing = *(firstArea + 1);
    EXPECT_TRUE(landing.op == LayoutOp::RoofLanding && landing.x == 1950.0f && landing.y == 160.0f && landing.a == 180.0f);

    // 169: the same commands but the five pieces of the building from 2000 to 3120, which stand 70 lower.
    ASSERT_EQ(boss->size(), wave->size());
    // Makes sure the building from 2000 to 3120 exists in level 36, so that the range used for the
    // lowered pieces below really is a building's extent.
    EXPECT_TRUE(std::any_of(wave->begin(), wave->end(), [](const LayoutCommand& c) {
        return c.op == LayoutOp::Building && c.x == 2000.0f && c.a == 1120.0f;
    }));
    int lowered = 0;
    for (std::size_t i = 0; i < wave->size(); ++i) {
        const LayoutCommand& a = (*wave)[i];
        const LayoutCommand& b = (*boss)[i];
        // Commands are compared by index, so level 169 must keep level 36's order too. One
        // inserted command would shift all later pairs, which is why the sizes are asserted equal
        // first.
        const bool same = a.op == b.op && a.id == b.id && a.x == b.x && a.y == b.y && a.a == b.a && a.flag == b.flag
                          && a.flag2 == b.flag2;
        if (same)
            continue;
        ++lowered;
        // A differing command must be a ground piece within the building and end up 70 lower at a
        // height of 0 or 80, which means it stood at 70 or 150 in level 36. A difference in any
        // other field alone fails as well, because the height would not have dropped.
        EXPECT_TRUE((a.op == LayoutOp::Flat || a.op == LayoutOp::Block) && a.x >= 2000.0f && a.x <= 3120.0f
                    && b.y == a.y - 70.0f && (b.y == 0.0f || b.y == 80.0f))
            << "command " << i << " differs";
    }
    EXPECT_EQ(lowered, 5);
}

// Totals over all fixed city entries together, so adding, removing or resizing a jump area in any
// of them changes the numbers here. The default entry is included and has no row in kCity.
TEST(CityLagoonLayoutTableTest, CityJumpAreasOverAllEntriesHaveTheDesignsWidths)
{
    // Every fixed entry: the typed-in levels, the authored ones and the default (not level 231's segments).
    std::vector<const Layout*> layouts = {&theme_layouts::cityDefault()};
    for (const LayoutTable* table : {&theme_layouts::city(), &theme_layouts::authoredCity()})
        for (const auto& [number, layout] : *table)
            layouts.push_back(&layout);
    std::map<float, int> byWidth;
    int jumps = 0, restricted = 0, restricted99 = 0;
    for (const Layout* layout : layouts)
        for (const LayoutCommand& c : *layout) {
            if (c.op != LayoutOp::RoofJump)
                continue;
            ++jumps;
            // Widths are map keys and are matched exactly, so an area 99.5 wide would count among
            // the other widths and not with those of 99.
            ++byWidth[c.a];
            restricted += c.flag2 ? 1 : 0;
            restricted99 += c.flag2 && c.a == 99.0f ? 1 : 0;
        }
    EXPECT_EQ(jumps, 354);
    const std::pair<float, int> named[] = {{180.0f, 183}, {100.0f, 106}, {99.0f, 23}};
    int others = jumps;
    // Takes the three common widths out one by one: 354 - 183 - 106 - 23 leaves 42 areas of other
    // widths.
    for (const auto& [width, wanted] : named) {
        EXPECT_EQ(byWidth[width], wanted) << "jump areas " << width << " wide";
        others -= byWidth[width];
        // The erased widths must not stay in the map, because its first and last keys are read
        // below as the narrowest and widest of the remaining areas.
        byWidth.erase(width);
    }
    EXPECT_EQ(others, 42);
    // Reading the first or last key of an empty map is undefined, so the test stops here if no
    // other width is left.
    ASSERT_FALSE(byWidth.empty());
    EXPECT_GE(byWidth.begin()->first, 55.0f);
    EXPECT_LE(byWidth.rbegin()->first, 235.0f);
    EXPECT_EQ(restricted, 26);
    // Of the 26 restricted areas 22 are 99 wide, so one of the 23 areas of that width is open to
    // other zombies and four restricted ones have another width.
    EXPECT_EQ(restricted99, 22) << "roof jumpers' areas 99 wide";
}

// Tallies roof spans, elements and escape places over all fixed city entries and compares whole
// maps. A kind, class, width or height that the design does not use adds a key and fails the test,
// even if the expected numbers are all met.
TEST(CityLagoonLayoutTableTest, CityFixedEntriesHaveTheDesignsRoofKindsElementsAndEscapeHeights)
{
    std::vector<const Layout*> layouts = {&theme_layouts::cityDefault()};
    for (const LayoutTable* table : {&theme_layouts::city(), &theme_layouts::authoredCity()})
        for (const auto& [number, layout] : *table)
            layouts.push_back(&layout);
    std::map<int, int> kinds, classes;
    std::map<float, int> escapeHeights, variations;
    int billboardsInGaps = 0;
    for (const Layout* layout : layouts) {
        std::vector<std::pair<float, float>> buildings;
        for (const LayoutCommand& c : *layout)
            if (c.op == LayoutOp::Building)
                buildings.emplace_back(c.x, c.x + c.a);
        // A gap needs a building that ends at or before x, one that starts after it and none over
        // it. With buildings from 0 to 500 and from 800 to 1200, x 500 is in the gap, 800 is on a
        // roof and 1300 is past the last building. An entry with fewer than two buildings has no
        // gaps.
        auto inGap = [&](float x) {
            const bool pastFirst = std::any_of(buildings.begin(), buildings.end(), [&](auto b) { return b.second <= x; });
            const bool beforeLast = std::any_of(buildings.begin(), buildings.end(), [&](auto b) { return b.first > x; });
            const bool onRoof = std::any_of(buildings.begin(), buildings.end(),
                                            [&](auto b) { return b.first <= x && x < b.second; });
            return pastFirst && beforeLast && !onRoof;
        };
        for (const LayoutCommand& c : *layout) {
            if (c.op == LayoutOp::Roof)
                ++kinds[c.id];
            if (c.op == LayoutOp::ElementType) {
                ++classes[c.id];
                ++variations[c.a];
                // Class 8 are the billboards. 12 of the 19 counted in total stand at height 0 in a
                // street gap; the rest are on a roof, outside the buildings or at another height.
                billboardsInGaps += c.id == 8 && c.y == 0.0f && inGap(c.x) ? 1 : 0;
            }
            if (c.op == LayoutOp::RoofEscape)
                ++escapeHeights[c.y];
        }
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 2}, {1, 1}, {2, 119}, {3, 58}})) << "roof spans by kind";
    EXPECT_EQ(classes, (std::map<int, int>{{1, 73}, {5, 1}, {6, 21}, {7, 24}, {8, 19}})) << "elements by class";
    EXPECT_EQ(billboardsInGaps, 12) << "billboards in a street gap at height 0";
    // Each element adds one to classes and one to variations, so both maps must sum to the same
    // total, here 138. A new element needs a change in both.
    EXPECT_EQ(variations, (std::map<float, int>{{3.0f, 2}, {4.0f, 41}, {5.0f, 93}, {10.0f, 2}}))
        << "elements by variation width";
    EXPECT_EQ(escapeHeights, (std::map<float, int>{{0.0f, 44}, {80.0f, 24}, {160.0f, 1}})) << "escape places by height";
}

// Where a zombie takes off: a right-facing area's right end, a left-facing one's left end.
float takeOff(const LayoutCommand& jump) { return jump.flag ? jump.x + jump.a : jump.x; }

// The ends of an entry's roof pieces, each with its height: roof edges, both ends of flat runs and of ramps.
std::vector<std::pair<float, float>> roofPieceEnds(const Layout& layout)
{
    // Width and rise of each ramp block by id, in tiles of 80 points. Block 5 is {2, 2}: 160 wide
    // and 160 high. Ids not listed here, apart from the edges 1 and 2, add no ends.
    static const std::map<int, std::pair<int, int>> ramps = {{3, {1, 1}}, {4, {2, 1}}, {5, {2, 2}}, {6, {3, 1}},
                                                             {7, {3, 2}}, {8, {4, 1}}, {9, {5, 1}}};
    std::vector<std::pair<float, float>> ends;
    for (const LayoutCommand& c : layout) {
        if (c.op == LayoutOp::Flat) {
            ends.insert(ends.end(), {{c.x, c.y}, {c.x + c.a, c.y}});
        } else if (c.op == LayoutOp::Block && (c.id == 1 || c.id == 2)) {
            ends.push_back({c.x, c.y});
        } else if (c.op == LayoutOp::Block && ramps.count(c.id)) {
            const auto [tiles, rise] = ramps.at(c.id);
            // The command's y is the ramp's lower height, flipped or not. Block 4 at x 0 and y 80
            // is 160 wide and rises by 80: unflipped it ends at (0, 80) and (160, 160), flipped at
            // (0, 160) and (160, 80).
            const float top = c.y + 80.0f * rise, right = c.x + 80.0f * tiles;
            ends.insert(ends.end(), {{c.x, c.flag ? top : c.y}, {right, c.flag ? c.y : top}});
        }
    }
    return ends;
}

// Measures how far each take-off point is from the closest end of a roof piece at the same height,
// and pins how many are near. A few areas are allowed to be off, so the test holds the totals and
// not each single area.
TEST(CityLagoonLayoutTableTest, RegularCityTakeOffPointsLieAtTheEndsOfTheirRoofPieces)
{
    // Over the regular levels: 197 of the 200 take-off points within 10 points of a piece's end at the area's
    // own height, 195 of them within 5.
    int jumps = 0, within10 = 0, within5 = 0;
    for (int level = 130; level <= 154; ++level) {
        const Layout* layout = cityEntry(level);
        ASSERT_NE(layout, nullptr) << level;
        const auto ends = roofPieceEnds(*layout);
        for (const LayoutCommand& c : *layout) {
            if (c.op != LayoutOp::RoofJump)
                continue;
            // Starts out of reach: an area with no piece end at its own height keeps 1e9 and
            // counts in neither total. Heights are compared exactly, so an end one point higher is
            // ignored.
            float nearest = 1e9f;
            for (const auto& [x, y] : ends)
                if (y == c.y)
                    nearest = std::min(nearest, std::abs(x - takeOff(c)));
            ++jumps;
            within10 += nearest <= 10.0f ? 1 : 0;
            within5 += nearest <= 5.0f ? 1 : 0;
        }
    }
    // Equals the sum of the jumps column of kCity for levels 130 to 154, so a change to one of
    // those rows changes this number too.
    EXPECT_EQ(jumps, 200);
    EXPECT_EQ(within10, 197);
    EXPECT_EQ(within5, 195);
}

// Compares each pair of jump areas in an entry once, by starting b after a. Areas facing opposite
// ways may share a take-off point; two facing the same way must lie more than 30 points apart,
// whatever their heights.
TEST(CityLagoonLayoutTableTest, NoCityEntryHasTwoJumpAreasLeavingOneTakeOffPoint)
{
    // The default entry has no level number and shows up as level 0 in the messages.
    std::vector<std::pair<int, const Layout*>> layouts = {{0, &theme_layouts::cityDefault()}};
    for (const LayoutTable* table : {&theme_layouts::city(), &theme_layouts::authoredCity()})
        for (const auto& [number, layout] : *table)
            layouts.push_back({number, &layout});
    for (const auto& [level, layout] : layouts)
        for (auto a = layout->begin(); a != layout->end(); ++a)
            for (auto b = a + 1; b != layout->end(); ++b) {
                if (a->op == LayoutOp::RoofJump && b->op == LayoutOp::RoofJump && a->flag == b->flag) {
                    EXPECT_GT(std::abs(takeOff(*a) - takeOff(*b)), 30.0f)
                        << "level " << level << ": two areas facing " << (a->flag ? "right" : "left")
                        << " from " << takeOff(*a);
                }
            }
}

// For each jump area the test finds the nearest landing area ahead that counts. Finding one too
// far away fails at once; finding none is accepted for the outermost area on each side and counted
// for the others.
TEST(CityLagoonLayoutTableTest, CityJumpAreasHaveALandingAreaWithinALeapAhead)
{
    // A zombie leaps at most 2500 points; the outermost areas of an entry face the level's end escape places, and
    // the design leaves nine others near a level's end with no landing area ahead.
    std::vector<std::pair<int, const Layout*>> layouts = {{0, &theme_layouts::cityDefault()}};
    for (const LayoutTable* table : {&theme_layouts::city(), &theme_layouts::authoredCity()})
        for (const auto& [number, layout] : *table)
            layouts.push_back({number, &layout});
    int innerWithout = 0;
    for (const auto& [level, layout] : layouts) {
        std::vector<const LayoutCommand*> jumps;
        for (const LayoutCommand& c : *layout)
            if (c.op == LayoutOp::RoofJump)
                jumps.push_back(&c);
        if (jumps.empty())
            continue;
        // Slot 0 holds the left-facing area that takes off furthest left, slot 1 the right-facing
        // one furthest right. Either stays null if no area faces that way.
        const LayoutCommand* outermost[2] = {nullptr, nullptr};
        for (const LayoutCommand* j : jumps) {
            // A reference to the slot itself, so the assignment below stores into outermost and
            // not into a copy.
            const LayoutCommand*& side = outermost[j->flag ? 1 : 0];
            if (!side || (j->flag ? takeOff(*j) > takeOff(*side) : takeOff(*j) < takeOff(*side)))
                side = j;
        }
        for (const LayoutCommand* j : jumps) {
            float nearest = 1e9f;
            for (const LayoutCommand& c : *layout) {
                if (c.op != LayoutOp::RoofLanding)
                    continue;
                // The distance from the take-off point to the near side of the landing area,
                // negative when that side is behind. Level 36's first area faces right from 2050 +
                // 180 = 2230; the landing area at 1950 gives -280 and is passed over.
                const float gap = j->flag ? c.x - takeOff(*j) : takeOff(*j) - (c.x + c.a);
                // A landing area counts from 200 points ahead. A closer one counts if it carries
                // the near flag, and even then it must be ahead and not level with the take-off
                // point.
                if (gap >= 200.0f || (c.flag && gap > 0.0f))
                    nearest = std::min(nearest, gap);
            }
            if (nearest < 1e9f)
                EXPECT_LE(nearest, 2391.0f) << "level " << level << ": the area leaving " << takeOff(*j);
            else if (j != outermost[0] && j != outermost[1])
                ++innerWithout;
        }
    }
    // The allowance is for all entries together, not for each one. It is an upper bound, so giving
    // one of these areas a landing area does not fail the test.
    EXPECT_LE(innerWithout, 9);
}

// Compares the levels of kLagoon with their layouts by place: borders and docks are gathered in
// layout order and matched exactly, the other contents by number, and finally the order of the
// ground commands is checked.
TEST(CityLagoonLayoutTableTest, LagoonEntriesPutTheirBordersDocksAndContentsWhereTheDesignDoes)
{
    for (const LagoonDesign& design : kLagoon) {
        SCOPED_TRACE(design.level);
        const Layout* layout = lagoonEntry(design.level);
        ASSERT_NE(layout, nullptr);
        std::vector<std::pair<float, bool>> borders;
        std::vector<std::pair<float, float>> docks;
        for (const LayoutCommand& c : *layout) {
            if (c.op == LayoutOp::Block && c.id == 19) {
                borders.emplace_back(c.x, c.flag);
                // A border block rises by 100, so starting at 500 it reaches 600, the height of
                // the land runs and docks.
                EXPECT_FLOAT_EQ(c.y, 500.0f);
            }
            if (c.op == LayoutOp::Dock) {
                docks.emplace_back(c.x, c.x + c.a);
                EXPECT_FLOAT_EQ(c.y, 600.0f);
            }
        }
        EXPECT_EQ(borders, design.borders);
        EXPECT_EQ(docks, design.docks);
        EXPECT_EQ(count(*layout, LayoutOp::WaterHazard), design.hazards);
        EXPECT_EQ(count(*layout, LayoutOp::Element), design.elementsById);
        EXPECT_EQ(count(*layout, LayoutOp::ElementType), keptElementsByClass(design.level, design.elementsByClass));
        EXPECT_EQ(count(*layout, LayoutOp::BottomFishArea), design.bottomFish);
        EXPECT_EQ(count(*layout, LayoutOp::Deco), design.decorations);
        // Docks come first, then the ground from left to right.
        float previous = -1e9f;
        bool groundStarted = false;
        for (const LayoutCommand& c : *layout) {
            if (c.op == LayoutOp::Dock) {
                EXPECT_FALSE(groundStarted) << "a dock after the ground";
                continue;
            }
            if (c.op != LayoutOp::Flat && c.op != LayoutOp::Block)
                continue;
            groundStarted = true;
            // Equal positions pass, so two pieces may start at the same x, but none may start left
            // of the one before it. The starting value of -1e9 lets the first piece pass.
            EXPECT_GE(c.x, previous);
            previous = c.x;
        }
    }
}

// Covers all lagoon levels by number only, including those without places in kLagoon. Kept counts
// replace flats, blocks and class elements; the other columns are held to the design even for the
// exceptions.
TEST(CityLagoonLayoutTableTest, EveryLagoonEntryKeepsTheDesignsCountsPerCommandKind)
{
    for (const LagoonCounts& design : kLagoonCounts) {
        SCOPED_TRACE(design.level);
        const Layout* layout = lagoonEntry(design.level);
        ASSERT_NE(layout, nullptr);
        const auto kept = kLagoonKept.find(design.level);
        const LagoonKept want = kept != kLagoonKept.end()
            ? kept->second
            : LagoonKept{design.flats, design.blocks, design.elementsByClass};
        // Ties the helper used by the placement test to the row used here: both must give the same
        // number of class elements for a level.
        ASSERT_EQ(keptElementsByClass(design.level, design.elementsByClass), want.elementsByClass);
        EXPECT_EQ(count(*layout, LayoutOp::Dock), design.docks);
        EXPECT_EQ(count(*layout, LayoutOp::Flat), want.flats);
        EXPECT_EQ(count(*layout, LayoutOp::Block), want.blocks);
        EXPECT_EQ(count(*layout, LayoutOp::Block, [](const LayoutCommand& c) { return c.id == 19; }), design.borders);
        EXPECT_EQ(count(*layout, LayoutOp::WaterHazard), design.hazards);
        EXPECT_EQ(count(*layout, LayoutOp::ElementType), want.elementsByClass);
        EXPECT_EQ(count(*layout, LayoutOp::Element), design.elementsById);
        EXPECT_EQ(count(*layout, LayoutOp::BottomFishArea), design.bottomFish);
        EXPECT_EQ(count(*layout, LayoutOp::Deco), design.decorations);
        // Just the flat runs are measured, so a block further right does not move this end. A
        // layout without any flat run would stay at -1e9 and fail.
        float flatTo = -1e9f;
        for (const LayoutCommand& c : *layout)
            if (c.op == LayoutOp::Flat)
                flatTo = std::max(flatTo, c.x + c.a);
        EXPECT_FLOAT_EQ(flatTo, design.flatGroundTo);
    }
}

// Sums up the hazard areas of levels 71 to 95 and checks each one's floor, width and distance from
// its neighbours. The total of 86 is also the sum of the hazards column of kLagoonCounts for these
// levels.
TEST(CityLagoonLayoutTableTest, LagoonHazardAndBottomFishAreasHaveTheDesignsWidthsAndHeights)
{
    int hazards = 0, wide = 0;
    std::map<float, int> heights;
    for (int level = 71; level <= 95; ++level) {
        SCOPED_TRACE(level);
        const Layout* layout = lagoonEntry(level);
        ASSERT_NE(layout, nullptr);
        std::vector<float> starts;
        for (const LayoutCommand& c : *layout) {
            if (c.op == LayoutOp::WaterHazard) {
                ++hazards;
                // At 300 or 400 but for three lower ones, each starting over a floor at least 100 lower.
                ++heights[c.y == 400.0f ? 300.0f : c.y];
                starts.push_back(c.x);
                // Looks below the area's left end, not along its whole width. An area at 300 needs
                // a flat run at 200 or lower there; a sloping block does not count as floor.
                const bool overFloor = std::any_of(layout->begin(), layout->end(), [&](const LayoutCommand& f) {
                    return f.op == LayoutOp::Flat && f.x <= c.x && c.x < f.x + f.a && f.y <= c.y - 100.0f;
                });
                EXPECT_TRUE(overFloor) << "hazard area at " << c.x << " height " << c.y << " over no floor below it";
                wide += c.a == 280.0f ? 1 : 0;
                // 54 of the 86 areas are 280 wide, which leaves 32 that must be between 160 and
                // 249.
                if (c.a != 280.0f) {
                    EXPECT_GE(c.a, 160.0f);
                    EXPECT_LE(c.a, 249.0f);
                }
            }
            if (c.op == LayoutOp::BottomFishArea) {
                EXPECT_EQ(c.a, 8.0f) << "bottom-fish area at " << c.x;
            }
        }
        // A level's hazards spread over its deep water instead of crowding onto one spot (level 90's three
        // share a floor of 350).
        std::sort(starts.begin(), starts.end());
        // After sorting it is enough to compare neighbours. A level with one hazard area or none
        // has no pair to check.
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], 20.0f) << "hazard areas at " << starts[i - 1] << " and " << starts[i];
    }
    EXPECT_EQ(hazards, 86);
    EXPECT_EQ(heights, (std::map<float, int>{{100.0f, 1}, {200.0f, 2}, {300.0f, 83}})) << "300 and 400 counted as one";
    EXPECT_EQ(wide, 54) << "hazard areas 280 wide";
    for (const int level : {160, 168}) {
        const Layout* layout = lagoonEntry(level);
        ASSERT_NE(layout, nullptr);
        // Exactly one area must exist before the search below is dereferenced, since a failed
        // search would return the end. Unlike the areas of levels 71 to 95, which are 8 wide,
        // these two have a width of 0.
        ASSERT_EQ(count(*layout, LayoutOp::BottomFishArea), 1) << level;
        EXPECT_EQ(std::find_if(layout->begin(), layout->end(), [](const LayoutCommand& c) {
                      return c.op == LayoutOp::BottomFishArea;
                  })->a,
                  0.0f)
            << level;
    }
}

// Sorts each element by its class into one of four rules for where it may stand, and checks that
// against the flat runs and banks of the same layout. A class without a rule of its own must lie
// under water on a floor.
TEST(CityLagoonLayoutTableTest, RegularLagoonElementsFloatStandOnLandOrLieOnTheFloor)
{
    // Boats (9) and stilt houses (11, 12) at 600 over water, a house's pillars (200 or 300) down to a floor;
    // chairs and umbrellas (10) at 600 on land; the rest under water on a floor run at its height.
    int elements = 0, atSurface = 0;
    for (int level = 71; level <= 95; ++level) {
        SCOPED_TRACE(level);
        const Layout* layout = lagoonEntry(level);
        ASSERT_NE(layout, nullptr);
        // True if a flat run at exactly this height reaches x, both ends included. Sloping blocks
        // are not floor here.
        auto floorAt = [&](float x, float y) {
            return std::any_of(layout->begin(), layout->end(), [&](const LayoutCommand& f) {
                return f.op == LayoutOp::Flat && f.y == y && f.x <= x && x <= f.x + f.a;
            });
        };
        // True if land, a flat run at 600, or a bank, a border block taken as 200 wide, overlaps
        // the stretch. Merely touching it does not count. The end worked out for other pieces is
        // dropped by the land or bank test.
        auto landOrBankOver = [&](float from, float to) {
            return std::any_of(layout->begin(), layout->end(), [&](const LayoutCommand& f) {
                const bool land = f.op == LayoutOp::Flat && f.y == 600.0f;
                const bool bank = f.op == LayoutOp::Block && f.id == 19;
                const float end = land ? f.x + f.a : f.x + 200.0f;
                return (land || bank) && f.x < to && end > from;
            });
        };
        for (const LayoutCommand& c : *layout) {
            if (c.op != LayoutOp::ElementType)
                continue;
            ++elements;
            if (c.id == 9 || c.id == 11 || c.id == 12 || c.id == 10)
                ++atSurface;
            if (c.id == 9) {
                // The boat floats 280 right of its x and reaches 325 either side of that.
                EXPECT_EQ(c.y, 600.0f) << "boat at " << c.x;
                // 280 - 325 gives -45 on the left and 280 + 325 gives 605 on the right. The
                // variation width is added on the right, so the boat must be clear of land over
                // its whole range.
                EXPECT_FALSE(landOrBankOver(c.x - 45.0f, c.x + 605.0f + c.a)) << "boat at " << c.x << " over land";
            } else if (c.id == 11 || c.id == 12) {
                EXPECT_EQ(c.y, 600.0f) << "house at " << c.x;
                EXPECT_FALSE(landOrBankOver(c.x - 180.0f, c.x + 180.0f + c.a)) << "house at " << c.x << " over land";
                // The pillars' foot (400 or 300) reaches the floor, standing at most 100 deep in it.
                const float foot = c.id == 11 ? 400.0f : 300.0f;
                EXPECT_TRUE(floorAt(c.x, foot) || floorAt(c.x, foot + 100.0f)) << "house at " << c.x << " off its pillars' floor";
            } else if (c.id == 10) {
                EXPECT_TRUE(c.y == 600.0f && floorAt(c.x, 600.0f)) << "chair at " << c.x << " off the land";
            } else {
                EXPECT_TRUE(c.y < 600.0f && floorAt(c.x, c.y)) << "element " << c.id << " at " << c.x << ", " << c.y;
            }
        }
    }
    // Matches the sum of the elementsByClass column of kLagoonCounts for levels 71 to 95. With 76
    // at the surface or on land, 41 remain under water.
    EXPECT_EQ(elements, 117);
    EXPECT_EQ(atSurface, 76) << "elements at the surface or on land";
}

TEST(CityLagoonLayoutTableTest, LagoonLayoutsUseEveryElementClassOfTheDesign)
{
    // Houses on 200-point pillars (11) as well as on 300 (12): the design's layouts use both.
    std::map<int, int> classes;
    for (const LayoutTable* table : {&theme_layouts::lagoon(), &theme_layouts::authoredLagoon()})
        for (const auto& [level, layout] : *table)
            for (const LayoutCommand& c : layout)
                if (c.op == LayoutOp::ElementType)
                    ++classes[c.id];
    // The map hands out its keys in ascending order, so the expected list must be written in that
    // order too. Neither a missing class nor an extra one passes.
    std::vector<int> used;
    for (const auto& [elementClass, uses] : classes)
        used.push_back(elementClass);
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 9, 10, 11, 12}));
}

// Joins each level's flat runs at 600 into stretches of land and compares those with the design,
// so land may be split into several commands as long as the pieces touch.
TEST(CityLagoonLayoutTableTest, LagoonLevelsWithoutWaterBordersHaveTheDesignsLandRuns)
{
    // Runs at 600 stand above the water line inside the one water area; touching runs make one stretch of land.
    const std::map<int, std::vector<std::pair<float, float>>> design = {
        {160, {{1250, 2500}}},
        {161, {{-3550, -2800}, {2850, 3950}}},
        {162, {{-3550, -2800}, {-800, -500}, {150, 500}, {2850, 3950}}},
        {163, {{-3550, -2800}, {-1700, -1200}, {650, 1100}, {2850, 3950}}},
        {164, {{-3550, -2800}, {-1100, -50}, {2950, 4050}}},
        {165, {{-3550, -2800}, {2850, 3950}}},
        {166, {{-3550, -2800}, {2850, 3950}}},
    };
    for (const auto& [level, runs] : design) {
        const Layout* layout = lagoonEntry(level);
        ASSERT_NE(layout, nullptr) << level;
        std::vector<std::pair<float, float>> flats;
        for (const LayoutCommand& c : *layout)
            if (c.op == LayoutOp::Flat && c.y == 600.0f)
                flats.emplace_back(c.x, c.x + c.a);
        std::sort(flats.begin(), flats.end());
        std::vector<std::pair<float, float>> land;
        for (const auto& run : flats) {
            // Runs join when one ends exactly where the next starts: 1250 to 2000 and 2000 to 2500
            // become 1250 to 2500. Runs with a gap or an overlap stay apart and fail the
            // comparison. The sort above is what makes one look back enough.
            if (!land.empty() && land.back().second == run.first)
                land.back().second = run.second;
            else
                land.push_back(run);
        }
        EXPECT_EQ(land, runs) << "land runs of level " << level;
    }
}

TEST(CityLagoonLayoutTableTest, AuthoredLagoonGroundIsOneChainWithoutOverlaps)
{
    // Block id: width and rise (a flipped block falls by its rise).
    const std::map<int, std::pair<float, float>> blocks = {
        {0, {100, 100}},  {1, {200, 100}},  {2, {200, 100}},  {4, {300, 100}},  {5, {300, 100}},  {6, {300, 100}},
        {9, {400, 100}},  {10, {400, 100}}, {15, {100, 200}}, {3, {200, 200}},  {7, {300, 200}},  {8, {300, 200}},
        {11, {400, 200}}, {13, {400, 200}}, {14, {400, 200}}, {16, {100, 300}}, {17, {200, 300}}, {18, {300, 300}},
        {19, {200, 100}},
    };
    // A flat run or a block reduced to its two ends and the ground height at each, so that
    // neighbours can be compared without regard to their kind.
    struct Piece {
        float from, to, leftHeight, rightHeight;
    };
    // Just the authored entries are held to this rule, not those of the typed-in table. Docks are
    // left out because they are not part of the ground.
    for (const auto& [number, layout] : theme_layouts::authoredLagoon()) {
        SCOPED_TRACE(number);
        std::vector<Piece> pieces;
        for (const LayoutCommand& c : layout) {
            if (c.op == LayoutOp::Flat)
                pieces.push_back({c.x, c.x + c.a, c.y, c.y});
            if (c.op != LayoutOp::Block)
                continue;
            const auto found = blocks.find(c.id);
            // A block id without a row in the table stops the test, because its width and rise are
            // needed to place its right end.
            ASSERT_NE(found, blocks.end()) << "block " << c.id;
            const auto [width, rise] = found->second;
            // The command's y is the lower end. Block 3 at x 0 and y 300 is 200 wide and rises by
            // 200: unflipped it goes from 300 up to 500, flipped from 500 down to 300.
            pieces.push_back({c.x, c.x + width, c.flag ? c.y + rise : c.y, c.flag ? c.y : c.y + rise});
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const Piece& left = pieces[i - 1];
            const Piece& right = pieces[i];
            // Each piece must start where the one before ends and at the same height. Gaps in the
            // water are therefore not allowed either: the floor has to be laid out all the way
            // between the first and last piece.
            EXPECT_FLOAT_EQ(right.from, left.to) << "a gap or an overlap at " << left.to;
            EXPECT_FLOAT_EQ(right.leftHeight, left.rightHeight) << "a jump in height at " << right.from;
        }
    }
}

// Compares each area with the later ones of its kind in the same entry. Jellyfish and shark areas
// are included although no count in the tables above covers them.
TEST(CityLagoonLayoutTableTest, NoLagoonEntryRepeatsAnArea)
{
    // A repeated area only doubles its span's chance and leaves the entry one area short of its design.
    std::vector<int> levels = {37};
    for (int level = 71; level <= 95; ++level)
        levels.push_back(level);
    for (int level = 156; level <= 168; ++level)
        levels.push_back(level);
    for (int level = 175; level <= 177; ++level)
        levels.push_back(level);
    for (const int level : levels) {
        SCOPED_TRACE(level);
        const Layout* layout = lagoonEntry(level);
        ASSERT_NE(layout, nullptr);
        for (std::size_t i = 0; i < layout->size(); ++i) {
            const LayoutCommand& c = (*layout)[i];
            if (c.op != LayoutOp::WaterHazard && c.op != LayoutOp::JellyFishArea && c.op != LayoutOp::SharkArea
                && c.op != LayoutOp::BottomFishArea && c.op != LayoutOp::Deco)
                continue;
            for (std::size_t j = i + 1; j < layout->size(); ++j) {
                const LayoutCommand& d = (*layout)[j];
                // The id is not part of the comparison, so two decorations with different ids at
                // the same place and width also count as a repeat.
                EXPECT_FALSE(d.op == c.op && d.x == c.x && d.y == c.y && d.a == c.a)
                    << "area " << static_cast<int>(c.op) << " at " << c.x << ", " << c.y << " twice";
            }
        }
    }
}

class CityLagoonSpawnTest : public ThemeTest {};

// Runs real hunts, because spawn positions come from the level's catalogue data and have to fit
// the ground built from the layout. City positions must match the roof's height; lagoon positions
// may hang in the water but must not lie in the ground.
TEST_F(CityLagoonSpawnTest, CitySpawnPositionsStandOnRoofsAndLagoonOnesAreNotBuried)
{
    for (const CityDesign& design : kCity) {
        // Level 130's layout is given in full; two of its catalogue positions lie on its ramps.
        if (design.level == 130)
            continue;
        SCOPED_TRACE(design.level);
        GameScene* scene = start(design.level);
        ASSERT_NE(scene, nullptr);
        auto* level = dynamic_cast<Catch_city*>(scene->level.get());
        ASSERT_NE(level, nullptr);
        for (const auto& spawn : level->levelInfo->spawnPositions) {
            const engine::Vec2 at = spawn->position;
            // Positions more than 300 points outside the level's borders are not checked.
            if (at.x < level->leftBorder - 300.0f || at.x > level->rightBorder + 300.0f)
                continue;
            // The surface is sampled 25 points to the right of the position, not at its x, and
            // must match the spawn height to within half a point, above or below.
            EXPECT_NEAR(level->surfacePointAtPosition({at.x + 25.0f, 0.0f}).y, at.y, 0.5f)
                << "spawn position at (" << at.x << ", " << at.y << ")";
        }
    }
    for (const auto& [number, layout] : theme_layouts::authoredLagoon()) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        std::vector<float> borders;
        std::vector<std::pair<float, float>> land;
        for (const LayoutCommand& c : layout) {
            if (c.op == LayoutOp::Block && c.id == 19)
                borders.push_back(c.x);
            if (c.op == LayoutOp::Flat && c.y == 600.0f)
                land.emplace_back(c.x, c.x + c.a);
        }
        for (const auto& spawn : level.levelInfo->spawnPositions) {
            const engine::Vec2 at = spawn->position;
            // Where the catalogue puts a position on the design's land or its banks, the design holds.
            const bool nearBorder = std::any_of(borders.begin(), borders.end(), [&](float b) {
                // Skips a position if the 300 points to its right come within 400 of a border. For
                // a border at 900 that leaves out every x above 200 and below 1300.
                return at.x < b + 400.0f && at.x + 300.0f > b - 400.0f;
            }) || std::any_of(land.begin(), land.end(), [&](const auto& run) {
                return at.x >= run.first && at.x < run.second;
            });
            if (nearBorder)
                continue;
            // Asks for the ground's top 20 points to the right, with a height 400 above the
            // position. If there is no ground at that place, nothing can bury the position and it
            // passes.
            const auto top = groundTopAt(level, at.x + 20.0f, at.y + 400.0f);
            if (top) {
                // A one-sided check with one point of slack: ground lower than the position is
                // fine, however deep the water below it.
                EXPECT_LE(*top, at.y + 1.0f) << "spawn position at (" << at.x << ", " << at.y << ") lies in the ground";
            }
        }
    }
}
