#pragma once
// What the player holds from the shop: stock counts by item key, owned and current customizations, and the
// shop items that carry a new-item mark. The operations on it are methods of BHProfile (shop section there);
// code outside them only reads `stock` and `currentCustomizes`.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "catalogue/BHCustomize.h"
#include "profile/BHProfile.h"

class BHProfile::BHShopContainer {
 public:
  std::set<std::string> newShopItems;                     // "kNewShopItems": product ids (iapId) with a mark
  std::map<std::string, int64_t> stock;                   // "kStock": item key or vinyl id -> count
  std::map<BHCustomize, bool> newCustomizes;              // "kNewCustomizes": true = owned
  std::map<BHCustomizeCType, int64_t> currentCustomizes;  // "kCurrentCustomizes": category -> tier (0 = best owned)
};

// A customization's rank inside its category, 1 for the lowest: its place in customizes(category), counted
// from 1, except that the couches rank Sofa 1, Couch 2, LeatherCouch 3, GoldCouch 4, AudioCouch 5. None is 0.
// Within a category the tier names one customization; the shop container stores current ones by tier.
int tier(BHCustomize customize);

// Customizations that can be made current without being owned (`BHCustomize.alwaysAvailable`): AudioCouch,
// GoldCouch, hypervapeEngine, proStoner, rastaCar, goldGymToilet, vipWall, speakersVip.
template <class E>
const std::set<E>& alwaysAvailable() = delete;
template <>
const std::set<BHCustomize>& alwaysAvailable<BHCustomize>();
