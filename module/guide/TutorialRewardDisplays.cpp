// The overlay's reward displays: one or four rewards on turning star shines with their amounts, in the
// gift-bag node, crediting the resources where the display does so.

#include "module/guide/TutorialLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <array>
#include <functional>

namespace {

// addReward fills all three pointers and puts an empty node in place of an image or label that
// could not be made, because reveal and the tagging code use them without a null test.
struct ShownReward {
    std::shared_ptr<engine::Sprite> star;
    std::shared_ptr<engine::Node> picture;
    std::shared_ptr<engine::Label> label;
};

/// A turning star at the point, its picture on it and its amount below, the last two hidden.
ShownReward addReward(engine::Node& bag, const engine::Vec2& point, const std::string& pictureFrame, float pictureScale,
                      float labelScale, float labelDrop, int amount)
{
    ShownReward shown;
    shown.star = QVUtils::createSprite("exp_star_shine.png", point, 0.01f);
    if (!shown.star)
        shown.star = qv_adopt<engine::Sprite>(engine::Sprite::create());
    // Position and scale are set here again because the fallback sprite was created without them.
    // At 0.01 the star is all but invisible until reveal grows it.
    shown.star->setPosition(point);
    shown.star->setScale(0.01f);
    bag.addChild(shown.star.get());
    // The turn is relative and repeats, 30 degrees every half second, so a full circle takes 6
    // seconds. It runs beside the scaling that reveal starts on the same node.
    shown.star->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 30.0f)));
    // An empty frame name arrives when an offer's quality has no slot. The bare node below then
    // stands in, so the star and the amount still appear.
    shown.picture = pictureFrame.empty() ? nullptr : QVUtils::createSprite(pictureFrame, point, pictureScale);
    if (!shown.picture)
        shown.picture = qv_adopt<engine::Node>(engine::Node::create());
    shown.picture->setPosition(point);
    shown.picture->setVisible(false);
    bag.addChild(shown.picture.get());
    shown.label = qv_adopt<engine::Label>(engine::Label::createWithBMFont("double_font.fnt", "X0"));
    if (!shown.label)
        shown.label = qv_adopt<engine::Label>(engine::Label::create());
    shown.label->setScale(labelScale);
    shown.label->setColor(engine::Color3B(255, 255, 0));
    shown.label->setPosition(point - engine::Vec2(0, labelDrop));
    shown.label->setVisible(false);
    shown.label->setString(QVUtils::sprintf("X%d", amount));
    bag.addChild(shown.label.get());
    return shown;
}

/// The star grows after the wait, then the picture and the amount come up.
void reveal(const ShownReward& shown, float wait)
{
    // The callback captures these copies by value, so picture and label stay alive until it has
    // run, although the caller's ShownReward is a local that is gone by then.
    auto picture = shown.picture;
    auto label = shown.label;
    shown.star->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(0.3f, 1.0f),
                                                   engine::CallFunc::create([picture, label] {
                                                       picture->setVisible(true);
                                                       label->setVisible(true);
                                                   })));
}

struct ResourceSlot {
    const char* picture;
    // A pointer to the crediting method lets one loop or lookup credit a different resource for
    // each slot without a switch.
    void (GameData::*credit)(int32_t);
};

/// Four-resource displays, left to right: laboratory, power, smelting, water.
constexpr std::array<ResourceSlot, 4> kResourceSlots{{
    {"reslaboratoryIcon.png", &GameData::addMachinePart2Amount},
    {"resPowerIcon.png", &GameData::addMachinePart1Amount},
    {"resSmeltingIcon.png", &GameData::addMachinekSmelting},
    {"resWaterIcon.png", &GameData::addMachinePart3Amount},
}};

/// Black-market resource offers by "quality" 1 to 4.
constexpr std::array<ResourceSlot, 4> kOfferSlots{{
    {"reslaboratoryIcons.png", &GameData::addMachinePart2Amount},
    {"resPowerIcons.png", &GameData::addMachinePart1Amount},
    {"resSmeltingIcons.png", &GameData::addMachinekSmelting},
    {"resWaterIcons.png", &GameData::addMachinePart3Amount},
}};

} // namespace

void TutorialLayer::showRewardDisplay(int factor)
{
    // Only conversation 112 makes use of the factor: 113 always passes 2, 114 shows rewardAmount,
    // and the single display takes no factor.
    if (conversationId >= 112 && conversationId <= 114)
        showFourResourceDisplay(factor);
    else
        showSingleEntryDisplay();
}

void TutorialLayer::showFourResourceDisplay(int factor)
{
    const auto data = GameData::sharedData();
    for (int i = 0; i < 4; ++i) {
        int amount = rewardAmount;
        // Conversation 114 shows rewardAmount in all four places and credits nothing. The others
        // look up an amount for each slot and credit it.
        if (conversationId != 114 && data) {
            // The same i picks the base number and the slot, so reordering kResourceSlots would
            // pair a number with another resource.
            amount = data->getResourceBaseNumber(i, conversationId == 113 ? 2 : factor);
            ((*data).*kResourceSlots[static_cast<std::size_t>(i)].credit)(amount);
        }
        // On a screen 960 wide the step is 160, which puts the stars at 260, 420, 580 and 740.
        const engine::Vec2 point((i + 1) * (screenSize.width / 6) + 100, screenSize.height / 2);
        const ShownReward shown =
            addReward(*giftBagNode, point, kResourceSlots[static_cast<std::size_t>(i)].picture, 0.5f, 0.4f, 30.0f, amount);
        // Stars take tags 400 to 403, pictures the even tags 404 to 410 and labels the odd tags
        // 405 to 411, so none collide.
        shown.star->setTag(400 + i);
        shown.picture->setTag(404 + 2 * i);
        shown.label->setTag(405 + 2 * i);
        // Each slot starts 0.3 seconds after the one to its left, exactly when that star is full
        // size. The fourth waits 0.9 seconds.
        reveal(shown, 0.3f * static_cast<float>(i));
    }
}

void TutorialLayer::showSingleEntryDisplay()
{
    const auto data = GameData::sharedData();
    const auto market = GameDataNew::sharedData();
    if (!data || !market)
        return;
    const std::vector<BlackMarkePtr>& offers = market->blackMarketOffers();
    const int index = conversationId == 110 ? 0 : conversationId == 111 ? 1 : data->blackMarketOfferIndex();
    // The stored index may be negative or past the end, and an entry may be null. Returning here
    // comes before any crediting or charging.
    if (index < 0 || static_cast<std::size_t>(index) >= offers.size() || !offers[static_cast<std::size_t>(index)]) {
        qv::log("Reward display %d: no black-market offer %d; nothing shown", conversationId, index);
        return;
    }
    const BlackMarkePtr& offer = offers[static_cast<std::size_t>(index)];
    std::string picture;
    int amount = 0;
    // Conversation 115 only displays its offer: it stores the icon name in the shared offer object
    // and neither credits a resource nor removes cash.
    if (conversationId == 115) {
        offer->icon = GameDataNew::initProductNames(offer, offer->type, offer->subType);
        picture = offer->icon;
        amount = offer->num;
    } else {
        // Conversation 110 passes the offer's subType on as the tier. The others turn subType 0
        // into tier 3 and any other value into tier 0.
        const int tier = conversationId == 110 ? offer->subType : (offer->subType == 0 ? 3 : 0);
        amount = market->getBlackMarketResource(tier, offer->quality);
        if (offer->quality >= 1 && offer->quality <= 4) {
            // Quality starts at 1 and the table at 0, so quality 3 takes index 2, the smelting
            // slot.
            const ResourceSlot& slot = kOfferSlots[static_cast<std::size_t>(offer->quality - 1)];
            picture = slot.picture;
            ((*data).*slot.credit)(amount);
        }
        data->removeCashWithAmount(offer->cost, true);
    }
    const engine::Vec2 centre(screenSize.width / 2, screenSize.height / 2);
    reveal(addReward(*giftBagNode, centre, picture, 0.7f, 0.45f, 50.0f, amount), 0.0f);
}
