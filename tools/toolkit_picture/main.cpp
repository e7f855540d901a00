// Paints one screen of the UI toolkit from its draw list: a button of each family, a price button in each
// state, a scroll area, a hint bubble, a rich text, progress and rank bars, and above them an open popup
// with an upgrade row beside a confirm-buy popup. The picture lives under
// docs/pictures/; run this again after changing how the toolkit draws:
//     zh_toolkit_picture <source folder> docs/pictures/toolkit.png
#include "tools/PictureSetup.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/popups/PopupConfirmBuy.h"
#include "module/popups/PopupController.h"
#include "module/popups/UpgradeBlock.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ProgressBarController.h"
#include "module/ui/RankProgressBar.h"
#include "module/ui/RichTextMY.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/UIHintBubble.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

/// The design height of the toolkit's pieces; the popups stand above it.
constexpr float kToolkitHeight = 640.0f;
// 640 + 540 gives 1180, the design height main sets. Change one without the other and the popups
// leave the top of the picture or an empty strip stays above them.
constexpr float kPopupRowTop = kToolkitHeight + 540.0f;

/// Registers a frame of our own pixels: white where `alpha` gives coverage, so tints show as drawn.
template <typename Alpha> void addFrame(const std::string& name, int width, int height, Alpha alpha)
{
    // The new image starts with one reference held here. The release below gives it up once the
    // texture cache has been handed the image.
    auto* image = new engine::Image();
    image->initWithColor(width, height, engine::Color4B(0, 0, 0, 0));
    // Coverage is sampled at pixel centres, so the first pixel asks for (0.5, 0.5), and rows count
    // from the top. The clamp lets a shape return values outside 0 to 1; the cast then cuts the
    // fraction off, so 0.25 becomes 63 (63.75).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(
                x, y,
                engine::Color4B(255, 255, 255,
                                static_cast<uint8_t>(std::clamp(alpha(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * 255)));
    // The texture goes in under "toolkit_" plus the name, and the frame below finds it by that
    // same key, so this has to come first. The frame itself is cached under the bare name, which
    // is the one the toolkit's pieces ask for.
    engine::TextureCache::instance().addImage(image, "toolkit_" + name);
    image->release();
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create("toolkit_" + name, engine::Rect(0, 0, float(width), float(height))), name);
}

/// The nine pieces "<prefix>1.png" .. "<prefix>9.png" of rounded bodies, shines (at 0.8) and rims of a width,
/// each piece a corner's size square.
void addNinePieces(float c, std::initializer_list<const char*> bodies, std::initializer_list<const char*> shines,
                   std::initializer_list<std::pair<const char*, float>> rims)
{
    // The callers pass whole numbers (24, 34, 16). A fraction would be cut off here but not in the
    // arc's radius, and the curve would no longer fit its square.
    const int side = static_cast<int>(c);
    // Where each piece's inner corner lies in its picture (rows from the top); edges and the centre have none.
    const struct {
        // The digit in the file name, counted row by row from the top left: 1 to 3 are the top
        // row, 4 to 6 the middle, 7 to 9 the bottom.
        int number;
        float cornerX, cornerY; // < 0: not a corner
        int edge; // 0 none, 1 top, 2 left, 3 right, 4 bottom
    } pieces[] = {{1, c, c, 0},   {2, -1, -1, 1}, {3, 0, c, 0},   {4, -1, -1, 2}, {5, -1, -1, 0},
                  {6, -1, -1, 3}, {7, c, 0, 0},   {8, -1, -1, 4}, {9, 0, 0, 0}};
    for (const auto& piece : pieces) {
        // A corner piece is a quarter disc of radius c around its inner corner; the other pieces
        // are filled whole. With c = 24, piece 1 leaves the pixel at (0.5, 0.5) clear, about 33
        // from (24, 24), and fills the one at (23.5, 0.5), about 23.5 away.
        auto inside = [&](float x, float y) {
            return piece.cornerX < 0 || std::hypot(x - piece.cornerX, y - piece.cornerY) <= c;
        };
        // How far a point lies inward from the outer edge of the assembled shape. It is negative
        // beyond a corner's arc, which the rim test relies on to leave those pixels clear.
        auto rimDistance = [&](float x, float y) {
            // Corners have to be answered before the switch: their edge is 0, so they would fall
            // to the default and lose their rim.
            if (piece.cornerX >= 0)
                return c - std::hypot(x - piece.cornerX, y - piece.cornerY);
            switch (piece.edge) {
            case 1: return y;
            case 2: return x;
            case 3: return c - x;
            case 4: return c - y;
            // The centre piece touches no outer edge. c is larger than every rim width passed in,
            // so it gets no rim.
            default: return c;
            }
        };
        const std::string n = std::to_string(piece.number) + ".png";
        for (const char* body : bodies)
            addFrame(body + n, side, side, [&](float x, float y) { return inside(x, y) ? 1.0f : 0.0f; });
        for (const char* shine : shines)
            addFrame(shine + n, side, side, [&](float x, float y) { return inside(x, y) ? 0.8f : 0.0f; });
        // The width is copied into a capture of its own because C++17 does not let a lambda
        // capture a structured binding directly. The other captures can be references, since
        // addFrame calls the lambda before it returns.
        for (const auto& [prefix, width] : rims)
            addFrame(prefix + n, side, side, [&, width = width](float x, float y) {
                const float d = rimDistance(x, y);
                // The upper bound is exclusive: on a straight edge a width of 4 paints the pixels
                // at 0.5 to 3.5, while 2.5 paints just those at 0.5 and 1.5.
                return d >= 0 && d < width ? 0.9f : 0.0f;
            });
    }
}

/// Simple art for the frames every toolkit piece stands on: transparent holders, rounded nine-piece bodies,
/// rims and shines, and round badges. Icons stay named placeholder boxes.
void addToolkitArt()
{
    for (const char* name : {"empty_general_hud.png", "empty_popup.png", "empty_hud.png", "empty_kiosk.png"})
        addFrame(name, 2, 2, [](float, float) { return 0.0f; });
    // The scroll frame and the progress bars in buildScreen pass the same 24 along with these
    // prefixes; keep the numbers in step.
    addNinePieces(24, {"generic_button_bg_"}, {"generic_button_shine_"},
                  {{"generic_button_border_", 4.0f}, {"generic_button_s_border_", 2.5f}});
    // Popup frames and boxes, at the corner sizes they are laid out with.
    addNinePieces(34, {"popup_bg_color_"}, {}, {{"popup_bg_border_", 3.0f}});
    addNinePieces(16, {"popup_box_color_"}, {}, {{"popup_box_border_", 2.0f}});
    // Popup pieces: the header bar, the box gradient, the close cross, the level stars and the icon's disc.
    addFrame("popup_header_bg_end.png", 25, 56, [](float, float) { return 1.0f; });
    addFrame("popup_header_bg_middle.png", 5, 56, [](float, float) { return 1.0f; });
    // Fades downwards: the top row has coverage of about 0.99, the bottom row about 0.01.
    addFrame("popup_box_gradient.png", 16, 64, [](float, float y) { return 1.0f - y / 64.0f; });
    addFrame("popup_close_button.png", 56, 56, [](float x, float y) {
        const float d = std::hypot(x - 28, y - 28);
        // The two diagonals are where the horizontal and vertical distances from the centre differ
        // by less than 4; d < 17 ends the arms inside the disc. The cross is a hole in the disc,
        // so whatever lies behind the button shows through it.
        const bool cross = std::fabs(std::fabs(x - 28) - std::fabs(y - 28)) < 4 && d < 17;
        return d <= 27 ? (cross ? 0.0f : 0.9f) : 0.0f;
    });
    addFrame("upgrade_icon_bg.png", 96, 96, [](float x, float y) { return std::hypot(x - 48, y - 48) <= 47 ? 0.25f : 0.0f; });
    addFrame("upgrade_icon_bg_glow.png", 2, 2, [](float, float) { return 0.0f; });
    for (const auto& [name, fill] : {std::pair{"popup_upgrade_star_empty.png", 0.3f}, std::pair{"popup_upgrade_star_full.png", 1.0f}})
        addFrame(name, 14, 14, [fill = fill](float x, float y) {
            // A five-pointed star: the radius swings between 3 and 7 with the angle.
            const float angle = std::atan2(y - 7, x - 7);
            // At angle 0 the cosine is 1 and the reach is 7, a tip touching the picture's edge; at
            // 36 degrees it is -1 and the reach is 3, a notch. Five tips follow at steps of 72
            // degrees, the first pointing right.
            const float reach = 5.0f + 2.0f * std::cos(5.0f * angle);
            return std::hypot(x - 7, y - 7) <= reach ? fill : 0.0f;
        });
    for (const auto& [name, size] : {std::pair{"round_button_bg.png", 70}, std::pair{"round_button_bg_big.png", 100}}) {
        const float r = size / 2.0f;
        addFrame(name, size, size, [r](float x, float y) { return std::hypot(x - r, y - r) <= r ? 1.0f : 0.0f; });
    }
    for (const auto& [name, size] :
         {std::pair{"round_button_bg_effects.png", 70}, std::pair{"round_button_bg_effects_big.png", 100}}) {
        const float r = size / 2.0f;
        addFrame(name, size, size, [r](float x, float y) {
            const float d = std::hypot(x - r, y - r);
            // Just the outer 3 pixels of the disc, as a ring that fits the plain badge of the same
            // size.
            return d <= r && d > r - 3 ? 0.8f : 0.0f;
        });
    }
    for (const auto& [name, size] :
         {std::pair{"round_button_shine.png", 70}, std::pair{"round_button_shine_big.png", 100}}) {
        const float r = size / 2.0f;
        addFrame(name, size, size, [r](float x, float y) {
            // Scaling y by 1.8 flattens the circle into an ellipse in the upper part of the badge.
            // For size 70, r is 35: its centre is 19.25 down, and it reaches 24.5 to each side and
            // about 13.6 up and down.
            return std::hypot(x - r, (y - r * 0.55f) * 1.8f) <= r * 0.7f ? 0.25f : 0.0f;
        });
    }
}

// Takes any node type and hands back a plain pointer of that type. The pointer does not extend the
// node's life, so pieces that must last go into keep as shared pointers.
template <typename T> T* place(engine::Node* parent, const std::shared_ptr<T>& node, float x, float y)
{
    node->setPosition(x, y);
    parent->addChild(node.get());
    return node.get();
}

std::shared_ptr<TextContainer> caption(const std::string& text)
{
    auto label = TextContainer::create(text, 0, 0.28f, false, 200);
    label->updateColor(engine::Color3B(200, 200, 200));
    return label;
}

// Sets out the pieces at fixed design coordinates below kToolkitHeight. The vector belongs to
// main, so the shared pointers put in it outlast this function, the stepped frames and the writing
// of the picture.
void buildScreen(engine::Scene* scene, std::vector<std::shared_ptr<engine::Node>>& keep)
{
    scene->addChild(engine::LayerColor::create(engine::Color4B(38, 44, 58, 255)), -10);

    // A button of each family.
    place(scene, caption("button looks"), 70, 625);
    // An entry whose text is null keeps whatever its look shows by itself, as updateText is then
    // skipped.
    const struct {
        ButtonGraphicTypes look;
        float x, y;
        const char* text;
    } looks[] = {{41, 120, 545, nullptr},  {45, 355, 545, nullptr}, {101, 600, 545, nullptr}, {74, 860, 545, "RESET"},
                 {99, 1043, 545, nullptr}, {95, 920, 445, nullptr}, {78, 330, 445, "Sound"},  {136, 560, 445, nullptr}};
    for (const auto& entry : looks) {
        auto button = ButtonGraphics::create(entry.look);
        place(scene, button, entry.x, entry.y);
        if (entry.text)
            button->updateText(entry.text);
        keep.push_back(button);
    }
    auto disabled = ButtonGraphics::create(42);
    place(scene, disabled, 740, 445);
    disabled->lookRect = ButtonGraphics::orderButtonSize();
    disabled->updateWidth(200, 70);
    disabled->showDisabledState();
    keep.push_back(disabled);
    auto machine = MachineBuildButton::createWithUpgradeButtonType(17, 5);
    place(scene, machine, 90, 445);
    machine->updateMaxStarsCount(5);
    machine->updateGoldenStarsToCount(3);
    machine->updateText("2500");
    machine->updateAsNormal();
    keep.push_back(machine);

    // Price buttons in each state.
    place(scene, caption("price buttons: price, too little, premium, free, loading, max level, locked"), 280, 395);
    // Seven buttons at steps of 160 from x = 90, in the order the caption names them. Each state
    // is set by an explicit call: nothing here compares 99999 with a player's cash.
    auto enough = BuyButton::createWithBuyButtonType(60, 1234);
    place(scene, enough, 90, 345);
    auto tooLittle = BuyButton::createWithBuyButtonType(60, 99999);
    place(scene, tooLittle, 250, 345);
    tooLittle->showDisabledState();
    auto premium = BuyButton::createWithBuyButtonType(61, 25);
    place(scene, premium, 410, 345);
    auto freeButton = BuyButton::createWithBuyButtonType(61, 0);
    place(scene, freeButton, 570, 345);
    freeButton->updateAsFreeWithText("FREE");
    auto loading = BuyButton::createWithBuyButtonType(61, 40);
    place(scene, loading, 730, 345);
    loading->showLoader();
    auto maxed = BuyButton::createWithBuyButtonType(60, 10);
    place(scene, maxed, 890, 345);
    maxed->updateToMaxLevel();
    auto locked = BuyButton::createWithBuyButtonType(60, 10);
    place(scene, locked, 1050, 345);
    locked->updateToUnlockedAtLevel(12);
    for (auto& button : {enough, tooLittle, premium, freeButton, loading, maxed, locked})
        keep.push_back(button);

    // A scroll area: a ring of cells in a masked container, scrolled part of the way.
    place(scene, caption("scroll area"), 70, 300);
    auto frame =
        ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "generic_button_s_border", 100, 100, 24, 0);
    place(scene, frame, 230, 215);
    // The mask below starts at (40, 155) and is 380 by 120, so its middle is (230, 215), where the
    // frame is placed. The extra 12 each way leave a margin of 6 around the cells.
    frame->updateDimensionsWithWidth(392, 132);
    auto mask = MaskedContainer::create();
    place(scene, mask, 40, 155);
    auto content = qv_adopt(engine::Node::create());
    mask->addChild(content.get());
    mask->updateScissorRectWithRect(engine::Rect(0, 0, 380, 120));
    auto info = ScrollInfo::create();
    info->contentNode = content;
    info->viewSize = engine::Size(380, 120);
    info->contentSize = engine::Size(1200, 120);
    // The callback below spaces the cells by the same 110, and viewSize repeats the mask's 380 by
    // 120. Change these pairs together.
    info->cellSize = 110;
    info->cellsPerStep = 1;
    auto scroll = ScrollController::createWithScrollInfo(info);
    scene->addChild(scroll.get());
    std::vector<std::shared_ptr<ButtonGraphics>> cells;
    // Five holders are enough: a view 380 wide over steps of 110 touches at most five cells at
    // once, whatever the offset. They get no position here; the callback gives them one.
    for (int i = 0; i < 5; ++i) {
        auto cell = ButtonGraphics::create(222);
        auto holder = qv_adopt(engine::Sprite::create());
        holder->addChild(cell.get());
        content->addChild(holder.get());
        scroll->addScrollCell(holder.get());
        cells.push_back(cell);
        keep.push_back(holder);
    }
    // Set before updateFirst, since it alone places and numbers a cell. The holder's tag is the
    // cell's index: tag 2 goes to x = 60 + 220 = 280 and shows "3".
    scroll->cellCallback = [](engine::Ref* ref) {
        // Holds because the loop above hands the controller nothing but Sprites; a cell of another
        // type would make this cast invalid.
        auto* holder = static_cast<engine::Sprite*>(ref);
        holder->setPosition(60 + holder->getTag() * 110.0f, 60);
        auto* label = engine::Label::createWithSystemFont(std::to_string(holder->getTag() + 1), "Arial", 28);
        // A holder may be given another index later, so the label from last time, found by tag 7,
        // is taken off first. Otherwise the numbers would pile up.
        if (holder->getChildByTag(7))
            holder->removeChildByTag(7);
        holder->addChild(label, 20, 7);
    };
    scroll->updateFirst(0);
    // 70 is less than one step of 110, so the cells do not line up with the edge of the mask.
    scroll->scrollToPosition(Vec2(-70, 0));
    keep.insert(keep.end(), {mask, content, scroll, frame});

    // A hint bubble over a button.
    auto helpButton = ButtonGraphics::create(40);
    place(scene, helpButton, 660, 125);
    auto bubble = UIHintBubble::createWithWithShortText("Tap a machine\nto fill it.", 1);
    place(scene, bubble, 660, 155);
    // This starts an animation that main plays out by stepping frames before it writes the
    // picture.
    bubble->animateIn();
    keep.insert(keep.end(), {helpButton, bubble});

    // Rich text.
    place(scene, caption("rich text"), 830, 290);
    engine::Node* text = RichTextMY::create(
        "Harpoons <color=FFC830FF>pierce</color> armour.\n<size=28>Nets</size> catch "
        "<u>two</u> at once. <color=60B0FFFF><u><link=\"https://example.org\">Read more</link></u></color>",
        "missing.ttf", 22, engine::Size(330, 120));
    text->setPosition(960, 210);
    scene->addChild(text);

    // Progress bars: a nine-piece bar, a three-piece bar and the rank bar.
    place(scene, caption("progress bars"), 80, 100);
    auto track = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "generic_button_bg", 240, 30, 24, 0);
    place(scene, track, 160, 55);
    track->tintToColor(engine::Color3B(0, 0, 0));
    track->updateOpacity(0.5f);
    // Same place and size as the track, and added after it so that it draws on top. The ratio 0.65
    // below stands for 156 of the 240 units.
    auto fill = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "generic_button_bg", 240, 30, 24, 0);
    place(scene, fill, 160, 55);
    fill->tintToColor(engine::Color3B(233, 162, 15));
    fill->updateWidthAsProgressBarWithRatio(0.65f);
    keep.insert(keep.end(), {track, fill});

    auto rank = RankProgressBar::create();
    place(scene, rank, 470, 50);
    rank->updateStatus(false);
    rank->updateCurrentAmount(3, 10, true);
    keep.push_back(rank);

    auto plate = NumberBackground::createWithType(0, 1, 120);
    place(scene, plate, 950, 50);
    auto amount = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", "12 345"));
    // The number is a child of the plate, so 0, 0 is relative to the plate and not to the scene.
    // Without a label the plate is shown empty.
    if (amount)
        place(plate.get(), amount, 0, 0);
    keep.push_back(plate);
}

/// A popup of the type opened with its content centred on the point.
class PicturePopup : public PopupController {
public:
    static std::shared_ptr<PicturePopup> create(int32_t type, const engine::Size& size, const std::string& title)
    {
        // Type, size, scale and title are filled in before init runs, so init already finds them;
        // its result is what the allocator gets back.
        return qv_engine_allocator<PicturePopup>::allocWith([&](PicturePopup& popup) {
            popup.popupType = type;
            popup.popupSize = size;
            popup.popupScale = 1.0f;
            popup.titleString = title;
            return popup.init();
        });
    }

protected:
    // Protected, so that outside code goes through create and cannot make a popup whose fields
    // were never set.
    PicturePopup() = default;
};

// At position 0, 0 a popup's content stands in the middle of the window, so half the window is
// taken off the wanted point. In the 1136 by 1180 window the shop popup's (298, 905) becomes
// (-270, 315). The z order of 800 puts it above the other pieces.
void openAt(engine::Scene* scene, const std::shared_ptr<PopupController>& popup, float x, float y)
{
    const engine::Size window = engine::Director::instance().getWinSize();
    popup->setPosition(x - window.width / 2, y - window.height / 2);
    scene->addChild(popup.get(), 800);
    popup->animateIn();
}

/// Above the toolkit's pieces: a shop popup with one upgrade row, and the confirm-buy popup.
void buildPopups(engine::Scene* scene, std::vector<std::shared_ptr<engine::Node>>& keep)
{
    place(scene, caption("popups: an upgrade row, confirm buy"), 170, kPopupRowTop - 15);
    // 560 by 300 around (298, 905) covers x from 18 to 578 and y from 755 to 1055, clear of the
    // toolkit's pieces below 640 and of the caption above.
    auto shop = PicturePopup::create(6, engine::Size(560, 300), "Harpoon");
    openAt(scene, shop, 298, kPopupRowTop - 275);
    auto icon = QVUtils::createSprite("upgrade_icon_harpoon.png");
    auto row = shop->createUpgradeBlockToPosition(Vec2(0, -20), 70, icon, "DAMAGE", 3, 5);
    row->updateCurrentPropertyString("Now:", "120");
    row->updateAddedPropertyString("Next:", "+15");
    row->buyButton->updatePrice(2500);
    auto confirm = PopupConfirmBuy::createWithPrice(40, 1);
    openAt(scene, confirm, 872, kPopupRowTop - 275);
    confirm->addNormalTextToPosition(Vec2(0, 20), "You need 40 more plutonium.");
    // The cast gives null if the container is not a ButtonGraphics, and the button then keeps its
    // own text.
    if (auto cta = std::dynamic_pointer_cast<ButtonGraphics>(confirm->ctaButton->getContainerNode()))
        cta->updateText("GET MORE");
    keep.insert(keep.end(), {shop, confirm});
}

} // namespace

// The order matters: search paths and language come before anything is created, the window size
// before openAt reads it, and the art before the pieces that look up its frames. Frames are
// stepped once everything is on the scene, and the picture is written last.
int main(int argc, char** argv)
{
    const auto [source, picture] = picture_setup::foldersOrExit(argc, argv, "picture.png");
    engine::FileUtils::instance().setSearchPaths({source + "/assets/placeholder", source + "/assets/values"});
    TextManager::sharedManager()->setLanguage("en");
    engine::Director& director = engine::Director::instance();
    director.getOpenGLView()->setFrameSize(1704, 1770);
    // 1704 by 1770 is 1.5 times the design size both ways, so the fixed-height policy keeps the
    // full width of 1136 and each design unit covers 1.5 pixels. Another ratio would change the
    // width the layout counts on.
    director.getOpenGLView()->setDesignResolutionSize(1136, 1180, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    addToolkitArt();

    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    std::vector<std::shared_ptr<engine::Node>> keep;
    buildScreen(scene, keep);
    buildPopups(scene, keep);
    // 30 steps at the interval of 1/60 set above are half a second of animation.
    director.stepFrames(30); // the hint bubble and the spinner settle
    return picture_setup::writePicture(picture) ? 0 : 1;
}
