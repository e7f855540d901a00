/*
 * Checks how sprites pick their picture, size and name, and what they hand to the renderer. The
 * fixture registers a two-frame atlas, and most checks either query a sprite directly or pass it
 * to drawn(), which visits it with a local renderer and returns the resulting commands. Sprites
 * get their frames from the shared SpriteFrameCache and their textures from TextureCache, while
 * PlaceholderAssets decides whether missing pictures are replaced or reported. Several tests
 * switch that mode off or empty the texture cache partway through, so the order of statements
 * inside a test matters. The last tests drive Animate by hand and through the director.
 */
#include "engine/render/Animation.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderState.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Two frames that differ in every way the tests need: plain.png is untrimmed and upright, while
// trimmed.png is a 20x10 rectangle cut from a 28x14 picture, moved by (3,-1) and stored rotated.
// Changing any of these numbers changes the expected offsets, sizes and quad names below. SetUp
// writes the plist but no sheet.png, so the atlas starts without its picture.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{30,40}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{30,40}</string></dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{40,0},{20,10}}</string><key>offset</key><string>{3,-1}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{28,14}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)";

class SpriteTest : public test::RenderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the atlas is written as an asset of the test
        // and then loaded by the same file name.
        RenderTest::SetUp();
        writeAsset("sheet.plist", kAtlas);
        // A fatal failure here makes gtest skip the test body, so no test goes on to use sprites
        // without the atlas.
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    }

    /// The commands one visit of the node adds.
    static std::vector<DrawCommand> drawn(Node* node)
    {
        // The renderer dies with this call, so the commands are returned by value. No director
        // frame runs, so the release pool is not drained here and autoreleased sprites stay usable
        // between calls without being retained.
        Renderer renderer;
        node->visit(renderer, AffineTransform::identity(), true);
        return renderer.commands();
    }
};

// The offset is half the space trimmed away plus the atlas offset: ((28-20)/2 + 3, (14-10)/2 - 1)
// = (7, 1). Content size and anchor work on the untrimmed 28x14, whereas the quad has the trimmed
// 20x10.
TEST_F(SpriteTest, FrameSpriteTakesTheUntrimmedSizeAndDrawsTheTrimmedRectangle)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(28, 14));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTextureRect(), Rect(40, 0, 20, 10));
    // Centred in the untrimmed picture, then moved by the offset.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(7, 1));

    // Half of 28x14 is (14, 7), so a sprite placed at (100, 50) has its lower corner at (86, 43).
    // The offset stays in the command's origin and is not folded into the transform.
    sprite->setPosition(100, 50);
    const std::vector<DrawCommand> commands = drawn(sprite);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(commands[0].name, "trimmed.png");
    EXPECT_EQ(commands[0].origin, Vec2(7, 1));
    EXPECT_EQ(commands[0].size, Size(20, 10));
    EXPECT_EQ(commands[0].transform.apply(Vec2()), Vec2(86, 43)); // the anchor sits at the position
    EXPECT_EQ(commands[0].node, sprite);

    // A flip mirrors the atlas offset but not the centring: x goes from 4 + 3 to 4 - 3 = 1, then y
    // from 2 - 1 to 2 + 1 = 3. The x flip is still set when y is checked.
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 1));
    EXPECT_TRUE(sprite->isFlippedX());
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 3));
}

TEST_F(SpriteTest, SetFrameByNameAndDisplayedFrame)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    SpriteFrame* trimmed = SpriteFrameCache::instance().getSpriteFrameByName("trimmed.png");
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getSpriteFrame(), trimmed);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    // The clone is a different object, so the match has to rest on what the frame describes and
    // not on its address.
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed->clone()));
    EXPECT_EQ(sprite->getContentSize(), Size(28, 14));

    // With placeholders off, an unknown name becomes an error that can be seen: the setter logs it
    // and keeps the former frame, and the factories return null.
    PlaceholderAssets::instance().setEnabled(false);
    test::LogCapture log;
    sprite->setSpriteFrame("missing.png");
    // Counted before the factory calls below, which look up missing names as well and could add to
    // the log.
    EXPECT_EQ(log.count("sprite frame not found: missing.png"), 1u);
    EXPECT_EQ(sprite->getSpriteFrame(), trimmed);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing_picture.png"), nullptr);
}

// The quad's name follows the rectangle. If a frame of the sheet has the same rectangle and
// rotation, its name is used; otherwise the name is the texture key followed by the rectangle.
TEST_F(SpriteTest, TextureRectChangesRenameTheQuad)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    SpriteFrame* plain = sprite->getSpriteFrame();
    struct Case {
        Rect rect;
        bool rotated;
        const char* name;
    };
    // The cases run in order on one sprite, so each starts from the rectangle the previous one
    // left. The first two differ in rotation alone, which shows that rotation is part of the
    // match. The last one has a fraction, which must survive in the name as 2.5 while whole
    // numbers are written without decimals.
    const Case cases[] = {
        {Rect(40, 0, 20, 10), true, "trimmed.png"},                  // another frame's rectangle
        {Rect(40, 0, 20, 10), false, "sheet.png{{40,0},{20,10}}"},   // no frame stores it unrotated
        {Rect(0, 0, 30, 40), false, "plain.png"},                    // back to the frame set
        {Rect(2.5f, 0, 8, 4), false, "sheet.png{{2.5,0},{8,4}}"},
    };
    for (const Case& c : cases) {
        // The untrimmed size passed equals the rectangle's size, so no trimming enters into the
        // drawn size checked below.
        sprite->setTextureRect(c.rect, c.rotated, c.rect.size);
        EXPECT_EQ(sprite->getDrawName(), c.name);
        const std::vector<DrawCommand> commands = drawn(sprite);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].name, c.name);
        EXPECT_EQ(commands[0].size, c.rect.size);
    }
    EXPECT_FALSE(sprite->isFrameDisplayed(plain));
    EXPECT_EQ(sprite->getTexture()->getKey(), "sheet.png"); // the frame set still gives the texture

    // Setting the frame again shows it again, rectangle and name.
    sprite->setSpriteFrame(plain);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 40));
    EXPECT_EQ(sprite->getDrawName(), "plain.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(plain));

    // A texture sprite keeps its texture's name until the rectangle moves; an empty sprite stays unnamed.
    Sprite* copy = Sprite::createWithTexture(sprite->getTexture(), Rect(0, 0, 30, 40));
    // This rectangle is the one the sprite already has. It also equals that of plain.png, yet the
    // name stays sheet.png, because a call that changes nothing does not trigger the lookup by
    // rectangle.
    copy->setTextureRect(Rect(0, 0, 30, 40));
    EXPECT_EQ(copy->getDrawName(), "sheet.png");
    copy->setTextureRect(Rect(40, 0, 20, 10), true, Size(28, 14));
    EXPECT_EQ(copy->getDrawName(), "trimmed.png");
    Sprite* empty = Sprite::create();
    // A rectangle without a texture or frame gives nothing to draw, even though its size is not
    // zero.
    empty->setTextureRect(Rect(0, 0, 10, 10));
    EXPECT_TRUE(drawn(empty).empty());
}

TEST_F(SpriteTest, FramesOfPixelTexturesShowTheirPixels)
{
    // The test owns this reference until the release below; after that the picture is reached
    // through the texture cache under its key.
    Image* pixels = new Image();
    pixels->initWithColor(4, 2, Color4B(10, 20, 30, 255));
    TextureCache::instance().addImage(pixels, "made_of_pixels");
    pixels->release();
    // The picture is 4x2, so this frame covers its right half. A rectangle not starting at zero
    // shows that the frame's own part is passed on and not the whole picture.
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create("made_of_pixels", Rect(2, 0, 2, 2)), "pixel_frame.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("pixel_frame.png");
    ASSERT_NE(sprite, nullptr);
    const std::vector<DrawCommand> commands = drawn(sprite);
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_TRUE(commands[0].image);
    EXPECT_EQ(commands[0].rect, Rect(2, 0, 2, 2)) << "the frame's part of the picture";
    EXPECT_EQ(commands[0].name, "pixel_frame.png");
    // A frame of an atlas whose picture was never decoded still draws as its named box.
    EXPECT_FALSE(drawn(Sprite::createWithSpriteFrameName("plain.png"))[0].image);
}

TEST_F(SpriteTest, FileAndTextureSpritesUseTheTextureSize)
{
    // The row gives a name, a width and a height, so the sprite can take a 320x200 size although
    // no such picture is written by this test.
    PlaceholderAssets::instance().addManifestRows("bg.jpg 320 200\n", "test");
    Sprite* whole = Sprite::create("bg.jpg");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(320, 200));
    EXPECT_EQ(whole->getDrawName(), "bg.jpg");
    EXPECT_EQ(whole->getSpriteFrame(), nullptr);
    EXPECT_EQ(whole->getTexture(), TextureCache::instance().getTextureForKey("bg.jpg"));

    Sprite* part = Sprite::create("bg.jpg", Rect(10, 10, 50, 20));
    EXPECT_EQ(part->getContentSize(), Size(50, 20));
    Sprite* turned = Sprite::createWithTexture(whole->getTexture(), Rect(0, 0, 8, 4), true);
    EXPECT_TRUE(turned->isTextureRectRotated());
    // A null texture gives no sprite at all, unlike create() without arguments, which returns an
    // empty one.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, FrameSpritesLendTheirTextureToNewSprites)
{
    // Copies made from another sprite's texture and rectangle need the atlas texture of a frame sprite.
    Sprite* item = Sprite::createWithSpriteFrameName("plain.png");
    Texture2D* sheet = item->getTexture();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getKey(), "sheet.png");
    EXPECT_EQ(TextureCache::instance().getTextureForKey("sheet.png"), sheet);
    // Made from the texture and not from the frame, so the copy is named after the sheet even
    // though its rectangle is that of plain.png.
    Sprite* copy = Sprite::createWithTexture(sheet, item->getTextureRect());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(30, 40));
    EXPECT_EQ(copy->getDrawName(), "sheet.png");

    // Dropping the texture, as leaving a scene does, leaves the frame able to give it again.
    TextureCache::instance().removeTextureForKey("sheet.png");
    EXPECT_EQ(TextureCache::instance().getTextureForKey("sheet.png"), nullptr);
    // The frame sprite finds its texture again after the cache has dropped it, while the copy goes
    // on returning the very texture it was made with.
    EXPECT_NE(item->getTexture(), nullptr);
    EXPECT_EQ(copy->getTexture(), sheet);

    // A picture that exists gives its own size; a placeholder frame's texture has the frame's size.
    TextureCache::instance().removeAllTextures();
    Image picture;
    ASSERT_TRUE(picture.initWithColor(100, 50, Color4B(1, 2, 3, 255)));
    ASSERT_TRUE(picture.saveToFile((folder / "sheet.png").string()));
    EXPECT_EQ(item->getTexture()->getPixelsWide(), 100);
    EXPECT_FALSE(item->getTexture()->isPlaceholder());
    PlaceholderAssets::instance().addManifestRows("loose.png 12 8\n", "test");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("loose.png")->getTexture()->getContentSize(), Size(12, 8));

    // Without the placeholder mode a missing picture gives no texture.
    TextureCache::instance().removeAllTextures();
    std::filesystem::remove(folder / "sheet.png");
    PlaceholderAssets::instance().setEnabled(false);
    test::LogCapture log;
    EXPECT_EQ(item->getTexture(), nullptr);
    EXPECT_EQ(log.count("image not found: sheet.png"), 1u);
    EXPECT_EQ(Sprite::create()->getTexture(), nullptr);
}

TEST_F(SpriteTest, EmptyAndHiddenSpritesDrawNothing)
{
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(empty).empty());

    Sprite* hidden = Sprite::createWithSpriteFrameName("plain.png");
    hidden->setVisible(false);
    EXPECT_TRUE(drawn(hidden).empty());
}

TEST_F(SpriteTest, DrawListFollowsZOrderAndCarriesDisplayedColour)
{
    Sprite* parent = Sprite::createWithSpriteFrameName("plain.png");
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    Sprite* behind = Sprite::createWithSpriteFrameName("trimmed.png");
    Sprite* front = Sprite::createWithSpriteFrameName("trimmed.png");
    // The global order is expected to be copied into the command. The draw list checked here
    // follows the local order: child at -1, then the parent, then child at 1. The children are
    // added in the opposite order, so insertion order cannot produce the expected result.
    front->setGlobalZOrder(2);
    parent->addChild(front, 1);
    parent->addChild(behind, -1);

    const std::vector<DrawCommand> commands = drawn(parent);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].node, behind);
    EXPECT_EQ(commands[1].node, parent);
    EXPECT_EQ(commands[2].node, front);
    EXPECT_EQ(commands[2].globalZOrder, 2.0f);
    // The children keep their own white and full opacity, so the parent's values show through
    // unchanged: alpha 255 * 128 / 255 = 128 and green 255 * 0 / 255 = 0.
    EXPECT_EQ(commands[1].color, Color4B(255, 0, 0, 128));
    EXPECT_EQ(commands[0].color.a, 128);
    EXPECT_EQ(commands[0].color.g, 0);
}

TEST_F(SpriteTest, BlendAndShaderStateAreRecorded)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::alphaPremultiplied());
    sprite->setBlendFunc(BlendFunc::additive());
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::additive());

    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorNoMvpVertex, "void main(){}");
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformVec4("tintColor", {0.1f, 0.1f, 0.7f, 0.0f});
    sprite->setGLProgramState(state);
    EXPECT_EQ(sprite->getGLProgramState(), state);
    // The value is stored and read back without arithmetic, so an exact float comparison holds. A
    // uniform that was never set reads as empty, not as zeros.
    EXPECT_EQ(state->getUniformVec4("tintColor")->at(2), 0.7f);
    EXPECT_FALSE(state->getUniformVec4("other"));
    EXPECT_EQ(GLProgram::createWithByteArrays("", "x"), nullptr);
}

TEST_F(SpriteTest, AnimateShowsEachFrameAtItsShareOfTheUnits)
{
    // The atlas defines none of the three names below. The cache has to give a distinct frame for
    // each, because the steps compare frame pointers.
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    SpriteFrame* c = cache.getSpriteFrameByName("c.png");
    // Units 1, 2, 1 at 0.1 s: a from 0, b from 0.1, c from 0.3; a loop lasts 0.4 s.
    Animation* animation = Animation::create(
        {AnimationFrame::create(a, 1), AnimationFrame::create(b, 2), AnimationFrame::create(c, 1)}, 0.1f, 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);

    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    animate->startWithTarget(sprite);
    struct Step {
        float dt;
        SpriteFrame* shown;
    };
    // Running totals are 0, 0.05, 0.15, 0.25, 0.35, 0.45, 0.65, 0.75 and 0.8 s. Apart from the
    // first and last they keep clear of the changes at 0.1, 0.3 and 0.4 s, so rounding cannot tip
    // a step into the neighbouring frame. The last total is the exact end, which must hold the
    // final frame and not wrap round to the first.
    const Step steps[] = {{0.0f, a}, {0.05f, a}, {0.1f, b}, {0.1f, b}, {0.1f, c}, {0.1f, a} /* second loop */,
                          {0.2f, b}, {0.1f, c}, {0.05f, c}};
    int n = 0;
    for (const Step& step : steps) {
        animate->step(step.dt);
        EXPECT_EQ(sprite->getSpriteFrame(), step.shown) << "step " << n++;
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(sprite->getSpriteFrame(), c); // not restoring: the last frame stays
}

TEST_F(SpriteTest, AnimateRestoresTheOriginalFrameWhenAsked)
{
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // Each frame lasts 0.05 s, so the action ends after 0.1 s. The first check below falls in the
    // second frame's share, the next one well after the end.
    Animation* animation =
        Animation::createWithSpriteFrames({cache.getSpriteFrameByName("a.png"), cache.getSpriteFrameByName("b.png")}, 0.05f);
    animation->setRestoreOriginalFrame(true);
    animation->retain(); // used again after the frames below drain the release pool
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    SpriteFrame* original = sprite->getSpriteFrame();
    scene->addChild(sprite);
    Director::instance().runWithScene(scene);
    sprite->runAction(Animate::create(animation));
    Director::instance().stepFrames(3);
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "b.png");
    Director::instance().stepFrames(10);
    EXPECT_EQ(sprite->getSpriteFrame(), original);
    // The finished action has been removed by the director's frames, with no explicit stop in the
    // test.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // Reversed and cloned animations keep the frames and the flag.
    Animate* back = Animate::create(animation)->reverse();
    EXPECT_EQ(back->getAnimation()->getFrames().front()->getSpriteFrame()->getName(), "b.png");
    EXPECT_TRUE(back->clone()->getAnimation()->getRestoreOriginalFrame());

    // A target that is not a sprite is left alone.
    test::LogCapture log;
    Node* plain = Node::create();
    Animate* onNode = Animate::create(animation);
    // Starting and stepping together must give one message, so a wrong target does not fill the
    // log on every step.
    onNode->startWithTarget(plain);
    onNode->step(0.1f);
    EXPECT_EQ(log.count("animate needs a sprite target"), 1u);
    // Balances the retain() above, once the last Animate built from this animation is no longer
    // needed.
    animation->release();
}

} // namespace
} // namespace engine
