#pragma once
// One black-market offer: an award with a price, drawn from a pool of the offer table.

#include <cstdint>
#include <memory>
#include <string>

#include "module/net/ActivityData.h"
#include "module/util/CSV.h"
#include "module/util/Json.h"

/// A pool row of "blackMarke.csv", or an offer on display.
struct BlackMarkeData : ActivityAwardData {
    /// Draw weight within the pool.
    float rand = 0;
    /// Server product id of the premium order that buys the offer.
    std::string ProductId;
    int32_t cost = 0;
    /// Pool key: the slot group of the view the row can fill.
    int32_t pos = 0;
    /// The price is in premium currency, else in coins.
    bool isDiamond = false;
    /// The offer may be taken by watching a rewarded video.
    bool playad = false;
    /// The video offer is currently available (kept by the view).
    bool canPlayAd = false;
    bool isGet = false;

    /// Fills the record from a table row.
    void loadCsv(const CSV::TableLine& line);
    /// The offer's JSON object (weight, base amount, validity and looks are not written).
    json11::Json to_json() const;
    /// Fills the offer from its JSON object; missing members read 0, empty or false.
    void json_to(const json11::Json& json);
    /// Makes this displayed offer from a pool row; `pos`, `canPlayAd`, `baseNum` and `valid` stay.
    void copydata(const std::shared_ptr<BlackMarkeData>& source);
};
using BlackMarkePtr = std::shared_ptr<BlackMarkeData>;
