// Every text key the module names has a text in the table: the keys written out in its sources, and the keys
// it builds from a prefix and a number, enumerated over the ranges of the tables that build them. A key the
// table lacks shows as the raw key to the player.

#include "engine/platform/FileUtils.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ZombieInfoForCards.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/util/TextManager.h"
#include "module/util/ValueListParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kTable = ZH_SOURCE_DIR "/assets/values/texts.xml";

engine::ValueMap readTable()
{
    return ValueListParser::dictionaryWithContentsOfFile(kTable);
}

/// The module's sources, each file's text by its path under module/ (two folders may hold files of one name).
std::map<std::string, std::string> moduleSources()
{
    const std::filesystem::path root = ZH_SOURCE_DIR "/module";
    std::map<std::string, std::string> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        sources[entry.path().lexically_relative(root).string()] = text.str();
    }
    return sources;
}

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// Where the key literal whose text starts at `from` closes, or npos where a character no key holds comes first.
std::size_t keyEnd(std::string_view text, std::size_t from, bool upperOnly)
{
    std::size_t end = from;
    while (end < text.size() && (text[end] == '%' || (isWordChar(text[end]) && !(upperOnly && text[end] >= 'a'))))
        ++end;
    return end < text.size() && text[end] == '"' ? end : std::string_view::npos;
}

/// The literal keys of one source, in order: every "TEXT_" literal, and any other upper-case literal handed to a
/// lookup or to a button look's key. A hand-written scan: a regular expression over six megabytes of sources
/// took most of the test's time limit in the sanitizer build.
std::vector<std::string_view> keysIn(std::string_view text)
{
    static const std::string_view lookups[] = {"localizedStringForKey(", "localizedFormatForKey(", "localized(",
                                               "key("};
    std::vector<std::string_view> keys;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = std::string_view::npos;
        const char c = text[i];
        if (c == '"' && text.compare(i, 6, "\"TEXT_") == 0) {
            open = i;
        } else if ((c == 'l' || c == 'k') && (i == 0 || !isWordChar(text[i - 1]))) {
            // Only a whole name is a lookup (not "monkey("); each begins with l or k.
            for (const std::string_view call : lookups) {
                if (text.compare(i, call.size(), call) != 0)
                    continue;
                std::size_t at = i + call.size();
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                    ++at;
                if (at + 1 < text.size() && text[at] == '"' && text[at + 1] >= 'A' && text[at + 1] <= 'Z')
                    open = at;
                break;
            }
        }
        const bool textKey = open == i;
        const std::size_t end = open == std::string_view::npos ? open : keyEnd(text, open + 1, !textKey);
        if (end == std::string_view::npos) {
            ++i;
            continue;
        }
        keys.push_back(text.substr(open + 1, end - open - 1));
        i = end + 1;
    }
    return keys;
}

/// One call that formats a text key: the key and the conversions its arguments give ("d" when none are named).
struct FormattedCall {
    std::string key, conversions;
    bool operator==(const FormattedCall&) const = default;
};

/// The calls of one source that format a text key with arguments: a formatting call's name, its "TEXT_" key
/// literal and, after a comma, an optional literal of lower-case conversion letters. Scanned from each "TEXT_"
/// literal back to its call, for the same reason as keysIn.
std::vector<FormattedCall> formattedCallsIn(std::string_view text)
{
    static const std::string_view calls[] = {"localizedStringWithNumber", "formattedWithLevel", "localizedFormat",
                                             "localizedFormatForKey", "number"};
    const auto skipSpace = [&](std::size_t at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        return at;
    };
    std::vector<FormattedCall> found;
    for (std::size_t open = text.find("\"TEXT_"); open != std::string_view::npos; open = text.find("\"TEXT_", open + 1)) {
        std::size_t before = open;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1])))
            --before;
        if (before == 0 || text[before - 1] != '(')
            continue;
        const std::string_view name = text.substr(0, before - 1);
        const bool named = std::any_of(std::begin(calls), std::end(calls), [&](std::string_view call) {
            return name.size() >= call.size() && name.substr(name.size() - call.size()) == call;
        });
        std::size_t end = open + 6;
        while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= '0' && text[end] <= '9') || text[end] == '_'))
            ++end;
        if (!named || end == open + 6 || end >= text.size() || text[end] != '"')
            continue;
        FormattedCall call{std::string(text.substr(open + 1, end - open - 1)), "d"};
        std::size_t at = skipSpace(end + 1);
        if (at < text.size() && text[at] == ',') {
            at = skipSpace(at + 1);
            if (at < text.size() && text[at] == '"') {
                std::size_t close = at + 1;
                while (close < text.size() && text[close] >= 'a' && text[close] <= 'z')
                    ++close;
                if (close < text.size() && text[close] == '"')
                    call.conversions = std::string(text.substr(at + 1, close - at - 1));
            }
        }
        found.push_back(std::move(call));
    }
    return found;
}

/// The literal keys of the module's sources, each with the first file that names it.
std::map<std::string, std::string> literalKeys()
{
    std::map<std::string, std::string> keys;
    for (const auto& [file, source] : moduleSources())
        for (const std::string_view key : keysIn(source))
            keys.emplace(std::string(key), file);
    return keys;
}

int numberOf(const engine::ValueMap& table, const std::string& key)
{
    const auto found = table.find(key);
    return found == table.end() ? 0 : std::atoi(found->second.asString().c_str());
}

std::vector<int> bossNumbers()
{
    std::vector<int> bosses;
    for (int id = ZombieIdBoss1; id <= ZombieIdBoss25; ++id)
        if (const int boss = bossNumberForZombieId(id); boss != 0)
            bosses.push_back(boss);
    return bosses;
}

/// The keys built from a prefix in the layers above the data tables, over the ranges those builders use:
/// the boss challenge's cards (every boss), the zombie wave popup's three zombie kinds and three states and its
/// rules up to the table's count, the loading tips up to theirs, the black market's zombie bags and the
/// plants a stored zombie works in.
std::map<std::string, std::vector<std::string>> builtKeys(const engine::ValueMap& table)
{
    std::map<std::string, std::vector<std::string>> built;
    for (const int boss : bossNumbers()) {
        built["TEXT_BOSS_"].push_back("TEXT_BOSS_" + std::to_string(boss) + "_REWARD");
        built["TEXT_BOSS_CARD_NAME_"].push_back("TEXT_BOSS_CARD_NAME_" + std::to_string(boss));
    }
    for (int i = 1; i <= 3; ++i) {
        built["TEXT_HOME_DEFENSE_ZOMBIE_"].push_back("TEXT_HOME_DEFENSE_ZOMBIE_" + std::to_string(i));
        built["TEXT_HOME_DEFENSE_STSTE_"].push_back("TEXT_HOME_DEFENSE_STSTE_" + std::to_string(i));
    }
    for (int i = 1; i <= numberOf(table, "TEXT_HOME_DEFENSE_RULE_MAX"); ++i)
        built["TEXT_HOME_DEFENSE_RULE_"].push_back("TEXT_HOME_DEFENSE_RULE_" + std::to_string(i));
    for (int i = 1; i <= numberOf(table, "TEXT_LOADING_TIPS_MAX"); ++i)
        built["TEXT_LOADING_TIPS_"].push_back("TEXT_LOADING_TIPS_" + std::to_string(i));
    for (int bag = 1; bag <= 4; ++bag)
        built["TEXT_BALCK_MARKET_ZOMBIES_BAG_"].push_back("TEXT_BALCK_MARKET_ZOMBIES_BAG_" + std::to_string(bag));
    for (int plant = 0; plant < GameDataForHome::kPlantCount; ++plant)
        built["TEXT_ARSENAL_ZOMBIE_IN_WORK_%d"].push_back("TEXT_ARSENAL_ZOMBIE_IN_WORK_" + std::to_string(plant));
    return built;
}

// Prefixes whose keys the data tables build; the tests below look those texts up through the builders.
const std::set<std::string> kBuiltInData = {
    "TEXT_ZOMBIE_CARD_",           "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_", "TEXT_ZOMBIE_NAME_",
    "TEXT_ZOMBIE_CARD_ZOMBIE_MYSTERIOUS_TASTE_", "TEXT_ZOMBIE_NAME_MYSTERIOUS_", "TEXT_SUPER_ZOMBIE_NAME_DESC_",
    "TEXT_SUPER_ZOMBIE_CARD_SKILL_", "TEXT_SUPER_ZOMBIE_NAME_",  "TEXT_BOSS_CARD_",
    "TEXT_BOSS_CARD_BOSS_SKILL_",  "TEXT_CHALLENGE_TITLE_",          "TEXT_CHALLENGE_DESCRIPTION_",
    "TEXT_CHALLENGE_SHORT_TITLE_", "TEXT_RANK_TITLE_",
};

/// Loads the real table into the shared text manager for one test and puts the earlier search paths back.
class RealTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/values"});
        TextManager::sharedManager()->setLanguage("en");
    }
    void TearDown() override
    {
        engine::FileUtils::instance().setSearchPaths(saved);
        TextManager::sharedManager()->setLanguage("en");
    }
    static bool shown(const std::string& text) { return !text.empty() && text.rfind("TEXT_", 0) != 0; }

private:
    std::vector<std::string> saved;
};

} // namespace

TEST(TextTable, EveryKeyTheSourcesNameHasAText)
{
    const engine::ValueMap table = readTable();
    ASSERT_FALSE(table.empty()) << kTable;
    const auto built = builtKeys(table);
    for (const auto& [key, file] : literalKeys()) {
        if (table.count(key))
            continue;
        const bool prefix = key.back() == '_' || key.find('%') != std::string::npos;
        if (prefix) {
            EXPECT_TRUE(built.count(key) || kBuiltInData.count(key))
                << key << " (" << file << ") builds keys over a range this test does not enumerate";
            continue;
        }
        ADD_FAILURE() << key << " (" << file << ") has no text";
    }
    for (const auto& [prefix, keys] : built) {
        EXPECT_FALSE(keys.empty()) << prefix;
        for (const std::string& key : keys)
            EXPECT_TRUE(table.count(key)) << key << " has no text";
    }
}

// A scan that misses a shape of key lets every key of that shape go unchecked, and the test above still passes.
TEST(TextTable, TheKeyScanFindsEveryShapeOfKeyAndNothingElse)
{
    const struct {
        const char* source;
        std::vector<std::string_view> keys;
    } cases[] = {
        {R"(show("TEXT_SHOP_TITLE"); show("TEXT_LEVEL_%d");)", {"TEXT_SHOP_TITLE", "TEXT_LEVEL_%d"}},
        {R"(localizedStringForKey("OK_BUTTON") localizedFormatForKey( "COINS_2") localized("A1"))",
         {"OK_BUTTON", "COINS_2", "A1"}},
        {"look.key(\n    \"BUTTON_PLAY\")", {"BUTTON_PLAY"}},
        // Not a lookup, not an upper-case key, not a whole literal.
        {R"(monkey("ZOO") localized("lower") key(name) "TEXT_A B" "NO_PREFIX")", {}},
        {R"("TEXT_")", {"TEXT_"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysIn(c.source), c.keys) << c.source;
}

TEST(TextTable, TheFormattedCallScanFindsEachCallWithItsConversions)
{
    using Calls = std::vector<FormattedCall>;
    const struct {
        const char* source;
        Calls calls;
    } cases[] = {
        {R"(localizedFormat("TEXT_COINS", n); number( "TEXT_LEVEL_2"))", Calls{{"TEXT_COINS", "d"}, {"TEXT_LEVEL_2", "d"}}},
        {"localizedFormatForKey(\n    \"TEXT_TIME\" , \"ds\", a, b)", Calls{{"TEXT_TIME", "ds"}}},
        {R"(formattedWithLevel("TEXT_A", "ABC") localizedStringWithNumber("TEXT_B",x))", Calls{{"TEXT_A", "d"}, {"TEXT_B", "d"}}},
        // A name that ends in a call's name counts as that call, as the sources' own calls do.
        {R"(phoneNumber("TEXT_X") itemnumber("TEXT_Y"))", Calls{{"TEXT_Y", "d"}}},
        // Not a formatting call, not an upper-case key, not a whole literal.
        {R"(show("TEXT_A") localizedFormat(key, "TEXT_B") number("TEXT_") number("TEXT_a"))", Calls{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formattedCallsIn(c.source), c.calls) << c.source;
}

// The events' names and descriptions come from data, the built-in events file and the game server's catalogue,
// and are looked up; their buttons' labels (tex1, tex2) are shown as written, so they carry words, not keys.
TEST(TextTable, EveryEventsNameAndDescriptionHasATextAndItsButtonsCarryWords)
{
    const engine::ValueMap table = readTable();
    const std::regex named(R"re(\\?"(name|description)\\?"\s*:\s*\\?"([^"\\]*))re");
    const std::regex label(R"re(\\?"(tex1|tex2)\\?"\s*:\s*\\?"([^"\\]*))re");
    for (const std::string path : {ZH_SOURCE_DIR "/assets/values/fixedActivity.json", ZH_SOURCE_DIR "/server/routes/Activities.cpp"}) {
        SCOPED_TRACE(path);
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        int keys = 0, labels = 0;
        for (auto it = std::sregex_iterator(source.begin(), source.end(), named); it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[2].str();
            if (key.empty())
                continue;
            ++keys;
            EXPECT_TRUE(table.count(key)) << (*it)[1].str() << " " << key << " has no text";
        }
        for (auto it = std::sregex_iterator(source.begin(), source.end(), label); it != std::sregex_iterator(); ++it) {
            const std::string shown = (*it)[2].str();
            ++labels;
            EXPECT_FALSE(shown.empty()) << (*it)[1].str();
            EXPECT_FALSE(shown.rfind("TEXT_", 0) == 0 || table.count(shown)) << (*it)[1].str() << " " << shown << " is a key";
        }
        EXPECT_GT(keys, 0);
        EXPECT_GT(labels, 0);
    }
}

TEST_F(RealTexts, EveryZombieCardAndNameHasItsTexts)
{
    std::vector<int> ids;
    for (int id = ZombieIdFirstRegular; id <= ZombieIdLastSuper; ++id)
        if (id != 30)
            ids.push_back(id);
    for (int id = ZombieIdBoss1; id <= ZombieIdBoss25; ++id)
        if (bossNumberForZombieId(id) != 0)
            ids.push_back(id);
    EXPECT_EQ(ids.size(), 40u + 25u);
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const auto card = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(id));
        ASSERT_TRUE(card);
        EXPECT_TRUE(shown(card->cardText)) << card->cardText;
        EXPECT_TRUE(shown(card->tasteText)) << card->tasteText;
        EXPECT_TRUE(shown(card->nameText)) << card->nameText;
        EXPECT_TRUE(shown(card->themeText)) << card->themeText;
        const std::string name = ZombieInfoForProducts::zombieNameWithId(static_cast<ZombieIds>(id));
        EXPECT_TRUE(shown(name)) << name;
    }
}

TEST_F(RealTexts, EveryChallengeAndRankHasItsTexts)
{
    for (int32_t type = 1; type <= 14; ++type) {
        for (int32_t subType = 0; subType <= 10; ++subType) {
            GameDataForChallengeItem challenge;
            challenge.type = type;
            challenge.subType = subType;
            const std::string title = challenge.titleString();
            if (title.empty())
                continue; // a type-5 sub-type without an equipment has no look
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(subType));
            EXPECT_TRUE(shown(title)) << title;
            EXPECT_TRUE(shown(challenge.descriptionString())) << challenge.descriptionString();
            const std::string shortTitle = challenge.titleLabelForProgressBar();
            if (type != 5 || subType != 9) {
                EXPECT_TRUE(shown(shortTitle)) << shortTitle;
            }
        }
    }
    for (int32_t rank = 0; rank < GameDataForRankInfo::kRankCount; ++rank)
        EXPECT_TRUE(shown(GameDataForRankInfo::nameForRank(rank))) << rank;
}

// A table text used as a format is read through the lookups that check it against the arguments; one handed
// to sprintf straight from the table would read arguments the caller never passed.
TEST(TextTable, NoTableTextIsUsedAsAnUncheckedFormat)
{
    const std::regex unchecked(R"re(sprintf\(\s*(text|localized|[A-Za-z_>:.-]*localizedStringForKey)\(\s*"(TEXT_[A-Z0-9_]+)")re");
    for (const auto& [file, source] : moduleSources())
        for (auto it = std::sregex_iterator(source.begin(), source.end(), unchecked); it != std::sregex_iterator(); ++it)
            ADD_FAILURE() << (*it)[2].str() << " (" << file << ") is used as a format unchecked";
}

// Every text a formatting lookup names takes the arguments its caller passes (one int where the lookup names
// none), so no text falls back to its key; and it shows the number or text it is given.
TEST(TextTable, EveryFormattedTextFitsItsArguments)
{
    const engine::ValueMap table = readTable();
    int checked = 0;
    for (const auto& [file, source] : moduleSources()) {
        for (const auto& [key, conversions] : formattedCallsIn(source)) {
            SCOPED_TRACE(key + " (" + file + ")");
            const auto found = table.find(key);
            ASSERT_NE(found, table.end());
            const std::string text = found->second.asString();
            EXPECT_TRUE(TextManager::formatMatches(text, conversions)) << text << " / " << conversions;
            EXPECT_NE(text.find('%'), std::string::npos) << text << " drops its argument";
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}
