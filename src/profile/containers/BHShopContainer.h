#pragma once
// What the player holds from the shop: stock counts by item key, owned and current customizations, and the
// shop items that carry a new-item mark.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "catalogue/BHCustomize.h"
#include "profile/BHProfile.h"

class BHProfile::BHShopContainer {
 public:
  std::set<std::string> newShopItems;                    // "kNewShopItems": product ids
  std::map<std::string, int64_t> stock;                  // "kStock": item key -> count
  std::map<BHCustomize, bool> newCustomizes;             // "kNewCustomizes": true = owned
  std::map<BHCustomizeCType, int64_t> currentCustomizes;  // "kCurrentCustomizes": category -> tier (0 = best owned)
};
