// Activity awards and bought offers granted into the player record by type and sub type.

#include "OnlineFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/GameDataNew.h"
#include "module/data/PlayerDataScreens.h"
#include "module/data/QVStoreData.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Awards and offers built by hand go through both forms of getProduct, and their effect is read
// from the player record and the mirror's piece counts, mostly as the difference between a
// snapshot before and one after. The flag passed with an award asks for doubling, while an offer
// comes with a multiplier. Cases in a loop share one player, so a snapshot belongs to a single
// case. The later tests leave granting aside: they check the icon, scale and text derived from
// type and sub type, and how a server entry is read from JSON.
class AwardGrants : public OnlineTest {
protected:
    GameDataNew& mirror() { return *GameDataNew::sharedData(); }
    static ActivityAwardPtr award(int32_t type, int32_t subType, int32_t num, const std::string& stringId = "")
    {
        auto made = std::make_shared<ActivityAwardData>();
        made->type = type;
        made->subType = subType;
        made->num = num;
        made->stringId = stringId;
        made->quality = 1;
        made->level = 1;
        return made;
    }
    /// The four plant resources and the coins.
    std::array<int32_t, 5> wealth() const
    {
        const auto& home = *data->getHomeData();
        // The order matches Case::gain in the resource test, where slot i of the difference is
        // compared with slot i of the expected gain.
        return {home.power, home.smelting, home.laboratory, home.water, data->currentCashAmount()};
    }
    std::size_t storedOfKind(int32_t zombieId) const
    {
        std::size_t count = 0;
        for (const auto& zombie : data->getStoredZombies())
            count += zombie->zombieId == zombieId;
        return count;
    }
    int32_t piece(const std::string& id) const
    {
        // Looking up with find() does not create the piece, and one not yet owned counts as 0, so
        // a difference can be taken before the first grant.
        const auto found = GameDataNew::sharedData()->pieces().find(id);
        return found == GameDataNew::sharedData()->pieces().end() ? 0 : found->second;
    }
};

} // namespace

TEST_F(AwardGrants, ResourcesAndCoinsDoubleWhenTheVideoWasWatched)
{
    struct Case {
        int32_t type, subType, num;
        bool doubled;
        std::array<int32_t, 5> gain; // power, smelting, laboratory, water, coins
    };
    // For type 0 the sub type picks the resource, and 4 and 5 both pay all four: 7 doubled gives
    // 14 in each plant slot and no coins. Type 4 pays coins even with sub type 2, so 250 doubled
    // adds 500 coins and leaves the laboratory alone.
    for (const Case& c : {
             Case{0, 2, 300, true, {0, 0, 600, 0, 0}},
             Case{0, 0, 5, false, {5, 0, 0, 0, 0}},
             Case{0, 3, 5, true, {0, 0, 0, 10, 0}},
             Case{0, 5, 7, true, {14, 14, 14, 14, 0}},
             Case{0, 4, 3, false, {3, 3, 3, 3, 0}},
             Case{4, 2, 250, true, {0, 0, 0, 0, 500}},
         }) {
        // Taken anew for each case, because the gains of earlier cases stay in the record.
        const auto before = wealth();
        EXPECT_TRUE(mirror().getProduct(award(c.type, c.subType, c.num), c.doubled));
        const auto after = wealth();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], c.gain[i]) << "type " << c.type << " sub type " << c.subType << " slot " << i;
    }
}

TEST_F(AwardGrants, ZombieAwardsStoreConjureOrHandOutSpecials)
{
    data->setPlayerLevel(60); // the bags draw from kinds the level has unlocked
    const std::size_t stored = data->getStoredZombies().size();
    EXPECT_TRUE(mirror().getProduct(award(1, 3, 99), false));
    EXPECT_EQ(data->getStoredZombies().size(), stored + 10) << "a bag is ten conjures whatever num holds";
    EXPECT_TRUE(mirror().showGrantedZombies());
    EXPECT_EQ(mirror().grantedZombies().size(), 10u);

    const std::size_t before36 = storedOfKind(36);
    // The amount of 5 is ignored here too: if it counted, doubling would store ten zombies instead
    // of two.
    EXPECT_TRUE(mirror().getProduct(award(1, 13, 5), true));
    EXPECT_EQ(storedOfKind(36), before36 + 2) << "sub type 13 doubles to two";

    const std::size_t before40 = storedOfKind(40);
    const std::size_t before41 = storedOfKind(41);
    // Sub types 12 and 14 hand out one zombie each, kinds 40 and 41, whatever the amount of 5 and
    // the doubling flag say.
    EXPECT_TRUE(mirror().getProduct(award(1, 12, 5), true));
    EXPECT_TRUE(mirror().getProduct(award(1, 14, 5), true));
    EXPECT_EQ(storedOfKind(40), before40 + 1);
    EXPECT_EQ(storedOfKind(41), before41 + 1);

    const std::size_t beforeSingle = data->getStoredZombies().size();
    // Sub type 0 does use the amount, so 2 doubled stores 4 zombies.
    EXPECT_TRUE(mirror().getProduct(award(1, 0, 2), true));
    EXPECT_EQ(data->getStoredZombies().size(), beforeSingle + 4);
}

TEST_F(AwardGrants, ItemsAreNeverDoubled)
{
    // This points at the player's live item, so its amount changes with the grant and the old
    // amount has to be copied out first.
    const auto bait = data->equipmentDataWithId(19);
    ASSERT_TRUE(bait);
    const int before = bait->amount;
    // Doubling is asked for, yet an amount of 2 adds 2 and not 4.
    EXPECT_TRUE(mirror().getProduct(award(2, 0, 2, "eN"), true));
    EXPECT_EQ(bait->amount - before, 2);
}

TEST_F(AwardGrants, AnAccessoryAwardIsWornAndAnnounced)
{
    int announced = 0;
    // The handle is held for the length of the test. It is declared after the counter its callback
    // captures, so it is destroyed before the counter is.
    const auto listener = QVUtils::addCustomEventListenerCallWithVoid("al", [&announced] { ++announced; });
    std::vector<int32_t> toldMissions;
    auto& screens = PlayerDataScreens::shared();
    const auto missionsBefore = screens.accessoryBought;
    // The screens object is shared and this callback captures a local vector, so the previous
    // callback is put back straight after the grant; left in place, it would refer to a vector
    // that is gone once the test ends.
    screens.accessoryBought = [&toldMissions](int32_t id) { toldMissions.push_back(id); };
    EXPECT_TRUE(mirror().getProduct(award(3, 0, 1, "aC"), false));
    screens.accessoryBought = missionsBefore;
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(toldMissions, std::vector<int32_t>{1}) << "the missions hear of the accessory";
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, 1);
    EXPECT_TRUE(data->accessoryDataWithId(1));
}

TEST_F(AwardGrants, PieceAwardsAddToTheMirrorUndoubled)
{
    const int32_t before = piece("piece0003");
    // Type 6 with sub type 3 adds to "piece0003"; the flag is set, but 4 pieces stay 4.
    EXPECT_TRUE(mirror().getProduct(award(6, 3, 4), true));
    EXPECT_EQ(piece("piece0003") - before, 4);
}

TEST_F(AwardGrants, AwardsThatGrantNothingHereChangeNothing)
{
    struct Case {
        int32_t type, subType;
    };
    // Types 5, 7 and -1 are refused as a whole. The other cases use a granting type with a sub
    // type it does not serve, on both sides of the range where that applies, such as 0/6 and 0/-3.
    for (const Case& c : {Case{5, 0}, Case{7, 0}, Case{-1, 0}, Case{0, 6}, Case{0, -3}, Case{1, 8}, Case{1, 15}, Case{6, 0},
                          Case{6, 5}}) {
        const auto before = wealth();
        const std::size_t stored = data->getStoredZombies().size();
        // Plain auto copies the map. A reference would compare the map with itself afterwards and
        // hide a change.
        const auto pieces = mirror().pieces();
        EXPECT_FALSE(mirror().getProduct(award(c.type, c.subType, 50), true)) << c.type << "/" << c.subType;
        EXPECT_EQ(wealth(), before);
        EXPECT_EQ(data->getStoredZombies().size(), stored);
        EXPECT_EQ(mirror().pieces(), pieces);
    }
    EXPECT_TRUE(logged("grants nothing"));
}

TEST_F(AwardGrants, AmountsAtTheIntLimitSaturateWhenMultiplied)
{
    // The level coin bag ignores the amount, so only the multiplication itself is on trial here.
    data->setPlayerLevel(1);
    // An offer takes a multiplier instead of a flag, and 3 x 2147483647 does not fit in 32 bits.
    QVStoreData bag;
    bag.type = 6;
    bag.subType = 1;
    bag.num = INT32_MAX;
    const int32_t coins = data->currentCashAmount();
    EXPECT_TRUE(mirror().getProduct(bag, 3));
    EXPECT_EQ(data->currentCashAmount() - coins, 200);

    EXPECT_TRUE(mirror().getProduct(award(6, 2, INT32_MAX), true));
    // The total is compared with the limit itself, not as a difference, so pieces already held
    // must not carry it past the limit.
    EXPECT_EQ(piece("piece0002"), INT32_MAX) << "pieces are not doubled and their count saturates";
}

TEST_F(AwardGrants, AwardIconsFollowTypeAndSubType)
{
    struct Case {
        int32_t type, subType;
        const char* icon;
        float scale;
    };
    for (const Case& c : {Case{0, 1, "resSmeltingIcons.png", 0.7f}, Case{0, 5, "activity_icon_resource.png", 1.0f},
                          Case{1, 7, "gameplay_end_no_zombies_icon.png", 0.6f}, Case{1, 5, "zombies_gift_bag_4.png", 1.0f},
                          Case{1, 9, "zombie_head_special_2.png", 1.0f}, Case{2, 6, "equipment_icon_trap.png", 0.5f},
                          Case{2, 42, "accessories_cowboyhat_tab.png", 1.0f}, Case{4, 0, "currency_shop_coins_1.png", 0.7f},
                          Case{6, 3, "activity_icon_special_zombie_part_4.png", 1.0f}, Case{6, 0, "", 1.0f}}) {
        auto a = award(0, 0, 0);
        // Starting from 1 tells the cases apart: 1/7 must lower the scale to 0.6, while 6/0 yields
        // no icon and must end at 1.
        a->iconScale = 1.0f;
        // The type and sub type come from the arguments, not from the award, which was made as
        // 0/0. The call also writes the scale, so it has to come before the next check.
        EXPECT_EQ(a->initProductName(c.type, c.subType), c.icon) << c.type << "/" << c.subType;
        EXPECT_FLOAT_EQ(a->iconScale, c.scale) << c.type << "/" << c.subType;
    }
    auto special = award(0, 0, 0);
    // Naming an award can change its quality as well: award() set 1, and sub type 14 raises it to
    // 5.
    special->initProductName(1, 14);
    EXPECT_EQ(special->quality, 5);
    auto accessory = award(0, 0, 0, "aC");
    accessory->initProductName(3, 7);
    EXPECT_FALSE(accessory->nameKey.empty());
}

namespace {

class RewardEntries : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // The descriptions are compared with English text, so the language is fixed before each
        // test.
        TextManager::sharedManager()->setLanguage("en");
    }
    static QVStoreData entryOf(const std::string& text)
    {
        std::string error;
        QVStoreData entry;
        // A text that does not parse would arrive here as a null JSON value, since the error is
        // not looked at.
        entry.json_to(json11::Json::parse(text, error));
        return entry;
    }
};

} // namespace

TEST_F(RewardEntries, ServerEntriesReadTheirPresentKeysAndMaskOverridesLevel)
{
    // Both level and mask are present and the mask wins, 7 over 3. The number 0 for "valid" reads
    // as false.
    const QVStoreData masked = entryOf(R"({"type":2,"subType":3,"num":4,"level":3,"mask":7,"valid":0})");
    EXPECT_EQ(masked.level, 7);
    EXPECT_EQ(masked.num, 4);
    EXPECT_FALSE(masked.valid);
    EXPECT_EQ(masked.quality, 1) << "absent keys keep the defaults";
    const QVStoreData bare = entryOf(R"({"type":9})");
    EXPECT_EQ(bare.subType, -1);
    EXPECT_EQ(bare.num, 1);
    EXPECT_EQ(bare.icon, "premium_amount_icon_currency.png");
}

TEST_F(RewardEntries, DescriptionsNameTheReward)
{
    struct Case {
        int32_t type, subType, num;
        std::string text;
    };
    // Item names are taken from the item table, so a renamed item does not break the cases below.
    const std::string netName = ItemsInfo::infoWithEquipmentId(EquipmentIds(4))->name;
    const std::string ammoName = ItemsInfo::infoWithEquipmentId(EquipmentIds(11))->name;
    // The amount shows only for some rewards: item 11 ends in " * 2" while item 4 gives its bare
    // name for the same amount, and the coin bag 6/1 hides its 9. Unknown ids fall back to a
    // mysterious zombie or item, but 3/7 and 7/1 give an empty text.
    for (const Case& c : {Case{9, 0, 50, "50 plutonium"}, Case{6, 0, 120, "120 coins"}, Case{6, 1, 9, "A bag of coins"},
                          Case{1, 0, 30, "30 of every resource"}, Case{1, 2, 30, "Resources of the home base"},
                          Case{3, 1, 1, "Zombie bag"}, Case{3, 7, 1, ""}, Case{2, 9999, 1, "A mysterious zombie"},
                          Case{4, 4, 2, netName}, Case{4, 11, 2, ammoName + " * 2"}, Case{4, 77, 2, "A mysterious item"},
                          Case{7, 1, 1, ""}}) {
        QVStoreData entry;
        entry.type = c.type;
        entry.subType = c.subType;
        entry.num = c.num;
        EXPECT_EQ(entry.getDescription(), c.text) << c.type << "/" << c.subType;
    }
    QVStoreData item;
    item.type = 4;
    item.subType = 4;
    // The text is dropped on purpose: asking for the description also sets the icon scale, which
    // is what is checked.
    item.getDescription();
    EXPECT_FLOAT_EQ(item.iconScale, 0.5f);
}
