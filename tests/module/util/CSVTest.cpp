/*
 * Feeds small texts to the table reader and checks how they split into rows and cells, how cells
 * are found by index, key or column name, and how they turn into numbers. The helper parse() hands
 * back the writable text together with the table that points into it. Many checks rest on the
 * difference between an empty cell, a cell missing from a short row and a position outside the
 * table.
 */
#include "module/util/CSV.h"

#include "engine/platform/FileUtils.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Parses a copy of the text, which the table keeps and cuts in place.
struct Parsed {
    // The added zero ends the text for the parser, which gets a bare pointer and no length. The
    // text is declared before the table so that it is destroyed after it.
    explicit Parsed(const std::string& source) : text(source.begin(), source.end()) { text.push_back('\0'); }
    std::vector<char> text;
    CSV table;
    bool ok = false;
};

std::unique_ptr<Parsed> parse(const std::string& source)
{
    auto parsed = std::make_unique<Parsed>(source);
    parsed->ok = parsed->table.parse(parsed->text.data());
    return parsed;
}

// Every row as its cells joined by '|', rows joined by '/'; missing cells show as '~'.
std::string layout(const CSV& table)
{
    std::string out;
    for (unsigned int row = 0; row < table.rowCount(); ++row) {
        if (row)
            out += '/';
        for (unsigned int column = 0; column < table.columnCount(); ++column) {
            if (column)
                out += '|';
            int ignored = 0;
            const char* text = table.GetString(static_cast<int>(row), static_cast<int>(column));
            // GetString returns an empty text both for an empty cell and for one missing in a
            // short row; the result of Int tells them apart, whatever the cell holds.
            const bool present = table.Int(static_cast<int>(row), static_cast<int>(column), ignored);
            out += present ? std::string(text) : std::string("~");
        }
    }
    return out;
}

} // namespace

TEST(CSV, SplitsRowsAndCellsByTheScannerRules)
{
    struct Case {
        const char* text;
        unsigned int rows, columns;
        const char* layout;
    };
    // Two break characters in a row count as one break, so a, three line feeds and b give one
    // empty row between them. A semicolon ends a row as well, unless it is inside quotes. Quotes
    // may open in mid-cell and are dropped, doubled ones inside quotes leave one, and a comma
    // before a break adds an empty last cell. The widest row sets the column count.
    const Case cases[] = {
        {"a,b,c\nd,e,f\n", 2, 3, "a|b|c/d|e|f"},
        {"a,b\nc,d,e,f\ng", 3, 4, "a|b|~|~/c|d|e|f/g|~|~|~"},
        {"\"x,y\",z", 1, 2, "x,y|z"},
        {"\"he said \"\"hi\"\"\"", 1, 1, "he said \"hi\""},
        {"a;b\r\nc\n\nd", 4, 1, "a/b/c/d"},
        {"a\n\n\nb", 3, 1, "a//b"},
        {"x\na,", 1, 1, "x"},
        {"ab\"c,d\"e,f", 1, 2, "abc,de|f"},
        {"a,\"open;\nrest", 1, 2, "a|open;\nrest"},
        {"a\r\n", 1, 1, "a"},
        {"a,,b,\nc", 2, 4, "a||b|/c|~|~|~"},
    };
    for (const Case& c : cases) {
        auto parsed = parse(c.text);
        EXPECT_TRUE(parsed->ok) << c.text;
        EXPECT_EQ(parsed->table.rowCount(), c.rows) << c.text;
        EXPECT_EQ(parsed->table.columnCount(), c.columns) << c.text;
        EXPECT_EQ(layout(parsed->table), c.layout) << c.text;
    }
}

TEST(CSV, AWideRowAndManyShortRowsStayAsSmallAsTheirText)
{
    // 40,000 cells in the first row, then 40,000 rows of one cell: a full rows-by-columns grid would
    // need 1.6 billion cell pointers for a text of 160 KB.
    constexpr unsigned int kCount = 40000;
    std::string text;
    // The last cell takes a line feed instead of a comma, since a trailing comma would add one
    // more cell.
    for (unsigned int i = 0; i < kCount; ++i)
        text += i + 1 < kCount ? "w," : "w\n";
    for (unsigned int i = 0; i < kCount; ++i)
        text += "r\n";
    auto parsed = parse(text);
    ASSERT_TRUE(parsed->ok);
    const CSV& table = parsed->table;
    EXPECT_EQ(table.rowCount(), kCount + 1);
    EXPECT_EQ(table.columnCount(), kCount);
    EXPECT_STREQ(table.GetString(0, kCount - 1), "w");
    EXPECT_STREQ(table.GetString(kCount, 0), "r");
    EXPECT_STREQ(table.GetString(kCount, kCount - 1), ""); // missing in a short row
    // One past the last column is outside the table and gives null, unlike the missing cell above.
    EXPECT_EQ(table.GetString(kCount, kCount), nullptr);
    EXPECT_EQ(table.FindLineByString("r"), 1);
}

TEST(CSV, LooksUpByKeyAndColumnName)
{
    auto parsed = parse("id,name,count\nk1,apple,3\nk2,pear, 12x\nk3\n");
    const CSV& table = parsed->table;
    EXPECT_STREQ(table.GetString(1, "name"), "apple");
    EXPECT_STREQ(table.GetString(1, "missing"), "");
    // A lookup by column name gives an empty text even for a row that does not exist, whereas the
    // index form further down returns null.
    EXPECT_STREQ(table.GetString(9, "name"), "");
    EXPECT_STREQ(table.GetString("k2", "name"), "pear");
    EXPECT_STREQ(table.GetString("k3", "name"), ""); // short row
    EXPECT_STREQ(table.GetString("nope", "name"), "");
    EXPECT_EQ(table["k2"].getRow(), 2);
    EXPECT_STREQ(table["k1"].GetString("count"), "3");
    EXPECT_TRUE(table["nope"].isNull());
    EXPECT_EQ(table.GetString(0, 3), nullptr);
    EXPECT_EQ(table.GetString(-1, 0), nullptr);

    int row = -1, column = -1;
    EXPECT_TRUE(table.FindPosByString("pear", row, column));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(table.FindLineByString("k3"), 3);
    EXPECT_EQ(table.FindColByString("count"), 2);
    EXPECT_EQ(table.FindColByString("zzz"), -1);
}

TEST(CSV, ReadsNumbersFromPresentCellsOnly)
{
    // Leading blanks are skipped and reading stops at the first foreign character, so the first
    // cell is 42. The empty fourth cell is present and reads as 0. The last one, 70000, does not
    // fit in 16 bits.
    auto parsed = parse("  42abc,-7,2.5e1,,70000\nx\n");
    const CSV& table = parsed->table;
    int number = -1;
    EXPECT_TRUE(table.Int(0, 0, number));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(table.Int(0, 3, number));
    EXPECT_EQ(number, 0);
    long big = 0;
    EXPECT_TRUE(table.Long(0, 1, big));
    EXPECT_EQ(big, -7);
    double real = 0;
    EXPECT_TRUE(table.Double(0, 2, real));
    EXPECT_EQ(real, 25.0);
    uint32_t word = 0;
    EXPECT_TRUE(table.DWord(0, 4, word));
    EXPECT_EQ(word, 70000u);

    // A value no cell holds, to show that a failed read leaves the variable alone.
    number = 99;
    EXPECT_FALSE(table.Int(1, 1, number)); // missing in a short row
    EXPECT_FALSE(table.Int(5, 0, number));
    EXPECT_EQ(number, 99);
}

TEST(CSV, EmptyOrMissingInputGivesAnEmptyTable)
{
    CSV table;
    char empty[] = "";
    EXPECT_FALSE(table.parse(empty));
    EXPECT_FALSE(table.parse(nullptr));
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_FALSE(table.Load("no-such-table.csv"));
    EXPECT_EQ(table.GetString(0, 0), nullptr);
    EXPECT_TRUE(table["x"].isNull());
}

TEST(CSV, LoadsFilesAndClearsOnReload)
{
    const support::TempFolder scratch;
    const std::filesystem::path folder = scratch.path();
    auto& files = engine::FileUtils::instance();
    ASSERT_TRUE(files.writeStringToFile("a,b\n1,2\n", (folder / "t.csv").string()));
    // The length is given because the literal would otherwise end at its zero byte and write an
    // empty file, which is the next case.
    ASSERT_TRUE(files.writeStringToFile(std::string("\0x", 2), (folder / "zero.csv").string()));
    ASSERT_TRUE(files.writeStringToFile("", (folder / "empty.csv").string()));

    CSV table;
    ASSERT_TRUE(table.Load((folder / "t.csv").string()));
    EXPECT_STREQ(table.GetString(1, "b"), "2");
    // The failed load must also drop the rows of the file read before.
    EXPECT_FALSE(table.Load((folder / "zero.csv").string()));
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_FALSE(table.Load((folder / "empty.csv").string()));
}
