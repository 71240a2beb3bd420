#pragma once
// Every one-off thing the player can own: devices, furniture, room and mini-game keys, free gifts, promoted
// apps and the basement's hash equipment. The key (raw value) is what the owned-item set stores, what the
// cloud save and Clients.plist use and the stem of image and text names.
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/CatalogueEnum.h"

// 79 cases; the order is fixed (case index 0 to 78).
enum class BHItem : uint8_t {
  None,
  Ball,
  Barrow,
  Bong,
  Books,
  Cutters,
  Android,
  BushRemove,
  Deweeder,
  Sprinkler,
  BestClientPoster,
  GuestAlarm,
  FixScoreboard,
  Fridge,
  Key,
  Lamp,
  Lapdance,
  License,
  Phone,
  Pills,
  DabRig,
  Safe,
  Shotgun,
  AlienVaporizer,
  Speakers,
  Translator,
  Turntable,
  Vaporizer,
  Ybox,
  GiftForAd,
  BonusSpinAd,
  FreeGift,
  FreeGiftSanta,
  Superpower,
  BrickbeatApp,
  Rv,
  Grinder,
  Oven,
  Press,
  WaxKit,
  Distillery,
  Chocolator,
  Bbq,
  Tiki,
  UfoPad,
  Fan,
  WeedMachine,
  SpaVoucher,
  Crystallizer,
  Spaceship,
  Aliengrinder,
  Crusher,
  JelloFreezer,
  Vacuumizer,
  Shaker,
  Discoball,
  Plasmagun,
  AlienSafe,
  Warp,
  Jukebox,
  Miner,
  Quillon,
  Spoonful,
  Keepsake,
  Marrowby,
  GoldGrinder,
  BasketballGame,
  Hoodoo,
  RemotePromoItem,
  Chameleon,
  NeonLamp,
  SkatersGame,
  BasementLevelLock,
  BubbleHash,
  BubbleHashPot,
  Hash,
  HashPress,
  Icemaker,
  Hashienda,
};

// The item key ("" for None; "alien_weed_key" for Key, "bs_level_lock" for BasementLevelLock, ...).
std::string_view rawValue(BHItem item);
// The exact key; "" gives None.
template <>
std::optional<BHItem> fromRaw<BHItem>(std::string_view raw);
// All 79 cases in case order, None included.
template <>
const std::vector<BHItem>& allCases<BHItem>();
// The 75 items the cloud save can restore, in the order its reader walks them: every item but None,
// BonusSpinAd, Warp and RemotePromoItem. The order differs from the case order.
template <>
const std::vector<BHItem>& allItems<BHItem>();
