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
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/DeviceType.h"
#include "catalogue/JukeboxSound.h"
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saturating.h"
#include "platform/core/Subjects.h"
#include "profile/BHProfileStorage.h"
#include "progression/BHComicsName.h"
#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHTrophy.h"
#include "tasks/BHTaskGroup.h"
#include "tutorial/BHTutorialTaskType.h"

enum class BHLeaderboard : uint8_t;
class BHAdsParameters;
class BHDevice;
class BHGift;
enum class BHEventMedal : uint8_t;
struct BHEventGoalReachedData;
namespace plat {
class AudioPlayer;
}  // namespace plat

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

// A level was reached: the root screen opens the level-complete screen and the weed room shows its new racks.
struct BHNotificationNewLevel {
  BHLevel level;
};

// Who a gain came from, as the client screens tell it; it picks the column of the vinyl bonus table.
struct BHSaleContext {
  bool alien = false;
  bool hazeCrew = false;
  bool philly = false;
  bool brickbeat = false;

  // hazeCrew 2, else philly 3, else brickbeat 4, else alien 1, else 0.
  int column() const;
};

// One gain or loss of several values at once, for BHProfile::addValues: name only what changes,
// `profile->addValues({.xp = 10, .cash = 50})`.
struct BHAddedValues {
  int64_t xp = 0;
  int64_t cash = 0;
  int64_t weed = 0;
  int64_t alienWeed = 0;
  int64_t high = 0;
  // No floating labels.
  bool silent = false;
  // What the gain was for; the first action the playing record boosts picks its multiplier.
  std::optional<std::vector<BHVinylAction>> vinylActions;
  BHSaleContext saleContext;
  bool ignoreVinyl = false;
  int64_t coins = 0;
  // While the jukebox plays, the experience is multiplied by this (0 cancels a loss of experience).
  int64_t jukeboxMultiplier = 0;
  int64_t xpMultiplier = 1;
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
  // The player's own profile when one is built, else null: for work that must not build it.
  static std::shared_ptr<BHProfile> userIfMade();
  // The profile the screens show: user() at first, a friend's during a visit.
  static std::shared_ptr<BHProfile> current();
  // The same profile without a reference of the caller's own, for what is read of it at once (the plant tick reads
  // the pots of four rooms several times a second): it lasts until the shown profile changes.
  static BHProfile& shown();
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
  // Reset with the game, as the screens that follow it are.
  static plat::PassthroughSubject<BHNotificationNewLevel>& newLevelSubject();

  // The sends of changes made around the profile rather than by it (a pause, a screen's own setting): only the
  // profile sends on its subjects.
  // Every screen reads the shown profile again (profileSubject with none).
  static void refreshAll();
  // This profile changed (profileSubject with it).
  void announceChanged();
  // Stores the amounts the economy operations change: cash, weed and alien weed (saved and free), then the
  // player's xp, high and level.
  void writeValueKeys();
  static void announceStockChanged();
  static void announceSuperPowerModeChanged();
  static void announceVinylXpChanged();
  static void announceAppEventChanged();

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

  // ---- currencies, experience and levels -------------------------------------------------------------------
  // Experience, level and high always belong to the player: the operations that change them apply them to
  // user() whatever profile they are called on. Cash, weed and alien weed change on this profile.

  int64_t totalWeed() const { return plat::saturatingSum(_freeWeed, _savedWeed); }
  int64_t totalCash() const { return plat::saturatingSum(_freeCash, _savedCash); }
  int64_t totalAlienWeed() const { return plat::saturatingSum(_freeAlienWeed, _savedAlienWeed); }

  // A loss takes the free amount first, then the saved one; neither falls below 0. The total is reported to
  // the leaderboard; a cash gain on the player's own shown profile advances MoneyMaker. They write no key:
  // the caller writes the value keys (addValues does).
  void addWeed(int64_t amount);
  void addCash(int64_t amount);
  void addAlienWeed(int64_t amount);
  // Never below 0; writes "kCoins", sends profileSubject, reports the leaderboard.
  void addCoins(int64_t amount);
  // High within 0..100; a loss during the super-power mode is ignored. Counts the high spent: every 100 spent
  // take the placed rasta cap away. Writes no value key.
  void addHigh(int64_t amount);
  // Experience never below 0, and at most one level-up per call, with its rewards and announcements. Writes
  // no value key of its own.
  void addXp(int64_t amount);
  // A reward of experience alone (a task, an achievement): addXp, then every value announced unchanged through its
  // adder, the value keys written and profileSubject sent. Called on the player's own profile.
  void addRewardXp(int64_t xp);
  // The one entry for a gain or loss of several values: vinyl and jukebox bonuses, every value key written,
  // profileSubject, floating labels and the Accumulate task event.
  void addValues(const BHAddedValues& values);
  // The vinyl experience counter grows (never shrinks) up to the capacity of the player's speakers, only
  // while the player owns speakers. Writes "kXpFromVinyls", sends vinylXpSubject.
  void addXpFromVinyls(int64_t amount);
  // Put the free amount in the safe. On a visited friend's farm the friend is told.
  void safeFreeWeed();
  void safeFreeCash();
  // The alien safe tells no friend: a visitor may bank the friend's alien weed, which stays the friend's.
  void safeFreeAlienWeed();
  // A rewarded share of each kind: analytics "socialReward" and its counter.
  void recordPayForShare(const std::string& channel);
  void recordHighForShare(const std::string& channel);
  void recordCoinsForShare(const std::string& channel);
  // Where the record (jukebox track) stands in seconds, -1 when none; while it plays the position is saved.
  double vinylProgress();
  double jukeboxProgress();

  // The experience that leaves a level; none for the last level, which is never left.
  static std::optional<int64_t> levelXpRequirement(BHLevel level);
  // The level after `level` (skatersGame leads to Hero); Fractal stays Fractal.
  static BHLevel nextLevel(BHLevel level);
  // Extra copies of a gain's experience the record adds to the vinyl counter when the bonus table has no
  // entry for the gain (TopOff counts 0 here).
  static int64_t vinylExtraMultiple(BHVinyl vinyl);

  // ---- items, achievements, trophies, respect, room -----------------------------------------------------------

  // Raises the item's achievement (if it has one) every time; adds a new item, keeps the devices in step,
  // writes "kItems", sends itemsSubject and records "featureUnlocked". Always asks for a cloud save.
  void addItem(BHItem item);
  void removeItem(BHItem item);
  // Only on the player's own shown profile: recorded once (with its experience and pop-up); a repeat only
  // reports it to Game Center again.
  void achieve(BHSingleLevelAchievement achievement);
  // Whether the identifier is a whole entry of the earned list: a short identifier inside a longer earned one does
  // not count.
  bool hasAchievement(std::string_view id) const;
  // Level reached (a BHTrophyType number) and progress; each written at once and reported to Game Center.
  void setTrophyLevel(BHTrophy trophy, int64_t level);
  void saveTrophyProgress(BHTrophy trophy, int64_t progress);
  // Respect within 0..100 (no loss during the first level); reaching 100 advances Respected.
  void addClientRespect(int64_t change, BHClient client);
  // Only on the player's own shown profile.
  void saveScrollPosition(BHRoom room, double offset);
  // Marks as new every customization the basketball best score has made available and that is not current.
  void markNewCustomizes();

  // ---- get-high objects ---------------------------------------------------------------------------------------
  // Run on the shown profile when the player taps a ready object: experience to the player, the object's date
  // stamped here, timers restarted; on a friend's farm the friend is told.

  void getHighFromYbox();
  void getHighFromFridge();
  void getHighFromFan();
  void getHighFromBall();
  void getHighFromDiscoBall();
  void getHighFromTiki();
  void getHighFromBbqGrill();
  void getHighFromChameleon();
  void getHighFromBasketballGame();
  // Only the stamp, the timers and the friend action; no reward.
  void getHighFromHashienda();
  // A plant action's high cost `base` grown with the level and the high (32-bit float, truncated).
  int64_t boostedAmount(int64_t base) const;
  // The labels of a high object giving `amount` high: the experience it gives, half of it, on the first; the second
  // stays empty, as the same words twice above the object read as two gains that never flew away.
  static std::string highOnClientItemText(int64_t amount);
  static std::string vipHighOnClientItemText(int64_t amount);

  // ---- progress ---------------------------------------------------------------------------------------------

  // Whether the comics list may replay the comic (asked on user()).
  bool isComicAvailable(BHComicsName comic) const;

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
  // The weed-room slots a pot stands in, cracked ones too.
  int64_t standingWeedPots();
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
  // Writes "kPortalState" at once.
  void setPortalState(BHPortalState state);

  // ---- shop: stock, customizations and new-item marks ---------------------------------------------------------
  // On shopContainer; every change writes its key at once.

  // Changes a stock count by `delta` (negative to take); a count never falls below 0 and a key that reaches 0
  // stays. Writes "kStock" and sends stockSubject.
  void addStock(const std::string& key, int64_t delta);
  // The records in the stock ("vinyl_" keys that name a record), with their counts, 0 included.
  std::map<BHVinyl, int64_t> ownedVinyls() const;
  // How many of the ingredient this profile holds: products from its edibles, weed and alien weed free plus
  // saved, the rest from the shop stock.
  int64_t availableCount(BHIngredient ingredient) const;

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
  // Gives an item its mark: sends profileSubject with this profile and writes "kNewShopItems".
  void addNewShopItems(const std::string& iapId);
  // Clears an item's mark: sends profileSubject with this profile and writes "kNewShopItems".
  void removeNewShopItem(const std::string& iapId);
  // Writes "kNewShopItems" from the container.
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
  // The player has looked at a client item (an item identifier) or a character (a client identifier): it is
  // remembered ("kViewedItems", "kViewedCharacters") and its badge hidden, as a background task like the
  // recount; asked while another badge task runs, it waits and runs after it (a tap is never lost).
  void markInventoryItemViewed(const std::string& name);
  void markInventoryCharacterViewed(const std::string& name);

  // ---- container operations ----
  // Defined with their containers in profile/containers/.

  // Products and devices. A count that would leave a product below 1 removes its entry; writes "kEdibles" and
  // sends profileSubject.
  void addEdible(BHEdible edible, int64_t count);
  // Whether the stock holds at least `count` of the product.
  bool hasEdible(BHEdible edible, int64_t count) const;
  // The first device of that type; nullptr when there is none.
  std::shared_ptr<BHDevice> deviceOfType(DeviceType type) const;
  // One device per owned device item: adds the missing ones, removes those whose item is gone, then saves.
  void syncDevices();
  // Writes "kDevices" and tells the devices manager.
  void saveDevices();
  // The police took the room's products: of blunts, rosin, space cakes, wax, tinctures, chocolate and
  // crystals, stocks below 4 are lost, larger ones lose their smaller half. Returns the units taken.
  int64_t confiscateEdibles();

  // Settings and racks.
  // off -> NoDoor -> all -> off; writes "kVibroEnabled".
  void cycleVibroInteractionType();
  // A new profile gets its first (right) rack; then the next rack is added when the last is full; saves.
  void ensureRack();
  // Appends the rack of the next type when the last rack holds 3 miners and there are fewer than 3 racks.
  void addRackIfLastFull();
  // Writes "kRacks" and tells the rack manager.
  void saveRacks();
  // Stores a present date ("weedMachineDate"); none changes nothing.
  void setWeedMachineDate(std::optional<plat::Date> date);

  // Tasks and tutorial steps; nothing here sends a subject.
  void setTaskState(int64_t taskId, std::string state);
  void setTaskGeneratorState(int64_t generatorId, std::string state);
  // Sets each entry to its text, or removes it for none; "kTaskStates" is written once.
  void updateTaskStates(const std::map<int64_t, std::optional<std::string>>& changes);
  // "kTaskGeneratorStates" is written once.
  void updateTaskGeneratorStates(const std::map<int64_t, std::string>& states);
  // The board's task ids; empty when the board has none stored.
  std::vector<int64_t> currentTaskIds(BHTaskGroup group) const;
  void setCurrentTaskIds(BHTaskGroup group, std::vector<int64_t> ids);
  // Records a finished tutorial step; finishing "level_2" at that level also offers one free spin of the
  // fortune wheel, once.
  void completeTutorialTask(BHTutorialTaskType type);
  void clearCompletedTutorialTasks();
  // "kCurrentTasks" of a storage: board index -> ids joined by ","; the empty text is an empty board.
  static std::map<BHTaskGroup, std::vector<int64_t>> readCurrentTasks(const BHProfileStorage& storage);

  // Best client: each sale to a client is logged on user() (the last 420 are kept); updateBestClient, queued on
  // the main queue after the sale, stores the log and names the client who brought the most cash.
  void saveBestClient(const std::string& clientKey, int64_t amount);
  void updateBestClient();
  // What every sale to a client does: the sale is logged now, and updateBestClient follows once the sale's own
  // work is done (nothing, should the profile be gone by then).
  void recordBestClientSale(const std::string& clientKey, int64_t amount);

  // High objects and placed rasta items.
  // Writes "kHighItemsWithPurchaseDate" and "kHighItemsDoubledDurationKeys", sends highItemsSubject.
  void saveHighItems();
  // (Re)schedules, from the stored dates, the timers that announce the end of each cooldown and that end
  // each placed item's lifetime; an item whose lifetime is over is taken away now.
  void startHighTimers();
  // Replaces the 5-second refresh timer (itemsSubject).
  void restartHighItemsUpdateTimer();
  // Ends a placed item's lifetime and saves.
  void expireHighItem(BHHighItem item);
  // Ready at `date` (cooldown over, the equal moment counts) and the object's item owned.
  bool isYboxReady(plat::Date date) const;
  bool isFridgeReady(plat::Date date) const;
  bool isBasketballGameHighReady(plat::Date date) const;
  // The object's date for the cloud save: never later than now.
  plat::Date yboxHighDateForSave() const;
  plat::Date fridgeHighDateForSave() const;
  plat::Date ballHighDateForSave() const;
  plat::Date tikiHighDateForSave() const;
  plat::Date bbqGrillHighDateForSave() const;
  plat::Date fanHighDateForSave() const;
  plat::Date discoBallHighDateForSave() const;
  plat::Date basketballGameHighDateForSave() const;
  plat::Date chameleonHighDateForSave() const;
  plat::Date hashiendaHighDateForSave() const;
  // The rasta bonus is permanently in force.
  bool isRastaBonusActive() const { return true; }
  // The last claim of the daily bonus ("vip2BonusRecieveDate", seconds since 1970); 1 January 1970 when never
  // claimed. The setter stores it at once.
  plat::Date vip2BonusRecieveDate() const;
  void setVip2BonusRecieveDate(plat::Date date);

  // Gifts. The gifts of a cloud-save reply replace the container (the first gift of an id stays).
  void saveGifts(const std::vector<ProfileValue::Dict>& dictionaries);
  // Writes "kGifts" and sends profileSubject; for code that changed the gifts itself (a gift sent to the
  // visited friend shows in the friend's room at once).
  void writeGifts();
  // Opens a received gift on user(): what it holds is added (only positive counts: a gift never takes
  // anything away) and it is kept as opened.
  void addGift(BHGift& gift);
  // After the backend accepted a gift the player sends: its contents leave user(), who earns one experience
  // point per kind of thing in it. A gift with a count that is not positive is refused before anything is
  // taken (false).
  bool takeGiftItems(const BHGift& gift);

  // Timed challenges (app events). A different or unknown name resets the event state first; a known name
  // makes its challenge current and is stored.
  void setCurrentEvent(const std::string& name);
  // The end date from a "MM/dd/yyyy" text: none resets the event, a date already reached resets it too; a text
  // that does not parse leaves the event running without an end.
  void setEventEndDate(const std::optional<std::string>& text);
  // Takes the live event the configuration delivered (name, end date, whether the reply was cached) and
  // announces it on appEventSubject; every new profile does this when an event has been loaded.
  void applyLiveEvent(const BHAdsParameters& live);
  // No challenge, no end, no result, no medal; the name stored; on the player's profile the event button's
  // tapped flag is cleared.
  void resetEvent(const std::string& name);
  // A better result of at least the bronze goal is stored and wins the medals it reaches, each granted once;
  // the answer names the highest medal this result won. Anything else changes nothing and answers none.
  std::optional<BHEventGoalReachedData> setEventResult(int64_t score);
  // The medal's prizes go to user(): seeds into the stock and the customization (for the friends challenge
  // also the medal's avatar). None without a running challenge.
  std::optional<BHEventGoalReachedData> awardEventPrize(BHEventMedal medal);
  // Analytics "eventPrizeAwarded".
  void reportEventPrize(BHEventMedal medal);
  // "2d. 5h.", "3h. 20m.", "59 min."; none without an end date or once it is reached.
  std::optional<std::string> eventTimeLeftText() const;
  // Only on the player's own shown profile, from the level raw value 2, while a challenge runs that the
  // player has not tapped yet.
  bool shouldHighlightEvent() const;
  // ---- end of container operations ----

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
  void loadDevices();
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

  // Steps shared by the economy operations.
  void reportLeaderboard(BHLeaderboard leaderboard, int64_t score) const;
  void grantLevelRewards(BHLevel level);
  void recordShare(const std::string& channel, int64_t BHProfile::*counter);
  double playingPosition(const plat::AudioPlayer* player, bool holdsTrack, std::optional<double>& saved,
                         void (BHProfile::*save)());
  void markNewShopItems(BHLevel level);
  void getHigh(int64_t xp, plat::Date BHHighContainer::*date, std::string_view key, std::string_view friendAction);
  void stampHighObject(plat::Date BHHighContainer::*date, std::string_view key, std::string_view friendAction);

  static void notifyCurrentChanged(const std::shared_ptr<BHProfile>& profile);
  static void publishAll();

  // The table of stored fields (BHProfile.cpp): the load reads every row, a setter stores the member's row.
  using StoredMember =
      std::variant<std::string BHProfile::*, int64_t BHProfile::*, bool BHProfile::*, double BHProfile::*,
                   plat::Date BHProfile::*, BHLevel BHProfile::*, BHRoom BHProfile::*, std::set<BHItem> BHProfile::*,
                   std::map<BHClient, int64_t> BHProfile::*, std::map<BHTrophy, int64_t> BHProfile::*,
                   std::map<BHRoom, double> BHProfile::*>;
  struct StoredField;
  static std::span<const StoredField> storedFields();
  // Writes the member's value under its row's key.
  void store(StoredMember member);
  template <class T, class V>
  void assign(T BHProfile::*member, V&& value) {
    this->*member = std::forward<V>(value);
    store(member);
  }

  const std::unique_ptr<BHProfileStorage> storage_;
  plat::CancellableSet cancellables;
  // Set while a level-up grants its rewards: the value writes those rewards make never raise a second level.
  bool levelUpInProgress_ = false;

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

// Whether the client offers its (first) item now, judged against the player's own profile: it has an offer of
// an item the player lacks, reached by the player's level, and neither the item nor the client is kept out of
// offers.
bool isClientItemOfferAvailable(BHClient client);
