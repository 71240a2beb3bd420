// The profile as the cloud save's entry list.
#include <cmath>
#include <limits>

#include "backend/BHSerializer.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHBasementWeed.h"
#include "plants/BHWeed.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "profile/BHProfile.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHBestClientContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "profile/containers/BHWeedContainer.h"
#include "profile/containers/WeedMachineContainer.h"

namespace {

using Entries = BHSerializer::Entries;

constexpr std::string_view kInteger = "Integer", kLong = "Long";

// Saturating: a value the wire cannot carry is written as the nearest one it can (NaN as 0).
int64_t millis(double seconds) {
  const double ms = seconds * 1000;
  if (!(ms == ms)) return 0;
  if (ms >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (ms <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(ms);
}

int64_t sum(int64_t a, int64_t b) {
  int64_t total = 0;
  if (!__builtin_add_overflow(a, b, &total)) return total;
  return a > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

template <class E>
int64_t position(const std::vector<E>& list, E value, int64_t none) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == value) return static_cast<int64_t>(i);
  }
  return none;
}

template <class Set>
std::string joined(const Set& values) {
  std::string out;
  for (const auto& value : values) {
    if (!out.empty()) out += '|';
    out += rawValue(value);
  }
  return out;
}

class Writer {
 public:
  explicit Writer(Entries& entries) : entries_(entries) {}
  void integer(std::string key, int64_t value) { add(std::move(key), std::to_string(value), kInteger); }
  void time(std::string key, double seconds) { milliseconds(std::move(key), millis(seconds)); }
  void milliseconds(std::string key, int64_t ms) { add(std::move(key), std::to_string(ms), kLong); }
  void date(std::string key, plat::Date date) { time(std::move(key), date.sinceEpoch); }
  void flag(std::string key, bool value) { entries_.push_back(BHSerializer::boolEntry(value, std::move(key))); }
  void text(std::string key, std::string value) {
    entries_.push_back(BHSerializer::stringEntry(std::move(value), std::move(key)));
  }

 private:
  void add(std::string key, std::string value, std::string_view type) {
    entries_.push_back({std::move(key), std::move(value), type});
  }
  Entries& entries_;
};

// A weed-room or basement pot: its state, with -2 and -3 for a slot without a pot, bought or not.
template <class Pot>
int64_t potStateCode(const Pot& pot) {
  if (pot.potType == BHWeedPotType::None) return pot.bought ? -2 : -3;
  return rawValue(pot.weedState);
}

template <class Pot, class Strains>
void writePot(Writer& w, const Pot& pot, const std::string& prefix, const std::string& stateKey, const std::string& i,
              const Strains& strains) {
  w.integer(prefix + stateKey + i, potStateCode(pot));
  w.time(prefix + "state_time_" + i, pot.stateTime);
  w.integer(prefix + "water_" + i, pot.water);
  w.time(prefix + "water_time_" + i, pot.waterTime);
  w.integer(prefix + "pot_type_" + i, saveCode(pot.potType).value_or(0));
  w.integer(prefix + "pot_usecount_" + i, pot.useCount);
  w.integer(prefix + "fertilizer_type_" + i, position(allTypes<BHWeedFertilizerType>(), pot.fertilizerType, -1));
  w.integer(prefix + "weed_type_" + i, position(strains, pot.weedType, 0));
}

void writeStoredGroups(Writer& w, const BHProfileStorage& storage) {
  if (auto boards = profile_values::stringEntries(storage.objectForKey("kCurrentTasks"))) {
    for (const auto& [board, ids] : *boards) {
      if (board == "0") w.text("current_tasks", ids);
      if (board == "1") w.text("current_friend_tasks", ids);
    }
  }
  if (auto states = profile_values::stringEntries(storage.objectForKey("kTaskStates"))) {
    plat::Json map = plat::Json::object();
    for (const auto& [id, state] : *states) map[id] = state;
    w.text("tasks_states", plat::json::compact(map));
  }
  if (auto states = profile_values::stringEntries(storage.objectForKey("kTaskGeneratorStates"))) {
    plat::Json map = plat::Json::object();
    bool readable = true;
    for (const auto& [id, state] : *states) {
      auto parsed = plat::json::parse(state, true);
      if (!parsed) {
        plat::logWarning("[SAVING PROFILE] generator state " + id + ": " + parsed.error().message);
        readable = false;
        break;
      }
      map[id] = std::move(*parsed);
    }
    if (readable) w.text("generators_states", plat::json::compact(map));
  }
  if (auto gifts = profile_values::dictionaryList(storage.objectForKey("kGifts"))) {
    plat::Json list = plat::Json::array();
    for (const auto& gift : *gifts) list.push_back(plat::json::fromValue(plat::Value(gift)));
    w.text("gifts", plat::json::compact(list));
  }
  if (auto edibles = profile_values::integerEntries(storage.objectForKey("kEdibles"))) {
    for (const auto& [edible, count] : *edibles) w.integer(edible, count);
  }
}

}  // namespace

BHSerializer::Entry BHSerializer::boolEntry(bool value, std::string key) {
  return {std::move(key), value ? "true" : "false", "Boolean"};
}

BHSerializer::Entry BHSerializer::numberEntry(int64_t value, std::string key, std::string_view type) {
  return {std::move(key), std::to_string(value), type};
}

BHSerializer::Entry BHSerializer::stringEntry(std::string text, std::string key) {
  return {std::move(key), std::move(text), "String"};
}

BHSerializer::Entries BHSerializer::serialize(BHProfile& profile) {
  Entries entries;
  entries.reserve(1200);
  Writer w(entries);
  const BHProfileStorage& storage = profile.storage();

  // Identity.
  w.flag("intro_showed", !profile.newGame());
  w.text("ukey", profile.gameId());
  w.integer("nonce", profile.nonce());

  // Weed-room pots.
  const auto& weedPots = profile.weedPots();
  for (size_t i = 0; i < weedPots.size(); ++i) {
    writePot(w, *weedPots[i], "p_", "state_", std::to_string(i), allTypes<BHWeedType>());
  }

  // Alien pots.
  const auto& alienPots = profile.alienWeedContainer->alienWeedPots;
  int64_t garbage = 0;
  for (const auto& pot : alienPots) garbage += static_cast<int64_t>(pot->garbageBoxes.size());
  w.integer("garbage", garbage);
  for (size_t j = 0; j < alienPots.size(); ++j) {
    const auto& pot = *alienPots[j];
    const std::string n = std::to_string(j);
    w.integer("aw_state_" + n, rawValue(pot.weedState));
    w.integer("aw_type_" + n, position(allTypes<BHAlienWeedType>(), pot.weedType, 0));
    w.integer("aw_water_" + n, pot.water);
    w.time("aw_water_time_" + n, pot.waterTime);
    w.time("aw_state_time_" + n, pot.stateTime);
    w.text("aw_pot_type_" + n, std::string(rawValue(pot.potType)));
    w.text("aw_fertilizer_type_" + n, std::string(rawValue(pot.fertilizerType)));
  }

  // Backyard plants.
  const auto& beds = profile.backyardWeedPots();
  for (size_t i = 0; i < beds.size(); ++i) {
    const auto& bed = *beds[i];
    const std::string n = std::to_string(i);
    w.integer("b_fertilizer_type_" + n, position(allTypes<BHWeedFertilizerType>(), bed.fertilizerType, -1));
    w.integer("b_weed_type_" + n, position(allTypes<BHBackyardWeedType>(), bed.weedType, 0));
    w.integer("b_state_" + n, rawValue(bed.weedState));
    w.time("b_state_time_" + n, bed.stateTime);
    w.integer("b_water_" + n, bed.water);
    w.time("b_water_time_" + n, bed.waterTime);
    w.integer("ub_state_" + n, rawValue(bed.uWeedState));
  }

  // Basement pots.
  const auto& hashPots = profile.basementWeedPots();
  for (size_t i = 0; i < hashPots.size(); ++i) {
    writePot(w, *hashPots[i], "basement_", "weed_state_", std::to_string(i), allTypes<BHBasementWeedType>());
  }

  // Currencies, scores and names.
  w.integer("weed", sum(profile.freeWeed(), profile.savedWeed()));
  w.integer("desk_weed", profile.freeWeed());
  w.integer("cash", sum(profile.freeCash(), profile.savedCash()));
  w.integer("desk_cash", profile.freeCash());
  w.integer("alien_weed", sum(profile.freeAlienWeed(), profile.savedAlienWeed()));
  w.integer("desk_alien_weed", profile.freeAlienWeed());
  w.integer("level", rawValue(profile.level()));
  w.integer("xp", profile.xp());
  w.integer("high", profile.high());
  w.integer("asteroids", profile.asteroids());
  w.integer("bestScore", profile.bestScore());
  w.integer("coins", profile.coins());
  w.integer("miners", profile.miners());
  w.integer("skatersBestScore", profile.skatersScore());
  w.integer("xp_from_vinyls", profile.xpFromVinyls());
  w.text("name", profile.name());
  w.text("avatar", profile.avatar());
  w.text("friendship_request", profile.invitesString());

  // Stock and collections.
  const auto& stock = profile.shopContainer->stock;
  auto stockOf = [&stock](std::string_view key) {
    auto found = stock.find(std::string(key));
    return found == stock.end() ? int64_t{0} : found->second;
  };
  for (auto strain : allTypes<BHWeedType>()) w.integer(std::string(seedsId(strain)), stockOf(rawValue(strain)));
  for (auto strain : allTypes<BHBackyardWeedType>()) {
    w.integer(std::string(seedsId(strain)), stockOf(rawValue(strain)));
  }
  for (auto strain : allTypes<BHBasementWeedType>()) {
    w.integer(std::string(seedsId(strain)), stockOf(rawValue(strain)));
  }
  for (auto strain : profile.weedContainer->harvestedWeed) {
    const int64_t at = position(allTypes<BHWeedType>(), strain, -1);
    if (at >= 0) w.flag("w_fh_" + std::to_string(at), true);
  }
  const auto& fertilizers = allTypes<BHWeedFertilizerType>();
  for (size_t j = 0; j < fertilizers.size(); ++j) {
    w.integer("fertilizer_" + std::to_string(j), stockOf(rawValue(fertilizers[j])));
  }
  const auto& alienStrains = allTypes<BHAlienWeedType>();
  for (size_t j = 0; j < alienStrains.size(); ++j) {
    w.integer("alien_seeds_" + std::to_string(j), stockOf(rawValue(alienStrains[j])));
  }
  const auto& alienFertilizers = allTypes<BHAlienFertilizerType>();
  for (size_t j = 0; j < alienFertilizers.size(); ++j) {
    w.integer("alien_fertilizer_" + std::to_string(j), stockOf(rawValue(alienFertilizers[j])));
  }
  for (auto bottle : allCases<BHWateringBottleType>()) {
    w.integer(std::string(friendWaterType(bottle)), stockOf(rawValue(bottle)));
  }
  for (auto item : profile.items()) w.flag(std::string(rawValue(item)), true);
  for (const auto& [customize, owned] : profile.shopContainer->newCustomizes) {
    const int64_t at = position(allItems<BHCustomize>(), customize, -1);
    if (at >= 0) w.flag("customize_" + std::to_string(at), owned);
  }
  for (const auto& [category, tier] : profile.shopContainer->currentCustomizes) {
    w.integer(std::string(storageKey(category)), tier);
  }
  for (auto ingredient : savedIngredients()) w.integer(stockKey(ingredient), stockOf(stockKey(ingredient)));
  for (const char* booster : {"booster_x2", "booster_x3", "booster_ad"}) w.integer(booster, stockOf(booster));
  const auto owned = profile.ownedVinyls();
  for (auto vinyl : allVinyls()) {
    auto number = numericId(vinyl);
    auto count = owned.find(vinyl);
    if (number && count != owned.end()) w.integer("vinyl_" + std::to_string(*number), count->second);
  }

  // Vinyl, high items, weed machine and portal.
  const auto playing = profile.currentVinyl ? numericId(*profile.currentVinyl) : std::nullopt;
  w.integer("vinyl_playing_id", playing.value_or(-1));
  // Without a record on the player the position means nothing: -1, still a time ("Long").
  const double progress = profile.vinylProgress();
  if (!playing || progress == -1) {
    w.milliseconds("vinyl_current_time", -1);
  } else {
    w.time("vinyl_current_time", progress);
  }
  w.date("high_ybox", profile.yboxHighDateForSave());
  w.date("high_fridge", profile.fridgeHighDateForSave());
  w.date("high_ball", profile.ballHighDateForSave());
  w.date("high_fan", profile.fanHighDateForSave());
  w.date("high_tiki", profile.tikiHighDateForSave());
  w.date("high_chameleon", profile.chameleonHighDateForSave());
  w.date("high_discoball", profile.discoBallHighDateForSave());
  w.date("high_bbq_grill", profile.bbqGrillHighDateForSave());
  w.date("high_basketball_game", profile.basketballGameHighDateForSave());
  w.date("high_hashienda", profile.hashiendaHighDateForSave());
  w.time("adoption_agreement_date", profile.adoptionAgreementDate());
  const auto& machine = *profile.weedMachineContainer;
  w.date("weedMachineDate", machine.weedMachineDate);
  w.integer("weedMachineCash", machine.weedMachineCash);
  w.integer("weedMachineItemsCount", machine.weedMachineItemsCount);
  w.integer("weedMachineState", machine.weedMachineState);
  w.integer("portal", static_cast<int64_t>(profile.portalState()));

  // Clients, shop, room and dates.
  const auto& clients = *profile.clientsContainer;
  w.text("introduced", joined(clients.servedClients));
  w.text("rvIntroduced", joined(clients.rvServedClients));
  w.text("spacebarIntroduced", joined(clients.spacebarServedClients));
  std::string marks;
  for (const auto& mark : profile.shopContainer->newShopItems) {
    if (!profile.isNewShopItemVisible(mark)) continue;
    marks += (marks.empty() ? "" : "|") + mark;
  }
  w.text("new_shop_items", marks);
  for (auto client : allClients()) {
    w.integer(std::string(rawValue(client)) + "_respect", profile.clientRespect(client));
  }
  w.text("room", std::string(rawValue(profile.currentRoom())));
  w.integer("rasta_cap_high_used", profile.useHighFromLastFullCap());
  w.date("last_watered", profile.weedContainer->weedLastWatered);
  w.date("install_date", profile.createDate());

  // Records, tasks, gifts and event state.
  w.text("best_client_name", profile.bestClientContainer->bestClientName);
  w.text("completed_achievements", profile.achievements());
  writeStoredGroups(w, storage);
  w.flag("kSpaceship", storage.boolForKey("kSpaceship"));
  w.integer("kSpacebarVisitCount", storage.integerForKey("kSpacebarVisitCount"));
  w.integer("kBasketballGameTutorialStep", storage.integerForKey("kBasketballGameTutorialStep"));
  w.date("twShare", profile.twShareDate());
  w.flag("twFollow", profile.twWasFollowed());
  w.flag("ttFollow", profile.ttWasFollowed());
  w.text("eventName", profile.currentEventName());
  w.integer("eventResult", profile.currentEventResult());
  w.flag("eventBronze", profile.bronzePriseAchieved());
  w.flag("eventSilver", profile.silverPriseAchieved());
  w.flag("eventGold", profile.goldPriseAchieved());
  w.text("viewed_items", profile.viewedItems());
  w.text("viewed_stock", profile.viewedStock());
  w.text("viewed_characters", profile.viewedCharacters());

  // Production devices and miner racks.
  for (const auto& device : profile.ediblesContainer->devices) writeDevice(entries, *device);
  for (const auto& rack : profile.racksContainer->racks) writeRack(entries, *rack);

  // Client counters and the weed room's queue.
  for (const auto& [key, client] : visitCounterKeys()) w.integer(key, clients.clientVisitsOf(client));
  for (const auto& [at, client] : clients.weedClients) {
    w.text("client_" + std::to_string(at), std::string(rawValue(client)));
  }

  // Trophies.
  for (const auto& [trophy, level] : profile.trophys()) w.integer(std::string(rawValue(trophy)), level);
  for (const auto& [trophy, done] : profile.trophysProgress()) {
    w.integer("progress_" + std::string(rawValue(trophy)), done);
  }

  // Tutorial and push.
  w.text("completed_tutorial_tasks", joined(profile.tasksContainer->completedTutorialTasks));
  if (!profile.pushNotificationToken().empty()) w.text("pushToken", profile.pushNotificationToken());
  return entries;
}

void BHSerializer::writeDevice(Entries& entries, const BHDevice& device) {
  entries.push_back(numberEntry(deviceStateCode(device), BHDevice::stateKey(device.type), kInteger));
  entries.push_back(stringEntry(device.booster ? std::string(rawValue(*device.booster)) : std::string(),
                                BHDevice::boosterKey(device.type)));
  if (device.state != DeviceState::action || !device.productionStartDate) return;
  const auto kind = productionKind(product(device.type)).kind;
  using K = BHProductionKind::Kind;
  if (kind == K::time || (kind == K::timeAndTaps && device.timeLeft() > 0)) {
    entries.push_back(
        numberEntry(millis(device.productionStartDate->sinceEpoch), BHDevice::cookingStartKey(device.type), kLong));
  }
}

void BHSerializer::writeRack(Entries& entries, const BHRack& rack) {
  const std::string side(rawValue(rack.type));
  entries.push_back(numberEntry(rackStateCode(rack), BHRack::stateKey(rack.type), kInteger));
  if (rack.startDate) {
    entries.push_back(numberEntry(millis(rack.startDate->sinceEpoch), BHRack::timeStartKey(rack.type), kLong));
  }
  entries.push_back(numberEntry(rack.minersCount, side + "_miners_count", kInteger));
  entries.push_back(boolEntry(rack.adWasShown, BHRack::adsWasShownKey(rack.type)));
}

const std::vector<std::pair<std::string, BHClient>>& BHSerializer::visitCounterKeys() {
  static const std::vector<std::pair<std::string, BHClient>> keys{
      {"police_last_visit", BHClient::MrMalone},
      {"rv_police_last_visit", BHClient::Olivia},
      {"alien_police_last_visit", BHClient::Lumen8},
      {"dae_last_visit", BHClient::Dae},
      {"gangsters_last_visit", BHClient::RickyBarrel},
      {"alien_gangsters_last_visit", BHClient::FizzCorvo},
      {"client_visits", BHClient::None},
  };
  return keys;
}

std::string BHSerializer::jsonText(const Entries& entries) {
  plat::Json list = plat::Json::array();
  for (const auto& entry : entries) list.push_back(plat::Json{{entry.key, entry.value}, {"t", entry.type}});
  return plat::json::compact(list);
}
