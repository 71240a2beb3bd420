// A server copy's entry list as the profile's stored keys.
#include <charconv>
#include <cmath>
#include <map>

#include "backend/BHSerializer.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"
#include "common/Helpers.h"
#include "plants/BHAlienWeed.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "progression/BHTrophy.h"

namespace {

using Value = plat::Value;
using Dict = Value::Dict;
using Array = Value::Array;

constexpr int kWeedPots = 12, kBasementPots = 20, kBeds = 5, kAlienPots = 7;

// The entries still to be read: a key is taken once, from the first entry holding it, and every entry holding it
// goes with it (an unparsable value is consumed too).
class WorkingList {
 public:
  explicit WorkingList(const Array& entries) : entries_(entries), alive_(entries.size(), true) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (const auto* entry = entries[i].getIf<Dict>()) {
        for (const auto& [key, value] : *entry) holders_[key].push_back(i);
      }
    }
  }

  const Value* take(const std::string& key) {
    auto found = holders_.find(key);
    if (found == holders_.end()) return nullptr;
    const Value* value = nullptr;
    for (size_t i : found->second) {
      if (!alive_[i]) continue;
      if (!value) value = &entries_[i].getIf<Dict>()->find(key)->second;
      alive_[i] = false;
    }
    return value;
  }

  std::optional<int64_t> integer(const std::string& key) {
    const Value* value = take(key);
    if (!value) return std::nullopt;
    if (const auto* number = value->getIf<int64_t>()) return *number;
    if (const auto* real = value->getIf<double>()) {
      if (std::isfinite(*real) && std::abs(*real) < 9.2e18) return static_cast<int64_t>(*real);
      return std::nullopt;
    }
    const auto* text = value->getIf<std::string>();
    if (!text || text->empty()) return std::nullopt;
    std::string_view digits = *text;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    int64_t parsed = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return parsed;
  }

  // Milliseconds as seconds.
  std::optional<double> time(const std::string& key) {
    const Value* value = take(key);
    if (!value) return std::nullopt;
    std::optional<double> ms;
    if (const auto* number = value->getIf<int64_t>()) ms = static_cast<double>(*number);
    if (const auto* real = value->getIf<double>()) ms = *real;
    if (const auto* text = value->getIf<std::string>(); text && !text->empty()) {
      std::string_view digits = *text;
      if (digits.front() == '+') digits.remove_prefix(1);
      double parsed = 0;
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
      if (!digits.empty() && digits.front() != '+' && error == std::errc() && end == digits.data() + digits.size()) {
        ms = parsed;
      }
    }
    if (!ms || !std::isfinite(*ms)) return std::nullopt;
    return *ms * 0.001;
  }

  std::optional<bool> flag(const std::string& key) {
    const Value* value = take(key);
    if (!value) return std::nullopt;
    if (const auto* text = value->getIf<std::string>()) return *text == "true";
    if (const auto* truth = value->getIf<bool>()) return *truth;
    if (const auto* number = value->getIf<int64_t>()) return *number != 0;
    if (const auto* real = value->getIf<double>()) return *real != 0;
    return std::nullopt;
  }

  std::optional<std::string> text(const std::string& key) {
    const Value* value = take(key);
    if (!value) return std::nullopt;
    if (value->is<std::string>() || value->is<int64_t>() || value->is<double>()) return plainText(*value);
    return std::nullopt;
  }

 private:
  const Array& entries_;
  std::vector<bool> alive_;
  std::map<std::string, std::vector<size_t>, std::less<>> holders_;
};

template <class E>
std::optional<E> at(const std::vector<E>& list, int64_t position) {
  if (position < 0 || position >= static_cast<int64_t>(list.size())) return std::nullopt;
  return list[static_cast<size_t>(position)];
}

std::optional<BHWeedPotType> potTypeOfCode(int64_t code) {
  for (auto type : allCases<BHWeedPotType>()) {
    if (saveCode(type) == code) return type;
  }
  return std::nullopt;
}

// A weed-room pot (entry prefix "p_", state "p_state_") or a basement pot ("basement_", "basement_weed_state_",
// stored keys with "basement_" before them).
template <class Strain>
Dict readPot(WorkingList& list, const std::string& prefix, const std::string& stateEntry, const std::string& stored,
             int index) {
  Dict pot;
  const std::string i = std::to_string(index);
  auto state = list.integer(prefix + stateEntry + i);
  if (!state) return pot;
  auto set = [&pot, &stored](const char* key, Value value) { pot.insert_or_assign(stored + key, std::move(value)); };
  const bool planted = *state != -2 && *state != -3;
  int64_t weedState = -1;
  if (planted) {
    weedState = fromRaw<BHWeedState>(*state) ? *state : -1;
    set("pot_type", std::string(rawValue(BHWeedPotType::Clay)));
  } else {
    set("pot_type", "");
  }
  set("bought", *state != -3);
  set("weed_state", weedState);
  if (auto code = list.integer(prefix + "pot_type_" + i)) {
    auto type = planted ? potTypeOfCode(*code) : std::nullopt;
    set("pot_type", type ? std::string(rawValue(*type)) : std::string());
  }
  if (auto position = list.integer(prefix + "weed_type_" + i)) {
    if (auto strain = at(allTypes<Strain>(), *position)) set("weed_type", planted ? rawValue(*strain) : "");
  }
  if (auto position = list.integer(prefix + "fertilizer_type_" + i); position && *position >= -1) {
    auto fertilizer = at(allTypes<BHWeedFertilizerType>(), *position);
    if (*position == -1 || fertilizer) set("fertilizer_type", planted && fertilizer ? rawValue(*fertilizer) : "");
  }
  if (auto water = list.integer(prefix + "water_" + i)) set("water", *water);
  if (auto time = list.time(prefix + "water_time_" + i)) set("water_time", *time);
  if (auto time = list.time(prefix + "state_time_" + i); time && planted && weedState != -1) set("state_time", *time);
  if (auto uses = list.integer(prefix + "pot_usecount_" + i)) set("use_count", *uses);
  return pot;
}

Dict readBed(WorkingList& list, int index) {
  Dict bed;
  const std::string j = std::to_string(index);
  auto state = list.integer("b_state_" + j);
  if (!state) return bed;
  const int64_t weedState = fromRaw<BHBackyardWeedState>(*state) ? *state : rawValue(BHBackyardWeedState::Bush);
  bed.insert_or_assign("b_state", weedState);
  if (auto position = list.integer("b_weed_type_" + j)) {
    if (auto strain = at(allTypes<BHBackyardWeedType>(), *position))
      bed.insert_or_assign("b_weed_type", rawValue(*strain));
  }
  if (auto position = list.integer("b_fertilizer_type_" + j)) {
    auto fertilizer = at(allTypes<BHWeedFertilizerType>(), *position);
    if (*position == -1 || fertilizer) {
      bed.insert_or_assign("b_fertilizer_type", fertilizer ? rawValue(*fertilizer) : "");
    }
  }
  if (auto water = list.integer("b_water_" + j)) bed.insert_or_assign("b_water", *water);
  if (auto time = list.time("b_water_time_" + j)) bed.insert_or_assign("b_water_time", *time);
  if (auto time = list.time("b_state_time_" + j); time && weedState != -1) bed.insert_or_assign("b_state_time", *time);
  if (auto under = list.integer("ub_state_" + j)) bed.insert_or_assign("ub_state", *under);
  return bed;
}

Dict readAlienPot(WorkingList& list, int index, int64_t& garbage) {
  Dict pot;
  const std::string m = std::to_string(index);
  int64_t weedState = -1;
  if (auto state = list.integer("aw_state_" + m)) {
    weedState = fromRaw<BHAlienWeedState>(*state) ? *state : -1;
    pot.insert_or_assign("alien_weed_state", weedState);
  }
  if (auto position = list.integer("aw_type_" + m)) {
    if (auto strain = at(allTypes<BHAlienWeedType>(), *position)) {
      const bool growing = weedState != -1 && weedState != -2;
      pot.insert_or_assign("alien_weed_type", growing ? rawValue(*strain) : "");
    }
  }
  if (auto water = list.integer("aw_water_" + m)) pot.insert_or_assign("water", std::max<int64_t>(0, *water));
  if (auto time = list.time("aw_water_time_" + m)) pot.insert_or_assign("water_time", *time);
  if (auto time = list.time("aw_state_time_" + m)) pot.insert_or_assign("state_time", *time);
  if (auto type = list.text("aw_pot_type_" + m)) pot.insert_or_assign("alien_pot_type", *type);
  if (auto type = list.text("aw_fertilizer_type_" + m)) pot.insert_or_assign("alien_fertilizer_type", *type);
  const int64_t boxes = std::min<int64_t>(garbage, 3);
  Array names;
  for (int64_t n = 0; n < boxes; ++n) {
    names.emplace_back("garbage_box_" + std::to_string(1 + plat::Random::shared().below(3)));
  }
  garbage = std::max<int64_t>(0, garbage - 3);
  if (boxes > 0 || !pot.empty()) pot.insert_or_assign("garbage_boxes", std::move(names));
  return pot;
}

Array splitText(const std::string& text, std::string_view separator) {
  Array pieces;
  for (auto& piece : plat::text::split(text, separator)) pieces.emplace_back(std::move(piece));
  return pieces;
}

bool anyEmpty(const Array& maps) {
  return std::any_of(maps.begin(), maps.end(), [](const Value& map) { return map.getIf<Dict>()->empty(); });
}

// The record carrying that number; none for -1 or a number no record has.
std::optional<BHVinyl> vinylForNumber(int64_t number) {
  for (auto vinyl : allVinyls()) {
    if (numericId(vinyl) == number) return vinyl;
  }
  return std::nullopt;
}

// The device types in the order the reader rebuilds them.
const std::vector<DeviceType>& serverDeviceOrder() {
  using D = DeviceType;
  static const std::vector<DeviceType> order{D::grinder,       D::press,       D::oven,         D::waxkit,
                                             D::distiller,     D::chocolator,  D::crystallizer, D::spacecrystallizer,
                                             D::aliengrinder,  D::crusher,     D::jellofreezer, D::vacuumizer,
                                             D::shaker,        D::goldgrinder, D::bubblehash,   D::icemaker,
                                             D::bubblehashpot, D::hash,        D::hashpress};
  return order;
}

}  // namespace

Dict BHSerializer::deserialize(const Array& entries, const std::string& facebookUserId, const std::string& name,
                               const std::string& gameId, int64_t currentLevel, int64_t currentXp, bool fromFacebook) {
  WorkingList list(entries);
  Dict out{{"kGameId", gameId},
           {"kFBUserID", facebookUserId},
           {"kName", name},
           {"kLevel", currentLevel},
           {"kIsFriendWithFB", fromFacebook}};
  auto put = [&out](std::string_view key, Value value) { out.insert_or_assign(std::string(key), std::move(value)); };
  auto copyInteger = [&](const std::string& entry, std::string_view key) {
    if (auto value = list.integer(entry)) put(key, *value);
  };
  auto copyTime = [&](const std::string& entry, std::string_view key) {
    if (auto value = list.time(entry)) put(key, *value);
  };
  auto copyFlag = [&](const std::string& entry, std::string_view key) {
    if (auto value = list.flag(entry)) put(key, *value);
  };
  auto copyText = [&](const std::string& entry, std::string_view key) {
    if (auto value = list.text(entry)) put(key, *value);
  };

  // An older copy than the player's own replaces nothing.
  const auto level = list.integer("level");
  const auto xp = list.integer("xp");
  if (level) {
    if (*level < currentLevel) return {};
    put("kLevel", *level);
    if (xp) {
      if (*level == currentLevel && *xp < currentXp) return {};
      put("kXP", *xp);
    }
  } else if (xp) {
    return {};
  }
  copyInteger("nonce", "kNonce");

  Array weedPots;
  for (int i = 0; i < kWeedPots; ++i) weedPots.emplace_back(readPot<BHWeedType>(list, "p_", "state_", "", i));
  put("kWeedPots", std::move(weedPots));

  copyInteger("desk_weed", "kWeed");
  copyInteger("desk_cash", "kCash");
  copyInteger("desk_alien_weed", "kAlienWeed");
  for (const auto& [total, free, saved] :
       {std::tuple{"weed", "kWeed", "kSavedWeed"}, std::tuple{"cash", "kCash", "kSavedCash"},
        std::tuple{"alien_weed", "kAlienWeed", "kSavedAlienWeed"}}) {
    if (auto amount = list.integer(total)) {
      const auto* desk = out.find(std::string_view(free)) != out.end() ? out.at(free).getIf<int64_t>() : nullptr;
      int64_t rest = 0;
      if (__builtin_sub_overflow(*amount, desk ? *desk : 0, &rest)) rest = 0;
      put(saved, std::max<int64_t>(0, rest));
    }
  }

  copyInteger("asteroids", "kAsteroids");
  copyInteger("bestScore", "kBestScore");
  copyInteger("skatersBestScore", "kSkatersBestScore");
  copyInteger("xp_from_vinyls", "kXpFromVinyls");
  copyInteger("coins", "kCoins");
  copyInteger("miners", "kMiners");
  copyInteger("shroom", "kAndroidShroom");
  copyText("name", "kName");
  copyText("avatar", "kAvatar");
  copyText("friendship_request", "kInvitesString");

  Array harvested;
  const auto& strains = allTypes<BHWeedType>();
  for (size_t i = 0; i < strains.size(); ++i) {
    if (list.flag("w_fh_" + std::to_string(i)).value_or(false)) harvested.emplace_back(rawValue(strains[i]));
  }
  if (!harvested.empty()) put("kHarvestedWeed", std::move(harvested));

  Array beds;
  for (int j = 0; j < kBeds; ++j) beds.emplace_back(readBed(list, j));
  if (!anyEmpty(beds)) put("kBackyardWeedPots", std::move(beds));

  Array hashPots;
  for (int k = 0; k < kBasementPots; ++k) {
    hashPots.emplace_back(readPot<BHBasementWeedType>(list, "basement_", "weed_state_", "basement_", k));
  }
  put("kBasementWeedPots", std::move(hashPots));

  Dict stock;
  auto stockEntry = [&](const std::string& entry, std::string_view key) {
    if (auto count = list.integer(entry)) stock.insert_or_assign(std::string(key), *count);
  };
  for (auto strain : allTypes<BHWeedType>()) stockEntry(std::string(seedsId(strain)), rawValue(strain));
  for (auto strain : allTypes<BHBackyardWeedType>()) stockEntry(std::string(seedsId(strain)), rawValue(strain));
  for (auto strain : allTypes<BHBasementWeedType>()) stockEntry(std::string(seedsId(strain)), rawValue(strain));
  const auto& fertilizers = allTypes<BHWeedFertilizerType>();
  for (size_t j = 0; j < fertilizers.size(); ++j)
    stockEntry("fertilizer_" + std::to_string(j), rawValue(fertilizers[j]));
  const auto& alienStrains = allTypes<BHAlienWeedType>();
  for (size_t j = 0; j < alienStrains.size(); ++j) {
    stockEntry("alien_seeds_" + std::to_string(j), rawValue(alienStrains[j]));
  }
  const auto& alienFertilizers = allTypes<BHAlienFertilizerType>();
  for (size_t j = 0; j < alienFertilizers.size(); ++j) {
    stockEntry("alien_fertilizer_" + std::to_string(j), rawValue(alienFertilizers[j]));
  }
  for (auto bottle : allCases<BHWateringBottleType>())
    stockEntry(std::string(friendWaterType(bottle)), rawValue(bottle));
  for (auto vinyl : allVinyls()) {
    if (auto number = numericId(vinyl)) stockEntry("vinyl_" + std::to_string(*number), rawValue(vinyl));
  }
  for (auto ingredient : savedIngredients()) stockEntry(stockKey(ingredient), stockKey(ingredient));
  for (const char* booster : {"booster_x2", "booster_x3", "booster_ad"}) stockEntry(booster, booster);
  if (!stock.empty()) put("kStock", std::move(stock));

  Dict newCustomizes, customizes;
  const auto& allCustomizes = allItems<BHCustomize>();
  for (size_t i = 0; i < allCustomizes.size(); ++i) {
    const std::string id(rawValue(allCustomizes[i]));
    const auto owned = list.flag("customize_" + std::to_string(i));
    newCustomizes.insert_or_assign(id, owned.value_or(false));
    if (owned.value_or(false)) customizes.insert_or_assign(std::string(rawValue(type(allCustomizes[i]))), id);
  }
  put("kNewCustomizes", std::move(newCustomizes));
  if (!customizes.empty()) put("kCustomizes", std::move(customizes));

  Dict currentCustomizes;
  for (auto category : allTypes<BHCustomizeCType>()) {
    if (auto tier = list.integer(std::string(storageKey(category)))) {
      currentCustomizes.insert_or_assign(std::string(rawValue(category)), *tier);
    }
  }
  if (!currentCustomizes.empty()) put("kCurrentCustomizes", std::move(currentCustomizes));

  Array items;
  for (auto item : allItems<BHItem>()) {
    if (list.flag(std::string(rawValue(item))).value_or(false)) items.emplace_back(rawValue(item));
  }
  if (!items.empty()) put("kItems", std::move(items));

  // A friend seen for the first time keeps the garbage a new farm starts with.
  int64_t garbage = 17;
  if (auto stated = list.integer("garbage")) {
    garbage = *stated;
  } else if (currentXp >= 1) {
    garbage = 0;
    for (const auto& pot : BHProfile::user()->alienWeedContainer->alienWeedPots) {
      garbage += static_cast<int64_t>(pot->garbageBoxes.size());
    }
  }
  Array alienPots;
  for (int m = 0; m < kAlienPots; ++m) alienPots.emplace_back(readAlienPot(list, m, garbage));
  if (!anyEmpty(alienPots)) put("kAlienWeedPots", std::move(alienPots));

  put("kUseHighFromLastFullHigh", int64_t{0});
  for (const auto& [entry, key] : {std::pair{"high_ybox", "kYboxGetHighDate"},
                                   {"high_fridge", "kFridgeGetHighDate"},
                                   {"high_ball", "kBallGetHighDate"},
                                   {"high_fan", "fanGetHighDate"},
                                   {"high_bbq_grill", "bbqGrillHighDate"},
                                   {"high_tiki", "tikiHighDate"},
                                   {"high_chameleon", "kChameleonGetHighDate"},
                                   {"high_discoball", "discoBallGetHighDate"},
                                   {"high_basketball_game", "kBasketballGameGetHighDate"},
                                   {"high_hashienda", "kHashiendaGetHighDate"}}) {
    copyTime(entry, key);
  }
  copyTime("adoption_agreement_date", "kAdoptionAgreementDate");
  copyTime("weedMachineDate", "weedMachineDate");
  copyInteger("weedMachineCash", "weedMachineCash");
  copyInteger("weedMachineItemsCount", "weedMachineItemsCount");
  copyInteger("weedMachineState", "weedMachineState");

  if (auto number = list.integer("vinyl_playing_id"); number && vinylForNumber(*number)) {
    const std::string id(rawValue(*vinylForNumber(*number)));
    // -1 is the writer's "no position" (written as "Integer" by older games), not a millisecond before 1970:
    // no position is -1 seconds, as the profile keeps it.
    const auto position = list.time("vinyl_current_time");
    const double time = position && *position >= 0 ? *position : -1.0;
    put("kCurrentVinylID", id);
    put("kCurrentVinylTime", time);
    put("kJukeboxSoundID", id);
    put("kJukeboxTime", time);
  }

  Dict trophies, progress;
  for (auto trophy : allTrophies()) {
    const std::string id(rawValue(trophy));
    if (auto reached = list.integer(id)) trophies.insert_or_assign(id, *reached);
    if (auto done = list.integer("progress_" + id)) progress.insert_or_assign(id, *done);
  }
  put("kTrophys", std::move(trophies));
  put("kTrophysProgress", std::move(progress));

  if (auto steps = list.text("completed_tutorial_tasks")) put("kCompletedTutorialTasks", splitText(*steps, "|"));
  copyInteger("portal", "kPortalState");
  if (auto shown = list.flag("intro_showed")) put("kNewGame", !*shown);
  for (const auto& [entry, key] : {std::pair{"introduced", "kServedClients"},
                                   {"rvIntroduced", "rvServedClients"},
                                   {"spacebarIntroduced", "spacebarServedClients"},
                                   {"new_shop_items", "kNewShopItems"}}) {
    if (auto joinedText = list.text(entry); joinedText && !joinedText->empty()) put(key, splitText(*joinedText, "|"));
  }

  Dict respect;
  for (auto client : allClients()) {
    const std::string id(rawValue(client));
    if (auto value = list.integer(id + "_respect")) respect.insert_or_assign(id, *value);
  }
  if (!respect.empty()) put("kClientsRespect", std::move(respect));

  copyInteger("high", "kHigh");
  copyTime("last_watered", "kWeedLastWatered");
  copyText("best_client_name", "kBestClientName");
  copyText("completed_achievements", "kAchievements");

  Dict visits;
  for (const auto& [entry, client] : visitCounterKeys()) {
    if (auto count = list.integer(entry)) visits.insert_or_assign(std::string(rawValue(client)), *count);
  }
  if (!visits.empty()) put("kClientVisits", std::move(visits));

  Dict queue;
  for (int position = 0; position < 3; ++position) {
    auto client = list.text("client_" + std::to_string(position));
    auto known = client ? fromRaw<BHClient>(*client) : std::nullopt;
    if (known && *known != BHClient::None) queue.insert_or_assign(std::to_string(position), *client);
  }
  if (!queue.empty()) put("kWeedClients", std::move(queue));

  copyTime("install_date", "kCreateDate");

  Dict boards;
  if (auto ids = list.text("current_tasks")) boards.insert_or_assign("0", *ids);
  if (auto ids = list.text("current_friend_tasks")) boards.insert_or_assign("1", *ids);
  if (!boards.empty()) put("kCurrentTasks", std::move(boards));
  if (auto text = list.text("tasks_states")) {
    auto parsed = plat::json::parse(*text, true);
    if (!parsed) {
      plat::logWarning("[SAVING PROFILE] tasks_states: " + parsed.error().message);
    } else if (parsed->is_object() &&
               std::all_of(parsed->begin(), parsed->end(), [](const plat::Json& state) { return state.is_string(); })) {
      if (auto states = plat::json::toValue(*parsed)) put("kTaskStates", std::move(*states));
    }
  }
  if (auto text = list.text("generators_states")) {
    auto parsed = plat::json::parse(*text, true);
    if (!parsed) {
      plat::logWarning("[SAVING PROFILE] generators_states: " + parsed.error().message);
    } else if (parsed->is_object()) {
      Dict states;
      for (const auto& [id, state] : parsed->items()) states.insert_or_assign(id, plat::json::compact(state));
      put("kTaskGeneratorStates", std::move(states));
    }
  }
  if (auto text = list.text("gifts")) {
    auto parsed = plat::json::parse(*text, true);
    if (!parsed) {
      plat::logWarning("GIFT! Gifts serialize error: " + parsed.error().message);
    } else if (parsed->is_array() &&
               std::all_of(parsed->begin(), parsed->end(), [](const plat::Json& gift) { return gift.is_object(); })) {
      plat::logInfo("[SAVING PROFILE] deserialized gifts after save");
      if (auto gifts = plat::json::toValue(*parsed)) put("kGifts", std::move(*gifts));
    }
  }

  Dict edibles;
  for (auto edible : allCases<BHEdible>()) {
    if (edible == BHEdible::preHash || edible == BHEdible::preBubbleHash) continue;
    const std::string id(rawValue(edible));
    if (auto count = list.integer(id)) edibles.insert_or_assign(id, *count);
  }
  put("kEdibles", std::move(edibles));

  copyFlag("kSpaceship", "kSpaceship");
  copyInteger("kSpacebarVisitCount", "kSpacebarVisitCount");
  copyInteger("kBasketballGameTutorialStep", "kBasketballGameTutorialStep");
  copyFlag("twFollow", "kTwFollowed");
  copyFlag("ttFollow", "kTtFollowed");
  copyTime("twShare", "kTwShareDate");
  copyText("eventName", "kCurrentEventName");
  copyInteger("eventResult", "kCurrentEventResult");
  copyFlag("eventBronze", "kEventBronzePrise");
  copyFlag("eventSilver", "kEventSilverPrise");
  copyFlag("eventGold", "kEventGoldPrise");
  copyText("viewed_items", "kViewedItems");
  copyText("viewed_stock", "kViewedStock");
  copyText("viewed_characters", "kViewedCharacters");

  Array devices;
  for (auto type : serverDeviceOrder()) {
    auto code = list.integer(BHDevice::stateKey(type));
    if (!code) continue;
    auto device = deviceFromServer(type, code, list.time(BHDevice::cookingStartKey(type)));
    device->booster = fromRaw<BHBoosterType>(list.text(BHDevice::boosterKey(type)).value_or(""));
    devices.emplace_back(device->dictionary());
  }
  put("kDevices", std::move(devices));

  // Racks are earned one at a time: a side without its state entry is not the player's yet.
  Array racks;
  for (auto side : {RackType::right, RackType::center, RackType::left}) {
    auto code = list.integer(BHRack::stateKey(side));
    if (!code) continue;
    auto start = list.time(BHRack::timeStartKey(side));
    auto rack = rackFromServer(side, code, start, list.flag(BHRack::adsWasShownKey(side)).value_or(false));
    if (auto miners = list.integer(std::string(rawValue(side)) + "_miners_count")) rack->minersCount = *miners;
    racks.emplace_back(rack->dictionary());
  }
  put("kRacks", std::move(racks));
  return out;
}
