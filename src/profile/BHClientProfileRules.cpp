// Where the player stands is the shown profile's current room (a visitor stands on the friend's farm); level,
// items, portal and respect are the player's own (BHProfile::user()).
#include "profile/BHClientProfileRules.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/BHShopConfig.h"
#include "profile/BHProfile.h"

namespace {

BHRoom playerRoom() { return BHProfile::current()->currentRoom(); }

// Whether the seed pack that HazeCrew and Granny come for is on sale in one of the seed sections now.
bool tiedSeedPackListed() {
  for (BHShopSection section : {BHShopSection::Seeds, BHShopSection::AlienSeeds, BHShopSection::BackyardSeeds}) {
    auto items = BHShopConfig::sectionItems(section);
    if (std::ranges::any_of(items, [](const BHShopItemRef& item) { return item->key == tiedSeedPackKey(); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<BHRoom> room(BHClient client) { return room(client, playerRoom()); }

const std::map<BHClientGroup, std::vector<BHClient>>& groupMembers() {
  // Kept from the first use: the clients that change rooms stay in the group of the room the player was in.
  static const auto* members = new std::map<BHClientGroup, std::vector<BHClient>>(groupMembers(playerRoom()));
  return *members;
}

const std::vector<BHClient>& members(BHClientGroup group) {
  static const std::vector<BHClient> none;
  const auto& all = groupMembers();
  auto it = all.find(group);
  return it == all.end() ? none : it->second;
}

std::optional<int> bodyKind(BHClient client) { return bodyKind(client, playerRoom()); }

bool canAppear(BHClientGroup group) { return canAppear(group, BHProfile::user()->portalState()); }

BHClientAvailability::BHClientAvailability() : user_(BHProfile::user()) {}

bool BHClientAvailability::operator()(BHClient client) const {
  // The seed sections are only consulted for the two clients that depend on them.
  const bool tied = client == BHClient::HazeCrew || client == BHClient::Granny;
  if (tied && !seedPackListed_) seedPackListed_ = tiedSeedPackListed();
  return isAvailable(client, user_->level(), user_->items(), tied && *seedPackListed_);
}

BHSound arrivalSound(BHClient client) {
  // Respect lives within 0 to 100; a stored value outside it still knocks by its side of 50.
  const int64_t respect = std::clamp<int64_t>(BHProfile::user()->clientRespect(client), -1, 101);
  return arrivalSound(client, variantIndex(client), static_cast<int>(respect));
}
