#pragma once
// The whole saved state of one player. The player's own profile and a visited friend's are the same class over
// different storages: the user-defaults store for the player, an in-memory dictionary for a friend. Every
// stored value is written through its storage the moment it changes; nothing else saves a profile.
//
// A profile is complete when create() returns: its own keys are read, then one load per container runs in a
// fixed order. Screens learn about changes through the static subjects below. Main thread only, except where
// a comment says otherwise.
//
// Each feature keeps its state in a container nested here (BHProfile::BHWeedContainer, ...), declared in
// profile/containers/ one header each: include the header of a container to use its fields.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/JukeboxSound.h"
#include "devices/DeviceType.h"
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "profile/BHProfileStorage.h"
#include "progression/BHTrophy.h"

class BHWeed;
class BHBasementWeed;
class BHBackyardWeed;
class BHAlienWeed;

// What the root screen needs to show a room change.
struct RoomChangedEventModel {
  bool animated = false;
  bool scrollToCenter = false;
  std::optional<DeviceType> scrollToDevice;

  bool operator==(const RoomChangedEventModel&) const = default;
};

class BHProfile : public std::enable_shared_from_this<BHProfile> {
 public:
  class BHClientsContainer;
  class BHHighContainer;
  class BHSettingsContainer;
  class BHShopContainer;
  class BHAlienWeedContainer;
  class BHTasksContainer;
  class BHWeedContainer;
  class BHBasementWeedContainer;
  class BHAppEventsContainer;
  class BHBackyardWeedContainer;
  class BHGiftsContainer;
  class BHEdiblesContainer;
  class WeedMachineContainer;
  class BHRacksContainer;
  class BHBasketballGameContainer;
  class BHInventoryBadgesContainer;
  class BHBestClientContainer;

  // ---- construction -----------------------------------------------------------------------------------------

  // With a server dictionary and `remote`: a visited friend's profile over an in-memory copy of it, which no
  // change ever leaves. Otherwise the player's profile over the user-defaults store; a server dictionary is
  // first merged into that store. The application delegate is made if needed, since every profile follows the
  // application's life cycle.
  static std::shared_ptr<BHProfile> create(std::optional<ProfileValue::Dict> server = std::nullopt,
                                           bool remote = false);
  ~BHProfile();
  BHProfile(const BHProfile&) = delete;
  BHProfile& operator=(const BHProfile&) = delete;

  // Chosen at construction, never replaced. Code that owns a stored key of the profile writes it here.
  BHProfileStorage& storage() const { return *storage_; }

  // ---- the player's profile and the shown one ---------------------------------------------------------------

  // The player's own profile, built on first use; replaced only by reload().
  static std::shared_ptr<BHProfile> user();
  // The profile the screens show: user() at first, a friend's during a visit.
  static std::shared_ptr<BHProfile> current();
  // True while the shown profile is the player's own (the same object, not an equal one).
  static bool isUserShown();

  // Shows `profile` (a friend's during a visit, user() when coming home). A friend's profile opens in the
  // player's room when the friend owns that room too, else in the weed room. The broadcasts that refresh the
  // screens run on a later turn of the main run loop.
  static void setCurrent(std::shared_ptr<BHProfile> profile);
  // Rebuilds the player's profile: a new game (sign-out, account deletion) without a dictionary, which resets
  // the player's store; a server copy with one, which is merged into the store. Both references then point to
  // the new profile, and a full broadcast follows on a later turn of the main run loop.
  static void reload(std::optional<ProfileValue::Dict> server = std::nullopt);
  // Drops both references without a broadcast (the end of a test, or of the process).
  static void resetShared();

  // ---- change subjects ------------------------------------------------------------------------------------
  // Made on first use; delivery is synchronous on the sending thread.

  static plat::PassthroughSubject<bool>& bestClientSubject();
  // The changed profile, or none after a switch or a rebuild ("read everything again").
  static plat::PassthroughSubject<std::shared_ptr<BHProfile>>& profileSubject();
  static plat::PassthroughSubject<RoomChangedEventModel>& roomChangedSubject();
  static plat::PassthroughSubject<bool>& itemsSubject();
  static plat::PassthroughSubject<bool>& highItemsSubject();
  static plat::PassthroughSubject<bool>& stockSubject();
  static plat::PassthroughSubject<bool>& customizesSubject();
  static plat::PassthroughSubject<bool>& superPowerModeSubject();
  static plat::PassthroughSubject<bool>& returnedToRoomSubject();
  static plat::PassthroughSubject<bool>& appEventSubject();
  static plat::PassthroughSubject<bool>& badgesSubject();
  static plat::PassthroughSubject<bool>& invitesSubject();
  static plat::PassthroughSubject<bool>& vinylXpSubject();

  // ---- stored values ----------------------------------------------------------------------------------------
  // Each setter sets the value and writes its key through storage() at once.

  const std::string& gameId() const { return _gameId; }
  void setGameId(std::string value);
  int64_t nonce() const { return _nonce; }
  void setNonce(int64_t value);
  // Login tokens: the player's storage keeps them in the secret store; never log them.
  const std::string& fbToken() const { return _fbToken; }
  void setFbToken(std::string value);
  const std::string& appleToken() const { return _appleToken; }
  void setAppleToken(std::string value);
  const std::string& fbUserID() const { return _fbUserID; }
  void setFbUserID(std::string value);
  const std::string& os() const { return _os; }
  void setOs(std::string value);
  // A game that has not been through its first steps yet (the tutorial reads it).
  bool newGame() const { return _newGame; }
  void setNewGame(bool value);
  const std::string& name() const { return _name; }
  void setName(std::string value);
  const std::string& avatar() const { return _avatar; }
  void setAvatar(std::string value);
  int64_t high() const { return _high; }
  void setHigh(int64_t value);
  // Weed, cash and alien weed are each held free and saved (in the safe).
  int64_t freeWeed() const { return _freeWeed; }
  void setFreeWeed(int64_t value);
  int64_t freeCash() const { return _freeCash; }
  void setFreeCash(int64_t value);
  int64_t freeAlienWeed() const { return _freeAlienWeed; }
  void setFreeAlienWeed(int64_t value);
  int64_t savedWeed() const { return _savedWeed; }
  void setSavedWeed(int64_t value);
  int64_t savedCash() const { return _savedCash; }
  void setSavedCash(int64_t value);
  int64_t savedAlienWeed() const { return _savedAlienWeed; }
  void setSavedAlienWeed(int64_t value);
  BHLevel level() const { return _level; }
  // On the player's storage a level below the player's current one is not written.
  void setLevel(BHLevel value);
  int64_t xp() const { return _xp; }
  void setXp(int64_t value);
  int64_t asteroids() const { return _asteroids; }
  void setAsteroids(int64_t value);
  int64_t bestScore() const { return _bestScore; }
  void setBestScore(int64_t value);
  int64_t skatersScore() const { return _skatersScore; }
  void setSkatersScore(int64_t value);
  int64_t coins() const { return _coins; }
  void setCoins(int64_t value);
  int64_t androidShrooms() const { return _androidShrooms; }
  void setAndroidShrooms(int64_t value);
  const std::set<BHItem>& items() const { return _items; }
  void setItems(std::set<BHItem> value);
  const std::map<BHClient, int64_t>& respect() const { return _respect; }
  void setRespect(std::map<BHClient, int64_t> value);
  // The stored respect for the client, else its starting respect: 25 for Dean, Jane and DeanAlien, 100 for Ian,
  // 75 for everybody else.
  int64_t clientRespect(BHClient client) const;
  BHRoom currentRoom() const { return _currentRoom; }
  // Moves the player (or the visitor) to `room`: announces it on roomChangedSubject (animated), then stores it.
  void setCurrentRoom(BHRoom room, bool scrollToCenter, std::optional<DeviceType> scrollToDevice);
  plat::Date createDate() const { return _createDate; }
  void setCreateDate(plat::Date value);
  plat::Date backgroundDate() const { return _backgroundDate; }
  void setBackgroundDate(plat::Date value);
  const std::map<BHRoom, double>& scrollPosition() const { return _scrollPosition; }
  void setScrollPosition(std::map<BHRoom, double> value);
  int64_t useHighFromLastFullCap() const { return _useHighFromLastFullCap; }
  void setUseHighFromLastFullCap(int64_t value);
  int64_t payForShare() const { return _payForShare; }
  void setPayForShare(int64_t value);
  int64_t highForShare() const { return _highForShare; }
  void setHighForShare(int64_t value);
  int64_t coinsForShare() const { return _coinsForShare; }
  void setCoinsForShare(int64_t value);
  const std::string& referralSource() const { return _referralSource; }
  void setReferralSource(std::string value);
  // Stored under the source's own key: the two always read back the same text.
  const std::string& referralCampaign() const { return _referralCampaign; }
  void setReferralCampaign(std::string value);
  const std::string& pushNotificationToken() const { return _pushNotificationToken; }
  void setPushNotificationToken(std::string value);
  // Seconds since 1970 of the first session on this device.
  double firstSessionDate() const { return _firstSessionDate; }
  void setFirstSessionDate(double value);
  double adoptionAgreementDate() const { return _adoptionAgreementDate; }
  void setAdoptionAgreementDate(double value);
  // Trophy -> level reached (a BHTrophyType number); trophy -> progress towards the next level.
  const std::map<BHTrophy, int64_t>& trophys() const { return _trophys; }
  void setTrophys(std::map<BHTrophy, int64_t> value);
  const std::map<BHTrophy, int64_t>& trophysProgress() const { return _trophysProgress; }
  void setTrophysProgress(std::map<BHTrophy, int64_t> value);
  bool backyardBackHelpShowed() const { return _backyardBackHelpShowed; }
  void setBackyardBackHelpShowed(bool value);
  int64_t spacebarVisitCount() const { return _spacebarVisitCount; }
  void setSpacebarVisitCount(int64_t value);
  int64_t miners() const { return _miners; }
  void setMiners(int64_t value);
  bool showAlert() const { return _showAlert; }
  void setShowAlert(bool value);
  int64_t alertShownCount() const { return _alertShownCount; }
  void setAlertShownCount(int64_t value);
  bool twWasFollowed() const { return _twWasFollowed; }
  void setTwWasFollowed(bool value);
  bool ttWasFollowed() const { return _ttWasFollowed; }
  void setTtWasFollowed(bool value);
  plat::Date twShareDate() const { return _twShareDate; }
  void setTwShareDate(plat::Date value);
  // The JSON text of the pending friend invitations (see invitesCount).
  const std::string& invitesString() const { return _invitesString; }
  void setInvitesString(std::string value);
  const std::string& currentEventName() const { return _currentEventName; }
  void setCurrentEventName(std::string value);
  int64_t currentEventResult() const { return _currentEventResult; }
  void setCurrentEventResult(int64_t value);
  bool bronzePriseAchieved() const { return _bronzePriseAchieved; }
  void setBronzePriseAchieved(bool value);
  bool silverPriseAchieved() const { return _silverPriseAchieved; }
  void setSilverPriseAchieved(bool value);
  bool goldPriseAchieved() const { return _goldPriseAchieved; }
  void setGoldPriseAchieved(bool value);
  // Identifiers joined with ";".
  const std::string& viewedCharacters() const { return _viewedCharacters; }
  void setViewedCharacters(std::string value);
  const std::string& viewedStock() const { return _viewedStock; }
  void setViewedStock(std::string value);
  const std::string& viewedItems() const { return _viewedItems; }
  void setViewedItems(std::string value);
  // Achievement ids joined with ",".
  const std::string& achievements() const { return _achievements; }
  void setAchievements(std::string value);
  bool isFriendWithFb() const { return _isFriendWithFb; }
  void setIsFriendWithFb(bool value);
  int64_t xpFromVinyls() const { return _xpFromVinyls; }
  void setXpFromVinyls(int64_t value);

  // ---- run-time state ---------------------------------------------------------------------------------------

  bool isSuperPowerModeOn = false;
  std::shared_ptr<plat::Timer> modeTimer;
  bool pause = false;
  int64_t superPowerSeconds = 60;
  std::set<DeviceType> rvDeviceType;
  std::string socialIdForGifts;
  // The record on the record player; None when none is on it, no value for an id that names no record.
  std::optional<BHVinyl> currentVinyl;
  std::optional<JukeboxSound> jukeboxSound;
  // Where the record and the jukebox track were when last paused (seconds).
  std::optional<double> savedVinylTime;
  std::optional<double> jukeboxTime;
  bool deanClientOpen = false;
  bool disableTutorial = false;

  // Stores the jukebox track ("kJukeboxSoundID"), or removes the key when none is set.
  void saveJukeboxSound();
  // Stores savedVinylTime ("kCurrentVinylTime"), or the integer -1 when there is none.
  void saveVinylTime();
  // The same for jukeboxTime ("kJukeboxTime").
  void saveJukeboxTime();

  // The number of pending friend invitations in invitesString; 0 for empty or undecodable text (logged).
  int64_t invitesCount() const;

  // Once per device (also across new games): hides the open bubble and asks the tutorial for the speakers' tip.
  void showSpeakersMaxXpTip();

  // What the profile does as the application changes state (0 active, 1 inactive, 2 background); delivered on
  // the main queue to every live profile.
  void handleApplicationState(int64_t state);

  // ---- pot containers ---------------------------------------------------------------------------------------

  // The weed-room pots; a profile without any gets the twelve starting pots (written at once).
  std::vector<std::shared_ptr<BHWeed>>& weedPots();
  // The basement's hash-pot slots; twenty empty ones when there are none.
  std::vector<std::shared_ptr<BHBasementWeed>>& basementWeedPots();
  // The backyard's beds; five overgrown ones when there are none.
  std::vector<std::shared_ptr<BHBackyardWeed>>& backyardWeedPots();
  // Write a whole pot list after its pots were changed in place.
  void saveWeedPots();
  void saveBasementWeedPots();
  void saveBackyardWeedPots();
  void saveAlienWeedPots();
  // Appends one bought, empty basement slot and stores the list.
  void addBasementPot();
  void saveWeedLastWatered(plat::Date date);
  void saveBasementWeedLastWatered(plat::Date date);
  void saveBackyardWeedLastWatered(plat::Date date);
  void addHarvestedWeed(BHWeedType type);
  void addBasementHarvestedWeed(BHBasementWeedType type);
  BHPortalState portalState() const;

  // ---- shop: stock, customizations and new-item marks ---------------------------------------------------------
  // On shopContainer; every change writes its key at once.

  // Changes a stock count by `delta` (negative to take); a count never falls below 0 and a key that reaches 0
  // stays. Writes "kStock" and sends stockSubject.
  void addStock(const std::string& key, int64_t delta);
  // The records in the stock ("vinyl_" keys that name a record), with their counts, 0 included.
  std::map<BHVinyl, int64_t> ownedVinyls() const;

  bool isCustomizeOwned(BHCustomize customize) const;
  // The player gains a customization: owned, made current, and its tutorial event (if any) fed on a later turn
  // of the main run loop. Nothing happens for one owned already.
  void addNewCustomize(BHCustomize customize);
  // Installs a customization that is owned or always available (anything else is ignored): its category's
  // tier is stored and customizesSubject sent. Speakers also hand the tutorial its speakers tip at once.
  void setCurrentCustomize(BHCustomize customize);
  // The category's current customization, None when there is none. A stored 0 means "the best owned one":
  // while the player's own profile is shown it is resolved and stored (without a broadcast).
  BHCustomize currentCustomize(BHCustomizeCType category);
  // rastaCar for car, hypervapeEngine for spaceship, which always show them; no value for the other categories.
  static std::optional<BHCustomize> fixedCustomize(BHCustomizeCType category);
  // The owned customization of the category with the highest tier; none when none is owned.
  std::optional<BHCustomize> topOwnedCustomize(BHCustomizeCType category) const;
  // topOwnedCustomize of every category that has one.
  std::set<BHCustomize> topOwnedCustomizes() const;
  // Turns the record of older builds ("kCustomizes", category -> customization) into ownership and tiers,
  // once: only while one of the two maps is still empty. Sends nothing.
  void loadCustomizes();
  // Steps of the operations above: owns every customization of x's category below x (writes
  // "kNewCustomizes"); owning Graffiti brings HighTechWall and the other way round; feeds x's bought event to
  // the tutorial on a later turn of the main run loop.
  void grantLowerCustomizes(BHCustomize customize);
  void syncGraffitiAndHighTechWall(BHCustomize customize);
  static void announceCustomizeBought(BHCustomize customize);

  // Whether the shop item with this product id shows its new-item mark now: not once the player has it or
  // something better installed, not before its basketball score or required items are reached, and the
  // Christmas strain only in its season. An id that no shop item has keeps its mark.
  bool isNewShopItemVisible(const std::string& iapId);
  // The marked ids whose mark is visible now.
  std::set<std::string> visibleNewShopItems();
  // Clears an item's mark: sends profileSubject with this profile and writes "kNewShopItems".
  void removeNewShopItem(const std::string& iapId);
  // Writes "kNewShopItems" from the container; for code that adds marks itself.
  void saveNewShopItems();

  // ---- containers (declared order) ----------------------------------------------------------------------------

  const std::unique_ptr<BHClientsContainer> clientsContainer;
  const std::unique_ptr<BHHighContainer> highContainer;
  const std::unique_ptr<BHSettingsContainer> settingsContainer;
  const std::unique_ptr<BHShopContainer> shopContainer;
  const std::unique_ptr<BHAlienWeedContainer> alienWeedContainer;
  const std::unique_ptr<BHTasksContainer> tasksContainer;
  const std::unique_ptr<BHWeedContainer> weedContainer;
  const std::unique_ptr<BHBasementWeedContainer> basementWeedContainer;
  const std::unique_ptr<BHAppEventsContainer> appEventsContainer;
  const std::unique_ptr<BHBackyardWeedContainer> backyardWeedContainer;
  const std::unique_ptr<BHGiftsContainer> giftsContainer;
  const std::unique_ptr<BHEdiblesContainer> ediblesContainer;
  const std::unique_ptr<WeedMachineContainer> weedMachineContainer;
  const std::unique_ptr<BHRacksContainer> racksContainer;
  const std::unique_ptr<BHBasketballGameContainer> basketballGameContainer;
  const std::unique_ptr<BHInventoryBadgesContainer> inventroyBadgesContainer;
  const std::unique_ptr<BHBestClientContainer> bestClientContainer;

  // ---- inventory badges -------------------------------------------------------------------------------------

  // Starts one badge recount as a background task holding the profile weakly, unless one is running.
  void startInventoryBadgesRecount();

 private:
  BHProfile(std::optional<ProfileValue::Dict> server, bool remote);
  // The construction steps that need the profile's own weak reference.
  void finishConstruction();

  void readStoredValues();
  void repairTutorialAchievement();

  // Container loads, in the order the constructor runs them.
  void loadClientsContainer();
  void loadHighContainer();
  void loadSettings();
  void loadShopContainer();
  void loadAlienWeedContainer();
  void loadTasksContainer();
  void loadWeedContainer();
  void loadBackyardWeedContainer();
  void loadGiftsContainer();
  void loadEdibles();
  void loadBestClientContainer();
  void loadRacks();
  void loadSpaceshipReady();
  void loadWeedMachine();
  void loadBasketballGame();
  void loadBasementWeedContainer();

  void fillDefaultAlienPots();
  void saveStock();
  void saveNewCustomizes();
  void saveCurrentCustomizes();
  void recountInventoryBadges();

  static void notifyCurrentChanged(const std::shared_ptr<BHProfile>& profile);
  static void publishAll();

  void write(std::string_view key, const std::string& value);
  void write(std::string_view key, int64_t value);
  void write(std::string_view key, bool value);
  void write(std::string_view key, double value);
  void write(std::string_view key, plat::Date value);

  const std::unique_ptr<BHProfileStorage> storage_;
  plat::CancellableSet cancellables;

  std::string _gameId;
  int64_t _nonce = 0;
  std::string _fbToken;
  std::string _appleToken;
  std::string _fbUserID;
  std::string _os;
  bool _newGame = false;
  std::string _name;
  std::string _avatar;
  int64_t _high = 0;
  int64_t _freeWeed = 0;
  int64_t _freeCash = 0;
  int64_t _freeAlienWeed = 0;
  int64_t _savedWeed = 0;
  int64_t _savedCash = 0;
  int64_t _savedAlienWeed = 0;
  BHLevel _level = BHLevel::Tutorial;
  int64_t _xp = 0;
  int64_t _asteroids = 0;
  int64_t _bestScore = 0;
  int64_t _skatersScore = 0;
  int64_t _coins = 0;
  int64_t _androidShrooms = 0;
  std::set<BHItem> _items;
  std::map<BHClient, int64_t> _respect;
  BHRoom _currentRoom = BHRoom::Weed;
  plat::Date _createDate;
  plat::Date _backgroundDate;
  std::map<BHRoom, double> _scrollPosition;
  int64_t _useHighFromLastFullCap = 0;
  int64_t _payForShare = 0;
  int64_t _highForShare = 0;
  int64_t _coinsForShare = 0;
  std::string _referralSource;
  std::string _referralCampaign;
  std::string _pushNotificationToken;
  double _firstSessionDate = 0;
  double _adoptionAgreementDate = 0;
  std::map<BHTrophy, int64_t> _trophys;
  std::map<BHTrophy, int64_t> _trophysProgress;
  bool _backyardBackHelpShowed = false;
  int64_t _spacebarVisitCount = 0;
  int64_t _miners = 0;
  bool _showAlert = false;
  int64_t _alertShownCount = 0;
  bool _twWasFollowed = false;
  bool _ttWasFollowed = false;
  plat::Date _twShareDate;
  std::string _invitesString;
  std::string _currentEventName;
  int64_t _currentEventResult = 0;
  bool _bronzePriseAchieved = false;
  bool _silverPriseAchieved = false;
  bool _goldPriseAchieved = false;
  std::string _viewedCharacters;
  std::string _viewedStock;
  std::string _viewedItems;
  std::string _achievements;
  bool _isFriendWithFb = false;
  int64_t _xpFromVinyls = 0;
};
