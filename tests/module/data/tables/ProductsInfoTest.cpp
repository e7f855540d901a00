/*
 * Checks the product table through the three lookups of ProductsInfo: product id to full record,
 * product type plus level to product id, and juice type to colour. Each test is a list of expected
 * rows and a loop that casts plain ints to the enum the lookup takes, so numbers outside the table
 * can be asked for as well. Two of the tests overlap on purpose: one compares the whole record for
 * a sample of ids, the other compares just type, juice and price for a much longer list. Unknown
 * input is part of the contract here, as each lookup has a fallback instead of a failure.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ProductsInfo.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Takes a sample of ids whose offsets, anchors or image names differ from the regular pattern,
// next to plain ones, and compares the record field by field.
DATA_TEST(ProductsInfo, Rows)
{
    struct Case {
        // The anchor's height is kept as a whole number of 120ths, so 38 stands for 38 / 120,
        // about 0.317. The horizontal anchor is 0.5 in each case and has no column.
        int productId, productType, juice, price, anchorTimes120;
        engine::Vec2 offset, tab;
        int grade;
        // Name without its ending. The loop adds ".png" for the icon and "_tube.png" for the tube
        // icon, so product_icon_1_1 covers both images of product 500.
        const char* icon;
        // Spelled out in full because it cannot be built from the icon name: 4703 has
        // mission_icon_product_44_3.png, 4902 has mission_icon_46_2.png and 4903 has
        // mission_46_3.png.
        const char* mission;
    };
    // The first number in an image name is not the juice type: 701 has juice 6 and icon 4_1, and
    // 4703 has juice 41 and icon 44_3. Deriving one from the other would break these rows.
    const Case cases[] = {
        {500, 100, 1, 5, 38, {0, 0}, {0, 0}, 1, "product_icon_1_1", "mission_icon_product_1_1.png"},
        {502, 100, 1, 20, 30, {0, 0}, {0, 0}, 3, "product_icon_1_3", "mission_icon_product_1_3.png"},
        {552, 110, 2, 18, 35, {0, 0}, {0, 0}, 2, "product_icon_2_2", "mission_icon_product_2_2.png"},
        {701, 130, 6, 40, 23, {0, 0}, {0, 0}, 1, "product_icon_4_1", "mission_icon_product_4_1.png"},
        {1201, 180, 9, 40, 42, {-6, 0}, {0, 0}, 1, "product_icon_9_1", "mission_icon_product_9_1.png"},
        {2203, 280, 19, 100, 29, {0, 0}, {0, -4}, 3, "product_icon_19_3", "mission_icon_product_19_3.png"},
        {2602, 320, 23, 70, 30, {0, 9}, {0, 3}, 2, "product_icon_23_2", "mission_icon_product_23_2.png"},
        {2901, 350, 26, 100, 41, {0, 0}, {0, -3}, 1, "product_icon_26_1", "mission_icon_product_26_1.png"},
        {2903, 350, 26, 120, 37, {-11, 0}, {0, 0}, 3, "product_icon_26_3", "mission_icon_product_26_3.png"},
        {3201, 380, 29, 300, 34, {-8, -6}, {0, 0}, 1, "product_icon_29_1", "mission_icon_product_29_1.png"},
        {3902, 450, 36, 130, 32, {-11, -8}, {0, -2}, 2, "product_icon_36_2", "mission_icon_product_36_2.png"},
        {4201, 480, 39, 120, 32, {0, 0}, {0, 3}, 1, "product_icon_39_1", "mission_icon_product_39_1.png"},
        {4703, 560, 41, 1000, 32, {-10, 0}, {0, 3}, 3, "product_icon_44_3", "mission_icon_product_44_3.png"},
        {4801, 570, 39, 200, 32, {0, 0}, {0, 3}, 1, "product_icon_45_1", "mission_icon_45_1.png"},
        {4902, 580, 40, 450, 32, {-4, -10}, {0, 3}, 2, "product_icon_46_2", "mission_icon_46_2.png"},
        {4903, 580, 40, 500, 32, {-8, -10}, {0, 3}, 3, "product_icon_46_3", "mission_46_3.png"},
        {5303, 620, 41, 1800, 32, {0, 0}, {0, 3}, 3, "product_icon_50_3", "mission_icon_50_3.png"},
        // Ids without a row read as product 500 and keep their id.
        {999, 100, 1, 5, 38, {0, 0}, {0, 0}, 1, "product_icon_1_1", "mission_icon_product_1_1.png"},
        {702, 100, 1, 5, 38, {0, 0}, {0, 0}, 1, "product_icon_1_1", "mission_icon_product_1_1.png"},
        {0, 100, 1, 5, 38, {0, 0}, {0, 0}, 1, "product_icon_1_1", "mission_icon_product_1_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        const auto product = ProductsInfo::infoWithProductId(static_cast<ProductIds>(c.productId));
        // Holds for the fallback too: asking for 702 gives the values of product 500 in a record
        // that still says 702. A caller therefore cannot detect a missing row by a changed id.
        EXPECT_EQ(product->productId, c.productId);
        EXPECT_EQ(product->productType, c.productType);
        EXPECT_EQ(product->juiceType, c.juice);
        EXPECT_EQ(product->price, c.price);
        // The expected height is worked out with the same float division by 120, so no tolerance
        // is given here.
        EXPECT_EQ(product->anchorPoint, engine::Vec2(0.5f, c.anchorTimes120 / 120.0f));
        EXPECT_EQ(product->machineIconOffset, c.offset);
        EXPECT_EQ(product->tabIconPosition, c.tab);
        EXPECT_EQ(product->grade, c.grade);
        EXPECT_EQ(product->iconFrame, std::string(c.icon) + ".png");
        EXPECT_EQ(product->tubeIconFrame, std::string(c.icon) + "_tube.png");
        EXPECT_EQ(product->missionIconFrame, c.mission);
    }
    // Compares the height as a bare float, so the result does not hang on how Vec2 defines
    // equality.
    EXPECT_EQ(ProductsInfo::infoWithProductId(ProductIds(4201))->anchorPoint.y, 32.0f / 120.0f);
}

// Pins the three values for a long list of products, so that a slip in a single row shows up with
// its id.
DATA_TEST(ProductsInfo, EveryProductsTypeJuiceAndPrice)
{
    struct Row {
        int productId, productType, juice, price;
    };
    // A juice type does not identify a product type. Juice 39, for example, is shared by types
    // 480, 520, 570 and 600, with prices that differ between some of them.
    const Row rows[] = {
        {500, 100, 1, 5}, {501, 100, 1, 10}, {502, 100, 1, 20}, {551, 110, 2, 10}, {552, 110, 2, 18},
        {553, 110, 2, 25}, {601, 120, 3, 15}, {602, 120, 3, 25}, {603, 120, 3, 30}, {701, 130, 6, 40},
        {801, 140, 4, 20}, {802, 140, 4, 30}, {803, 140, 4, 40}, {901, 150, 7, 60}, {1001, 160, 5, 60},
        {1002, 160, 5, 80}, {1003, 160, 5, 100}, {1101, 170, 8, 30}, {1102, 170, 8, 40}, {1103, 170, 8, 50},
        {1201, 180, 9, 40}, {1202, 180, 9, 50}, {1203, 180, 9, 60}, {1301, 190, 10, 50}, {1302, 190, 10, 60},
        {1303, 190, 10, 70}, {1401, 200, 11, 100}, {1501, 210, 12, 70}, {1502, 210, 12, 80}, {1503, 210, 12, 90},
        {1601, 220, 13, 120}, {1701, 230, 14, 120}, {1702, 230, 14, 140}, {1703, 230, 14, 160}, {1801, 240, 15, 40},
        {1802, 240, 15, 50}, {1803, 240, 15, 60}, {1901, 250, 16, 60}, {1902, 250, 16, 70}, {1903, 250, 16, 80},
        {2001, 260, 17, 50}, {2002, 260, 17, 60}, {2003, 260, 17, 70}, {2101, 270, 18, 120}, {2201, 280, 19, 80},
        {2202, 280, 19, 90}, {2203, 280, 19, 100}, {2301, 290, 20, 140}, {2401, 300, 21, 140}, {2402, 300, 21, 160},
        {2403, 300, 21, 180}, {2501, 310, 22, 50}, {2502, 310, 22, 60}, {2503, 310, 22, 70}, {2601, 320, 23, 60},
        {2602, 320, 23, 70}, {2603, 320, 23, 80}, {2701, 330, 24, 70}, {2702, 330, 24, 80}, {2703, 330, 24, 90},
        {2801, 340, 25, 140}, {2901, 350, 26, 100}, {2902, 350, 26, 110}, {2903, 350, 26, 120}, {3001, 360, 27, 160},
        {3101, 370, 28, 160}, {3102, 370, 28, 180}, {3103, 370, 28, 200}, {3201, 380, 29, 300}, {3301, 390, 30, 800},
        {3401, 400, 31, 900}, {3501, 410, 32, 60}, {3502, 410, 32, 70}, {3503, 410, 32, 80}, {3601, 420, 33, 70},
        {3602, 420, 33, 80}, {3603, 420, 33, 90}, {3701, 430, 34, 80}, {3702, 430, 34, 90}, {3703, 430, 34, 100},
        {3801, 440, 35, 170}, {3901, 450, 36, 120}, {3902, 450, 36, 130}, {3903, 450, 36, 140}, {4001, 460, 37, 190},
        {4101, 470, 38, 180}, {4102, 470, 38, 200}, {4103, 470, 38, 220}, {4201, 480, 39, 120}, {4202, 480, 39, 140},
        {4203, 480, 39, 160}, {4301, 490, 40, 200}, {4302, 490, 40, 240}, {4303, 490, 40, 280}, {4401, 500, 41, 500},
        {4402, 500, 41, 650}, {4403, 500, 41, 800}, {4501, 520, 39, 160}, {4502, 520, 39, 180}, {4503, 520, 39, 200},
        {4601, 540, 40, 250}, {4602, 540, 40, 300}, {4603, 540, 40, 350}, {4701, 560, 41, 650}, {4702, 560, 41, 800},
        {4703, 560, 41, 1000}, {4801, 570, 39, 200}, {4802, 570, 39, 240}, {4803, 570, 39, 280},
        {4901, 580, 40, 350}, {4902, 580, 40, 450}, {4903, 580, 40, 500}, {5001, 590, 41, 1000},
        {5002, 590, 41, 1200}, {5003, 590, 41, 1500}, {5101, 600, 39, 200}, {5102, 600, 39, 240},
        {5103, 600, 39, 280}, {5201, 610, 40, 350}, {5202, 610, 40, 450}, {5203, 610, 40, 500},
        {5301, 620, 41, 1200}, {5302, 620, 41, 1500}, {5303, 620, 41, 1800},
    };
    // Guards the list itself: a row dropped or doubled while editing changes the count and stops
    // the test.
    ASSERT_EQ(std::size(rows), 124u);
    for (const Row& row : rows) {
        const auto product = ProductsInfo::infoWithProductId(static_cast<ProductIds>(row.productId));
        // Stops before the null pointer would be read. A product missing from the table shows in
        // the lines below instead, since it reads as product 500: 5303 would come back as type
        // 100, juice 1, price 5.
        ASSERT_TRUE(product) << row.productId;
        EXPECT_EQ(product->productType, row.productType) << row.productId;
        EXPECT_EQ(product->juiceType, row.juice) << row.productId;
        EXPECT_EQ(product->price, row.price) << row.productId;
    }
}

// Levels go in pairs: 0 and 1 give the first product of a type, 2 and 3 the second, 4 and 5 the
// third. A type with a single product, such as 130 or 460, gives that one at each level.
DATA_TEST(ProductsInfo, ProductOfAKindAtAProductLevel)
{
    struct Case {
        int productType;
        // Indexed by the level itself, from 0 to 5, which is also the range of the inner loop.
        int byLevel[6];
    };
    // Types 510, 530 and 550 are gaps in the numbering and 0 lies below it. They give product 500
    // at each level, not the nearest type.
    const Case cases[] = {
        {100, {500, 500, 501, 501, 502, 502}},
        {110, {551, 551, 552, 552, 553, 553}},
        {120, {601, 601, 602, 602, 603, 603}},
        {130, {701, 701, 701, 701, 701, 701}},
        {460, {4001, 4001, 4001, 4001, 4001, 4001}},
        {500, {4401, 4401, 4402, 4402, 4403, 4403}},
        {520, {4501, 4501, 4502, 4502, 4503, 4503}},
        {620, {5301, 5301, 5302, 5302, 5303, 5303}},
        {510, {500, 500, 500, 500, 500, 500}},
        {530, {500, 500, 500, 500, 500, 500}},
        {550, {500, 500, 500, 500, 500, 500}},
        {0, {500, 500, 500, 500, 500, 500}},
    };
    for (const Case& c : cases) {
        for (int level = 0; level <= 5; ++level)
            EXPECT_EQ(ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(c.productType), level),
                c.byLevel[level]) << c.productType << " at " << level;
    }
}

// Juice types outside the table, here 0, 42 and -3, take the colour of juice 1. Different juices
// may share a colour, as 36 and 39 do.
DATA_TEST(ProductsInfo, JuiceColours)
{
    const std::pair<int, engine::Color3B> cases[] = {
        {1, {255, 230, 60}}, {2, {100, 180, 230}}, {13, {250, 150, 100}}, {27, {90, 40, 4}}, {36, {250, 60, 110}},
        {39, {250, 60, 110}}, {40, {110, 130, 110}}, {41, {240, 156, 20}}, {0, {255, 230, 60}}, {42, {255, 230, 60}},
        {-3, {255, 230, 60}},
    };
    for (const auto& [juice, colour] : cases)
        EXPECT_EQ(ProductsInfo::colorWithJuiceType(static_cast<JuiceTypes>(juice)), colour) << juice;
}

} // namespace
