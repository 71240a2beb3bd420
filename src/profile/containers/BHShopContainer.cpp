#include "profile/containers/BHShopContainer.h"

#include <algorithm>

#include "catalogue/BHItem.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/Holiday.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Saturating.h"
#include "profile/BHModelEffects.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using Decor = BHCustomize;
using Dict = ProfileValue::Dict;
using Event = BHTutorialEvent::Kind;

// A stored key that names no case lands on the case with the empty identifier (None, none); when several land
// on one case, the later one in key order stays.
template <class E, class V, class Read>
std::map<E, V> byCase(const std::optional<ProfileValue>& value, Read read) {
  std::map<E, V> out;
  const auto* dict = value ? value->getIf<Dict>() : nullptr;
  if (!dict) return out;
  for (const auto& [key, member] : *dict) {
    if (auto v = read(member)) out.insert_or_assign(fromRaw<E>(key).value_or(E{}), *v);
  }
  return out;
}

// The one customization whose identifier is empty is not a customization to an item key or a requirement.
std::optional<BHCustomize> namedCustomize(std::string_view key) {
  auto customize = fromRaw<BHCustomize>(key);
  if (!customize || *customize == Decor::None) return std::nullopt;
  return customize;
}

// Whether the progression of a category hides the mark of x while h is installed: once something at or past x's
// step of the line is installed, x is no news. nullopt: the rule does not speak about x.
std::optional<bool> hiddenByProgression(BHCustomize x, BHCustomize h) {
  const bool any = h != Decor::None;
  auto anyBut = [&](BHCustomize allowed) { return any && h != allowed; };
  switch (x) {
    case Decor::Sofa: return any;
    case Decor::Couch: return anyBut(Decor::Sofa);
    case Decor::FTSWall: return any;
    case Decor::RastaWall: return anyBut(Decor::FTSWall);
    case Decor::HighTechWall: return anyBut(Decor::RastaWall);
    case Decor::smokingClub: return anyBut(Decor::HighTechWall);
    case Decor::spacebarEgiptWall: return any;
    case Decor::spacebarHighTechWall: return anyBut(Decor::spacebarEgiptWall);
    case Decor::rastaDunk: return h == Decor::proStoner || h == Decor::ball420;
    case Decor::proStoner: return h == Decor::ball420;
    default: return std::nullopt;
  }
}

std::optional<Event> boughtEvent(BHCustomize customize) {
  switch (customize) {
    case Decor::Sofa: return Event::SofaBought;
    case Decor::Couch: return Event::CouchBought;
    case Decor::LeatherCouch: return Event::LeatherCouchBought;
    case Decor::NewFloor: return Event::FloorBought;
    case Decor::FTSWall: return Event::FTSWallBought;
    case Decor::RastaWall: return Event::RastaWallBought;
    case Decor::HighTechWall: return Event::HighTechWallBought;
    case Decor::Graffiti: return Event::GraffitiBought;
    default: return std::nullopt;
  }
}

}  // namespace

// ---- tiers ------------------------------------------------------------------------------------------------------

int tier(BHCustomize customize) {
  // The gold couch came before the audio couch: their tiers are the other way round from the shop order.
  if (customize == Decor::AudioCouch) return 5;
  if (customize == Decor::GoldCouch) return 4;
  const auto& members = customizes(type(customize));
  auto it = std::ranges::find(members, customize);
  return it == members.end() ? 0 : static_cast<int>(it - members.begin()) + 1;
}

template <>
const std::set<BHCustomize>& alwaysAvailable<BHCustomize>() {
  static const std::set<BHCustomize> customizes{Decor::AudioCouch, Decor::GoldCouch,  Decor::hypervapeEngine,
                                                Decor::proStoner,  Decor::rastaCar,   Decor::goldGymToilet,
                                                Decor::vipWall,    Decor::speakersVip};
  return customizes;
}

// ---- load -------------------------------------------------------------------------------------------------------

void BHProfile::loadShopContainer() {
  auto& shop = *shopContainer;
  const auto& store = storage();
  if (auto items = profile_values::stringList(store.objectForKey("kNewShopItems"))) {
    shop.newShopItems.insert(items->begin(), items->end());
  }
  if (auto stock = profile_values::integerEntries(store.objectForKey("kStock"))) {
    shop.stock.insert(stock->begin(), stock->end());
  }
  shop.newCustomizes = byCase<BHCustomize, bool>(store.objectForKey("kNewCustomizes"),
                                                 [](const ProfileValue& v) { return v.bridged<bool>(); });
  shop.currentCustomizes = byCase<BHCustomizeCType, int64_t>(
      store.objectForKey("kCurrentCustomizes"), [](const ProfileValue& v) { return v.bridged<int64_t>(); });

  // Records used to be counted apart from the rest of the stock; they join it once and the old key goes.
  auto vinyls = byCase<BHVinyl, int64_t>(store.objectForKey("kVinyl"),
                                         [](const ProfileValue& v) { return v.bridged<int64_t>(); });
  for (const auto& [vinyl, count] : vinyls) {
    int64_t& held = shop.stock[std::string(rawValue(vinyl))];
    held = plat::saturatingSum(held, count);
  }
  if (!vinyls.empty()) saveStock();
  storage().setString(std::nullopt, "kVinyl");

  loadCustomizes();
}

void BHProfile::loadCustomizes() {
  auto& shop = *shopContainer;
  if (!shop.currentCustomizes.empty() && !shop.newCustomizes.empty()) return;

  // Older builds kept only the installed customization of each category; everything below it was owned too.
  std::map<BHCustomizeCType, BHCustomize> installed;
  auto record = profile_values::stringEntries(storage().objectForKey("kCustomizes"));
  for (const auto& [category, customize] : record.value_or(std::vector<std::pair<std::string, std::string>>{})) {
    installed.insert_or_assign(fromRaw<BHCustomizeCType>(category).value_or(BHCustomizeCType::none),
                               fromRaw<BHCustomize>(customize).value_or(Decor::None));
  }
  if (installed.empty()) return;

  for (BHCustomizeCType category : allTypes<BHCustomizeCType>()) shop.currentCustomizes[category] = 0;
  for (BHCustomize customize : allItems<BHCustomize>()) shop.newCustomizes[customize] = false;
  for (const auto& [category, customize] : installed) {
    grantLowerCustomizes(customize);
    shop.newCustomizes[customize] = true;
    syncGraffitiAndHighTechWall(customize);
    shop.currentCustomizes[category] = tier(customize);
  }
  saveNewCustomizes();
  saveCurrentCustomizes();
}

// ---- stock ------------------------------------------------------------------------------------------------------

void BHProfile::addStock(const std::string& key, int64_t delta) {
  auto& count = shopContainer->stock[key];
  count = std::max<int64_t>(0, plat::saturatingSum(count, delta));
  saveStock();
  stockSubject().send(true);
}

int64_t BHProfile::availableCount(BHIngredient ingredient) const {
  if (ingredient == BHIngredient::weed) return totalWeed();
  if (ingredient == BHIngredient::alienweed) return totalAlienWeed();
  if (isEdibleIngredient(ingredient)) {
    const auto& edibles = ediblesContainer->edibles;
    auto edible = fromRaw<BHEdible>(rawValue(ingredient));
    auto it = edible ? edibles.find(*edible) : edibles.end();
    return it == edibles.end() ? 0 : it->second;
  }
  const auto& stock = shopContainer->stock;
  auto it = stock.find(stockKey(ingredient));
  return it == stock.end() ? 0 : it->second;
}

std::map<BHVinyl, int64_t> BHProfile::ownedVinyls() const {
  std::map<BHVinyl, int64_t> vinyls;
  for (const auto& [key, count] : shopContainer->stock) {
    if (!key.starts_with("vinyl_")) continue;
    if (auto vinyl = fromRaw<BHVinyl>(key)) vinyls.insert_or_assign(*vinyl, count);
  }
  return vinyls;
}

// ---- customizations ---------------------------------------------------------------------------------------------

bool BHProfile::isCustomizeOwned(BHCustomize customize) const {
  const auto& owned = shopContainer->newCustomizes;
  auto it = owned.find(customize);
  return it != owned.end() && it->second;
}

void BHProfile::addNewCustomize(BHCustomize customize) {
  if (isCustomizeOwned(customize)) return;
  shopContainer->newCustomizes[customize] = true;
  saveNewCustomizes();
  setCurrentCustomize(customize);
  announceCustomizeBought(customize);
}

void BHProfile::setCurrentCustomize(BHCustomize customize) {
  if (!isCustomizeOwned(customize) && !alwaysAvailable<BHCustomize>().contains(customize)) return;
  const BHCustomizeCType category = type(customize);
  shopContainer->currentCustomizes[category] = tier(customize);
  if (rawValue(category) == "speakers") sendTutorialEvent(Event::SpeakersCustomizeChangeTip);
  saveCurrentCustomizes();
  customizesSubject().send(true);
}

void BHProfile::announceCustomizeBought(BHCustomize customize) {
  auto event = boughtEvent(customize);
  if (!event) return;
  // After the purchase has finished its own work (and its screens their updates).
  plat::dispatch::main([kind = *event] { sendTutorialEvent(kind); });
}

BHCustomize BHProfile::currentCustomize(BHCustomizeCType category) {
  if (auto fixed = fixedCustomize(category)) return *fixed;
  auto& current = shopContainer->currentCustomizes;
  auto entry = current.find(category);
  if (entry == current.end()) return Decor::None;
  if (entry->second == 0) {
    auto best = topOwnedCustomize(category);
    if (!best) return Decor::None;
    // Only the player settles the choice; a visited farm is shown as it is and left as it was.
    if (isUserShown()) {
      entry->second = tier(*best);
      grantLowerCustomizes(*best);
      syncGraffitiAndHighTechWall(*best);
      saveCurrentCustomizes();
    }
    return *best;
  }
  for (BHCustomize member : customizes(category)) {
    if (tier(member) == entry->second) return member;
  }
  return Decor::None;
}

std::optional<BHCustomize> BHProfile::fixedCustomize(BHCustomizeCType category) {
  switch (category) {
    case BHCustomizeCType::car: return Decor::rastaCar;
    case BHCustomizeCType::spaceship: return Decor::hypervapeEngine;
    default: return std::nullopt;
  }
}

std::optional<BHCustomize> BHProfile::topOwnedCustomize(BHCustomizeCType category) const {
  std::optional<BHCustomize> best;
  for (BHCustomize member : customizes(category)) {
    if (isCustomizeOwned(member) && (!best || tier(member) > tier(*best))) best = member;
  }
  return best;
}

std::set<BHCustomize> BHProfile::topOwnedCustomizes() const {
  std::set<BHCustomize> top;
  for (BHCustomizeCType category : allTypes<BHCustomizeCType>()) {
    if (auto best = topOwnedCustomize(category)) top.insert(*best);
  }
  return top;
}

void BHProfile::grantLowerCustomizes(BHCustomize customize) {
  const int below = tier(customize);
  for (BHCustomize member : customizes(type(customize))) {
    if (tier(member) < below) shopContainer->newCustomizes[member] = true;
  }
  saveNewCustomizes();
}

// The locker room's graffiti and the gym's high-tech wall were one purchase in older builds.
void BHProfile::syncGraffitiAndHighTechWall(BHCustomize customize) {
  if (customize != Decor::Graffiti && customize != Decor::HighTechWall) return;
  const BHCustomize other = customize == Decor::Graffiti ? Decor::HighTechWall : Decor::Graffiti;
  if (isCustomizeOwned(customize) && !isCustomizeOwned(other)) shopContainer->newCustomizes[other] = true;
  saveNewCustomizes();
}

// ---- new-item marks ---------------------------------------------------------------------------------------------

bool BHProfile::isNewShopItemVisible(const std::string& iapId) {
  BHShopItemRef item = BHShopConfig::itemWithIapId(iapId);
  if (!item) return true;
  if (item->iapId == "bh2_seeds_18" && !Holiday::isActive(HolidayKind::christmas)) return false;
  auto customize = namedCustomize(item->key);
  if (!customize) return true;

  const BHCustomize installed = currentCustomize(type(*customize));
  if (hiddenByProgression(*customize, installed).value_or(false)) return false;
  if (installed == *customize) return false;
  if (_bestScore < item->bestScore) return false;

  // Requirements are the player's own, also while a friend's farm is shown.
  const auto user = BHProfile::user();
  std::optional<std::set<BHCustomize>> userTop;
  for (const std::string& required : item->requiredItems) {
    if (auto needed = namedCustomize(required)) {
      if (!userTop) userTop = user->topOwnedCustomizes();
      if (!userTop->contains(*needed)) return false;
    } else if (auto neededItem = fromRaw<BHItem>(required); neededItem && *neededItem != BHItem::None) {
      if (!user->items().contains(*neededItem)) return false;
    }
  }
  return true;
}

std::set<std::string> BHProfile::visibleNewShopItems() {
  std::set<std::string> visible;
  for (const std::string& iapId : shopContainer->newShopItems) {
    if (isNewShopItemVisible(iapId)) visible.insert(iapId);
  }
  return visible;
}

void BHProfile::addNewShopItems(const std::string& iapId) {
  shopContainer->newShopItems.insert(iapId);
  profileSubject().send(shared_from_this());
  saveNewShopItems();
}

void BHProfile::removeNewShopItem(const std::string& iapId) {
  shopContainer->newShopItems.erase(iapId);
  profileSubject().send(shared_from_this());
  saveNewShopItems();
}

// ---- writes -----------------------------------------------------------------------------------------------------

void BHProfile::saveNewShopItems() {
  ProfileValue::Array ids(shopContainer->newShopItems.begin(), shopContainer->newShopItems.end());
  storage().setObject(ProfileValue(std::move(ids)), "kNewShopItems");
}

void BHProfile::saveStock() {
  Dict counts;
  for (const auto& [key, count] : shopContainer->stock) counts.insert_or_assign(key, count);
  storage().setObject(ProfileValue(std::move(counts)), "kStock");
}

void BHProfile::saveNewCustomizes() {
  storage().setObject(profile_values::dictionaryByIdentifier(shopContainer->newCustomizes), "kNewCustomizes");
}

void BHProfile::saveCurrentCustomizes() {
  storage().setObject(profile_values::dictionaryByIdentifier(shopContainer->currentCustomizes), "kCurrentCustomizes");
}
