/*
 * Builds nodes that draw, such as nine-slice sprites, progress timers, draw nodes, clipping nodes
 * and render textures, and checks the draw commands or pixels they give. Most tests visit a node
 * with a Renderer, which collects commands in drawing order, and then compare kinds, rectangles,
 * colours and transforms. The render texture tests go one step further, turning commands into an
 * Image and reading its pixels. Placeholder frames get their size from manifest rows and their
 * colour from the frame name, so no picture files are needed. Images from newImage() and objects
 * made with new are released by hand.
 */
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include "tests/engine/render/RenderTestSupport.h"

#include <cmath>

namespace engine {
namespace {

::testing::AssertionResult near(const Rect& actual, const Rect& expected)
{
    // Bar rectangles come from float percentages, so each part may differ by less than a
    // thousandth. The failure message prints the actual rectangle, since the calling check shows
    // just the expressions.
    const float e = 1e-3f;
    if (std::fabs(actual.origin.x - expected.origin.x) < e && std::fabs(actual.origin.y - expected.origin.y) < e &&
        std::fabs(actual.size.width - expected.size.width) < e && std::fabs(actual.size.height - expected.size.height) < e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.origin.x << ", " << actual.origin.y << ", " << actual.size.width
                                         << ", " << actual.size.height << ")";
}

// Adds two shortcuts to the shared render fixture: one collects the commands of a node, the other
// reduces them to their kinds so that the drawing order can be compared as a list.
class DrawingTest : public test::RenderTest {
protected:
    // Visits the node with a new renderer and the identity transform, so the result holds this
    // node's commands alone and positions are relative to its parent. The list is returned by
    // value and outlives the renderer.
    static std::vector<DrawCommand> drawn(Node* node)
    {
        Renderer renderer;
        node->visit(renderer, AffineTransform::identity(), true);
        return renderer.commands();
    }

    static std::vector<DrawCommand::Kind> kinds(const std::vector<DrawCommand>& commands)
    {
        std::vector<DrawCommand::Kind> out;
        for (const DrawCommand& command : commands)
            out.push_back(command.kind);
        return out;
    }
};

TEST_F(DrawingTest, NineSliceKeepsCornersAndStretchesTheRest)
{
    // A manifest row gives a frame's name, width and height. The expected slice numbers below
    // follow from this size of 144 by 144.
    PlaceholderAssets::instance().addManifestRows("panel.png 144 144\n", "test");
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(32, 32, 32, 32));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize(), Size(144, 144));
    EXPECT_EQ(panel->getContentSize(), Size(144, 144));
    panel->setPreferredSize(Size(800, 400));

    // Caps: left 32, right 144 - 64 = 80; top 32 (from the picture's top), bottom 80.
    const auto pieces = panel->slices();
    // Slices run from bottom left to top right. Source rectangles measure y down from the
    // picture's top, destination rectangles up from the node's bottom, so the bottom row has
    // source y 32 + 32 = 64 but destination y 0.
    EXPECT_EQ(pieces[0].source, Rect(0, 64, 32, 80));
    EXPECT_EQ(pieces[0].dest, Rect(0, 0, 32, 80));
    EXPECT_EQ(pieces[4].source, Rect(32, 32, 32, 32));
    // The centre takes what the caps leave: 800 - 32 - 80 = 688 wide and 400 - 80 - 32 = 288 high.
    EXPECT_EQ(pieces[4].dest, Rect(32, 80, 688, 288));
    EXPECT_EQ(pieces[8].source, Rect(64, 0, 80, 32));
    EXPECT_EQ(pieces[8].dest, Rect(720, 368, 80, 32));
    EXPECT_EQ(drawn(panel).size(), 9u);

    // Smaller than the caps: they shrink in proportion and the centre row and column vanish.
    panel->setPreferredSize(Size(56, 56));
    // The caps need 32 + 80 = 112 each way but have 56, so both are halved to 16 and 40. All nine
    // slices are still reported, yet just the four corners have an area and are drawn.
    const auto small = panel->slices();
    EXPECT_EQ(small[0].dest, Rect(0, 0, 16, 40));
    EXPECT_EQ(small[8].dest, Rect(16, 40, 40, 16));
    EXPECT_EQ(small[4].dest.size, Size(0, 0));
    const std::vector<DrawCommand> corners = drawn(panel);
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0].name, "panel.png");

    // No insets: the middle third each way; insets past the picture are kept inside it.
    Scale9Sprite* thirds = Scale9Sprite::createWithSpriteFrameName("panel.png");
    EXPECT_EQ(thirds->getCapInsets(), Rect(48, 48, 48, 48));
    // An inset starting at x 100 with width 100 would end at 200 in a picture 144 wide, so its
    // width is cut to 44. The vertical part fits and stays unchanged.
    thirds->setCapInsets(Rect(100, 10, 100, 10));
    EXPECT_EQ(thirds->getCapInsets(), Rect(100, 10, 44, 10));

    // With placeholders off, an unknown frame has nothing to stand in for it, and creation returns
    // null instead of an empty sprite.
    PlaceholderAssets::instance().setEnabled(false);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png"), nullptr);
}

TEST_F(DrawingTest, ProgressBarShowsThePercentageFromTheMidpoint)
{
    PlaceholderAssets::instance().addManifestRows("bar.png 100 20\n", "test");
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("bar.png"));
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::BAR);
    EXPECT_EQ(timer->getContentSize(), Size(100, 20));

    // One bar setting and the part of the 100 by 20 sprite that should remain visible.
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        bool reverse;
        Rect shown;
    };
    // Along an axis with rate 1 the shown length is the percentage of the full one; with rate 0 it
    // stays full. The midpoint shares out the hidden rest: at 30 percent 70 units are hidden, so
    // midpoint 0 puts the origin at 0 and midpoint 1 at 70. At 50 percent from the centre, the
    // origin is (100 - 50) / 2 = 25 and (20 - 10) / 2 = 5.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 30, false, Rect(0, 0, 30, 20)},     // grows from the left
        {{1, 0.5f}, {1, 0}, 30, false, Rect(70, 0, 30, 20)},    // from the right
        {{0.5f, 0.5f}, {1, 1}, 50, false, Rect(25, 5, 50, 10)}, // both ways from the centre
        {{0, 0.5f}, {1, 0}, 30, true, Rect(70, 0, 30, 20)},     // reversed: from the other side
        {{0, 0.5f}, {1, 0}, 150, false, Rect(0, 0, 100, 20)},   // clamped to 100
        {{0, 0}, {0, 1}, 25, false, Rect(0, 0, 100, 5)},        // upwards
    };
    // The same timer serves all cases, so each one sets all four properties and inherits none from
    // the case before.
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        EXPECT_TRUE(near(timer->visibleBarRect(), c.shown)) << c.percentage << " reverse " << c.reverse;
        const std::vector<DrawCommand> commands = drawn(timer);
        ASSERT_EQ(commands.size(), 1u);
        // The command must carry the cropped rectangle too, not just the helper that computes it.
        EXPECT_TRUE(near(Rect(commands[0].origin, commands[0].size), c.shown));
        EXPECT_EQ(commands[0].name, "bar.png");
    }
    // Values below zero are clamped to 0, and an empty bar adds no command at all, not even one
    // without area.
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_TRUE(drawn(timer).empty());
}

// The sweep is a polygon that starts at the centre and then follows the sprite's edge, adding each
// corner it passes. For a dial of 100 by 20 the centre is (50, 10) and twelve o'clock is (50, 20).
TEST_F(DrawingTest, RadialTimerSweepsClockwiseFromTwelve)
{
    PlaceholderAssets::instance().addManifestRows("dial.png 100 20\n", "test");
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("dial.png"));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    // A quarter is 90 degrees: from the top middle through the corner (100, 20) to the right
    // middle (100, 10). With the centre that makes four points.
    timer->setPercentage(25);
    const std::vector<Vec2> quarter = timer->visibleSweep();
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_EQ(quarter[0], Vec2(50, 10));
    EXPECT_TRUE(quarter[1].fuzzyEquals(Vec2(50, 20), 1e-4f));
    EXPECT_EQ(quarter[2], Vec2(100, 20));
    EXPECT_TRUE(quarter[3].fuzzyEquals(Vec2(100, 10), 1e-4f));

    timer->setReverseDirection(true);
    const std::vector<Vec2> back = timer->visibleSweep();
    ASSERT_EQ(back.size(), 4u);
    // Reversed, the sweep leaves the top towards the left, so the corner it passes is (0, 20)
    // instead of (100, 20).
    EXPECT_EQ(back[2], Vec2(0, 20));

    timer->setReverseDirection(false);
    timer->setPercentage(100);
    EXPECT_EQ(timer->visibleSweep().size(), 7u); // centre, top, four corners, top again
    // The whole sweep becomes one polygon command filled with the frame's placeholder colour.
    const std::vector<DrawCommand> commands = drawn(timer);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(commands[0].color, colorForFrameName("dial.png"));
}

TEST_F(DrawingTest, ProgressActionsMoveThePercentage)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("dial.png"));
    timer->setPercentage(20);
    ProgressTo* to = ProgressTo::create(1.0f, 60);
    // The action takes its starting value from the timer here, so the percentage must be set
    // before. Halfway from 20 to 60 is 20 + 40 / 2 = 40, and the first step already counts its
    // full time.
    to->startWithTarget(timer);
    to->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    to->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60);
    EXPECT_TRUE(to->isDone());

    // Reversing swaps the ends, so this runs from 0 to 100 in two seconds and stands at 25 after
    // half a second. The timer's earlier value of 60 plays no part.
    ProgressFromTo* fromTo = ProgressFromTo::create(2.0f, 100, 0)->reverse();
    fromTo->startWithTarget(timer);
    fromTo->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 25);
    EXPECT_FLOAT_EQ(fromTo->clone()->getDuration(), 2.0f);

    test::LogCapture log;
    // A plain node has no percentage to move. Starting and stepping the action must together log a
    // single line and leave the program running.
    ProgressTo* lost = ProgressTo::create(1.0f, 50);
    lost->startWithTarget(Node::create());
    lost->step(0.5f);
    EXPECT_EQ(log.count("needs a progress timer"), 1u);
}

// Issues nine drawing calls and expects ten primitives, in call order. The circle drawn with its
// extra line gives a segment and a polygon, the open path of three points gives two segments, and
// the two-sided circle gives nothing.
TEST_F(DrawingTest, DrawNodeKeepsPrimitivesUntilCleared)
{
    DrawNode* node = DrawNode::create();
    node->drawDot(Vec2(1, 2), 3, Color4F(1, 0, 0, 1));
    node->drawSegment(Vec2(0, 0), Vec2(10, 0), 2, Color4F(0, 1, 0, 1));
    node->drawSolidRect(Vec2(0, 0), Vec2(4, 5), Color4F(0, 0, 1, 1));
    node->drawRect(Vec2(0, 0), Vec2(4, 5), Color4F(1, 1, 1, 1));
    node->drawSolidCircle(Vec2(0, 0), 100, 0, 50, Color4F(0, 0, 0, 1));
    node->drawCircle(Vec2(0, 0), 10, 0, 8, true, Color4F(1, 1, 1, 1));
    node->drawPoly({{0, 0}, {1, 1}, {2, 0}}, false, Color4F(1, 1, 1, 1));
    node->drawPolygon({{0, 0}, {1, 1}, {2, 0}}, Color4F(1, 1, 1, 0.5f), 1, Color4F(1, 0, 0, 1));
    node->drawSolidCircle(Vec2(0, 0), 1, 0, 2, Color4F(1, 1, 1, 1)); // fewer than 3 sides: nothing

    using K = DrawCommand::Kind;
    EXPECT_EQ(kinds(node->getPrimitives()),
              (std::vector<K>{K::Dot, K::Segment, K::Polygon, K::Polygon, K::Polygon, K::Segment, K::Polygon, K::Segment,
                              K::Segment, K::Polygon}));
    const std::vector<DrawCommand>& shapes = node->getPrimitives();
    EXPECT_EQ(shapes[0].radius, 3.0f);
    EXPECT_EQ(shapes[0].color, Color4B(255, 0, 0, 255));
    EXPECT_EQ(shapes[2].points, (std::vector<Vec2>{{0, 0}, {4, 0}, {4, 5}, {0, 5}}));
    EXPECT_EQ(shapes[3].color.a, 0); // an outline is not filled
    EXPECT_GT(shapes[3].borderWidth, 0.0f);
    ASSERT_EQ(shapes[4].points.size(), 50u);
    // Circle points start at the given angle, here 0, so the first lies at the full radius along
    // the x axis.
    EXPECT_TRUE(shapes[4].points[0].fuzzyEquals(Vec2(100, 0), 1e-3f));
    EXPECT_EQ(shapes[9].borderWidth, 1.0f);
    // An alpha of 0.5 is 127.5 on the byte scale and becomes 128, so the conversion rounds instead
    // of cutting off.
    EXPECT_EQ(shapes[9].color.a, 128);

    // Position and opacity take effect when the node is visited. The dot at (1, 2) lands on (6, 8)
    // through the command's transform, and an opacity of 51 brings its full alpha of 255 down to
    // 51.
    node->setPosition(5, 6);
    node->setOpacity(51);
    const std::vector<DrawCommand> commands = drawn(node);
    ASSERT_EQ(commands.size(), shapes.size());
    EXPECT_EQ(commands[0].transform.apply(commands[0].points[0]), Vec2(6, 8));
    EXPECT_EQ(commands[0].color.a, 51);
    EXPECT_EQ(commands[0].node, node);

    node->clear();
    EXPECT_TRUE(drawn(node).empty());
}

// Clipping is expressed as markers in a flat command list: begin, the stencil's shapes, end of the
// stencil, the children, end of clipping. The order matters, because whatever replays the list has
// nothing else to tell mask shapes from content.
TEST_F(DrawingTest, ClippingNodeBracketsStencilAndContent)
{
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidCircle(Vec2(0, 0), 100, 0, 50, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(10, 20);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 200), 50, 50);
    clip->addChild(shade);

    const std::vector<DrawCommand> commands = drawn(clip);
    using K = DrawCommand::Kind;
    ASSERT_EQ(kinds(commands), (std::vector<K>{K::ClipBegin, K::Polygon, K::ClipStencilEnd, K::Quad, K::ClipEnd}));
    // The threshold travels with the begin marker and the inversion flag with the marker that ends
    // the stencil, so a reader of the list needs both.
    EXPECT_EQ(commands[0].alphaThreshold, 0.5f);
    EXPECT_TRUE(commands[2].inverted);
    EXPECT_EQ(commands[1].node, stencil);
    EXPECT_EQ(commands[1].transform.apply(Vec2()), Vec2(10, 20)); // the stencil follows the clipping node
    EXPECT_EQ(commands[3].node, shade);
    EXPECT_EQ(commands[3].color, Color4B(0, 0, 0, 200)); // colour layers draw as plain quads

    ClippingNode* empty = ClippingNode::create();
    empty->addChild(Sprite::createWithSpriteFrameName("x.png"));
    // Without a stencil the three markers still appear around the child, with no shapes between
    // the first two.
    EXPECT_EQ(kinds(drawn(empty)), (std::vector<K>{K::ClipBegin, K::ClipStencilEnd, K::Quad, K::ClipEnd}));
    clip->setVisible(false);
    EXPECT_TRUE(drawn(clip).empty());
}

// The stencil is not a child of the clipping node, so being entered and left with the scene does
// not follow from the normal child handling and is checked on its own.
TEST_F(DrawingTest, ClippingNodeRunsItsStencil)
{
    DrawNode* stencil = DrawNode::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    Scene* scene = Scene::create();
    scene->addChild(clip);
    Director::instance().runWithScene(scene);
    EXPECT_TRUE(stencil->isRunning());
    DrawNode* other = DrawNode::create();
    // Swapping while the scene runs must stop the old stencil and start the new one at once.
    // Removing the clipping node afterwards has to stop the stencil it holds now.
    clip->setStencil(other);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(other->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(other->isRunning());
}

TEST_F(DrawingTest, RenderTextureReadsBackPlaceholderPixels)
{
    PlaceholderAssets::instance().addManifestRows("icon.png 8 6\n", "test");
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    // Sprites are placed by their centre here, so half the size as position puts the sprite
    // exactly over the 8 by 6 target, and each pixel should have its colour.
    sprite->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
    RenderTexture* texture = RenderTexture::create(8, 6);
    ASSERT_NE(texture, nullptr);
    texture->beginWithClear(0, 0, 0, 0);
    sprite->visit(texture->getRenderer(), AffineTransform::identity(), true);
    texture->end();

    // The caller owns the returned image and has to release it.
    Image* image = texture->newImage();
    ASSERT_EQ(image->getWidth(), 8);
    ASSERT_EQ(image->getHeight(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(image->pixelAt(x, y), colorForFrameName("icon.png")) << x << "," << y;
    }
    image->release();

    // A sprite half outside covers half; a tint darkens it; clearing starts over.
    sprite->setPosition(0, 3);
    sprite->setColor(Color3B(0, 0, 0));
    texture->beginWithClear(1, 1, 1, 1);
    sprite->visit(texture->getRenderer(), AffineTransform::identity(), true);
    texture->end();
    Image* half = texture->newImage();
    EXPECT_EQ(half->pixelAt(0, 3), Color4B(0, 0, 0, 255));
    EXPECT_EQ(half->pixelAt(7, 3), Color4B(255, 255, 255, 255));
    half->release();

    // The pixels make a texture for a new sprite.
    Image* copy = texture->newImage();
    // Ownership passes along a chain: the texture keeps the image alive, the sprite keeps the
    // texture, and the test gives up its own references as it goes. The pixel check at the end
    // reads through that chain.
    auto* made = new Texture2D();
    ASSERT_TRUE(made->initWithImage(copy));
    copy->release();
    Sprite* fromPixels = Sprite::createWithTexture(made);
    made->release();
    EXPECT_EQ(fromPixels->getContentSize(), Size(8, 6));
    EXPECT_EQ(fromPixels->getTexture()->getImage()->pixelAt(7, 3), Color4B(255, 255, 255, 255));

    // A target without area is refused with null instead of being created empty.
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
}

TEST_F(DrawingTest, SpriteOfReadBackPixelsShowsThosePixels)
{
    // A grey copy: a sprite drawn off screen, its pixels turned grey, a sprite made of them.
    PlaceholderAssets::instance().addManifestRows("badge.png 4 2\n", "test");
    Sprite* badge = Sprite::createWithSpriteFrameName("badge.png");
    badge->setPosition(2, 1);
    RenderTexture* target = RenderTexture::create(4, 2);
    target->render(badge);
    Image* image = target->newImage();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color4B c = image->pixelAt(x, y);
            // The weights add up to 1, so the result stays within a byte for any colour; the
            // fraction is cut off.
            const auto grey = static_cast<uint8_t>(0.1 * c.r + 0.6 * c.g + 0.3 * c.b);
            image->setPixel(x, y, Color4B(grey, grey, grey, c.a));
        }
    }
    // The rest of the picture has one even colour, so without this pixel neither a mirrored nor an
    // upside-down copy could be told from a correct one.
    image->setPixel(0, 0, Color4B(255, 0, 0, 255)); // marks the top-left corner
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    Sprite* grey = Sprite::createWithTexture(texture);
    texture->release();
    ASSERT_NE(grey, nullptr);

    // The texture has no name, yet the sprite is in the draw list with its pixels.
    const std::vector<DrawCommand> commands = drawn(grey);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Quad);
    // The command points to the very image the texture was made from, not to a copy of it.
    EXPECT_EQ(commands[0].image.get(), image);

    grey->setPosition(2, 1);
    RenderTexture* again = RenderTexture::create(4, 2);
    again->render(grey);
    Image* shown = again->newImage();
    // The sprite is drawn at its own size and fills the target, so each pixel must match exactly,
    // without blending between neighbours.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shown->pixelAt(x, y), image->pixelAt(x, y)) << x << "," << y;
    }
    shown->release();

    // In a picture 4 wide, flipping moves column x to 3 - x, so the red pixel goes from column 0
    // to column 3.
    grey->setFlippedX(true);
    again->clear(0, 0, 0, 0);
    again->render(grey);
    Image* mirrored = again->newImage();
    EXPECT_EQ(mirrored->pixelAt(3, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(mirrored->pixelAt(0, 0), image->pixelAt(3, 0));
    mirrored->release();

    // The commands keep the pixels after the sprite and its texture are gone.
    Renderer kept;
    // Collects the commands while the sprite is alive. The next two lines drop the test's
    // reference to the image and empty the release pool, so grey must not be used after them.
    grey->visit(kept, AffineTransform::identity(), true);
    image->release();
    ReleasePool::shared().clear();
    Image picture;
    picture.initWithColor(4, 2, Color4B(0, 0, 0, 0));
    rasterizeDrawList(kept.commands(), picture, RasterOptions{});
    // The red pixel is still on the right, so the recorded commands carry the flip as well as the
    // pixels.
    EXPECT_EQ(picture.pixelAt(3, 0), Color4B(255, 0, 0, 255));
}

TEST_F(DrawingTest, RenderTextureRestoresTheWorldTransformOfASceneNode)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    parent->addChild(sprite);
    RenderTexture* texture = RenderTexture::create(64, 64);
    texture->render(sprite);
    Renderer renderer;
    // The false tells the visit that no parent transform has changed, so a world transform left
    // over from the off-screen drawing would show up here instead of being recomputed.
    parent->visit(renderer, AffineTransform::identity(), false);
    ASSERT_EQ(renderer.commands().size(), 1u);
    // The point (32, 32) of the sprite must land on the parent's position of (100, 100), as if the
    // sprite had never been drawn elsewhere.
    EXPECT_EQ(renderer.commands()[0].transform.apply(Vec2(32, 32)), Vec2(100, 100));
}

TEST_F(DrawingTest, SpriteBatchNodeIsAPlainParent)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("zombie_items.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTextureName(), "zombie_items.png");
    batch->addChild(Sprite::createWithSpriteFrameName("a.png"));
    batch->addChild(Sprite::createWithSpriteFrameName("b.png"), -1);
    // Two children give two commands, so the batch adds none of its own. The child added second
    // has order -1 and is drawn first.
    const std::vector<DrawCommand> commands = drawn(batch);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].name, "b.png");
}

TEST_F(DrawingTest, LastFrameIsWrittenAtTheWindowsPixelSize)
{
    GLView* view = Director::instance().getOpenGLView();
    view->setFrameSize(200, 100);
    // Fixing the height gives a scale of 100 / 50 = 2, so the design area of 100 by 50 points
    // fills the window of 200 by 100 pixels.
    view->setDesignResolutionSize(100, 50, ResolutionPolicy::FIXED_HEIGHT); // two pixels per point
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 10, 50));
    PlaceholderAssets::instance().addManifestRows("flag.png 20 10\n", "test");
    Sprite* flag = Sprite::createWithSpriteFrameName("flag.png");
    flag->setPosition(50, 25);
    scene->addChild(flag);
    Director::instance().runWithScene(scene);
    // A frame has to be drawn first, since the function under test writes the last one.
    Director::instance().stepFrames(1);

    const std::string path = (folder / "frame.png").string();
    ASSERT_TRUE(writeLastFramePng(path));
    Image image;
    bool found = false;
    const std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(path, &found);
    ASSERT_TRUE(found);
    ASSERT_TRUE(image.initWithImageData(bytes));
    EXPECT_EQ(image.getWidth(), 200);
    EXPECT_EQ(image.getHeight(), 100);
    // The layer is 10 points wide and covers the pixel columns 0 to 19, which leaves column 25
    // uncovered. The flag of 20 by 10 points is centred on (50, 25), which is pixel (100, 50).
    EXPECT_EQ(image.pixelAt(5, 50), Color4B(0, 0, 255, 255));    // the layer, 20 pixels wide
    EXPECT_EQ(image.pixelAt(25, 50), Color4B(0, 0, 0, 255)) << "uncovered, the screen shows its cleared black";
    EXPECT_EQ(image.pixelAt(100, 50), colorForFrameName("flag.png")); // the sprite's middle
}

} // namespace
} // namespace engine
