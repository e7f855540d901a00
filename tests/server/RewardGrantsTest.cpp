// Premium grants pay only amounts the reward tables allow for the reward kind they name.

#include "tests/server/ServerTestSupport.h"

#include "server/routes/RewardLimits.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace {

class RewardGrants : public ServerTest {
protected:
    void SetUp() override
    {
        server::ServerSettings settings;
        settings.settingsFolder = ZH_SOURCE_DIR "/assets/values";
        open(settings);
        login();
    }
    /// A fresh server whose settings folder holds only the one table, and a session on it.
    void openWithTable(const std::string& file, const std::string& text)
    {
        tables = std::make_unique<support::TempFolder>();
        tables->write(file, text);
        server::ServerSettings settings;
        settings.settingsFolder = tables->path();
        open(settings);
        login();
    }
    std::unique_ptr<support::TempFolder> tables;
    /// The grant code of an amount: 'A' is 0, 'B' 1 ... '8' is 60.
    static std::string codeOf(int amount)
    {
        static const std::string alphabet = server::kDefaultGrantAlphabet;
        std::string code;
        for (; amount > 60; amount -= 60)
            code += alphabet[60];
        return code + alphabet[static_cast<std::size_t>(amount)];
    }
    rapidjson::Document grant(const std::string& kind, int amount)
    {
        return ask("titan/zeus", withSession("\"code\":\"" + codeOf(amount) + "\",\"reward\":\"" + kind + "\""));
    }
};

TEST_F(RewardGrants, OnlyAmountsOfTheKindsRewardsArePaid)
{
    struct Case {
        const char* kind;
        int amount;
        bool paid;
    };
    // The amounts of the shipped tables: lucky 5 and 10, online 10 (doubled 20), level packages 10, 20, 30 and
    // doubled (60 the most), sign-in 100 and 150 (doubled 200, 300), the free video 10, a long-range award at most 1.
    // Four shipped level packages hold no premium: they make no grant of 0 allowed.
    const std::vector<Case> cases{
        {"lucky", 5, true},          {"lucky", 10, true},        {"lucky", 20, false},      {"lucky", 9999, false},
        {"videoAward", 50, true},    {"videoAward", 100, false}, {"buoy", 5, true},         {"buoy", 10, false},
        {"online", 10, true},        {"online", 20, true},       {"online", 40, false},     {"levelPackage", 20, true},
        {"levelPackage", 10, true},  {"levelPackage", 0, false},
        {"levelPackage", 60, true},  {"levelPackage", 80, false}, {"signIn", 100, true},    {"signIn", 300, true},
        {"signIn", 101, false},      {"freePremium", 10, true},  {"freePremium", 20, false}, {"unknownKind", 10, false},
        {"machinePart", 1, true},    {"machinePart", 2, false},  {"longRange", 1, true},    {"longRange", 2, false},
        {"", 10, false},
    };
    int64_t balance = number(ask("titan/hades", withSession()), "jewel_nums");
    for (const Case& c : cases) {
        const rapidjson::Document reply = grant(c.kind, c.amount);
        if (c.paid) {
            balance += c.amount;
            EXPECT_EQ(number(reply, "jewel_nums"), balance) << c.kind << " " << c.amount;
        } else {
            EXPECT_EQ(errorCode(reply), "1013") << c.kind << " " << c.amount;
        }
    }
    EXPECT_EQ(number(ask("titan/hades", withSession()), "jewel_nums"), balance) << "refusals pay nothing";
    EXPECT_EQ(errorCode(ask("titan/zeus", withSession("\"code\":\"" + codeOf(77) + "\""))), "1013")
        << "a grant naming no reward kind is refused";
}

TEST_F(RewardGrants, BuoyRowsUpToTheEighthAreScaledByLevelAndNotPaid)
{
    // Premium (store type 9) in rows 8 and 9, each paying an amount of its own; a last row cut short before
    // its amount is read as paying nothing, not past its end.
    openWithTable("buoyPackage.csv", "ID,StoreType,subType,num,randrom\n7,9,0,2,1\n8,9,0,3,1\n9,9,0,4,1\n10,9,0\n");
    for (const auto& [amount, paid] : std::vector<std::pair<int, bool>>{{2, false}, {3, false}, {4, true}}) {
        const rapidjson::Document reply = grant("buoy", amount);
        EXPECT_EQ(errorCode(reply), paid ? "" : "1013") << "the row paying " << amount;
    }
}

TEST_F(RewardGrants, CellsPastTheHeadersEndBelongToNoColumn)
{
    // The header names no store type, and the rows run past it: the column looked for in vain is searched
    // within the header only, so no row is premium. The second table's header ends before its rows' amount.
    // The third names both: its row pays its amount, and the cell past the header's end is no amount.
    const struct {
        const char* table;
        int paid;
    } cases[] = {{"ID,num\n1,5,9\n2,7,9,9\n", 0}, {"ID,StoreType\n1,9,5\n", 0}, {"ID,StoreType,num\n1,9,7,5\n", 7}};
    for (const auto& c : cases) {
        openWithTable("luckyPackage.csv", c.table);
        for (const int amount : {5, 7, 9})
            EXPECT_EQ(errorCode(grant("lucky", amount)), amount == c.paid ? "" : "1013")
                << amount << " from " << c.table;
    }
}

TEST_F(RewardGrants, ALongRangeTableHasThreeHeaderRowsTenLevelsAndThreeSlots)
{
    // The third header row would pay 60, level 10 and slot 3 pay 90 and 80, and rows of one cell and of no amount
    // are read within their ends: none of them is an award. The first table's most is level 9's two last slots
    // (50), the second's level 0's first slot (45), a row of a single stage. A later row of level and slot only
    // takes that slot's place as the client indexes it, and pays nothing (the third, 5); a negative amount, however
    // small, is left out of the sum as the client leaves it (the fourth, 12).
    const std::string header = "0,0,0,1,9\n0,0,0,0,0\n0,1,4,10,60\n";
    const std::string outside = "10,0,4,10,90\n0,3,4,10,80\n5\n3,0,4,10\n";
    const struct {
        std::string table;
        int most;
    } cases[] = {
        {header + "9,2,4,10,40\n9,1,4,10,10\n0,0,4,10,45\n" + outside, 50},
        {header + "9,2,4,10,40\n0,0,1,10,45\n" + outside, 45},
        {header + "0,0,4,10,30\n0,1,4,10,5\n0,0\n" + outside, 5},
        {header + "4,0,4,10,12\n4,1,4,10,-0.5\n" + outside, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "the most " << c.most);
        openWithTable("longeAwards.csv", c.table);
        for (const auto& [amount, paid] : std::vector<std::pair<int, bool>>{{c.most, true}, {c.most + 1, false}, {60, false}, {80, false}, {90, false}})
            EXPECT_EQ(errorCode(grant("longRange", amount)), paid ? "" : "1013") << amount;
    }
}

TEST_F(RewardGrants, ALevelPackageTablePaysItsNumberedRowsAndNothingWithoutThem)
{
    // Header row 1; the row numbered 0 is no package. A package pays its premium entries' sum, or twice it.
    const std::string packages = "Level packages\nID,reward,requireLv\n"
                                 "0,\"{\"\"type\"\":9,\"\"num\"\":7}\",1\n1,\"{\"\"type\"\":9,\"\"num\"\":11}\",2\n"
                                 "2,\"{\"\"type\"\":9,\"\"num\"\":1}\",3\n3,\"{\"\"type\"\":1,\"\"num\"\":50}\",4\n";
    const struct {
        std::string table;
        int amount;
        bool paid;
    } cases[] = {
        {packages, 7, false},
        {packages, 11, true},
        {packages, 22, true},
        // The smallest package, of one premium, is as paid as any.
        {packages, 1, true},
        {packages, 2, true},
        // A package of coins only pays no premium: neither 0 nor its coins are a grant.
        {packages, 0, false},
        {packages, 50, false},
        // Only the first line: the header row is missing, and with it every package.
        {"Level packages\n", 10, false},
    };
    for (const auto& c : cases) {
        openWithTable("newLvPackage.csv", c.table);
        EXPECT_EQ(errorCode(grant("levelPackage", c.amount)), c.paid ? "" : "1013") << c.amount << " from " << c.table;
    }
}

TEST_F(RewardGrants, ALongRangeAwardPaysUpToTheMostOneLevelOfItsTablePays)
{
    // Three header rows (kind, sub kind, quality); column 4 pays premium. Level 0 pays 2.5 + 3; level 1 pays 7:
    // its later (1, 0) row replaces the earlier one and a row covering no stage pays nothing.
    support::TempFolder tables;
    tables.write("longeAwards.csv", "0,0,0,1,9\n0,0,0,0,0\n0,0,0,1,1\n"
                                   "0,0,4,10,2.5\n0,1,4,10,3\n1,0,2,5,6\n1,1,0,5,50\n1,0,2,5,7\n");
    server::ServerSettings settings;
    settings.settingsFolder = tables.path();
    open(settings);
    login();
    int64_t balance = number(ask("titan/hades", withSession()), "jewel_nums");
    for (const auto& [amount, paid] : std::vector<std::pair<int, bool>>{{1, true}, {7, true}, {8, false}, {50, false}, {0, false}}) {
        const rapidjson::Document reply = grant("longRange", amount);
        if (paid) {
            balance += amount;
            EXPECT_EQ(number(reply, "jewel_nums"), balance) << amount;
        } else {
            EXPECT_EQ(errorCode(reply), "1013") << amount;
        }
    }
    EXPECT_EQ(errorCode(grant("lucky", 5)), "1013") << "no lucky table in this folder";
}

TEST_F(RewardGrants, WithoutTablesOnlyTheCompiledInRewardsArePaid)
{
    server::ServerSettings settings;
    open(settings);
    login();
    EXPECT_EQ(errorCode(grant("lucky", 5)), "1013");
    EXPECT_EQ(errorCode(grant("signIn", 150)), "");
}

TEST(RewardTableText, CellsInQuotesKeepSeparatorsAndDoubledQuotes)
{
    const auto rows = server::csvRows("a,\"b,c\",\"say \"\"hi\"\"\"\r\nd;e\n\n,\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"d"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"e"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", ""}));
}

} // namespace
