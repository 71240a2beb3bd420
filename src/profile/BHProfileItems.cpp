// Items, achievements, trophies, client respect, and the place of the player: the room and its scroll offset.
#include <algorithm>

#include "app/BHAppDelegate.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHShopConfig.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Strings.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/PlayerEventParameters.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"
#include "ui/BHAddValuesAnimator.h"
#include "ui/BHAlertView.h"

namespace {

// The items whose gain opens one of the single-level achievements.
std::optional<BHSingleLevelAchievement> achievementOfItem(BHItem item) {
  using A = BHSingleLevelAchievement;
  switch (item) {
    case BHItem::Key: return A::OpenLockerRoom;
    case BHItem::Cutters: return A::OpenBackyard;
    case BHItem::BasementLevelLock: return A::OpenHashienda;
    case BHItem::Rv: return A::OpenRV;
    case BHItem::Spaceship: return A::OpenSpaceBar;
    case BHItem::SkatersGame: return A::OpenSkatersGame;
    case BHItem::BasketballGame: return A::OpenBasketballGame;
    default: return std::nullopt;
  }
}

}  // namespace

// ---- items -------------------------------------------------------------------------------------------------------

void BHProfile::addItem(BHItem item) {
  if (auto achievement = achievementOfItem(item)) achieve(*achievement);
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
    BHDDNAEventSender::shared().recordEvent("featureUnlocked", false, std::move(parameters));
  }
  BHSaveLoadManager::shared().save();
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
  auto& gameCenter = BHGameCenter::shared();
  const std::string id(rawValue(achievement));
  auto ids = profile_values::splitList(_achievements, ',');
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
    gameCenter.reportAchievement(achievement, false);
    return;
  }
  ids.push_back(id);
  gameCenter.reportAchievement(achievement, true);
  setAchievements(profile_values::joinList(ids, ','));

  auto player = user();
  const int64_t xp = xpReward(achievement);
  int64_t extra = 0;
  const auto& vinylPlayer = BHSoundManager::shared().vinylPlayer;
  if (xp > 0 && vinylPlayer && vinylPlayer->vinyl) {
    extra = vinylExtraMultiple(*vinylPlayer->vinyl);
    player->addXpFromVinyls(xp * extra);
  }
  player->addXp(xp);
  player->addCash(0);
  player->addWeed(0);
  player->addAlienWeed(0);
  player->addCoins(0);
  player->addHigh(0);
  player->writeValueKeys();
  profileSubject().send(player);
  BHAddValuesAnimator::animateValues(xp, 0, 0, 0, 0, 0);
  if (extra > 0) BHAddValuesAnimator::animateItems(xp, static_cast<int>(extra), " vinyl");
  BHTasksManager::shared().handleEvent(BHTaskEvent::Accumulate{});

  auto window = BHAppDelegate::shared().window;
  if (!window) return;
  const auto& texts = plat::Localizer::shared();
  auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
      .title = texts.text("badge_achieved_title"),
      .images = std::vector<plat::ImagePtr>{plat::Image::named("shop_" + stickerName(achievement))},
      .message = texts.text("badge_achieved_desription") + "\n" + title(achievement) + ".\nYou get +" +
                 std::to_string(xp) + " xp!",
      .buttonTitle = texts.text("ok_button"),
      .frame = window->bounds()});
  alert->show();
}

void BHProfile::setTrophyLevel(BHTrophy trophy, int64_t level) {
  _trophys[trophy] = level;
  BHGameCenter::shared().reportTrophyLevel(fromRaw<BHTrophyType>(level).value_or(BHTrophyType::None), trophy);
  setTrophys(_trophys);
}

void BHProfile::saveTrophyProgress(BHTrophy trophy, int64_t progress) {
  _trophysProgress[trophy] = progress;
  BHGameCenter::shared().reportTrophyProgress(trophy);
  setTrophysProgress(_trophysProgress);
}

// ---- respect -----------------------------------------------------------------------------------------------------

void BHProfile::addClientRespect(int64_t change, BHClient client) {
  // Respect cannot fall during the first level.
  if (_level == BHLevel::Tutorial) change = std::max<int64_t>(change, 0);
  const int64_t old = clientRespect(client);
  const int64_t respect = std::clamp<int64_t>(old + change, 0, 100);
  _respect[client] = respect;
  setRespect(_respect);
  if (isUserShown() && respect == 100 && old <= 99) BHTrophyManager::shared().addProgress(BHTrophy::Respected, 1);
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
      player->shopContainer->newShopItems.insert(item->iapId);
      profileSubject().send(player);
      player->saveNewShopItems();
    }
  }
}
