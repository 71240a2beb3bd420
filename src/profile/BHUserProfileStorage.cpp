#include "profile/BHUserProfileStorage.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/AnalyticsKeys.h"
#include "platform/services/SecretStore.h"
#include "profile/BHProfile.h"

namespace {

using Dict = ProfileValue::Dict;
using Array = ProfileValue::Array;

// Used when the bundle names no identifier, so credentials still have a home.
constexpr std::string_view kFallbackBundleIdentifier = "com.budhaven.game";

plat::Defaults& store() { return plat::Defaults::standard(); }

// ---- kept keys ------------------------------------------------------------------------------------------

struct KeptValue {
  std::string_view key;
  BHUserProfileStorage::KeptAs as;
  std::optional<ProfileValue> value;
};

std::vector<KeptValue> readKept(bool mergeOnly) {
  std::vector<KeptValue> kept;
  for (const auto& k : BHUserProfileStorage::keptKeys()) {
    if (mergeOnly && !k.keptByMerge) continue;
    KeptValue v{k.key, k.as, std::nullopt};
    switch (k.as) {
      case BHUserProfileStorage::KeptAs::OptionalString:
        if (auto s = store().getString(k.key)) v.value = ProfileValue(std::move(*s));
        break;
      case BHUserProfileStorage::KeptAs::Value: v.value = store().getObject(k.key); break;
      case BHUserProfileStorage::KeptAs::Bool: v.value = ProfileValue(store().getBool(k.key)); break;
      case BHUserProfileStorage::KeptAs::Double: v.value = ProfileValue(store().getDouble(k.key)); break;
    }
    kept.push_back(std::move(v));
  }
  return kept;
}

void writeKept(const std::vector<KeptValue>& kept) {
  for (const auto& v : kept) store().setObject(v.key, v.value);
}

// ---- game identity --------------------------------------------------------------------------------------

void writeNewIdentity() {
  store().set("kGameId", plat::Uuid::random().string());
  store().set("kCreateDate", plat::now().sinceEpoch);
}

bool holdsGameId() {
  auto id = store().getObject("kGameId");
  const auto* text = id ? id->getIf<std::string>() : nullptr;
  // An empty id would name no game on the backend: treated as none.
  return text && !text->empty();
}

// ---- credentials ----------------------------------------------------------------------------------------

// False when the secret store does not take it.
bool saveCredential(std::string_view key, const std::string& value) {
  auto status = plat::SecretStore::shared().save(
      {BHUserProfileStorage::credentialService(), std::string(key), std::nullopt, value});
  if (status == plat::SecretStore::Status::Ok) return true;
  plat::logError("profile: cannot keep " + std::string(key) + " in the secret store");
  return false;
}

// A copy an older build left in the defaults store goes too: a token the player signed out of never comes back
// from it.
void removeCredential(std::string_view key) {
  store().remove(key);
  auto status = plat::SecretStore::shared().remove(BHUserProfileStorage::credentialService(), key);
  if (status == plat::SecretStore::Status::Failure) {
    plat::logError("profile: cannot remove " + std::string(key) + " from the secret store");
  }
}

std::optional<std::string> readCredential(std::string_view key) {
  auto item = plat::SecretStore::shared().read(BHUserProfileStorage::credentialService(), key);
  if (!item) return std::nullopt;
  return item->data;
}

// A token found in the defaults store (an older build, or anything that wrote the store directly) moves to
// the secret store, unless the secret store already holds a newer one, and leaves the defaults store once the
// secret store has it on the disk: a kill at any moment finds it in one or the other. While the disk refuses the
// secrets (or the key they are sealed with), the tokens stay in the defaults store too, for a later start to move.
void moveCredentialsOutOfDefaults() {
  std::vector<std::string_view> moved;
  for (std::string_view key : BHProfileStorage::credentialKeys()) {
    auto stored = store().getObject(key);
    if (!stored) continue;
    const auto* text = stored->getIf<std::string>();
    if (text && !readCredential(key) && !saveCredential(key, *text)) continue;
    moved.push_back(key);
  }
  if (moved.empty()) return;
  if (!plat::SecretStore::shared().finishWrites()) {
    plat::logWarning(
        "profile: the secrets are not on the disk yet; the sign-in tokens stay in the defaults store "
        "until a later start moves them");
    return;
  }
  for (std::string_view key : moved) {
    store().remove(key);
    plat::logWarning("profile: moved " + std::string(key) + " out of the defaults store");
  }
}

// ---- server merge ---------------------------------------------------------------------------------------

// Only a non-empty array whose every element is a dictionary.
const Array* dictionaryList(const ProfileValue& value) {
  const auto* list = value.getIf<Array>();
  if (!list || list->empty()) return nullptr;
  for (const auto& element : *list) {
    if (!element.is<Dict>()) return nullptr;
  }
  return list;
}

Array storedArray(std::string_view key) { return store().getArray(key).value_or(Array{}); }

std::optional<int64_t> profileStorageIntegerMember(const ProfileValue& record, std::string_view key) {
  const ProfileValue* member = record.find(key);
  const int64_t* number = member ? member->getIf<int64_t>() : nullptr;
  if (!number) return std::nullopt;
  return *number;
}

// One device per type: local devices whose type the server also has, in stored order, then the server's,
// keeping the first device of each type. Earlier builds appended both sides, so the list grew on every
// merge; readers only ever used the first of a type anyway. A server device without an integer type cannot
// be told apart from the others and is dropped; when none has one, the local list stays as it is.
void mergeDevices(const ProfileValue& server) {
  const Array* serverDevices = dictionaryList(server);
  if (!serverDevices) return;
  std::set<int64_t> serverTypes;
  for (const auto& device : *serverDevices) {
    if (auto type = profileStorageIntegerMember(device, "device_type")) serverTypes.insert(*type);
  }
  if (serverTypes.empty()) return;

  Array merged;
  std::set<int64_t> taken;
  auto take = [&](const ProfileValue& device) {
    auto type = profileStorageIntegerMember(device, "device_type");
    if (type && serverTypes.count(*type) && taken.insert(*type).second) merged.push_back(device);
  };
  for (const auto& device : storedArray("kDevices")) take(device);
  for (const auto& device : *serverDevices) take(device);
  store().set("kDevices", std::move(merged));
}

// The server's list length; an empty server pot takes the local pot at that position when there is one.
void mergePots(std::string_view key, const ProfileValue& server) {
  const Array* serverPots = dictionaryList(server);
  if (!serverPots) return;
  Array local = storedArray(key);
  store().set(key, mapWithIndex(*serverPots, [&](const ProfileValue& pot, size_t i) {
                if (pot.getIf<Dict>()->empty() && i < local.size() && local[i].is<Dict>()) return local[i];
                return pot;
              }));
}

// A local rack with at least as many miners keeps its miner count over the server's rack state. A rack
// without an integer "miners_count" counts as having none.
void mergeRacks(const ProfileValue& server) {
  const Array* serverRacks = dictionaryList(server);
  if (!serverRacks) return;
  Array local = storedArray("kRacks");
  store().set("kRacks", mapWithIndex(*serverRacks, [&](const ProfileValue& rack, size_t i) {
                if (i >= local.size() || !local[i].is<Dict>()) return rack;
                int64_t localMiners = profileStorageIntegerMember(local[i], "miners_count").value_or(0);
                if (localMiners < profileStorageIntegerMember(rack, "miners_count").value_or(0)) return rack;
                Dict kept;
                for (std::string_view field :
                     {"rack_state", "is_producing", "rack_type", "ad_was_shown", "production_start_date"}) {
                  if (const ProfileValue* value = rack.find(field)) kept.emplace(field, *value);
                }
                kept.emplace("miners_count", localMiners);
                return ProfileValue(std::move(kept));
              }));
}

// The server's trophies with integer levels, each at the higher of both sides.
void mergeTrophies(const ProfileValue& server) {
  const auto* serverTrophies = server.getIf<Dict>();
  if (!serverTrophies || serverTrophies->empty()) return;
  Dict local = store().getDict("kTrophys").value_or(Dict{});
  Dict merged;
  for (const auto& [trophy, level] : *serverTrophies) {
    const int64_t* serverLevel = level.getIf<int64_t>();
    if (!serverLevel) continue;
    int64_t localLevel = -1;
    if (auto it = local.find(trophy); it != local.end()) {
      if (const int64_t* n = it->second.getIf<int64_t>()) localLevel = *n;
    }
    merged.emplace(trophy, std::max(*serverLevel, localLevel));
  }
  store().set("kTrophys", std::move(merged));
}

bool isStringArray(const ProfileValue& value) {
  const auto* list = value.getIf<Array>();
  return list && std::all_of(list->begin(), list->end(), [](const ProfileValue& v) { return v.is<std::string>(); });
}

void mergeEntry(const std::string& key, const ProfileValue& value) {
  if (BHProfileStorage::isCredentialKey(key)) return;  // a server copy never carries a login into this device
  if (key == "kDevices") return mergeDevices(value);
  if (key == "kWeedPots" || key == "kBasementWeedPots") return mergePots(key, value);
  if (key == "kRacks") return mergeRacks(value);
  if (key == "kTrophys") return mergeTrophies(value);

  if (const auto* serverDict = value.getIf<Dict>()) {
    Dict merged = store().getDict(key).value_or(Dict{});
    for (const auto& [k, v] : *serverDict) merged.insert_or_assign(k, v);
    return store().set(key, std::move(merged));
  }
  if (isStringArray(value)) {
    Array merged;
    std::set<std::string> seen;
    auto add = [&](const ProfileValue& v) {
      if (seen.insert(*v.getIf<std::string>()).second) merged.push_back(v);
    };
    if (auto local = store().getArray(key); local && isStringArray(ProfileValue(*local))) {
      for (const auto& v : *local) add(v);
    }
    for (const auto& v : *value.getIf<Array>()) add(v);
    return store().set(key, std::move(merged));
  }
  store().set(key, value);
}

void refuseNonText(std::string_view key) {
  plat::logWarning("profile: refused a non-text value for " + std::string(key));
}

}  // namespace

// ---- statics --------------------------------------------------------------------------------------------

const ProfileValue::Dict& BHUserProfileStorage::registeredDefaults() {
  static const Dict values{
      {"kNewGame", true},
      {"kCash", 350},
      {"kHigh", 50},
      {"kWeed", 7},
      {"kCurrentRoom", "weed_room"},
      {"kStock", Dict{{"watering_small", 99}}},
      {"kSoundsEnabled", true},
      {"kMusicEnabled", true},
      {"kVibroEnabled", "off"},
  };
  return values;
}

std::span<const BHUserProfileStorage::KeptKey> BHUserProfileStorage::keptKeys() {
  static const KeptKey keys[] = {
      {"kReferralSource", KeptAs::OptionalString, true},
      {"kReferralCampaign", KeptAs::OptionalString, true},
      {"kPushNotificationToken", KeptAs::OptionalString, true},
      {"kFirstSessionDate", KeptAs::Double, true},
      {"kAppsFlyerData", KeptAs::Value, true},
      {plat::analytics::kUserIdKey, KeptAs::Value, true},
      {plat::analytics::kPushTokenKey, KeptAs::Value, true},
      {"kInOptinShowed", KeptAs::Bool, false},
      {"privacyPopUp", KeptAs::Bool, false},
      {"kAdoptionAgreementDate", KeptAs::Double, false},
      // The speakers' tip shows once per device, whatever game is played on it.
      {"was_speakers_max_xp_bubble_showed", KeptAs::Value, true},
      // The first logins and the login screen's privacy offer are recorded once per installation.
      {"wasLoginWithFB", KeptAs::Bool, true},
      {"wasLoginWithApple", KeptAs::Bool, true},
      {"wasPrivacyShowed", KeptAs::Bool, true},
  };
  return keys;
}

std::string BHUserProfileStorage::credentialService() {
  const std::string& identifier = plat::Bundle::main().identifier();
  return identifier.empty() ? std::string(kFallbackBundleIdentifier) : identifier;
}

// ---- construction and reset -----------------------------------------------------------------------------

BHUserProfileStorage::BHUserProfileStorage(std::optional<ProfileValue::Dict> server) {
  moveCredentialsOutOfDefaults();
  auto kept = readKept(/*mergeOnly=*/true);
  store().registerDefaults(registeredDefaults());
  if (!holdsGameId()) writeNewIdentity();
  if (server) {
    for (const auto& [key, value] : *server) mergeEntry(key, value);
  }
  writeKept(kept);
  store().synchronize();
}

void BHUserProfileStorage::reset() {
  auto kept = readKept(/*mergeOnly=*/false);
  store().removePersistentDomain(plat::Bundle::main().identifier());
  for (std::string_view key : credentialKeys()) removeCredential(key);
  store().synchronize();
  store().registerDefaults(registeredDefaults());
  writeNewIdentity();
  writeKept(kept);
  store().synchronize();
}

// ---- setters --------------------------------------------------------------------------------------------

void BHUserProfileStorage::setObject(std::optional<ProfileValue> value, std::string_view key) {
  if (isCredentialKey(key)) {
    if (!value) return removeCredential(key);
    if (const auto* text = value->getIf<std::string>()) {
      saveCredential(key, *text);
      return;
    }
    return refuseNonText(key);
  }
  store().setObject(key, std::move(value));
  store().synchronize();
}

void BHUserProfileStorage::editObject(std::string_view key, const void* owner, const plat::Defaults::Change& change) {
  if (isCredentialKey(key)) return BHProfileStorage::editObject(key, owner, change);
  store().edit(key, owner, change);
}

void BHUserProfileStorage::setBool(bool value, std::string_view key) {
  if (isCredentialKey(key)) return refuseNonText(key);
  store().set(key, value);
  store().synchronize();
}

void BHUserProfileStorage::setInteger(int64_t value, std::string_view key) {
  if (isCredentialKey(key)) return refuseNonText(key);
  // The player's stored level never falls below the level of the player's profile, so a stale writer cannot
  // lower it; while there is no such profile, nothing is guarded.
  if (key == "kLevel") {
    if (const auto player = BHProfile::userIfMade(); player && value < rawValue(player->level())) return;
  }
  store().set(key, static_cast<long long>(value));
  store().synchronize();
}

void BHUserProfileStorage::setDouble(double value, std::string_view key) {
  if (isCredentialKey(key)) return refuseNonText(key);
  store().set(key, value);
  store().synchronize();
}

void BHUserProfileStorage::setString(std::optional<std::string> value, std::string_view key) {
  if (isCredentialKey(key)) {
    if (!value) return removeCredential(key);
    saveCredential(key, *value);
    return;
  }
  store().setString(key, std::move(value));
  store().synchronize();
}

// ---- getters --------------------------------------------------------------------------------------------
// A credential is text: it answers the text and object getters; the scalar getters give their defaults.

std::optional<ProfileValue> BHUserProfileStorage::objectForKey(std::string_view key) const {
  if (isCredentialKey(key)) {
    if (auto text = readCredential(key)) return ProfileValue(std::move(*text));
    return std::nullopt;
  }
  return store().getObject(key);
}

bool BHUserProfileStorage::boolForKey(std::string_view key) const {
  return !isCredentialKey(key) && store().getBool(key);
}

int64_t BHUserProfileStorage::integerForKey(std::string_view key) const {
  return isCredentialKey(key) ? 0 : store().getInt(key);
}

double BHUserProfileStorage::doubleForKey(std::string_view key) const {
  return isCredentialKey(key) ? 0.0 : store().getDouble(key);
}

std::optional<std::string> BHUserProfileStorage::stringForKey(std::string_view key) const {
  if (isCredentialKey(key)) return readCredential(key);
  return store().getString(key);
}
