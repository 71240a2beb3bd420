#pragma once
// A gift's items travel under keys of their own: strains as their shop seed ids ("seeds_0"), fertilisers and
// alien strains by their place in a fixed list ("fertilizer_5", "alien_seeds_4"), bottles as "watering_0/2/4",
// vinyls by number ("vinyl_17"); ingredients, products, boosters and the currencies keep their keys. Inside the
// game they are keyed as in the stock. A key without a counterpart is left out either way.
#include <cstdint>
#include <map>
#include <string>

using GiftItems = std::map<std::string, int64_t>;

GiftItems giftItemsToWire(const GiftItems& items);
GiftItems giftItemsFromWire(const GiftItems& wire);
