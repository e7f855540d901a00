// The local account record's file keeps exactly the ten saved fields.

#include "tests/support/PlayerDataFixture.h"

#include "module/net/QVStorageCloud.h"
#include "module/util/SaveLoadWrapper.h"

// Fills an account record, turns it into json with to_json and reads that into a fresh record with
// jsonTo. A field the json leaves out shows up as a default in the second record, which is how
// sessionOpened and pendingAccessToken are seen not to be kept.
TEST_F(PlayerDataTest, TheAccountFileKeepsTheSavedFieldsOnly)
{
    QVStorageCloud::userData record;
    record.sessionToken = "token";
    record.mineuserid = "u1";
    record.password = "0123456789ABCDEF0123456789ABCDEF";
    record.userCloudStatus = 2;
    record.hasAcceptPrivacy = true;
    record.sessionOpened = true;
    record.pendingAccessToken = "other";
    const json11::Json json = record.to_json();
    EXPECT_EQ(json.object_items().size(), 10u);

    QVStorageCloud::userData back;
    back.jsonTo(json);
    EXPECT_EQ(back.sessionToken, "token");
    EXPECT_EQ(back.password, record.password);
    EXPECT_EQ(back.userCloudStatus, 2);
    EXPECT_TRUE(back.hasAcceptPrivacy);
    EXPECT_FALSE(back.sessionOpened);
    EXPECT_TRUE(back.pendingAccessToken.empty());

    // Mistyped values read as empty, 0 or false.
    back.jsonTo(json11::Json::object{{"sessionToken", 5}, {"userCloudStatus", "2"}});
    // The record still held "token" and 2 from the read before, so a mistyped value overwrites the
    // old one instead of being skipped.
    EXPECT_TRUE(back.sessionToken.empty());
    EXPECT_EQ(back.userCloudStatus, 0);
}
