/*
 * Builds draw command lists by hand, rasterizes them into small pictures and reads single pixels
 * or counts pixels by colour. Expected colours come from colorForFrameName, so a pixel tells which
 * quad was painted last over it. Ordering is also checked without pixels, through the indices that
 * paintOrder returns. Tests give positions from the bottom left, as the commands do, while Image
 * stores its rows from the top; Canvas20 and countPixels convert between the two.
 */
#include "engine/render/Rasterizer.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The lower left corner lands on (x, y). The colour keeps its default, which leaves the frame's
// colour unchanged, so tests can compare with colorForFrameName directly.
DrawCommand quad(const std::string& name, float x, float y, float w, float h)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.name = name;
    command.transform = AffineTransform::translation(x, y);
    command.size = Size(w, h);
    return command;
}

// Makes a command with nothing but its kind set. Brackets such as ClipEnd need no more; for shapes
// and labels the caller fills in points, size or text.
DrawCommand marker(DrawCommand::Kind kind)
{
    DrawCommand command;
    command.kind = kind;
    return command;
}

/// Paints the commands on a transparent 20 x 20 picture without outlines; pixel (x, y) is counted from the bottom.
class Canvas20 {
public:
    // Outlines are off unless asked for, because they darken the edge pixels that many tests read.
    explicit Canvas20(const std::vector<DrawCommand>& commands, bool outline = false)
    {
        image.initWithColor(20, 20, Color4B(0, 0, 0, 0));
        RasterOptions options;
        options.outline = outline;
        rasterizeDrawList(commands, image, options);
    }
    // Turns a height from the bottom into a row from the top: y 3 is row 16 of 20.
    Color4B at(int x, int y) const { return image.pixelAt(x, 19 - y); }
    Image image;
};

const Color4B kClear(0, 0, 0, 0);

TEST(Rasterizer, FrameColoursAreStableAndDistinct)
{
    const Color4B a = colorForFrameName("zombie_head.png");
    EXPECT_EQ(a, colorForFrameName("zombie_head.png"));
    EXPECT_NE(a, colorForFrameName("zombie_body.png"));
    EXPECT_EQ(a.a, 255);
    // Channels run from 48 to 239. Since none is 0, a halved outline colour or a channel wiped out
    // by a tint always differs from the frame's own colour.
    for (uint8_t channel : {a.r, a.g, a.b}) {
        EXPECT_GE(channel, 48);
        EXPECT_LT(channel, 240);
    }
}

TEST(Rasterizer, QuadFillsItsTransformedBoxWithTheFrameColourTimesItsTint)
{
    DrawCommand tinted = quad("a.png", 2, 3, 5, 4);
    tinted.color = Color4B(255, 0, 255, 255);
    const Canvas20 canvas({tinted});
    const Color4B frame = colorForFrameName("a.png");
    // The box covers x 2 to 6 and y 3 to 6; its far edges, 2 + 5 and 3 + 4, are already outside.
    // The tint multiplies by channel, so its zero green removes the frame's green and leaves red
    // and blue as they were.
    EXPECT_EQ(canvas.at(2, 3), Color4B(frame.r, 0, frame.b, 255));
    EXPECT_EQ(canvas.at(6, 6), canvas.at(2, 3));
    EXPECT_EQ(canvas.at(7, 3), kClear);
    EXPECT_EQ(canvas.at(2, 7), kClear);
    EXPECT_EQ(canvas.at(1, 3), kClear);

    // Rotated a quarter turn about its origin, the box lies to the left of it.
    DrawCommand turned = quad("a.png", 10, 10, 5, 2);
    // The rotation applies first and the translation second. The corner (5, 0) turns to (0, 5) and
    // (0, 2) to (-2, 0), so after the move the box covers x 8 to 10 and y 10 to 15. In the other
    // order the box would swing around the picture's corner.
    turned.transform = AffineTransform::translation(10, 10).after(AffineTransform::rotation(kPi / 2));
    const Canvas20 rotated({turned});
    EXPECT_EQ(rotated.at(9, 12), frame);
    EXPECT_EQ(rotated.at(10, 12), kClear);
}

TEST(Rasterizer, OutlinesAreDarkerAndOpacityBlends)
{
    const Canvas20 outlined({quad("a.png", 0, 0, 10, 10)}, true);
    const Color4B frame = colorForFrameName("a.png");
    // The outline halves each channel with integer division and keeps full opacity; column 0 is
    // the quad's left edge.
    EXPECT_EQ(outlined.at(0, 5), Color4B(frame.r / 2, frame.g / 2, frame.b / 2, 255));
    EXPECT_EQ(outlined.at(5, 5), frame);

    DrawCommand faint = quad("a.png", 0, 0, 10, 10);
    // With alpha 0 the quad must leave the picture as it was, not overwrite it with a transparent
    // or black colour.
    faint.color.a = 0;
    EXPECT_EQ(Canvas20({faint}).at(5, 5), kClear);
}

TEST(Rasterizer, ScissorLimitsWhatIsDrawnUntilSwitchedOff)
{
    DrawCommand on = marker(DrawCommand::Kind::ScissorOn);
    // The scissor box lets through x and y from 5 to 9. The quad below reaches past it on the
    // left, right and lower sides, and one pixel just beyond each of these sides is read.
    on.rect = Rect(5, 5, 5, 5);
    const Canvas20 canvas({on, quad("clipped.png", 0, 0, 20, 10), marker(DrawCommand::Kind::ScissorOff),
                           quad("free.png", 0, 15, 20, 5)});
    EXPECT_EQ(canvas.at(6, 6), colorForFrameName("clipped.png"));
    EXPECT_EQ(canvas.at(4, 6), kClear);
    EXPECT_EQ(canvas.at(10, 6), kClear);
    EXPECT_EQ(canvas.at(6, 4), kClear);
    EXPECT_EQ(canvas.at(0, 16), colorForFrameName("free.png"));
}

TEST(Rasterizer, StencilClipsInsideOrOutside)
{
    // Covers the left half, x 0 to 9. Shapes between ClipBegin and ClipStencilEnd form the
    // stencil; commands from there to ClipEnd are the content it clips.
    DrawCommand stencil = marker(DrawCommand::Kind::Polygon);
    stencil.points = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    stencil.color = Color4B(255, 255, 255, 255);
    for (const bool inverted : {false, true}) {
        DrawCommand stencilEnd = marker(DrawCommand::Kind::ClipStencilEnd);
        // The marker that ends the stencil says which side is kept: the inside, or with inverted
        // the outside.
        stencilEnd.inverted = inverted;
        const Canvas20 canvas({marker(DrawCommand::Kind::ClipBegin), stencil, stencilEnd, quad("c.png", 0, 0, 20, 20),
                               marker(DrawCommand::Kind::ClipEnd), quad("after.png", 0, 0, 20, 2)});
        const Color4B content = colorForFrameName("c.png");
        EXPECT_EQ(canvas.at(5, 10), inverted ? kClear : content) << inverted; // the stencil itself is not drawn
        EXPECT_EQ(canvas.at(15, 10), inverted ? content : kClear) << inverted;
        // This pixel lies outside the stencil, so in the case that is not inverted it can be
        // painted only if ClipEnd has lifted the clipping.
        EXPECT_EQ(canvas.at(15, 1), colorForFrameName("after.png")) << inverted;
    }
}

TEST(Rasterizer, GlobalZOrderSortsAndEqualValuesKeepListOrder)
{
    DrawCommand top = quad("top.png", 0, 0, 10, 10);
    // Listed first but painted last. The other two share the default value, so their list order
    // decides, and second.png wins where they overlap.
    top.globalZOrder = 1;
    const Canvas20 canvas({top, quad("first.png", 0, 0, 20, 20), quad("second.png", 5, 0, 15, 20)});
    EXPECT_EQ(canvas.at(2, 2), colorForFrameName("top.png"));
    EXPECT_EQ(canvas.at(2, 15), colorForFrameName("first.png"));
    EXPECT_EQ(canvas.at(15, 15), colorForFrameName("second.png"));
}

TEST(Rasterizer, ClippingGroupsSortAsOneAtTheirOwnZOrder)
{
    using K = DrawCommand::Kind;
    // Takes the command by value and returns the changed copy, so a command passed in keeps its
    // own z-order.
    auto at = [](DrawCommand command, float z) {
        command.globalZOrder = z;
        return command;
    };
    DrawCommand stencil = marker(K::Polygon);
    stencil.points = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    stencil.color = Color4B(255, 255, 255, 255);
    // The group's markers carry the clipping node's z-order; what it holds keeps the default.
    const std::vector<DrawCommand> commands{at(marker(K::ClipBegin), 2), stencil,
                                            at(marker(K::ClipStencilEnd), 2), at(quad("high.png", 0, 0, 20, 20), 1),
                                            quad("low.png", 0, 0, 20, 20), at(marker(K::ClipEnd), 2),
                                            at(quad("under.png", 0, 0, 20, 20), 1)};
    // The group has z-order 2 and under.png (6) has 1, so 6 comes first. Inside the group the
    // stencil part 0, 1, 2 keeps its order, then the content sorts by itself: low.png (4) at 0
    // before high.png (3) at 1. The closing marker 5 stays last. Were the commands sorted one by
    // one, content would leave its brackets and be painted unclipped.
    EXPECT_EQ(paintOrder(commands), (std::vector<std::size_t>{6, 0, 1, 2, 4, 3, 5}));
    const Canvas20 canvas(commands);
    EXPECT_EQ(canvas.at(5, 10), colorForFrameName("high.png"));
    EXPECT_EQ(canvas.at(15, 10), colorForFrameName("under.png")); // the stencil itself never shows

    // A group nested in the content, and a group left open, stay whole.
    const std::vector<DrawCommand> nested{at(marker(K::ClipBegin), 1), marker(K::ClipStencilEnd),
                                          at(marker(K::ClipBegin), -1), marker(K::ClipStencilEnd),
                                          marker(K::ClipEnd), at(quad("a.png", 0, 0, 1, 1), -2), marker(K::ClipEnd),
                                          marker(K::ClipBegin), at(quad("b.png", 0, 0, 1, 1), 3)};
    // The open group 7, 8 sorts at its own 0, before the first group at 1; the 3 of b.png does not
    // lift it. Within the first group, a.png (5) at -2 goes before the inner group 2, 3, 4 at -1,
    // although that one is listed earlier.
    EXPECT_EQ(paintOrder(nested), (std::vector<std::size_t>{7, 8, 0, 1, 5, 2, 3, 4, 6}));
}

TEST(Rasterizer, ScissorBracketsSortAsOneAndKeepTheirContentInside)
{
    using K = DrawCommand::Kind;
    auto at = [](DrawCommand command, float z) {
        command.globalZOrder = z;
        return command;
    };
    DrawCommand on = marker(K::ScissorOn);
    on.rect = Rect(0, 0, 10, 20);
    // A child of the scissored node with a higher global z still paints inside the box, right after the
    // content before it; what follows the bracket sorts around the bracket as a whole.
    const std::vector<DrawCommand> commands{at(quad("over.png", 0, 0, 20, 20), 1), on, at(quad("child.png", 0, 0, 20, 20), 5),
                                            quad("sibling.png", 0, 0, 20, 10), marker(K::ScissorOff),
                                            at(quad("under.png", 0, 0, 20, 20), -1)};
    // The bracket counts as one item at 0, between under.png (5) at -1 and over.png (0) at 1.
    // Inside it sibling.png (3) at 0 comes before child.png (2) at 5, and that 5 does not carry
    // the child past over.png.
    EXPECT_EQ(paintOrder(commands), (std::vector<std::size_t>{5, 1, 3, 2, 4, 0}));
    // Paints the bracket with just the child in it, so no other quad can cover the pixel outside
    // the box.
    const Canvas20 canvas({commands[1], commands[2], commands[4]});
    EXPECT_EQ(canvas.at(5, 5), colorForFrameName("child.png"));
    EXPECT_EQ(canvas.at(15, 5), kClear) << "outside the box although its z-order is the highest";

    // Nested brackets stay whole and an unclosed one runs to the end.
    const std::vector<DrawCommand> nested{at(marker(K::ScissorOn), 2), at(marker(K::ScissorOn), -3),
                                          at(quad("a.png", 0, 0, 1, 1), -5), marker(K::ScissorOff), marker(K::ScissorOff),
                                          at(marker(K::ScissorOn), 1), quad("b.png", 0, 0, 1, 1)};
    // Marker 3 closes the inner bracket and marker 4 the outer one, which sorts at 2. The unclosed
    // bracket 5 takes in b.png and sorts at 1, so it comes first. The inner -3 and -5 count only
    // within their own brackets.
    EXPECT_EQ(paintOrder(nested), (std::vector<std::size_t>{5, 6, 0, 1, 2, 3, 4}));
}

TEST(Rasterizer, PrimitivesPaintDotsSegmentsAndBorders)
{
    DrawCommand dot = marker(DrawCommand::Kind::Dot);
    dot.points = {{10, 10}};
    dot.radius = 3;
    dot.color = Color4B(255, 0, 0, 255);
    DrawCommand segment = marker(DrawCommand::Kind::Segment);
    segment.points = {{0, 2.5f}, {19, 2.5f}}; // a line one pixel wide along the middle of row 2
    segment.radius = 0.5f;
    segment.color = Color4B(0, 255, 0, 255);
    DrawCommand box = marker(DrawCommand::Kind::Polygon);
    box.points = {{14, 14}, {19, 14}, {19, 19}, {14, 19}};
    box.color = Color4B(0, 0, 0, 0); // outline only
    box.borderColor = Color4B(0, 0, 255, 255);
    box.borderWidth = 1.0f; // a pixel on each side of the outline
    const Canvas20 canvas({dot, segment, box});
    EXPECT_EQ(canvas.at(10, 10), dot.color);
    // The dot reaches up to y 13, and this pixel begins at 14.
    EXPECT_EQ(canvas.at(10, 14), kClear);
    EXPECT_EQ(canvas.at(7, 2), segment.color);
    EXPECT_EQ(canvas.at(7, 4), kClear);
    EXPECT_EQ(canvas.at(14, 16), box.borderColor);
    // The border reaches one pixel into the box, to x 15. The inside stays clear because the fill
    // has alpha 0.
    EXPECT_EQ(canvas.at(16, 16), kClear);
}

/// Counts the pixels of a picture that satisfy the test, inside or outside a box (pixels from the bottom).
template <typename Test>
int countPixels(const Image& image, const Rect& box, bool inside, Test test)
{
    int count = 0;
    // Here y counts rows from the top, so it is turned over before the box test, and the pixel's
    // centre is tested: row 0 of a picture 50 high lies at 49.5. Using centres keeps pixels on a
    // box edge from being ambiguous.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (box.containsPoint(Vec2(x + 0.5f, image.getHeight() - 1 - y + 0.5f)) == inside && test(image.pixelAt(x, y)))
                ++count;
    return count;
}

TEST(Rasterizer, LabelsShowTheirTextInTheirBoxWithOutlineAndShadow)
{
    DrawCommand label = marker(DrawCommand::Kind::Label);
    label.transform = AffineTransform::translation(10, 10);
    label.size = Size(80, 24);
    label.lineHeight = 24;
    label.lines = {{"Hello", 0, 0, 80}};
    label.color = Color4B(255, 0, 0, 255);
    Image plain;
    plain.initWithColor(100, 50, Color4B(0, 0, 0, 0));
    rasterizeDrawList({label}, plain, RasterOptions{});
    // Accepts nearly pure, nearly opaque red, so the blended pixels at the edge of a glyph do not
    // count.
    auto red = [](const Color4B& c) { return c.r > 200 && c.g < 60 && c.a > 200; };
    auto painted = [](const Color4B& c) { return c.a > 0; };
    const Rect box(10, 10, 80, 24);
    EXPECT_GT(countPixels(plain, box, true, red), 40) << "real glyphs in the label's colour";
    // The box is widened by 2 pixels on each side, from 10..90 to 8..92 across, to leave room for
    // softened edges.
    EXPECT_EQ(countPixels(plain, Rect(8, 8, 84, 28), false, painted), 0) << "nothing outside its box";

    // A text wider than its metrics' width is squeezed into it.
    label.lines = {{"WWWWWWWWWWWWWW", 0, 0, 40}};
    Image squeezed;
    squeezed.initWithColor(100, 50, Color4B(0, 0, 0, 0));
    rasterizeDrawList({label}, squeezed, RasterOptions{});
    // The line's width is 40 from x 10, so with the margin of 2 nothing may be painted beyond x
    // 52, however wide the glyphs are by nature.
    EXPECT_EQ(countPixels(squeezed, Rect(8, 8, 44, 28), false, painted), 0);

    label.lines = {{"Hello", 0, 0, 80}};
    label.borderColor = Color4B(0, 0, 255, 255);
    label.borderWidth = 2;
    label.shadow = true;
    label.shadowColor = Color4B(0, 255, 0, 255);
    label.shadowOffset = Vec2(3, -3);
    Image styled;
    styled.initWithColor(100, 50, Color4B(0, 0, 0, 0));
    rasterizeDrawList({label}, styled, RasterOptions{});
    // The whole picture is searched, since border and shadow may reach outside the label's box.
    // Text, border and shadow have one primary colour each, so each part can be counted apart from
    // the others.
    EXPECT_GT(countPixels(styled, Rect(0, 0, 100, 50), true, [](const Color4B& c) { return c.b > 200 && c.r < 60; }), 20);
    EXPECT_GT(countPixels(styled, Rect(0, 0, 100, 50), true, [](const Color4B& c) { return c.g > 200 && c.r < 60; }), 5);
    EXPECT_GT(countPixels(styled, Rect(0, 0, 100, 50), true, red), 10);

    // Full-width texts take the CJK font: they draw too.
    label.lines = {{"中文", 0, 0, 48}};
    // Border and shadow go off again, so the count below sees the glyphs alone.
    label.borderWidth = 0;
    label.shadow = false;
    Image cjk;
    cjk.initWithColor(100, 50, Color4B(0, 0, 0, 0));
    rasterizeDrawList({label}, cjk, RasterOptions{});
    EXPECT_GT(countPixels(cjk, box, true, red), 40);
}

TEST(Rasterizer, PlaceholderQuadsCarryTheirFrameNameUnlessAskedNot)
{
    const DrawCommand named = quad("frame_name.png", 0, 0, 100, 20);
    const Color4B fill = colorForFrameName("frame_name.png");
    // Matches what is neither the fill nor its halved outline colour. As the quad covers the whole
    // 100 x 20 picture, no background pixel can match, and what remains comes from the written
    // name.
    auto notFill = [&](const Color4B& c) { return c != fill && c != Color4B(fill.r / 2, fill.g / 2, fill.b / 2, 255); };
    Image withName;
    withName.initWithColor(100, 20, Color4B(0, 0, 0, 0));
    rasterizeDrawList({named}, withName, RasterOptions{});
    EXPECT_GT(countPixels(withName, Rect(0, 0, 100, 20), true, notFill), 20);

    RasterOptions bare;
    bare.outline = false;
    bare.frameNames = false;
    Image without;
    without.initWithColor(100, 20, Color4B(0, 0, 0, 0));
    rasterizeDrawList({named}, without, bare);
    EXPECT_EQ(countPixels(without, Rect(0, 0, 100, 20), true, notFill), 0) << "read-backs show the frame colour alone";
}

TEST(Rasterizer, HoldersAreSeeThroughButStillShapeAStencil)
{
    // "empty..." holders carry other nodes; painted, their box would cover what they hold.
    const Canvas20 over({quad("ship.png", 0, 0, 20, 20), quad("empty_hud.png", 0, 0, 20, 20), quad("empty.png", 5, 5, 5, 5)});
    // The holders are listed after the ship and would hide it if they were painted; (7, 7) lies
    // under both of them.
    EXPECT_EQ(over.at(2, 2), colorForFrameName("ship.png"));
    EXPECT_EQ(over.at(7, 7), colorForFrameName("ship.png"));
    // A frame that merely ends in the word is art of its own.
    const Canvas20 star({quad("small_upgrade_star_empty.png", 0, 0, 20, 20)});
    EXPECT_EQ(star.at(10, 10), colorForFrameName("small_upgrade_star_empty.png"));

    const Canvas20 clipped({marker(DrawCommand::Kind::ClipBegin), quad("empty_popup.png", 0, 0, 10, 20),
                            marker(DrawCommand::Kind::ClipStencilEnd), quad("c.png", 0, 0, 20, 20),
                            marker(DrawCommand::Kind::ClipEnd)});
    // As a stencil the holder still counts with its full box, x 0 to 9. Leaving it out there as
    // well would clip the content away altogether.
    EXPECT_EQ(clipped.at(5, 10), colorForFrameName("c.png"));
    EXPECT_EQ(clipped.at(15, 10), kClear);
}

TEST(Rasterizer, BadGeometryPaintsNothingAndKeepsPainting)
{
    DrawCommand flat = quad("a.png", 0, 0, 10, 10);
    // A scale of zero gives the quad no area, so its transform cannot be inverted.
    flat.transform = AffineTransform::scaling(0, 0);
    DrawCommand far = quad("b.png", 0, 0, 10, 10);
    far.transform = AffineTransform::translation(NAN, INFINITY);
    DrawCommand label = marker(DrawCommand::Kind::Label);
    label.transform = AffineTransform::scaling(0, 1);
    label.lineHeight = 10;
    label.lines = {{"x", 0, 0, 5}};
    // Copied after the text is set, so it differs from label only in its scale, which would make
    // the glyphs enormous.
    DrawCommand huge = label;
    huge.transform = AffineTransform::scaling(1e9f, 1e9f);
    // The good quad comes last on purpose: its colour shows that none of the four bad commands
    // stopped the loop.
    const Canvas20 canvas({flat, far, label, huge, quad("c.png", 0, 0, 20, 20)});
    EXPECT_EQ(canvas.at(10, 10), colorForFrameName("c.png")) << "later commands still paint";
}

TEST(Rasterizer, WritesAReadablePng)
{
    const std::string path = testing::TempDir() + "draw_list.png";
    RasterOptions flat;
    flat.outline = false;
    ASSERT_TRUE(writeDrawListPng({quad("a.png", 0, 0, 4, 2)}, 8, 6, path, flat));
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Image image;
    // Reading the file back through the decoder checks size, row order and transparency together,
    // not merely that some file was written.
    ASSERT_TRUE(image.initWithImageData(bytes));
    EXPECT_EQ(image.getWidth(), 8);
    EXPECT_EQ(image.getHeight(), 6);
    EXPECT_EQ(image.pixelAt(1, 4), colorForFrameName("a.png")); // rows from the top: y 1 is row 4
    EXPECT_EQ(image.pixelAt(1, 1), kClear);
    std::remove(path.c_str());

    // A path that cannot be written and bytes that are no image must both come back as false
    // instead of throwing.
    EXPECT_FALSE(writeDrawListPng({}, 4, 4, "/no/such/folder/x.png"));
    EXPECT_FALSE(Image().initWithImageData({1, 2, 3}));
}

} // namespace
} // namespace engine
