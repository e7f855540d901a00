/*
 * Drives an EditBox in a running scene and checks four things that can differ: the text it keeps,
 * the text it displays, the part its label draws, and the calls its delegate receives. The fixture
 * gives each test a fresh scene, one box and one recorder. Input arrives as a tap through the
 * director's injector, or straight through the box's own inject calls. Tests that check events
 * compare the recorded lines, so both the order and the text at the moment of each call matter.
 */
#include "engine/events/InputInjector.h"
#include "engine/render/Label.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"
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
    // The text is read from the box during the call, so the line shows what the box held at that
    // moment. With nothing typed, the line is "end " with its trailing space.
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("end " + box->getText()); }
    void editBoxReturn(EditBox* box) override { calls.push_back("return " + box->getText()); }
    // In order of arrival. Comparing the whole vector also catches an extra or missing call.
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
        // The box gets the address of a fixture member, so the recorder is still there when the
        // test body reads it.
        box->setDelegate(&delegate);
        scene->addChild(box);
    }

    Scene* scene = nullptr;
    EditBox* box = nullptr;
    RecordingDelegate delegate;
};

// A change reports the whole text, not the piece just typed: after "ab", typing "c" records
// "change abc". The backspace counts as a change too. Return closes the editing first, so "end ab"
// comes before "return ab".
TEST_F(EditBoxTest, TapTypeAndReturnReachTheDelegateInOrder)
{
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(330, 55));
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(330, 55));

    // The tap lands on the position given in SetUp and is what starts the editing here.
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

// The limit applies to typed text, to multi-byte text and to text already in the box. No tap or
// openKeyboard call comes before the injected text.
TEST_F(EditBoxTest, MaxLengthCountsCharacters)
{
    box->setMaxLength(12);
    box->injectText("1234567890");
    // 10 characters are in and the limit is 12, so "ab" is kept and "cd" dropped, rather than the
    // whole piece being refused.
    box->injectText("abcd"); // only two fit
    EXPECT_EQ(box->getText(), "1234567890ab");
    box->injectText("x"); // full: no change reported
    EXPECT_EQ(delegate.calls.back(), "change 1234567890ab");

    box->setText("");
    box->setMaxLength(3);
    // Each of these characters takes three bytes in UTF-8. A limit of 3 keeps nine bytes; counting
    // bytes would leave a single character.
    box->injectText("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6"); // four CJK characters
    EXPECT_EQ(box->getText(), "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
    box->setMaxLength(2); // a shorter limit cuts the text
    EXPECT_EQ(box->getText(), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(EditBoxTest, InputModesAndPasswordShapeWhatIsKeptAndShown)
{
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    // Both the newline inside the text and the carriage return at its end are dropped.
    box->injectText("one\ntwo\r");
    EXPECT_EQ(box->getText(), "onetwo");
    box->setInputMode(EditBox::InputMode::ANY);
    box->injectText("\nthree");
    EXPECT_EQ(box->getText(), "onetwo\nthree");
    // Changing the mode also filters text that is already stored: the newline accepted under ANY
    // disappears here.
    box->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    EXPECT_EQ(box->getText(), "onetwothree");

    // The flag changes what is shown, not what is kept: getText still returns the real word, while
    // the display has one bullet for each of its six characters.
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("secret");
    EXPECT_EQ(box->getText(), "secret");
    std::string bullets;
    for (int i = 0; i < 6; ++i)
        bullets += "\u25CF";
    EXPECT_EQ(box->getDisplayedText(), bullets);
    EXPECT_EQ(box->getLabel()->getString(), bullets);
}

// When a line is too long, typed text loses its start and a placeholder loses its end. The cut is
// made in the label's string; getText and getDisplayedText still return everything.
TEST_F(EditBoxTest, OneLineModesShowOneLineWithTheTypedEndInView)
{
    // The box is 330 wide with 5 points inside each edge; at size 20 a digit advances 11 and a bullet 12,
    // so 29 digits or 26 bullets fit the 320 points.
    const std::string digits = "0123456789012345678901234567890123456789";
    const float inside = 320.0f;
    const std::string bullet = "\u25CF";
    std::string bullets26;
    for (int i = 0; i < 26; ++i)
        bullets26 += bullet;

    for (const EditBox::InputMode mode : {EditBox::InputMode::SINGLE_LINE, EditBox::InputMode::EMAIL_ADDRESS,
                                          EditBox::InputMode::NUMERIC}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The previous pass ends with PASSWORD set, so the flag is reset before digits are
        // expected to show as digits.
        box->setInputFlag(EditBox::InputFlag::SENSITIVE);
        box->setInputMode(mode);
        Label* label = box->getLabel();

        // The placeholder shows only while the box is empty, so text left from the previous pass
        // has to go first.
        box->setText("");
        box->setPlaceHolder(digits + " and more words after");
        EXPECT_EQ(label->getString(), digits.substr(0, 29)); // a placeholder reads from its start
        EXPECT_EQ(label->getStringNumLines(), 1u);

        box->setText("short one");
        EXPECT_EQ(label->getString(), "short one");
        box->setText(digits);
        EXPECT_EQ(box->getText(), digits);
        EXPECT_EQ(box->getDisplayedText(), digits);
        // 40 digits need 440 points and 320 are there. 29 digits take 319, so the first 11 are
        // cut.
        EXPECT_EQ(label->getString(), digits.substr(11));
        EXPECT_EQ(label->getStringNumLines(), 1u);
        EXPECT_LE(label->getContentSize().width, inside);
        box->injectText("z"); // typing keeps the end in view
        // The text now has 41 characters, so one more digit leaves at the front: 28 digits and the
        // "z" remain.
        EXPECT_EQ(label->getString(), digits.substr(12) + "z");
        box->setText("words with spaces that would wrap in a box as narrow as this one");
        EXPECT_EQ(label->getStringNumLines(), 1u);
        EXPECT_EQ(label->getString().back(), 'e');

        box->setInputFlag(EditBox::InputFlag::PASSWORD);
        box->setText(digits.substr(0, 30));
        // 30 bullets would need 360 points. 26 take 312 and a 27th would reach 324, so the label
        // draws 26 while the displayed text still counts 30.
        EXPECT_EQ(label->getString(), bullets26);
        EXPECT_EQ(utf8Length(box->getDisplayedText()), 30u);
        box->closeKeyboard();
    }

    // A wider box shows more; the multi-line mode wraps the whole text again.
    box->setInputFlag(EditBox::InputFlag::SENSITIVE);
    box->setText(digits);
    // 450 less 5 at each edge leaves 440 points, exactly 40 digits of 11. An exact fit counts as
    // fitting, so nothing is cut.
    box->setContentSize(Size(450, 55));
    EXPECT_EQ(box->getLabel()->getString(), digits);
    box->setContentSize(Size(330, 55));
    box->setInputMode(EditBox::InputMode::ANY);
    EXPECT_EQ(box->getLabel()->getString(), digits);
    // 29 digits fill the first line and the other 11 go to the second. The wrap adds no newline to
    // the label's string.
    EXPECT_EQ(box->getLabel()->getStringNumLines(), 2u);
    box->setText("words with spaces that would wrap in a box as narrow as this one");
    EXPECT_GT(box->getLabel()->getStringNumLines(), 1u);
}

// Placeholder and text share one label, whose colour changes with what it shows. The three-part
// colours come back with an alpha of 255.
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
    // Opening the second box closes the first, whose delegate hears an end and a return although
    // no return was injected. The second box has no delegate here, so the recorded lines all come
    // from the first.
    other->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), other);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "end ", "return "}));

    // Disabling a box in the middle of editing ends the editing, and text injected afterwards is
    // ignored.
    other->setEnabled(false);
    EXPECT_FALSE(other->isEditing());
    other->injectText("x");
    EXPECT_EQ(other->getText(), "");
    other->removeFromParent();
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);

    // A size with a zero side is refused with null, so callers have to check the result of create.
    EXPECT_EQ(EditBox::create(Size(0, 10), ""), nullptr);
}

} // namespace
} // namespace engine::ui
