// Currencies, experience and levels: the mutators through which the game's economy flows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "catalogue/BHConfig.h"
#include "catalogue/BHShopConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Saturating.h"
#include "platform/services/Attribution.h"
#include "platform/services/System.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using plat::saturatingSum;

// A loss takes the free amount first and the rest from the saved amount; neither falls below 0.
void change(int64_t& free, int64_t& saved, int64_t amount) {
  free = saturatingSum(free, amount);
  if (free < 0) {
    saved = std::max<int64_t>(saturatingSum(saved, free), 0);
    free = 0;
  }
}

// Money put in the safe on a visited friend's farm is the friend's: the backend hears of it.
void tellFriendOfSafe(const char* kind) {
  if (BHProfile::isUserShown()) return;
  sendEffect(
      model_effect::FriendAction{{{"safe_action", kind}, {"game_id", BHProfile::current()->gameId()}}, "safeAction"});
}

void sendHighChanged(int64_t high, int64_t old) {
  if (high != old) sendTutorialEvent(BHTutorialEvent::highChanged(high, old));
}

}  // namespace

int BHSaleContext::column() const {
  if (hazeCrew) return 2;
  if (philly) return 3;
  if (brickbeat) return 4;
  if (alien) return 1;
  return 0;
}

// ---- tables ------------------------------------------------------------------------------------------------------

std::optional<int64_t> BHProfile::levelXpRequirement(BHLevel level) {
  using L = BHLevel;
  static const std::map<BHLevel, int64_t> requirements{
      {L::Tutorial, 33},        {L::Shop, 100},
      {L::High, 150},           {L::Strains, 200},
      {L::Vinyl, 400},          {L::Locker, 450},
      {L::Share, 500},          {L::Superpower, 605},
      {L::Gangbangers, 660},    {L::Fertilizers, 715},
      {L::Bong, 770},           {L::Cop, 825},
      {L::Cutters, 990},        {L::Productivity, 935},
      {L::Lamp, 990},           {L::Android, 1'950},
      {L::Bush, 1'610},         {L::Vape, 1'375},
      {L::Friends, 1'650},      {L::Smoothie, 1'925},
      {L::Dae, 2'200},          {L::Translator, 1'045},
      {L::Pizza, 1'100},        {L::Deweeder, 1'820},
      {L::Sprinkler, 2'500},    {L::openRV, 2'000},
      {L::grinder, 3'000},      {L::bbq, 2'400},
      {L::press, 3'400},        {L::oven, 4'000},
      {L::fan, 1'800},          {L::waxMaker, 2'800},
      {L::rvGraffiti, 2'200},   {L::distillery, 2'750},
      {L::statue, 2'000},       {L::chocoMaker, 3'800},
      {L::ufoPad, 4'000},       {L::weedMachine, 2'400},
      {L::spa, 3'000},          {L::crystallizer, 3'750},
      {L::spaceship, 3'750},    {L::jellofreezer, 4'500},
      {L::aliengrinder, 3'750}, {L::discoball, 4'500},
      {L::crusher, 4'500},      {L::hypervapeEngine, 6'000},
      {L::vacuumizer, 4'500},   {L::shaker, 4'500},
      {L::jukebox, 6'000},      {L::basketballGame, 6'000},
      {L::hoodoo, 6'900},       {L::chameleon, 5'750},
      {L::basement, 5'250},     {L::mesh, 5'000},
      {L::hashpress, 5'400},    {L::hashienda, 6'210},
      {L::icemaker, 6'900},     {L::washer, 5'625},
      {L::buckets, 7'360},      {L::skatersGame, 8'280},
      {L::Hero, 9'000},         {L::Legend, 11'400},
      {L::Star, 14'400},        {L::Epic, 15'600},
      {L::Eternal, 42'000},     {L::Heaven, 90'000},
      {L::Galactic, 135'000},   {L::Cyber, 150'000},
      {L::Metaverse, 187'500},
  };
  auto it = requirements.find(level);
  if (it == requirements.end()) return std::nullopt;
  return it->second;
}

BHLevel BHProfile::nextLevel(BHLevel level) {
  if (level == BHLevel::Fractal) return level;
  if (level == BHLevel::skatersGame) return BHLevel::Hero;
  return fromRaw<BHLevel>(rawValue(level) + 1).value_or(level);
}

int64_t BHProfile::vinylExtraMultiple(BHVinyl vinyl) {
  using V = BHVinyl;
  switch (vinyl) {
    case V::None:
    case V::BH1Pack:
    case V::AllNight:
    case V::TopOff: return 0;
    case V::EaseMyMind:
    case V::SmokeAnotherDiscorave:
    case V::Relax:
    case V::EsmTheme: return 2;
    case V::SmokeAnotherDarkside:
    case V::Liquified:
    case V::WhatIf: return 3;
    default: return 1;
  }
}

// ---- single mutators ---------------------------------------------------------------------------------------------

// Only the player's own totals go to the leaderboards: a visited friend's holdings are never reported as the player's.
void BHProfile::reportLeaderboard(BHLeaderboard leaderboard, int64_t score) const {
  if (this != user().get()) return;
  sendEffect(model_effect::Score{leaderboard, score});
}

void BHProfile::addWeed(int64_t amount) {
  change(_freeWeed, _savedWeed, amount);
  reportLeaderboard(BHLeaderboard::Weed, totalWeed());
}

void BHProfile::addCash(int64_t amount) {
  change(_freeCash, _savedCash, amount);
  if (amount > 0 && isUserShown() && this == user().get()) {
    sendEffect(model_effect::TrophyProgress{BHTrophy::MoneyMaker, amount});
  }
  reportLeaderboard(BHLeaderboard::Cash, totalCash());
}

void BHProfile::addAlienWeed(int64_t amount) {
  change(_freeAlienWeed, _savedAlienWeed, amount);
  reportLeaderboard(BHLeaderboard::Shroom, totalAlienWeed());
}

void BHProfile::addCoins(int64_t amount) {
  setCoins(std::max<int64_t>(saturatingSum(_coins, amount), 0));
  profileSubject().send(shared_from_this());
  reportLeaderboard(BHLeaderboard::Coins, _coins);
}

void BHProfile::addHigh(int64_t amount) {
  if (amount < 0 && isSuperPowerModeOn) return;
  const int64_t old = _high;
  _high = std::clamp<int64_t>(saturatingSum(old, amount), 0, 100);
  sendHighChanged(_high, old);
  if (amount > 0) return;
  // The placed rasta cap lasts until 100 high have been spent.
  int64_t spent = saturatingSum(_useHighFromLastFullCap, -amount);
  if (spent > 100) {
    spent = 0;
    highContainer->highItemsWithPurchaseDate.erase(BHHighItem::RastaCap);
    saveHighItems();
  }
  if (spent != _useHighFromLastFullCap) setUseHighFromLastFullCap(spent);
}

void BHProfile::addXp(int64_t amount) {
  _xp = std::max<int64_t>(saturatingSum(_xp, amount), 0);
  if (_level == BHLevel::Fractal || levelUpInProgress_) return;
  const auto requirement = levelXpRequirement(_level);
  if (!requirement || _xp < *requirement) return;

  sendTutorialEvent(BHTutorialEvent::Kind::NewLevel);
  const BHLevel previous = _level;
  if (previous != BHLevel::Tutorial) {
    const int64_t old = _high;
    _high = std::clamp<int64_t>(old + 25, 0, 100);
    sendHighChanged(_high, old);
  }
  _xp -= *requirement;
  _level = nextLevel(previous);
  startInventoryBadgesRecount();

  auto player = user();
  levelUpInProgress_ = true;
  player->grantLevelRewards(_level);
  levelUpInProgress_ = false;
  player->markNewShopItems(_level);
  startInventoryBadgesRecount();

  // "userLevel" is the level just left: the new level's number minus one names no level after skatersGame.
  sendEffect(model_effect::Analytics{"levelUp",
                                     true,
                                     {{"userXP", player->_xp},
                                      {"userScore", player->totalCash()},
                                      {"clientVersion", BHConfig::buildNumber()},
                                      {"levelUpName", "Level " + std::to_string(rawValue(_level))},
                                      {"userLevel", int64_t{rawValue(previous)}},
                                      {"thumbUserDaysInGame", daysInGame(player->_firstSessionDate)},
                                      {"afAttrMediaSource", player->_referralSource},
                                      {"afAttrCampaign", player->_referralCampaign}}});
  plat::AttributionService::shared().logEvent("levelUp");
  if (_level == BHLevel::Gangbangers || _level == BHLevel::Android || _level == BHLevel::Dae) {
    plat::ReviewPrompt::request();
  }
  newLevelSubject().send({_level});
}

void BHProfile::grantLevelRewards(BHLevel level) {
  const auto rewards = ::rewards(level);
  if (!rewards) return;
  if (rewards->items) {
    for (const auto& [key, count] : *rewards->items) {
      addStock(key, count);
      if (key == "ingredient_weed") addValues({.weed = count, .silent = true});
      if (key == "ingredient_alienweed") addValues({.alienWeed = count, .silent = true});
    }
  }
  if (rewards->vinyls) {
    for (const auto& [vinyl, count] : *rewards->vinyls) addStock(std::string(rawValue(vinyl)), count);
  }
  if (rewards->edibles) {
    for (const auto& [edible, count] : *rewards->edibles) addEdible(edible, count);
  }
}

// The shop items of the new level get their new-item mark, unless they are customizations the player has already
// passed: a category's cheaper steps are not offered once a better one is installed.
void BHProfile::markNewShopItems(BHLevel level) {
  using C = BHCustomize;
  for (const auto& [section, items] : BHShopConfig::sectionLists()) {
    for (const auto& item : items) {
      if (!item) continue;
      if (auto customize = fromRaw<BHCustomize>(item->key)) {
        const C cur = currentCustomize(type(*customize));
        const bool hasCurrent = cur != C::None;
        bool skipped = false;
        switch (*customize) {
          case C::Sofa:
          case C::FTSWall:
          case C::spacebarEgiptWall: skipped = hasCurrent; break;
          case C::Couch: skipped = hasCurrent && cur != C::Sofa; break;
          case C::RastaWall: skipped = hasCurrent && cur != C::FTSWall; break;
          case C::HighTechWall: skipped = hasCurrent && cur != C::RastaWall; break;
          case C::spacebarHighTechWall: skipped = hasCurrent && cur != C::spacebarEgiptWall; break;
          case C::proStoner: skipped = hasCurrent && cur != C::ball420; break;
          // As the best-score marking has it: after either of the two cheaper balls.
          case C::rastaDunk: skipped = hasCurrent && cur != C::proStoner && cur != C::ball420; break;
          default: break;
        }
        if (skipped || *customize == cur) continue;
      }
      if (item->level != rawValue(level)) continue;
      addNewShopItems(item->iapId);
    }
  }
}

// ---- the combined update -----------------------------------------------------------------------------------------

void BHProfile::writeValueKeys() {
  store(&BHProfile::_savedCash);
  store(&BHProfile::_freeCash);
  store(&BHProfile::_savedWeed);
  store(&BHProfile::_freeWeed);
  store(&BHProfile::_savedAlienWeed);
  store(&BHProfile::_freeAlienWeed);
  auto player = user();
  player->store(&BHProfile::_xp);
  player->store(&BHProfile::_high);
  player->store(&BHProfile::_level);
}

void BHProfile::addRewardXp(int64_t xp) {
  addXp(xp);
  addCash(0);
  addWeed(0);
  addAlienWeed(0);
  addCoins(0);
  addHigh(0);
  writeValueKeys();
  profileSubject().send(shared_from_this());
}

void BHProfile::addValues(const BHAddedValues& values) {
  auto player = user();
  // The rasta bonus of the placed high items is always in force: a gain never costs high.
  const int64_t high = std::max<int64_t>(values.high, 0);

  const BHMusicPlaying music = musicPlaying();
  int64_t extra = 0;
  if (music.vinyl && !values.ignoreVinyl && values.xp >= 1) {
    const BHVinyl vinyl = *music.vinyl;
    std::optional<int> multiplier;
    for (BHVinylAction action : values.vinylActions.value_or(std::vector<BHVinylAction>{})) {
      multiplier = vinylXpMultiplier(vinyl, action, values.saleContext.column());
      if (multiplier) break;
    }
    if (multiplier) {
      extra = *multiplier - 1;
    } else if (vinyl == BHVinyl::TopOff) {
      extra = values.saleContext.alien ? 5 : 0;
    } else {
      extra = vinylExtraMultiple(vinyl);
    }
    addXpFromVinyls(plat::saturatingProduct(values.xp, extra));
  }

  int64_t gain = plat::saturatingProduct(values.xp, values.xpMultiplier);
  if (music.jukeboxPlayer && music.jukeboxPlayer->isPlaying() && (values.jukeboxMultiplier > 0 || values.xp <= 0)) {
    gain = plat::saturatingProduct(gain, values.jukeboxMultiplier);
  }
  player->addXp(gain);

  addCash(values.cash);
  addWeed(values.weed);
  addAlienWeed(values.alienWeed);
  addCoins(values.coins);
  player->addHigh(high);

  writeValueKeys();
  profileSubject().send(shared_from_this());

  if (!values.silent) {
    // A visited friend's cash, weed and coins are not the player's gain.
    const bool own = isUserShown();
    sendEffect(model_effect::AnimateValues{values.xp, own ? values.cash : 0, own ? values.weed : 0,
                                           own ? values.alienWeed : 0, high, own ? values.coins : 0});
    if (own && values.jukeboxMultiplier - 1 >= 1) {
      sendEffect(model_effect::AnimateItems{values.xp, static_cast<int>(values.jukeboxMultiplier - 1), ""});
    } else if (own && extra >= 1) {
      sendEffect(model_effect::AnimateItems{values.xp, static_cast<int>(extra), " vinyl"});
    }
  }

  sendEffect(
      model_effect::Task{BHTaskEvent::Accumulate{values.cash > 0 ? totalCash() : 0, values.weed > 0 ? totalWeed() : 0,
                                                 values.alienWeed > 0 ? totalAlienWeed() : 0}});
}

void BHProfile::addXpFromVinyls(int64_t amount) {
  auto player = user();
  if (!player->_items.count(BHItem::Speakers)) return;
  int64_t capacity = 256;
  const BHCustomize speakers = player->currentCustomize(BHCustomizeCType::speakers);
  if (speakers != BHCustomize::None) {
    if (auto value = bonusValue(speakers)) capacity = *value;
  }
  const int64_t counter = std::max(_xpFromVinyls, std::min(saturatingSum(_xpFromVinyls, amount), capacity));
  _xpFromVinyls = counter;
  if (counter >= capacity) showSpeakersMaxXpTip();
  setXpFromVinyls(counter);
  vinylXpSubject().send(true);
}

// ---- the safe, shares and playing positions ----------------------------------------------------------------------

void BHProfile::safeFreeWeed() {
  setSavedWeed(std::max<int64_t>(saturatingSum(_savedWeed, _freeWeed), 0));
  setFreeWeed(0);
  profileSubject().send(shared_from_this());
  tellFriendOfSafe("weed");
}

void BHProfile::safeFreeCash() {
  setSavedCash(std::max<int64_t>(saturatingSum(_savedCash, _freeCash), 0));
  setFreeCash(0);
  profileSubject().send(shared_from_this());
  tellFriendOfSafe("cash");
}

void BHProfile::safeFreeAlienWeed() {
  setSavedAlienWeed(std::max<int64_t>(saturatingSum(_savedAlienWeed, _freeAlienWeed), 0));
  setFreeAlienWeed(0);
  profileSubject().send(shared_from_this());
}

void BHProfile::recordShare(const std::string& channel, int64_t BHProfile::*counter) {
  plat::Value::Dict parameters = playerEventParameters(*this);
  parameters["socialChannel"] = channel;
  parameters["thumbUserDaysInGame"] = daysInGame(_firstSessionDate);
  parameters["clientVersion"] = BHConfig::buildNumber();
  sendEffect(model_effect::Analytics{"socialReward", true, std::move(parameters)});
  assign(counter, std::max<int64_t>(saturatingSum(this->*counter, 1), 0));
}

void BHProfile::recordPayForShare(const std::string& channel) { recordShare(channel, &BHProfile::_payForShare); }
void BHProfile::recordHighForShare(const std::string& channel) { recordShare(channel, &BHProfile::_highForShare); }
void BHProfile::recordCoinsForShare(const std::string& channel) { recordShare(channel, &BHProfile::_coinsForShare); }

// While the player plays, its position (-1 without a track on it) is kept in `saved` and stored; otherwise the
// kept position answers, -1 when there is none.
double BHProfile::playingPosition(const plat::AudioPlayer* player, bool holdsTrack, std::optional<double>& saved,
                                  void (BHProfile::*save)()) {
  if (!player || !player->isPlaying()) return saved.value_or(-1);
  saved = holdsTrack ? player->currentTime() : -1;
  (this->*save)();
  return *saved;
}

double BHProfile::vinylProgress() {
  const BHMusicPlaying music = musicPlaying();
  return playingPosition(music.vinylPlayer, music.vinyl.has_value(), savedVinylTime, &BHProfile::saveVinylTime);
}

double BHProfile::jukeboxProgress() {
  const BHMusicPlaying music = musicPlaying();
  return playingPosition(music.jukeboxPlayer, music.jukeboxHoldsTrack, jukeboxTime, &BHProfile::saveJukeboxTime);
}
