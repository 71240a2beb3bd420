#include "profile/containers/BHHighContainer.h"

#include <utility>

#include "profile/ProfileValueReading.h"

BHProfile::BHHighContainer::~BHHighContainer() {
  for (auto* timer : {&yboxTimer, &fridgeTimer, &ballTimer, &tikiTimer, &bbqGrillTimer, &fanTimer, &discoBallTimer,
                      &basketballTimer, &chameleonTimer, &hashiendaTimer, &highItemsUpdateTimer}) {
    if (*timer) (*timer)->invalidate();
  }
  for (auto& [item, timer] : highTimers) {
    if (timer) timer->invalidate();
  }
}

void BHProfile::loadHighContainer() {
  auto& high = *highContainer;
  const auto& store = storage();
  auto dateOf = [&](std::string_view key) { return plat::Date{store.doubleForKey(key)}; };
  high.yboxGetHighDate = dateOf("kYboxGetHighDate");
  high.fridgeGetHighDate = dateOf("kFridgeGetHighDate");
  high.ballGetHighDate = dateOf("kBallGetHighDate");
  high.tikiGetHighDate = dateOf("tikiHighDate");
  high.bbqGrillHighDate = dateOf("bbqGrillHighDate");
  high.fanHighDate = dateOf("fanGetHighDate");
  high.discoBallHighDate = dateOf("discoBallGetHighDate");
  high.basketballGameGetHighDate = dateOf("kBasketballGameGetHighDate");
  high.chameleonGetHighDate = dateOf("kChameleonGetHighDate");
  high.hashiendaGetHighDate = dateOf("kHashiendaGetHighDate");

  // An identifier that names no item counts as None.
  for (const auto& [key, seconds] : profile_values::realEntries(store.objectForKey("kHighItemsWithPurchaseDate"))
                                        .value_or(std::vector<std::pair<std::string, double>>{})) {
    high.highItemsWithPurchaseDate.insert_or_assign(fromRaw<BHHighItem>(key).value_or(BHHighItem::None),
                                                    plat::Date{seconds});
  }
  if (auto keys = profile_values::stringList(store.objectForKey("kHighItemsDoubledDurationKeys"))) {
    high.doubledDurationHighItemKeys = std::move(*keys);
  }
}
