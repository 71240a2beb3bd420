#include "profile/BHProfileTaskPlayer.h"

#include "profile/BHClientProfileRules.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHTasksContainer.h"

BHLevel BHProfileTaskPlayer::level() const { return BHProfile::user()->level(); }

const std::set<BHItem>& BHProfileTaskPlayer::items() const { return BHProfile::user()->items(); }

bool BHProfileTaskPlayer::isCustomizeOwned(BHCustomize customize) const {
  return BHProfile::user()->isCustomizeOwned(customize);
}

std::set<BHCustomize> BHProfileTaskPlayer::topOwnedCustomizes() const {
  return BHProfile::user()->topOwnedCustomizes();
}

BHPortalState BHProfileTaskPlayer::portalState() const { return BHProfile::user()->portalState(); }

const std::vector<std::shared_ptr<BHWeed>>& BHProfileTaskPlayer::weedPots() const {
  return BHProfile::user()->weedPots();
}

const std::vector<std::shared_ptr<BHAlienWeed>>& BHProfileTaskPlayer::alienWeedPots() const {
  return BHProfile::user()->alienWeedContainer->alienWeedPots;
}

const std::vector<std::shared_ptr<BHRack>>& BHProfileTaskPlayer::racks() const {
  return BHProfile::user()->racksContainer->racks;
}

const std::vector<BHClient>& BHProfileTaskPlayer::members(BHClientGroup group) const { return ::members(group); }

const std::map<int64_t, std::string>& BHProfileTaskPlayer::taskStates() const {
  return BHProfile::user()->tasksContainer->taskStates;
}

const std::map<int64_t, std::string>& BHProfileTaskPlayer::taskGeneratorStates() const {
  return BHProfile::user()->tasksContainer->taskGeneratorStates;
}

void BHProfileTaskPlayer::updateTaskStates(const std::map<int64_t, std::optional<std::string>>& changes) {
  BHProfile::user()->updateTaskStates(changes);
}

void BHProfileTaskPlayer::updateTaskGeneratorStates(const std::map<int64_t, std::string>& states) {
  BHProfile::user()->updateTaskGeneratorStates(states);
}

std::vector<int64_t> BHProfileTaskPlayer::currentTaskIds(BHTaskGroup group) const {
  return BHProfile::user()->currentTaskIds(group);
}

void BHProfileTaskPlayer::setCurrentTaskIds(BHTaskGroup group, std::vector<int64_t> ids) {
  BHProfile::user()->setCurrentTaskIds(group, std::move(ids));
}

const std::vector<std::shared_ptr<BHAlienWeed>>& BHProfileTaskPlayer::shownAlienWeedPots() const {
  return BHProfile::current()->alienWeedContainer->alienWeedPots;
}

const std::vector<std::shared_ptr<BHBackyardWeed>>& BHProfileTaskPlayer::shownBackyardWeedPots() const {
  return BHProfile::current()->backyardWeedPots();
}
