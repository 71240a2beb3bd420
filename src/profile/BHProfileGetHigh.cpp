// The get-high objects of the rooms, and the amounts that grow with the player's level and high.
#include <cmath>
#include <string>

#include "common/Helpers.h"
#include "platform/core/Clock.h"
#include "platform/core/Strings.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"

using High = BHProfile::BHHighContainer;

void BHProfile::getHigh(int64_t xp, plat::Date High::*date, std::string_view key, std::string_view friendAction) {
  sendEffect(model_effect::Haptic{"tap_pattern"});
  const BHMusicPlaying music = musicPlaying();
  const bool recordOn = music.vinyl.has_value();
  const int64_t factor = recordOn ? vinylExtraMultiple(*music.vinyl) : 0;
  if (recordOn) addXpFromVinyls(factor * xp);
  auto player = user();
  player->addXp(xp);
  addCash(0);
  addWeed(0);
  addAlienWeed(0);
  addCoins(0);
  player->addHigh(0);
  writeValueKeys();
  profileSubject().send(shared_from_this());
  sendEffect(model_effect::AnimateValues{.xp = xp});
  if (factor > 0 && isUserShown()) sendEffect(model_effect::AnimateItems{xp, static_cast<int>(factor), " vinyl"});
  sendEffect(model_effect::Task{BHTaskEvent::Accumulate{}});
  stampHighObject(date, key, friendAction);
}

void BHProfile::stampHighObject(plat::Date High::*date, std::string_view key, std::string_view friendAction) {
  const plat::Date now = plat::now();
  (*highContainer).*date = now;
  storage().setDouble(now.sinceEpoch, key);
  itemsSubject().send(true);
  profileSubject().send(shared_from_this());
  startHighTimers();
  if (!isUserShown()) {
    sendEffect(model_effect::FriendAction{
        {{"collect_high", std::string(friendAction)}, {"game_id", current()->gameId()}}, "collectHighAction"});
  }
}

void BHProfile::getHighFromYbox() { getHigh(5, &High::yboxGetHighDate, "kYboxGetHighDate", "ybox"); }
void BHProfile::getHighFromFridge() { getHigh(7, &High::fridgeGetHighDate, "kFridgeGetHighDate", "fridge"); }
void BHProfile::getHighFromFan() { getHigh(7, &High::fanHighDate, "fanGetHighDate", "fan"); }
void BHProfile::getHighFromBall() { getHigh(10, &High::ballGetHighDate, "kBallGetHighDate", "ball"); }
void BHProfile::getHighFromDiscoBall() { getHigh(12, &High::discoBallHighDate, "discoBallGetHighDate", "discoball"); }
void BHProfile::getHighFromTiki() { getHigh(15, &High::tikiGetHighDate, "tikiHighDate", "tiki"); }
void BHProfile::getHighFromBbqGrill() { getHigh(20, &High::bbqGrillHighDate, "bbqGrillHighDate", "bbq_grill"); }
void BHProfile::getHighFromChameleon() {
  getHigh(20, &High::chameleonGetHighDate, "kChameleonGetHighDate", "chameleon");
}

// Half the high value of the ball in play.
void BHProfile::getHighFromBasketballGame() {
  int64_t xp = 5;
  switch (current()->currentCustomize(BHCustomizeCType::ball)) {
    case BHCustomize::rastaDunk: xp = 10; break;
    case BHCustomize::proStoner: xp = 15; break;
    case BHCustomize::ball420:
    case BHCustomize::ballBronze:
    case BHCustomize::ballSilver:
    case BHCustomize::ballGold: xp = 21; break;
    default: break;
  }
  getHigh(xp, &High::basketballGameGetHighDate, "kBasketballGameGetHighDate", "basketball_game");
}

void BHProfile::getHighFromHashienda() {
  stampHighObject(&High::hashiendaGetHighDate, "kHashiendaGetHighDate", "hashienda");
}

int64_t BHProfile::boostedAmount(int64_t base) const {
  const float byLevel = static_cast<float>(base) * (1.0f + static_cast<float>(rawValue(_level)) / 109.0f);
  const float byHigh = byLevel * (1.0f + static_cast<float>(_high) / 100.0f);
  return static_cast<int64_t>(std::trunc(byHigh));
}

std::string BHProfile::highOnClientItemText(int64_t amount) {
  return fillingPlaceholders(plat::Localizer::shared().text("vip_high_on_client_item_format"),
                             {plat::Value(amount / 2)});
}

std::string BHProfile::vipHighOnClientItemText(int64_t) { return {}; }
