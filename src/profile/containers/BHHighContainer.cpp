#include "profile/containers/BHHighContainer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Calendar.h"
#include "profile/ProfileValueReading.h"

namespace {

using High = BHProfile::BHHighContainer;

// The ten get-high objects, in the order every operation visits them.
struct HighObject {
  plat::Date High::*date;
  std::string_view key;
  double cooldown;
  std::shared_ptr<plat::Timer> High::*timer;
  // The item whose ownership lets the object's cooldown timer run; none for the chameleon and the hashienda.
  std::optional<BHItem> item;
};

const std::array<HighObject, 10>& highObjects() {
  static const std::array<HighObject, 10> objects{{
      {&High::yboxGetHighDate, "kYboxGetHighDate", 120, &High::yboxTimer, BHItem::Ybox},
      {&High::fridgeGetHighDate, "kFridgeGetHighDate", 180, &High::fridgeTimer, BHItem::Fridge},
      {&High::ballGetHighDate, "kBallGetHighDate", 600, &High::ballTimer, BHItem::Ball},
      {&High::tikiGetHighDate, "tikiHighDate", 900, &High::tikiTimer, BHItem::Tiki},
      {&High::bbqGrillHighDate, "bbqGrillHighDate", 1200, &High::bbqGrillTimer, BHItem::Bbq},
      {&High::fanHighDate, "fanGetHighDate", 300, &High::fanTimer, BHItem::Fan},
      {&High::discoBallHighDate, "discoBallGetHighDate", 180, &High::discoBallTimer, BHItem::Discoball},
      {&High::basketballGameGetHighDate, "kBasketballGameGetHighDate", 600, &High::basketballTimer,
       BHItem::BasketballGame},
      {&High::chameleonGetHighDate, "kChameleonGetHighDate", 900, &High::chameleonTimer, std::nullopt},
      {&High::hashiendaGetHighDate, "kHashiendaGetHighDate", 200, &High::hashiendaTimer, std::nullopt},
  }};
  return objects;
}

const HighObject& object(plat::Date High::*date) {
  const auto& objects = highObjects();
  return *std::find_if(objects.begin(), objects.end(), [date](const auto& o) { return o.date == date; });
}

// The lifetime of a placed item, doubled (once) when its identifier is listed as doubled.
double lifetime(const High& high, BHHighItem item) {
  const auto& doubled = high.doubledDurationHighItemKeys;
  const bool isDoubled = std::find(doubled.begin(), doubled.end(), rawValue(item)) != doubled.end();
  return duration(item) * (isDoubled ? 2 : 1);
}

// A claim stored in a year after 3000 (or as no number at all) would hold the bonus back for ever: it counts
// as a claim one day ago, so the bonus is due today.
plat::Date readBonusClaimDate(double seconds) {
  const auto year3001 = plat::Calendar::current().date({.year = 3001, .month = 1, .day = 1});
  if (std::isfinite(seconds) && (!year3001 || plat::Date{seconds} < *year3001)) return plat::Date{seconds};
  return plat::now() - 86400.0;
}

}  // namespace

BHProfile::BHHighContainer::~BHHighContainer() {
  for (const auto& o : highObjects()) {
    if (auto& timer = this->*o.timer) timer->invalidate();
  }
  if (highItemsUpdateTimer) highItemsUpdateTimer->invalidate();
  for (auto& [item, timer] : highTimers) {
    if (timer) timer->invalidate();
  }
}

void BHProfile::loadHighContainer() {
  auto& high = *highContainer;
  const auto& store = storage();
  for (const auto& o : highObjects()) high.*o.date = plat::Date{store.doubleForKey(o.key)};
  high.vip2BonusRecieveDate = readBonusClaimDate(store.doubleForKey("vip2BonusRecieveDate"));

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

void BHProfile::saveHighItems() {
  const auto& high = *highContainer;
  ProfileValue::Dict placed;
  for (const auto& [item, date] : high.highItemsWithPurchaseDate)
    placed.insert_or_assign(std::string(rawValue(item)), date.sinceEpoch);
  storage().setObject(ProfileValue(std::move(placed)), "kHighItemsWithPurchaseDate");
  ProfileValue::Array doubled(high.doubledDurationHighItemKeys.begin(), high.doubledDurationHighItemKeys.end());
  storage().setObject(ProfileValue(std::move(doubled)), "kHighItemsDoubledDurationKeys");
  highItemsSubject().send(true);
}

void BHProfile::startHighTimers() {
  auto& high = *highContainer;
  const plat::Date now = plat::now();

  for (const auto& o : highObjects()) {
    const plat::Date readyAt = high.*o.date + o.cooldown;
    if (!(readyAt > now)) continue;
    if (o.item && !_items.contains(*o.item)) continue;
    // Only a date that was really stored counts; a date never used (or made up in memory) waits for nothing.
    if (!(storage().doubleForKey(o.key) > 0)) continue;
    auto& timer = high.*o.timer;
    if (timer) timer->invalidate();
    timer = plat::Timer::schedule(readyAt.sinceEpoch - now.sinceEpoch + 0.5, false,
                                  [weak = weak_from_this()](plat::Timer&) {
                                    if (weak.lock()) itemsSubject().send(true);
                                  });
    restartHighItemsUpdateTimer();
  }

  const auto placed = high.highItemsWithPurchaseDate;
  for (const auto& [item, placedAt] : placed) {
    if (auto it = high.highTimers.find(item); it != high.highTimers.end() && it->second) it->second->invalidate();
    const double life = lifetime(high, item);
    const plat::Date endsAt = placedAt + life;
    if (endsAt > now) {
      high.highTimers[item] = plat::Timer::schedule(endsAt.sinceEpoch - now.sinceEpoch + 0.5, false,
                                                    [weak = weak_from_this(), item = item](plat::Timer&) {
                                                      if (auto profile = weak.lock()) profile->expireHighItem(item);
                                                    });
    } else if (life > 0) {
      high.highItemsWithPurchaseDate.erase(item);
      high.highTimers.erase(item);
      std::erase(high.doubledDurationHighItemKeys, std::string(rawValue(item)));
      saveHighItems();
    }
  }
}

void BHProfile::restartHighItemsUpdateTimer() {
  auto& timer = highContainer->highItemsUpdateTimer;
  if (timer) timer->invalidate();
  timer = plat::Timer::schedule(5.0, true, [weak = weak_from_this()](plat::Timer&) {
    if (weak.lock()) itemsSubject().send(true);
  });
}

void BHProfile::expireHighItem(BHHighItem item) {
  auto& high = *highContainer;
  high.highItemsWithPurchaseDate.erase(item);
  high.highTimers.erase(item);
  std::erase(high.doubledDurationHighItemKeys, std::string(rawValue(item)));
  saveHighItems();
}

namespace {

bool readyAndOwned(const High& high, const std::set<BHItem>& items, plat::Date High::*date, plat::Date moment) {
  const auto& o = object(date);
  return !(high.*date + o.cooldown > moment) && items.contains(*o.item);
}

plat::Date forSave(const High& high, plat::Date High::*date) { return std::min(high.*date, plat::now()); }

}  // namespace

bool BHProfile::isYboxReady(plat::Date date) const {
  return readyAndOwned(*highContainer, _items, &High::yboxGetHighDate, date);
}
bool BHProfile::isFridgeReady(plat::Date date) const {
  return readyAndOwned(*highContainer, _items, &High::fridgeGetHighDate, date);
}
bool BHProfile::isBasketballGameHighReady(plat::Date date) const {
  return readyAndOwned(*highContainer, _items, &High::basketballGameGetHighDate, date);
}

plat::Date BHProfile::yboxHighDateForSave() const { return forSave(*highContainer, &High::yboxGetHighDate); }
plat::Date BHProfile::fridgeHighDateForSave() const { return forSave(*highContainer, &High::fridgeGetHighDate); }
plat::Date BHProfile::ballHighDateForSave() const { return forSave(*highContainer, &High::ballGetHighDate); }
plat::Date BHProfile::tikiHighDateForSave() const { return forSave(*highContainer, &High::tikiGetHighDate); }
plat::Date BHProfile::bbqGrillHighDateForSave() const { return forSave(*highContainer, &High::bbqGrillHighDate); }
plat::Date BHProfile::fanHighDateForSave() const { return forSave(*highContainer, &High::fanHighDate); }
plat::Date BHProfile::discoBallHighDateForSave() const { return forSave(*highContainer, &High::discoBallHighDate); }
plat::Date BHProfile::basketballGameHighDateForSave() const {
  return forSave(*highContainer, &High::basketballGameGetHighDate);
}
plat::Date BHProfile::chameleonHighDateForSave() const { return forSave(*highContainer, &High::chameleonGetHighDate); }
plat::Date BHProfile::hashiendaHighDateForSave() const { return forSave(*highContainer, &High::hashiendaGetHighDate); }

plat::Date BHProfile::vip2BonusRecieveDate() const { return highContainer->vip2BonusRecieveDate; }

void BHProfile::setVip2BonusRecieveDate(plat::Date date) {
  highContainer->vip2BonusRecieveDate = date;
  storage().setDouble(date.sinceEpoch, "vip2BonusRecieveDate");
}
