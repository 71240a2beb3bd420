#pragma once
// The player as the tasks see it: whether a task may be offered, whether it is outdated and what a measuring
// task measures depend on it. Whoever asks a task passes the player in; the profile answers
// (profile/BHProfileTaskPlayer.h).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "tasks/BHTaskGroup.h"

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

  // ---- the progress kept in the player's own profile ------------------------------------------------------------
  // The state texts of tasks and of generators by id.
  virtual const std::map<int64_t, std::string>& taskStates() const = 0;
  virtual const std::map<int64_t, std::string>& taskGeneratorStates() const = 0;
  // Sets each entry to its text, or removes it for none, and writes the map once.
  virtual void updateTaskStates(const std::map<int64_t, std::optional<std::string>>& changes) = 0;
  virtual void updateTaskGeneratorStates(const std::map<int64_t, std::string>& states) = 0;
  // The stored ids of a board, in order; empty when none are stored.
  virtual std::vector<int64_t> currentTaskIds(BHTaskGroup group) const = 0;
  virtual void setCurrentTaskIds(BHTaskGroup group, std::vector<int64_t> ids) = 0;

  // ---- the profile on screen (the friend's during a visit) ------------------------------------------------------
  virtual const std::vector<std::shared_ptr<BHAlienWeed>>& shownAlienWeedPots() const = 0;
  virtual const std::vector<std::shared_ptr<BHBackyardWeed>>& shownBackyardWeedPots() const = 0;
};
