#pragma once
// What a zombie kind's collection card shows, with its texts already localised.

#include "engine/base/Color.h"
#include "module/data/tables/ZombieKinds.h"

#include <cstdint>
#include <memory>
#include <string>

/// The collection card of a zombie kind: pictures, texts, stars and the tint of its area. Texts are
/// localised when the card is built and do not follow later language changes. A plain shared record.
class ZombieInfoForCards {
public:
    /// The card of any kind; kinds without a card get empty texts and pictures, 3 stars and a black tint.
    static std::shared_ptr<ZombieInfoForCards> infoWithZombieId(ZombieIds zombieId);
    /// Fills the card; answers true.
    bool initWithZombieId(ZombieIds zombieId);

    ZombieIds zombieId = ZombieIdNone;
    std::string graphicsPicture;
    std::string titlePicture;
    std::string cardText;
    std::string themeText;
    /// For bosses and super kinds, the skill text.
    std::string tasteText;
    std::string nameText;
    int32_t stars = 0;
    engine::Color3B themeColor = engine::Color3B::black();

protected:
    ZombieInfoForCards() = default;
};
