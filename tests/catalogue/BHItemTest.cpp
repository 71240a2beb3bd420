// Items: the keys are stored data, so the whole key table is pinned.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/BHItem.h"
#include "catalogue/CatalogueTableTest.h"
#include "progression/BHSingleLevelAchievement.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectRawTable;
using catalogue_test::StringTable;

TEST(BHItem, SeventyNineKeysInCaseOrder) {
  expectRawTable(StringTable<BHItem>{
      {"", BHItem::None},
      {"ball", BHItem::Ball},
      {"barrow", BHItem::Barrow},
      {"bong", BHItem::Bong},
      {"books", BHItem::Books},
      {"cutters", BHItem::Cutters},
      {"android", BHItem::Android},
      {"bush_remove", BHItem::BushRemove},
      {"deweeder", BHItem::Deweeder},
      {"sprinkler", BHItem::Sprinkler},
      {"best_client", BHItem::BestClientPoster},
      {"guest_alarm", BHItem::GuestAlarm},
      {"fix_scoreboard", BHItem::FixScoreboard},
      {"fridge", BHItem::Fridge},
      {"alien_weed_key", BHItem::Key},
      {"lamp", BHItem::Lamp},
      {"lapdance", BHItem::Lapdance},
      {"license", BHItem::License},
      {"phone", BHItem::Phone},
      {"pills", BHItem::Pills},
      {"dab_rig", BHItem::DabRig},
      {"safe", BHItem::Safe},
      {"shotgun", BHItem::Shotgun},
      {"alien_vaporizer", BHItem::AlienVaporizer},
      {"speakers", BHItem::Speakers},
      {"translator", BHItem::Translator},
      {"turntable", BHItem::Turntable},
      {"vaporizer", BHItem::Vaporizer},
      {"ybox", BHItem::Ybox},
      {"gift_for_ad", BHItem::GiftForAd},
      {"bonus_spin_ad", BHItem::BonusSpinAd},
      {"free_gift", BHItem::FreeGift},
      {"free_gift_santa", BHItem::FreeGiftSanta},
      {"superpowers", BHItem::Superpower},
      {"brickbeat_app", BHItem::BrickbeatApp},
      {"rv", BHItem::Rv},
      {"grinder", BHItem::Grinder},
      {"oven", BHItem::Oven},
      {"press", BHItem::Press},
      {"wax_maker", BHItem::WaxKit},
      {"distillery", BHItem::Distillery},
      {"choco_maker", BHItem::Chocolator},
      {"bbq_grill", BHItem::Bbq},
      {"tiki", BHItem::Tiki},
      {"ufo_pad", BHItem::UfoPad},
      {"fan", BHItem::Fan},
      {"weed_machine", BHItem::WeedMachine},
      {"spa_voucher", BHItem::SpaVoucher},
      {"crystallizer", BHItem::Crystallizer},
      {"spaceship", BHItem::Spaceship},
      {"alien_grinder", BHItem::Aliengrinder},
      {"crusher", BHItem::Crusher},
      {"jello_freezer", BHItem::JelloFreezer},
      {"vacuumizer", BHItem::Vacuumizer},
      {"shaker", BHItem::Shaker},
      {"disco_ball", BHItem::Discoball},
      {"plasma_gun", BHItem::Plasmagun},
      {"alien_safe", BHItem::AlienSafe},
      {"warp_level", BHItem::Warp},
      {"jukebox", BHItem::Jukebox},
      {"miner", BHItem::Miner},
      {"quillon_app", BHItem::Quillon},
      {"spoonful_app", BHItem::Spoonful},
      {"keepsake_app", BHItem::Keepsake},
      {"marrowby_app", BHItem::Marrowby},
      {"gold_grinder", BHItem::GoldGrinder},
      {"basketball_game", BHItem::BasketballGame},
      {"hoodoo", BHItem::Hoodoo},
      {"remote_promo_item", BHItem::RemotePromoItem},
      {"chameleon", BHItem::Chameleon},
      {"neon_lamp", BHItem::NeonLamp},
      {"skaters_game", BHItem::SkatersGame},
      {"bs_level_lock", BHItem::BasementLevelLock},
      {"bubble_hash", BHItem::BubbleHash},
      {"bubble_hash_pot", BHItem::BubbleHashPot},
      {"hash", BHItem::Hash},
      {"hash_press", BHItem::HashPress},
      {"ice_maker", BHItem::Icemaker},
      {"hashienda", BHItem::Hashienda},
  });
}

TEST(BHItem, KeysMatchExactly) {
  expectNoCase<BHItem>({"key", "Ball", "ball ", " ball", "ALIEN_WEED_KEY", "warp", "superpower", "item_ball"});
  EXPECT_EQ(fromRaw<BHItem>(""), BHItem::None);
}

TEST(BHItem, CloudRestorableItemsAreAllButFour) {
  const std::vector<BHItem>& list = allItems<BHItem>();
  EXPECT_EQ(list.size(), 75u);
  std::set<BHItem> restorable(list.begin(), list.end());
  EXPECT_EQ(restorable.size(), list.size()) << "an item is listed twice";

  const std::set<BHItem> neverRestored{BHItem::None, BHItem::BonusSpinAd, BHItem::Warp, BHItem::RemotePromoItem};
  for (BHItem item : allCases<BHItem>()) {
    EXPECT_NE(restorable.contains(item), neverRestored.contains(item)) << rawValue(item);
  }
  // The reader walks the list in this order.
  EXPECT_EQ(list.front(), BHItem::Ball);
  EXPECT_EQ(list[9], BHItem::FixScoreboard);
  EXPECT_EQ(list[56], BHItem::BrickbeatApp);
  EXPECT_EQ(list.back(), BHItem::SkatersGame);
}

TEST(BHItem, UnlockItemsEarnTheirAchievement) {
  using Unlock = BHSingleLevelAchievement;
  const std::vector<std::pair<BHItem, Unlock>> table{
      {BHItem::Key, Unlock::OpenLockerRoom},
      {BHItem::Cutters, Unlock::OpenBackyard},
      {BHItem::BasementLevelLock, Unlock::OpenHashienda},
      {BHItem::Rv, Unlock::OpenRV},
      {BHItem::Spaceship, Unlock::OpenSpaceBar},
      {BHItem::SkatersGame, Unlock::OpenSkatersGame},
      {BHItem::BasketballGame, Unlock::OpenBasketballGame},
  };
  size_t withAchievement = 0;
  for (BHItem item : allCases<BHItem>()) {
    if (achievement(item)) ++withAchievement;
  }
  EXPECT_EQ(withAchievement, table.size());
  for (const auto& [item, expected] : table) EXPECT_EQ(achievement(item), expected) << rawValue(item);
  EXPECT_EQ(achievement(BHItem::Hashienda), std::nullopt);
  EXPECT_EQ(achievement(BHItem::None), std::nullopt);
}

}  // namespace
