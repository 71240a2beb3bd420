#include "catalogue/BHItem.h"

#include <array>

namespace {

struct ItemRow {
  BHItem value;
  std::string_view raw;
};

using I = BHItem;
constexpr std::array<ItemRow, 79> kItemRows{{
    {I::None, ""},
    {I::Ball, "ball"},
    {I::Barrow, "barrow"},
    {I::Bong, "bong"},
    {I::Books, "books"},
    {I::Cutters, "cutters"},
    {I::Android, "android"},
    {I::BushRemove, "bush_remove"},
    {I::Deweeder, "deweeder"},
    {I::Sprinkler, "sprinkler"},
    {I::BestClientPoster, "best_client"},
    {I::GuestAlarm, "guest_alarm"},
    {I::FixScoreboard, "fix_scoreboard"},
    {I::Fridge, "fridge"},
    {I::Key, "alien_weed_key"},
    {I::Lamp, "lamp"},
    {I::Lapdance, "lapdance"},
    {I::License, "license"},
    {I::Phone, "phone"},
    {I::Pills, "pills"},
    {I::DabRig, "dab_rig"},
    {I::Safe, "safe"},
    {I::Shotgun, "shotgun"},
    {I::AlienVaporizer, "alien_vaporizer"},
    {I::Speakers, "speakers"},
    {I::Translator, "translator"},
    {I::Turntable, "turntable"},
    {I::Vaporizer, "vaporizer"},
    {I::Ybox, "ybox"},
    {I::GiftForAd, "gift_for_ad"},
    {I::BonusSpinAd, "bonus_spin_ad"},
    {I::FreeGift, "free_gift"},
    {I::FreeGiftSanta, "free_gift_santa"},
    {I::Superpower, "superpowers"},
    {I::BrickbeatApp, "brickbeat_app"},
    {I::Rv, "rv"},
    {I::Grinder, "grinder"},
    {I::Oven, "oven"},
    {I::Press, "press"},
    {I::WaxKit, "wax_maker"},
    {I::Distillery, "distillery"},
    {I::Chocolator, "choco_maker"},
    {I::Bbq, "bbq_grill"},
    {I::Tiki, "tiki"},
    {I::UfoPad, "ufo_pad"},
    {I::Fan, "fan"},
    {I::WeedMachine, "weed_machine"},
    {I::SpaVoucher, "spa_voucher"},
    {I::Crystallizer, "crystallizer"},
    {I::Spaceship, "spaceship"},
    {I::Aliengrinder, "alien_grinder"},
    {I::Crusher, "crusher"},
    {I::JelloFreezer, "jello_freezer"},
    {I::Vacuumizer, "vacuumizer"},
    {I::Shaker, "shaker"},
    {I::Discoball, "disco_ball"},
    {I::Plasmagun, "plasma_gun"},
    {I::AlienSafe, "alien_safe"},
    {I::Warp, "warp_level"},
    {I::Jukebox, "jukebox"},
    {I::Miner, "miner"},
    {I::Quillon, "quillon_app"},
    {I::Spoonful, "spoonful_app"},
    {I::Keepsake, "keepsake_app"},
    {I::Marrowby, "marrowby_app"},
    {I::GoldGrinder, "gold_grinder"},
    {I::BasketballGame, "basketball_game"},
    {I::Hoodoo, "hoodoo"},
    {I::RemotePromoItem, "remote_promo_item"},
    {I::Chameleon, "chameleon"},
    {I::NeonLamp, "neon_lamp"},
    {I::SkatersGame, "skaters_game"},
    {I::BasementLevelLock, "bs_level_lock"},
    {I::BubbleHash, "bubble_hash"},
    {I::BubbleHashPot, "bubble_hash_pot"},
    {I::Hash, "hash"},
    {I::HashPress, "hash_press"},
    {I::Icemaker, "ice_maker"},
    {I::Hashienda, "hashienda"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kItemRows));

}  // namespace

std::string_view rawValue(BHItem item) { return kItemRows[static_cast<size_t>(item)].raw; }

template <>
std::optional<BHItem> fromRaw<BHItem>(std::string_view raw) {
  return catalogue_detail::findByRaw(kItemRows, raw);
}

template <>
const std::vector<BHItem>& allCases<BHItem>() {
  static const std::vector<BHItem> all = catalogue_detail::valuesOf(kItemRows);
  return all;
}

template <>
const std::vector<BHItem>& allItems<BHItem>() {
  // The cloud save restores items by walking this list; its order is part of that reader's behaviour.
  static const std::vector<BHItem> list{
      I::Ball,
      I::Barrow,
      I::Bong,
      I::Books,
      I::Cutters,
      I::Android,
      I::BushRemove,
      I::Deweeder,
      I::Sprinkler,
      I::FixScoreboard,
      I::Fridge,
      I::Key,
      I::Lamp,
      I::Lapdance,
      I::License,
      I::Phone,
      I::Pills,
      I::DabRig,
      I::Safe,
      I::Shotgun,
      I::AlienVaporizer,
      I::BestClientPoster,
      I::GuestAlarm,
      I::Speakers,
      I::Translator,
      I::Turntable,
      I::Vaporizer,
      I::Ybox,
      I::GiftForAd,
      I::FreeGift,
      I::FreeGiftSanta,
      I::Superpower,
      I::Rv,
      I::Grinder,
      I::Oven,
      I::Press,
      I::WaxKit,
      I::Distillery,
      I::Chocolator,
      I::Bbq,
      I::Tiki,
      I::Fan,
      I::UfoPad,
      I::WeedMachine,
      I::SpaVoucher,
      I::Crystallizer,
      I::Spaceship,
      I::Aliengrinder,
      I::Crusher,
      I::JelloFreezer,
      I::Vacuumizer,
      I::Shaker,
      I::Discoball,
      I::Plasmagun,
      I::AlienSafe,
      I::Jukebox,
      I::BrickbeatApp,
      I::Miner,
      I::Quillon,
      I::Spoonful,
      I::Keepsake,
      I::Marrowby,
      I::GoldGrinder,
      I::BasketballGame,
      I::Hoodoo,
      I::Chameleon,
      I::NeonLamp,
      I::Hash,
      I::Hashienda,
      I::BubbleHashPot,
      I::BubbleHash,
      I::Icemaker,
      I::HashPress,
      I::BasementLevelLock,
      I::SkatersGame,
  };
  return list;
}
