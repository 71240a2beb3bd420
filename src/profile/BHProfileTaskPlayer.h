#pragma once
// The player of the tasks as the profiles hold it: the player's own profile (BHProfile::user()) and, for the
// garden on screen, the shown one (BHProfile::current()). Each answer reads the profile of that moment, so one
// object serves through profile changes and friend visits.
#include "tasks/BHTaskPlayer.h"

class BHProfileTaskPlayer final : public BHTaskPlayer {
 public:
  BHLevel level() const override;
  const std::set<BHItem>& items() const override;
  bool isCustomizeOwned(BHCustomize customize) const override;
  std::set<BHCustomize> topOwnedCustomizes() const override;
  BHPortalState portalState() const override;
  const std::vector<std::shared_ptr<BHWeed>>& weedPots() const override;
  const std::vector<std::shared_ptr<BHAlienWeed>>& alienWeedPots() const override;
  const std::vector<std::shared_ptr<BHRack>>& racks() const override;
  const std::vector<BHClient>& members(BHClientGroup group) const override;
  const std::map<int64_t, std::string>& taskStates() const override;
  const std::map<int64_t, std::string>& taskGeneratorStates() const override;
  void updateTaskStates(const std::map<int64_t, std::optional<std::string>>& changes) override;
  void updateTaskGeneratorStates(const std::map<int64_t, std::string>& states) override;
  std::vector<int64_t> currentTaskIds(BHTaskGroup group) const override;
  void setCurrentTaskIds(BHTaskGroup group, std::vector<int64_t> ids) override;
  const std::vector<std::shared_ptr<BHAlienWeed>>& shownAlienWeedPots() const override;
  const std::vector<std::shared_ptr<BHBackyardWeed>>& shownBackyardWeedPots() const override;
};
