#include <gtest/gtest.h>

#include "app/BHAppWindow.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHShopConfig.h"
#include "platform/core/Journal.h"
#include "platform/core/Strings.h"
#include "platform/media/Audio.h"
#include "platform/view/Window.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "support/ScriptedNetwork.h"
#include "ui/BHAlertView.h"

namespace {

using namespace profile_test;

class BHProfileItemsTest : public ProfileFixture {
 protected:
  // A backend to upload to, so that the saves an item asks for show on the wire.
  void SetUp() override {
    ProfileFixture::SetUp();
    network = testing_support::scriptBackend("https://backend.test");
  }
  std::shared_ptr<plat::ScriptedTransport> network;

  static std::shared_ptr<BHProfile> visitFriend(Dict entries = {{"kGameId", "friend-1"}}) {
    auto visited = BHProfile::create(std::move(entries), true);
    BHProfile::setCurrent(visited);
    return visited;
  }
};

// ---- items -----------------------------------------------------------------------------------------------------

TEST_F(BHProfileItemsTest, ANewItemIsStoredAnnouncedAndRecorded) {
  auto p = BHProfile::user();
  Recorder<bool> items(BHProfile::itemsSubject());
  p->addItem(BHItem::Fridge);
  EXPECT_EQ(storedValue("kItems"), ProfileValue(Array{"fridge"}));
  EXPECT_EQ(items.values, std::vector<bool>{true});
  auto unlocked = journal("analytics", "featureUnlocked");
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0].args.at("featureName"), ProfileValue("fridge"));
  EXPECT_EQ(unlocked[0].args.at("featureType"), ProfileValue("client item"));
  EXPECT_FALSE(unlocked[0].args.count("thumbUserCurrentCashBalance")) << "no balances";
  EXPECT_EQ(journal("backend", "request").size(), 1u);
  EXPECT_EQ(journal("backend", "request").at(0).args.at("kind"), ProfileValue("Save"));
}

TEST_F(BHProfileItemsTest, AnItemOwnedAlreadyOnlyRaisesItsAchievementAgainAndAsksForASave) {
  auto p = BHProfile::user();
  p->addItem(BHItem::Key);
  EXPECT_NE(p->achievements().find("bh2_achievement_open_lockerroom"), std::string::npos);
  plat::Journal::shared().clear();
  Recorder<bool> items(BHProfile::itemsSubject());
  p->addItem(BHItem::Key);
  EXPECT_TRUE(items.values.empty());
  EXPECT_TRUE(journal("analytics", "featureUnlocked").empty());
  drain();
  auto reports = journal("gamecenter", "report");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].args.at("banner"), ProfileValue(false));
  EXPECT_EQ(journal("backend", "request").size(), 1u);
  EXPECT_EQ(journal("backend", "request").at(0).args.at("kind"), ProfileValue("Save"));

  p->removeItem(BHItem::Rv);
  EXPECT_TRUE(items.values.empty()) << "removing an item not owned changes nothing";
  p->removeItem(BHItem::Key);
  EXPECT_EQ(storedValue("kItems"), ProfileValue(Array{}));
  EXPECT_EQ(items.values, std::vector<bool>{true});
}

// ---- achievements -------------------------------------------------------------------------------------------------

TEST_F(BHProfileItemsTest, AnAchievementPaysOnceAndOnlyOnThePlayersOwnFarm) {
  auto user = BHProfile::user();
  auto visited = visitFriend();
  visited->achieve(BHSingleLevelAchievement::OpenRV);
  user->achieve(BHSingleLevelAchievement::OpenRV);
  EXPECT_EQ(user->achievements(), "");
  drain();
  EXPECT_TRUE(journal("gamecenter", "report").empty());

  BHProfile::setCurrent(user);
  user->achieve(BHSingleLevelAchievement::OpenRV);
  EXPECT_EQ(user->achievements(), "bh2_achievement_open_rv");
  EXPECT_EQ(storedValue("kAchievements"), ProfileValue("bh2_achievement_open_rv"));
  EXPECT_EQ(user->xp(), 25);
  EXPECT_EQ(storedValue("kXP"), ProfileValue(25));
  user->achieve(BHSingleLevelAchievement::OpenRV);
  EXPECT_EQ(user->xp(), 25);
  drain();
  auto reports = journal("gamecenter", "report");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].args.at("banner"), ProfileValue(true));
  EXPECT_EQ(reports[1].args.at("banner"), ProfileValue(false));
}

TEST_F(BHProfileItemsTest, TheAchievementPopUpNamesTheStickerAndTheExperience) {
  BHAppWindow::install(
      std::make_shared<BHFixedAppWindow>(std::make_shared<plat::Window>(plat::Rect{{0, 0}, {375, 667}})));
  BHProfile::user()->achieve(BHSingleLevelAchievement::TutorialComplete);
  std::vector<BHAlertView*> alerts;
  for (const auto& view : BHAppWindow::shared().window()->subviews()) {
    if (auto* alert = dynamic_cast<BHAlertView*>(view.get())) alerts.push_back(alert);
  }
  ASSERT_EQ(alerts.size(), 1u);
  ASSERT_TRUE(alerts[0]->message);
  const std::string& message = *alerts[0]->message;
  EXPECT_EQ(message.substr(0, message.find('\n')), plat::Localizer::shared().text("badge_achieved_desription"));
  // This sticker is worth no experience: the pop-up names it and promises nothing.
  EXPECT_TRUE(message.ends_with(title(BHSingleLevelAchievement::TutorialComplete) + ".")) << message;
  EXPECT_EQ(message.find("xp"), std::string::npos) << message;
  EXPECT_FALSE(alerts[0]->text);
}

TEST_F(BHProfileItemsTest, APlayingRecordAddsItsMultipleOfTheAchievementToTheVinylCounter) {
  auto p = BHProfile::user();
  p->setItems({BHItem::Speakers});
  putOnRecord(BHVinyl::EaseMyMind);
  p->achieve(BHSingleLevelAchievement::OpenRV);
  EXPECT_EQ(p->xp(), 25);
  EXPECT_EQ(p->xpFromVinyls(), 50);
}

TEST_F(BHProfileItemsTest, TrophyLevelsAndProgressAreStoredAndReported) {
  auto p = BHProfile::user();
  // Game Center's first authentication, which reports again what the saved game holds and Game Center lacks, comes
  // before the trophies: only the profile's own reports follow.
  BHGameCenter::shared();
  drain();
  p->setTrophyLevel(BHTrophy::Smoker, 1);
  p->setTrophyLevel(BHTrophy::Dabber, 7);
  p->saveTrophyProgress(BHTrophy::Smoker, 12);
  EXPECT_EQ(storedValue("kTrophys"), ProfileValue(Dict{{"trophy_bh2_smoke", 1}, {"trophy_bh2_dabber", 7}}));
  EXPECT_EQ(storedValue("kTrophysProgress"), ProfileValue(Dict{{"trophy_bh2_smoke", 12}}));
  drain();
  std::vector<std::pair<ProfileValue, ProfileValue>> reports;
  for (const auto& entry : journal("gamecenter", "report"))
    reports.emplace_back(entry.args.at("id"), entry.args.at("percent"));
  // Smoker's Silver reached, then its progress towards Gold; a stored number that names no level reports nothing.
  EXPECT_EQ(reports, (std::vector<std::pair<ProfileValue, ProfileValue>>{{"BH2_ROLL_JOINTS_SILVER", 100.0},
                                                                         {"BH2_ROLL_JOINTS_GOLD", 1.2}}));
}

// ---- respect ----------------------------------------------------------------------------------------------------

TEST_F(BHProfileItemsTest, RespectStaysWithinItsBoundsAndCannotFallDuringTheFirstLevel) {
  struct Case {
    BHLevel level;
    BHClient client;
    int64_t change, respect;
  };
  for (const Case& c : {Case{BHLevel::Tutorial, BHClient::Bob, -10, 75}, Case{BHLevel::Shop, BHClient::Bob, -10, 65},
                        Case{BHLevel::Shop, BHClient::Dean, -30, 0}, Case{BHLevel::Shop, BHClient::Ian, 5, 100}}) {
    auto p = BHProfile::user();
    p->setRespect({});
    p->setLevel(c.level);
    p->addClientRespect(c.change, c.client);
    EXPECT_EQ(p->clientRespect(c.client), c.respect) << rawValue(c.client) << " " << c.change;
    EXPECT_EQ(storedValue("kClientsRespect"), ProfileValue(Dict{{std::string(rawValue(c.client)), c.respect}}))
        << "the first change makes an entry";
  }
}

TEST_F(BHProfileItemsTest, ReachingFullRespectAdvancesRespectedOnce) {
  auto p = BHProfile::user();
  p->setLevel(BHLevel::Shop);
  p->setRespect({{BHClient::Bob, 95}});
  p->addClientRespect(10, BHClient::Bob);
  EXPECT_EQ(p->clientRespect(BHClient::Bob), 100);
  EXPECT_EQ(p->trophysProgress().at(BHTrophy::Respected), 1);
  p->addClientRespect(5, BHClient::Bob);
  EXPECT_EQ(p->trophysProgress().at(BHTrophy::Respected), 1);
}

// ---- room and scroll position ------------------------------------------------------------------------------------

TEST_F(BHProfileItemsTest, TheBackyardAndTheRVShareTheirMusicPosition) {
  auto p = BHProfile::user();
  auto& sound = BHSoundManager::shared();
  sound.backgroundPlayer = std::make_shared<plat::AudioPlayer>(plat::AudioClip::synthetic("music", 300));
  ASSERT_TRUE(sound.backgroundPlayer->play());
  advance(40);
  p->setCurrentRoom(BHRoom::RV, false, std::nullopt);
  EXPECT_EQ(sound.savedBackgroundTrackTime, 0);
  p->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
  EXPECT_NEAR(sound.savedBackgroundTrackTime, 40, 0.1);
  p->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
  EXPECT_EQ(sound.savedBackgroundTrackTime, 0);
}

TEST_F(BHProfileItemsTest, ScrollPositionsAreKeptOnlyOnThePlayersOwnFarm) {
  auto user = BHProfile::user();
  user->saveScrollPosition(BHRoom::Weed, 120.5);
  EXPECT_EQ(storedValue("kScrollPosition"), ProfileValue(Dict{{"weed_room", 120.5}}));
  auto visited = visitFriend();
  visited->saveScrollPosition(BHRoom::Weed, 10);
  EXPECT_TRUE(visited->scrollPosition().empty());
  EXPECT_EQ(storedValue("kScrollPosition"), ProfileValue(Dict{{"weed_room", 120.5}}));
}

// ---- customizations won by the best score -------------------------------------------------------------------------

TEST_F(BHProfileItemsTest, TheBestScoreMarksTheNextBallButNotTheCurrentOneOrAPassedOne) {
  using C = BHCustomize;
  auto ball = [](C customize, int64_t score) {
    return Dict{
        {"key", std::string(rawValue(customize))}, {"iapId", std::string(rawValue(customize))}, {"bestScore", score}};
  };
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{
      {"basketball_customizes", {ball(C::rastaDunk, 10), ball(C::proStoner, 50), ball(C::ball420, 500)}}});
  auto p = BHProfile::user();
  p->setBestScore(60);
  p->addNewCustomize(C::rastaDunk);
  p->markNewCustomizes();
  EXPECT_EQ(p->shopContainer->newShopItems, (std::set<std::string>{std::string(rawValue(C::proStoner))}));

  p->shopContainer->newShopItems.clear();
  p->addNewCustomize(C::ball420);
  p->markNewCustomizes();
  EXPECT_EQ(p->shopContainer->newShopItems, (std::set<std::string>{std::string(rawValue(C::rastaDunk))}))
      << "after the 420 ball the pro stoner is passed; the 420 ball is current";
}

// ---- comics and client offers -------------------------------------------------------------------------------------

TEST_F(BHProfileItemsTest, ComicsOpenWithTheLevelItemsAndPortal) {
  using N = BHComicsName;
  auto p = BHProfile::user();
  struct Case {
    BHLevel level;
    std::vector<N> available, unavailable;
  };
  for (const Case& c : {
           Case{BHLevel::Superpower,
                {N::None, N::BanditsWeed, N::Intro},
                {N::Bandits, N::Police, N::Dae, N::AlienBanditsAlienWeed, N::rvPolice, N::aliencop, N::Portal,
                 N::OpenRoom, N::OpenBackyard, N::openRV, N::spaceship, N::basement}},
           Case{BHLevel::Gangbangers, {N::Bandits}, {N::Police}},
           Case{BHLevel::bbq, {N::Dae, N::AlienBanditsAlienWeed}, {N::rvPolice}},
           Case{BHLevel::rvGraffiti, {N::rvPolice}, {N::aliencop}},
       }) {
    p->setLevel(c.level);
    for (N comic : c.available) EXPECT_TRUE(p->isComicAvailable(comic)) << static_cast<int>(comic);
    for (N comic : c.unavailable) EXPECT_FALSE(p->isComicAvailable(comic)) << static_cast<int>(comic);
  }
  p->setItems({BHItem::Cutters, BHItem::Key});
  EXPECT_TRUE(p->isComicAvailable(N::OpenBackyard));
  EXPECT_TRUE(p->isComicAvailable(N::OpenRoom));
  EXPECT_FALSE(p->isComicAvailable(N::openRV));
}

TEST_F(BHProfileItemsTest, AClientSellsItsItemFromItsLevelUntilThePlayerOwnsIt) {
  auto p = BHProfile::user();
  p->setLevel(BHLevel::Lamp);
  EXPECT_EQ(itemOffer(BHClient::Mary)->level, BHLevel::Productivity);
  EXPECT_TRUE(isClientItemOfferAvailable(BHClient::Mary)) << "from the offer's level on";
  EXPECT_FALSE(isClientItemOfferAvailable(BHClient::Kim)) << "grinder level not reached";
  EXPECT_FALSE(isClientItemOfferAvailable(BHClient::Lora)) << "a license is never offered this way";
  EXPECT_FALSE(isClientItemOfferAvailable(BHClient::Santa)) << "no offer";
  p->setLevel(BHLevel::Productivity);
  EXPECT_TRUE(isClientItemOfferAvailable(BHClient::Mary)) << "the level itself counts";
  p->setItems({BHItem::Vaporizer});
  EXPECT_FALSE(isClientItemOfferAvailable(BHClient::Mary));
  p->setLevel(BHLevel::Metaverse);
  EXPECT_FALSE(isClientItemOfferAvailable(BHClient::Dae));
  EXPECT_FALSE(isClientItemOfferAvailable(BHClient::Olivia));
  EXPECT_TRUE(isClientItemOfferAvailable(BHClient::Claudia));
}

}  // namespace
