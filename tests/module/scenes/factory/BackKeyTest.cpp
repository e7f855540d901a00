// The device's back key in the factory: it asks before the game ends, and only the back key does.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "module/popups/NativeDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Searches only the direct children of the running scene and returns the first dialog found, or an
// empty pointer, so a test can check for its absence as well as its presence.
std::shared_ptr<NativeDialog> exitDialog()
{
    for (engine::Node* child : engine::Director::instance().getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<NativeDialog*>(child))
            return qv_adopt(found);
    return nullptr;
}

/// Every text shown inside the node, depth first.
std::vector<std::string> textsIn(engine::Node* node)
{
    std::vector<std::string> texts;
    // A std::function rather than auto, because the lambda has to call itself by name. A node's
    // own text is stored before those of its children.
    const std::function<void(engine::Node*)> walk = [&](engine::Node* at) {
        if (auto* text = dynamic_cast<TextContainer*>(at))
            texts.push_back(text->text());
        for (engine::Node* child : at->getChildren())
            walk(child);
    };
    walk(node);
    return texts;
}

bool contains(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const auto& text : texts)
        if (text == wanted)
            return true;
    return false;
}

} // namespace

class FactoryBackKey : public FactoryTest {
protected:
    // The frame stepped after the key lets the scene act on it before the test looks.
    void press(engine::EventKeyboard::KeyCode key)
    {
        input().keyPress(key);
        frames(1);
    }
};

TEST_F(FactoryBackKey, TheBackKeyAsksAndOnlyTheFirstAnswerEndsTheGame)
{
    ASSERT_TRUE(enter());
    // A listener behind the scene's: it hears what the factory lets through.
    std::vector<engine::EventKeyboard::KeyCode> heardBehind;
    auto* behind = engine::EventListenerKeyboard::create();
    behind->onKeyReleased = [&](engine::EventKeyboard::KeyCode key, engine::Event*) { heardBehind.push_back(key); };
    director().getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);

    press(engine::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_FALSE(exitDialog()) << "another key is ignored";
    EXPECT_EQ(heardBehind, std::vector{engine::EventKeyboard::KeyCode::KEY_MENU}) << "and passed on";

    press(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(heardBehind.size(), 1u) << "the back key stops at the factory";
    // The listener writes into a local vector by reference, so it is removed before that vector
    // goes out of scope; the later presses are not recorded.
    director().getEventDispatcher()->removeEventListener(behind);
    std::shared_ptr<NativeDialog> dialog = exitDialog();
    ASSERT_TRUE(dialog);
    const auto texts = textsIn(dialog.get());
    for (const char* wanted : {"Quit", "Leave the game?", "OK", "Cancel"})
        EXPECT_TRUE(contains(texts, wanted)) << wanted;
    // Button 1 is the refusal and button 0 the consent. The 20 frames after the refusal give the
    // dialog time to leave the scene, so the next press has to bring up a new one, which is
    // fetched again.
    dialog->buttonClicked(1);
    frames(20);
    EXPECT_FALSE(director().hasEnded()) << "the second button keeps the factory";
    EXPECT_FALSE(exitDialog());
    EXPECT_EQ(running(), "KioskScene");

    press(engine::EventKeyboard::KeyCode::KEY_BACK);
    dialog = exitDialog();
    ASSERT_TRUE(dialog);
    dialog->buttonClicked(0);
    frames(1);
    EXPECT_TRUE(director().hasEnded());
}
