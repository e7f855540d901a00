#include "engine/render/AtlasFormat.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include "tests/engine/render/RenderTestSupport.h"

#include <climits>
#include <set>
#include <string>

namespace engine {
namespace {

// Adds the XML header and the plist element, so that a case holds just the dictionary it is about.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// One untrimmed upright frame and one that is trimmed and turned. The second rectangle is written
// with spaces between its parts, so loading it also covers the looser spelling.
const std::string kAtlas = plist(R"(<dict>
  <key>frames</key>
  <dict>
    <key>plain.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{30,40}</string>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>frame</key><string>{ {40, 4}, {20, 10} }</string>
      <key>offset</key><string>{3,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{28,14}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict>)");

// The same kind of data under the key names of format 3, with an alias and without a texture name
// in the metadata.
const std::string kFormat3 = plist(R"(<dict>
  <key>frames</key>
  <dict>
    <key>three.png</key>
    <dict>
      <key>aliases</key><array><string>three_alias.png</string></array>
      <key>spriteOffset</key><string>{1,2}</string>
      <key>spriteSize</key><string>{12,14}</string>
      <key>spriteSourceSize</key><string>{16,18}</string>
      <key>textureRect</key><string>{{5,6},{12,14}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict>)");

using SpriteFrameCacheTest = test::RenderTest;

TEST(AtlasGeometry, ReadsPointsAndRectanglesStrictly)
{
    EXPECT_EQ(parsePlistPoint("{3,-4.5}"), Vec2(3, -4.5f));
    // Spaces between the tokens are allowed; missing, extra or non-numeric parts are not.
    EXPECT_EQ(parsePlistRect(" { { 1 , 2 } , { 3 , 4 } } "), Rect(1, 2, 3, 4));
    for (const char* bad : {"", "{1}", "{1,2,3}", "1,2", "{1,2", "{a,2}", "{1,2}x", "{{1,2},{3}}", "{nan,1}"})
        EXPECT_FALSE(parsePlistPoint(bad) && parsePlistRect(bad)) << bad;
    // Neither parser accepts the other's shape: a point is no rectangle and a rectangle is no
    // point.
    EXPECT_FALSE(parsePlistRect("{1,2}"));
    EXPECT_FALSE(parsePlistPoint("{{1,2},{3,4}}"));
}

TEST_F(SpriteFrameCacheTest, LoadsPlainAndRotatedTrimmedFrames)
{
    writeAsset("sheet.plist", kAtlas);
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));

    SpriteFrame* plain = cache.getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(2, 4, 30, 40));
    EXPECT_FALSE(plain->isRotated());
    // The texture name comes from the metadata, not from the name of the description.
    EXPECT_EQ(plain->getTextureName(), "sheet.png");
    EXPECT_EQ(plain->getName(), "plain.png");
    EXPECT_FALSE(plain->isPlaceholder());

    SpriteFrame* turned = cache.getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The rectangle keeps the picture's own width and height although the atlas stores it turned.
    EXPECT_EQ(turned->getRect(), Rect(40, 4, 20, 10));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Vec2(3, -1));
    // The source size is larger than the 20 x 10 rectangle because the transparent margin was
    // trimmed; the offset records where the trimmed part belongs.
    EXPECT_EQ(turned->getOriginalSize(), Size(28, 14));

    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), plain); // the same frame each time
    // The clone is another object, so this compares what the frames show and not their addresses.
    EXPECT_TRUE(plain->showsSamePicture(*plain->clone()));
    EXPECT_FALSE(plain->showsSamePicture(*turned));
}

TEST_F(SpriteFrameCacheTest, ReadsFormatThreeWithAliases)
{
    writeAsset("three.plist", kFormat3);
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("three.plist"));
    SpriteFrame* frame = cache.getSpriteFrameByName("three.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(5, 6, 12, 14));
    EXPECT_TRUE(frame->isRotated());
    EXPECT_EQ(frame->getOffset(), Vec2(1, 2));
    EXPECT_EQ(frame->getOriginalSize(), Size(16, 18));
    EXPECT_EQ(frame->getTextureName(), "three.png"); // no texture named: the description's own name
    SpriteFrame* alias = cache.getSpriteFrameByName("three_alias.png");
    ASSERT_NE(alias, nullptr);
    // With placeholder mode on, a pointer that is not null proves little, since an unknown name
    // gets one too. Showing the same picture proves that the alias leads to the real frame.
    EXPECT_TRUE(alias->showsSamePicture(*frame));
}

TEST_F(SpriteFrameCacheTest, MalformedAtlasesLogAndLoadNothing)
{
    // A correct entry placed beside the broken ones. It must not appear in the cache either: an
    // atlas loads as a whole or not at all.
    const std::string frame = "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
                              "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{1,1}</string></dict>";
    const std::string cases[] = {
        plist("<dict><key>metadata</key><dict/></dict>"),                                     // no frames
        plist("<dict><key>frames</key><array/></dict>"),                                      // frames not a dict
        plist("<dict><key>frames</key><dict>" + frame +
              "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{1}}</string>"
              "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{1,1}</string></dict>"
              "</dict></dict>"),                                                              // one bad rectangle
        plist("<dict><key>frames</key><dict>" + frame +
              "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
              "<key>rotated</key><string>yes</string>"
              "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{1,1}</string></dict>"
              "</dict></dict>"),                                                              // rotated not a bool
        plist("<dict><key>frames</key><dict>" + frame + "<key>bad.png</key><string>x</string></dict></dict>"),
        plist("<dict><key>frames</key><dict>" + frame +
              "</dict><key>metadata</key><dict><key>format</key><integer>7</integer></dict></dict>"),
        "<plist><dict><key>frames</key>",                                                     // cut short
        "not xml at all",
    };
    int n = 0;
    for (const std::string& text : cases) {
        const std::string name = "bad" + std::to_string(n++) + ".plist";
        writeAsset(name, text);
        // Starts a new capture for each file, so a failed load has to log exactly one line with
        // the file's name, however many entries it holds.
        test::LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(name)) << text;
        EXPECT_EQ(log.count(name), 1u) << text;
        EXPECT_FALSE(SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(name));
        // Asks hasSpriteFrame because getSpriteFrameByName would answer with a placeholder here
        // and hide the difference.
        EXPECT_FALSE(SpriteFrameCache::instance().hasSpriteFrame("ok.png")) << text;
    }
    test::LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("missing.plist"));
    EXPECT_EQ(log.count("atlas missing.plist: not found"), 1u);
}

TEST_F(SpriteFrameCacheTest, RemovingAFileRemovesOnlyItsOwnFrames)
{
    writeAsset("sheet.plist", kAtlas);
    writeAsset("three.plist", kFormat3);
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // Without this the lookups of removed frames below would return placeholders instead of null.
    PlaceholderAssets::instance().setEnabled(false);
    cache.addSpriteFramesWithFile("sheet.plist");
    cache.addSpriteFramesWithFile("three.plist");
    SpriteFrame* held = cache.getSpriteFrameByName("plain.png");
    // Our own reference, taken before the file's frames are removed, so that the frame can still
    // be read afterwards.
    held->retain();
    // A frame another file replaced stays when the first file goes.
    cache.addSpriteFrame(SpriteFrame::create("other.png", Rect(0, 0, 5, 5)), "turned.png");

    cache.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
    // The name turned.png now belongs to a frame that did not come from the sheet, so removing the
    // sheet's frames by name alone would wrongly take it too.
    EXPECT_NE(cache.getSpriteFrameByName("turned.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("three.png"), nullptr);
    EXPECT_EQ(held->getRect(), Rect(2, 4, 30, 40)); // a holder keeps its frame alive
    held->release();

    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist")); // loads again
    EXPECT_NE(cache.getSpriteFrameByName("plain.png"), nullptr);
    cache.removeSpriteFrameByName("plain.png");
    // Taking out one frame by name is enough for the whole file to count as not loaded, even
    // though turned.png is still there.
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(SpriteFrameCacheTest, PurgeDropsOnlyFramesNothingHolds)
{
    writeAsset("sheet.plist", kAtlas);
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* held = cache.getSpriteFrameByName("plain.png");
    held->retain();
    // Newly created frames are still referenced by the release pool. Unless it is emptied first,
    // the purge would take them for held and turned.png would stay.
    ReleasePool::shared().clear(); // as at the end of the loading frame
    Director::instance().purgeCachedData();
    EXPECT_TRUE(cache.hasSpriteFrame("plain.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("turned.png"));
    // Given back only after the checks, because this reference is what kept plain.png through the
    // purge.
    held->release();
}

TEST_F(SpriteFrameCacheTest, PlaceholderModeSuppliesMissingFramesOnce)
{
    writeAsset("sizes.txt", "# name width height\nbig_button.png 120 48\nbroken row\nneg.png -1 4\n");
    // The capture must exist before the rows are read, since the complaints about bad rows are
    // logged then.
    test::LogCapture log;
    PlaceholderAssets& placeholders = PlaceholderAssets::instance();
    // Returns the number of rows taken over: the comment is skipped, the row without numbers and
    // the one with a negative width are refused, and one is left.
    EXPECT_EQ(placeholders.addManifestRows("# name width height\nbig_button.png 120 48\nbroken row\nneg.png -1 4\n",
                                           "sizes.txt"),
              1);
    // Rows are counted from 1 with the comment line included, so the broken row is number 3 and
    // the negative one number 4.
    EXPECT_EQ(log.count("sizes.txt:3"), 1u);
    EXPECT_EQ(log.count("sizes.txt:4"), 1u);

    SpriteFrameCache& cache = SpriteFrameCache::instance();
    SpriteFrame* listed = cache.getSpriteFrameByName("big_button.png");
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->isPlaceholder());
    EXPECT_EQ(listed->getOriginalSize(), Size(120, 48));
    // The second lookup returns the frame made by the first, which is also why the log below has
    // one line for two lookups.
    EXPECT_EQ(cache.getSpriteFrameByName("big_button.png"), listed);
    EXPECT_EQ(log.count("placeholder frame big_button.png"), 1u); // logged once per name

    SpriteFrame* unlisted = cache.getSpriteFrameByName("unknown.png");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(unlisted->getOriginalSize(), PlaceholderAssets::kDefaultSize);
    EXPECT_FALSE(cache.hasSpriteFrame("unknown.png"));

    placeholders.setEnabled(false);
    // Switching the mode off also hides a placeholder that was handed out earlier, not just names
    // that were never asked for.
    EXPECT_EQ(cache.getSpriteFrameByName("unknown.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("never_seen.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, PlaceholderFramesNeverShareARectangle)
{
    // Code that asks "does the sprite show this frame already?" by comparing rectangles must see them differ.
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    std::set<std::pair<float, float>> origins;
    std::vector<Rect> first;
    for (int tier = 0; tier < 300; ++tier) {
        const SpriteFrame* frame = cache.getSpriteFrameByName("kiosk_tier_" + std::to_string(tier) + ".png");
        ASSERT_NE(frame, nullptr);
        // The size is the same for each of these names, so their rectangles can differ only in the
        // origin, which is what the set below collects.
        EXPECT_EQ(frame->getRect().size, PlaceholderAssets::kDefaultSize);
        EXPECT_EQ(frame->getOriginalSize(), PlaceholderAssets::kDefaultSize);
        origins.insert({frame->getRect().origin.x, frame->getRect().origin.y});
        first.push_back(frame->getRect());
    }
    // A set drops duplicates, so 300 entries mean that no two of the 300 names share an origin.
    EXPECT_EQ(origins.size(), 300u);

    // The place is the name's own: the same on a later run, whatever was looked up before.
    cache.removeSpriteFrames();
    // In the loop this name was the eighth to be looked up; now it is the first after clearing. An
    // origin handed out by a running counter would differ here.
    EXPECT_EQ(cache.getSpriteFrameByName("kiosk_tier_7.png")->getRect(), first[7]);
}

TEST_F(SpriteFrameCacheTest, ProjectManifestIsReadFromTheSearchPaths)
{
    // The scratch folder is searched before the project's own assets, so this manifest is the one
    // found. No call loads it: asking for a size is enough, so the file is written first.
    writeAsset(PlaceholderAssets::kManifestFile, "from_manifest.png 10 20\n");
    EXPECT_EQ(PlaceholderAssets::instance().sizeFor("from_manifest.png"), Size(10, 20));
    EXPECT_TRUE(PlaceholderAssets::instance().isListed("from_manifest.png"));
}

TEST_F(SpriteFrameCacheTest, TextureCacheReadsPngSizesAndSuppliesPlaceholders)
{
    Image image;
    image.initWithColor(6, 3, Color4B(1, 2, 3, 255));
    // Writes a real PNG of 6 x 3 pixels; the unequal sides would show up a swapped width and
    // height.
    ASSERT_TRUE(image.saveToFile((folder / "real.png").string()));
    TextureCache& textures = TextureCache::instance();
    Texture2D* real = textures.addImage("real.png");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->getPixelsWide(), 6);
    EXPECT_EQ(real->getPixelsHigh(), 3);
    EXPECT_FALSE(real->isPlaceholder());
    EXPECT_EQ(textures.addImage("real.png"), real);
    EXPECT_EQ(textures.getTextureForKey("real.png"), real);

    PlaceholderAssets::instance().addManifestRows("pic.jpg 30 20\n", "test");
    Texture2D* made = textures.addImage("pic.jpg");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isPlaceholder());
    EXPECT_EQ(made->getContentSize(), Size(30, 20));

    // The placeholder has to leave the cache first, or the later request with the mode off could
    // be answered from there.
    textures.removeTextureForKey("pic.jpg");
    EXPECT_EQ(textures.getTextureForKey("pic.jpg"), nullptr);
    PlaceholderAssets::instance().setEnabled(false);
    test::LogCapture log;
    EXPECT_EQ(textures.addImage("pic.jpg"), nullptr);
    EXPECT_EQ(log.count("image not found: pic.jpg"), 1u);
    // This file exists but cannot be decoded, which is reported differently from a file that is
    // not found.
    writeAsset("fake.png", "not a png");
    EXPECT_EQ(textures.addImage("fake.png"), nullptr);
    EXPECT_EQ(log.count("unreadable image: fake.png"), 1u);

    real->retain();
    textures.removeUnusedTextures(); // real is held, so it stays
    EXPECT_EQ(textures.getTextureForKey("real.png"), real);
    // From here on the cache is the sole holder, so the next sweep drops the texture and the count
    // falls to 0.
    real->release();
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.count(), 0u);
}

// A kept answer is only as good as the cache's: every change to a name, and the placeholder mode, shows at once.
TEST_F(SpriteFrameCacheTest, NumberedFramesAnswerAsTheCacheDoes)
{
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    PlaceholderAssets& placeholders = PlaceholderAssets::instance();
    placeholders.setEnabled(false);
    cache.addSpriteFrame(SpriteFrame::create("marks.png", Rect(0, 0, 8, 8)), "mark_0.png");
    cache.addSpriteFrame(SpriteFrame::create("marks.png", Rect(8, 0, 8, 8)), "mark_1.png");
    // Covers the numbers 0 to 2, of which mark_2.png does not exist yet. Its null answer is asked
    // for before the frame is added, to show that a remembered miss is not kept either.
    NumberedSpriteFrames marks("mark_%d.png", 0, 2);
    // Compares pointers with a direct lookup; two null answers agree as well.
    const auto agrees = [&](int number) {
        return marks.frame(number) == cache.getSpriteFrameByName("mark_" + std::to_string(number) + ".png");
    };

    ASSERT_NE(marks.frame(0), nullptr);
    EXPECT_EQ(marks.frame(1)->getRect(), Rect(8, 0, 8, 8));
    EXPECT_EQ(marks.frame(2), nullptr);
    // The smallest and largest int check that the range test itself holds at the limits, besides
    // the numbers next to the range.
    for (int number : {-1, 3, INT_MIN, INT_MAX}) // outside the range: asked every time
        EXPECT_EQ(marks.frame(number), nullptr) << number;

    // Each change on its own, asked after it.
    cache.addSpriteFrame(SpriteFrame::create("marks.png", Rect(16, 0, 8, 8)), "mark_0.png"); // replaced
    // The name is the same but the frame behind it is new: an answer kept from before would still
    // show x 0.
    EXPECT_EQ(marks.frame(0)->getRect(), Rect(16, 0, 8, 8));
    cache.addSpriteFrame(SpriteFrame::create("marks.png", Rect(24, 0, 8, 8)), "mark_2.png"); // added
    ASSERT_NE(marks.frame(2), nullptr);
    EXPECT_EQ(marks.frame(2)->getRect(), Rect(24, 0, 8, 8));
    cache.removeSpriteFrameByName("mark_1.png");
    EXPECT_EQ(marks.frame(1), nullptr);

    // No frame changes here, only the mode, yet the null just given for number 1 must turn into a
    // placeholder.
    placeholders.setEnabled(true);
    ASSERT_NE(marks.frame(1), nullptr);
    EXPECT_TRUE(marks.frame(1)->isPlaceholder());
    EXPECT_TRUE(agrees(1));
    // Number 7 lies outside the range and has no frame, so the answer is the cache's own
    // placeholder for that name.
    EXPECT_TRUE(agrees(7));

    // After clearing, the kept pointers would lead to frames the cache no longer has; the numbers
    // must now give the same placeholders as a direct lookup.
    cache.removeSpriteFrames();
    for (int number : {0, 1, 2})
        EXPECT_TRUE(agrees(number)) << number;
    // With no frames in the cache and the mode off, nothing is left to answer with, so
    // placeholders handed out a moment ago must not linger.
    placeholders.setEnabled(false);
    for (int number : {0, 1, 2})
        EXPECT_EQ(marks.frame(number), nullptr) << number;
}

} // namespace
} // namespace engine
