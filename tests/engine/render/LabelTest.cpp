/*
 * Checks Label from its creation through to the draw command. The three kinds of label differ in
 * where their metrics come from and in what happens when a font file is missing; text, font size
 * and box then determine the content size, which is measured again after each change. The drawing
 * tests hand a label to a Renderer and read the recorded commands, so no pixels are compared. The
 * expected sizes follow the factors in the metrics tests, such as 0.55 of the font size for a
 * digit.
 */
#include "engine/render/Label.h"

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using LabelTest = test::RenderTest;

TEST_F(LabelTest, TrueTypeSizeComesFromTheFontSize)
{
    // Opened before the first label, because the note about the placeholder is expected while that
    // label is created.
    test::LogCapture log;
    Label* label = Label::createWithTTF("Hi 12", "FZY4JW.TTF", 10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::TTF);
    EXPECT_EQ(label->getContentSize(), Size(23.5f, 12.0f));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(log.count("placeholder font FZY4JW.TTF"), 1u); // the file is absent: noted once
    // A second label with the same absent font must not add a note, so the count stays at 1.
    Label::createWithTTF("again", "FZY4JW.TTF", 10);
    EXPECT_EQ(log.count("placeholder font FZY4JW.TTF"), 1u);

    // Twice the font size doubles both measures: 23.5 x 12 becomes 47 x 24.
    label->setTTFConfig(TTFConfig("FZY4JW.TTF", 20));
    EXPECT_EQ(label->getContentSize(), Size(47.0f, 24.0f));
    // At size 20 "Hi" is 13 + 6 = 19 wide and "12" is 11 + 11 = 22; the wider line sets the width,
    // and two lines of 24 give 48.
    label->setString("Hi\n12");
    EXPECT_EQ(label->getStringNumLines(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(22.0f, 48.0f));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));

    // With placeholders off, an absent font file makes creation return null instead of falling
    // back. The written file shows that its presence is enough.
    PlaceholderAssets::instance().setEnabled(false);
    EXPECT_EQ(Label::createWithTTF("x", "missing.ttf", 10), nullptr);
    EXPECT_EQ(log.count("font file not found: missing.ttf"), 1u);
    writeAsset("real.ttf", "any bytes: the metrics never read it");
    EXPECT_NE(Label::createWithTTF("x", "real.ttf", 10), nullptr);
}

TEST_F(LabelTest, DimensionsWrapAndAlign)
{
    // 'a' and 'b' advance 5.5 at size 10, a space 3: "aaaa " fills 25 exactly.
    Label* label = Label::createWithTTF("aaaa bbbb", "font.ttf", 10, Size(25, 0), TextHAlignment::CENTER);
    ASSERT_EQ(label->getStringNumLines(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(25, 24));
    // "bbbb" is 22 wide in a box of 25, so centring leaves (25 - 22) / 2 = 1.5 on the left.
    EXPECT_FLOAT_EQ(label->getLayout().lines[1].x, 1.5f);

    // The whole text is 4 * 5.5 + 3 + 4 * 5.5 = 47 wide, so the wider box brings it back to one
    // line. Right alignment puts that line at 100 - 47 = 53, and bottom alignment at y 0.
    label->setDimensions(100, 60);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getStringNumLines(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(100, 60));
    EXPECT_FLOAT_EQ(label->getLayout().lines[0].x, 100 - 47);
    EXPECT_FLOAT_EQ(label->getLayout().lines[0].y, 0);

    // This overload takes a line limit instead of a box: the text wraps at 25 all the same, but
    // the width is the 22 of the widest line, as the space at the break does not count.
    Label* wrapped = Label::createWithTTF(TTFConfig("font.ttf", 10), "aaaa bbbb", TextHAlignment::LEFT, 25);
    EXPECT_EQ(wrapped->getStringNumLines(), 2u);
    EXPECT_EQ(wrapped->getContentSize(), Size(22, 24)); // no box: the widest line
    // 0 lifts the limit, and the text is laid out again at once.
    wrapped->setMaxLineWidth(0);
    EXPECT_EQ(wrapped->getStringNumLines(), 1u);
}

TEST_F(LabelTest, SystemFontLabelsNeverMissTheirFont)
{
    // Placeholders are off to show that this kind of label needs no font file, whatever name it is
    // given.
    PlaceholderAssets::instance().setEnabled(false);
    Label* label = Label::createWithSystemFont("abc", "Helvetica-Bold", 25);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::SYSTEM_FONT);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 25 * 0.55f * 3);
    label->setSystemFontSize(50);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 60);
    EXPECT_EQ(Label::create()->getFontName(), "Arial");
}

TEST_F(LabelTest, BitmapFontLabelsUseTheFontFile)
{
    Label* label = Label::createWithBMFont("double_font.fnt", "A1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::BMFONT);
    // The placeholder font: 'A' advances 42, '1' 35, a line is 72 high.
    EXPECT_EQ(label->getContentSize(), Size(77, 72));
    // The width stays the natural 42 + 35 = 77.
    label->setDimensions(-1, 72); // a negative width only keeps the height
    EXPECT_EQ(label->getContentSize(), Size(77, 72));

    // The file exists and even describes 'A' (id 65), yet creation must return null and log the
    // file's name once. Being present is not enough for this kind of font, unlike for a TrueType
    // file.
    writeAsset("broken.fnt", "info face=x\nchar id=65 xadvance=10\n");
    test::LogCapture log;
    EXPECT_EQ(Label::createWithBMFont("broken.fnt", "A"), nullptr);
    EXPECT_EQ(log.count("broken.fnt"), 1u);
    EXPECT_EQ(Label::createWithBMFont("absent.fnt", "A"), nullptr);
    // A failed change of font returns false and keeps the earlier path, so the label stays usable.
    EXPECT_FALSE(label->setBMFontFilePath("absent.fnt"));
    EXPECT_EQ(label->getBMFontFilePath(), "double_font.fnt");
}

TEST_F(LabelTest, EffectsAreRecorded)
{
    Label* label = Label::createWithTTF("x", "font.ttf", 10);
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    label->enableShadow(Color4B(0, 0, 0, 128), Size(1.5f, -1.5f), 0);
    label->enableGlow(Color4B(70, 70, 70, 255));
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 2);
    EXPECT_EQ(label->getShadowOffset(), Size(1.5f, -1.5f));
    EXPECT_EQ(label->getShadowColor().a, 128);
    EXPECT_EQ(label->getGlowColor(), Color4B(70, 70, 70, 255));
    // Taken while all three effects are on and compared once they are all off.
    const Size before = label->getContentSize();
    label->disableEffect(LabelEffect::SHADOW);
    EXPECT_FALSE(label->isShadowEnabled());
    EXPECT_TRUE(label->isGlowEnabled());
    // Without an argument this clears the effects that remain, and the outline's size falls back
    // to 0 with it.
    label->disableEffect();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 0);
    EXPECT_EQ(label->getContentSize(), before); // effects never change the metrics
}

TEST_F(LabelTest, DrawsOneLabelCommandWithTheTextColour)
{
    Label* label = Label::createWithTTF("score", "font.ttf", 10);
    label->setTextColor(Color4B(90, 235, 90, 255));
    // Opacity reaches the command through the alpha of the text colour: 255 at opacity 128 becomes
    // 128, while red, green and blue stay as set.
    label->setOpacity(128);
    label->setPosition(100, 100);
    Renderer renderer;
    label->visit(renderer, AffineTransform::identity(), true);
    ASSERT_EQ(renderer.commands().size(), 1u);
    const DrawCommand& command = renderer.commands()[0];
    EXPECT_EQ(command.kind, DrawCommand::Kind::Label);
    EXPECT_EQ(command.text, "score");
    EXPECT_EQ(command.name, "font.ttf");
    EXPECT_EQ(command.size, label->getContentSize());
    EXPECT_EQ(command.color, Color4B(90, 235, 90, 128));
    // Centred on its position.
    EXPECT_EQ(command.transform.apply(Vec2(command.size.width / 2, command.size.height / 2)), Vec2(100, 100));

    label->setString("");
    // A second renderer, since the first still holds the command for "score".
    Renderer empty;
    label->visit(empty, AffineTransform::identity(), true);
    EXPECT_TRUE(empty.commands().empty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The fixture alias from the block above is visible here because all unnamed namespaces within one
// namespace of a source file are the same one.
TEST_F(LabelTest, DrawCommandCarriesTheLinesTheLineHeightAndTheEffects)
{
    Label* label = Label::createWithSystemFont("Hi\nthere", "Arial", 10);
    label->setAnchorPoint(Vec2(0, 0));
    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    label->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
    label->setOpacity(128);
    Renderer renderer;
    // Calls draw directly instead of visit, so the test covers the command's content and not the
    // label's placement.
    label->draw(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.commands().size(), 1u);
    const DrawCommand& command = renderer.commands()[0];
    // Stops the test before the indexing below if the lines are not there. At size 10 a line is 12
    // high, so the second line lies at y 0 and the first at 12.
    ASSERT_EQ(command.lines.size(), 2u);
    EXPECT_EQ(command.lines[0].text, "Hi");
    EXPECT_EQ(command.lines[1].text, "there");
    EXPECT_EQ(command.lines[0].y, 12.0f) << "the first line sits above the second";
    EXPECT_FLOAT_EQ(command.lineHeight, 12.0f);
    EXPECT_EQ(command.borderWidth, 2.0f);
    EXPECT_EQ(command.borderColor, Color4B(0, 0, 255, 128)) << "effects fade with the label";
    EXPECT_TRUE(command.shadow);
    EXPECT_EQ(command.shadowOffset, Vec2(2, -2));
}

} // namespace
} // namespace engine
