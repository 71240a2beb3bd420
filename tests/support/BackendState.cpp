#include "support/BackendState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <variant>

#include "platform/core/Text.h"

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

// The item keys a gift may carry on the wire.
bool isGiftWireKey(const std::string& key) {
  static const std::set<std::string> keys = [] {
    std::set<std::string> made{"cash",       "weed",       "alien_weed", "booster_x2", "booster_x3",
                               "booster_ad", "watering_0", "watering_2", "watering_4"};
    for (int seeds : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
      made.insert("seeds_" + std::to_string(seeds));
    }
    for (int i = 0; i < 6; ++i) made.insert("fertilizer_" + std::to_string(i));
    for (int i = 0; i < 5; ++i) made.insert("alien_seeds_" + std::to_string(i));
    for (int vinyl = 1; vinyl <= 27; ++vinyl) {
      if (vinyl != 12) made.insert("vinyl_" + std::to_string(vinyl));
    }
    for (const char* ingredient :
         {"bluntwrap", "parchment", "bakingmix", "gas", "cocoapowder", "milk", "tincture", "alienfertilizer", "rosin",
          "crystal", "chocolate", "spacecake", "wax", "goldenpaper", "ice"}) {
      made.insert(std::string("ingredient_") + ingredient);
    }
    for (const char* edible :
         {"blunt", "spacecake", "rosin", "chocolate", "tincture", "wax", "crystal", "alienblunt", "stardust",
          "jelloshot", "goo", "bigbangcocktail", "goldjoint", "ice", "chash", "cbubblehash"}) {
      made.insert(edible);
    }
    return made;
  }();
  return keys.contains(key);
}

// Why a gift's items cannot be sent, or nothing when they can.
std::optional<std::string> giftItemsProblem(const Json& items) {
  if (!items.is_object() || items.empty()) return "a gift holds items";
  for (const auto& [key, count] : items.items()) {
    if (!isGiftWireKey(key)) return "no such gift item: " + key;
    if (!count.is_number_integer() || count.get<int64_t>() < 1) return "a gift item's count is at least 1";
    if ((key == "cash" && count.get<int64_t>() > 1'000'000) || (key == "weed" && count.get<int64_t>() > 100'000)) {
      return "more " + key + " than a gift may hold";
    }
  }
  return std::nullopt;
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

// The changes of a pot action on the friend's copy, or why it is refused.
std::variant<std::vector<CopyChange>, std::string> potChanges(const PotAction& pot, const Json& body, const Json& copy,
                                                              double now) {
  const auto index = wholeNumber(body, pot.action);
  const std::string prefix = pot.prefix;
  const std::string stateKey = prefix == "aw_" ? "aw_state_" : prefix + "state_";
  if (!index || *index < 0 || !entryText(copy, stateKey + std::to_string(*index))) return "no such pot";
  const std::string i = std::to_string(*index);
  const std::string kind = pot.kind;
  if (kind == "cut" || kind == "water") {
    const auto volume = body.find("volume");
    if (volume == body.end() || !volume->is_number() || !(volume->get<double>() > 0)) return "no positive volume";
    if (kind == "cut") return std::vector<CopyChange>{{stateKey + i, "Integer", "-1"}};
    const std::string amount = std::to_string(static_cast<int64_t>(volume->get<double>()));
    return std::vector<CopyChange>{{prefix + "water_" + i, "Integer", amount},
                                   {prefix + "water_time_" + i, "Long", millis(now)}};
  }
  const auto type = wholeNumber(body, kind == "seed" ? "weed_type" : "fert_type");
  if (!type || *type < 0) return "no type";
  if (kind == "seed") {
    const std::string typeKey = prefix == "aw_" ? "aw_type_" : prefix + "weed_type_";
    return std::vector<CopyChange>{{stateKey + i, "Integer", "0"},
                                   {typeKey + i, "Integer", std::to_string(*type)},
                                   {prefix + "state_time_" + i, "Long", millis(now)}};
  }
  if (prefix == "aw_") {
    if (*type > 1) return "no such fertilizer";
    return std::vector<CopyChange>{
        {"aw_fertilizer_type_" + i, "String", *type == 0 ? "fertilizer_ad" : "alien_fertilizer_alien"}};
  }
  return std::vector<CopyChange>{{prefix + "fertilizer_type_" + i, "Integer", std::to_string(*type)}};
}

// The changes of the other actions; those whose effect on the copy the wire does not tell change nothing.
std::variant<std::vector<CopyChange>, std::string> otherChanges(const std::string& action, const Json& body,
                                                                double now) {
  if (action == "collect_high") {
    auto item = memberText(body, "collect_high", 32);
    if (!item) return "no high item";
    return std::vector<CopyChange>{{"high_" + *item, "Long", millis(now)}};
  }
  if (action == "set_device_state") {
    auto device = memberText(body, "set_device_state", 64);
    auto state = wholeNumber(body, "state");
    if (!device || !state) return "no device state";
    return std::vector<CopyChange>{{"device_" + *device + "_state", "Integer", std::to_string(*state)}};
  }
  if (action == "rack") {
    auto side = memberText(body, "rack", 16);
    auto state = wholeNumber(body, "state");
    if (!side || (*side != "left" && *side != "center" && *side != "right") || !state || *state < 0 || *state > 2) {
      return "no rack state";
    }
    return std::vector<CopyChange>{{"rack_" + *side + "_state", "Integer", std::to_string(*state)}};
  }
  if (action == "play_vinyl") {
    auto vinyl = wholeNumber(body, "play_vinyl");
    if (!vinyl || *vinyl < 1) return "no vinyl";
    return std::vector<CopyChange>{{"vinyl_playing_id", "Integer", std::to_string(*vinyl)}};
  }
  if (action == "set_weed_machine_state") {
    auto state = wholeNumber(body, "set_weed_machine_state");
    auto cash = wholeNumber(body, "loadedCash");
    if (!state || (*state != 0 && *state != 1) || !cash || *cash < 0) return "no weed machine state";
    return std::vector<CopyChange>{{"weedMachineState", "Integer", std::to_string(*state)},
                                   {"weedMachineCash", "Integer", std::to_string(*cash)}};
  }
  if (action == "ingredient") {
    auto count = wholeNumber(body, "count");
    if (!count || *count < 1) return "no positive count";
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
  const auto boxType = wholeNumber(body, "box_type");
  if (!boxType || *boxType < 0 || *boxType > 5) return refused("no such box");
  if (auto problem = giftItemsProblem(body.value("items", Json()))) return refused(*problem);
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
               {"items", body["items"]}};
  if (auto position = body.find("position"); position != body.end() && position->is_object()) {
    const double x = position->value("x", 0.5), y = position->value("y", 0.5);
    gift["position"] = {{"x", std::clamp(x, 0.0, 1.0)}, {"y", std::clamp(y, 0.0, 1.0)}};
  }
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
