#include "support/BackendState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <variant>

#include "catalogue/BHEdible.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/DeviceType.h"
#include "devices/BHRack.h"
#include "platform/core/Text.h"
#include "social/BHGift.h"

namespace testing_support {

namespace {

using plat::Json;

Json refused(std::string why) { return {{"result", "err"}, {"errormsg", std::move(why)}}; }
Json ok() { return {{"result", "ok"}}; }

// The value of an entry of a copy (every value travels as text).
std::optional<std::string> entryText(const Json& entries, const std::string& key) {
  for (const Json& entry : entries) {
    auto found = entry.find(key);
    if (found != entry.end() && found->is_string()) return found->get<std::string>();
  }
  return std::nullopt;
}

int64_t entryInt(const Json& entries, const std::string& key) {
  auto text = entryText(entries, key);
  return text ? plat::text::parseInt(*text).value_or(0) : 0;
}

void setEntry(Json& entries, const std::string& key, const std::string& type, const std::string& value) {
  for (Json& entry : entries) {
    if (entry.contains(key)) {
      entry = Json{{key, value}, {"t", type}};
      return;
    }
  }
  entries.push_back(Json{{key, value}, {"t", type}});
}

bool isEntryList(const Json& body, size_t maxEntries) {
  if (!body.is_array() || body.size() > maxEntries) return false;
  return std::all_of(body.begin(), body.end(), [](const Json& entry) {
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("t")) return false;
    return std::all_of(entry.begin(), entry.end(), [](const Json& value) { return value.is_string(); });
  });
}

// A whole number, or the text of one (friend actions name the friend's game id as text).
std::optional<int64_t> wholeNumber(const Json& body, const char* key) {
  auto found = body.find(key);
  if (found == body.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<int64_t>();
  if (found->is_string()) return plat::text::parseInt(found->get<std::string>());
  return std::nullopt;
}

std::optional<std::string> memberText(const Json& body, const char* key, size_t maxLength = 256) {
  auto found = body.find(key);
  if (found == body.end() || !found->is_string() || found->get<std::string>().size() > maxLength) return std::nullopt;
  return found->get<std::string>();
}

std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string millis(double now) { return std::to_string(static_cast<int64_t>(now * 1000)); }

// ---- what the game sends ----------------------------------------------------------------------------------
// A real backend must refuse every value the game cannot send: another player's copy, and what it gives, are at
// stake. The names come from the game's own catalogue, so these checks follow it.

// A JSON integer from low to high: the game sends every count, index, type number and code so, never as a text
// or a real number.
std::optional<int64_t> integerIn(const Json& body, const char* key, int64_t low, int64_t high) {
  auto found = body.find(key);
  if (found == body.end() || !found->is_number_integer()) return std::nullopt;
  if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  const int64_t value = found->get<int64_t>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A position in a list of types: 0 up to the number of types, the None type left out.
template <class Type>
std::optional<int64_t> typeNumber(const Json& body, const char* key) {
  return integerIn(body, key, 0, static_cast<int64_t>(allTypes<Type>().size()) - 1);
}

bool isDeviceKey(const std::string& text) {
  const auto& devices = allCases<DeviceType>();
  return std::any_of(devices.begin(), devices.end(), [&text](DeviceType type) { return key(type) == text; });
}

// An ingredient the recipe of a device with that key takes, in exactly that count.
bool isRecipeElement(const std::string& device, const std::string& ingredient, int64_t count) {
  auto taken = fromRaw<BHIngredient>(ingredient);
  if (!taken) return false;
  const BHRecipeElement element{*taken, count};
  for (DeviceType type : allCases<DeviceType>()) {
    if (key(type) != device) continue;
    const auto elements = recipe(type, product(type));
    if (std::find(elements.begin(), elements.end(), element) != elements.end()) return true;
  }
  return false;
}

bool isFriendWaterType(const std::string& text) {
  const auto& bottles = allCases<BHWateringBottleType>();
  return std::any_of(bottles.begin(), bottles.end(),
                     [&text](BHWateringBottleType bottle) { return friendWaterType(bottle) == text; });
}

bool isVinylNumber(int64_t number) {
  const auto& vinyls = allCases<BHVinyl>();
  return std::any_of(vinyls.begin(), vinyls.end(), [number](BHVinyl vinyl) { return numericId(vinyl) == number; });
}

// The high items a friend may use on a visited farm.
bool isHighItem(const std::string& text) {
  static const std::set<std::string, std::less<>> items{
      "discoball", "fan", "ball", "chameleon", "ybox", "fridge", "basketball_game", "hashienda", "tiki", "bbq_grill"};
  return items.contains(text);
}

// The most a harvest, a watering, a device's state code and a weed machine's load can be: far above what the game
// sends (a harvest is a few dozen units, a bottle 10 to 60, a code below 100), far below where a sum overflows.
constexpr int64_t kMaxHarvest = 1000;
constexpr int64_t kMaxWatering = 100;
constexpr int64_t kMaxDeviceCode = 127;
constexpr int64_t kMaxMachineCash = 10'000'000'000;

// Why a gift's items cannot be sent, or nothing when they can: the game's wire keys, each count a whole number
// from 1 to what a box holds of it.
std::optional<std::string> giftItemsProblem(const Json& items) {
  if (!items.is_object() || items.empty()) return "a gift holds items";
  for (const auto& [key, count] : items.items()) {
    const GiftItems known = giftItemsFromWire({{key, 1}});
    if (known.empty()) return "no such gift item: " + key;
    if (!integerIn(items, key.c_str(), 1, BHGift::maxCount(known.begin()->first))) {
      return "the count of " + key + " is a whole number from 1 to what a box holds";
    }
  }
  return std::nullopt;
}

// A box lies within the receiver's room: both coordinates are numbers from 0 to 1.
bool isGiftPosition(const Json& body) {
  auto position = body.find("position");
  if (position == body.end() || !position->is_object()) return false;
  for (const char* axis : {"x", "y"}) {
    auto at = position->find(axis);
    if (at == position->end() || !at->is_number() || !(at->get<double>() >= 0 && at->get<double>() <= 1)) {
      return false;
    }
  }
  return true;
}

// What a friend action changes in the friend's copy: (key, type, value) entries.
struct CopyChange {
  std::string key, type, value;
};

// A pot action: the action's pot index names a pot the copy has under that prefix.
struct PotAction {
  const char* action;
  const char* prefix;  // of the copy's pot entries: "p_", "aw_", "b_"
  const char* kind;    // seed, fert, cut, water
};
constexpr std::array kPotActions{
    PotAction{"seed_weed", "p_", "seed"},        PotAction{"fert", "p_", "fert"},
    PotAction{"cut_weed", "p_", "cut"},          PotAction{"water_weed", "p_", "water"},
    PotAction{"seed_alien_weed", "aw_", "seed"}, PotAction{"fert_alien", "aw_", "fert"},
    PotAction{"cut_alien_weed", "aw_", "cut"},   PotAction{"water_alien_weed", "aw_", "water"},
    PotAction{"seed_backyard", "b_", "seed"},    PotAction{"cut_backyard", "b_", "cut"},
    PotAction{"water_backyard", "b_", "water"},
};
constexpr std::array<const char*, 8> kOtherActions{"safe_action", "collect_high",          "booster",
                                                   "ingredient",  "set_device_state",      "rack",
                                                   "play_vinyl",  "set_weed_machine_state"};

// The strain number of a seed action in the list of its pot's kind.
std::optional<int64_t> strainNumber(const std::string& prefix, const Json& body) {
  if (prefix == "aw_") return typeNumber<BHAlienWeedType>(body, "weed_type");
  if (prefix == "b_") return typeNumber<BHBackyardWeedType>(body, "weed_type");
  return typeNumber<BHWeedType>(body, "weed_type");
}

// The changes of a pot action on the friend's copy, or why it is refused.
std::variant<std::vector<CopyChange>, std::string> potChanges(const PotAction& pot, const Json& body, const Json& copy,
                                                              double now) {
  const auto index = integerIn(body, pot.action, 0, INT64_MAX);
  const std::string prefix = pot.prefix;
  const std::string stateKey = prefix == "aw_" ? "aw_state_" : prefix + "state_";
  if (!index || !entryText(copy, stateKey + std::to_string(*index))) return "no such pot";
  const std::string i = std::to_string(*index);
  const std::string kind = pot.kind;
  if (kind == "cut") {
    if (!integerIn(body, "volume", 1, kMaxHarvest)) return "no harvest of that volume";
    return std::vector<CopyChange>{{stateKey + i, "Integer", "-1"}};
  }
  if (kind == "water") {
    const auto volume = integerIn(body, "volume", 1, kMaxWatering);
    const auto bottle = memberText(body, "water_type", 32);
    if (!volume || !bottle || !isFriendWaterType(*bottle)) return "no watering of that bottle and volume";
    return std::vector<CopyChange>{{prefix + "water_" + i, "Integer", std::to_string(*volume)},
                                   {prefix + "water_time_" + i, "Long", millis(now)}};
  }
  if (kind == "seed") {
    const auto type = strainNumber(prefix, body);
    if (!type) return "no such strain";
    const std::string typeKey = prefix == "aw_" ? "aw_type_" : prefix + "weed_type_";
    return std::vector<CopyChange>{{stateKey + i, "Integer", "0"},
                                   {typeKey + i, "Integer", std::to_string(*type)},
                                   {prefix + "state_time_" + i, "Long", millis(now)}};
  }
  if (prefix == "aw_") {
    const auto type = typeNumber<BHAlienFertilizerType>(body, "fert_type");
    if (!type) return "no such fertilizer";
    return std::vector<CopyChange>{
        {"aw_fertilizer_type_" + i, "String", *type == 0 ? "fertilizer_ad" : "alien_fertilizer_alien"}};
  }
  const auto type = typeNumber<BHWeedFertilizerType>(body, "fert_type");
  if (!type) return "no such fertilizer";
  return std::vector<CopyChange>{{prefix + "fertilizer_type_" + i, "Integer", std::to_string(*type)}};
}

// The changes of the other actions; those whose effect on the copy the wire does not tell change nothing.
std::variant<std::vector<CopyChange>, std::string> otherChanges(const std::string& action, const Json& body,
                                                                double now) {
  if (action == "safe_action") {
    auto what = memberText(body, "safe_action", 8);
    if (!what || (*what != "weed" && *what != "cash")) return "no such safe";
    return std::vector<CopyChange>{};
  }
  if (action == "collect_high") {
    auto item = memberText(body, "collect_high", 32);
    if (!item || !isHighItem(*item)) return "no such high item";
    return std::vector<CopyChange>{{"high_" + *item, "Long", millis(now)}};
  }
  if (action == "set_device_state") {
    auto device = memberText(body, "set_device_state", 64);
    auto state = integerIn(body, "state", 0, kMaxDeviceCode);
    if (!device || !isDeviceKey(*device) || !state) return "no such device state";
    return std::vector<CopyChange>{{"device_" + *device + "_state", "Integer", std::to_string(*state)}};
  }
  if (action == "rack") {
    auto side = memberText(body, "rack", 16);
    auto state = integerIn(body, "state", 0, 2);
    if (!side || !fromRaw<RackType>(*side) || !state) return "no rack state";
    return std::vector<CopyChange>{{"rack_" + *side + "_state", "Integer", std::to_string(*state)}};
  }
  if (action == "play_vinyl") {
    auto vinyl = integerIn(body, "play_vinyl", 1, INT64_MAX);
    if (!vinyl || !isVinylNumber(*vinyl)) return "no such vinyl";
    return std::vector<CopyChange>{{"vinyl_playing_id", "Integer", std::to_string(*vinyl)}};
  }
  if (action == "set_weed_machine_state") {
    auto state = integerIn(body, "set_weed_machine_state", 0, 1);
    // Collecting empties the machine before the action is made: only a loading carries cash.
    auto cash = state ? integerIn(body, "loadedCash", 0, *state == 1 ? kMaxMachineCash : 0) : std::nullopt;
    auto interval = body.find("ready_interval");
    if (!cash || interval == body.end() || !interval->is_number()) return "no weed machine state";
    return std::vector<CopyChange>{{"weedMachineState", "Integer", std::to_string(*state)},
                                   {"weedMachineCash", "Integer", std::to_string(*cash)}};
  }
  auto device = memberText(body, "device_type", 32);
  if (!device || !isDeviceKey(*device)) return "no such device";
  if (action == "booster") {
    auto booster = memberText(body, "booster", 16);
    if (!booster || !fromRaw<BHBoosterType>(*booster)) return "no such booster";
  }
  if (action == "ingredient") {
    auto ingredient = memberText(body, "ingredient", 32);
    auto count = integerIn(body, "count", 1, INT64_MAX);
    if (!ingredient || !count || !isRecipeElement(*device, *ingredient, *count)) return "no such recipe element";
  }
  return std::vector<CopyChange>{};
}

}  // namespace

// ---- accounts -------------------------------------------------------------------------------------------------

BackendState::Account* BackendState::account(const std::string& credential) {
  auto found = credentials_.find(credential);
  return found == credentials_.end() ? nullptr : accountById(found->second);
}

BackendState::Account* BackendState::accountById(int64_t gameId) {
  auto found = accounts_.find(gameId);
  return found == accounts_.end() ? nullptr : &found->second;
}

BackendState::Account* BackendState::accountBySocialId(const std::string& socialId) {
  for (auto& [id, account] : accounts_) {
    if (account.socialId == socialId) return &account;
  }
  return nullptr;
}

BackendState::Account* BackendState::openAccount(const std::string& credential, std::string& refusal) {
  if (Account* known = account(credential)) return known;
  if (accounts_.size() >= limits_.maxAccounts) {
    refusal = "no more accounts on this backend";
    return nullptr;
  }
  const int64_t id = nextGameId_++;
  Account& made = accounts_[id];
  made.gameId = id;
  made.socialId = "s" + std::to_string(id * 7919 % 1'000'003);
  credentials_[credential] = id;
  return &made;
}

BackendState::Invite* BackendState::invitation(int64_t a, int64_t b) {
  for (auto& invite : invites_) {
    if ((invite.from == a && invite.to == b) || (invite.from == b && invite.to == a)) return &invite;
  }
  return nullptr;
}

bool BackendState::areFriends(int64_t a, int64_t b) {
  const Invite* invite = invitation(a, b);
  return invite && invite->status == "ok";
}

// ---- requests -------------------------------------------------------------------------------------------------

plat::Json BackendState::handle(const Call& call) {
  // A value of a kind no check foresaw is refused as any other, never answered with a server error.
  try {
    return answer(call);
  } catch (const Json::exception& error) {
    return refused(std::string("a value of the wrong kind: ") + error.what());
  }
}

plat::Json BackendState::answer(const Call& call) {
  if (call.gameId.empty()) return refused("no game id");
  const std::string& path = call.path;
  if (path == "/api/fb_link") {
    auto token = memberText(call.body, "fb", 4096);
    return token ? link(call, &Account::facebookId, *token, facebookTokens_) : refused("no token");
  }
  if (path == "/api/apple_auth") {
    auto token = memberText(call.body, "client_secret", 4096);
    return token ? link(call, &Account::appleId, *token, appleTokens_) : refused("no token");
  }
  Account* me = account(call.gameId);
  if (path == "/api/save" || path == "/api/creload") {
    std::string refusal;
    if (!me) me = openAccount(call.gameId, refusal);
    if (!me) return refused(refusal);
  }
  if (!me) return refused("no account");
  me->lastActivity = call.now;
  if (call.userAgent.find(" iOS ") != std::string::npos || call.userAgent.starts_with("BH2 iOS")) {
    me->os = "iOS";
  } else if (!call.userAgent.empty()) {
    me->os = "other";
  }
  if (path == "/api/save") return save(*me, call);
  if (path == "/api/creload") return reload(*me, call);
  if (path == "/api/remove") return remove(*me);
  if (path == "/api/visit") return visit(*me, call);
  if (path == "/api/friend_action") return friendAction(*me, call);
  if (path == "/api/send_gift") return sendGift(*me, call);
  if (path == "/api/friends/get") return friendsList(*me, call);
  if (path == "/api/friends/search") return search(*me, call);
  if (path == "/api/friends/add") return addFriend(*me, call);
  if (path == "/api/friends/accept") return answerInvite(*me, call, true);
  if (path == "/api/friends/reject") return answerInvite(*me, call, false);
  if (path == "/api/friends/del") return deleteFriend(*me, call);
  if (path == "/api/friends/id") return {{"result", "ok"}, {"data", {{"social_id", me->socialId}}}};
  if (path == "/api/visits_log") return visitsLog(*me);
  return refused("not supported by this backend");
}

void BackendState::addNews(Account& me, const Call& call, plat::Json& reply, bool copyOnly) {
  const bool lacksCopy = !me.upToDate.contains(call.deviceId) || !me.friendChanges.empty();
  if (lacksCopy && !me.entries.empty()) {
    reply["data"] = me.entries;
    reply["from_fb"] = me.facebookId.has_value();
  } else if (!copyOnly) {
    reply["result"] = "correct";
    Json gifts = Json::array();
    for (const auto& [id, gift] : me.gifts) gifts.push_back(gift);
    reply["data"] = {{"gifts", plat::json::compact(gifts)}, {"friendship_request", pendingInvitesText(me)}};
  }
  if (me.visitsSinceReply > 0) {
    reply["visits_count"] = me.visitsSinceReply;
    me.visitsSinceReply = 0;
  }
}

plat::Json BackendState::save(Account& me, const Call& call) {
  if (!isEntryList(call.body, limits_.maxEntries)) return refused("a save is a list of entries");
  const int64_t nonce = entryInt(call.body, "nonce");
  if (nonce > me.nonce) {
    Json stored = call.body;
    // A friend's change the upload does not hold yet stays in the copy, and the owner keeps being sent it.
    for (auto it = me.friendChanges.begin(); it != me.friendChanges.end();) {
      const auto& [type, value] = it->second;
      if (entryText(stored, it->first) == value) {
        it = me.friendChanges.erase(it);
      } else {
        setEntry(stored, it->first, type, value);
        ++it;
      }
    }
    me.entries = std::move(stored);
    me.nonce = nonce;
    me.upToDate = {call.deviceId};
    // Gifts the owner's saved list marks accepted are delivered no more.
    if (auto saved = entryText(me.entries, "gifts")) {
      auto list = plat::json::parse(*saved, false);
      if (list && list->is_array()) {
        for (const Json& gift : *list) {
          if (!gift.is_object() || gift.contains("message") || !gift.contains("id") || !gift["id"].is_string())
            continue;
          const std::string id = gift["id"].get<std::string>();
          if (me.gifts.erase(id)) me.acceptedGifts.insert(id);
        }
      }
    }
  } else {
    me.upToDate.erase(call.deviceId);  // an older upload: this device is sent the stored copy
  }
  Json reply = ok();
  addNews(me, call, reply, false);
  return reply;
}

plat::Json BackendState::reload(Account& me, const Call& call) {
  if (!call.body.is_object()) return refused("a reload is an object");
  Json reply = ok();
  addNews(me, call, reply, true);
  return reply;
}

plat::Json BackendState::link(const Call& call, std::optional<std::string> Account::*identity, const std::string& token,
                              const std::map<std::string, std::string>& tokens) {
  auto registered = tokens.find(token);
  if (registered == tokens.end()) return refused("the sign-in could not be verified");
  Account* linked = nullptr;
  for (auto& [id, account] : accounts_) {
    if (account.*identity == registered->second) linked = &account;
  }
  if (!linked) {
    linked = account(call.gameId);
    if (!linked) return refused("no account");
    linked->*identity = registered->second;
  }
  // The caller's game id opens the linked account from now on.
  credentials_[call.gameId] = linked->gameId;
  linked->upToDate.erase(call.deviceId);
  linked->lastActivity = call.now;
  Json reply = ok();
  reply["from_fb"] = linked->facebookId.has_value();
  if (!linked->entries.empty()) reply["data"] = linked->entries;
  return reply;
}

plat::Json BackendState::remove(Account& me) {
  const int64_t id = me.gameId;
  std::erase_if(invites_, [&](const Invite& invite) { return invite.from == id || invite.to == id; });
  std::erase_if(credentials_, [&](const auto& credential) { return credential.second == id; });
  accounts_.erase(id);
  return ok();
}

plat::Json BackendState::visit(Account& me, const Call& call) {
  auto id = wholeNumber(call.body, "game_id");
  Account* friendAccount = id ? accountById(*id) : nullptr;
  if (!friendAccount || !areFriends(me.gameId, friendAccount->gameId)) return refused("not a friend");
  if (call.now - friendAccount->lastActivity < kOnlineSeconds) return refused("friend is online");
  friendAccount->visits.push_back({{"social_id", me.socialId},
                                   {"visitor_name", entryText(me.entries, "name").value_or("")},
                                   {"visit_time", call.now},
                                   {"is_new", true},
                                   {"avatar", entryText(me.entries, "avatar").value_or("")}});
  ++friendAccount->visitsSinceReply;
  me.lastVisited = friendAccount->gameId;
  me.visitedAt[friendAccount->gameId] = call.now;
  // The copy without what belongs to its owner alone: the credential and the push token.
  Json shown = Json::array();
  for (const Json& entry : friendAccount->entries) {
    if (!entry.contains("ukey") && !entry.contains("pushToken")) shown.push_back(entry);
  }
  return {{"result", "ok"}, {"data", std::move(shown)}, {"from_fb", friendAccount->facebookId.has_value()}};
}

plat::Json BackendState::friendAction(Account& me, const Call& call) {
  if (!call.body.is_object()) return refused("an action is an object");
  const PotAction* pot = nullptr;
  std::string action;
  for (const auto& candidate : kPotActions) {
    if (call.body.contains(candidate.action)) pot = &candidate;
  }
  if (pot) {
    action = pot->action;
  } else {
    for (const char* candidate : kOtherActions) {
      if (call.body.contains(candidate)) action = candidate;
    }
  }
  if (action.empty()) return refused("no such action");
  // Boosters and ingredients name no friend: they go to the friend last visited.
  const bool toLastVisited = action == "booster" || action == "ingredient";
  const auto id = toLastVisited ? me.lastVisited : wholeNumber(call.body, "game_id");
  Account* friendAccount = id ? accountById(*id) : nullptr;
  if (!friendAccount || !areFriends(me.gameId, friendAccount->gameId)) return refused("not a friend");
  if (call.now - friendAccount->lastActivity < kOnlineSeconds) return refused("friend is online");
  auto changes =
      pot ? potChanges(*pot, call.body, friendAccount->entries, call.now) : otherChanges(action, call.body, call.now);
  if (auto* why = std::get_if<std::string>(&changes)) return refused(*why);
  for (const CopyChange& change : std::get<std::vector<CopyChange>>(changes)) {
    setEntry(friendAccount->entries, change.key, change.type, change.value);
    friendAccount->friendChanges[change.key] = {change.type, change.value};
  }
  return ok();
}

plat::Json BackendState::sendGift(Account& me, const Call& call) {
  const Json& body = call.body;
  auto id = memberText(body, "id", 64);
  auto receiverId = memberText(body, "receiver", 64);
  auto message = memberText(body, "message", 1000);
  if (!id || id->empty() || !receiverId || !message) return refused("a gift has an id, a receiver and a message");
  Account* receiver = accountBySocialId(*receiverId);
  if (!receiver || !areFriends(me.gameId, receiver->gameId)) return refused("not a friend");
  // The player chooses among the five papers.
  const auto boxType = integerIn(body, "box_type", 0, 4);
  if (!boxType) return refused("no such box");
  if (auto problem = giftItemsProblem(body.value("items", Json()))) return refused(*problem);
  if (!isGiftPosition(body)) return refused("a gift lies within the room");
  if (receiver->gifts.contains(*id) || receiver->acceptedGifts.contains(*id)) return ok();  // kept once
  Json gift = {{"id", *id},
               {"from",
                {{"user_id", me.facebookId.value_or("")},
                 {"name", entryText(me.entries, "name").value_or("")},
                 {"level", entryInt(me.entries, "level")},
                 {"os", me.os},
                 {"avatar", entryText(me.entries, "avatar").value_or("")},
                 {"social_id", me.socialId}}},
               {"to", ""},
               {"receiver", *receiverId},
               {"message", *message},
               {"box_type", *boxType},
               {"items", body["items"]},
               {"position", {{"x", body["position"]["x"]}, {"y", body["position"]["y"]}}}};
  receiver->gifts[*id] = std::move(gift);
  return ok();
}

plat::Json BackendState::friendRecord(const Account& viewer, const Account& other, const std::string& status,
                                      double now) const {
  const auto visited = viewer.visitedAt.find(other.gameId);
  const Json& copy = other.entries;
  return {{"cash", entryInt(copy, "cash")},
          {"weed", entryInt(copy, "weed")},
          {"alien_weed", entryInt(copy, "alien_weed")},
          {"shroom", 0},
          {"coins", entryInt(copy, "coins")},
          {"bestScore", entryInt(copy, "bestScore")},
          {"skatersBestScore", entryInt(copy, "skatersBestScore")},
          {"recently_visited", visited != viewer.visitedAt.end() && now - visited->second < 86400},
          {"never_visited", visited == viewer.visitedAt.end()},
          {"game_id", other.gameId},
          {"name", entryText(copy, "name").value_or("")},
          {"level", entryInt(copy, "level")},
          {"os", other.os},
          {"social_id", other.socialId},
          {"avatar", entryText(copy, "avatar").value_or("")},
          {"status", status},
          {"dt", static_cast<int64_t>(other.lastActivity)},
          {"vip", false},
          {"fb", other.facebookId.has_value()}};
}

plat::Json BackendState::friendsList(Account& me, const Call& call) {
  Json list = Json::array();
  for (const Invite& invite : invites_) {
    const bool mine = invite.from == me.gameId || invite.to == me.gameId;
    // A player sees friends and the invites they sent that wait or were turned down.
    const bool shown = invite.status == "ok" || (invite.from == me.gameId && invite.status != "deleted");
    if (!mine || !shown) continue;
    const Account* other = accountById(invite.from == me.gameId ? invite.to : invite.from);
    if (other) list.push_back(friendRecord(me, *other, invite.status, call.now));
  }
  return {{"result", "ok"}, {"fb_linked", me.facebookId.has_value()}, {"data", std::move(list)}};
}

plat::Json BackendState::search(Account& me, const Call& call) {
  auto wanted = memberText(call.body, "search", 64);
  if (!wanted || wanted->empty()) return refused("nothing to search");
  const std::string needle = lowered(*wanted);
  Json hits = Json::array();
  for (auto& [id, other] : accounts_) {
    if (id == me.gameId || hits.size() >= limits_.maxSearchHits) continue;
    const std::string name = entryText(other.entries, "name").value_or("");
    if (other.socialId != *wanted && (name.empty() || lowered(name).find(needle) == std::string::npos)) continue;
    const Invite* invite = invitation(me.gameId, id);
    const std::string status =
        !invite || invite->status == "deleted" || invite->status == "rejected" ? "available" : invite->status;
    hits.push_back({{"name", name},
                    {"social_id", other.socialId},
                    {"level", entryInt(other.entries, "level")},
                    {"os", other.os},
                    {"avatar", entryText(other.entries, "avatar").value_or("")},
                    {"status", status},
                    {"vip", false}});
  }
  return {{"result", "ok"}, {"data", std::move(hits)}};
}

plat::Json BackendState::addFriend(Account& me, const Call& call) {
  auto socialId = memberText(call.body, "social_id", 64);
  Account* other = socialId ? accountBySocialId(*socialId) : nullptr;
  if (!other) return refused("no such player");
  if (other->gameId == me.gameId) return refused("that is you");
  if (Invite* invite = invitation(me.gameId, other->gameId)) {
    if (invite->status == "ok") return refused("already friends");
    if (invite->status == "pending") return refused("already invited");
    *invite = {nextInvite_++, me.gameId, other->gameId, "pending"};
    return ok();
  }
  invites_.push_back({nextInvite_++, me.gameId, other->gameId, "pending"});
  return ok();
}

plat::Json BackendState::answerInvite(Account& me, const Call& call, bool accept) {
  auto id = wholeNumber(call.body, "request_id");
  auto invite = std::find_if(invites_.begin(), invites_.end(), [&](const Invite& i) { return id && i.id == *id; });
  // Only the invited player answers, and only once.
  if (invite == invites_.end() || invite->to != me.gameId || invite->status != "pending") {
    return refused("no such invite");
  }
  invite->status = accept ? "ok" : "rejected";
  return ok();
}

plat::Json BackendState::deleteFriend(Account& me, const Call& call) {
  auto socialId = memberText(call.body, "social_id", 64);
  Account* other = socialId ? accountBySocialId(*socialId) : nullptr;
  Invite* invite = other ? invitation(me.gameId, other->gameId) : nullptr;
  if (!invite || invite->status != "ok") return refused("not a friend");
  invite->status = "deleted";
  return ok();
}

plat::Json BackendState::visitsLog(Account& me) {
  Json reply = {{"result", "ok"}, {"data", me.visits}};
  for (Json& visit : me.visits) visit["is_new"] = false;
  return reply;
}

std::string BackendState::pendingInvitesText(const Account& me) const {
  Json list = Json::array();
  for (const Invite& invite : invites_) {
    if (invite.to != me.gameId || invite.status != "pending") continue;
    auto from = accounts_.find(invite.from);
    if (from == accounts_.end()) continue;
    const Json& copy = from->second.entries;
    list.push_back({{"name", entryText(copy, "name").value_or("")},
                    {"level", entryInt(copy, "level")},
                    {"os", from->second.os},
                    {"avatar", entryText(copy, "avatar").value_or("")},
                    {"request_id", invite.id},
                    {"vip", false}});
  }
  return plat::json::compact(list);
}

// ---- test hooks -----------------------------------------------------------------------------------------------

void BackendState::registerFacebookToken(std::string token, std::string facebookId) {
  facebookTokens_[std::move(token)] = std::move(facebookId);
}

void BackendState::registerAppleToken(std::string token, std::string appleId) {
  appleTokens_[std::move(token)] = std::move(appleId);
}

std::optional<int64_t> BackendState::gameIdOf(const std::string& credential) const {
  auto found = credentials_.find(credential);
  return found == credentials_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> BackendState::socialIdOf(int64_t gameId) const {
  auto found = accounts_.find(gameId);
  return found == accounts_.end() ? std::nullopt : std::optional(found->second.socialId);
}

std::optional<plat::Json> BackendState::copyOf(int64_t gameId) const {
  auto found = accounts_.find(gameId);
  return found == accounts_.end() ? std::nullopt : std::optional(found->second.entries);
}

bool BackendState::setLastActivity(int64_t gameId, double when) {
  Account* found = accountById(gameId);
  if (found) found->lastActivity = when;
  return found;
}

bool BackendState::changeAsFriend(int64_t gameId, const std::string& key, const std::string& type,
                                  const std::string& value) {
  Account* found = accountById(gameId);
  if (!found) return false;
  setEntry(found->entries, key, type, value);
  found->friendChanges[key] = {type, value};
  return true;
}

}  // namespace testing_support
