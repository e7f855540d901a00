/*
 * Compares digests with known values for two forms of the hash: the standard one, reached by the
 * constructor and the 32 setter, and a variant with wider words, which yields different digests.
 * Both are then fed in pieces through their Init, Update and Final functions, where the context
 * carries the unfinished block from call to call.
 */
#include "module/util/CMD5.h"

#include <gtest/gtest.h>

#include <string>

// A refused null text leaves the object as it was, with no digest to hand out.
TEST(CMD5, NoDigestBeforeAText)
{
    CMD5 md5;
    EXPECT_EQ(md5.getMD5Digest(), nullptr);
    EXPECT_FALSE(md5.setPlainText(nullptr));
    EXPECT_EQ(md5.getMD5Digest(), nullptr);
}

TEST(CMD5, StandardDigestsMatchTheReferenceValues)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    // Padding needs one marker byte and eight length bytes: 55 bytes just fill a 64-byte block, 56
    // spill into a second, and 64 leave a whole block of padding to add.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const Case& c : cases) {
        CMD5 plain(c.text.c_str());
        EXPECT_STREQ(plain.getMD5Digest(), c.digest) << c.text.size();
        CMD5 twin;
        EXPECT_TRUE(twin.setPlainText_32_(c.text.c_str()));
        EXPECT_STREQ(twin.getMD5Digest(), c.digest) << c.text.size();
    }
}

TEST(CMD5, WideWordVariantDiffersFromMd5)
{
    // Beyond abc, values of an independent implementation of the variant; 55, 56 and 64 bytes take the
    // one- and two-block completion paths.
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "7999dc75e8da648c6727e137c5b77803"},
        {"", "e4c23762ed2823a27e62a64b95c024e7"},
        {"message digest", "840793371ec58a6cc84896a5153095de"},
        {std::string(55, 'a'), "82dadb2ee3fcce5c089ff84ba50ab9cc"},
        {std::string(56, 'a'), "fcbd969a5a67e1cfde102ed511c96542"},
        {std::string(64, 'a'), "a5326833fd339a96b416ee48a71529c3"},
    };
    for (const Case& c : cases) {
        CMD5 wide;
        EXPECT_TRUE(wide.setPlainText_64_(c.text.c_str()));
        EXPECT_STREQ(wide.getMD5Digest(), c.digest) << c.text.size();
    }
}

TEST(CMD5, IncrementalUpdatesMatchOneCall)
{
    // Block boundaries crossed in pieces of odd sizes must give the same digest in both widths.
    const std::string text(200, 'z');
    unsigned char whole[16], pieces[16], wholeWide[16], piecesWide[16];
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    MD5Final(whole, &context);
    // Final ended the first run, so the context has to be started afresh before the pieces go in.
    MD5Init(&context);
    MD5_CTX_64 wide;
    MD5Init_64_(&wide);
    MD5_CTX_64 wideWhole;
    MD5Init_64_(&wideWhole);
    MD5Update_64_(&wideWhole, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    MD5Final_64_(wholeWide, &wideWhole);
    // The offset grows by the old step before the step changes, so no byte is skipped or repeated.
    // The steps run 1, 4, 13, 40, 60, 59 and reach offset 177, where 23 bytes remain and the next
    // step of 56 is cut to that.
    for (size_t offset = 0, step = 1; offset < text.size(); offset += step, step = step * 3 % 61 + 1) {
        const unsigned int length = static_cast<unsigned int>(std::min(step, text.size() - offset));
        MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data() + offset), length);
        MD5Update_64_(&wide, reinterpret_cast<const unsigned char*>(text.data() + offset), length);
    }
    MD5Final(pieces, &context);
    MD5Final_64_(piecesWide, &wide);
    // Built from ranges, since a digest may contain zero bytes.
    EXPECT_EQ(std::string(whole, whole + 16), std::string(pieces, pieces + 16));
    EXPECT_EQ(std::string(wholeWide, wholeWide + 16), std::string(piecesWide, piecesWide + 16));
}
