#include "profile/BHProfile.h"

#include <utility>

#include "common/GameApplication.h"
#include "liveops/BHAdsParameters.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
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
  if (const auto& live = BHAdsParameters::shared(); live.eventsWasLoaded) live.applyEventTo(*this);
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

  game_application::stateSubject()
      .publisher()
      .receiveOnMain()
      .sink([weak = weak_from_this()](const int64_t& state) {
        if (auto profile = weak.lock()) profile->handleApplicationState(state);
      })
      .storeIn(cancellables);
}

void BHProfile::readStoredValues() {
  const auto& s = storage();
  auto text = [&](std::string_view key) { return s.stringForKey(key).value_or(""); };

  _gameId = text("kGameId");
  _nonce = s.integerForKey("kNonce");
  _fbToken = text("kFBToken");
  _appleToken = text("kAppleToken");
  _fbUserID = text("kFBUserID");
  _os = s.stringForKey("kOS").value_or("iOS");
  _newGame = s.boolForKey("kNewGame");
  _name = text("kName");
  _avatar = text("kAvatar");
  _high = s.integerForKey("kHigh");
  _freeWeed = s.integerForKey("kWeed");
  _freeCash = s.integerForKey("kCash");
  _freeAlienWeed = s.integerForKey("kAlienWeed");
  _savedWeed = s.integerForKey("kSavedWeed");
  _savedCash = s.integerForKey("kSavedCash");
  _savedAlienWeed = s.integerForKey("kSavedAlienWeed");
  _level = fromRaw<BHLevel>(s.integerForKey("kLevel")).value_or(BHLevel::Tutorial);
  _xp = s.integerForKey("kXP");
  _asteroids = s.integerForKey("kAsteroids");
  _bestScore = s.integerForKey("kBestScore");
  _skatersScore = s.integerForKey("kSkatersBestScore");
  _coins = s.integerForKey("kCoins");
  _androidShrooms = s.integerForKey("kAndroidShroom");
  for (const auto& key : profile_values::stringList(s.objectForKey("kItems")).value_or(std::vector<std::string>{})) {
    if (auto item = fromRaw<BHItem>(key)) _items.insert(*item);
  }
  _respect = integersByCase(s, "kClientsRespect", BHClient::None);
  _currentRoom = fromRaw<BHRoom>(text("kCurrentRoom")).value_or(BHRoom::Weed);
  _createDate = plat::Date{s.doubleForKey("kCreateDate")};
  _backgroundDate = plat::Date{s.doubleForKey("kBackgroundDate")};
  for (const auto& [id, offset] : profile_values::realEntries(s.objectForKey("kScrollPosition"))
                                      .value_or(std::vector<std::pair<std::string, double>>{})) {
    _scrollPosition.insert_or_assign(fromRaw<BHRoom>(id).value_or(BHRoom::Weed), offset);
  }
  _useHighFromLastFullCap = s.integerForKey("kUseHighFromLastFullHigh");
  _payForShare = s.integerForKey("kPayForShare");
  _highForShare = s.integerForKey("kHighForShare");
  _coinsForShare = s.integerForKey("kCoinsForShare");
  _referralSource = text("kReferralSource");
  _referralCampaign = text("kReferralSource");
  _pushNotificationToken = text("kPushNotificationToken");
  _firstSessionDate = s.doubleForKey("kFirstSessionDate");
  if (_firstSessionDate <= 0) setFirstSessionDate(plat::now().sinceEpoch);
  _adoptionAgreementDate = s.doubleForKey("kAdoptionAgreementDate");
  _trophys = integersByCase(s, "kTrophys", BHTrophy::None);
  _trophysProgress = integersByCase(s, "kTrophysProgress", BHTrophy::None);
  _backyardBackHelpShowed = s.boolForKey("kShowedBackyardBackSignHelp");
  _spacebarVisitCount = s.integerForKey("kSpacebarVisitCount");
  _miners = s.integerForKey("kMiners");
  _showAlert = s.boolForKey("kShowAlert");
  _alertShownCount = s.integerForKey("kAlertShownCount");
  _twWasFollowed = s.boolForKey("kTwFollowed");
  _ttWasFollowed = s.boolForKey("kTtFollowed");
  _twShareDate = plat::Date{s.doubleForKey("kTwShareDate")};
  _invitesString = text("kInvitesString");
  _currentEventName = text("kCurrentEventName");
  _currentEventResult = s.integerForKey("kCurrentEventResult");
  _bronzePriseAchieved = s.boolForKey("kEventBronzePrise");
  _silverPriseAchieved = s.boolForKey("kEventSilverPrise");
  _goldPriseAchieved = s.boolForKey("kEventGoldPrise");
  _viewedCharacters = text("kViewedCharacters");
  _viewedStock = text("kViewedStock");
  _viewedItems = text("kViewedItems");
  _achievements = text("kAchievements");
  _isFriendWithFb = s.boolForKey("kIsFriendWithFB");
  _xpFromVinyls = s.integerForKey("kXpFromVinyls");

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
    plat::logWarning("profile: the pending invitations do not decode: " + invites.error().message);
    return 0;
  }
  return static_cast<int64_t>(invites->size());
}

void BHProfile::showSpeakersMaxXpTip() {
  auto& defaults = plat::Defaults::standard();
  if (defaults.getBool(kSpeakersTipShownKey)) return;
  defaults.set(kSpeakersTipShownKey, true);
  sendEffect(model_effect::Tutorial{BHTutorialEvent::Kind::BubbleClose});
  sendEffect(model_effect::Tutorial{BHTutorialEvent::Kind::SpeakersMaxXpTip});
}

// Becoming active restarts the high items' timers from their dates. Entering the background stores the shown
// task board and the task states through the tasks manager, which joins the profile with the task boards.
void BHProfile::handleApplicationState(int64_t state) {
  if (state == 0) startHighTimers();
}

// ---- stored values --------------------------------------------------------------------------------------------

void BHProfile::write(std::string_view key, const std::string& value) { storage().setString(value, key); }
void BHProfile::write(std::string_view key, int64_t value) { storage().setInteger(value, key); }
void BHProfile::write(std::string_view key, bool value) { storage().setBool(value, key); }
void BHProfile::write(std::string_view key, double value) { storage().setDouble(value, key); }
void BHProfile::write(std::string_view key, plat::Date value) { storage().setDouble(value.sinceEpoch, key); }

void BHProfile::setGameId(std::string value) { write("kGameId", _gameId = std::move(value)); }
void BHProfile::setNonce(int64_t value) { write("kNonce", _nonce = value); }
void BHProfile::setFbToken(std::string value) { write("kFBToken", _fbToken = std::move(value)); }
void BHProfile::setAppleToken(std::string value) { write("kAppleToken", _appleToken = std::move(value)); }
void BHProfile::setFbUserID(std::string value) { write("kFBUserID", _fbUserID = std::move(value)); }
void BHProfile::setOs(std::string value) { write("kOS", _os = std::move(value)); }
void BHProfile::setNewGame(bool value) { write("kNewGame", _newGame = value); }
void BHProfile::setName(std::string value) { write("kName", _name = std::move(value)); }
void BHProfile::setAvatar(std::string value) { write("kAvatar", _avatar = std::move(value)); }
void BHProfile::setHigh(int64_t value) { write("kHigh", _high = value); }
void BHProfile::setFreeWeed(int64_t value) { write("kWeed", _freeWeed = value); }
void BHProfile::setFreeCash(int64_t value) { write("kCash", _freeCash = value); }
void BHProfile::setFreeAlienWeed(int64_t value) { write("kAlienWeed", _freeAlienWeed = value); }
void BHProfile::setSavedWeed(int64_t value) { write("kSavedWeed", _savedWeed = value); }
void BHProfile::setSavedCash(int64_t value) { write("kSavedCash", _savedCash = value); }
void BHProfile::setSavedAlienWeed(int64_t value) { write("kSavedAlienWeed", _savedAlienWeed = value); }
void BHProfile::setLevel(BHLevel value) {
  _level = value;
  write("kLevel", int64_t{rawValue(value)});
}
void BHProfile::setXp(int64_t value) { write("kXP", _xp = value); }
void BHProfile::setAsteroids(int64_t value) { write("kAsteroids", _asteroids = value); }
void BHProfile::setBestScore(int64_t value) { write("kBestScore", _bestScore = value); }
void BHProfile::setSkatersScore(int64_t value) { write("kSkatersBestScore", _skatersScore = value); }
void BHProfile::setCoins(int64_t value) { write("kCoins", _coins = value); }
void BHProfile::setAndroidShrooms(int64_t value) { write("kAndroidShroom", _androidShrooms = value); }

void BHProfile::setItems(std::set<BHItem> value) {
  _items = std::move(value);
  ProfileValue::Array keys;
  for (BHItem item : _items) keys.emplace_back(rawValue(item));
  storage().setObject(ProfileValue(std::move(keys)), "kItems");
}

void BHProfile::setRespect(std::map<BHClient, int64_t> value) {
  _respect = std::move(value);
  storage().setObject(profile_values::dictionaryByIdentifier(_respect), "kClientsRespect");
}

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
  storage().setString(std::string(rawValue(room)), "kCurrentRoom");
}

void BHProfile::setCreateDate(plat::Date value) { write("kCreateDate", _createDate = value); }
void BHProfile::setBackgroundDate(plat::Date value) { write("kBackgroundDate", _backgroundDate = value); }

void BHProfile::setScrollPosition(std::map<BHRoom, double> value) {
  _scrollPosition = std::move(value);
  storage().setObject(profile_values::dictionaryByIdentifier(_scrollPosition), "kScrollPosition");
}

void BHProfile::setUseHighFromLastFullCap(int64_t value) {
  write("kUseHighFromLastFullHigh", _useHighFromLastFullCap = value);
}
void BHProfile::setPayForShare(int64_t value) { write("kPayForShare", _payForShare = value); }
void BHProfile::setHighForShare(int64_t value) { write("kHighForShare", _highForShare = value); }
void BHProfile::setCoinsForShare(int64_t value) { write("kCoinsForShare", _coinsForShare = value); }
void BHProfile::setReferralSource(std::string value) { write("kReferralSource", _referralSource = std::move(value)); }
// The campaign has always shared the source's key; stored games depend on it.
void BHProfile::setReferralCampaign(std::string value) {
  write("kReferralSource", _referralCampaign = std::move(value));
}
void BHProfile::setPushNotificationToken(std::string value) {
  write("kPushNotificationToken", _pushNotificationToken = std::move(value));
}
void BHProfile::setFirstSessionDate(double value) { write("kFirstSessionDate", _firstSessionDate = value); }
void BHProfile::setAdoptionAgreementDate(double value) {
  write("kAdoptionAgreementDate", _adoptionAgreementDate = value);
}

void BHProfile::setTrophys(std::map<BHTrophy, int64_t> value) {
  _trophys = std::move(value);
  storage().setObject(profile_values::dictionaryByIdentifier(_trophys), "kTrophys");
}

void BHProfile::setTrophysProgress(std::map<BHTrophy, int64_t> value) {
  _trophysProgress = std::move(value);
  storage().setObject(profile_values::dictionaryByIdentifier(_trophysProgress), "kTrophysProgress");
}

void BHProfile::setBackyardBackHelpShowed(bool value) {
  write("kShowedBackyardBackSignHelp", _backyardBackHelpShowed = value);
}
void BHProfile::setSpacebarVisitCount(int64_t value) { write("kSpacebarVisitCount", _spacebarVisitCount = value); }
void BHProfile::setMiners(int64_t value) { write("kMiners", _miners = value); }
void BHProfile::setShowAlert(bool value) { write("kShowAlert", _showAlert = value); }
void BHProfile::setAlertShownCount(int64_t value) { write("kAlertShownCount", _alertShownCount = value); }
void BHProfile::setTwWasFollowed(bool value) { write("kTwFollowed", _twWasFollowed = value); }
void BHProfile::setTtWasFollowed(bool value) { write("kTtFollowed", _ttWasFollowed = value); }
void BHProfile::setTwShareDate(plat::Date value) { write("kTwShareDate", _twShareDate = value); }
void BHProfile::setInvitesString(std::string value) { write("kInvitesString", _invitesString = std::move(value)); }
void BHProfile::setCurrentEventName(std::string value) {
  write("kCurrentEventName", _currentEventName = std::move(value));
}
void BHProfile::setCurrentEventResult(int64_t value) { write("kCurrentEventResult", _currentEventResult = value); }
void BHProfile::setBronzePriseAchieved(bool value) { write("kEventBronzePrise", _bronzePriseAchieved = value); }
void BHProfile::setSilverPriseAchieved(bool value) { write("kEventSilverPrise", _silverPriseAchieved = value); }
void BHProfile::setGoldPriseAchieved(bool value) { write("kEventGoldPrise", _goldPriseAchieved = value); }
void BHProfile::setViewedCharacters(std::string value) {
  write("kViewedCharacters", _viewedCharacters = std::move(value));
}
void BHProfile::setViewedStock(std::string value) { write("kViewedStock", _viewedStock = std::move(value)); }
void BHProfile::setViewedItems(std::string value) { write("kViewedItems", _viewedItems = std::move(value)); }
void BHProfile::setAchievements(std::string value) { write("kAchievements", _achievements = std::move(value)); }
void BHProfile::setIsFriendWithFb(bool value) { write("kIsFriendWithFB", _isFriendWithFb = value); }
void BHProfile::setXpFromVinyls(int64_t value) { write("kXpFromVinyls", _xpFromVinyls = value); }
