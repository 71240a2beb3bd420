// The locker room's plain client rules: smoke buttons, alien-weed sale experience, stoned pictures and the
// favourite among the locker smokes.
#include "clients/BHLockerClientRules.h"

#include <gtest/gtest.h>

#include "clients/BHClientDeal.h"

namespace {

using A = BHClientAction;
using C = BHClient;

TEST(BHLockerClientRulesTest, SmokeButtons) {
  struct Case {
    A smoke;
    std::optional<int> kind;
    std::set<BHItem> items;
    std::set<A> done;
    bool shown;
  };
  const std::set<BHItem> devices{BHItem::DabRig, BHItem::AlienVaporizer};
  for (const Case& c :
       {Case{A::Pipe, 1, {}, {}, true}, Case{A::Pipe, 1, devices, {A::Pipe}, false},
        Case{A::Pipe, 5, devices, {}, false}, Case{A::DabShot, 2, {}, {}, false},
        Case{A::DabShot, 2, devices, {}, true}, Case{A::DabShot, 2, devices, {A::DabShot}, false},
        Case{A::AlienVape, std::nullopt, {BHItem::DabRig}, {}, false},
        Case{A::AlienVape, std::nullopt, devices, {A::Pipe}, true}, Case{A::AlienVape, 5, devices, {}, false}}) {
    EXPECT_EQ(lockerSmokeShown(c.smoke, c.kind, c.items, c.done), c.shown)
        << rawValue(c.smoke) << " kind " << c.kind.value_or(-1) << " items " << c.items.size();
  }
}

TEST(BHLockerClientRulesTest, SaleExperience) {
  EXPECT_EQ(alienWeedSaleXp(C::DeanAlien, 7), 14);
  EXPECT_EQ(alienWeedSaleXp(C::AlienB, 7), 1);
  EXPECT_EQ(alienWeedSaleXp(C::Dean, 7), 1) << "only the alien Dean trades for experience here";
}

TEST(BHLockerClientRulesTest, StonedPictures) {
  using Names = std::vector<std::string>;
  struct Case {
    C client;
    int64_t smokes;
    bool christmas;
    Names stages;
  };
  for (const Case& c :
       {Case{C::Naomi, 1, false, {}}, Case{C::Naomi, 2, false, {"pic_naomi_2"}},
        Case{C::Naomi, 3, false, {"pic_naomi_2", "pic_naomi_3"}}, Case{C::Pebble77, 2, false, {"pic_pebble77_2"}},
        Case{C::Lora, 2, false, {}}, Case{C::Lora, 3, false, {"pic_lora_2"}}, Case{C::Lora, 9, false, {"pic_lora_2"}},
        Case{C::AlienA, 3, false, {"pic_alien_0_2"}}, Case{C::AlienA, 3, true, {}},
        Case{C::Zentoria, 3, true, {"pic_zentoria_2"}}, Case{C::RuskDelano, 3, false, {"pic_rusk_delano_2"}},
        Case{C::AlienFlower, 5, false, {}}, Case{C::AlienB, 5, false, {}}}) {
    EXPECT_EQ(stagedStonedPictures(c.client, c.smokes, c.christmas), c.stages)
        << rawValue(c.client) << " after " << c.smokes << (c.christmas ? " at Christmas" : "");
  }
  EXPECT_EQ(stonedPicture(C::AlienA, true), "pic_alien_0_1_christmas");
  EXPECT_EQ(stonedPicture(C::AlienB, true), "pic_alien_1_1");
  EXPECT_EQ(stonedPicture(C::AlienWheel, false), std::nullopt);
  ASSERT_TRUE(stonedFrames(C::AlienWheel));
  EXPECT_EQ(stonedFrames(C::AlienWheel)->names, (Names{"pic_alien_wheel_0", "pic_alien_wheel_1", "pic_alien_wheel_2"}));
  EXPECT_EQ(stonedFrames(C::AlienWheel)->seconds, 0.7);
  EXPECT_EQ(stonedFrames(C::AlienFlower)->seconds, 1.0);
  EXPECT_FALSE(stonedFrames(C::AlienA));
}

TEST(BHLockerClientRulesTest, TheFavouriteAmongTheLockerSmokes) {
  static constexpr A kLocker[] = {A::Pipe, A::DabShot, A::AlienVape};
  struct Case {
    C client;
    A action;
    bool favourite;
  };
  // Alien 5 likes the dab shot most. Lora gains nothing from any locker smoke, so each is as good as the best of
  // them; her joint, which does not count here, would beat them among all six.
  for (const Case& c :
       {Case{C::AlienF, A::DabShot, true}, Case{C::AlienF, A::Pipe, false}, Case{C::AlienB, A::AlienVape, true},
        Case{C::DeanAlien, A::Pipe, true}, Case{C::AlienA, A::AlienVape, false}, Case{C::Lora, A::Pipe, true}}) {
    EXPECT_EQ(isFavouriteAction(c.client, c.action, kLocker), c.favourite)
        << rawValue(c.client) << " " << rawValue(c.action);
  }
  EXPECT_FALSE(isFavouriteAction(C::Lora, A::Pipe));
}

}  // namespace
