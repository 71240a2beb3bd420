// Items, achievements, trophies, client respect, and the place of the player: the room and its scroll offset.
#include <algorithm>

#include "catalogue/BHShopConfig.h"
#include "platform/core/Saturating.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHShopContainer.h"
#include "progression/BHSingleLevelAchievement.h"

// ---- items -------------------------------------------------------------------------------------------------------

void BHProfile::addItem(BHItem item) {
  if (auto earned = achievement(item)) achieve(*earned);
  if (!_items.count(item)) {
    _items.insert(item);
    syncDevices();
    itemsSubject().send(true);
    setItems(_items);
    startInventoryBadgesRecount();
    auto player = user();
    plat::Value::Dict parameters = playerEventParameters(*player);
    parameters["featureName"] = std::string(rawValue(item));
    parameters["featureType"] = "client item";
    sendEffect(model_effect::Analytics{"featureUnlocked", false, std::move(parameters)});
  }
  sendEffect(model_effect::Save{});
}

void BHProfile::removeItem(BHItem item) {
  if (!_items.count(item)) return;
  _items.erase(item);
  itemsSubject().send(true);
  setItems(_items);
}

// ---- achievements and trophies -----------------------------------------------------------------------------------

void BHProfile::achieve(BHSingleLevelAchievement achievement) {
  if (!isUserShown()) return;
  const std::string id(rawValue(achievement));
  if (hasAchievement(id)) {
    sendEffect(model_effect::AchievementReport{achievement, false});
    return;
  }
  auto ids = profile_values::splitList(_achievements, ',');
  ids.push_back(id);
  sendEffect(model_effect::AchievementReport{achievement, true});
  setAchievements(profile_values::joinList(ids, ','));

  auto player = user();
  const int64_t xp = xpReward(achievement);
  int64_t extra = 0;
  const BHMusicPlaying music = musicPlaying();
  if (xp > 0 && music.vinyl) {
    extra = vinylExtraMultiple(*music.vinyl);
    player->addXpFromVinyls(xp * extra);
  }
  player->addRewardXp(xp);
  sendEffect(model_effect::AnimateValues{.xp = xp});
  if (extra > 0) sendEffect(model_effect::AnimateItems{xp, static_cast<int>(extra), " vinyl"});
  sendEffect(model_effect::Task{BHTaskEvent::Accumulate{}});
  sendEffect(model_effect::AchievementAlert{achievement, xp});
}

bool BHProfile::hasAchievement(std::string_view id) const {
  const auto ids = profile_values::splitList(_achievements, ',');
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void BHProfile::setTrophyLevel(BHTrophy trophy, int64_t level) {
  _trophys[trophy] = level;
  sendEffect(model_effect::TrophyLevelReport{fromRaw<BHTrophyType>(level).value_or(BHTrophyType::None), trophy});
  setTrophys(_trophys);
}

void BHProfile::saveTrophyProgress(BHTrophy trophy, int64_t progress) {
  _trophysProgress[trophy] = progress;
  sendEffect(model_effect::TrophyProgressReport{trophy});
  setTrophysProgress(_trophysProgress);
}

// ---- respect -----------------------------------------------------------------------------------------------------

void BHProfile::addClientRespect(int64_t change, BHClient client) {
  // Respect cannot fall during the first level.
  if (_level == BHLevel::Tutorial) change = std::max<int64_t>(change, 0);
  const int64_t old = clientRespect(client);
  const int64_t respect = std::clamp<int64_t>(plat::saturatingSum(old, change), 0, 100);
  _respect[client] = respect;
  profile_values::editByIdentifier(storage(), "kClientsRespect", &_respect, _respect, {client});
  if (isUserShown() && respect == 100 && old <= 99) sendEffect(model_effect::TrophyProgress{BHTrophy::Respected, 1});
}

// ---- scroll position and new customizations ----------------------------------------------------------------------

void BHProfile::saveScrollPosition(BHRoom room, double offset) {
  if (!isUserShown()) return;
  _scrollPosition[room] = offset;
  setScrollPosition(_scrollPosition);
}

void BHProfile::markNewCustomizes() {
  using C = BHCustomize;
  auto player = user();
  for (const auto& [section, items] : BHShopConfig::sectionLists()) {
    for (const auto& item : items) {
      if (!item) continue;
      const auto customize = fromRaw<BHCustomize>(item->key);
      if (!customize) continue;
      const C cur = player->currentCustomize(type(*customize));
      const bool ballIsCurrent = cur != C::None && type(cur) == BHCustomizeCType::ball;
      if (*customize == C::rastaDunk && ballIsCurrent && cur != C::proStoner && cur != C::ball420) continue;
      if (*customize == C::proStoner && ballIsCurrent && cur != C::rastaDunk) continue;
      if (*customize == cur) continue;
      if (item->bestScore <= 0 || item->bestScore > _bestScore) continue;
      player->addNewShopItems(item->iapId);
    }
  }
}
