#include "profile/containers/BHInventoryBadgesContainer.h"

#include "platform/core/Dispatch.h"
#include "profile/ProfileValueReading.h"

void BHProfile::startInventoryBadgesRecount() {
  auto& badges = *inventroyBadgesContainer;
  if (!badges.isFree) return;
  badges.isFree = false;
  plat::dispatch::background(
      [weak = weak_from_this()] {
        if (auto profile = weak.lock()) profile->recountInventoryBadges();
      },
      plat::dispatch::Qos::Background);
}

// Runs on the background task and touches nothing of the profile there: the viewed sets are read back from the
// profile's texts on the main thread, where those texts are written. The inventory lists and their counts join
// this recount with the inventory's entries.
void BHProfile::recountInventoryBadges() {
  plat::dispatch::main([weak = weak_from_this()] {
    auto profile = weak.lock();
    if (!profile) return;
    auto& badges = *profile->inventroyBadgesContainer;
    auto items = profile_values::splitList(profile->_viewedItems, badges.Separator.front());
    auto characters = profile_values::splitList(profile->_viewedCharacters, badges.Separator.front());
    badges.viewedItems = std::set<std::string>(items.begin(), items.end());
    badges.viewedCharacters = std::set<std::string>(characters.begin(), characters.end());
    badgesSubject().send(true);
    badges.isFree = true;
  });
}
