// The popup's frame, header, title and close button by popup type, and the title pictures.

#include "module/popups/PopupController.h"

#include "engine/render/Sprite.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

using popup_pieces::holderSprite;
using popup_pieces::kEmptyFrame;
using popup_pieces::kPhone;
// Named because its row in `kTypeStyles` has no background, yet `buildFrame` still draws a fill
// for it, and `addFrameCloseButton` moves its close button left of the edge.
constexpr int kFullWindowType = 9;

/// The frame settings a popup type chooses; `std::nullopt`-like -1 keeps what the derived popup set.
struct FrameStyle {
    // `outside` and `close` have three states: 1 turns the flag on, 0 turns it off, and -1 leaves
    // the popup's own `closesOnOutsideTouch` or `hasCloseButton` untouched.
    int outside = -1;
    int close = -1;
    bool header = true;
    bool background = true;
    float backgroundOpacity = 0.95f;
    bool gradient = false;
    float gradientOpacity = 0.5f;
    engine::Color3B gradientTint{255, 255, 255};
    // A width of 0 means no forced size; `buildFrame` tests the width alone, so a forced size
    // needs a positive width.
    engine::Size forcedSize{0, 0};
    bool hasBoxColour = false;
    engine::Color3B boxColour{125, 154, 158};
    float dimOpacity = 0.2f;
};

// The four settings every listed row starts from. This helper and the `with...` helpers are
// constexpr and pass the style by value, so the rows can nest them without changing a shared style
// such as `kFramed`.
constexpr FrameStyle frame(int outside, int close, bool header, bool background)
{
    FrameStyle style;
    style.outside = outside;
    style.close = close;
    style.header = header;
    style.background = background;
    return style;
}

constexpr FrameStyle withSize(FrameStyle style, float width, float height)
{
    style.forcedSize = engine::Size(width, height);
    return style;
}

// Sets the opacity of the fill only; the gradient has its own, set by `withGradient`.
constexpr FrameStyle withOpacity(FrameStyle style, float opacity)
{
    style.backgroundOpacity = opacity;
    return style;
}

// Sets the flag together with the colour, because `buildFrame` ignores `boxColour` while
// `hasBoxColour` is false.
constexpr FrameStyle withBox(FrameStyle style, engine::Color3B colour)
{
    style.hasBoxColour = true;
    style.boxColour = colour;
    return style;
}

constexpr FrameStyle withDim(FrameStyle style, float dimOpacity)
{
    style.dimOpacity = dimOpacity;
    return style;
}

constexpr FrameStyle withGradient(FrameStyle style, float opacity, engine::Color3B tint)
{
    style.gradient = true;
    style.gradientOpacity = opacity;
    style.gradientTint = tint;
    return style;
}

/// A black box at 80 %.
constexpr FrameStyle dark(FrameStyle style)
{
    return withBox(withOpacity(style, 0.8f), engine::Color3B(0, 0, 0));
}

/// Closes on an outside touch, has a close button, a header and a background.
constexpr FrameStyle kFramed = frame(1, 1, true, true);

// One row of the lookup below. Rows are found by their `type` value, not by their position, so
// gaps in the numbering are harmless.
struct TypeStyle {
    int type;
    FrameStyle style;
};

// 5, 10, 16, 23 and every type not listed keep the derived popup's choices with header and background.
constexpr TypeStyle kTypeStyles[] = {
    {0, kFramed},
    {1, withSize(kFramed, 500, 400)},
    {2, withSize(frame(0, 1, true, true), 500, 400)},
    {3, withSize(frame(0, 0, false, false), 2000, 2000)},
    {4, kFramed},
    {6, frame(0, 1, true, true)},
    {7, withDim(withBox(withGradient(withOpacity(frame(0, 1, false, true), 1.0f), 0.65f, engine::Color3B(0, 0, 0)),
                        engine::Color3B(137, 117, 150)),
                0.1f)},
    {8, dark(frame(0, 0, false, true))},
    {kFullWindowType, dark(frame(0, 1, false, false))},
    {11, kFramed},
    {12, withDim(frame(1, 1, false, true), 0.35f)},
    {13, withDim(frame(0, 0, false, false), 0.5f)},
    {14, withOpacity(kFramed, 1.0f)},
    {15, withBox(withSize(frame(0, 0, false, false), 1, 1), engine::Color3B(0, 0, 0))},
    {17, kFramed},
    {18, dark(frame(0, 0, true, true))},
    {19, withOpacity(kFramed, 1.0f)},
    {20, kFramed},
    {21, kFramed},
    {22, frame(1, 1, false, true)},
    {24, frame(1, 1, false, true)},
    {25, withDim(withBox(withOpacity(frame(0, 1, false, true), 1.0f), engine::Color3B(58, 62, 96)), 0.1f)},
    {26, kFramed},
    {27, kFramed},
    {28, kFramed},
    {29, kFramed},
    {30, withBox(frame(0, 1, false, true), engine::Color3B(90, 42, 18))},
    {31, withDim(frame(0, 0, false, false), 0.5f)},
    {32, frame(1, 1, false, true)},
    {33, frame(-1, 1, true, true)},
    {34, frame(1, 1, false, true)},
    {35, frame(0, 0, false, false)},
    {36, frame(0, -1, false, false)},
};

// Returns the first row with a matching type. A type without a row, such as 5 or 40, gets a
// default `FrameStyle`: both three-state flags at -1, header and background on, no forced size.
FrameStyle styleOfType(int type)
{
    for (const TypeStyle& row : kTypeStyles)
        if (row.type == type)
            return row.style;
    return FrameStyle{};
}

/// A frame name and text key of a title picture.
struct TitleImage {
    const char* frame;
    const char* textKey;
};

// Finds the picture and text key by using the type as the array index, with entry 0, the empty
// frame, as the fallback.
TitleImage titleImageOf(int type)
{
    // The order is the numbering: entry 14 is the rank title and entry 37 the zombie wheel, and
    // `updateTitleTextWithImage` compares against such numbers. Inserting or removing a row in the
    // middle shifts every later type, so new titles belong at the end. A null text key gives an
    // empty caption.
    static const TitleImage kTitles[] = {
        {kEmptyFrame, nullptr},
        {"popup_title_accessories.png", "TEXT_ACCESSORIES_CATEGORY_RENAMED_TO_EXTRAS"},
        {"popup_title_batch_progress.png", "TEXT_POPUP_TITLE_PRODUCT_BATCH_PROGRESS"},
        {"popup_title_currency.png", "TEXT_POPUP_TITLE_SHOP_CURRENCY"},
        {"popup_title_currency.png", "TEXT_SHOP_BUTTON_TITLE_PLUTONIUM"},
        {"popup_title_currency.png", "TEXT_SHOP_BUTTON_TITLE_COINS"},
        {"popup_title_drone_location.png", "TEXT_POPUP_TITLE_DRONE_AREA_SELECTION"},
        {"popup_title_item.png", "TEXT_POPUP_TITLE_CONSUMABLE"},
        {"popup_title_equipment_selection.png", "TEXT_POPUP_TITLE_SELECT_EQUIPMENT"},
        {"popup_title_equipment.png", "TEXT_POPUP_TITLE_SHOP_EQUIPMENT"},
        {"popup_title_shop_menu.png", "TEXT_POPUP_TITLE_SHOP_MAIN_MENU"},
        {"popup_title_drones.png", "TEXT_SHOP_BUTTON_TITLE_DRONES"},
        {"popup_title_squeezers.png", "TEXT_POPUP_TITLE_SHOP_SQUEEZERS"},
        {"popup_title_zombies.png", "TEXT_POPUP_TITLE_ZOMBIE_CARDS"},
        {"popup_title_rank.png", "TEXT_PLAYER_RANK_PROGRESS_TITLE"},
        {"popup_title_zombie_compose.png", "TEXT_POPUP_TITLE_ZOMBIE_STRENGTHEN"},
        {"popup_title_zombie_conjure.png", "TEXT_POPUP_TITLE_SUMMON_ZOMBIE"},
        {"title_buoy1.png", "TEXT_SUMMON_ZOMBIE_ONE"},
        {"title_lucky.png", "TEXT_SUMMON_ZOMBIE_TEN"},
        {"popup_title_zombie_list.png", "TEXT_POPUP_TITLE_ZOMBIE_LIST"},
        {"popup_title_building_upgrade.png", "TEXT_PLANT_UPGRADE_LEVEL_FAC"},
        {"popup_title_activity.png", "TEXT_UI_BUTTON_OPEN_EVENT"},
        {"popup_title_power_factory.png", "TEXT_PLANT_1_POWER_PLANT"},
        {"popup_title_smelting_factory.png", "TEXT_PLANT_2_SMELTING_WORKS"},
        {"popup_title_laboratory_factory.png", "TEXT_PLANT_3_LABORATORY"},
        {"popup_title_water_factory.png", "TEXT_PLANT_4_WATER_PLANT"},
        {"popup_title_weapons_factory.png", "TEXT_PLANT_5_ARSENAL"},
        {"popup_title_power_up.png", "TEXT_POPUP_TITLE_POWER_UP"},
        {"popup_title_boss_extreme_challenge.png", "TEXT_BOSS_CHALLENGE_TITLE"},
        {"popup_title_black_market.png", "TEXT_BLACK_MAKET"},
        {"popup_title_zombie_wave.png", "TEXT_UI_BUTTON_HOME_DEFENSE"},
        {"popup_title_zombie_wave_rule.png", "TEXT_UI_BUTTON_HOME_DEFENSE"},
        {"popup_title_Mysterioushunt.png", "TEXT_UI_MYSTERIOUS_POP_UP"},
        {"popup_title_missing_ingredients.png", "TEXT_UI_MISSING_INCREDIENTS"},
        {"popup_title_fill_squeezer.png", "TEXT_UI_USE_MYSTERIOUS_BUTTON"},
        {"popup_title_newlvpackage.png", "TEXT_NEWLV_PACKAGE"},
        {"popup_title_growthfund.png", nullptr},
        {"popup_title_zombie_wheel.png", nullptr},
        {"title_buoy2.png", "TEXT_SUMMON_ZOMBIE_ONE"},
        {"popup_title_long1.png", nullptr},
    };
    constexpr int kCount = static_cast<int>(sizeof(kTitles) / sizeof(kTitles[0]));
    // With 40 entries, types 1 to 39 pick their own row; 0, -1 and 40 all end at entry 0.
    return type > 0 && type < kCount ? kTitles[type] : kTitles[0];
}

/// Whether the header shows the global rank beside the rank title; never in this edition.
bool globalRankShown()
{
    return false;
}

/// The tinted fill of the frame, with the style's gradient over it.
void addFrameFill(engine::Node& parent, const engine::Size& size, const engine::Color3B& tint, const FrameStyle& style)
{
    auto fill = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "popup_bg_color", size.width, size.height, 34, "", 0);
    if (fill) {
        parent.addChild(fill.get());
        fill->tintToColor(tint);
        fill->updateOpacity(style.backgroundOpacity);
    }
    if (style.gradient) {
        auto gradient = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "popup_bg_color", size.width, size.height, 34,
                                                                    "popup_box_gradient.png", 9);
        if (gradient) {
            parent.addChild(gradient.get());
            gradient->updateOpacity(style.gradientOpacity);
            gradient->tintToColor(style.gradientTint);
        }
    }
}

/// The header band across the top: two end pieces, the second mirrored, and a stretched middle.
void addHeaderPieces(engine::Node& holder, float w)
{
    // x counts from the holder, which `buildFrame` puts at the frame's left edge. The left end has
    // its right edge at 25, the middle starts there, and the right end hangs from w - 25. The
    // middle's scale takes its picture as 5 units wide: for w = 500 it is 450 / 5 = 90, which
    // fills 25 to 475. A width below 50 would turn that scale negative.
    const struct {
        engine::Vec2 anchor;
        float x;
        float scaleX;
        const char* frame;
    } pieces[] = {{{1, 1}, 25, 1.0f, "popup_header_bg_end.png"},
                  {{0, 1}, 25, (w - 50) / 5, "popup_header_bg_middle.png"},
                  {{1, 1}, w - 25, -1.0f, "popup_header_bg_end.png"}};
    for (const auto& piece : pieces) {
        std::shared_ptr<engine::Sprite> sprite = QVUtils::createSprite(piece.frame, engine::Vec2(piece.x, 0), 1.0f, piece.anchor);
        if (!sprite)
            continue;
        // A scale of -1 flips the piece about its anchor, its right edge, so the second end
        // reaches outwards from w - 25 instead of back over the middle.
        sprite->setScaleX(piece.scaleX);
        sprite->setColor(engine::Color3B(120, 120, 120));
        sprite->setOpacity(127);
        holder.addChild(sprite.get());
    }
}

} // namespace

// Needs `contentRoot` and `backgroundNode` to exist. The text goes into the content root and the
// picture holder into the background node; both exist side by side, and the two update methods
// decide which one shows. For a 500 x 400 frame the text sits at y = 158 and the holder at y =
// 156.
void PopupController::addFrameTitle(float w, float h, const std::string& holderFrame)
{
    titleText = TextContainer::create("", 0, 0.75f, true, w - 120, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (titleText) {
        titleText->setPosition(0, h / 2 - 42);
        contentRoot->addChild(titleText.get());
    }
    titleImageHolder = popup_pieces::spriteOrEmpty(holderFrame, engine::Vec2(0, h / 2 - 44), engine::Vec2(0, 0));
    backgroundNode->addChild(titleImageHolder.get());
    // A picture type wins over a title string when both were set. Only one update runs, since each
    // hides what the other shows.
    if (titleImageType != 0)
        updateTitleTextWithImage(titleImageType);
    else if (!titleString.empty())
        updateTitleText(titleString);
}

// For a 500 x 400 frame the centre is (250, 180) with side 80, or (250, 160) with side 100 when
// large. The full-window type gives (141, 211) and (141, 210).
void PopupController::addFrameCloseButton(float w, float h)
{
    const bool large = HardwareDetection::platformType() == kPhone || DebugVariables::sharedVariables()->trailerMode;
    engine::Vec2 position = popupType == kFullWindowType ? engine::Vec2(w / 2 - 109, h / 2 + 11) : engine::Vec2(w / 2, h / 2 - 20);
    if (large)
        position = popupType == kFullWindowType ? engine::Vec2(w / 2 - 109, h / 2 + 10) : engine::Vec2(w / 2, h / 2 - 40);
    addCloseButton(position, large ? 100.0f : 80.0f, "popup_close_button.png");
}

// Turns the type's style into fields and nodes. The size must be settled before anything is built,
// because the frame rectangle, fill, header, border, title and close button all derive from it.
// `contentRoot` must already exist.
void PopupController::buildFrame()
{
    const FrameStyle style = styleOfType(popupType);
    // The colours and the dim opacity are always rewritten here, so a value stored in these fields
    // before this call is lost; a different one belongs in the type's row.
    boxColour = style.hasBoxColour ? style.boxColour : engine::Color3B(125, 154, 158);
    tintBaseColour = engine::Color3B(255, 255, 255);
    dimOpacity = style.dimOpacity;
    if (style.outside >= 0)
        closesOnOutsideTouch = style.outside == 1;
    if (style.close >= 0)
        hasCloseButton = style.close == 1;
    if (style.forcedSize.width > 0)
        popupSize = style.forcedSize;

    // One zero side is enough to replace both: 700 x 0 also becomes 500 x 400.
    if (popupSize.width == 0 || popupSize.height == 0)
        popupSize = engine::Size(500, 400);
    const float w = popupSize.width, h = popupSize.height;
    // The frame is centred on the origin: 500 x 400 gives x from -250 to 250 and y from -200 to
    // 200.
    frameRect = engine::Rect(-w / 2, -h / 2, w, h);

    backgroundNode = qv_adopt(engine::Node::create());
    contentRoot->addChild(backgroundNode.get());
    // The drawn box is 18 larger than the frame in each direction, 518 x 418 for 500 x 400.
    // `frameRect` leaves this margin out.
    const engine::Size outer(w + 18, h + 18);
    const engine::Color3B tint = VorbelUtil::colorForTintingColor(tintBaseColour, boxColour);
    frameBackgroundDrawn = false;
    if (style.background) {
        addFrameFill(*backgroundNode, outer, tint, style);
        frameBackgroundDrawn = true;
    } else if (popupType == kFullWindowType) {
        // The fill is sized from the window instead of the popup, at 2.6 times each side.
        // `frameBackgroundDrawn` stays false, so this type gets no border.
        const engine::Size window = HardwareDetection::realWinSize();
        addFrameFill(*backgroundNode, engine::Size(window.width * 2.6f, window.height * 2.6f), tint, style);
    }
    if (style.header) {
        headerHolder = holderSprite();
        // The holder's origin is the top left corner of the drawn box, (-250, 209) for a 500 x 400
        // popup; the header pieces hang down from it by their top anchors.
        headerHolder->setPosition(-w / 2, outer.height / 2);
        backgroundNode->addChild(headerHolder.get());
        addHeaderPieces(*headerHolder, w);
    }
    // Added after the fill and the header so that the border is drawn over their edges.
    if (frameBackgroundDrawn) {
        auto border = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "popup_bg_border", outer.width, outer.height, 34, 0);
        if (border)
            backgroundNode->addChild(border.get());
    }
    addFrameTitle(w, h);
    if (hasCloseButton)
        addFrameCloseButton(w, h);
}

// Adds the button both to the scene and to `buttons`, where it takes part in touch lookup. The
// high z-order keeps it above the frame's other pieces, which use the default order.
void PopupController::addCloseButton(const engine::Vec2& position, float side, const std::string& crossFrame)
{
    auto holder = holderSprite(position);
    backgroundNode->addChild(holder.get(), 1000);
    std::shared_ptr<engine::Sprite> cross = QVUtils::createSprite(crossFrame);
    if (cross)
        holder->addChild(cross.get());
    closeButton = ButtonData::create();
    // The touch area is centred on the holder, -40 to 40 for side 80, and does not depend on the
    // cross picture's size. If that picture cannot be created, the holder stands in as the
    // button's graphic.
    closeButton->updateButtonWithSize(engine::Rect(-side / 2, -side / 2, side, side), holder,
                                      cross ? std::static_pointer_cast<engine::Node>(cross) : holder, kCloseButtonId,
                                      kKindCloseOrCta);
    // The button is centred on the frame's right edge: at x = 250 with side 80 it spans 210 to
    // 290, so its outer half lies beyond the frame.
    closeButton->pressableOutsideFrame = true;
    buttons.push_back(closeButton);
}

// Switches the header to plain text. Before the title nodes exist only the string is stored, and
// `addFrameTitle` shows it later. An empty text leaves the text node as it is but still removes
// the picture.
void PopupController::updateTitleText(const std::string& text)
{
    titleString = text;
    if (titleText && !text.empty()) {
        titleText->updateText(text);
        titleText->setVisible(true);
    }
    if (titleImageHolder) {
        titleImageHolder->removeAllChildren();
        titleImageHolder->setVisible(false);
    }
}

// Switches the header to a title picture, or to a localized caption in other languages. It does
// not store the type: without a holder it returns early, so a title wanted before the frame is
// built has to be set in `titleImageType`.
void PopupController::updateTitleTextWithImage(TitleImageTypes type)
{
    if (titleText)
        titleText->setVisible(false);
    if (!titleImageHolder)
        return;
    titleImageHolder->setVisible(true);
    // The holder is reused, so the previous picture or caption must go first or the two would
    // overlap.
    titleImageHolder->removeAllChildren();

    const TitleImage title = titleImageOf(type);
    std::string text = title.textKey ? TextManager::sharedManager()->localizedStringForKey(title.textKey) : "";
    float scale = 1.0f;
    engine::Vec2 position(0, 0);
    float maxWidth = popupSize.width - 100;
    if (type == 14 && globalRankShown()) {
        position = engine::Vec2(50, 0);
        maxWidth = popupSize.width - 300;
    } else if (type == 16) {
        // Affects the English picture only; the caption below does not use `scale`.
        scale = 0.6f;
    } else if (type == 35 || type == 36) {
        position.y = 25;
    } else if (type == 37) {
        // Writes the popup's own `popupScale`, not the local title scale, and does so in every
        // language because it comes before the language branch.
        popupScale = HardwareDetection::contentScale() * 0.9f;
    }

    // English shows the picture alone and returns even when it could not be created, so no caption
    // replaces it. Other languages get the caption alone, within the popup width less 100, which
    // is 400 for a 500 wide popup.
    if (TextManager::isEnglish()) {
        if (std::shared_ptr<engine::Sprite> picture = QVUtils::createSprite(title.frame)) {
            titleImageHolder->addChild(picture.get());
            picture->setScale(scale);
            picture->setPositionY(position.y);
        }
        return;
    }
    auto caption = TextContainer::create(text, 6, 0.9f, true, maxWidth, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (caption) {
        caption->setPosition(position);
        titleImageHolder->addChild(caption.get());
    }
}

// Uses the same call and fields as the fill in `buildFrame`, so boxes tinted with it match the
// frame as long as neither colour has changed since.
engine::Color3B PopupController::colorToBgShadeToDefaultBgColor() const
{
    return VorbelUtil::colorForTintingColor(tintBaseColour, boxColour);
}
