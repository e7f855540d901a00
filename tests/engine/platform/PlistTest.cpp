/*
 * Writes values to XML plists and reads them back, parses documents laid out as other programs
 * might write them, and feeds in malformed ones. Most tests go through the FileUtils singleton and
 * a temporary folder, so encoding, file access and parsing are checked together; a few call
 * parsePlist and writePlist directly to get at the error text. The file readers signal failure by
 * an empty container and a log line, so the failure tests check both. Where a type cannot survive
 * the format, the test adjusts its expected value before comparing.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using support::LogCapture;
using support::TempFolder;

// Adds the XML declaration and the plist element, so a test case spells out just the part that is
// wrong. There is no DOCTYPE, which the parser must therefore accept as absent.
std::string plistDocument(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Compares whole maps, so a lost, added or changed entry fails as well as a wrong value. The
// inputs aim at what XML tends to damage: markup characters, a literal "]]>", blank text, carriage
// returns and bytes that are not valid UTF-8.
TEST(Plist, RoundTripsEveryValueType)
{
    TempFolder temp;
    // The length must be given: the string starts with a zero byte, and a constructor taking just
    // the literal would stop there and yield an empty string. The count is four raw bytes, a space
    // and four letters, 9 in all.
    const std::string binary("\0\x01\xff\xfe text", 9);
    const ValueMap written{
        {"text", Value("a <b> & \"c\" ]]> é 中")},
        {"spaces", Value("  ")},
        {"line ends", Value("one\r\ntwo\rthree\n")},
        {"empty text", Value("")},
        {"binary", Value(binary)},
        {"bad utf-8", Value("\xc3\x28")},
        {"int", Value(-42)},
        {"big unsigned", Value(4000000000u)},
        {"byte", Value(static_cast<unsigned char>(200))},
        {"float", Value(0.1f)},
        {"double", Value(1e-300)},
        {"infinity", Value(-std::numeric_limits<double>::infinity())},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"three", Value(3.5)}}), Value(ValueVector{})})},
        {"empty map", Value(ValueMap{})},
        {"by number", Value(ValueMapIntKey{{10, Value("ten")}, {-2, Value(true)}})},
        {"nothing", Value()},
    };
    const std::string path = temp.path() + "all.plist";
    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile(written, path));

    // Starts from the written map and changes just the entries whose type the format cannot keep.
    // "big unsigned" stays as it was, since 4000000000 is above the int maximum of 2147483647 and
    // so cannot come back as int.
    ValueMap expected = written;
    expected["byte"] = Value(200);                      // every integer reads back as int where it fits
    expected["float"] = Value(0.1);                     // reals read back as double, in the float's short form
    // Plist keys are text, so the integer keys 10 and -2 come back as the strings "10" and "-2" in
    // an ordinary map.
    expected["by number"] = Value(ValueMap{{"10", Value("ten")}, {"-2", Value(true)}});
    expected.erase("nothing");                          // a plist cannot hold an empty value
    EXPECT_EQ(FileUtils::instance().getValueMapFromFile(path), expected);
}

// Fills two equal maps in different insertion orders and requires identical bytes. Output that
// followed the container's own iteration order could differ between the two files.
TEST(Plist, WritesSortedKeysSoTheSameMapGivesTheSameFile)
{
    TempFolder temp;
    ValueMap map;
    for (const char* key : {"pear", "apple", "zebra", "mango", "kiwi"})
        map[key] = Value(key);
    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile(map, temp.path() + "a.plist"));
    const std::string text = temp.read("a.plist");
    EXPECT_LT(text.find("<key>apple</key>"), text.find("<key>kiwi</key>"));
    EXPECT_LT(text.find("<key>mango</key>"), text.find("<key>zebra</key>"));
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);

    ValueMap rebuilt;
    for (const char* key : {"kiwi", "zebra", "apple", "mango", "pear"})
        rebuilt[key] = Value(key);
    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile(rebuilt, temp.path() + "b.plist"));
    EXPECT_EQ(temp.read("b.plist"), text);
}

// An array at the root has its own pair of read and write functions; the map functions cannot
// stand in for them, as a root of the other kind is rejected on reading.
TEST(Plist, RoundTripsAnArrayRoot)
{
    TempFolder temp;
    const ValueVector written{Value(1), Value(ValueVector{Value("x")}), Value(2.25)};
    ASSERT_TRUE(FileUtils::instance().writeValueVectorToFile(written, temp.path() + "list.plist"));
    EXPECT_EQ(FileUtils::instance().getValueVectorFromFile(temp.path() + "list.plist"), written);
}

TEST(Plist, ReadsFilesFromOtherWriters)
{
    // Tabs, CRLF line ends, a comment, wrapped data, a date, signs and spaces around numbers.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
        "<plist version=\"1.0\">\r\n<dict>\r\n"
        "\t<!-- frames -->\r\n"
        "\t<key>frames</key>\r\n\t<dict>\r\n\t\t<key>a.png</key>\r\n\t\t<dict>\r\n"
        "\t\t\t<key>frame</key><string>{{0,0},{32,16}}</string>\r\n"
        "\t\t\t<key>rotated</key><true/>\r\n\t\t</dict>\r\n\t</dict>\r\n"
        "\t<key>blob</key>\r\n\t<data>\r\n\tZm9v\r\n\tYmFy\r\n\t</data>\r\n"
        "\t<key>when</key><date>2024-01-02T03:04:05Z</date>\r\n"
        "\t<key>count</key><integer> +12 </integer>\r\n"
        "\t<key>wide</key><integer>9999999999</integer>\r\n"
        "\t<key>scale</key><real>-1.5e1</real>\r\n"
        "\t<key>empty</key><string/>\r\n"
        "\t<key>mixed</key><string>a<![CDATA[<b>]]>c</string>\r\n"
        "\t<key>count</key><integer>13</integer>\r\n"
        "</dict>\r\n</plist>\r\n";
    // Parses from memory, so a failure can print the parser's own message through the error
    // argument.
    Value root;
    std::string error;
    ASSERT_TRUE(engine::parsePlist(xml, root, error)) << error;
    const ValueMap& map = root.asValueMap();
    const ValueMap& frame = map.at("frames").asValueMap().at("a.png").asValueMap();
    EXPECT_EQ(frame.at("frame").asString(), "{{0,0},{32,16}}");
    EXPECT_TRUE(frame.at("rotated").asBool());
    // The data is split over two indented lines; the tabs and line ends between the pieces must be
    // skipped for the decoded halves to join up.
    EXPECT_EQ(map.at("blob").asString(), "foobar");
    EXPECT_EQ(map.at("when"), Value("2024-01-02T03:04:05Z"));
    // The first "count" is overwritten, but its spaces and plus sign still matter: an integer that
    // does not parse would reject the whole document.
    EXPECT_EQ(map.at("count"), Value(13)) << "a repeated key keeps its last value";
    // 9999999999 is above even the unsigned 32-bit maximum of 4294967295, so it is expected as a
    // double instead of being cut down or refused.
    EXPECT_EQ(map.at("wide"), Value(9999999999.0));
    EXPECT_EQ(map.at("scale"), Value(-15.0));
    EXPECT_EQ(map.at("empty"), Value(""));
    // Character data before, inside and after the CDATA section forms one string, and the markup
    // inside the section stays plain text.
    EXPECT_EQ(map.at("mixed"), Value("a<b>c"));

    // A dict without the surrounding plist element is accepted too. The call replaces the value in
    // root, so map and frame from above must not be read after it.
    ASSERT_TRUE(engine::parsePlist("<dict><key>bare</key><integer>1</integer></dict>", root, error)) << error;
    EXPECT_EQ(root.asValueMap().at("bare"), Value(1));
}

TEST(Plist, MalformedOrMissingFilesGiveAnEmptyMapAndALogLine)
{
    TempFolder temp;
    // These 300 arrays are all closed, so the text is well formed and nothing but its depth can be
    // the reason to reject it.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    // These 100000 levels are never closed. A parser that recursed without a limit could run out
    // of stack here, so the case asks for an ordinary failure instead of a crash.
    std::string veryDeep;
    for (int i = 0; i < 100000; ++i)
        veryDeep += "<dict><key>k</key>";
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"not xml", "this is not a plist"},
        {"unclosed", plistDocument("<dict><key>a</key><string>x</string>")},
        {"root is a string", plistDocument("<string>x</string>")},
        {"root is an array", plistDocument("<array><string>x</string></array>")},
        {"two roots", plistDocument("<dict/><dict/>")},
        {"text beside the root", plistDocument("hello<dict/>")},
        {"key without value", plistDocument("<dict><key>a</key></dict>")},
        {"two keys in a row", plistDocument("<dict><key>a</key><key>b</key><true/></dict>")},
        {"value without key", plistDocument("<dict><string>x</string></dict>")},
        {"text inside dict", plistDocument("<dict>loose<key>a</key><true/></dict>")},
        {"bad integer", plistDocument("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"empty integer", plistDocument("<dict><key>a</key><integer></integer></dict>")},
        {"bad real", plistDocument("<dict><key>a</key><real>1.2.3</real></dict>")},
        {"bad data", plistDocument("<dict><key>a</key><data>Zm9v!</data></dict>")},
        {"unknown element", plistDocument("<dict><key>a</key><colour>red</colour></dict>")},
        {"element inside string", plistDocument("<dict><key>a</key><string>x<b/></string></dict>")},
        {"nested too deeply", plistDocument("<dict><key>a</key>" + deep + "</dict>")},
        {"nested without end", plistDocument(veryDeep)},
    };
    // Each case overwrites the same file and gets a new capture, so its count starts at zero.
    // Exactly one line is required: a silent failure is as wrong as one reported at several
    // levels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.write("bad.plist", c.content);
        LogCapture log;
        EXPECT_TRUE(FileUtils::instance().getValueMapFromFile(path).empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }

    // Three loads share this capture and add one line each: a missing file read as a map, the same
    // read as a vector, and a valid dict asked for as a vector.
    LogCapture log;
    EXPECT_TRUE(FileUtils::instance().getValueMapFromFile(temp.path() + "missing.plist").empty());
    EXPECT_TRUE(FileUtils::instance().getValueVectorFromFile(temp.path() + "missing.plist").empty());
    const std::string dictFile = temp.write("dict.plist", plistDocument("<dict/>"));
    EXPECT_TRUE(FileUtils::instance().getValueVectorFromFile(dictFile).empty());
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Plist, RefusesToWriteWhatItCannotReadBack)
{
    TempFolder temp;
    // The file exists before the writes, so the check further down can show that a refused write
    // leaves the earlier content in place.
    const std::string path = temp.write("keep.plist", "old");
    LogCapture log;
    EXPECT_FALSE(FileUtils::instance().writeValueMapToFile({{"bad \xff key", Value(1)}}, path));
    // The explicit length makes a key of one zero byte, where a bare literal would give an empty
    // key. It sits one level down, so the check has to cover nested maps and not just the root.
    EXPECT_FALSE(FileUtils::instance().writeValueMapToFile({{"nested", Value(ValueMap{{std::string("\0", 1), Value(1)}})}}, path));
    EXPECT_EQ(temp.read("keep.plist"), "old");
    EXPECT_EQ(log.lines().size(), 2u);

    std::string xml;
    std::string error;
    // An integer cannot be a root here. The direct call reports this through its error string.
    EXPECT_FALSE(engine::writePlist(Value(5), xml, error));
    EXPECT_FALSE(error.empty());
}

// NaN compares unequal to itself, so comparing whole maps cannot prove this round trip; the
// entry's presence, type and value are checked one by one.
TEST(Plist, KeepsNotANumber)
{
    TempFolder temp;
    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile({{"n", Value(std::nan(""))}}, temp.path() + "n.plist"));
    const ValueMap read = FileUtils::instance().getValueMapFromFile(temp.path() + "n.plist");
    ASSERT_EQ(read.count("n"), 1u);
    EXPECT_EQ(read.at("n").getType(), Value::Type::DOUBLE);
    EXPECT_TRUE(std::isnan(read.at("n").asDouble()));
}

} // namespace
