// The layout tables against the level catalogue and the level design counts: placements inside the level,
// the ground under every spawn position at the height the catalogue gives it (unless a neighbour of another
// height lies too close for any slope), the ends met, and the counts of the typed-in and authored levels.

#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/hunt/themes/LayoutCommands.h"
#include "module/hunt/themes/ThemeLayouts.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace {

/// Room a spawn position takes from its x.
float spawnRoom(int kind)
{
    // The room runs to the right of x, so a position of kind 5702 at x 500 takes 500 to 800. A
    // kind not listed gets 120, so a new wide kind needs its own case or its stretch is measured
    // too narrow.
    switch (kind) {
    case 5700: return 100.0f;
    case 5701: return 200.0f;
    case 5702: return 300.0f;
    case 5703: return 400.0f;
    default: return 120.0f;
    }
}

// For a slope, height is the rise over the whole width, not the height it stands at; that comes
// from the command's y.
struct Block {
    float width;
    float height;
};

/// Beach and snow blocks by id (the snow's 15 and 16 too); the swamp's are 200 wide and 125 high.
std::optional<Block> slopeBlock(int id)
{
    // Built once, on the first call. An id that is not listed, such as 2, gives nullopt:
    // groundHeight then passes the block over, while the snow test reports it.
    static const std::map<int, Block> blocks = {
        {1, {100, 100}},  {3, {200, 100}},  {4, {200, 100}},  {5, {200, 200}},  {6, {300, 100}},  {7, {300, 100}},
        {8, {300, 200}},  {9, {300, 200}},  {10, {400, 100}}, {11, {400, 100}}, {12, {400, 200}}, {13, {400, 200}},
        {14, {400, 200}}, {15, {300, 100}}, {16, {400, 200}},
    };
    const auto found = blocks.find(id);
    return found == blocks.end() ? std::nullopt : std::optional<Block>(found->second);
}

/// The ground height the layout's flat runs and blocks make at x (swamp: the base at 0 under them).
float groundHeight(const Layout& layout, bool swamp, float x)
{
    // On beach and snow, -1000 stands for no ground at all, since it falls below the 0 that the
    // ground check asks for. On the swamp the base alone already meets that check.
    float top = swamp ? 0.0f : -1000.0f;
    for (const LayoutCommand& c : layout) {
        // For a flat run, c.a is its length. Both ends count as covered, so two runs that meet
        // leave no gap at the shared x, and the higher one wins there.
        if (c.op == LayoutOp::Flat && x >= c.x && x <= c.x + c.a)
            top = std::max(top, c.y);
        if (c.op != LayoutOp::Block)
            continue;
        Block block{200.0f, 125.0f};
        if (!swamp) {
            const auto found = slopeBlock(c.id);
            // A block of unknown size adds no ground, so what it should carry shows up as a gap or
            // a wrong height.
            if (!found)
                continue;
            block = *found;
        }
        if (x < c.x || x > c.x + block.width)
            continue;
        // The share of the width passed so far, 0 at the left edge and 1 at the right; the range
        // test above keeps it within those.
        const float along = (x - c.x) / block.width;
        // Swamp block 1 is level, so it gives its full 125 across the whole width and its flag has
        // no effect on the height.
        const bool flat = swamp && c.id == 1;
        // A set flag makes the slope fall to the right. Block 5 (200 by 200) at x 0 and y 0 gives
        // 50 at x 50, or 150 there with the flag set.
        const float rise = flat ? 1.0f : (c.flag ? 1.0f - along : along);
        // Where pieces overlap the highest surface counts, so the order of the commands does not
        // change the result.
        top = std::max(top, c.y + block.height * rise);
    }
    return top;
}

// A span of x that must have its ground at one height. It may reach past the level borders.
struct Fixed {
    float from;
    float to;
    float height;
};

/// The stretches whose height the catalogue fixes: both ends and every spawn position inside the level.
std::vector<Fixed> fixedStretches(const LevelInfo& info)
{
    // Each end is fixed for 20 inside its border and 400 outside. With a left border of -3000 the
    // stretch runs from -3400 to -2980. The outside part lets an end crowd spawn positions close
    // to the border.
    std::vector<Fixed> fixed = {{info.leftBorder - 400.0f, info.leftBorder + 20.0f, info.leftEndHeight},
                                {info.rightBorder - 20.0f, info.rightBorder + 400.0f, info.rightEndHeight}};
    for (const auto& position : info.spawnPositions) {
        const float x = position->position.x;
        // Positions less than 300 outside a border are kept too, because their height still
        // matters to the ground beside them. Positions further out are dropped.
        if (x > info.leftBorder - 300.0f && x < info.rightBorder + 300.0f)
            fixed.push_back({x, x + spawnRoom(position->spawnPositionType), position->position.y});
    }
    return fixed;
}

/// A stretch of another height lies so close that no slope fits between them.
bool crowded(const std::vector<Fixed>& fixed, const Fixed& stretch)
{
    // The widest slope of one step is 300 (the beach and snow's rise of 300); the swamp's is 200.
    return std::any_of(fixed.begin(), fixed.end(), [&](const Fixed& other) {
        // The 320 is the widest slope plus 20 to spare. A stretch from 0 to 120 at height 0 is
        // crowded by one from 400 to 500 at height 100, as 400 is less than 440. The stretch
        // itself is in the list as well, but its equal height keeps it from counting.
        return other.height != stretch.height && other.to > stretch.from - 320.0f && other.from < stretch.to + 320.0f;
    });
}

// The tables are pointed to, not owned. The swamp flag picks the ground model in groundHeight and
// lifts the height limit in the authored test.
struct Theme {
    const char* name;
    const LayoutTable* typedIn;
    const LayoutTable* authored;
    bool swamp;
};

std::vector<Theme> themes()
{
    return {{"swamp", &theme_layouts::swamp(), &theme_layouts::authoredSwamp(), true},
            {"beach", &theme_layouts::beach(), &theme_layouts::authoredBeach(), false},
            {"snow", &theme_layouts::snow(), &theme_layouts::authoredSnow(), false}};
}

// A negative id, the default, counts every command of the kind. The cast gives an int, so the
// result compares with the int counts without a signed and unsigned mix.
int countOf(const Layout& layout, LayoutOp op, int id = -1)
{
    return static_cast<int>(std::count_if(layout.begin(), layout.end(), [&](const LayoutCommand& c) {
        return c.op == op && (id < 0 || c.id == id);
    }));
}

} // namespace

// Walks the authored tables of all three themes. Each layout is checked first command by command,
// then for ground along the whole level, and last for the height under each fixed stretch. An
// ASSERT ends the whole test, while an EXPECT reports and goes on to the next layout.
TEST(LayoutTableTest, AuthoredLayoutsKeepInsideTheirLevelAndCarryEverySpawnPosition)
{
    for (const Theme& theme : themes()) {
        // An empty table would make the loop below pass without checking anything.
        ASSERT_FALSE(theme.authored->empty()) << theme.name;
        for (const auto& [number, layout] : *theme.authored) {
            SCOPED_TRACE(std::string(theme.name) + " " + std::to_string(number));
            const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(number));
            // The borders and spawn positions below are read through info, so the test has to stop
            // here if the level number is not in the catalogue.
            ASSERT_TRUE(info);
            for (const LayoutCommand& c : layout) {
                // A null result means the command is usable; otherwise the returned text shows in
                // the failure.
                EXPECT_EQ(layout::refusal(c), nullptr);
                // Ground may run on beyond the ends; everything else stands inside the borders.
                const bool ground = c.op == LayoutOp::Flat || c.op == LayoutOp::Block;
                // The slack applies to the command's x alone, not to where the piece ends. With a
                // left border of -3000, a run may start at -3600 but an element no further left
                // than -3000.
                const float slack = ground ? 600.0f : 0.0f;
                EXPECT_GE(c.x, info->leftBorder - slack) << static_cast<int>(c.op);
                EXPECT_LE(c.x, info->rightBorder + slack) << static_cast<int>(c.op);
            }
            // A cliff with its flag set is the left rim, and the pit reaches 300 to its right, the
            // distance the cliff pair test demands. The layout is captured by an explicit
            // initializer because C++17 lambdas cannot capture a structured binding directly.
            const auto inPit = [&layout = layout](float x) {
                return std::any_of(layout.begin(), layout.end(), [x](const LayoutCommand& c) {
                    return c.op == LayoutOp::Cliff && c.flag && x >= c.x && x <= c.x + 300.0f;
                });
            };
            // Looks at the ground every 50 from border to border. The loop ends at the first gap,
            // so one long hole gives one failure and not dozens.
            for (float x = info->leftBorder; x <= info->rightBorder; x += 50.0f)
                if (!(groundHeight(layout, theme.swamp, x) >= 0.0f) && !inPit(x)) {
                    ADD_FAILURE() << "no ground under x " << x;
                    break;
                }
            // The beach and snow keep their ground at 200 at most (snow level 124 at 300), so a spawn position
            // the catalogue puts higher drops onto the ground below it.
            const float limit = theme.swamp ? std::numeric_limits<float>::infinity() : number == 124 ? 300.0f : 200.0f;
            const auto fixed = fixedStretches(*info);
            for (const Fixed& stretch : fixed) {
                // The stretch is cut to the borders before its middle is taken. For the left end
                // that leaves 0 to 20 inside the border, so the ground is measured 10 inside it.
                const float middle = (std::max(stretch.from, info->leftBorder) + std::min(stretch.to, info->rightBorder)) / 2.0f;
                const float height = groundHeight(layout, theme.swamp, middle);
                EXPECT_LE(height, limit);
                // The wanted height is capped by the limit first: a beach position at 300 wants
                // ground at 200. A difference of up to 5 passes, and a larger one is accepted just
                // where the stretch is crowded.
                if (std::fabs(height - std::min(stretch.height, limit)) > 5.0f) {
                    EXPECT_TRUE(crowded(fixed, stretch)) << "ground at " << height << " under the stretch from "
                                                         << stretch.from << " at " << stretch.height;
                }
            }
        }
    }
}

// Compares the tables with counts written out by hand, less the elements listed as left out. A
// change to a layout that adds or drops a counted piece must change the matching entry here too.
TEST(LayoutTableTest, LayoutsMeetTheDesignCountsOfTheirLevels)
{
    // Random elements by class, house spots, decoration areas, flying and crawling areas of the swamp levels.
    struct SwampCounts {
        // Class to number of elements; a class that is not listed must not occur in the level.
        std::map<int, int> classes;
        int houses, decorations, flying, crawling;
    };
    // The four numbers after the classes follow the field order. Level 10 has two elements of
    // class 1 and one of class 3, then one house, three decoration areas, two flying areas and two
    // crawling areas.
    const std::map<int, SwampCounts> swamp = {
        {2, {{{1, 1}, {2, 1}}, 0, 2, 1, 1}},          {3, {{{1, 1}, {4, 1}}, 0, 1, 0, 0}},
        {4, {{{2, 1}, {3, 1}}, 0, 2, 1, 1}},          {5, {{{1, 2}, {2, 1}, {4, 1}}, 0, 0, 0, 1}},
        {6, {{{1, 3}}, 0, 1, 1, 1}},                  {7, {{{1, 2}, {3, 1}}, 1, 1, 0, 1}},
        {8, {{{1, 2}, {3, 1}}, 1, 4, 0, 2}},          {9, {{{1, 2}, {2, 1}, {3, 1}}, 0, 2, 1, 2}},
        {10, {{{1, 2}, {3, 1}}, 1, 3, 2, 2}},         {11, {{{1, 2}}, 1, 3, 0, 2}},
        {12, {{{1, 2}, {2, 1}, {3, 1}}, 1, 2, 2, 1}}, {13, {{{1, 1}, {2, 1}, {4, 1}}, 0, 2, 0, 1}},
        {14, {{{1, 2}, {4, 1}}, 0, 1, 1, 1}},         {15, {{{1, 1}, {4, 1}}, 1, 1, 1, 2}},
        {16, {{{1, 1}, {4, 1}}, 0, 2, 1, 0}},         {17, {{{1, 1}, {2, 1}, {4, 1}}, 0, 2, 2, 1}},
        {18, {{{2, 1}}, 0, 2, 0, 1}},                 {19, {{{1, 2}, {3, 1}}, 0, 1, 1, 2}},
        {20, {{{1, 1}, {2, 1}, {4, 1}}, 0, 0, 0, 0}}, {21, {{{1, 2}, {4, 1}}, 0, 2, 1, 0}},
        {22, {{{1, 1}, {4, 1}}, 0, 1, 1, 0}},         {23, {{{1, 2}, {4, 1}}, 1, 2, 1, 0}},
        {24, {{{1, 2}, {4, 1}}, 0, 3, 2, 1}},         {26, {{{2, 1}, {3, 1}}, 0, 1, 2, 1}},
        {27, {{}, 0, 1, 0, 0}},                       {28, {{}, 0, 2, 0, 0}},
        {33, {{{1, 2}, {4, 1}}, 0, 2, 1, 0}},
    };
    // Authored levels whose spawn positions leave no free flat as wide as the element: the class left out.
    const std::map<int, int> leftOut = {{5, 4}, {7, 3}, {13, 4}, {20, 4}, {24, 4}};
    const auto& typedIn = theme_layouts::swamp();
    for (const auto& [number, want] : swamp) {
        SCOPED_TRACE(number);
        const auto found = typedIn.find(number);
        // Must come before found->second, which would read past the table if the level were
        // missing.
        ASSERT_NE(found, typedIn.end());
        const Layout& layout = found->second;
        for (int elementClass = 1; elementClass <= 4; ++elementClass) {
            const auto wanted = want.classes.count(elementClass) ? want.classes.at(elementClass) : 0;
            // An entry takes away exactly one element. Level 13 wants one of class 4 and lists
            // class 4 as left out, so none is expected there.
            const bool out = leftOut.count(number) && leftOut.at(number) == elementClass;
            EXPECT_EQ(countOf(layout, LayoutOp::ElementType, elementClass), wanted - (out ? 1 : 0)) << "class " << elementClass;
        }
        EXPECT_EQ(countOf(layout, LayoutOp::Element, 31), want.houses);
        EXPECT_EQ(countOf(layout, LayoutOp::Deco), want.decorations);
        EXPECT_EQ(countOf(layout, LayoutOp::Fly), want.flying);
        EXPECT_EQ(countOf(layout, LayoutOp::Crawl), want.crawling);
    }

    // The level 8 stretch, typed in: 17 flat blocks, a ramp and a falling ramp.
    const Layout& eight = typedIn.at(8);
    int flat = 0, ramps = 0, falling = 0;
    // The conditional picks one of the three counters and raises it. Id 1 is tested before the
    // flag, so a level block counts as flat whatever its flag, just as in groundHeight.
    for (const LayoutCommand& c : eight)
        if (c.op == LayoutOp::Block)
            (c.id == 1 ? flat : c.flag ? falling : ramps)++;
    EXPECT_EQ(flat, 17);
    EXPECT_EQ(ramps, 1);
    EXPECT_EQ(falling, 1);

    // Beach: docks, cliff pairs, flat runs and ground blocks.
    struct BeachCounts {
        int docks, cliffPairs, flats, blocks;
    };
    // Level 40, for example, has no dock, one cliff pair, four flat runs and five ground blocks.
    const std::map<int, BeachCounts> beach = {
        {40, {0, 1, 4, 5}}, {41, {0, 1, 4, 3}}, {42, {0, 0, 5, 4}}, {43, {0, 0, 5, 4}}, {44, {1, 0, 4, 4}},
        {45, {1, 0, 5, 4}}, {46, {0, 1, 4, 3}}, {47, {0, 1, 4, 4}}, {48, {0, 2, 4, 3}}, {49, {1, 0, 6, 6}},
        {50, {0, 1, 5, 4}}, {51, {0, 1, 4, 4}}, {52, {2, 0, 5, 5}}, {53, {0, 1, 4, 4}}, {54, {0, 0, 6, 5}},
        {55, {0, 1, 5, 4}}, {56, {0, 1, 5, 4}}, {57, {1, 0, 6, 5}}, {58, {0, 1, 4, 4}}, {59, {0, 3, 6, 4}},
        {60, {0, 1, 6, 5}}, {61, {0, 0, 5, 6}}, {62, {0, 1, 4, 4}}, {63, {0, 1, 6, 5}}, {64, {0, 2, 4, 2}},
        {65, {1, 1, 5, 3}}, {66, {0, 3, 5, 4}}, {67, {1, 1, 4, 3}}, {68, {0, 1, 4, 2}},
    };
    // Levels whose spawn positions change height more often than the design's ground does, or leave no free
    // flat for a peak: the runs and blocks they keep instead.
    const std::map<int, std::pair<int, int>> crowdedGround = {
        {40, {5, 5}}, {41, {5, 3}}, {42, {6, 5}}, {44, {6, 5}}, {46, {6, 4}}, {47, {6, 4}},
        {48, {5, 2}}, {50, {6, 4}}, {53, {6, 4}}, {55, {6, 4}}, {56, {7, 6}}, {59, {7, 4}},
        {60, {6, 4}}, {61, {5, 4}}, {62, {5, 4}}, {64, {6, 3}}, {65, {5, 2}}, {66, {6, 4}},
        {67, {6, 4}}, {68, {5, 3}},
    };
    // Levels whose spawn positions leave no free flat for one of their docks or big class-4 elements: the
    // catalogue's spawn positions win, and what finds no room is left out.
    const std::map<int, std::pair<int, int>> crowdedBeach = {{44, {0, 1}}, {52, {1, 1}}, {63, {0, 1}},
                                                              {64, {0, 1}}, {68, {0, 1}}};
    // Number of class-4 elements the design asks for; a level that is not listed wants none.
    const std::map<int, int> bigElements = {{40, 1}, {42, 1}, {44, 1}, {46, 1}, {48, 1}, {52, 1}, {54, 1},
                                            {56, 1}, {57, 1}, {59, 1}, {60, 2}, {62, 1}, {63, 1}, {64, 1},
                                            {66, 1}, {67, 1}, {68, 1}};
    for (const auto& [number, want] : beach) {
        SCOPED_TRACE(number);
        // A missing level makes at() throw, which fails the test instead of passing over the
        // level.
        const Layout& layout = theme_layouts::beach().at(number);
        // The first number is docks left out, the second class-4 elements. Level 52 wants two
        // docks and one big element and has {1, 1}, so one dock and no big element are expected.
        const auto crowded = crowdedBeach.count(number) ? crowdedBeach.at(number) : std::pair<int, int>{0, 0};
        EXPECT_EQ(countOf(layout, LayoutOp::Element, 34), want.docks - crowded.first);
        const int big = bigElements.count(number) ? bigElements.at(number) : 0;
        EXPECT_EQ(countOf(layout, LayoutOp::ElementType, 4), big - crowded.second);
        for (const LayoutCommand& c : layout)
            if (c.op == LayoutOp::Flat) {
                // The exact comparison works because these whole numbers have exact float values.
                EXPECT_TRUE(c.y == 0.0f || c.y == 100.0f || c.y == 200.0f) << "a run at " << c.y;
            }
        // Unlike the docks, these entries replace the design's counts and are not subtracted from
        // them. Level 42 asks for 5 runs and 4 blocks but is held to 6 and 5.
        const auto ground = crowdedGround.count(number) ? crowdedGround.at(number)
                                                        : std::pair<int, int>{want.flats, want.blocks};
        EXPECT_EQ(countOf(layout, LayoutOp::Flat), ground.first);
        EXPECT_EQ(countOf(layout, LayoutOp::Block), ground.second);
        // An upper bound, so a layout may hold fewer pairs than the design. Level 59 with three
        // pairs may have up to six cliffs, and the next check rules out an odd number.
        EXPECT_LE(countOf(layout, LayoutOp::Cliff), 2 * want.cliffPairs);
        EXPECT_EQ(countOf(layout, LayoutOp::Cliff) % 2, 0) << "cliffs come in pairs";
    }
}

// Covers the typed-in and the authored tables alike. Other code here relies on the distance of
// 300: inPit in the authored test uses it as the width of a pit.
TEST(LayoutTableTest, CliffsComeInPairsThreeHundredApartWithNoGroundBetween)
{
    for (const Theme& theme : themes()) {
        for (const auto* table : {theme.typedIn, theme.authored}) {
            for (const auto& [number, layout] : *table) {
                SCOPED_TRACE(std::string(theme.name) + " " + std::to_string(number));
                // Both lists point into the layout, which stays unchanged while they are in use.
                std::vector<const LayoutCommand*> lefts;
                std::vector<const LayoutCommand*> rights;
                for (const LayoutCommand& c : layout)
                    if (c.op == LayoutOp::Cliff)
                        (c.flag ? lefts : rights).push_back(&c);
                // Without equal numbers, a right cliff with no partner would go unnoticed, as the
                // loop below starts from the left ones.
                ASSERT_EQ(lefts.size(), rights.size());
                for (const LayoutCommand* left : lefts) {
                    // A partner must stand exactly 300 to the right at the same y; the order of
                    // the two commands does not matter.
                    const bool paired = std::any_of(rights.begin(), rights.end(), [&](const LayoutCommand* right) {
                        return right->x == left->x + 300.0f && right->y == left->y;
                    });
                    EXPECT_TRUE(paired) << "cliff at " << left->x;
                    for (const LayoutCommand& c : layout) {
                        if (c.op == LayoutOp::Flat && c.y == left->y) {
                            // A run may reach 10 into the pit from either rim. For a left cliff at
                            // 1000, a run may end at 1010 or start at 1290. Runs at another height
                            // are not compared.
                            EXPECT_FALSE(c.x < left->x + 290.0f && c.x + c.a > left->x + 10.0f)
                                << "a run inside the pit at " << left->x;
                        }
                    }
                }
            }
        }
    }
}

// Checks each entry's pieces against the allowed ids and ranges, measures how far its ground
// reaches, and adds up the commands so that the totals can be compared at the end.
TEST(LayoutTableTest, SnowEntriesKeepToTheDesignsPiecesAndRanges)
{
    const auto& snow = theme_layouts::snow();
    // Together with the two loops this makes 43 entries: 35, 98 to 127 and 193 to 204.
    std::vector<int> entries = {35};
    for (int number = 98; number <= 127; ++number)
        entries.push_back(number);
    for (int number = 193; number <= 204; ++number)
        entries.push_back(number);
    int byId = 0;
    std::map<LayoutOp, int> totals;
    for (int number : entries) {
        SCOPED_TRACE(number);
        const auto found = snow.find(number);
        ASSERT_NE(found, snow.end());
        const Layout& layout = found->second;
        // Starts at infinity so that the first piece sets it. An entry without any ground keeps
        // the infinity and fails the upper bound on groundFrom.
        float groundFrom = std::numeric_limits<float>::infinity();
        float groundTo = -groundFrom;
        float highest = -groundFrom;
        for (const LayoutCommand& c : layout) {
            if (c.op == LayoutOp::Flat || (c.op == LayoutOp::Block && slopeBlock(c.id))) {
                // A flat run is treated as a block of its own length with no rise, so the same
                // sums serve both. The condition above makes sure that slopeBlock has a value to
                // read.
                const Block block = c.op == LayoutOp::Flat ? Block{c.a, 0.0f} : *slopeBlock(c.id);
                groundFrom = std::min(groundFrom, c.x);
                groundTo = std::max(groundTo, c.x + block.width);
                // The top of a slope is y plus its full height whichever way it falls. Block 10 at
                // y 100 reaches 200, the most that entries other than 124 may have.
                highest = std::max(highest, c.y + block.height);
            }
            ++totals[c.op];
            switch (c.op) {
            // Blocks 12 and 13 have a size in slopeBlock but are not allowed in the snow entries.
            case LayoutOp::Block: EXPECT_TRUE(c.id != 12 && c.id != 13 && slopeBlock(c.id)) << "block " << c.id; break;
            case LayoutOp::ElementType:
                EXPECT_TRUE(c.id >= 1 && c.id <= 7 && c.id != 6) << "class " << c.id;
                // For a random element, c.a holds its variation, not a length as in a flat run.
                EXPECT_TRUE(c.a >= 4.0f && c.a <= 50.0f) << "variation " << c.a;
                break;
            case LayoutOp::Element:
                ++byId;
                EXPECT_TRUE(std::set<int>({2, 3, 14, 16, 21, 24, 25, 26, 27}).count(c.id)) << "element " << c.id;
                break;
            case LayoutOp::Deco: EXPECT_TRUE(c.a >= 10.0f && c.a <= 192.0f) << "decoration " << c.a; break;
            default: break;
            }
        }
        // Where the ground starts and ends, and how high it reaches.
        const bool regular = number < 193;
        EXPECT_GE(groundFrom, regular ? -3150.0f : -3000.0f);
        EXPECT_LE(groundFrom, regular ? -2450.0f : -1000.0f);
        EXPECT_GE(groundTo, regular ? 2300.0f : 2050.0f);
        EXPECT_LE(groundTo, regular ? 3100.0f : 3000.0f);
        EXPECT_LE(highest, number == 124 ? 300.0f : 200.0f);
        // The short levels but 196 to 198 switch the level end off: 193 and 194 as they end, the others first.
        const bool endsOff = number >= 193 && (number < 196 || number > 198);
        const auto off = std::find_if(layout.begin(), layout.end(),
                                      [](const LayoutCommand& c) { return c.op == LayoutOp::LevelEnd && !c.flag; });
        EXPECT_EQ(off != layout.end(), endsOff);
        if (endsOff && number > 194) {
            EXPECT_EQ(off, layout.begin());
        }
        if (number == 193 || number == 194) {
            // The search returns the first match, so finding it in last place also shows that
            // there is no second one.
            EXPECT_EQ(off, layout.end() - 1);
        }
    }
    // The design's counts over all the entries.
    EXPECT_EQ(byId, 20) << "elements by id";
    EXPECT_EQ(totals[LayoutOp::Flat], 207);
    EXPECT_EQ(totals[LayoutOp::Block], 163);
    EXPECT_EQ(totals[LayoutOp::Cliff], 82);
    EXPECT_EQ(totals[LayoutOp::ElementType], 90);
    EXPECT_EQ(totals[LayoutOp::Deco], 28);
    EXPECT_EQ(totals[LayoutOp::Crawl], 26);
}

// Complements the count test above, which covers docks, ground, cliffs and class 4. Level 46 has
// one crawling area, two elements of class 1 and one of class 2.
TEST(LayoutTableTest, BeachLevelsPlaceTheirCrawlingAreasAndTheDesignsRandomElements)
{
    // Crawling areas, then random elements by class.
    const std::map<int, std::pair<int, std::map<int, int>>> beach = {
        {40, {1, {{1, 1}, {4, 1}}}},         {41, {1, {{1, 1}, {2, 1}, {3, 1}}}}, {42, {1, {{1, 1}, {2, 1}, {4, 1}}}},
        {43, {0, {{1, 1}, {2, 1}}}},         {44, {1, {{1, 1}, {2, 1}, {4, 1}}}}, {45, {0, {{1, 1}, {3, 1}}}},
        {46, {1, {{1, 2}, {2, 1}, {4, 1}}}}, {47, {1, {{3, 1}}}},                 {48, {2, {{1, 2}, {2, 1}, {4, 1}}}},
        {49, {1, {{1, 1}, {3, 1}}}},         {50, {0, {{1, 2}, {2, 1}, {3, 1}}}}, {51, {0, {{2, 1}}}},
        {52, {1, {{1, 1}, {2, 1}, {4, 1}}}}, {53, {0, {{1, 2}, {3, 1}}}},         {54, {1, {{2, 1}, {4, 1}}}},
        {55, {0, {{1, 1}, {2, 1}}}},         {56, {1, {{2, 1}, {3, 1}, {4, 1}}}}, {57, {2, {{1, 1}, {2, 1}, {4, 1}}}},
        {58, {0, {{1, 1}, {2, 1}}}},         {59, {1, {{1, 1}, {2, 1}, {4, 1}}}}, {60, {2, {{3, 1}, {4, 2}}}},
        {61, {2, {{1, 2}, {2, 1}}}},         {62, {2, {{1, 1}, {4, 1}}}},         {63, {2, {{1, 1}, {4, 1}}}},
        {64, {2, {{1, 1}, {2, 1}, {4, 1}}}}, {65, {2, {{1, 1}, {2, 2}}}},         {66, {2, {{1, 2}, {2, 1}, {4, 1}}}},
        {67, {2, {{2, 1}, {3, 1}, {4, 1}}}}, {68, {2, {{1, 1}, {2, 1}, {4, 1}}}},
    };
    // Levels whose spawn positions and cliff pits leave no free flat for an element of classes 1 to 3 (the
    // big class-4 ones are counted with the docks): how many of a class each leaves out.
    const std::map<int, std::map<int, int>> leftOut = {
        {42, {{2, 1}}}, {44, {{2, 1}}}, {48, {{1, 1}}}, {66, {{1, 2}}},
    };
    for (const auto& [number, want] : beach) {
        SCOPED_TRACE(number);
        const Layout& layout = theme_layouts::beach().at(number);
        EXPECT_EQ(countOf(layout, LayoutOp::Crawl), want.first);
        // Stops at class 3, so the class-4 numbers in the table are not compared here; the design
        // count test checks that class.
        for (int elementClass = 1; elementClass <= 3; ++elementClass) {
            const int wanted = want.second.count(elementClass) ? want.second.at(elementClass) : 0;
            const auto out = leftOut.find(number);
            // Unlike the swamp's list, this one can take away several of a class. Level 66 wants
            // two of class 1 and leaves out two, so none is expected.
            const int missing = out != leftOut.end() && out->second.count(elementClass) ? out->second.at(elementClass) : 0;
            EXPECT_EQ(countOf(layout, LayoutOp::ElementType, elementClass), wanted - missing) << "class " << elementClass;
        }
        EXPECT_EQ(countOf(layout, LayoutOp::ElementType, 5), 0);
    }
}

namespace {

/// Stands in for a theme level: the x of each placement it is asked for.
struct RecordingLevel {
    // Has no base class, so run has to work with it as a template argument: the method names and
    // parameters must fit the calls that run makes. The x values are kept in call order, which
    // shows which commands got through and in what sequence.
    std::vector<float> placed;
    // These stay null, and no method here reads them.
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    std::shared_ptr<engine::Node> objectLayer;

    void addGroundBlockWithId(int, const engine::Vec2& p, bool) { placed.push_back(p.x); }
    void addFlatGroundToPosition(const engine::Vec2& p, float) { placed.push_back(p.x); }
    void addGameElementWithId(int, const engine::Vec2& p, bool) { placed.push_back(p.x); }
    void addGameElementWithType(int, const engine::Vec2& p, float) { placed.push_back(p.x); }
    void addAreaForDecorationObjectsToPosition(const engine::Vec2& p, float, bool) { placed.push_back(p.x); }
    // For an area, the x of its origin is recorded, so a point and an area can be compared in the
    // same list.
    void addFlyingHazardArea(const engine::Rect& r) { placed.push_back(r.origin.x); }
    void addCrawlingHazardArea(const engine::Rect& r) { placed.push_back(r.origin.x); }
    void addCustomActionAreaWithId(int, const engine::Rect& r, bool, bool, bool) { placed.push_back(r.origin.x); }
    void addAreaForShipToAvoid(const engine::Vec2& p, const engine::Vec2&, bool) { placed.push_back(p.x); }
    void addCrawlingHazardToPosition(const engine::Vec2& p) { placed.push_back(p.x); }
    void addCirclingHazardToArea(const engine::Rect& r) { placed.push_back(r.origin.x); }
    void addHostileHazardToPosition(const engine::Vec2& p, bool) { placed.push_back(p.x); }
    std::shared_ptr<BreakableSpawnObject> addBreakableSpawnObjectWithId(SpawnPositionTypes, const engine::Vec2& p, bool,
                                                                        float)
    {
        // Records the x like the others but creates no object, so the caller gets an empty pointer
        // back.
        placed.push_back(p.x);
        return nullptr;
    }
    void addSwampToPosition(const engine::Vec2& p, int) { placed.push_back(p.x); }
    void addRoofJumpAreaToPosition(const engine::Vec2& p, float, bool, bool) { placed.push_back(p.x); }
    void addRoofLandingAreaToPosition(const engine::Vec2& p, float, bool) { placed.push_back(p.x); }
    void addRoofEscapePointToPosition(const engine::Vec2& p, bool) { placed.push_back(p.x); }
    void addJellyFishHazardArea(const engine::Rect& r) { placed.push_back(r.origin.x); }
    void addSharkHazardArea(const engine::Rect& r) { placed.push_back(r.origin.x); }
    void addBottomFishArea(const engine::Rect& r) { placed.push_back(r.origin.x); }
    void addJellyFishHazardToPosition(const engine::Vec2& p) { placed.push_back(p.x); }
};

} // namespace

// Mixes four usable commands with seven bad ones and checks both sides: what reached the level and
// what was logged.
TEST(LayoutTableTest, ALayoutRefusesCommandsWithValuesNoLevelCouldHoldAndRunsTheRest)
{
    using namespace layout;
    // NaN compares false with every number, so a check that looks just for values beyond a limit
    // would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The bad ones are a NaN x, a size of -5, an x of 1e6, an infinite value, a value of 1e7, a
    // null pointer and a variation of -1. The 1e6 and 1e7 are finite, so testing for infinity
    // alone would not be enough.
    const Layout commands = {
        block(1, 10),                 flat(nan, 0, 100),     element(2, 20, 0),     deco(30, 0, -5),
        type(1, 1e6f, 0, 10),         fly(40, 250, 300),     crawl(50, inf, 100),   shipAvoid(60, 0, 1e7f, 0, false),
        decorationItem(nullptr, 70, 0), snowman(80, 100),     type(1, 90, 0, -1),
    };
    // Has to exist before run is called, so that the refusals logged there are captured.
    support::LogCapture log;
    RecordingLevel level;
    run(level, commands, 900);
    // The block, the element, the flying area and the snowman. A command after a refused one must
    // still run, as 80 comes after six refusals.
    EXPECT_EQ(level.placed, (std::vector<float>{10, 20, 40, 80})) << "the usable commands, in order";
    // Commands are counted from 1, so number 2 is the flat run with the NaN.
    EXPECT_EQ(log.count("Level 900: layout command 2 refused"), 1u) << "the first refusal is named";
    EXPECT_EQ(log.count("Level 900: 7 layout commands refused in all"), 1u);
    // Exactly two lines: the later refusals appear in the sum of 7 and get no line of their own.
    EXPECT_EQ(log.lines().size(), 2u);
}
