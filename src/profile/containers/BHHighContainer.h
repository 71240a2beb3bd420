#pragma once
// The ten get-high objects of the rooms with the date each was last used, the rasta items placed in the weed
// room with their placing dates, and when the daily bonus was last claimed. Timers that announce the end of a
// cooldown or a lifetime live here too; they are never stored and are rebuilt from the dates.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "profile/BHProfile.h"

class BHProfile::BHHighContainer {
 public:
  BHHighContainer() = default;
  BHHighContainer(const BHHighContainer&) = delete;
  BHHighContainer& operator=(const BHHighContainer&) = delete;
  // The run loop keeps a valid timer alive: stop them with their container.
  ~BHHighContainer();

  plat::Date yboxGetHighDate = plat::now();            // "kYboxGetHighDate"
  plat::Date fridgeGetHighDate = plat::now();          // "kFridgeGetHighDate"
  plat::Date ballGetHighDate = plat::now();            // "kBallGetHighDate"
  plat::Date tikiGetHighDate = plat::now();            // "tikiHighDate"
  plat::Date bbqGrillHighDate = plat::now();           // "bbqGrillHighDate"
  plat::Date fanHighDate = plat::now();                // "fanGetHighDate"
  plat::Date discoBallHighDate = plat::now();          // "discoBallGetHighDate"
  plat::Date basketballGameGetHighDate = plat::now();  // "kBasketballGameGetHighDate"
  plat::Date chameleonGetHighDate = plat::now();       // "kChameleonGetHighDate"
  plat::Date hashiendaGetHighDate = plat::now();       // "kHashiendaGetHighDate"
  // The daily bonus is the other free return on a timer: when it was last claimed.
  plat::Date vip2BonusRecieveDate;  // "vip2BonusRecieveDate"

  std::shared_ptr<plat::Timer> yboxTimer;
  std::shared_ptr<plat::Timer> fridgeTimer;
  std::shared_ptr<plat::Timer> ballTimer;
  std::shared_ptr<plat::Timer> tikiTimer;
  std::shared_ptr<plat::Timer> bbqGrillTimer;
  std::shared_ptr<plat::Timer> fanTimer;
  std::shared_ptr<plat::Timer> discoBallTimer;
  std::shared_ptr<plat::Timer> basketballTimer;
  std::shared_ptr<plat::Timer> chameleonTimer;
  std::shared_ptr<plat::Timer> hashiendaTimer;
  std::map<BHHighItem, std::shared_ptr<plat::Timer>> highTimers;
  std::shared_ptr<plat::Timer> highItemsUpdateTimer;

  // When each placed item was placed ("kHighItemsWithPurchaseDate", identifier -> seconds since 1970).
  std::map<BHHighItem, plat::Date> highItemsWithPurchaseDate;
  // Identifiers of the placed items whose lifetime is doubled ("kHighItemsDoubledDurationKeys"); order and
  // repeats as stored.
  std::vector<std::string> doubledDurationHighItemKeys;
};
