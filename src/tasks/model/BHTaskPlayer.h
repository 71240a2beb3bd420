#pragma once
// The player as the tasks see it: whether a task may be offered, whether it is outdated and what a measuring
// task measures depend on it. Whoever asks a task passes the player in; the profile answers
// (profile/BHProfileTaskPlayer.h).
#include <memory>
#include <set>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"

class BHAlienWeed;
class BHBackyardWeed;
class BHRack;
class BHWeed;

class BHTaskPlayer {
 public:
  virtual ~BHTaskPlayer() = default;

  // ---- the player's own profile, also while a friend's farm is shown -------------------------------------------
  virtual BHLevel level() const = 0;
  virtual const std::set<BHItem>& items() const = 0;
  bool owns(BHItem item) const { return items().contains(item); }
  virtual bool isCustomizeOwned(BHCustomize customize) const = 0;
  // The best owned customization of each line.
  virtual std::set<BHCustomize> topOwnedCustomizes() const = 0;
  virtual BHPortalState portalState() const = 0;
  virtual const std::vector<std::shared_ptr<BHWeed>>& weedPots() const = 0;
  virtual const std::vector<std::shared_ptr<BHAlienWeed>>& alienWeedPots() const = 0;
  virtual const std::vector<std::shared_ptr<BHRack>>& racks() const = 0;
  // The group's clients, as the game formed the groups with the player's room.
  virtual const std::vector<BHClient>& members(BHClientGroup group) const = 0;

  // ---- the profile on screen (the friend's during a visit) ------------------------------------------------------
  virtual const std::vector<std::shared_ptr<BHAlienWeed>>& shownAlienWeedPots() const = 0;
  virtual const std::vector<std::shared_ptr<BHBackyardWeed>>& shownBackyardWeedPots() const = 0;
};
