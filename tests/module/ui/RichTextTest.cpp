/*
 * Checks rich text from its markup through to touches on the laid-out result. A test hands markup
 * to make(), which parses it and puts the widget in the scene, then reads the parsed runs through
 * textAt(). After formatText() or a stepped frame it reads the pieces placed in the container.
 * Parsing keeps its current style in static members shared between widgets, so the fixture
 * restores them around each test. Tapped links go to a recording opener instead of a browser.
 */
#include "module/ui/RichTextMY.h"

#include "engine/events/Touch.h"
#include "engine/render/Label.h"
#include "module/util/QVAllocator.h"
#include "UiFixture.h"

#include <random>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

class RichTextTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        resetStyle();
        RichElementMYText::setLinkOpener([this](const std::string& address) { opened.push_back(address); });
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it has to be replaced before the fixture is
        // destroyed, or a later tap would call into a dead object.
        RichElementMYText::setLinkOpener({});
        resetStyle();
        UiTest::TearDown();
    }
    // These statics outlive a single widget: a tag left open in one text is still in force when
    // the next is parsed. Any new style static needs a line here, or the tests start to depend on
    // their order.
    static void resetStyle()
    {
        RichTextMY::_set_outline = -1;
        RichTextMY::_set_outline_color = engine::Color4B(0, 0, 0, 0);
        RichTextMY::_set_shadow = false;
        RichTextMY::_set_link.clear();
        RichTextMY::_set_underline = false;
        RichTextMY::_set_underline_color = engine::Color4B(0, 0, 0, 0);
    }
    RichTextMY* make(const std::string& markup, float width = 650, float size = 10)
    {
        // The height of 500 is fixed because rows are placed from the top down, so expected y
        // positions are counted from it.
        RichTextMY* text = RichTextMY::create(markup, "missing.ttf", size, engine::Size(width, 500));
        scene->addChild(text);
        return text;
    }
    // Gives null both for an index past the end and for an element that is not text. Most callers
    // dereference the result directly, so a wrong index crashes the test instead of failing it,
    // which is why element counts are asserted first.
    static const RichElementMYText* textAt(const RichTextMY& text, std::size_t i)
    {
        return i < text.elements().size() ? dynamic_cast<const RichElementMYText*>(text.elements()[i]) : nullptr;
    }
    /// The laid-out pieces that are labels, in container order.
    static std::vector<engine::Label*> labels(const RichTextMY& text)
    {
        std::vector<engine::Label*> found;
        for (engine::Node* child : text.container()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                found.push_back(label);
        return found;
    }
    // Addresses in the order they were opened. A repeated address is kept twice, which lets a test
    // count the taps.
    std::vector<std::string> opened;
};

} // namespace

TEST_F(RichTextTest, ColourTagsMakeThreeRuns)
{
    RichTextMY* text = make("plain <color=FF0000FF>red</color> more");
    ASSERT_EQ(text->elements().size(), 3u);
    EXPECT_EQ(textAt(*text, 0)->text, "plain ");
    EXPECT_EQ(textAt(*text, 0)->textColor, engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(textAt(*text, 1)->text, "red");
    EXPECT_EQ(textAt(*text, 1)->textColor, engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(textAt(*text, 2)->textColor, engine::Color4B(255, 255, 255, 255));
    // Six digits read as a number too: FF0000 is red 0, green 255, blue 0, alpha 0.
    EXPECT_EQ(textAt(*make("<color=FF0000>g"), 0)->textColor, engine::Color4B(0, 255, 0, 0));
}

TEST_F(RichTextTest, TagsSetSizeFontOutlineShadowUnderlineAndLinks)
{
    RichTextMY* text =
        make("<size=24>big</size><fontname=\"Serif.ttf\">serif</fontname><outline=3=00FF00FF>o</outline>"
             "<shadow>s</shadow><underline>u</u><u=0000FFFF>blue</u><link=\"https://example.org/a\">go</link>");
    // The tags themselves add no element, so there is one for each enclosed word.
    ASSERT_EQ(text->elements().size(), 7u);
    EXPECT_EQ(textAt(*text, 0)->fontSize, 24.0f);
    EXPECT_EQ(textAt(*text, 1)->fontSize, 10.0f) << "a closing size goes back to the default";
    EXPECT_EQ(textAt(*text, 1)->fontName, "Serif.ttf");
    EXPECT_EQ(textAt(*text, 2)->fontName, "missing.ttf");
    EXPECT_EQ(textAt(*text, 2)->outline, 3);
    EXPECT_EQ(textAt(*text, 2)->outlineColor, engine::Color4B(0, 255, 0, 255));
    EXPECT_TRUE(textAt(*text, 3)->shadow);
    EXPECT_FALSE(textAt(*text, 4)->shadow);
    EXPECT_EQ(textAt(*text, 4)->underlineSize, 2) << "any tag starting with u is an underline";
    EXPECT_EQ(textAt(*text, 4)->underlineColor, engine::Color4B(255, 255, 255, 255)) << "the text colour";
    EXPECT_EQ(textAt(*text, 5)->underlineColor, engine::Color4B(0, 0, 255, 255));
    EXPECT_EQ(textAt(*text, 6)->linkUrl, "https://example.org/a");
    EXPECT_EQ(textAt(*text, 6)->tag, "https://example.org/a");
    // A link does not switch on an underline by itself, and the closing u tag before it has
    // already ended the blue one.
    EXPECT_EQ(textAt(*text, 6)->underlineSize, -1);
    text->formatText();
    // All seven words fit on one 650-point row, so no run is split and a label's index equals its
    // element's index.
    const auto pieces = labels(*text);
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_TRUE(pieces[2]->isOutlineEnabled());
    EXPECT_TRUE(pieces[3]->isShadowEnabled());
    EXPECT_EQ(pieces[3]->getShadowOffset(), engine::Size(2, -2));
}

TEST_F(RichTextTest, AShadowLeftOpenCarriesIntoTheNextText)
{
    make("<shadow>never closed");
    // The second text has no tag at all, so its shadow can only come from the static style the
    // first one left set.
    RichTextMY* next = make("next");
    EXPECT_TRUE(textAt(*next, 0)->shadow);
}

TEST_F(RichTextTest, UnknownAndMalformedTagsShowAsText)
{
    RichTextMY* unknown = make("a <b>bold</b> c");
    std::string shown;
    for (std::size_t i = 0; i < unknown->elements().size(); ++i)
        shown += textAt(*unknown, i)->text;
    // For a tag that is not recognised only the opening bracket is lost; the name and the closing
    // bracket stay as text. The runs are joined first because the number of pieces the parser
    // makes of them does not matter here.
    EXPECT_EQ(shown, "a b>bold/b> c");

    RichTextMY* open = make("x <color=FF0000FF never closed");
    // A known tag with no closing bracket keeps its opening bracket and becomes a run of its own,
    // while a lone bracket at the very end is dropped.
    ASSERT_EQ(open->elements().size(), 2u);
    EXPECT_EQ(textAt(*open, 1)->text, "<color=FF0000FF never closed");
    EXPECT_EQ(textAt(*make("end <"), 0)->text, "end ");
}

TEST_F(RichTextTest, LineFeedsBreakRows)
{
    RichTextMY* text = make("one\ntwo");
    ASSERT_EQ(text->elements().size(), 3u);
    EXPECT_EQ(text->elements()[1]->type, RichElementMY::CUSTOM);
    text->formatText();
    const auto pieces = labels(*text);
    // The line feed is an element but not a label, so three elements give two labels.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_GT(pieces[0]->getPositionY(), pieces[1]->getPositionY()) << "the second word starts a row below";
    EXPECT_EQ(pieces[1]->getPositionX(), 0.0f);
    // Rows hang from the top: the first row's label is 12 high, so it sits at 500 - 12.
    EXPECT_EQ(pieces[0]->getPositionY(), 488.0f);
    EXPECT_FLOAT_EQ(text->textHeight, 12 + 1 + 12);
}

TEST_F(RichTextTest, LongRunsAreSplitInProportionToTheRoomLeft)
{
    // 65 characters of 5.5 points fill 357.5 of 650 points, leaving 292.5; a run of 100 more 5.5-point
    // characters (550 points) keeps floor((1 - 257.5 / 550) x 100) = 53 on the row and carries 47 on.
    RichTextMY* text = make(std::string(65, 'a') + "<color=FF0000FF>" + std::string(100, 'b'));
    text->formatText();
    const auto pieces = labels(*text);
    ASSERT_EQ(pieces.size(), 3u);
    // 53 characters take 291.5 points, just inside the 292.5 left; a 54th would need 297.
    EXPECT_EQ(pieces[1]->getString(), std::string(53, 'b'));
    EXPECT_EQ(pieces[2]->getString(), std::string(47, 'b'));
    EXPECT_EQ(pieces[2]->getPositionX(), 0.0f);
    EXPECT_EQ(pieces[1]->getPositionY(), pieces[0]->getPositionY());

    // Cuts fall between UTF-8 characters, and a character wider than the row still gets a row of its own.
    RichTextMY* wide = make("中文字符", 8);
    wide->formatText();
    const auto cut = labels(*wide);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut[0]->getString(), "中");
    EXPECT_EQ(cut[3]->getString(), "符") << "each 10-point character alone on an 8-point row";
}

TEST_F(RichTextTest, LinksOpenOnlyWebAddressesAndBothPiecesOfASplitLink)
{
    // At 5.5 points a character the plain run fills 550 of 650 points. The 40-character link needs
    // 220 and overflows by 120, so floor((1 - 120 / 220) x 40) = 18 characters stay and 22 move
    // down. The labels are then the plain run, the two link halves and the two refused links.
    RichTextMY* text = make(std::string(100, 'a') + "<link=\"https://example.org/x\">" + std::string(40, 'x') +
                            "</link><link=\"javascript:alert(1)\">bad</link><link=\"file:///etc/passwd\">f</link>");
    text->formatText();
    const auto pieces = labels(*text);
    ASSERT_GE(pieces.size(), 5u);
    // Taps the middle of a label. The touch takes world coordinates, while a label's position is
    // relative to its parent and marks its lower left corner, hence the half size added before
    // converting. The touch must be claimed even for a refused address, because only the opening
    // is held back.
    auto touchAt = [&](engine::Label* piece) {
        const engine::Vec2 centre = piece->getParent()->convertToWorldSpace(
            piece->getPosition() + Vec2(piece->getContentSize().width / 2, piece->getContentSize().height / 2));
        engine::Touch touch(1, centre);
        EXPECT_TRUE(text->onTouchBegan(&touch, nullptr));
        text->onTouchEnded(&touch, nullptr);
    };
    touchAt(pieces[1]);
    touchAt(pieces[2]);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/x", "https://example.org/x"}));
    touchAt(pieces[3]);
    touchAt(pieces[4]);
    EXPECT_EQ(opened.size(), 2u) << "other schemes never reach the browser";

    const Vec2 at = pieces[0]->getParent()->convertToWorldSpace(pieces[0]->getPosition() + Vec2(2, 2));
    engine::Touch plain(2, at);
    EXPECT_FALSE(text->onTouchBegan(&plain, nullptr)) << "plain text is not tappable";
}

TEST_F(RichTextTest, ImagesAndDisabledWidgets)
{
    // With placeholders on, a missing image would still get a frame, so they are switched off to
    // reach the case where none is found.
    engine::PlaceholderAssets::instance().setEnabled(false);
    EXPECT_TRUE(make("<img=\"missing.png\">")->elements().empty()) << "a missing frame adds nothing";
    engine::PlaceholderAssets::instance().setEnabled(true);
    RichTextMY* text = make("<img=\"coin.png\"> coins");
    ASSERT_EQ(text->elements().size(), 2u);
    EXPECT_EQ(text->elements()[0]->type, RichElementMY::CUSTOM);
    // Disabled before any frame has run, so an empty container proves that layout was skipped.
    // Once enabled again, a stepped frame lays the text out without a call to formatText().
    text->setEnabled(false);
    frames(1);
    EXPECT_TRUE(text->container()->getChildren().empty()) << "a disabled widget is neither laid out nor drawn";
    text->setEnabled(true);
    frames(1);
    EXPECT_EQ(text->container()->getChildrenCount(), 2u);
}

TEST_F(RichTextTest, AnyBytesParseAndLayOutToAnEnd)
{
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    std::mt19937 random(20261227);
    // Characters are drawn one at a time, so the words only make tag letters frequent. The last
    // bytes are one whole UTF-8 character and two bytes that are invalid alone; drawn singly, they
    // mostly give broken sequences.
    const std::string alphabet = "<>/=\"\n abcu#size=color=FF0000FFlink=img=outline=3=shadow\xE4\xB8\xAD\x80\xFF";
    for (int round = 0; round < 300; ++round) {
        std::string input;
        // Lengths run from 0 to 199, so empty markup is covered. Odd rounds use any byte value,
        // zero included, and even rounds use the alphabet.
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            input += round % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        // Widths start at 1 point, narrower than most characters, and a font size of 0 can occur.
        RichTextMY* text = make(input, static_cast<float>(1 + random() % 300), static_cast<float>(random() % 40));
        text->formatText();
        EXPECT_GE(text->textHeight, 0.0f);
        // Without this, a tag left open by one random input would change how the next round is
        // parsed.
        resetStyle();
    }
    frames(1);
}
