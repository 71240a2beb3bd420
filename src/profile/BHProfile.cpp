#include "profile/BHProfile.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <variant>

#include "liveops/BHAdsParameters.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "profile/BHApplicationState.h"
#include "profile/BHModelEffects.h"
#include "profile/BHRemoteProfileStorage.h"
#include "profile/BHUserProfileStorage.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "profile/containers/BHBasementWeedContainer.h"
#include "profile/containers/BHBasketballGameContainer.h"
#include "profile/containers/BHBestClientContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "profile/containers/BHWeedContainer.h"
#include "profile/containers/WeedMachineContainer.h"
#include "social/BHInviteModel.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using Dict = ProfileValue::Dict;
using IntegerEntries = std::vector<std::pair<std::string, int64_t>>;

// A device flag in the standard store, not in any profile's storage: it survives new games.
constexpr std::string_view kSpeakersTipShownKey = "was_speakers_max_xp_bubble_showed";

std::unique_ptr<BHProfileStorage> makeStorage(std::optional<Dict> server, bool remote) {
  if (server && remote) return std::make_unique<BHRemoteProfileStorage>(std::move(*server));
  return std::make_unique<BHUserProfileStorage>(std::move(server));
}

// An enum-keyed map of integers; an identifier that names no case counts as `unknown`, and when two keys land
// on one case the later one stays.
template <class E>
std::map<E, int64_t> integersByCase(const BHProfileStorage& storage, std::string_view key, E unknown) {
  std::map<E, int64_t> out;
  for (const auto& [id, number] :
       profile_values::integerEntries(storage.objectForKey(key)).value_or(IntegerEntries{})) {
    out.insert_or_assign(fromRaw<E>(id).value_or(unknown), number);
  }
  return out;
}

// How each kind of profile field is kept in the store: texts (`absentText` when nothing is stored), numbers, flags,
// dates as seconds since 1970, the level as its number, the room as its identifier, the items as a list of
// identifiers, and maps keyed by identifier.
void readField(const BHProfileStorage& s, std::string_view key, std::string_view absentText, std::string& value) {
  value = s.stringForKey(key).value_or(std::string(absentText));
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, int64_t& value) {
  value = s.integerForKey(key);
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, bool& value) {
  value = s.boolForKey(key);
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, double& value) {
  value = s.doubleForKey(key);
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, plat::Date& value) {
  value = plat::Date{s.doubleForKey(key)};
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, BHLevel& value) {
  value = fromRaw<BHLevel>(s.integerForKey(key)).value_or(BHLevel::Tutorial);
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, BHRoom& value) {
  value = fromRaw<BHRoom>(s.stringForKey(key).value_or("")).value_or(BHRoom::Weed);
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, std::set<BHItem>& value) {
  value.clear();
  for (const auto& id : profile_values::stringList(s.objectForKey(key)).value_or(std::vector<std::string>{})) {
    if (auto item = fromRaw<BHItem>(id)) value.insert(*item);
  }
}
template <class E>
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, std::map<E, int64_t>& value) {
  value = integersByCase(s, key, E::None);
}
void readField(const BHProfileStorage& s, std::string_view key, std::string_view, std::map<BHRoom, double>& value) {
  value.clear();
  for (const auto& [id, offset] :
       profile_values::realEntries(s.objectForKey(key)).value_or(std::vector<std::pair<std::string, double>>{})) {
    value.insert_or_assign(fromRaw<BHRoom>(id).value_or(BHRoom::Weed), offset);
  }
}

void writeField(BHProfileStorage& s, std::string_view key, const std::string& value) { s.setString(value, key); }
void writeField(BHProfileStorage& s, std::string_view key, int64_t value) { s.setInteger(value, key); }
void writeField(BHProfileStorage& s, std::string_view key, bool value) { s.setBool(value, key); }
void writeField(BHProfileStorage& s, std::string_view key, double value) { s.setDouble(value, key); }
void writeField(BHProfileStorage& s, std::string_view key, plat::Date value) { s.setDouble(value.sinceEpoch, key); }
void writeField(BHProfileStorage& s, std::string_view key, BHLevel value) {
  s.setInteger(int64_t{rawValue(value)}, key);
}
void writeField(BHProfileStorage& s, std::string_view key, BHRoom value) {
  s.setString(std::string(rawValue(value)), key);
}
void writeField(BHProfileStorage& s, std::string_view key, const std::set<BHItem>& value) {
  ProfileValue::Array ids;
  for (BHItem item : value) ids.emplace_back(rawValue(item));
  s.setObject(ProfileValue(std::move(ids)), key);
}
template <class E, class V>
void writeField(BHProfileStorage& s, std::string_view key, const std::map<E, V>& value) {
  s.setObject(profile_values::dictionaryByIdentifier(value), key);
}

}  // namespace

// ---- construction ---------------------------------------------------------------------------------------------

BHProfile::BHProfile(std::optional<ProfileValue::Dict> server, bool remote)
    : clientsContainer(std::make_unique<BHClientsContainer>()),
      highContainer(std::make_unique<BHHighContainer>()),
      settingsContainer(std::make_unique<BHSettingsContainer>()),
      shopContainer(std::make_unique<BHShopContainer>()),
      alienWeedContainer(std::make_unique<BHAlienWeedContainer>()),
      tasksContainer(std::make_unique<BHTasksContainer>()),
      weedContainer(std::make_unique<BHWeedContainer>()),
      basementWeedContainer(std::make_unique<BHBasementWeedContainer>()),
      appEventsContainer(std::make_unique<BHAppEventsContainer>()),
      backyardWeedContainer(std::make_unique<BHBackyardWeedContainer>()),
      giftsContainer(std::make_unique<BHGiftsContainer>()),
      ediblesContainer(std::make_unique<BHEdiblesContainer>()),
      weedMachineContainer(std::make_unique<WeedMachineContainer>()),
      racksContainer(std::make_unique<BHRacksContainer>()),
      basketballGameContainer(std::make_unique<BHBasketballGameContainer>()),
      inventroyBadgesContainer(std::make_unique<BHInventoryBadgesContainer>()),
      bestClientContainer(std::make_unique<BHBestClientContainer>()),
      storage_(makeStorage(std::move(server), remote)) {
  readStoredValues();
  // A live event the configuration delivered before this profile was built applies to it too.
  if (const auto& live = BHAdsParameters::shared(); live.eventsWasLoaded) applyLiveEvent(live);
  repairTutorialAchievement();

  // The containers load in this fixed order: later loads may rely on what earlier ones found.
  loadClientsContainer();
  loadHighContainer();
  loadSettings();
  loadShopContainer();
  loadAlienWeedContainer();
  loadTasksContainer();
  loadWeedContainer();
  loadBackyardWeedContainer();
  loadGiftsContainer();
  loadDevices();
  syncDevices();
  loadEdibles();
  loadBestClientContainer();
  loadRacks();
  ensureRack();
  loadSpaceshipReady();
  loadWeedMachine();
  loadBasketballGame();
  loadBasementWeedContainer();
}

BHProfile::~BHProfile() = default;

std::shared_ptr<BHProfile> BHProfile::create(std::optional<ProfileValue::Dict> server, bool remote) {
  std::shared_ptr<BHProfile> profile(new BHProfile(std::move(server), remote));
  profile->finishConstruction();
  return profile;
}

void BHProfile::finishConstruction() {
  startInventoryBadgesRecount();
  startHighTimers();

  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink([weak = weak_from_this()](const int64_t& state) {
        if (auto profile = weak.lock()) profile->handleApplicationState(state);
      })
      .storeIn(cancellables);
}

// One row per stored field of the profile: its key, its member and, through the member's type, how it is kept
// (readField and writeField above). Both the load and every setter read this table, so a key is named once.
struct BHProfile::StoredField {
  std::string_view key;
  StoredMember member;
  // What a text field reads as when nothing is stored.
  std::string_view absentText = "";
  // A key the field was kept under before it had its own, read when `key` holds nothing.
  std::string_view olderKey = "";
};

std::span<const BHProfile::StoredField> BHProfile::storedFields() {
  static const StoredField fields[] = {
      {"kGameId", &BHProfile::_gameId},
      {"kNonce", &BHProfile::_nonce},
      {"kFBToken", &BHProfile::_fbToken},
      {"kAppleToken", &BHProfile::_appleToken},
      {"kFBUserID", &BHProfile::_fbUserID},
      {.key = "kOS", .member = &BHProfile::_os, .absentText = "iOS"},
      {"kNewGame", &BHProfile::_newGame},
      {"kName", &BHProfile::_name},
      {"kAvatar", &BHProfile::_avatar},
      {"kHigh", &BHProfile::_high},
      {"kWeed", &BHProfile::_freeWeed},
      {"kCash", &BHProfile::_freeCash},
      {"kAlienWeed", &BHProfile::_freeAlienWeed},
      {"kSavedWeed", &BHProfile::_savedWeed},
      {"kSavedCash", &BHProfile::_savedCash},
      {"kSavedAlienWeed", &BHProfile::_savedAlienWeed},
      {"kLevel", &BHProfile::_level},
      {"kXP", &BHProfile::_xp},
      {"kAsteroids", &BHProfile::_asteroids},
      {"kBestScore", &BHProfile::_bestScore},
      {"kSkatersBestScore", &BHProfile::_skatersScore},
      {"kCoins", &BHProfile::_coins},
      {"kAndroidShroom", &BHProfile::_androidShrooms},
      {"kItems", &BHProfile::_items},
      {"kClientsRespect", &BHProfile::_respect},
      {"kCurrentRoom", &BHProfile::_currentRoom},
      {"kCreateDate", &BHProfile::_createDate},
      {"kBackgroundDate", &BHProfile::_backgroundDate},
      {"kScrollPosition", &BHProfile::_scrollPosition},
      {"kUseHighFromLastFullHigh", &BHProfile::_useHighFromLastFullCap},
      {"kPayForShare", &BHProfile::_payForShare},
      {"kHighForShare", &BHProfile::_highForShare},
      {"kCoinsForShare", &BHProfile::_coinsForShare},
      {"kReferralSource", &BHProfile::_referralSource},
      // The campaign was once kept under the source's key. The install attribution always stores the source and
      // then the campaign, so in such an older save that key holds the campaign (the source it once held was
      // overwritten): the campaign reads it, and the source keeps reading it until the attribution arrives again.
      {.key = "kReferralCampaign", .member = &BHProfile::_referralCampaign, .olderKey = "kReferralSource"},
      {"kPushNotificationToken", &BHProfile::_pushNotificationToken},
      {"kFirstSessionDate", &BHProfile::_firstSessionDate},
      {"kAdoptionAgreementDate", &BHProfile::_adoptionAgreementDate},
      {"kTrophys", &BHProfile::_trophys},
      {"kTrophysProgress", &BHProfile::_trophysProgress},
      {"kShowedBackyardBackSignHelp", &BHProfile::_backyardBackHelpShowed},
      {"kSpacebarVisitCount", &BHProfile::_spacebarVisitCount},
      {"kMiners", &BHProfile::_miners},
      {"kShowAlert", &BHProfile::_showAlert},
      {"kAlertShownCount", &BHProfile::_alertShownCount},
      {"kTwFollowed", &BHProfile::_twWasFollowed},
      {"kTtFollowed", &BHProfile::_ttWasFollowed},
      {"kTwShareDate", &BHProfile::_twShareDate},
      {"kInvitesString", &BHProfile::_invitesString},
      {"kCurrentEventName", &BHProfile::_currentEventName},
      {"kCurrentEventResult", &BHProfile::_currentEventResult},
      {"kEventBronzePrise", &BHProfile::_bronzePriseAchieved},
      {"kEventSilverPrise", &BHProfile::_silverPriseAchieved},
      {"kEventGoldPrise", &BHProfile::_goldPriseAchieved},
      {"kViewedCharacters", &BHProfile::_viewedCharacters},
      {"kViewedStock", &BHProfile::_viewedStock},
      {"kViewedItems", &BHProfile::_viewedItems},
      {"kAchievements", &BHProfile::_achievements},
      {"kIsFriendWithFB", &BHProfile::_isFriendWithFb},
      {"kXpFromVinyls", &BHProfile::_xpFromVinyls},
  };
  return fields;
}

void BHProfile::readStoredValues() {
  const auto& s = storage();

  for (const StoredField& field : storedFields()) {
    const std::string_view key = field.olderKey.empty() || s.objectForKey(field.key) ? field.key : field.olderKey;
    std::visit([&](auto member) { readField(s, key, field.absentText, this->*member); }, field.member);
  }
  if (_firstSessionDate <= 0) setFirstSessionDate(plat::now().sinceEpoch);

  // No stored record counts as the empty id, which is the "no record" vinyl.
  currentVinyl = fromRaw<BHVinyl>(s.stringForKey("kCurrentVinylID").value_or(""));
  savedVinylTime = s.doubleForKey("kCurrentVinylTime");
  if (auto track = s.stringForKey("kJukeboxSoundID")) jukeboxSound = fromRaw<JukeboxSound>(*track);
  jukeboxTime = s.doubleForKey("kJukeboxTime");
  deanClientOpen = s.boolForKey("kDeanClientOpen");
}

// Older builds could finish the tutorial without recording its achievement; a player past the first levels has
// finished it, so it is recorded (and reported, quietly) now.
void BHProfile::repairTutorialAchievement() {
  const std::string id(rawValue(BHSingleLevelAchievement::TutorialComplete));
  if (rawValue(_level) < 2 || _achievements.find(id) != std::string::npos) return;
  auto ids = profile_values::splitList(_achievements, ',');
  ids.push_back(id);
  setAchievements(profile_values::joinList(ids, ','));
  sendEffect(model_effect::AchievementReport{BHSingleLevelAchievement::TutorialComplete, false});
}

// ---- small operations -------------------------------------------------------------------------------------------

void BHProfile::saveJukeboxSound() {
  storage().setString(jukeboxSound ? std::optional<std::string>(rawValue(*jukeboxSound)) : std::nullopt,
                      "kJukeboxSoundID");
}

void BHProfile::saveVinylTime() {
  storage().setObject(savedVinylTime ? ProfileValue(*savedVinylTime) : ProfileValue(-1), "kCurrentVinylTime");
}

void BHProfile::saveJukeboxTime() {
  storage().setObject(jukeboxTime ? ProfileValue(*jukeboxTime) : ProfileValue(-1), "kJukeboxTime");
}

int64_t BHProfile::invitesCount() const {
  if (_invitesString.empty()) return 0;
  auto invites = BHInviteModel::decodeList(_invitesString);
  if (!invites) {
    plat::logWarning("profile: the pending invitations do not decode: " + invites.error().context());
    return 0;
  }
  return static_cast<int64_t>(invites->size());
}

void BHProfile::showSpeakersMaxXpTip() {
  auto& defaults = plat::Defaults::standard();
  if (defaults.getBool(kSpeakersTipShownKey)) return;
  defaults.set(kSpeakersTipShownKey, true);
  sendTutorialEvent(BHTutorialEvent::Kind::SpeakersMaxXpTip);
}

// Becoming active restarts the high items' timers from their dates. Entering the background stores the shown
// task board and the task states through the tasks manager, which joins the profile with the task boards.
void BHProfile::handleApplicationState(int64_t state) {
  if (state == 0) startHighTimers();
}

// ---- stored values --------------------------------------------------------------------------------------------

void BHProfile::store(StoredMember member) {
  const auto& fields = storedFields();
  const auto field =
      std::find_if(fields.begin(), fields.end(), [&](const StoredField& f) { return f.member == member; });
  assert(field != fields.end() && "a stored member without a row");
  std::visit([&](auto m) { writeField(storage(), field->key, this->*m); }, member);
}

void BHProfile::setGameId(std::string value) { assign(&BHProfile::_gameId, std::move(value)); }
void BHProfile::setNonce(int64_t value) { assign(&BHProfile::_nonce, value); }
void BHProfile::setFbToken(std::string value) { assign(&BHProfile::_fbToken, std::move(value)); }
void BHProfile::setAppleToken(std::string value) { assign(&BHProfile::_appleToken, std::move(value)); }
void BHProfile::setFbUserID(std::string value) { assign(&BHProfile::_fbUserID, std::move(value)); }
void BHProfile::setOs(std::string value) { assign(&BHProfile::_os, std::move(value)); }
void BHProfile::setNewGame(bool value) { assign(&BHProfile::_newGame, value); }
void BHProfile::setName(std::string value) { assign(&BHProfile::_name, std::move(value)); }
void BHProfile::setAvatar(std::string value) { assign(&BHProfile::_avatar, std::move(value)); }
void BHProfile::setHigh(int64_t value) { assign(&BHProfile::_high, value); }
void BHProfile::setFreeWeed(int64_t value) { assign(&BHProfile::_freeWeed, value); }
void BHProfile::setFreeCash(int64_t value) { assign(&BHProfile::_freeCash, value); }
void BHProfile::setFreeAlienWeed(int64_t value) { assign(&BHProfile::_freeAlienWeed, value); }
void BHProfile::setSavedWeed(int64_t value) { assign(&BHProfile::_savedWeed, value); }
void BHProfile::setSavedCash(int64_t value) { assign(&BHProfile::_savedCash, value); }
void BHProfile::setSavedAlienWeed(int64_t value) { assign(&BHProfile::_savedAlienWeed, value); }
void BHProfile::setLevel(BHLevel value) { assign(&BHProfile::_level, value); }
void BHProfile::setXp(int64_t value) { assign(&BHProfile::_xp, value); }
void BHProfile::setAsteroids(int64_t value) { assign(&BHProfile::_asteroids, value); }
void BHProfile::setBestScore(int64_t value) { assign(&BHProfile::_bestScore, value); }
void BHProfile::setSkatersScore(int64_t value) { assign(&BHProfile::_skatersScore, value); }
void BHProfile::setCoins(int64_t value) { assign(&BHProfile::_coins, value); }
void BHProfile::setAndroidShrooms(int64_t value) { assign(&BHProfile::_androidShrooms, value); }

void BHProfile::setItems(std::set<BHItem> value) { assign(&BHProfile::_items, std::move(value)); }

void BHProfile::setRespect(std::map<BHClient, int64_t> value) { assign(&BHProfile::_respect, std::move(value)); }

int64_t BHProfile::clientRespect(BHClient client) const {
  if (auto it = _respect.find(client); it != _respect.end()) return it->second;
  // A few characters start from their own respect: wary (Dean, Jane, DeanAlien) or an old friend (Ian).
  switch (client) {
    case BHClient::Dean:
    case BHClient::Jane:
    case BHClient::DeanAlien: return 25;
    case BHClient::Ian: return 100;
    default: return 75;
  }
}

void BHProfile::setCurrentRoom(BHRoom room, bool scrollToCenter, std::optional<DeviceType> scrollToDevice) {
  const BHRoom old = _currentRoom;
  _currentRoom = room;
  sendEffect(model_effect::RoomChanging{old, room});
  roomChangedSubject().send(RoomChangedEventModel{true, scrollToCenter, scrollToDevice});
  store(&BHProfile::_currentRoom);
}

void BHProfile::setCreateDate(plat::Date value) { assign(&BHProfile::_createDate, value); }
void BHProfile::setBackgroundDate(plat::Date value) { assign(&BHProfile::_backgroundDate, value); }

void BHProfile::setScrollPosition(std::map<BHRoom, double> value) {
  assign(&BHProfile::_scrollPosition, std::move(value));
}

void BHProfile::setUseHighFromLastFullCap(int64_t value) { assign(&BHProfile::_useHighFromLastFullCap, value); }
void BHProfile::setPayForShare(int64_t value) { assign(&BHProfile::_payForShare, value); }
void BHProfile::setHighForShare(int64_t value) { assign(&BHProfile::_highForShare, value); }
void BHProfile::setCoinsForShare(int64_t value) { assign(&BHProfile::_coinsForShare, value); }
void BHProfile::setReferralSource(std::string value) { assign(&BHProfile::_referralSource, std::move(value)); }
void BHProfile::setReferralCampaign(std::string value) { assign(&BHProfile::_referralCampaign, std::move(value)); }
void BHProfile::setPushNotificationToken(std::string value) {
  assign(&BHProfile::_pushNotificationToken, std::move(value));
}
void BHProfile::setFirstSessionDate(double value) { assign(&BHProfile::_firstSessionDate, value); }
void BHProfile::setAdoptionAgreementDate(double value) { assign(&BHProfile::_adoptionAgreementDate, value); }

void BHProfile::setTrophys(std::map<BHTrophy, int64_t> value) { assign(&BHProfile::_trophys, std::move(value)); }

void BHProfile::setTrophysProgress(std::map<BHTrophy, int64_t> value) {
  assign(&BHProfile::_trophysProgress, std::move(value));
}

void BHProfile::setBackyardBackHelpShowed(bool value) { assign(&BHProfile::_backyardBackHelpShowed, value); }
void BHProfile::setSpacebarVisitCount(int64_t value) { assign(&BHProfile::_spacebarVisitCount, value); }
void BHProfile::setMiners(int64_t value) { assign(&BHProfile::_miners, value); }
void BHProfile::setShowAlert(bool value) { assign(&BHProfile::_showAlert, value); }
void BHProfile::setAlertShownCount(int64_t value) { assign(&BHProfile::_alertShownCount, value); }
void BHProfile::setTwWasFollowed(bool value) { assign(&BHProfile::_twWasFollowed, value); }
void BHProfile::setTtWasFollowed(bool value) { assign(&BHProfile::_ttWasFollowed, value); }
void BHProfile::setTwShareDate(plat::Date value) { assign(&BHProfile::_twShareDate, value); }
void BHProfile::setInvitesString(std::string value) { assign(&BHProfile::_invitesString, std::move(value)); }
void BHProfile::setCurrentEventName(std::string value) { assign(&BHProfile::_currentEventName, std::move(value)); }
void BHProfile::setCurrentEventResult(int64_t value) { assign(&BHProfile::_currentEventResult, value); }
void BHProfile::setBronzePriseAchieved(bool value) { assign(&BHProfile::_bronzePriseAchieved, value); }
void BHProfile::setSilverPriseAchieved(bool value) { assign(&BHProfile::_silverPriseAchieved, value); }
void BHProfile::setGoldPriseAchieved(bool value) { assign(&BHProfile::_goldPriseAchieved, value); }
void BHProfile::setViewedCharacters(std::string value) { assign(&BHProfile::_viewedCharacters, std::move(value)); }
void BHProfile::setViewedStock(std::string value) { assign(&BHProfile::_viewedStock, std::move(value)); }
void BHProfile::setViewedItems(std::string value) { assign(&BHProfile::_viewedItems, std::move(value)); }
void BHProfile::setAchievements(std::string value) { assign(&BHProfile::_achievements, std::move(value)); }
void BHProfile::setIsFriendWithFb(bool value) { assign(&BHProfile::_isFriendWithFb, value); }
void BHProfile::setXpFromVinyls(int64_t value) { assign(&BHProfile::_xpFromVinyls, value); }
