/*
 * Tests the path of a text from an XML file to the screen: parsing into a table, lookup by key,
 * the check that a format fits its arguments, and the grouping of digits. The text manager is
 * shared by the whole program, so tests that look texts up load the fixture first. Parser tests on
 * faulty input write their own files and read them directly. Throughout, a text that cannot be
 * used is replaced by its key or left out of the table.
 */
#include "module/util/TextManager.h"

#include "TextFixture.h"
#include "module/util/ValueListParser.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

TEST(TextManager, LooksUpTextsByKey)
{
    useTestTexts();
    const TextManager* texts = TextManager::sharedManager();
    struct Case {
        const char* key;
        const char* text;
    };
    // A key without a text comes back unchanged, so a gap in the table is visible as the key
    // itself. Spaces around a text belong to it and are kept.
    const Case cases[] = {
        {"POSITIONAL", "Hello %d of %d, %s and %2$s"},
        {"ESCAPES", "a\nb \"q\" it's & <ok>"},
        {"TWICE", "second"},
        {"ANY_ATTRIBUTE", "named by the first attribute"},
        {"NESTED", "outer bold tail"},
        {"SPACES", "  padded  "},
        {"NOT_A_STRING", "NOT_A_STRING"},
        {"MISSING_KEY", "MISSING_KEY"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts->localizedStringForKey(c.key), c.text) << c.key;
}

TEST(TextManager, MissingOrMalformedFilesGiveWhatWasRead)
{
    // Called for the search path it sets, through which the bare name broken.xml is found.
    useTestTexts();
    EXPECT_TRUE(ValueListParser::dictionaryWithContentsOfFile("no-such-texts.xml").empty());
    const engine::ValueMap partial = ValueListParser::dictionaryWithContentsOfFile("broken.xml");
    ASSERT_TRUE(partial.count("BEFORE"));
    EXPECT_EQ(partial.at("BEFORE").asString(), "kept");
    EXPECT_FALSE(partial.count("BROKEN")); // its end was never read
}

TEST(TextManager, EntriesCutOffByAFaultAreNotStored)
{
    // Each text breaks after entry A is complete; B (if any) is cut off and must show its key, not a
    // piece of its text.
    const char* texts[] = {
        "<r><string name=\"A\">x</string><string name=\"B\">Hello wor",
        "<r><string name=\"A\">x</string><string name=\"B\">y</strin></r>",
        "<r><string name=\"A\">x</string><string name=\"B\"><![CDATA[open",
        "<r><string name=\"A\">x</string><string name=\"B",
        "<r><string name=\"A\">x</string>",
        "<r><string name=\"A\">x</string >  <!-- </r> --> <",
        "<r><string name=\"A\">x</string></r><",
        "<r><string name=\"B\"/><string name=\"A\">x</string></r",
        "\xef\xbb\xbf<r><string name=\"A\" note='a>b'>x</string><string name=\"B\">y<",
    };
    support::WritableFolder folder;
    for (const char* text : texts) {
        // The same file is overwritten in each round, so the parser has to read it afresh each
        // time.
        ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(text, folder.file("t.xml")));
        const engine::ValueMap table = ValueListParser::dictionaryWithContentsOfFile(folder.file("t.xml"));
        // Testing for the key first avoids the exception that at() throws, so a lost entry shows
        // up as a failed comparison and the remaining texts still run.
        EXPECT_EQ(table.count("A") ? table.at("A").asString() : "(missing)", "x") << text;
        // Only the eighth text gets here: its B is complete in a single tag, and the fault comes
        // later, in the closing tag of the root.
        if (table.count("B")) {
            EXPECT_EQ(table.at("B").asString(), "") << text; // only the empty element closed by "/>"
        }
    }
}

TEST(TextManager, DeeplyNestedFilesAreReadWithoutExhaustingTheStack)
{
    // A parser that called itself for each level would need 100000 nested calls here, enough to
    // threaten a usual stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    std::string closes;
    for (int i = 0; i < 100000; ++i)
        closes += "</a>";
    support::WritableFolder folder;
    // A lies at the deepest level, and B follows after all the closing tags, so finding both shows
    // that the way down and the way back up are tracked correctly.
    const std::string whole = "<r>" + deep + "<string name=\"A\">x</string>" + closes + "<string name=\"B\">y</string></r>";
    ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(whole, folder.file("deep.xml")));
    engine::ValueMap table = ValueListParser::dictionaryWithContentsOfFile(folder.file("deep.xml"));
    EXPECT_EQ(table.count("A") ? table.at("A").asString() : "(missing)", "x");
    EXPECT_EQ(table.count("B") ? table.at("B").asString() : "(missing)", "y");

    // None of the deep elements is ever closed. A was complete before them and is kept, and the
    // size of 1 shows that they leave no entries of their own.
    const std::string cut = "<r><string name=\"A\">x</string>" + deep;
    ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(cut, folder.file("cut.xml")));
    table = ValueListParser::dictionaryWithContentsOfFile(folder.file("cut.xml"));
    EXPECT_EQ(table.count("A") ? table.at("A").asString() : "(missing)", "x");
    EXPECT_EQ(table.size(), 1u);
}

TEST(TextManager, FormatsFromTextsMustFitTheArguments)
{
    useTestTexts();
    const TextManager* texts = TextManager::sharedManager();
    // The second argument has one letter for each value the caller will pass: d for an int, f for
    // a floating-point number, s for a string. A text that does not fit must never reach printf,
    // which would read arguments that are missing or of another type, so the key is returned
    // instead.
    EXPECT_EQ(texts->localizedFormatForKey("COUNT_FORMAT", "ds"), "%d of %s");
    EXPECT_EQ(texts->localizedFormatForKey("BAD_FORMAT", "ds"), "BAD_FORMAT");
    EXPECT_EQ(texts->localizedFormatForKey("MISSING_KEY", "d"), "MISSING_KEY");

    struct Case {
        const char* format;
        const char* conversions;
        bool fits;
    };
    // Using fewer arguments than are passed is fine, since printf ignores the rest: "%d" fits
    // "ds", but "%d %d" does not fit "d". A doubled percent sign takes no argument. Refused are
    // %n, which writes to memory, the star, which takes its width from an extra argument, numbered
    // arguments, and %ld, which expects a long. A width or precision of 999 passes and 1000 does
    // not.
    const Case cases[] = {
        {"%d%%", "d", true},      {"%5.2f and %-3s", "fs", true}, {"%lf", "f", true},   {"%d", "ds", true},
        {"%d %d", "d", false},    {"%s", "d", false},             {"%n", "d", false},   {"%*d", "dd", false},
        {"%2$d", "dd", false},    {"%ld", "d", false},            {"trailing %", "", false},
        {"%x %c %i", "ddd", true}, {"no conversions", "", true},
        // Huge widths or precisions make printf allocate gigabytes or run for seconds.
        {"%.999999999f", "f", false}, {"%999999999d", "d", false}, {"%-999.999f", "f", true},
        {"%1000s", "s", false},       {"%1.2.3d", "d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextManager::formatMatches(c.format, c.conversions), c.fits) << c.format;
}

TEST(TextManager, GroupsLongNumbersBySpaces)
{
    struct Case {
        int number;
        const char* text;
    };
    // Groups of three are counted from the right, so 1234567 splits into 1, 234 and 567. A minus
    // sign is not counted as a digit and stays directly before the first group.
    const Case cases[] = {{999, "999"},         {1000, "1 000"}, {1234, "1 234"}, {123456, "123 456"},
                          {1234567, "1 234 567"}, {0, "0"},       {-1234, "-1 234"}};
    for (const Case& c : cases)
        EXPECT_EQ(TextManager::formatLongNumber(c.number), c.text) << c.number;
}
