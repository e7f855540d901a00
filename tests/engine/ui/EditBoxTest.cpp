#include "engine/events/InputInjector.h"
#include "engine/render/Label.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

#include "tests/engine/render/RenderTestSupport.h"

namespace engine::ui {
namespace {

/// Records every delegate call as a line.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("change " + text); }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("end " + box->getText()); }
    void editBoxReturn(EditBox* box) override { calls.push_back("return " + box->getText()); }
    std::vector<std::string> calls;
};

class EditBoxTest : public test::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        box = EditBox::create(Size(330, 55), "green_edit.png", TextureResType::PLIST);
        box->setPosition(200, 100);
        box->setDelegate(&delegate);
        scene->addChild(box);
    }

    Scene* scene = nullptr;
    EditBox* box = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TapTypeAndReturnReachTheDelegateInOrder)
{
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(330, 55));
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(330, 55));

    Director::instance().getInputInjector()->tap(1, Vec2(200, 100));
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), box);
    box->injectText("ab");
    box->injectText("c");
    box->injectBackspace();
    box->injectReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"begin", "change ab", "change abc", "change ab", "end ab", "return ab"}));
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, MaxLengthCountsCharacters)
{
    box->setMaxLength(12);
    box->injectText("1234567890");
    box->injectText("abcd"); // only two fit
    EXPECT_EQ(box->getText(), "1234567890ab");
    box->injectText("x"); // full: no change reported
    EXPECT_EQ(delegate.calls.back(), "change 1234567890ab");

    box->setText("");
    box->setMaxLength(3);
    box->injectText("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6"); // four CJK characters
    EXPECT_EQ(box->getText(), "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
    box->setMaxLength(2); // a shorter limit cuts the text
    EXPECT_EQ(box->getText(), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(EditBoxTest, InputModesAndPasswordShapeWhatIsKeptAndShown)
{
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->injectText("one\ntwo\r");
    EXPECT_EQ(box->getText(), "onetwo");
    box->setInputMode(EditBox::InputMode::ANY);
    box->injectText("\nthree");
    EXPECT_EQ(box->getText(), "onetwo\nthree");
    box->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    EXPECT_EQ(box->getText(), "onetwothree");

    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("secret");
    EXPECT_EQ(box->getText(), "secret");
    std::string bullets;
    for (int i = 0; i < 6; ++i)
        bullets += "\u25CF";
    EXPECT_EQ(box->getDisplayedText(), bullets);
    EXPECT_EQ(box->getLabel()->getString(), bullets);
}

TEST_F(EditBoxTest, PlaceholderShowsWhileEmptyInItsColour)
{
    box->setPlaceHolder("6-12 characters");
    box->setPlaceholderFontColor(Color3B(100, 100, 100));
    box->setFontColor(Color3B(90, 235, 90));
    EXPECT_EQ(box->getDisplayedText(), "6-12 characters");
    EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(100, 100, 100, 255));
    box->setText("hi");
    EXPECT_EQ(box->getDisplayedText(), "hi");
    EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(90, 235, 90, 255));
    EXPECT_TRUE(delegate.calls.empty()); // setText reaches no delegate
}

TEST_F(EditBoxTest, OneBoxEditsAtATimeAndDisabledBoxesDoNot)
{
    EditBox* other = EditBox::create(Size(100, 30), "");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getBackground(), nullptr);
    scene->addChild(other);
    box->openKeyboard();
    other->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), other);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "end ", "return "}));

    other->setEnabled(false);
    EXPECT_FALSE(other->isEditing());
    other->injectText("x");
    EXPECT_EQ(other->getText(), "");
    other->removeFromParent();
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);

    EXPECT_EQ(EditBox::create(Size(0, 10), ""), nullptr);
}

} // namespace
} // namespace engine::ui
