// The activities popup: tabs and rows of the account mirror's activities, a claim finished on the server once
// (doubled after a video), a refused claim that leaves the row claimable, shares and piece exchanges.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/guide/TutorialLayer.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MaskedContainer.h"

#include <cmath>

namespace {

constexpr int32_t kActivity = 4601;

/// An event object as the server lists it: the condition and awards are JSON texts.
json11::Json event(const std::string& id, int type, int standard, const std::string& awards)
{
    return json11::Json::object{
        {"id", id},
        {"description", "TEXT_EVENT_" + id},
        {"preEventId", "void"},
        {"award", awards},
        {"condition", json11::Json(json11::Json::object{{"type", type}, {"standard", standard}, {"tex1", "GO"}, {"tex2", "DONE"}}).dump()}};
}

class Activities : public RewardPopupTest {
protected:
    void SetUp() override
    {
        RewardPopupTest::SetUp();
        // Called before the test activity is loaded. Built-in activities are still present
        // afterwards, as the tab and exchange tests depend on them.
        GameDataNew::sharedData()->forgetBuiltInActivities();
        // The four events cover the kinds of row: one that can be claimed and has two awards, one
        // without an id, one that is shared instead of claimed, and one whose target of 99 is not
        // reached.
        const json11::Json::array events{
            event("e1", 2, 1, R"([{"type":0,"subType":4,"num":300},{"type":4,"subType":2,"num":100}])"),
            event("", 2, 1, R"([{"type":0,"subType":4,"num":1}])"),
            event("e3", 20, 5, R"([{"type":4,"subType":2,"num":100}])"),
            event("e4", 6, 99, R"([{"type":4,"subType":2,"num":100}])"),
        };
        // The activity's id travels as text here, while the tests look it up as a number.
        GameDataNew::sharedData()->activityDataloadFromJson(json11::Json::object{
            {"eventCategoryForClientList",
             json11::Json::array{json11::Json::object{{"id", std::to_string(kActivity)},
                                                      {"name", "TEXT_TEST_ACTIVITY"},
                                                      {"description", "TEXT_TEST_ACTIVITY_DESC"},
                                                      {"cycle_type", "0"},
                                                      {"events", events}}}}});
    }
    std::shared_ptr<PopupOpenActivity_NET> openActivities(int32_t id)
    {
        auto popup = PopupOpenActivity_NET::createActivity(layer, id);
        open(popup);
        listen(popup);
        return popup;
    }
    /// The registered claim button of the row's event, or empty.
    static std::shared_ptr<ButtonData> claimButtonOf(const std::shared_ptr<PopupController>& popup, const std::string& eventId)
    {
        // The id check keeps out a video button that carries the same event id; video buttons are
        // numbered from kFirstVideoButtonId upward.
        for (const auto& button : popup->buttons)
            if (button->ownerText == eventId && button->buttonId < PopupOpenActivity_NET::kFirstVideoButtonId)
                return button;
        return nullptr;
    }
    static std::shared_ptr<ButtonData> videoButtonOf(const std::shared_ptr<PopupController>& popup, int row)
    {
        // Video buttons are numbered by row, counted from 0.
        return popup->buttonWithId(PopupOpenActivity_NET::kFirstVideoButtonId + row);
    }
    // Needs the test activity to be loaded, since the lookup is used without a check. An unknown
    // event id gives null.
    ActivityEventPtr eventNamed(const std::string& id) const
    {
        for (const auto& e : GameDataNew::sharedData()->findActidataFroid(kActivity)->events)
            if (e->id == id)
                return e;
        return nullptr;
    }

    std::shared_ptr<TutorialLayer> layer = TutorialLayer::create();
};

TEST_F(Activities, AClaimFinishesTheEventOnTheServerOnceDoubledByAVideo)
{
    auto popup = openActivities(kActivity);
    ASSERT_EQ(popup->activityId, kActivity);
    ASSERT_TRUE(claimButtonOf(popup, "e1"));
    EXPECT_FALSE(claimButtonOf(popup, "e4")) << "an event below its target has no claim";
    EXPECT_TRUE(popup->rowPanels[0] && !popup->rowPanels[1] && popup->rowPanels[2]) << "an event without id leaves its place empty";

    tapButton(videoButtonOf(popup, 0));
    endVideo(1);
    // The doubling is recorded on the event itself, not in the popup, and the claim sent later
    // reads it from there.
    EXPECT_TRUE(eventNamed("e1")->doubled);
    EXPECT_TRUE(videoButtonOf(popup, 0)->isDisabled());

    // Remembered before the tap, so that the search below sees only requests caused by the claim.
    const std::size_t sent = server->count();
    tapButton(claimButtonOf(popup, "e1"));
    std::vector<std::size_t> finishes = requestsOf("eventv2/finish", sent);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(server->body(finishes[0])["eventId"].string_value(), "e1");
    // The "ad" field tells the server that a video was watched and the award counts twice.
    EXPECT_TRUE(server->body(finishes[0])["ad"].bool_value());
    EXPECT_TRUE(popup->inputDisabled) << "busy while the server answers";
    // Tapped again while the first request is unanswered; the number of finish requests must stay
    // at one.
    tapButton(claimButtonOf(popup, "e1"));
    EXPECT_EQ(requestsOf("eventv2/finish", sent).size(), 1u);

    // The answer is handled within this call, so the checks below need no frames in between.
    server->reply(finishes[0], R"({"jewel_nums":77})");
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 1);
    EXPECT_TRUE(GameDataNew::sharedData()->activityEveentIsOk("e1"));
    EXPECT_FALSE(claimButtonOf(popup, "e1")) << "the rebuilt row shows the event finished";
    // The first award of the event is 300, so the doubled claim shows 2 x 300 = 600.
    EXPECT_EQ(layer->rewardAmount, 600) << "a doubled plant-resource award shows twice its amount";
    EXPECT_TRUE(popup->contentRoot->getChildByTag(19001)) << "the other award flies off";
}

TEST_F(Activities, AVideoDoublesOnlyTheClaimItWasWatchedForNotItsFollowUp)
{
    auto popup = openActivities(kActivity);
    tapButton(videoButtonOf(popup, 0));
    endVideo(1);

    std::size_t sent = server->count();
    tapButton(claimButtonOf(popup, "e1"));
    std::vector<std::size_t> finishes = requestsOf("eventv2/finish", sent);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(server->body(finishes[0])["ad"].bool_value());
    // The reply puts the follow-up into the claimed event's record before the callback runs.
    const json11::Json next = event("e1-next", 2, 1, R"([{"type":0,"subType":4,"num":300}])");
    // The answer both finishes the claimed event and brings its successor under "postEvent".
    server->reply(finishes[0], json11::Json(json11::Json::object{{"jewel_nums", 77}, {"postEvent", next}}).dump());
    // The amount still comes from the claimed event, although its record already holds the
    // follow-up when the award is shown.
    EXPECT_EQ(layer->rewardAmount, 600) << "the claim was sent doubled";
    ASSERT_TRUE(claimButtonOf(popup, "e1-next")) << "the follow-up takes the row";
    ASSERT_TRUE(videoButtonOf(popup, 0));
    // The doubling belonged to the finished event; if it stayed on the record, the follow-up would
    // be claimed twice over without a video.
    EXPECT_FALSE(videoButtonOf(popup, 0)->isDisabled()) << "the follow-up needs a video of its own";

    // Counted anew, otherwise the finish request of the first claim would be found as well.
    sent = server->count();
    tapButton(claimButtonOf(popup, "e1-next"));
    finishes = requestsOf("eventv2/finish", sent);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_FALSE(server->body(finishes[0])["ad"].bool_value()) << "no video, no doubling";
    server->reply(finishes[0], R"({"jewel_nums":77})");
    EXPECT_EQ(layer->rewardAmount, 300);
}

TEST_F(Activities, ARefusedClaimLeavesTheRowClaimable)
{
    auto popup = openActivities(kActivity);
    const std::size_t sent = server->count();
    tapButton(claimButtonOf(popup, "e1"));
    std::vector<std::size_t> finishes = requestsOf("eventv2/finish", sent);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_FALSE(server->body(finishes[0])["ad"].bool_value());
    // An error answer ends the busy state but changes neither the event nor the premium amount.
    server->reply(finishes[0], R"({"error":{"code":"1011"}})");
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 0);
    EXPECT_FALSE(GameDataNew::sharedData()->activityEveentIsOk("e1"));
    ASSERT_TRUE(claimButtonOf(popup, "e1"));
    tapButton(claimButtonOf(popup, "e1"));
    // Counted from before the first tap, so the total of two is the refused claim and the new one.
    EXPECT_EQ(requestsOf("eventv2/finish", sent).size(), 2u) << "a second press works normally";
}

TEST_F(Activities, AnAnswerAfterTheCloseLeavesThePopupAlone)
{
    auto popup = openActivities(kActivity);
    const std::size_t sent = server->count();
    tapButton(claimButtonOf(popup, "e1"));
    popup->animateOut();
    seconds(0.5);
    popup->removeFromParent();
    // Gives up the test's own reference while the request is still unanswered, so the popup may be
    // gone when the answer comes and the callback must not depend on it.
    popup.reset();
    frames(2);
    const std::vector<std::size_t> finishes = requestsOf("eventv2/finish", sent);
    ASSERT_EQ(finishes.size(), 1u);
    server->reply(finishes[0], R"({"jewel_nums":5})");
    // The claim is still recorded, because the finished state is kept in the shared data and not
    // in the popup.
    EXPECT_TRUE(GameDataNew::sharedData()->activityEveentIsOk("e1"));
}

TEST_F(Activities, ShareTypesShareAndSendNothing)
{
    auto popup = openActivities(kActivity);
    const std::size_t sent = server->count();
    ASSERT_TRUE(claimButtonOf(popup, "e3"));
    tapButton(claimButtonOf(popup, "e3"));
    // No request of any kind went out, not merely no finish request.
    EXPECT_EQ(server->count(), sent);
    EXPECT_TRUE(claimButtonOf(popup, "e3")) << "a shared event stays claimable";

    struct Case {
        int type;
        int target;
        std::pair<int, int> picture;
    };
    // The type alone settles the first number of the pair, and the target can change the second:
    // type 11 gives {1, 0} for 3000 but {1, 2} for 2500.
    for (const Case& c : {Case{6, 30, {0, 2}}, Case{11, 3000, {1, 0}}, Case{11, 2500, {1, 2}}, Case{12, 500, {2, 2}},
                          Case{20, 1, {5, 0}}, Case{26, 1, {7, 0}}})
        EXPECT_EQ(PopupOpenActivity_NET::sharePicture(c.type, c.target), c.picture) << c.type << " " << c.target;
}

TEST_F(Activities, UnknownIdsOpenTheFirstActivityAndTabsSwitchThePane)
{
    const int32_t first = GameDataNew::sharedData()->activities().front()->id;
    // These popups are only created, never opened: the fallback to the first activity and its
    // selected tab already happen during creation.
    for (int32_t id : {-1, 0, 123456}) {
        auto popup = PopupOpenActivity_NET::createActivity(layer, id);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->activityId, first) << id;
        EXPECT_EQ(popup->selectedTabId, first);
        EXPECT_TRUE(popup->tabButtonWithId(first)->isSelected());
    }
    // The test needs a second tab to switch to, and tabs[1] below would be out of range without
    // one.
    ASSERT_GE(GameDataNew::sharedData()->activities().size(), 2u) << "the built-in activities join the server's";
    auto popup = openActivities(first);
    const auto& tabs = PopupOpenActivity_NET::tabButtons();
    // Copied out of the list, so the button stays alive even if the tap changes the list.
    const std::shared_ptr<ActivityTabBtn> other = tabs[1];
    // A tap takes a point in world coordinates, so the tab's own origin is converted first.
    tap(other->convertToWorldSpace(engine::Vec2(0, 0)));
    EXPECT_EQ(popup->activityId, other->itemId);
    EXPECT_TRUE(other->isSelected());
    EXPECT_FALSE(popup->tabButtonWithId(first)->isSelected());
}

TEST_F(Activities, TheExchangeActivityExchangesPieces)
{
    const auto exchange = GameDataNew::sharedData()->findActidataFroid(PopupOpenActivity_NET::kExchangeActivity);
    ASSERT_TRUE(exchange);
    // Gives the events the same condition as the claimable test event, type 2 with a target of 1.
    // This has to happen before opening, since the rows are built from these shared records.
    for (const auto& e : exchange->events) {
        e->type = 2;
        e->standard = 1;
    }
    auto popup = openActivities(PopupOpenActivity_NET::kExchangeActivity);
    std::shared_ptr<ButtonData> claim;
    // Takes the first button that carries ownerData, which sets the exchange buttons apart from
    // the others.
    for (const auto& button : popup->buttons)
        if (button->ownerData && !claim)
            claim = button;
    ASSERT_TRUE(claim);
    const std::size_t sent = server->count();
    tapButton(claim);
    const std::vector<std::size_t> exchanges = requestsOf("piece/exchange", sent);
    ASSERT_EQ(exchanges.size(), 1u);
    // The button's ownerText holds the piece id here, where a normal row keeps its event id.
    EXPECT_EQ(server->body(exchanges[0])["piece_id"].string_value(), claim->ownerText);
    EXPECT_TRUE(requestsOf("eventv2/finish", sent).empty());
}

} // namespace
