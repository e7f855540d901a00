/*
 * Answers questions about products from two constant tables, one with a row per machine and one
 * with a colour per juice. A product id is resolved to a row and a grade, and the record's price,
 * offsets and picture names follow from that pair. In the other direction, a product type and
 * level give a row and a grade, which make up the product id. Unknown ids and types fall back to
 * the first product of machine 1, and unknown juices to the first colour.
 */
#include "module/data/tables/ProductsInfo.h"

#include "module/util/QVAllocator.h"

#include <array>
#include <string>

namespace {

// A signed byte each, so an offset has to stay within -128 to 127.
struct Offset {
    int8_t x;
    int8_t y;
};

/// The products of one machine, values by grade 1, 2, 3 (a single-product machine uses the first).
struct ProductRow {
    int8_t machine;
    // The grades of a machine have consecutive ids from here, so machine 2 owns 551, 552 and 553.
    // These spans must not overlap, or the earlier row would take the id.
    int16_t firstProductId;
    // Either 1 or 3 in this table. With 1, the second and third values of the arrays below are
    // never read and merely repeat the first.
    int8_t grades;
    // Unique in the table; the search by type stops at the first match, so a repeated type would
    // hide the later row.
    int16_t productType;
    // Not unique: juice 39 belongs to machines 39, 42, 45 and 48, so a juice does not identify a
    // machine.
    int8_t juiceType;
    std::array<int16_t, 3> prices;
    // Stored as whole 120ths so that a byte is enough; 30 stands for an anchor of 0.25.
    std::array<int8_t, 3> anchorYTimes120;
    Offset machineIconOffsets[3];
    Offset tabIconPositions[3];
};

// machine, first product, grades, product type, juice, prices, anchor y x 120, machine-icon offsets and
// tab-icon positions by grade
constexpr ProductRow kProducts[] = {
    {1, 500, 3, 100, 1, {5, 10, 20}, {38, 35, 30}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {2, 551, 3, 110, 2, {10, 18, 25}, {35, 35, 31}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {3, 601, 3, 120, 3, {15, 25, 30}, {38, 40, 38}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {4, 701, 1, 130, 6, {40, 40, 40}, {23, 23, 23}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {5, 801, 3, 140, 4, {20, 30, 40}, {40, 37, 35}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {6, 901, 1, 150, 7, {60, 60, 60}, {21, 21, 21}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {7, 1001, 3, 160, 5, {60, 80, 100}, {42, 31, 25}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {8, 1101, 3, 170, 8, {30, 40, 50}, {33, 33, 33}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {9, 1201, 3, 180, 9, {40, 50, 60}, {42, 42, 42}, {{-6, 0}, {-6, 0}, {-6, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {10, 1301, 3, 190, 10, {50, 60, 70}, {34, 34, 30}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {11, 1401, 1, 200, 11, {100, 100, 100}, {30, 30, 30}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {12, 1501, 3, 210, 12, {70, 80, 90}, {32, 28, 27}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {13, 1601, 1, 220, 13, {120, 120, 120}, {26, 26, 26}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {14, 1701, 3, 230, 14, {120, 140, 160}, {33, 33, 28}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {15, 1801, 3, 240, 15, {40, 50, 60}, {40, 33, 29}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {16, 1901, 3, 250, 16, {60, 70, 80}, {39, 39, 35}, {{-6, 0}, {-6, 0}, {-6, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {17, 2001, 3, 260, 17, {50, 60, 70}, {40, 40, 33}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {18, 2101, 1, 270, 18, {120, 120, 120}, {39, 39, 39}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {19, 2201, 3, 280, 19, {80, 90, 100}, {28, 25, 29}, {{0, 0}, {0, 0}, {0, 0}}, {{0, -4}, {0, -4}, {0, -4}}},
    {20, 2301, 1, 290, 20, {140, 140, 140}, {35, 35, 35}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {21, 2401, 3, 300, 21, {140, 160, 180}, {40, 40, 44}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {22, 2501, 3, 310, 22, {50, 60, 70}, {35, 34, 32}, {{-2, 0}, {-2, 0}, {-2, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {23, 2601, 3, 320, 23, {60, 70, 80}, {32, 30, 29}, {{0, 6}, {0, 9}, {0, 10}}, {{0, 3}, {0, 3}, {0, 3}}},
    {24, 2701, 3, 330, 24, {70, 80, 90}, {43, 42, 36}, {{0, 0}, {-12, 0}, {-12, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {25, 2801, 1, 340, 25, {140, 140, 140}, {45, 45, 45}, {{-7, 0}, {-7, 0}, {-7, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {26, 2901, 3, 350, 26, {100, 110, 120}, {41, 39, 37}, {{0, 0}, {-11, 0}, {-11, 0}}, {{0, -3}, {0, -2}, {0, 0}}},
    {27, 3001, 1, 360, 27, {160, 160, 160}, {33, 33, 33}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {28, 3101, 3, 370, 28, {160, 180, 200}, {24, 25, 38}, {{0, 0}, {-7, 0}, {-10, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {29, 3201, 1, 380, 29, {300, 300, 300}, {34, 34, 34}, {{-8, -6}, {-8, -6}, {-8, -6}}, {{0, 0}, {0, 0}, {0, 0}}},
    {30, 3301, 1, 390, 30, {800, 800, 800}, {34, 34, 34}, {{-11, -4}, {-11, -4}, {-11, -4}}, {{0, 0}, {0, 0}, {0, 0}}},
    {31, 3401, 1, 400, 31, {900, 900, 900}, {22, 22, 22}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 2}, {0, 2}, {0, 2}}},
    {32, 3501, 3, 410, 32, {60, 70, 80}, {32, 32, 32}, {{-2, -8}, {-6, -8}, {-8, -8}}, {{0, 0}, {0, 0}, {0, 0}}},
    {33, 3601, 3, 420, 33, {70, 80, 90}, {32, 32, 32}, {{0, 6}, {-4, 0}, {-2, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {34, 3701, 3, 430, 34, {80, 90, 100}, {32, 32, 32}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {35, 3801, 1, 440, 35, {170, 170, 170}, {32, 32, 32}, {{-7, 0}, {-7, 0}, {-7, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {36, 3901, 3, 450, 36, {120, 130, 140}, {32, 32, 32}, {{0, 0}, {-11, -8}, {-11, -8}}, {{-2, -3}, {0, -2}, {0, 0}}},
    {37, 4001, 1, 460, 37, {190, 190, 190}, {32, 32, 32}, {{-6, -2}, {-6, -2}, {-6, -2}}, {{0, 0}, {0, 0}, {0, 0}}},
    {38, 4101, 3, 470, 38, {180, 200, 220}, {32, 32, 32}, {{0, 0}, {-7, 0}, {-10, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {39, 4201, 3, 480, 39, {120, 140, 160}, {32, 32, 32}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {40, 4301, 3, 490, 40, {200, 240, 280}, {32, 32, 32}, {{0, 0}, {-7, 0}, {-10, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {41, 4401, 3, 500, 41, {500, 650, 800}, {32, 32, 32}, {{0, 0}, {-4, 0}, {-7, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {42, 4501, 3, 520, 39, {160, 180, 200}, {32, 32, 32}, {{0, 0}, {-4, 0}, {-7, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {43, 4601, 3, 540, 40, {250, 300, 350}, {32, 32, 32}, {{0, 0}, {-7, 0}, {-10, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {44, 4701, 3, 560, 41, {650, 800, 1000}, {32, 32, 32}, {{0, 0}, {-7, 0}, {-10, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {45, 4801, 3, 570, 39, {200, 240, 280}, {32, 32, 32}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {46, 4901, 3, 580, 40, {350, 450, 500}, {32, 32, 32}, {{0, -10}, {-4, -10}, {-8, -10}}, {{0, 3}, {0, 3}, {0, 3}}},
    {47, 5001, 3, 590, 41, {1000, 1200, 1500}, {32, 32, 32}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {48, 5101, 3, 600, 39, {200, 240, 280}, {32, 32, 32}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
    {49, 5201, 3, 610, 40, {350, 450, 500}, {32, 32, 32}, {{0, -10}, {-4, -10}, {-8, -10}}, {{0, 3}, {0, 3}, {0, 3}}},
    {50, 5301, 3, 620, 41, {1200, 1500, 1800}, {32, 32, 32}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 3}, {0, 3}, {0, 3}}},
};

// juices 1 to 41
constexpr std::array<engine::Color3B, 41> kJuiceColors = {{
    {255, 230, 60}, // 1
    {100, 180, 230}, // 2
    {60, 255, 100}, // 3
    {210, 100, 190}, // 4
    {248, 245, 226}, // 5
    {158, 210, 30}, // 6
    {130, 120, 200}, // 7
    {220, 60, 50}, // 8
    {240, 210, 90}, // 9
    {250, 150, 50}, // 10
    {250, 90, 0}, // 11
    {240, 90, 80}, // 12
    {250, 150, 100}, // 13
    {220, 210, 200}, // 14
    {190, 100, 70}, // 15
    {160, 130, 60}, // 16
    {130, 190, 40}, // 17
    {150, 80, 50}, // 18
    {190, 180, 160}, // 19
    {220, 150, 160}, // 20
    {190, 200, 160}, // 21
    {240, 140, 50}, // 22
    {34, 230, 150}, // 23
    {226, 70, 20}, // 24
    {180, 200, 200}, // 25
    {255, 166, 120}, // 26
    {90, 40, 4}, // 27
    {255, 200, 146}, // 28
    {235, 200, 80}, // 29
    {125, 190, 200}, // 30
    {110, 60, 45}, // 31
    {110, 75, 145}, // 32
    {194, 60, 230}, // 33
    {164, 180, 52}, // 34
    {134, 150, 35}, // 35
    {250, 60, 110}, // 36
    {110, 130, 110}, // 37
    {240, 156, 20}, // 38
    {250, 60, 110}, // 39
    {110, 130, 110}, // 40
    {240, 156, 20}, // 41
}};

// From this machine on, the file names drop the word "product": machine 44 has
// mission_icon_product_44_2.png, machine 45 has mission_icon_45_2.png.
constexpr int kFirstMissionPictureWithoutProductWord = 45;
/// The one product whose mission picture breaks the naming rule.
constexpr int kProductWithOwnMissionPicture = 4903;

// The grade counts from 1, so it needs 1 taken off before it can index the row's arrays. The row
// points into the constant table and stays valid.
struct ProductPlace {
    const ProductRow* row;
    int grade;
};

/// The row and grade of a product id; false for ids without a row.
bool placeOfProduct(int productId, ProductPlace& place)
{
    for (const ProductRow& row : kProducts) {
        // For id 552, machine 1 gives 552 - 500 + 1 = 53, which is too high, and machine 2 gives
        // 552 - 551 + 1 = 2, which fits. Ids below the row's first give 0 or less.
        const int grade = productId - row.firstProductId + 1;
        if (grade >= 1 && grade <= row.grades) {
            place = {&row, grade};
            return true;
        }
    }
    // The caller's place is left untouched here, and initWithProductId relies on that for its
    // fallback.
    return false;
}

/// The row of a product type, or null.
const ProductRow* rowForProductType(int productType)
{
    for (const ProductRow& row : kProducts) {
        if (row.productType == productType)
            return &row;
    }
    return nullptr;
}

// Builds the name from machine and grade; the id is needed only to spot the one exception.
std::string missionPicture(int machine, int grade, int productId)
{
    // Has to come before the general rule, which would name this picture mission_icon_46_3.png.
    if (productId == kProductWithOwnMissionPicture)
        return "mission_46_3.png";
    const std::string suffix = std::to_string(machine) + "_" + std::to_string(grade) + ".png";
    return machine < kFirstMissionPictureWithoutProductWord ? "mission_icon_product_" + suffix : "mission_icon_" + suffix;
}

} // namespace

std::shared_ptr<ProductsInfo> ProductsInfo::infoWithProductId(ProductIds productId)
{
    // Every call makes a fresh record, so changing one does not affect another caller's.
    std::shared_ptr<ProductsInfo> info = qv_managed_allocator<ProductsInfo>::alloc();
    info->initWithProductId(productId);
    return info;
}

void ProductsInfo::initWithProductId(ProductIds id)
{
    // Starts at machine 1, grade 1, so the result of the search below can be ignored: id 999 has
    // no row and ends up with price 5 and juice 1.
    ProductPlace place{&kProducts[0], 1};
    placeOfProduct(id, place);
    const ProductRow& row = *place.row;
    const int index = place.grade - 1;
    // The asked id is kept even after a fallback, so it may not belong to the row that filled the
    // other fields.
    productId = id;
    juiceType = static_cast<JuiceTypes>(row.juiceType);
    price = row.prices[index];
    // The division must be done in floating point; in whole numbers all the table's values, being
    // below 120, would come out as 0.
    anchorPoint = engine::Vec2(0.5f, static_cast<float>(row.anchorYTimes120[index]) / 120.0f);
    machineIconOffset = engine::Vec2(row.machineIconOffsets[index].x, row.machineIconOffsets[index].y);
    tabIconPosition = engine::Vec2(row.tabIconPositions[index].x, row.tabIconPositions[index].y);
    productType = static_cast<ProductTypes>(row.productType);
    grade = static_cast<uint8_t>(place.grade);
    // Product 1302 is grade 2 of machine 10, which gives product_icon_10_2.png and
    // product_icon_10_2_tube.png.
    const std::string stem = "product_icon_" + std::to_string(row.machine) + "_" + std::to_string(place.grade);
    iconFrame = stem + ".png";
    tubeIconFrame = stem + "_tube.png";
    // The id is rebuilt from the row instead of taken from the argument, so after a fallback it is
    // 500 and matches the machine and grade passed with it.
    missionIconFrame = missionPicture(row.machine, place.grade, row.firstProductId + index);
}

ProductIds ProductsInfo::productIdWithProductType(ProductTypes productType, int productLevel)
{
    const ProductRow* row = rowForProductType(productType);
    // An unknown type gives product 500 rather than none, so callers cannot tell the fallback from
    // a real answer.
    if (!row)
        return ProductIdFirst;
    // Levels up to 1 give grade 1, levels 2 and 3 give grade 2, and higher ones give grade 3, with
    // no upper limit needed. Type 110 at level 4 is grade 3, so the result is 551 + 3 - 1 = 553.
    // One-grade products stay at grade 1 at any level.
    const int grade = row->grades == 1 ? 1 : productLevel <= 1 ? 1 : productLevel <= 3 ? 2 : 3;
    return static_cast<ProductIds>(row->firstProductId + grade - 1);
}

engine::Color3B ProductsInfo::colorWithJuiceType(JuiceTypes juiceType)
{
    // Guards the index below: juice 0 would otherwise read before the array and juice 42 past its
    // end.
    if (juiceType < JuiceTypeFirst || juiceType > JuiceTypeLast)
        return kJuiceColors[0];
    // Juices count from 1 and the array from 0, so juice 41 reads the last entry, index 40.
    return kJuiceColors[juiceType - 1];
}
