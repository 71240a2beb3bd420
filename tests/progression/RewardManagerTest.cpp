// The free-stuff offers: their equality, pictures and captions, how they are built from the profile and the
// clock, what performing each does (pages, the share sheet, the rewards and their alert), and the random items.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppShellFixture.h"
#include "common/Helpers.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/services/System.h"
#include "profile/containers/BHShopContainer.h"
#include "progression/BHBonus.h"
#include "progression/RewardManager.h"
#include "ui/BHAlertView.h"

namespace progression_test {
namespace {

class RewardManagerTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    root = std::make_shared<plat::ViewController>();
    app.setRoot(root);
    app.drain();
  }
  static std::vector<SocialAction> actions() {
    std::vector<SocialAction> out;
    for (const auto& offer : RewardManager::shared().avaliableSocialActions) out.push_back(offer.action);
    return out;
  }
  static std::vector<std::string> opened() {
    std::vector<std::string> urls;
    for (const auto& entry : journal("url", "open")) urls.push_back(*entry.args.at("url").getIf<std::string>());
    return urls;
  }
  static int64_t stock(const std::string& key) {
    const auto& held = BHProfile::user()->shopContainer->stock;
    auto found = held.find(key);
    return found == held.end() ? 0 : found->second;
  }
  BHAlertView* alert() const { return dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId)); }
  static const RewardedSocialAction* offer(SocialAction action) {
    const auto& offers = RewardManager::shared().avaliableSocialActions;
    auto found = std::ranges::find(offers, action, &RewardedSocialAction::action);
    return found == offers.end() ? nullptr : &*found;
  }

  std::shared_ptr<plat::ViewController> root;
};

TEST_F(RewardManagerTest, OffersAreEqualByActionAndRewardKindAndARandomItemByIdentity) {
  const auto vinyls = BHShopConfig::sectionItems(BHShopSection::Vinyl);
  ASSERT_GE(vinyls.size(), 2u);
  const auto skunk = RewardManager::itemsForKeys(rewardItemKeys(Reward::Kind::skunkIndicaHaze));
  const struct {
    RewardedSocialAction a, b;
    bool equal;
  } cases[] = {
      {{SocialAction::twitterPost, Reward::random(vinyls[0])},
       {SocialAction::twitterPost, Reward::random(vinyls[0])},
       true},
      {{SocialAction::twitterPost, Reward::random(vinyls[0])},
       {SocialAction::twitterPost, Reward::random(vinyls[1])},
       false},
      {{SocialAction::twitterPost, Reward::random(vinyls[0])},
       {SocialAction::twitterPost,
        Reward::random(BHShopItem::fromDictionary({{"key", vinyls[0]->key}}, BHShopSection::Vinyl))},
       false},
      {{SocialAction::facebookFollow, {Reward::Kind::skunkIndicaHaze, skunk}},
       {SocialAction::facebookFollow, {Reward::Kind::skunkIndicaHaze, {}}},
       true},
      {{SocialAction::twitterFollow, {Reward::Kind::sativaWidowBush, {}}},
       {SocialAction::tiktokFollow, {Reward::Kind::sativaWidowBush, {}}},
       false},
      {{SocialAction::tiktokFollow, {Reward::Kind::sativaWidowBush, {}}},
       {SocialAction::tiktokFollow, {Reward::Kind::skunkIndicaHaze, {}}},
       false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << i;
  EXPECT_EQ(fromRaw<SocialAction>("twitterPost"), SocialAction::twitterPost);
  EXPECT_EQ(fromRaw<SocialAction>("twitterpost"), std::nullopt);
}

TEST_F(RewardManagerTest, PicturesFallBackFromTheFollowIconsToTheRewardAndTheRandomOnesGoBySection) {
  plat::ImageCatalog::shared().setForTesting({{"skunk_indica_haze", {10, 10}},
                                              {"follow_instagram_icon", {10, 10}},
                                              {"booster_nitro_hydro", {10, 10}},
                                              {"random_vinyl", {10, 10}}});
  const auto name = [](const plat::ImagePtr& image) { return image ? image->name() : std::string("none"); };
  EXPECT_EQ(name(offerImage({SocialAction::facebookFollow, {Reward::Kind::skunkIndicaHaze, {}}})), "skunk_indica_haze");
  EXPECT_EQ(name(offerImage({SocialAction::instagramFollow, {Reward::Kind::fertilizers, {}}})),
            "follow_instagram_icon");
  const auto record = BHShopConfig::sectionItems(BHShopSection::Vinyl).front();
  EXPECT_EQ(name(offerImage({SocialAction::twitterPost, Reward::random(record)})), "random_vinyl");
  const auto stranger = BHShopItem::fromDictionary({{"key", record->key}}, BHShopSection::Vinyl);
  EXPECT_EQ(name(rewardImage(Reward::random(stranger))), "none") << "an item of no section";
  EXPECT_EQ(randomRewardImageName(BHShopSection::AlienSeeds), "random_seeds");
  EXPECT_EQ(randomRewardImageName(BHShopSection::AlienFertilizers), "random_fert");
  EXPECT_EQ(randomRewardImageName(BHShopSection::Boosters), std::nullopt);
  EXPECT_EQ(offerDescription({SocialAction::tiktokFollow, {}}), plat::Localizer::shared().text("reward_follow_tiktok"));
}

TEST_F(RewardManagerTest, ANewPlayerGetsAllFiveOffersInOrder) {
  EXPECT_EQ(actions(), (std::vector<SocialAction>{SocialAction::facebookFollow, SocialAction::instagramFollow,
                                                  SocialAction::twitterPost, SocialAction::twitterFollow,
                                                  SocialAction::tiktokFollow}));
  const auto* sativa = offer(SocialAction::twitterFollow);
  ASSERT_NE(sativa, nullptr);
  ASSERT_EQ(sativa->reward.items.size(), 3u);
  EXPECT_EQ(sativa->reward.items[2]->key, "weed_whitewidow");
  EXPECT_EQ(offer(SocialAction::twitterPost)->reward.items.front()->section, BHShopSection::Vinyl);
  EXPECT_EQ(offer(SocialAction::instagramFollow)->reward.items.front()->key, "fertilizer_booster");
}

TEST_F(RewardManagerTest, ThePostComesBack24WholeHoursAfterTheLastOne) {
  const plat::Date posted = plat::now();
  BHProfile::user()->setTwShareDate(posted);
  const struct {
    double after;
    bool offered;
  } cases[] = {{-3600, false}, {0, false}, {24 * 3600 - 1, false}, {24 * 3600, true}, {30 * 86400, true}};
  for (const auto& c : cases) {
    app.clock().set(plat::Date{posted.sinceEpoch + c.after});
    RewardManager::shared().buildAvaliableSocialActions();
    EXPECT_EQ(offer(SocialAction::twitterPost) != nullptr, c.offered) << c.after;
  }
  // With no record to draw there is never a post.
  BHShopConfig::replaceSectionItems(BHShopSection::Vinyl, {});
  RewardManager::shared().buildAvaliableSocialActions();
  EXPECT_EQ(offer(SocialAction::twitterPost), nullptr);
}

TEST_F(RewardManagerTest, AFollowThatPaysIsStoredRewardedAndLeavesTheListOnce) {
  plat::Settings::shared().set("social.tiktok.webUrl", std::string("not a link"));
  int changes = 0;
  auto sub = RewardManager::offersChangedSubject().publisher().sink([&](const BHOffersChanged&) { ++changes; });
  auto& manager = RewardManager::shared();
  const RewardedSocialAction tiktok = *offer(SocialAction::tiktokFollow);
  manager.performAction(tiktok.action, tiktok.reward, *root);
  app.advance(0.5);
  EXPECT_TRUE(opened().empty()) << "no app and no valid page";
  EXPECT_TRUE(BHProfile::user()->ttWasFollowed());
  EXPECT_EQ(stock("weed_skunk"), 1);
  EXPECT_EQ(stock("weed_purplehaze"), 1);
  EXPECT_EQ(offer(SocialAction::tiktokFollow), nullptr);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, plat::Localizer::shared().text("free_stuff_bonus_title"));
  EXPECT_NE(alert()->message->find("Skunk"), std::string::npos) << *alert()->message;
  ASSERT_EQ(analytics("socialReward").size(), 1u);
  EXPECT_EQ(analytics("socialAction").size(), 1u);
  EXPECT_EQ(journal("attribution", "socialAction").size(), 1u);

  // Finished again, though no longer offered: paid and recorded, nothing removed or sent.
  manager.finishAction(tiktok.action, tiktok.reward);
  EXPECT_EQ(stock("weed_skunk"), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(analytics("socialReward").size(), 2u);

  // Never offered again.
  manager.buildAvaliableSocialActions();
  EXPECT_EQ(offer(SocialAction::tiktokFollow), nullptr);
}

TEST_F(RewardManagerTest, FacebookAndInstagramOpenTheirPagesAndPayNothing) {
  plat::UrlOpener::shared().setAllowedSchemes({"https", "fb"});
  plat::Settings::shared().set("social.facebook.appUrl", std::string("fb://profile/1"));
  plat::Settings::shared().set("social.instagram.appUrl", std::string("instagram://user?username=x"));
  auto& manager = RewardManager::shared();
  const auto stockBefore = BHProfile::user()->shopContainer->stock;
  for (int tap = 0; tap < 2; ++tap) {
    manager.performAction(SocialAction::facebookFollow, offer(SocialAction::facebookFollow)->reward, *root);
  }
  manager.performAction(SocialAction::instagramFollow, offer(SocialAction::instagramFollow)->reward, *root);
  app.advance(0.5);
  EXPECT_EQ(opened(),
            (std::vector<std::string>{"fb://profile/1", "fb://profile/1", "https://www.instagram.com/budhaven"}));
  EXPECT_EQ(actions().size(), 5u);
  EXPECT_EQ(BHProfile::user()->shopContainer->stock, stockBefore);
  EXPECT_TRUE(analytics("socialAction").empty());
}

TEST_F(RewardManagerTest, OnlyACompletedPostPaysAndStampsThePost) {
  plat::ImageCatalog::shared().setForTesting({{"shareImage", {100, 100}}});
  const plat::Date before = BHProfile::user()->twShareDate();
  const RewardedSocialAction post = *offer(SocialAction::twitterPost);
  const std::string record = post.reward.items.front()->key;
  auto& manager = RewardManager::shared();

  manager.performAction(post.action, post.reward, *root);
  app.advance(1);
  EXPECT_EQ(app.find("share.saveImage"), nullptr) << "only the post is offered";
  ASSERT_TRUE(app.tap("share.cancel"));
  app.advance(1);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message, plat::Localizer::shared().text("share_error"));
  EXPECT_EQ(stock(record), 0);
  EXPECT_EQ(BHProfile::user()->twShareDate(), before);
  EXPECT_NE(offer(SocialAction::twitterPost), nullptr);
  alert()->removeFromSuperview();

  manager.performAction(post.action, post.reward, *root);
  app.advance(1);
  ASSERT_TRUE(app.tap("share.postToTwitter"));
  app.advance(1);
  EXPECT_EQ(stock(record), 1);
  EXPECT_GT(BHProfile::user()->twShareDate().sinceEpoch, before.sinceEpoch);
  EXPECT_LE(BHProfile::user()->twShareDate().sinceEpoch, plat::now().sinceEpoch);
  EXPECT_EQ(offer(SocialAction::twitterPost), nullptr);
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_TRUE(opened()[0].starts_with("https://twitter.com/intent/tweet?text=")) << opened()[0];
}

TEST_F(RewardManagerTest, AnEmptyListRewardStillShowsItsAlert) {
  plat::ImageCatalog::shared().setForTesting({{"skunk_indica_haze", {10, 10}}});
  const auto stockBefore = BHProfile::user()->shopContainer->stock;
  Bonus::giveReward({Reward::Kind::skunkIndicaHaze, {}});
  app.advance(0.5);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message, fillingPlaceholders(plat::Localizer::shared().text("free_stuff_bonus_message_format"),
                                                  {plat::Value(std::string())}));
  ASSERT_TRUE(alert()->images && alert()->images->size() == 1);
  EXPECT_EQ(alert()->images->front()->name(), "skunk_indica_haze");
  EXPECT_EQ(BHProfile::user()->shopContainer->stock, stockBefore);
}

TEST_F(RewardManagerTest, ARandomShopItemComesOnlyFromTheRecordsFertilizersAndSeeds) {
  EXPECT_EQ(Bonus::randomShopItem(BHShopSection::Boosters), nullptr);
  EXPECT_FALSE(BHShopConfig::sectionItems(BHShopSection::Boosters).empty());
  for (int draw = 0; draw < 20; ++draw) {
    const auto record = Bonus::randomShopItem(BHShopSection::Vinyl);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->section, BHShopSection::Vinyl);
  }
}

}  // namespace
}  // namespace progression_test
