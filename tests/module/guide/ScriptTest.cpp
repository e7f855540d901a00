// The conversation script's rows: lengths, bubble sides, guides and dims of the conversations whose shape
// the scenes rely on.

#include "module/guide/TutorialScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a conversation row by row through TutorialScript::stepOf until it returns null, and
// compares the rows with expected shapes. The collected pointers refer to the script's own rows,
// so nothing is copied. sidesOf builds on this walk and reduces the spoken rows to a string of
// letters, which lets one table cover many conversations.
std::vector<const ConversationStep*> stepsOf(int conversation)
{
    std::vector<const ConversationStep*> steps;
    for (int i = 0; const ConversationStep* row = TutorialScript::stepOf(conversation, i); ++i)
        steps.push_back(row);
    return steps;
}

// Display rows add no letter, so the string can be shorter than the conversation: 35 has four
// steps but gives "LRR".
std::string sidesOf(int conversation)
{
    std::string sides;
    for (const ConversationStep* row : stepsOf(conversation)) {
        if (row->display == StepDisplay::None)
            sides += row->speakerLeft ? 'L' : 'R';
    }
    return sides;
}

TEST(TutorialScript, LengthsAndSides)
{
    struct Case {
        int conversation;
        std::size_t steps;
        std::string sides;
    };
    const Case cases[] = {
        {1, 5, "LLRRR"}, {17, 1, "R"}, {22, 3, "LLR"}, {24, 4, "LLRL"}, {27, 5, "RLRRL"}, {30, 2, "LR"},
        {35, 4, "LRR"}, {54, 10, "LRLRLRLRL"}, {63, 4, "LRL"}, {64, 4, "RLL"}, {66, 4, "LLR"}, {79, 3, "LR"},
        {118, 4, "LRLR"}, {119, 3, "RLR"}, {127, 9, "RLRLRLLLR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepsOf(c.conversation).size(), c.steps) << "conversation " << c.conversation;
        EXPECT_EQ(sidesOf(c.conversation), c.sides) << "conversation " << c.conversation;
    }
    for (int single : {84, 88, 92, 93, 94, 95, 101, 103, 105, 107, 109, 120, 121, 122, 123, 124, 125, 126})
        EXPECT_EQ(stepsOf(single).size(), 1u) << "conversation " << single;
    // A null first step means that the id has no rows at all.
    for (int none : {0, 20, 29, 80, 132})
        EXPECT_EQ(TutorialScript::stepOf(none, 0), nullptr) << "conversation " << none;
}

TEST(TutorialScript, DimsAndGuides)
{
    for (int id : {7, 8, 9, 10, 12, 13, 14, 15, 16, 21, 98, 127})
        for (const ConversationStep* row : stepsOf(id))
            EXPECT_TRUE(row->dim) << "conversation " << id << " step " << row->step;
    for (int id : {1, 2, 3, 4, 5, 6, 11, 17, 18, 19, 22, 28, 30})
        for (const ConversationStep* row : stepsOf(id))
            EXPECT_FALSE(row->dim) << "conversation " << id << " step " << row->step;

    // A machine build: the display first, dimmed, then the two guides undimmed.
    for (int id = 31; id <= 79; ++id) {
        const auto steps = stepsOf(id);
        // Fatal on purpose: the lines below index steps[0] and call back(), which need a filled
        // vector. Three is the display plus two guide rows, the exact length of conversation 79.
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps[0]->display, StepDisplay::Machine);
        EXPECT_TRUE(steps[0]->dim);
        // Starts at 1 because row 0 is the display, which is dimmed while the rows after it are
        // not.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i]->leftKind, 3);
            EXPECT_EQ(steps[i]->rightKind, 1);
            EXPECT_FALSE(steps[i]->dim);
        }
        EXPECT_TRUE(steps.back()->last);
    }
    std::vector<int> rightKinds;
    for (const ConversationStep* row : stepsOf(127))
        rightKinds.push_back(row->rightKind);
    // One entry per row of the nine: the right-hand guide changes at the third row and again at
    // the fifth.
    EXPECT_EQ(rightKinds, (std::vector<int>{1, 1, 6, 6, 5, 5, 5, 5, 5}));
    // Steps count from 0, so this is the fourth row. Its speaker is on the right although the
    // right kind is 0.
    const ConversationStep* talkingToNobody = TutorialScript::stepOf(130, 3);
    ASSERT_TRUE(talkingToNobody);
    EXPECT_FALSE(talkingToNobody->speakerLeft);
    EXPECT_EQ(talkingToNobody->rightKind, 0);
    for (int id = 110; id <= 115; ++id)
        EXPECT_EQ(stepsOf(id).front()->display, StepDisplay::Reward);
    // Going through std::string compares the characters and not the addresses of two literals.
    EXPECT_EQ(std::string(TutorialScript::stepOf(119, 1)->text), "TEXT_TUTORIAL_MYSTERIOUS_GAMEPLAY_2_REX_1");
    EXPECT_TRUE(TutorialScript::errorStep().literal);
    EXPECT_EQ(TutorialScript::errorStep().leftKind, 2);
}

} // namespace
