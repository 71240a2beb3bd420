#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHShopContainer.h"

namespace {

using namespace profile_test;

Dict giftDictionary(std::string id, Dict items, std::string message = "for you") {
  return Dict{{"id", std::move(id)},
              {"from", Dict{{"user_id", "fb-1"}, {"name", "Ann"}, {"level", 12}, {"os", "iOS"}}},
              {"message", std::move(message)},
              {"box_type", 2},
              {"items", std::move(items)},
              {"position", Dict{{"x", 0.25}, {"y", 0.5}}}};
}

class GiftsContainerTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    player = BHProfile::user();
  }
  std::shared_ptr<BHProfile> player;
  int64_t stock(const std::string& key) const {
    auto it = player->shopContainer->stock.find(key);
    return it == player->shopContainer->stock.end() ? 0 : it->second;
  }
};

TEST_F(GiftsContainerTest, SendingTakesTheContentsAndEarnsOneExperiencePerKind) {
  player->setFreeCash(1000);
  const int64_t bottles = stock("watering_small");
  const int64_t xp = player->xp();

  auto gift = BHGift::fromDictionary(giftDictionary("g1", Dict{{"cash", 500}, {"watering_0", 2}}));
  ASSERT_TRUE(player->takeGiftItems(*gift));
  EXPECT_EQ(player->totalCash(), 500);
  EXPECT_EQ(stock("watering_small"), bottles - 2);
  EXPECT_EQ(player->xp(), xp + 2);

  auto weed = BHGift::fromDictionary(giftDictionary("g2", Dict{{"weed", 1}}));
  ASSERT_TRUE(player->takeGiftItems(*weed));
  EXPECT_EQ(player->xp(), xp + 4) << "weed is a currency and an ingredient";
}

TEST_F(GiftsContainerTest, ASentGiftWithANonPositiveCountIsRefusedBeforeAnythingIsTaken) {
  player->setFreeCash(1000);
  player->addEdible(BHEdible::rosin, 4);
  const int64_t xp = player->xp();
  for (int64_t bad : {-3, 0}) {
    BHGift gift;
    gift.items = {{"cash", 100}, {"rosin", 2}, {"weed", bad}};
    EXPECT_FALSE(player->takeGiftItems(gift)) << bad;
  }
  EXPECT_EQ(player->totalCash(), 1000);
  EXPECT_EQ(player->ediblesContainer->edibles.at(BHEdible::rosin), 4);
  EXPECT_EQ(player->xp(), xp);
}

TEST_F(GiftsContainerTest, OpeningAddsOnlyPositiveCountsAndKeepsTheGiftAsItsId) {
  player->setFreeCash(200);
  player->addEdible(BHEdible::rosin, 4);
  const int64_t bottles = stock("watering_small");
  player->saveGifts({giftDictionary("g1", Dict{{"chash", 3}, {"cash", 50}, {"watering_0", 0}}),
                     giftDictionary("g2", Dict{{"cash", -150}, {"rosin", -4}, {"weed", 2}})});
  auto& gifts = player->giftsContainer->gifts;
  ASSERT_EQ(gifts.size(), 2u);

  auto opened = BHGift::fromDictionary(giftDictionary("g1", Dict{{"chash", 3}, {"cash", 50}, {"watering_0", 0}}));
  player->addGift(*opened);
  player->addGift(*gifts.at("g2"));
  EXPECT_EQ(player->ediblesContainer->edibles.at(BHEdible::hash), 3);
  EXPECT_EQ(player->totalCash(), 250) << "a received gift never takes cash away";
  EXPECT_EQ(player->ediblesContainer->edibles.at(BHEdible::rosin), 4) << "nor products";
  EXPECT_EQ(stock("watering_small"), bottles);
  EXPECT_EQ(gifts.at("g2")->items, (GiftItems{{"weed", 2}})) << "counts below 1 are not even read";

  EXPECT_TRUE(opened->accepted);
  EXPECT_TRUE(gifts.at("g1")->accepted) << "the stored gift is marked, not only the screen's copy";
  EXPECT_EQ(*storedValue("kGifts"), ProfileValue(Array{Dict{{"id", "g1"}}, Dict{{"id", "g2"}}}));

  BHProfile::resetShared();
  auto reloaded = BHProfile::user();
  ASSERT_EQ(reloaded->giftsContainer->gifts.size(), 2u);
  EXPECT_TRUE(reloaded->giftsContainer->gifts.at("g1")->accepted);
}

TEST_F(GiftsContainerTest, ReceivedListsKeepTheFirstGiftOfAnIdAndSkipWhatCannotBeRead) {
  plat::LogCapture log;
  Dict badFrom = giftDictionary("g3", Dict{});
  badFrom["from"] = Dict{{"user_id", "fb-2"}, {"name", "Bo"}, {"level", "12"}, {"os", "iOS"}};
  player->saveGifts({giftDictionary("g1", Dict{{"weed", 1}}), giftDictionary("g1", Dict{{"weed", 9}}), badFrom,
                     giftDictionary("g4", Dict{{"weed", "lots"}, {"cash", 5}})});
  const auto& gifts = player->giftsContainer->gifts;
  ASSERT_EQ(gifts.size(), 2u);
  EXPECT_EQ(gifts.at("g1")->items.at("weed"), 1);
  EXPECT_EQ(gifts.at("g4")->items, (std::map<std::string, int64_t>{{"cash", 5}})) << "a count that is no number";
  EXPECT_TRUE(log.contains(R"(GIFT! NIL 2 (user_id="fb-2", name="Bo", level="12", os="iOS"))"));
  EXPECT_TRUE(log.contains("the count of weed is not a whole number above 0"));

  // The stored form reads back the same; an entry without "message" and "id" is skipped.
  Array storedList = *storedValue("kGifts")->getIf<Array>();
  storedList.emplace_back(Dict{{"box_type", 1}});
  store("kGifts", storedList);
  auto reloaded = BHProfile::create();
  ASSERT_EQ(reloaded->giftsContainer->gifts.size(), 2u);
  const auto& g1 = *reloaded->giftsContainer->gifts.at("g1");
  EXPECT_FALSE(g1.accepted);
  EXPECT_EQ(g1.from.name, "Ann");
  EXPECT_EQ(g1.position.x, 0.25);
  EXPECT_EQ(g1.boxType, BHBoxType::Weed);
  EXPECT_EQ(g1.to, "") << "written as the empty text";
}

TEST_F(GiftsContainerTest, AGiftIsCreditedOnceAndNeverWithMoreThanABoxHolds) {
  struct Case {
    const char* what;
    std::function<void(BHProfile&)> open;
    int64_t cash, weed;  // credited in all
  };
  const Case cases[] = {
      {"a second tap while the screen closes",
       [](BHProfile& p) {
         auto gift = BHGift::fromDictionary(giftDictionary("g1", Dict{{"cash", 100}}));
         p.addGift(*gift);
         p.addGift(*gift);
       },
       100, 0},
      {"a copy of a gift already opened",
       [](BHProfile& p) {
         p.saveGifts({giftDictionary("g2", Dict{{"weed", 40}})});
         p.addGift(*p.giftsContainer->gifts.at("g2"));
         auto copy = BHGift::fromDictionary(giftDictionary("g2", Dict{{"weed", 40}}));
         p.addGift(*copy);
       },
       0, 40},
      {"a box made here with more than the limits",
       [](BHProfile& p) {
         BHGift gift;
         gift.id = "g3";
         gift.items = {{"cash", 3'000'000}, {"weed", 250'000}};
         p.addGift(gift);
       },
       BHGift::kMaxCash, BHGift::kMaxItem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BHProfile::reload();
    auto p = BHProfile::user();
    const int64_t cash = p->totalCash(), weed = p->totalWeed();
    c.open(*p);
    EXPECT_EQ(p->totalCash() - cash, c.cash);
    EXPECT_EQ(p->totalWeed() - weed, c.weed);
  }
}

}  // namespace
