/*
 * Writes and reads text, raw bytes, dictionaries and JSON by names relative to a writable folder
 * that each test sets up for itself. Failures are provoked through the file system, by using a
 * plain file as if it were a folder. The last test follows one such name through refusal, recovery
 * and renewed refusal, and counts the log lines, since the wrapper remembers refused writes
 * between calls.
 */
#include "module/util/SaveLoadWrapper.h"

#include "tests/support/LogCapture.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using qv::SaveLoadWrapper;

TEST(SaveLoadWrapper, MissingFilesReadAsNothingStored)
{
    support::WritableFolder folder;
    std::string text = "kept";
    EXPECT_FALSE(SaveLoadWrapper::loadStringFromFile(text, "absent"));
    // A missing file leaves the target as it was, so a caller can put a default there before
    // loading.
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(SaveLoadWrapper::loadDictionary("absent").empty());
    json11::Json value = json11::Json::object{{"a", 1}};
    EXPECT_FALSE(SaveLoadWrapper::createUserDefaultDictionary(value, "absent"));
    EXPECT_EQ(value["a"].int_value(), 1);
}

TEST(SaveLoadWrapper, WritesAndReadsFilesDirectlyUnderTheWritableFolder)
{
    support::WritableFolder folder;
    // The length is given because the text holds a zero byte: 6 characters, the bytes 0xFF and
    // 0x00, then 2 more make 10. Built from the literal alone, the string would end after 7.
    const std::string bytes("{\"k\":\"\xff\x00\"}", 10);
    EXPECT_TRUE(SaveLoadWrapper::writeStringToFile(bytes, "account"));
    EXPECT_TRUE(std::filesystem::exists(folder.file("account")));
    std::string back;
    EXPECT_TRUE(SaveLoadWrapper::loadStringFromFile(back, "account"));
    EXPECT_EQ(back, bytes);

    EXPECT_TRUE(SaveLoadWrapper::writeStringToFile("", "empty"));
    EXPECT_EQ(std::filesystem::file_size(folder.file("empty")), 0u);
    // The leftover x shows that loading an empty file succeeds and clears the target, unlike
    // loading a missing file.
    back = 'x';
    EXPECT_TRUE(SaveLoadWrapper::loadStringFromFile(back, "empty"));
    EXPECT_EQ(back, "");

    const unsigned char raw[] = {0, 1, 2, 255};
    // The data starts with a zero byte, so the file size of 4 proves that the given length decides
    // and not a terminator.
    EXPECT_TRUE(SaveLoadWrapper::writeDataToFile(raw, sizeof raw, "raw"));
    EXPECT_EQ(std::filesystem::file_size(folder.file("raw")), 4u);

    engine::ValueMap dictionary{{"count", engine::Value(3)}, {"name", engine::Value("z")}};
    EXPECT_TRUE(SaveLoadWrapper::writeDictionary(dictionary, "dict"));
    const engine::ValueMap loaded = SaveLoadWrapper::loadDictionary("dict");
    EXPECT_EQ(loaded.at("count").asInt(), 3);
    EXPECT_EQ(loaded.at("name").asString(), "z");
}

TEST(SaveLoadWrapper, FailedWritesAreReported)
{
    support::WritableFolder folder;
    EXPECT_TRUE(SaveLoadWrapper::writeStringToFile("x", "plain"));
    // A name below a plain file cannot be written.
    EXPECT_FALSE(SaveLoadWrapper::writeStringToFile("x", "plain/inner"));
    EXPECT_FALSE(SaveLoadWrapper::writeDictionary({}, "plain/inner"));
    const unsigned char raw[] = {1};
    EXPECT_FALSE(SaveLoadWrapper::writeDataToFile(raw, 1, "plain/inner"));
}

TEST(SaveLoadWrapper, JsonFilesParseOrGiveNull)
{
    support::WritableFolder folder;
    SaveLoadWrapper::writeStringToFile("{\"a\":2}", "good");
    SaveLoadWrapper::writeStringToFile("{\"a\":", "bad");
    json11::Json value;
    // The result is false for a good file, a bad one and a missing one, so only the value tells
    // them apart: parsed content, null, or what it held before.
    EXPECT_FALSE(SaveLoadWrapper::createUserDefaultDictionary(value, "good"));
    EXPECT_EQ(value["a"].int_value(), 2);
    EXPECT_FALSE(SaveLoadWrapper::createUserDefaultDictionary(value, "bad"));
    EXPECT_TRUE(value.is_null());
}

TEST(SaveLoadWrapper, RefusedWritesAreLoggedAtGrowingIntervalsAndOnceWhenWritingWorksAgain)
{
    support::WritableFolder folder;
    support::LogCapture log;
    // A name below a plain file is refused as a read-only folder refuses, every time.
    ASSERT_TRUE(SaveLoadWrapper::writeStringToFile("x", "locked"));
    for (int attempt = 1; attempt <= 40; ++attempt)
        EXPECT_FALSE(SaveLoadWrapper::writeStringToFile("x", "locked/inner"));
    // Refusals 1, 2, 4, 8, 16 and 32: the upload tick's ten-second retries do not fill the log.
    EXPECT_EQ(log.count("locked/inner could not be written"), 6u);
    // The message carries the current count. 32 is the last power of two up to 40, so refusals 33
    // to 40 add no line; the next would come at 64.
    EXPECT_EQ(log.count("could not be written, 32 times in a row"), 1u);
    EXPECT_EQ(log.count("could not be written, 40 times"), 0u);
    EXPECT_EQ(log.count("locked could not be written"), 0u) << "another file's writes are its own";

    // With a folder in place of the plain file, the same name becomes writable, which ends the run
    // of refusals.
    std::filesystem::remove(folder.file("locked"));
    std::filesystem::create_directory(folder.file("locked"));
    EXPECT_TRUE(SaveLoadWrapper::writeStringToFile("x", "locked/inner"));
    EXPECT_TRUE(SaveLoadWrapper::writeStringToFile("x", "locked/inner"));
    // The number given is that of all refusals, not of the six that were logged.
    EXPECT_EQ(log.count("locked/inner is written again after 40 refused writes"), 1u);
    EXPECT_EQ(log.count("written again after"), 1u) << "only the first success after refusals says so";

    // Refused again later: the count starts afresh.
    std::filesystem::remove_all(folder.file("locked"));
    ASSERT_TRUE(SaveLoadWrapper::writeStringToFile("x", "locked"));
    const unsigned char raw[] = {1};
    EXPECT_FALSE(SaveLoadWrapper::writeDataToFile(raw, 1, "locked/inner"));
    EXPECT_FALSE(SaveLoadWrapper::writeDictionary({}, "locked/inner"));
    // Had the success not reset the count, this refusal would be number 41 and stay unlogged. As
    // number 1 it is logged, and the next one, made through a different write method, is number 2:
    // the count belongs to the file name, not to the kind of data.
    EXPECT_EQ(log.count("the data file locked/inner could not be written; its data is kept"), 1u);
    EXPECT_EQ(log.count("the dictionary file locked/inner could not be written, 2 times in a row"), 1u);
}
