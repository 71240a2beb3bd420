#include <gtest/gtest.h>

#include <cctype>

#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/BHRemoteProfileStorage.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHWeedContainer.h"
#include "support/TempDir.h"

namespace {

using namespace profile_test;

class BHProfileTest : public ProfileFixture {};

template <class Map>
ProfileValue byIdentifier(const Map& map) {
  Dict out;
  for (const auto& [key, value] : map) out.insert_or_assign(std::string(rawValue(key)), value);
  return out;
}

// Every stored value of a profile, by field name.
Dict snapshot(const BHProfile& p) {
  Array items;
  for (BHItem item : p.items()) items.emplace_back(rawValue(item));
  return {
      {"gameId", p.gameId()},
      {"nonce", p.nonce()},
      {"fbToken", p.fbToken()},
      {"appleToken", p.appleToken()},
      {"fbUserID", p.fbUserID()},
      {"os", p.os()},
      {"newGame", p.newGame()},
      {"name", p.name()},
      {"avatar", p.avatar()},
      {"high", p.high()},
      {"freeWeed", p.freeWeed()},
      {"freeCash", p.freeCash()},
      {"freeAlienWeed", p.freeAlienWeed()},
      {"savedWeed", p.savedWeed()},
      {"savedCash", p.savedCash()},
      {"savedAlienWeed", p.savedAlienWeed()},
      {"level", rawValue(p.level())},
      {"xp", p.xp()},
      {"asteroids", p.asteroids()},
      {"bestScore", p.bestScore()},
      {"skatersScore", p.skatersScore()},
      {"coins", p.coins()},
      {"androidShrooms", p.androidShrooms()},
      {"items", items},
      {"respect", byIdentifier(p.respect())},
      {"currentRoom", rawValue(p.currentRoom())},
      {"createDate", p.createDate()},
      {"backgroundDate", p.backgroundDate()},
      {"scrollPosition", byIdentifier(p.scrollPosition())},
      {"useHighFromLastFullCap", p.useHighFromLastFullCap()},
      {"payForShare", p.payForShare()},
      {"highForShare", p.highForShare()},
      {"coinsForShare", p.coinsForShare()},
      {"referralSource", p.referralSource()},
      {"referralCampaign", p.referralCampaign()},
      {"pushNotificationToken", p.pushNotificationToken()},
      {"firstSessionDate", p.firstSessionDate()},
      {"adoptionAgreementDate", p.adoptionAgreementDate()},
      {"trophys", byIdentifier(p.trophys())},
      {"trophysProgress", byIdentifier(p.trophysProgress())},
      {"backyardBackHelpShowed", p.backyardBackHelpShowed()},
      {"spacebarVisitCount", p.spacebarVisitCount()},
      {"miners", p.miners()},
      {"showAlert", p.showAlert()},
      {"alertShownCount", p.alertShownCount()},
      {"twWasFollowed", p.twWasFollowed()},
      {"ttWasFollowed", p.ttWasFollowed()},
      {"twShareDate", p.twShareDate()},
      {"invitesString", p.invitesString()},
      {"currentEventName", p.currentEventName()},
      {"currentEventResult", p.currentEventResult()},
      {"bronzePriseAchieved", p.bronzePriseAchieved()},
      {"silverPriseAchieved", p.silverPriseAchieved()},
      {"goldPriseAchieved", p.goldPriseAchieved()},
      {"viewedCharacters", p.viewedCharacters()},
      {"viewedStock", p.viewedStock()},
      {"viewedItems", p.viewedItems()},
      {"achievements", p.achievements()},
      {"isFriendWithFb", p.isFriendWithFb()},
      {"xpFromVinyls", p.xpFromVinyls()},
  };
}

// Gives every stored value something other than what a new game has.
void changeEverything(BHProfile& p) {
  p.setGameId("game-2");
  p.setNonce(4);
  p.setFbToken("fb-token");
  p.setAppleToken("apple-token");
  p.setFbUserID("fb-user");
  p.setOs("Linux");
  p.setNewGame(false);
  p.setName("Mary");
  p.setAvatar("avatar_3");
  p.setHigh(80);
  p.setFreeWeed(11);
  p.setFreeCash(1200);
  p.setFreeAlienWeed(5);
  p.setSavedWeed(20);
  p.setSavedCash(3000);
  p.setSavedAlienWeed(6);
  p.setLevel(BHLevel::Bong);
  p.setXp(77);
  p.setAsteroids(9);
  p.setBestScore(120);
  p.setSkatersScore(640);
  p.setCoins(15);
  p.setAndroidShrooms(2);
  p.setItems({BHItem::Rv, BHItem::Key});
  p.setRespect({{BHClient::Bob, 90}, {BHClient::Lucy, 10}});
  p.setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  p.setCreateDate(plat::Date{1'600'000'000});
  p.setBackgroundDate(plat::Date{1'650'000'000.5});
  p.setScrollPosition({{BHRoom::Weed, 120.5}, {BHRoom::RV, 30.0}});
  p.setUseHighFromLastFullCap(3);
  p.setPayForShare(1);
  p.setHighForShare(2);
  p.setCoinsForShare(3);
  p.setReferralSource("summer");
  p.setReferralCampaign("summer");
  p.setPushNotificationToken("push-token");
  p.setFirstSessionDate(1'500'000'000);
  p.setAdoptionAgreementDate(1'500'000'100);
  p.setTrophys({{BHTrophy::Smoker, 2}});
  p.setTrophysProgress({{BHTrophy::Respected, 4}});
  p.setBackyardBackHelpShowed(true);
  p.setSpacebarVisitCount(8);
  p.setMiners(2);
  p.setShowAlert(true);
  p.setAlertShownCount(5);
  p.setTwWasFollowed(true);
  p.setTtWasFollowed(true);
  p.setTwShareDate(plat::Date{1'690'000'000});
  p.setInvitesString("[]");
  p.setCurrentEventName("skatechallenge");
  p.setCurrentEventResult(180);
  p.setBronzePriseAchieved(true);
  p.setSilverPriseAchieved(true);
  p.setGoldPriseAchieved(true);
  p.setViewedCharacters("bob;lucy");
  p.setViewedStock("x");
  p.setViewedItems("fridge");
  p.setAchievements(",bh2_achievement_tutorial_complete,bh2_achievement_open_rv");
  p.setIsFriendWithFb(true);
  p.setXpFromVinyls(44);
}

// ---- a new game ----------------------------------------------------------------------------------------------

TEST_F(BHProfileTest, AFreshStoreGivesTheValuesOfANewGame) {
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->freeCash(), 350);
  EXPECT_EQ(profile->freeWeed(), 7);
  EXPECT_EQ(profile->high(), 50);
  EXPECT_EQ(profile->level(), BHLevel::Tutorial);
  EXPECT_EQ(profile->currentRoom(), BHRoom::Weed);
  EXPECT_TRUE(profile->newGame());
  EXPECT_EQ(profile->os(), "iOS");
  EXPECT_EQ(profile->currentVinyl, BHVinyl::None);
  EXPECT_EQ(profile->savedVinylTime, 0.0);
  EXPECT_EQ(profile->jukeboxSound, std::nullopt);
  EXPECT_EQ(profile->shopContainer->stock, (std::map<std::string, int64_t>{{"watering_small", 99}}));

  EXPECT_EQ(profile->gameId().size(), 36u);
  for (char c : profile->gameId()) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << profile->gameId();

  EXPECT_EQ(profile->firstSessionDate(), plat::now().sinceEpoch);
  EXPECT_EQ(storedValue("kFirstSessionDate"), ProfileValue(plat::now().sinceEpoch));
}

TEST_F(BHProfileTest, ConstructionStartsOneBadgeRecountThatEndsOnTheMainThread) {
  store("kViewedItems", "fridge;pills");
  Recorder badges(BHProfile::badgesSubject());
  auto profile = BHProfile::create();
  EXPECT_FALSE(profile->inventroyBadgesContainer->isFree);
  EXPECT_TRUE(badges.values.empty());

  profile->startInventoryBadgesRecount();  // one is running: dropped
  drain();

  EXPECT_TRUE(profile->inventroyBadgesContainer->isFree);
  EXPECT_EQ(badges.values, std::vector<bool>{true});
  EXPECT_EQ(profile->inventroyBadgesContainer->viewedItems, (std::set<std::string>{"fridge", "pills"}));
}

TEST_F(BHProfileTest, ABadgeRecountOfAProfileThatIsGoneDoesNothing) {
  Recorder badges(BHProfile::badgesSubject());
  BHProfile::create().reset();
  drain();
  EXPECT_TRUE(badges.values.empty());
}

// ---- write-through ---------------------------------------------------------------------------------------------

TEST_F(BHProfileTest, EveryStoredValueReadsBackInTheNextProfile) {
  auto first = BHProfile::create();
  const Dict fresh = snapshot(*first);
  changeEverything(*first);
  const Dict changed = snapshot(*first);
  for (const auto& [field, value] : changed) EXPECT_NE(value, fresh.at(field)) << field << " was not changed";

  const Dict reread = snapshot(*BHProfile::create());
  for (const auto& [field, value] : changed) {
    EXPECT_EQ(reread.at(field).debugDescription(), value.debugDescription()) << field;
  }
}

TEST_F(BHProfileTest, LoginTokensNeverReachTheDefaultsStore) {
  auto profile = BHProfile::create();
  profile->setFbToken("fb-secret");
  profile->setAppleToken("apple-secret");
  EXPECT_FALSE(storedValue("kFBToken"));
  EXPECT_FALSE(storedValue("kAppleToken"));
  EXPECT_EQ(BHProfile::create()->fbToken(), "fb-secret");
}

TEST_F(BHProfileTest, TheReferralSourceAndCampaignSurviveARestartApart) {
  auto first = BHProfile::create();
  first->setReferralSource("net");
  first->setReferralCampaign("spring");
  auto next = BHProfile::create();
  EXPECT_EQ(next->referralSource(), "net");
  EXPECT_EQ(next->referralCampaign(), "spring");

  // An organic install: no source, the campaign "null".
  next->setReferralSource("");
  next->setReferralCampaign("null");
  auto organic = BHProfile::create();
  EXPECT_EQ(organic->referralSource(), "");
  EXPECT_EQ(organic->referralCampaign(), "null");
}

TEST_F(BHProfileTest, AnOlderSaveWithTheCampaignUnderTheSourcesKeyKeepsIt) {
  store("kReferralSource", ProfileValue("autumn"));
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->referralCampaign(), "autumn");
  profile->setReferralCampaign("winter");
  EXPECT_EQ(storedValue("kReferralSource"), ProfileValue("autumn"));
  EXPECT_EQ(BHProfile::create()->referralCampaign(), "winter");
}

// ---- stored values from elsewhere ----------------------------------------------------------------------------------

TEST_F(BHProfileTest, StrangeStoredValuesFallBackCaseByCase) {
  store("kLevel", 60);
  store("kItems", Array{"rv", "no_such_item", 5});
  store("kClientsRespect", Dict{{"bob", 80}, {"no_such_client", 30}, {"lucy", "lots"}});
  store("kCurrentRoom", "attic");
  store("kScrollPosition", Dict{{"rv", 12.5}, {"attic", 3.0}});
  store("kTrophys", Dict{{"trophy_bh2_smoke", 1}, {"trophy_bh2_gardening", 2}});
  store("kFirstSessionDate", -5.0);
  store("kCurrentVinylID", "no_such_record");
  store("kJukeboxSoundID", "jukebox_trance");

  auto profile = BHProfile::create();
  EXPECT_EQ(profile->level(), BHLevel::Tutorial);
  EXPECT_EQ(profile->items(), std::set<BHItem>{BHItem::Rv});
  EXPECT_EQ(profile->respect(), (std::map<BHClient, int64_t>{{BHClient::Bob, 80}, {BHClient::None, 30}}));
  EXPECT_EQ(profile->currentRoom(), BHRoom::Weed);
  EXPECT_EQ(profile->scrollPosition(), (std::map<BHRoom, double>{{BHRoom::RV, 12.5}, {BHRoom::Weed, 3.0}}));
  EXPECT_EQ(profile->trophys(), (std::map<BHTrophy, int64_t>{{BHTrophy::Smoker, 1}, {BHTrophy::None, 2}}));
  EXPECT_EQ(profile->firstSessionDate(), plat::now().sinceEpoch);
  EXPECT_EQ(storedValue("kFirstSessionDate"), ProfileValue(plat::now().sinceEpoch));
  EXPECT_EQ(profile->currentVinyl, std::nullopt);
  EXPECT_EQ(profile->jukeboxSound, JukeboxSound::trance);
}

TEST_F(BHProfileTest, TheLevelIsReadByItsNumber) {
  for (auto [stored, level] : {std::pair{100, BHLevel::Hero}, {59, BHLevel::skatersGame}, {-1, BHLevel::Tutorial}}) {
    store("kLevel", stored);
    EXPECT_EQ(BHProfile::create()->level(), level) << stored;
  }
}

// ---- a friend's profile ----------------------------------------------------------------------------------------

TEST_F(BHProfileTest, AFriendsProfileReadsOnlyItsDictionaryAndWritesNothingToTheStore) {
  auto friendProfile = BHProfile::create(Dict{{"kGameId", "friend-game"}, {"kWeed", 30}, {"kLevel", 12}}, true);
  EXPECT_EQ(friendProfile->gameId(), "friend-game");
  EXPECT_EQ(friendProfile->freeWeed(), 30);
  EXPECT_EQ(friendProfile->freeCash(), 0) << "no registered 350 for a friend";
  EXPECT_EQ(friendProfile->high(), 0);
  EXPECT_FALSE(friendProfile->newGame());
  EXPECT_EQ(friendProfile->level(), BHLevel::Cutters);

  friendProfile->setFreeCash(999);
  friendProfile->weedPots();
  friendProfile->saveWeedLastWatered(plat::now());
  EXPECT_TRUE(stored().empty()) << ProfileValue(stored()).debugDescription();

  const auto& memory = dynamic_cast<const BHRemoteProfileStorage&>(friendProfile->storage()).dictionary();
  EXPECT_EQ(memory.at("kCash"), ProfileValue(999));
  EXPECT_EQ(memory.at("kWeedPots").getIf<Array>()->size(), 12u);
}

// ---- tutorial achievement repair -----------------------------------------------------------------------------------

TEST_F(BHProfileTest, APlayerPastTheTutorialHasItsAchievement) {
  const std::string id = "bh2_achievement_tutorial_complete";
  struct Case {
    int level;
    std::string stored;
    std::string expected;
    size_t reports;
  };
  const Case cases[] = {
      {3, "bh2_achievement_open_rv,bh2_achievement_open_backyard",
       "bh2_achievement_open_rv,bh2_achievement_open_backyard," + id, 1},
      {2, "", id, 1},  // no empty element in front
      {4, "bh2_achievement_open_rv,,", "bh2_achievement_open_rv," + id, 1},
      {1, "bh2_achievement_open_rv", "bh2_achievement_open_rv", 0},
      {5, "x" + id + "y", "x" + id + "y", 0},
  };
  for (const auto& c : cases) {
    store("kLevel", c.level);
    store("kAchievements", c.stored);
    plat::Journal::shared().clear();

    auto profile = BHProfile::create();
    EXPECT_EQ(profile->achievements(), c.expected) << c.stored;
    EXPECT_EQ(plat::Defaults::standard().getString("kAchievements"), c.expected) << c.stored;
    auto reports = plat::Journal::shared().entries("gamecenter");
    ASSERT_EQ(reports.size(), c.reports) << c.stored;
    if (c.reports) {
      EXPECT_EQ(reports[0].args.at("id"), ProfileValue(id));
      EXPECT_EQ(reports[0].args.at("banner"), ProfileValue(false));
    }
  }
}

// ---- small operations --------------------------------------------------------------------------------------------

TEST_F(BHProfileTest, PlayerTimesAreStoredAsMinusOneWhenThereAreNone) {
  auto profile = BHProfile::create();
  profile->savedVinylTime.reset();
  profile->saveVinylTime();
  profile->jukeboxTime = 42.5;
  profile->saveJukeboxTime();
  EXPECT_EQ(storedValue("kCurrentVinylTime"), ProfileValue(-1));

  auto next = BHProfile::create();
  EXPECT_EQ(next->savedVinylTime, -1.0);
  EXPECT_EQ(next->jukeboxTime, 42.5);
}

TEST_F(BHProfileTest, TheJukeboxTrackIsStoredByIdOrRemoved) {
  auto profile = BHProfile::create();
  profile->jukeboxSound = JukeboxSound::helloJello;
  profile->saveJukeboxSound();
  EXPECT_EQ(storedValue("kJukeboxSoundID"), ProfileValue("jukebox_hello_jello"));
  profile->jukeboxSound.reset();
  profile->saveJukeboxSound();
  EXPECT_FALSE(storedValue("kJukeboxSoundID"));
}

TEST_F(BHProfileTest, InvitationsAreCountedOnlyWhenTheWholeListDecodes) {
  const std::string invite = R"({"name":"Ann","level":4,"os":"iOS","request_id":17,"vip":false})";
  const std::string anonymous = R"({"level":2,"os":"android","avatar":null,"request_id":18,"vip":true})";
  struct Case {
    std::string text;
    int64_t count;
  };
  const Case cases[] = {
      {"", 0},         {"[]", 0},   {"[" + invite + "," + anonymous + "]", 2},
      {"not json", 0}, {invite, 0}, {"[" + invite + R"(,{"level":"high","os":"iOS","request_id":3}])", 0},
  };
  auto profile = BHProfile::create();
  plat::LogCapture log;
  for (const auto& c : cases) {
    profile->setInvitesString(c.text);
    EXPECT_EQ(profile->invitesCount(), c.count) << c.text;
  }
  EXPECT_TRUE(log.contains("invitations")) << "decoding errors are written out";
}

TEST_F(BHProfileTest, TheSpeakersTipShowsOncePerDeviceAlsoAcrossNewGames) {
  BHProfile::user()->showSpeakersMaxXpTip();
  auto events = plat::Journal::shared().entries("tutorial");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "SpeakersMaxXpTip");

  BHProfile::user()->showSpeakersMaxXpTip();
  BHProfile::reload();
  BHProfile::user()->showSpeakersMaxXpTip();
  EXPECT_EQ(plat::Journal::shared().entries("tutorial").size(), 1u);
}

// ---- a game played and reopened ------------------------------------------------------------------------------------

TEST_F(BHProfileTest, AGamePlayedThroughSalesAndALevelUpReadsBackTheSameFromTheReopenedStore) {
  testing_support::TempDir dir;
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(dir / "defaults.sqlite"));
  auto played = BHProfile::user();
  for (BHClient client : {BHClient::Bob, BHClient::Lucy, BHClient::Bob}) {
    played->addValues({.xp = 12, .cash = 45, .weed = -2, .vinylActions = std::vector{BHVinylAction::Joints}});
    played->addClientRespect(5, client);
  }
  ASSERT_EQ(played->level(), BHLevel::Shop) << "the third sale levels up";
  played->addItem(BHItem::Fridge);
  played->getHighFromYbox();
  played->addCoins(3);
  played->safeFreeCash();
  played->addValues({.cash = 20, .high = 10});
  played->recordPayForShare("mail");
  drain();
  ASSERT_FALSE(played->shopContainer->stock.empty()) << "the level reward went into the stock";

  const Dict values = snapshot(*played);
  const auto stock = played->shopContainer->stock;
  const auto marks = played->shopContainer->newShopItems;
  const auto edibles = played->ediblesContainer->edibles;
  const auto yboxDate = played->highContainer->yboxGetHighDate;
  played.reset();
  BHProfile::resetShared();

  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(dir / "defaults.sqlite"));
  auto reopened = BHProfile::user();
  const Dict reread = snapshot(*reopened);
  for (const auto& [field, value] : values) {
    EXPECT_EQ(reread.at(field).debugDescription(), value.debugDescription()) << field;
  }
  EXPECT_EQ(reopened->shopContainer->stock, stock);
  EXPECT_EQ(reopened->shopContainer->newShopItems, marks);
  EXPECT_EQ(reopened->ediblesContainer->edibles, edibles);
  EXPECT_EQ(reopened->highContainer->yboxGetHighDate, yboxDate);
  EXPECT_EQ(reopened->freeCash(), 20);
  EXPECT_EQ(reopened->savedCash(), 350 + 3 * 45);
}

}  // namespace
