// Activities: the server list with the built-in ones, the meal-time window, display order, judging,
// video doubling and claiming an event.

#include "OnlineFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/GameDataNew.h"
#include "module/util/QVUtils.h"

#include <algorithm>

namespace {

// Award and condition go in as strings, not as nested objects, so each record holds JSON text
// inside JSON and the loader has to parse twice. The default pre of "void" stands for no
// predecessor and is read back as an empty preEventId.
json11::Json event(const std::string& id, const std::string& award, const std::string& condition, const std::string& pre = "void")
{
    return json11::Json::object{{"id", id}, {"description", "d"}, {"preEventId", pre}, {"award", award}, {"condition", condition}};
}

// The id is a Json value rather than a string so that a case can also send a number; a literal
// such as "95" converts to a JSON text, the form the loader expects. The cycle_type is likewise a
// text and is read as the number 3.
json11::Json activity(const json11::Json& id, json11::Json::array events = {})
{
    return json11::Json::object{{"id", id},         {"cycle_type", "3"},      {"cycle_config", "c"},
                                {"name", "n"},      {"description", "d"},     {"events", std::move(events)}};
}

json11::Json reply(json11::Json::array activities)
{
    return json11::Json::object{{"eventCategoryForClientList", std::move(activities)}};
}

// Builds the text of a condition. A sub of -100 is a marker for leaving the key out, so a
// condition whose real sub is -100 cannot be built with this helper.
std::string condition(int type, int standard, int sub = -100)
{
    json11::Json::object c{{"type", type}, {"standard", standard}, {"tex1", "t1"}, {"tex2", "t2"}};
    if (sub != -100)
        c["sub"] = sub;
    return json11::Json(c).dump();
}

// All cases work on the one shared GameDataNew object, so the outcome of a case must not depend on
// what ran before it; SetUp takes care of that. A load replaces the whole activity list, which
// lets a case load again and again in a loop without clearing anything in between.
class Activities : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // Lets the next load add the built-in activities again, as the first load of a run does.
        // Without it only the earliest case in the process would see them join.
        mirror().forgetBuiltInActivities();
        // The shared mirror outlives a case: events an earlier case finished would already count as paid.
        mirror().account()->clear();
    }
    GameDataNew& mirror() { return *GameDataNew::sharedData(); }
    // Keeps the order of the mirror's own list, so comparing the result with a vector checks the
    // display order as well as the content.
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> out;
        for (const auto& a : GameDataNew::sharedData()->activities())
            out.push_back(a->id);
        return out;
    }
    bool has(int32_t id) const
    {
        const auto list = ids();
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    /// One activity of one event, loaded, and that event.
    ActivityEventPtr loadOne(int32_t activityId, const std::string& eventId, const std::string& award, const std::string& cond)
    {
        // The id is sent as text on purpose: a numeric id would be read as 0 and the lookup on the
        // next line would find nothing.
        mirror().activityDataloadFromJson(reply({activity(std::to_string(activityId), {event(eventId, award, cond)})}));
        const auto found = mirror().findActidataFroid(activityId);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one. A missing activity is therefore reported here and handed to
        // the caller as a null pointer.
        EXPECT_TRUE(found);
        return found ? found->events.at(0) : nullptr;
    }
};

} // namespace

TEST_F(Activities, TheMealTimeWindowKeepsOneOfTheTwoMealActivities)
{
    struct Case {
        int hour, minute;
        bool keepsLunch;
    };
    // The rows sit on both sides of each switch. 95 is kept up to and including 14:00, 97 takes
    // over at 14:01 and holds through 20:00, and from 20:01 the list is back to 95.
    for (const Case& c : {Case{12, 0, true}, Case{14, 0, true}, Case{14, 1, false}, Case{20, 0, false}, Case{20, 1, true},
                          Case{23, 59, true}}) {
        atLocalTime("Asia/Shanghai", 2024, 3, 5, c.hour, c.minute);
        mirror().activityDataloadFromJson(reply({activity("95"), activity("97")}));
        // The two checks are opposites, so a list holding both meal activities, or neither of
        // them, fails for any row.
        EXPECT_EQ(has(95), c.keepsLunch) << c.hour << ":" << c.minute;
        EXPECT_EQ(has(97), !c.keepsLunch) << c.hour << ":" << c.minute;
    }
}

TEST_F(Activities, TheWindowFollowsTheDeviceZoneNotUniversalTime)
{
    // 06:30 universal time is 14:30 in UTC+8: lunch is over there.
    atLocalTime("Asia/Shanghai", 2024, 3, 5, 14, 30);
    mirror().activityDataloadFromJson(reply({activity("95"), activity("97")}));
    // A clock read in universal time would give 06:30, which lies before the 14:00 switch, and
    // both expectations would turn round.
    EXPECT_FALSE(has(95));
    EXPECT_TRUE(has(97));
}

TEST_F(Activities, BuiltInActivitiesJoinTheFirstLoadOfTheRunOnly)
{
    mirror().activityDataloadFromJson(reply({activity("10")}));
    EXPECT_TRUE(has(10));
    EXPECT_TRUE(has(94));
    EXPECT_TRUE(has(9998));
    // The same reply a second time, without forgetting the built-ins in between. The list is
    // rebuilt from the reply alone, so 94 and 9998 vanish although nothing removed them by name.
    mirror().activityDataloadFromJson(reply({activity("10")}));
    EXPECT_EQ(ids(), std::vector<int32_t>{10});
}

TEST_F(Activities, AMissingBuiltInFileIsTriedAgainLater)
{
    // With this search path the built-in file cannot be found. The load must then leave the list
    // empty, log the file name and not use up the one chance per run to add the built-ins.
    engine::FileUtils::instance().setSearchPaths({"nowhere"});
    mirror().activityDataloadFromJson(json11::Json::object{});
    EXPECT_TRUE(mirror().activities().empty());
    EXPECT_TRUE(logged("fixedActivity.json"));
    engine::FileUtils::instance().setSearchPaths({"values"});
    // No call to forgetBuiltInActivities comes before this load, so 9998 can only appear if the
    // failed attempt above was not counted as done.
    mirror().activityDataloadFromJson(json11::Json::object{});
    EXPECT_TRUE(has(9998));
}

TEST_F(Activities, DisplayOrderIsByWeightLargestFirst)
{
    mirror().forgetBuiltInActivities();
    mirror().ActivityDataloadTest(); // so the built-ins cannot join the load below
    mirror().activityDataloadFromJson(reply({activity("60"), activity("10"), activity("12345"), activity("93"), activity("22")}));
    // Weight is not the id: 22 comes before 93 and 10 before 60. The input is in a different
    // order, so a list left as it was sent would fail too.
    EXPECT_EQ(ids(), (std::vector<int32_t>{12345, 22, 93, 10, 60}));
    // The records built by activity() have no icon field, so these file names are picked by the
    // mirror for the particular id.
    EXPECT_EQ(mirror().findActidataFroid(12345)->icon, "jewel_share.png");
    EXPECT_EQ(mirror().findActidataFroid(93)->icon, "activity_humter.png");
}

TEST_F(Activities, RecordsReadAsTheServerWritesThem)
{
    mirror().ActivityDataloadTest();
    // Three entries are sent: one with a numeric id and unreadable texts, one with an id beyond 32
    // bits, and a bare string. The string is skipped with a log line and does not stop the load,
    // which leaves two activities.
    mirror().activityDataloadFromJson(reply({
        activity(json11::Json(21), {event("e1", "not json", "not json")}),
        activity("4294967298", {event("e2", R"({"type":4,"subType":2,"num":5,"valid":0})", condition(30, 5), "event1")}),
        json11::Json("not an activity"),
    }));
    ASSERT_EQ(mirror().activities().size(), 2u);
    EXPECT_TRUE(logged("not an object"));

    // A numeric id reads 0; texts that are not JSON give one default award and an empty condition.
    const auto numeric = mirror().findActidataFroid(0);
    ASSERT_TRUE(numeric);
    const auto& broken = *numeric->events.at(0);
    ASSERT_EQ(broken.awards.size(), 1u);
    EXPECT_EQ(broken.awards[0]->type, 0);
    // A missing sub type reads as -3 and a missing sub as -1, so neither can be confused with a 0
    // that the server really sent.
    EXPECT_EQ(broken.awards[0]->subType, -3);
    EXPECT_EQ(broken.type, 0);
    EXPECT_EQ(broken.standard, 0);
    EXPECT_EQ(broken.sub, -1);
    EXPECT_TRUE(broken.preEventId.empty());

    // The id keeps its low 32 bits; type 30 targets are in units of 10000.
    const auto wide = mirror().findActidataFroid(2);
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits leaves 2, the id looked up here.
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->cycle_type, 3);
    const auto& coins = *wide->events.at(0);
    // The condition was sent with type 30 and standard 5, and 5 x 10000 gives 50000. The types
    // judged in the other cases keep the number they were sent with until they are judged.
    EXPECT_EQ(coins.standard, 50000);
    EXPECT_EQ(coins.preEventId, "event1");
    EXPECT_FALSE(coins.awards.at(0)->valid);
    EXPECT_EQ(coins.awards[0]->baseNum, 5);
    // The award text names no icon; the file name is filled in from what the award is.
    EXPECT_EQ(coins.awards[0]->icon, "currency_shop_coins_1.png");
}

TEST_F(Activities, AwardsAndConditionsSentAsObjectsInsteadOfTextsAreLoggedAndReadEmpty)
{
    mirror().ActivityDataloadTest();
    // Written out by hand because event() can only produce texts. The nested values are well
    // formed and would make sense if read, which is the point: type 4 and type 6 must not show up
    // in the loaded event.
    const json11::Json sentRaw = json11::Json::object{
        {"id", "id"},
        {"description", ""},
        {"preEventId", "void"},
        {"award", json11::Json::array{json11::Json::object{{"type", 4}, {"subType", 2}, {"num", 5}}}},
        {"condition", json11::Json::object{{"type", 6}, {"standard", 3}}},
    };
    // The second activity sends a text where the list of events belongs. The activity itself is
    // still kept, with no events, and the mismatch is logged.
    mirror().activityDataloadFromJson(reply({json11::Json::object{{"id", "77"}, {"events", json11::Json::array{sentRaw}}},
                                             json11::Json::object{{"id", "78"}, {"events", "none"}}}));
    const auto raw = mirror().findActidataFroid(77);
    ASSERT_TRUE(raw);
    const auto& e = *raw->events.at(0);
    ASSERT_EQ(e.awards.size(), 1u);
    EXPECT_EQ(e.awards[0]->type, 0) << "one default award, nothing the server did not mean";
    EXPECT_EQ(e.type, 0);
    EXPECT_TRUE(logged("award is not a text"));
    EXPECT_TRUE(logged("condition is not a text"));
    ASSERT_TRUE(mirror().findActidataFroid(78));
    EXPECT_TRUE(mirror().findActidataFroid(78)->events.empty());
    EXPECT_TRUE(logged("events is not a list"));
}

TEST_F(Activities, HugeTargetsAndServerListsStayBounded)
{
    mirror().ActivityDataloadTest();
    // Parentheses matter here: they choose the constructor that makes kMostActivities + 10 copies.
    // All copies share the id 50 and still count separately, so the limit applies to the records
    // and not to distinct ids.
    json11::Json::array many(activity_limits::kMostActivities + 10, activity("50"));
    // Placed behind the surplus copies, so it lies past the limit and is cut off with them. The
    // huge target is therefore tested again through loadOne below.
    many.push_back(activity("51", {event("big", "{}", condition(30, 2000000000))}));
    mirror().activityDataloadFromJson(reply(many));
    EXPECT_EQ(mirror().activities().size(), activity_limits::kMostActivities);
    EXPECT_TRUE(logged("activities past"));

    const auto one = loadOne(50, "big", "{}", condition(30, 2000000000));
    // 2000000000 x 10000 is 20000000000000, far above the int32_t maximum of 2147483647. The
    // product has to be held at that maximum instead of wrapping to some small or negative target.
    EXPECT_EQ(one->standard, INT32_MAX);
}

TEST_F(Activities, ConditionsAreJudgedAgainstThePlayerData)
{
    data->setPlayerLevel(12);
    data->cashBoughtWithAmount(950);
    // This field is what condition type 33 reads, and productionsFinished on the next line is what
    // type 34 reads; the last two rows of the table expect these same numbers.
    data->getGeneralInfo()->reservedB = 7;
    data->getGeneralInfo()->productionsFinished = 4;
    mirror().addzombiesChip(2, 6);
    struct Case {
        int type, standard;
        int32_t current;
    };
    const int32_t coins = data->currentCashAmount();
    // Read back instead of assuming 6, because the mirror is shared and may hold pieces from an
    // earlier case. The key is the piece number padded to four digits.
    const int32_t piece2 = mirror().pieces().at("piece0002");
    // Looked up with find, which leaves the map as it is. An operator[] would insert the missing
    // key and make the count check at the end of this case pass without any judging.
    const auto fourth = mirror().pieces().find("piece0004");
    const int32_t piece4 = fourth == mirror().pieces().end() ? 0 : fourth->second;
    // Each row gives a type, its target and the progress expected. Progress is the plain player
    // value and is not cut at the target: type 5 has a target of 1 and still reports the whole
    // coin amount.
    for (const Case& c : {Case{2, 9, 1}, Case{5, 1, coins}, Case{6, 20, 12}, Case{14, 33, 33}, Case{16, 10, piece2},
                          Case{18, 10, piece4}, Case{33, 10, 7}, Case{34, 10, 4}}) {
        const auto e = loadOne(40, "judge", "{}", condition(c.type, c.standard));
        mirror().judgeActivityCondition(e);
        EXPECT_EQ(e->current, c.current) << "type " << c.type;
    }
    EXPECT_EQ(mirror().pieces().count("piece0004"), 1u) << "a judged piece is entered in the mirror";
}

TEST_F(Activities, OnceOnlyTargetsBecomeAYesOrNo)
{
    // The same player data meets a target of 100000 and misses one of 100001, so the two rows
    // enclose the switch from yes to no.
    for (const auto& [standard, current] : std::vector<std::pair<int, int>>{{100000, 1}, {100001, 0}}) {
        const auto e = loadOne(41, "once", "{}", condition(20, standard));
        mirror().judgeActivityCondition(e);
        EXPECT_EQ(e->current, current);
        // The target is overwritten along with the progress, so the event now reads 1 of 1 or 0 of
        // 1 and the amount that was sent is gone.
        EXPECT_EQ(e->standard, 1);
        // By now the stored target is 1. Comparing the player's value with it afresh would turn
        // the missed event of the second row into a met one, so an event already reduced to yes or
        // no has to keep its answer.
        mirror().judgeActivityCondition(e);
        EXPECT_EQ(e->current, current) << "a second judging changes nothing";
        EXPECT_EQ(e->standard, 1);
    }
}

TEST_F(Activities, MealConditionsAreMetOnlyInsideTheirWindow)
{
    struct Case {
        int type, hour, minute, second;
        int32_t current;
    };
    // The last minute counts in full: type 29 is still met at 14:00:59 and fails at 14:01:00, and
    // type 32 behaves the same around 20:01. The target of 9 sent with the condition is replaced
    // by 1 in all rows.
    for (const Case& c : {Case{29, 11, 59, 59, 0}, Case{29, 12, 0, 0, 1}, Case{29, 14, 0, 59, 1}, Case{29, 14, 1, 0, 0},
                          Case{32, 19, 30, 0, 1}, Case{32, 20, 0, 30, 1}, Case{32, 20, 1, 0, 0}}) {
        atLocalTime("Asia/Shanghai", 2024, 3, 5, c.hour, c.minute, c.second);
        const auto e = loadOne(42, "meal", "{}", condition(c.type, 9));
        mirror().judgeActivityCondition(e);
        EXPECT_EQ(e->current, c.current) << c.type << " at " << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(e->standard, 1);
    }
}

TEST_F(Activities, AMachineConditionShowsItsProductAndCountsBatches)
{
    data->getGeneralInfo()->playerLevel = 10;
    const auto machine = data->machineDataWithIdNumber(1);
    ASSERT_TRUE(machine);
    // This count is what the condition must report: current becomes 6 against a target of 10.
    machine->productCount = 6;
    // For type 28 the sub selects the machine, here the one with id number 1 that was prepared
    // above.
    const auto e = loadOne(43, "machine", "{}", condition(28, 10, 1));
    mirror().judgeActivityCondition(e);
    EXPECT_EQ(e->current, 6);
    EXPECT_FALSE(e->conditionIcon.empty());

    // A sub of 49 leads to no count. Judging has to cope with that and report 0 rather than keep
    // an earlier number.
    const auto none = loadOne(43, "machine", "{}", condition(28, 10, 49));
    mirror().judgeActivityCondition(none);
    EXPECT_EQ(none->current, 0);
}

TEST_F(Activities, VideoDoublingIsOfferedOnlyForSmallPlainAwards)
{
    struct Case {
        const char* awards;
        bool doubles;
    };
    // The rows mark the limits. Type 5 doubles at 49 and not at 50, type 0 at 39999 and not at
    // 40000. Type 1 goes by its sub type: 0, 6 and 7 double, the others listed do not. Types 2, 3
    // and 6 are refused even for an amount of 1, while the unlisted type 9 and an empty list do
    // not stand in the way.
    for (const Case& c : {
             Case{R"([{"type":5,"num":49},{"type":4,"num":100000}])", true},
             Case{R"({"type":5,"num":50})", false},
             Case{R"({"type":0,"subType":1,"num":39999})", true},
             Case{R"({"type":0,"subType":1,"num":40000})", false},
             Case{R"([{"type":1,"subType":0},{"type":1,"subType":6},{"type":1,"subType":7}])", true},
             Case{R"({"type":1,"subType":1})", false},
             Case{R"({"type":1,"subType":3})", false},
             Case{R"({"type":1,"subType":5})", false},
             Case{R"({"type":1})", false}, // no sub type reads -3
             Case{R"({"type":1,"subType":8})", false},
             Case{R"({"type":1,"subType":-2})", false},
             Case{R"({"type":2,"num":1})", false},
             Case{R"({"type":3,"stringId":"aC"})", false},
             Case{R"({"type":6,"subType":4,"num":1})", false},
             Case{R"({"type":9,"num":1000000})", true},
             Case{"[]", true},
         }) {
        const auto e = loadOne(44, "video", c.awards, condition(2, 1));
        EXPECT_EQ(GameDataNew::canPlayAD(e), c.doubles) << c.awards;
    }
}

TEST_F(Activities, LevelScaledAwardsFollowThePlayerLevel)
{
    data->setPlayerLevel(12);
    const auto e = loadOne(45, "scaled", R"([{"type":4,"subType":2,"num":100},{"type":0,"subType":5,"num":7},{"type":4,"subType":0,"num":100}])",
                           condition(2, 1));
    // checknum runs twice on each award to show that it starts from the base amount. Level 12
    // makes 100 into 1200, and a second pass that multiplied num itself would give 14400.
    for (int i = 0; i < 2; ++i) {
        for (const auto& award : e->awards)
            award->checknum();
    }
    EXPECT_EQ(e->awards[0]->num, 1200);
    EXPECT_EQ(e->awards[1]->num, 84);
    // The same type as the first award but with sub type 0, which is not scaled by level.
    EXPECT_EQ(e->awards[2]->num, 100);
}

TEST_F(Activities, AFinishedEventPaysOnceAndTakesItsFollowUp)
{
    data->addMachinePartFireCrackerAmount(10);
    const auto e = loadOne(25, "claim-once", R"([{"type":4,"subType":0,"num":300},{"type":0,"subType":2,"num":50}])", condition(31, 4));
    // Doubling applies to the awards and not to the price: 300 pays 600 and 50 pays 100, while the
    // target of 4 is taken once from the 10 firecrackers and leaves 6.
    e->doubled = true;
    const int32_t cash = data->currentCashAmount();
    const int32_t lab = data->getHomeData()->laboratory;
    // The reply carries the follow-up as a full event record, in the same form as in the activity
    // list.
    const json11::Json confirm = json11::Json::object{
        {"jewel_nums", 5},
        {"postEvent", event("claim-next", R"({"type":4,"num":1})", condition(31, 8))},
    };
    mirror().activityDataUpdeteFromJson("claim-once", 25, confirm);
    EXPECT_EQ(data->currentCashAmount() - cash, 600);
    EXPECT_EQ(data->getHomeData()->laboratory - lab, 100);
    EXPECT_EQ(data->currentMachinePartFireCrackerAmount(), 6);
    EXPECT_TRUE(mirror().activityEveentIsOk("claim-once"));
    // Finished ids are compared exactly, with upper and lower case kept apart.
    EXPECT_FALSE(mirror().activityEveentIsOk("CLAIM-ONCE"));
    EXPECT_EQ(mirror().lastEventAwards().size(), 2u);
    // The pointer was taken before the confirmation, so the follow-up is written into the same
    // event object. Anyone holding it sees the new event, and doubled must be reset or the
    // follow-up would pay twice its award as well.
    EXPECT_EQ(e->id, "claim-next");
    EXPECT_EQ(e->standard, 8);
    EXPECT_FALSE(e->doubled);

    // The same confirmation again (a replayed reply) pays nothing.
    mirror().activityDataUpdeteFromJson("claim-once", 25, confirm);
    EXPECT_EQ(data->currentCashAmount() - cash, 600);
    // The finished list must not grow on the replay either, so exactly one entry with this id is
    // expected.
    EXPECT_EQ(std::count_if(mirror().account()->eventFinishedForClientList.begin(), mirror().account()->eventFinishedForClientList.end(),
                            [](const auto& f) { return f.event_id == "claim-once"; }),
              1);
}

TEST_F(Activities, AnInvalidAwardStopsTheGrantsAndTheSpending)
{
    data->addMachinePartFireCrackerAmount(10);
    // The second award is marked invalid and sits between two good ones. Grants run in order and
    // stop there, so the cash rises by 300 and not by 307.
    const auto e = loadOne(25, "half-valid", R"([{"type":4,"num":300},{"type":4,"num":1,"valid":0},{"type":4,"num":7}])",
                           condition(31, 4));
    const int32_t cash = data->currentCashAmount();
    mirror().activityDataUpdeteFromJson("half-valid", 25, json11::Json::object{});
    EXPECT_EQ(data->currentCashAmount() - cash, 300);
    EXPECT_TRUE(mirror().lastEventAwards().empty());
    // What was paid before the stop stays paid, but the 4 firecrackers of the target are not taken
    // and the list of last awards stays empty.
    EXPECT_EQ(data->currentMachinePartFireCrackerAmount(), 10);
    EXPECT_EQ(e->id, "half-valid");
}

TEST_F(Activities, AConfirmationForAnUnknownEventIsRecordedAndPaysNothing)
{
    loadOne(46, "known", R"({"type":4,"num":300})", condition(2, 1));
    const int32_t cash = data->currentCashAmount();
    // The activity exists but has no such event; the next call names an activity that does not
    // exist at all. Both ids end up as finished, and the loaded event's 300 coins are not paid out
    // by mistake.
    mirror().activityDataUpdeteFromJson("unknown-event", 46, json11::Json::object{});
    mirror().activityDataUpdeteFromJson("unknown-activity", 99999, json11::Json::object{});
    EXPECT_EQ(data->currentCashAmount(), cash);
    EXPECT_TRUE(mirror().activityEveentIsOk("unknown-event"));
    EXPECT_TRUE(mirror().activityEveentIsOk("unknown-activity"));
}

TEST_F(Activities, EveryBuiltInActivityParsesAndItsAwardsGrant)
{
    // An empty reply brings no activities of its own, so the list under test is made of the
    // built-in ones alone.
    mirror().activityDataloadFromJson(json11::Json::object{});
    ASSERT_FALSE(mirror().activities().empty());
    const std::size_t logsBefore = log->lines().size();
    for (const auto& a : mirror().activities()) {
        EXPECT_NE(a->id, 0);
        EXPECT_FALSE(a->name.empty());
        ASSERT_FALSE(a->events.empty()) << a->id;
        for (const auto& e : a->events) {
            EXPECT_FALSE(e->id.empty());
            EXPECT_GT(e->type, 0) << e->id;
            // Targets must be above zero, along with a known type, a first text and at least one
            // award. An entry added to the built-in file without one of these fails here with its
            // event id.
            EXPECT_GT(e->standard, 0) << e->id;
            EXPECT_FALSE(e->tex1.empty()) << e->id;
            ASSERT_FALSE(e->awards.empty()) << e->id;
            for (const auto& award : e->awards) {
                EXPECT_FALSE(award->icon.empty()) << e->id << " type " << award->type;
                // Hands over every award in the file, one after the other, and each must be
                // accepted. A built-in award of a kind that getProduct refuses is reported with
                // its event id and type.
                EXPECT_TRUE(mirror().getProduct(award, false)) << e->id << " type " << award->type;
            }
        }
    }
    EXPECT_EQ(log->lines().size(), logsBefore) << "the built-in file reads without complaint";
}
