#include "profile/containers/BHShopContainer.h"

#include "profile/ProfileValueReading.h"

void BHProfile::loadShopContainer() {
  auto& shop = *shopContainer;
  if (auto items = profile_values::stringList(storage().objectForKey("kNewShopItems"))) {
    shop.newShopItems.insert(items->begin(), items->end());
  }
  if (auto stock = profile_values::integerEntries(storage().objectForKey("kStock"))) {
    shop.stock.insert(stock->begin(), stock->end());
  }
}
