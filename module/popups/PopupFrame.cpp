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

#include <algorithm>
#include <initializer_list>

namespace {

using popup_pieces::holderSprite;
using popup_pieces::kEmptyFrame;
using popup_pieces::kPhone;
constexpr int kFullWindowType = 9;

/// The frame settings a popup type chooses; `std::nullopt`-like -1 keeps what the derived popup set.
struct FrameStyle {
    int outside = -1;
    int close = -1;
    bool header = true;
    bool background = true;
    float backgroundOpacity = 0.95f;
    bool gradient = false;
    float gradientOpacity = 0.5f;
    engine::Color3B gradientTint{255, 255, 255};
    engine::Size forcedSize{0, 0};
    bool hasBoxColour = false;
    engine::Color3B boxColour{125, 154, 158};
    float dimOpacity = 0.2f;
};

bool isOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

FrameStyle styleOfType(int type)
{
    FrameStyle style;
    const auto set = [&style](int outside, int close, bool header, bool background) {
        style.outside = outside;
        style.close = close;
        style.header = header;
        style.background = background;
    };
    const auto dark = [&style](float opacity) {
        style.backgroundOpacity = opacity;
        style.hasBoxColour = true;
        style.boxColour = engine::Color3B(0, 0, 0);
    };
    if (isOneOf(type, {0, 4, 11, 17, 20, 21, 26, 27, 28, 29})) {
        set(1, 1, true, true);
    } else if (type == 1) {
        set(1, 1, true, true);
        style.forcedSize = engine::Size(500, 400);
    } else if (type == 2) {
        set(0, 1, true, true);
        style.forcedSize = engine::Size(500, 400);
    } else if (type == 3) {
        set(0, 0, false, false);
        style.forcedSize = engine::Size(2000, 2000);
    } else if (type == 6) {
        set(0, 1, true, true);
    } else if (type == 7) {
        set(0, 1, false, true);
        style.backgroundOpacity = 1.0f;
        style.gradient = true;
        style.gradientOpacity = 0.65f;
        style.gradientTint = engine::Color3B(0, 0, 0);
        style.hasBoxColour = true;
        style.boxColour = engine::Color3B(137, 117, 150);
        style.dimOpacity = 0.1f;
    } else if (type == 8) {
        set(0, 0, false, true);
        dark(0.8f);
    } else if (type == kFullWindowType) {
        set(0, 1, false, false);
        dark(0.8f);
    } else if (type == 12) {
        set(1, 1, false, true);
        style.dimOpacity = 0.35f;
    } else if (isOneOf(type, {13, 31})) {
        set(0, 0, false, false);
        style.dimOpacity = 0.5f;
    } else if (isOneOf(type, {14, 19})) {
        set(1, 1, true, true);
        style.backgroundOpacity = 1.0f;
    } else if (type == 15) {
        set(0, 0, false, false);
        style.forcedSize = engine::Size(1, 1);
        style.hasBoxColour = true;
        style.boxColour = engine::Color3B(0, 0, 0);
    } else if (type == 18) {
        set(0, 0, true, true);
        dark(0.8f);
    } else if (isOneOf(type, {22, 24, 32, 34})) {
        set(1, 1, false, true);
    } else if (type == 25) {
        set(0, 1, false, true);
        style.backgroundOpacity = 1.0f;
        style.hasBoxColour = true;
        style.boxColour = engine::Color3B(58, 62, 96);
        style.dimOpacity = 0.1f;
    } else if (type == 30) {
        set(0, 1, false, true);
        style.hasBoxColour = true;
        style.boxColour = engine::Color3B(90, 42, 18);
    } else if (type == 33) {
        set(-1, 1, true, true);
    } else if (type == 35) {
        set(0, 0, false, false);
    } else if (type == 36) {
        set(0, -1, false, false);
    }
    // 5, 10, 16, 23 and every other type keep the derived popup's choices with header and background.
    return style;
}

/// A frame name and text key of a title picture.
struct TitleImage {
    const char* frame;
    const char* textKey;
};

TitleImage titleImageOf(int type)
{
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
    return type > 0 && type < kCount ? kTitles[type] : kTitles[0];
}

/// Whether the header shows the global rank beside the rank title; never in this edition.
bool globalRankShown()
{
    return false;
}

} // namespace

void PopupController::buildFrame()
{
    const FrameStyle style = styleOfType(popupType);
    boxColour = style.hasBoxColour ? style.boxColour : engine::Color3B(125, 154, 158);
    tintBaseColour = engine::Color3B(255, 255, 255);
    dimOpacity = style.dimOpacity;
    if (style.outside >= 0)
        closesOnOutsideTouch = style.outside == 1;
    if (style.close >= 0)
        hasCloseButton = style.close == 1;
    if (style.forcedSize.width > 0)
        popupSize = style.forcedSize;

    if (popupSize.width == 0 || popupSize.height == 0)
        popupSize = engine::Size(500, 400);
    const float w = popupSize.width, h = popupSize.height;
    frameRect = engine::Rect(-w / 2, -h / 2, w, h);

    backgroundNode = qv_adopt(engine::Node::create());
    contentRoot->addChild(backgroundNode.get());
    const engine::Size outer(w + 18, h + 18);

    const auto addBackground = [this, &style](const engine::Size& size) {
        auto fill = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "popup_bg_color", size.width, size.height, 34, "", 0);
        if (fill) {
            backgroundNode->addChild(fill.get());
            fill->tintToColor(VorbelUtil::colorForTintingColor(tintBaseColour, boxColour));
            fill->updateOpacity(style.backgroundOpacity);
        }
        if (style.gradient) {
            auto gradient = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "popup_bg_color", size.width, size.height,
                                                                        34, "popup_box_gradient.png", 9);
            if (gradient) {
                backgroundNode->addChild(gradient.get());
                gradient->updateOpacity(style.gradientOpacity);
                gradient->tintToColor(style.gradientTint);
            }
        }
    };
    frameBackgroundDrawn = false;
    if (style.background) {
        addBackground(outer);
        frameBackgroundDrawn = true;
    } else if (popupType == kFullWindowType) {
        const engine::Size window = HardwareDetection::realWinSize();
        addBackground(engine::Size(window.width * 2.6f, window.height * 2.6f));
    }

    if (style.header) {
        headerHolder = holderSprite();
        headerHolder->setPosition(-w / 2, outer.height / 2);
        backgroundNode->addChild(headerHolder.get());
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
            sprite->setScaleX(piece.scaleX);
            sprite->setColor(engine::Color3B(120, 120, 120));
            sprite->setOpacity(127);
            headerHolder->addChild(sprite.get());
        }
    }

    if (frameBackgroundDrawn) {
        auto border = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "popup_bg_border", outer.width, outer.height, 34, 0);
        if (border)
            backgroundNode->addChild(border.get());
    }

    titleText = TextContainer::create("", 0, 0.75f, true, w - 120, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (titleText) {
        titleText->setPosition(0, h / 2 - 42);
        contentRoot->addChild(titleText.get());
    }
    titleImageHolder = holderSprite();
    titleImageHolder->setPosition(0, h / 2 - 44);
    backgroundNode->addChild(titleImageHolder.get());
    if (titleImageType != 0)
        updateTitleTextWithImage(titleImageType);
    else if (!titleString.empty())
        updateTitleText(titleString);

    if (hasCloseButton) {
        const bool large = HardwareDetection::platformType() == kPhone || DebugVariables::sharedVariables()->trailerMode;
        engine::Vec2 position = popupType == kFullWindowType ? engine::Vec2(w / 2 - 109, h / 2 + 11) : engine::Vec2(w / 2, h / 2 - 20);
        if (large)
            position = popupType == kFullWindowType ? engine::Vec2(w / 2 - 109, h / 2 + 10) : engine::Vec2(w / 2, h / 2 - 40);
        addCloseButton(position, large ? 100.0f : 80.0f, "popup_close_button.png");
    }
}

void PopupController::addCloseButton(const engine::Vec2& position, float side, const std::string& crossFrame)
{
    auto holder = holderSprite(position);
    backgroundNode->addChild(holder.get(), 1000);
    std::shared_ptr<engine::Sprite> cross = QVUtils::createSprite(crossFrame);
    if (cross)
        holder->addChild(cross.get());
    closeButton = ButtonData::create();
    closeButton->updateButtonWithSize(engine::Rect(-side / 2, -side / 2, side, side), holder,
                                      cross ? std::static_pointer_cast<engine::Node>(cross) : holder, kCloseButtonId,
                                      kKindCloseOrCta);
    closeButton->pressableOutsideFrame = true;
    buttons.push_back(closeButton);
}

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

void PopupController::updateTitleTextWithImage(TitleImageTypes type)
{
    if (titleText)
        titleText->setVisible(false);
    if (!titleImageHolder)
        return;
    titleImageHolder->setVisible(true);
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
        scale = 0.6f;
    } else if (type == 35 || type == 36) {
        position.y = 25;
    } else if (type == 37) {
        popupScale = HardwareDetection::contentScale() * 0.9f;
    }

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

engine::Color3B PopupController::colorToBgShadeToDefaultBgColor() const
{
    return VorbelUtil::colorForTintingColor(tintBaseColour, boxColour);
}
