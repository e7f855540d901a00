#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ProductsInfo.h"

#include <gtest/gtest.h>

namespace {

DATA_TEST(ProductsInfo, Rows)
{
    struct Case {
        int productId, productType, juice, price, anchorTimes120;
        engine::Vec2 offset, tab;
        int grade;
        const char* icon;
        const char* mission;
    };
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
        EXPECT_EQ(product->productId, c.productId);
        EXPECT_EQ(product->productType, c.productType);
        EXPECT_EQ(product->juiceType, c.juice);
        EXPECT_EQ(product->price, c.price);
        EXPECT_EQ(product->anchorPoint, engine::Vec2(0.5f, c.anchorTimes120 / 120.0f));
        EXPECT_EQ(product->machineIconOffset, c.offset);
        EXPECT_EQ(product->tabIconPosition, c.tab);
        EXPECT_EQ(product->grade, c.grade);
        EXPECT_EQ(product->iconFrame, std::string(c.icon) + ".png");
        EXPECT_EQ(product->tubeIconFrame, std::string(c.icon) + "_tube.png");
        EXPECT_EQ(product->missionIconFrame, c.mission);
    }
    EXPECT_EQ(ProductsInfo::infoWithProductId(ProductIds(4201))->anchorPoint.y, 32.0f / 120.0f);
}

DATA_TEST(ProductsInfo, ProductOfAKindAtAProductLevel)
{
    struct Case {
        int productType;
        int byLevel[6];
    };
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
