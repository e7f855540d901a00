/*
 * Exercises a key-value store that hands its whole content as JSON text to an uploader after each
 * set call. RecordingStore puts a recording callback in the uploader's place, so a test can
 * compare what is stored with what would be sent. Setters add a key only if it is absent, while
 * setValueDict replaces the content and stays silent.
 */
#include "module/util/QVUserDefault.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A store whose uploads are recorded instead of sent.
struct RecordingStore {
    // The callback captures the address of this struct, so a RecordingStore must stay where it was
    // built; a copy would still record into the first one. The tests keep it as a local and refer
    // to its store.
    RecordingStore()
    {
        store.setUploader([this](const std::string& text, const std::string& section) {
            uploads.emplace_back(text, section);
        });
    }
    QVUserDefault store;
    std::vector<std::pair<std::string, std::string>> uploads;
};

} // namespace

TEST(QVUserDefault, FreshStoreAnswersDefaults)
{
    RecordingStore recording;
    const QVUserDefault& store = recording.store;
    EXPECT_EQ(store.getIntegerForKey("any"), 0);
    EXPECT_EQ(store.getIntegerForKey("any", 9), 9);
    EXPECT_EQ(store.getStringForKey("any"), "");
    EXPECT_FALSE(store.getBoolForKey("any"));
    EXPECT_TRUE(store.getBoolForKey("any", true));
    EXPECT_EQ(store.dump(), "{}");
}

TEST(QVUserDefault, SettersNeverOverwriteButAlwaysUpload)
{
    RecordingStore recording;
    QVUserDefault& store = recording.store;
    store.setIntegerForKey("A", 5);
    store.setIntegerForKey("A", 7);
    EXPECT_EQ(store.getIntegerForKey("A"), 5);
    // The second call changed nothing and was uploaded all the same, with the first value 5 in the
    // text.
    ASSERT_EQ(recording.uploads.size(), 2u);
    EXPECT_EQ(recording.uploads[1].first, R"({"A":5})");
    EXPECT_EQ(recording.uploads[1].second, "USER_DEFAULT");

    store.setBoolForKey("b", true);
    store.setFloatForKey("f", 0.5f);
    store.setDoubleForKey("d", 2.25);
    store.setStringForKey("s", "text");
    // Each upload carries the whole store, sorted by key, not just the pair last set.
    EXPECT_EQ(recording.uploads.back().first, R"({"A":5,"b":true,"d":2.25,"f":0.5,"s":"text"})");
    EXPECT_TRUE(store.getBoolForKey("b"));
    EXPECT_FLOAT_EQ(store.getFloatForKey("f"), 0.5f);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("d"), 2.25);
    EXPECT_EQ(store.getStringForKey("s"), "text");
}

TEST(QVUserDefault, PresentValuesOfAnotherKindGiveZeroValues)
{
    RecordingStore recording;
    QVUserDefault& store = recording.store;
    ASSERT_TRUE(store.setValueDict(R"({"n":1,"s":"x"})"));
    // The default stands in for an absent key only. Here n is present as a number, so the answer
    // is false even though the default is true.
    EXPECT_FALSE(store.getBoolForKey("n", true));
    EXPECT_EQ(store.getStringForKey("n", "default"), "");
    EXPECT_EQ(store.getIntegerForKey("s", 4), 0);
}

TEST(QVUserDefault, RestoreAndClearDoNotUpload)
{
    RecordingStore recording;
    QVUserDefault& store = recording.store;
    EXPECT_TRUE(store.setValueDict(R"({"A":3})"));
    EXPECT_EQ(store.getIntegerForKey("A"), 3);
    store.clear();
    EXPECT_EQ(store.getIntegerForKey("A"), 0);
    EXPECT_TRUE(recording.uploads.empty());
}

TEST(QVUserDefault, BadSectionTextNeverReplacesTheServerCopyWithNull)
{
    // The first two texts do not parse; the other three are valid JSON but not objects. All five
    // must be refused with the old content intact.
    for (const char* text : {"{\"A\":", "", "null", "[1,2]", "7"}) {
        RecordingStore recording;
        QVUserDefault& store = recording.store;
        store.setValueDict(R"({"A":3})");
        EXPECT_FALSE(store.setValueDict(text)) << text;
        EXPECT_EQ(store.getIntegerForKey("A"), 3) << text;
        // The next upload shows what the server would receive: if the refused text had emptied the
        // store, A would be missing from it.
        store.setIntegerForKey("B", 1);
        ASSERT_EQ(recording.uploads.size(), 1u);
        EXPECT_EQ(recording.uploads[0].first, R"({"A":3,"B":1})") << text;
    }
}
