// The zombie cards view of the shop: one card per unlocked kind, area by area, then bosses and five-star kinds.

#include "module/scenes/shop/ZombieCardItem.h"

#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForCards.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr engine::Color3B kTitleColour{255, 238, 126};

std::shared_ptr<TextContainer> cardText(const std::string& text, float width, int vertical = TextContainer::kAlignMiddle)
{
    return TextContainer::create(text, 0, 0.25f, true, width, TextContainer::kAlignLeft, vertical);
}

} // namespace

std::shared_ptr<ZombieCardItem> ZombieCardItem::createWithZombieIdId(int32_t zombieId)
{
    return qv_engine_allocator<ZombieCardItem>::allocWith([zombieId](ZombieCardItem& card) { return card.initWithZombieIdId(zombieId); });
}

bool ZombieCardItem::initWithZombieIdId(int32_t zombieId)
{
    // The id has to be stored before init runs, as init looks up the card's table row and chooses
    // its layout by it.
    cardZombieId = zombieId;
    return init();
}

bool ZombieCardItem::init()
{
    if (settingUpSprite)
        return engine::Sprite::init();
    if (!initOnFrame(*this, settingUpSprite, "empty_popup.png"))
        return false;
    // The id must be one the card table knows, since the row supplies the colour, pictures and
    // texts used throughout init.
    const auto info = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(cardZombieId));
    const TextManager* texts = TextManager::sharedManager();
    // Adds a part at its place and skips one that could not be created. Parts are added in call
    // order, starting with the background that the rest lies on.
    const auto place = [this](const std::shared_ptr<engine::Node>& node, const engine::Vec2& at) {
        if (!node)
            return;
        node->setPosition(at);
        addChild(node.get());
    };
    backgroundSprite = QVUtils::createSprite("zombie_card_bg.png");
    if (backgroundSprite)
        backgroundSprite->setColor(info->themeColor);
    place(backgroundSprite, engine::Vec2(0, 36));
    place(QVUtils::createSprite("zombie_card_bubble.png"), engine::Vec2(0, 29));
    graphicsSprite = QVUtils::createSprite(info->graphicsPicture);
    place(graphicsSprite, engine::Vec2(0, 115));
    titleSprite = QVUtils::createSprite(info->titlePicture);
    place(titleSprite, engine::Vec2(0, 215));
    if (auto description = TextContainer::create(info->cardText, 0, 0.25f, true, 880, TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        description->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
        place(description, engine::Vec2(0, 23));
    }
    environmentTitle = cardText(texts->localizedStringForKey("TEXT_ZOMBIE_CARD_ENVIRONMENT_TITLE"), 118);
    if (environmentTitle) {
        environmentTitle->updateColor(kTitleColour);
        place(environmentTitle, engine::Vec2(-112, -15));
    }
    environmentText = cardText(info->themeText, 118);
    // The text starts 6 after the title's end. contentWidth is multiplied by the title's scale to
    // get its width on the card: a scaled width of 50 puts the text at -112 + 50 + 6 = -56.
    // Without a title the width counts as 0.
    const float titleWidth = environmentTitle ? environmentTitle->contentWidth() * environmentTitle->getScaleX() : 0;
    place(environmentText, engine::Vec2(-112 + titleWidth + 6, -15));

    // The id ranges choose the layout: 36 to 41 are five-star kinds, 500 to 999 bosses, and any
    // other id gets the ordinary card. The ranges do not overlap, so the order of the tests below
    // does not matter.
    const bool fiveStar = cardZombieId >= 36 && cardZombieId <= 41;
    const bool boss = cardZombieId >= 500 && cardZombieId <= 999;
    const auto title = [&](const char* key, float y) {
        if (auto shown = TextContainer::create(texts->localizedStringForKey(key), 0, 0.25f, true, 0, TextContainer::kAlignLeft,
                                               TextContainer::kAlignMiddle)) {
            shown->updateColor(kTitleColour);
            place(shown, engine::Vec2(-112, y));
        }
    };
    // A five-star card reuses the environment line for its award and has one heading below it. The
    // other two layouts keep the environment line and add a second heading at -110, above the row
    // of stars.
    if (fiveStar) {
        if (environmentTitle)
            environmentTitle->updateText(texts->localizedStringForKey("TEXT_SUPER_ZOMBIE_CARD_AWARD"));
        // Kinds 40 and 41 have award texts of their own; 36 to 39 share one.
        if (environmentText)
            environmentText->updateText(texts->localizedStringForKey(cardZombieId == 40   ? "TEXT_SUPER_ZOMBIE_CARD_AWARD_3"
                                                                    : cardZombieId == 41 ? "TEXT_SUPER_ZOMBIE_CARD_AWARD_4"
                                                                                         : "TEXT_SUPER_ZOMBIE_CARD_AWARD_2"));
        title("TEXT_BOSS_CARD_SKILL", -54);
    } else if (boss) {
        title("TEXT_BOSS_CARD_SKILL", -54);
        title("TEXT_BOSS_CARD_LEVEL", -110);
    } else {
        title("TEXT_ZOMBIE_CARD_TASTE_TITLE", -54);
        title("TEXT_ZOMBIE_CARD_JUICINESS_TITLE", -110);
    }
    // Top alignment makes the text run down from just under the heading at -54. A height of
    // exactly 36 keeps the size of 0.25; only a taller text drops to 0.2.
    tasteText = cardText(info->tasteText, 220, TextContainer::kAlignTop);
    if (tasteText) {
        // A long text is set smaller so it stays on the card.
        if (tasteText->contentHeight() > 36)
            tasteText->updateSizeScale(0.2f);
        place(tasteText, engine::Vec2(-112, -64));
    }
    if (!fiveStar)
        for (int32_t i = 0; i < info->stars; ++i)
            if (auto star = QVUtils::createSprite("zombie_card_star.png")) {
                // Stars stand 28 apart from the left: three of them lie at -99, -71 and -43.
                // starsShown counts only those really created.
                place(star, engine::Vec2(28.0f * static_cast<float>(i) - 99, -134));
                ++starsShown;
            }
    return true;
}

// The order of the calls is the order on screen, because each card takes the next place after
// those already in bigItems. Nothing here filters repeats, so a kind found in two lists would get
// two cards.
void ShopScreen::fillZombieCardView()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    for (int32_t theme = 0; theme <= 4; ++theme)
        for (const auto& kind : data->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(theme), true))
            addCardWithZombieId(kind->zombieId);
    for (const auto& kind : data->arrayWithCurrentlyUnlockedBossZombies())
        addCardWithZombieId(kind->zombieId);
    for (const auto& kind : data->arrayWithCurrentlyFiveStars())
        addCardWithZombieId(kind->zombieId);
}

// Appends one card to the right end of the strip and widens the scroll area to match. A card that
// cannot be created is left out of bigItems too, so it leaves no gap.
void ShopScreen::addCardWithZombieId(int32_t zombieId)
{
    auto card = ZombieCardItem::createWithZombieIdId(zombieId);
    if (!card || !itemAreaContent)
        return;
    // The count is read before the new card is pushed, so it is the card's index from 0, and the
    // first card begins right after the margin.
    const float n = static_cast<float>(bigItems.size());
    const float step = ZombieCardItem::kWidth + ZombieCardItem::kGap;
    itemAreaContent->addChild(card.get());
    card->setPosition(ZombieCardItem::kMargin + ZombieCardItem::kWidth / 2 + step * n, -286);
    bigItems.push_back(card);
    if (itemAreaScroll) {
        // The width covers the cards, the gaps between them and a margin at both ends. For the
        // third card n is 2, which gives three widths, two gaps and two margins. It is set again
        // with each card, so it fits however many are added.
        itemAreaScroll->updateContentSize(engine::Size(step * n + ZombieCardItem::kWidth + 2 * ZombieCardItem::kMargin, 0));
        itemAreaScroll->enableTouch();
    }
}
