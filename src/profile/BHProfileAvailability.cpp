// What the player's progress makes available: the comics to replay and the clients' item offers.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/BHClientDeals.h"
#include "profile/BHProfile.h"

bool BHProfile::isComicAvailable(BHComicsName comic) const {
  using N = BHComicsName;
  auto reached = [this](BHLevel level) { return rawValue(_level) >= rawValue(level); };
  auto owns = [this](BHItem item) { return _items.count(item) > 0; };
  switch (comic) {
    case N::None:
    case N::BanditsWeed:
    case N::Intro: return true;
    case N::Bandits: return reached(BHLevel::Gangbangers);
    case N::Police: return reached(BHLevel::Cop);
    case N::Dae: return reached(BHLevel::Dae);
    case N::AlienBanditsAlienWeed: return reached(BHLevel::bbq);
    case N::rvPolice: return reached(BHLevel::rvGraffiti);
    case N::aliencop: return reached(BHLevel::ufoPad);
    case N::Portal: return portalState() == BHPortalState::Opened;
    case N::OpenRoom: return owns(BHItem::Key);
    case N::OpenBackyard: return owns(BHItem::Cutters);
    case N::openRV: return owns(BHItem::Rv);
    case N::spaceship: return owns(BHItem::Spaceship);
    case N::basement: return owns(BHItem::BasementLevelLock);
  }
  return false;
}

namespace {

// The item offers the rooms' item sellers may make, by client (its raw number): worked out once from the fixed
// tables, since the rooms ask for every candidate each time they draw their next clients.
const std::vector<std::optional<BHItemOffer>>& sellerOffers() {
  static const auto offers = [] {
    // Items that come to the player by other ways than a client's offer.
    static constexpr std::array kNeverOffered{BHItem::Barrow, BHItem::Books,  BHItem::BushRemove, BHItem::License,
                                              BHItem::Phone,  BHItem::Pills,  BHItem::Oven,       BHItem::Crusher,
                                              BHItem::Miner,  BHItem::Hoodoo, BHItem::NeonLamp};
    // Clients whose offer belongs to their own story, not to the rooms' item sellers.
    static constexpr std::array<std::string_view, 6> kNeverSelling{"mr_malone", "ricky_barrel", "dae",
                                                                   "olivia",    "lumen_8",      "fizz_corvo"};
    std::vector<std::optional<BHItemOffer>> kept(std::numeric_limits<std::underlying_type_t<BHClient>>::max() + 1);
    for (const auto& [client, offer] : itemOffers()) {
      if (std::find(kNeverOffered.begin(), kNeverOffered.end(), offer.item) != kNeverOffered.end()) continue;
      if (std::find(kNeverSelling.begin(), kNeverSelling.end(), rawValue(client)) != kNeverSelling.end()) continue;
      kept[static_cast<size_t>(client)] = offer;
    }
    return kept;
  }();
  return offers;
}

}  // namespace

bool isClientItemOfferAvailable(BHClient client) {
  const auto& offer = sellerOffers()[static_cast<size_t>(client)];
  if (!offer) return false;
  const auto player = BHProfile::user();
  if (player->items().count(offer->item)) return false;
  return rawValue(player->level()) >= rawValue(offer->level);
}
