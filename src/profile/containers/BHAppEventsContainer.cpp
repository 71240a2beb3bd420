#include "profile/containers/BHAppEventsContainer.h"

#include "catalogue/BHAvatarType.h"
#include "catalogue/BHPlantEnums.h"
#include "liveops/BHAdsParameters.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "profile/BHModelEffects.h"
#include "profile/BHUserProfileStorage.h"
#include "profile/PlayerEventParameters.h"

namespace {

// A device flag in the standard store: the player has tapped the dashboard's event button.
constexpr std::string_view kEventTappedKey = "event_was_tapped";

constexpr int64_t kPrizeCounts[] = {3, 5, 10};  // bronze, silver, golden

// The strain named in a prize's description.
std::string strainName(const std::string& stockKey) {
  if (auto weed = fromRaw<BHWeedType>(stockKey)) {
    switch (*weed) {
      case BHWeedType::AK47: return "AK47";
      case BHWeedType::Amnesia: return "Amnesia";
      case BHWeedType::VipMidasTouch: return "Midas Touch";
      default: return "Weed Seeds";
    }
  }
  if (fromRaw<BHBasementWeedType>(stockKey) == BHBasementWeedType::HashSkunk) return "Hash Skunk";
  if (auto alien = fromRaw<BHAlienWeedType>(stockKey)) {
    if (*alien == BHAlienWeedType::VipAlien) return "Cosmic 2400";
    if (*alien == BHAlienWeedType::AlienSkunk) return "Alien Skunk";
  }
  return stockKey;
}

}  // namespace

void BHProfile::setCurrentEvent(const std::string& name) {
  if (name != _currentEventName) resetEvent(name);
  if (auto type = fromRaw<BHAppEventType>(name)) {
    appEventsContainer->currentEventType = type;
    setCurrentEventName(name);
  } else {
    resetEvent(name);
  }
}

void BHProfile::setEventEndDate(const std::optional<std::string>& text) {
  if (!text) {
    resetEvent("");
    return;
  }
  auto& events = *appEventsContainer;
  events.eventEndDate = plat::DateFormatter("MM/dd/yyyy").parse(*text);
  if (events.eventEndDate && !(plat::now() < *events.eventEndDate)) resetEvent("");
}

void BHProfile::applyLiveEvent(const BHAdsParameters& live) {
  setCurrentEvent(live.currentEventName.value_or(""));
  setEventEndDate(live.eventEndDateString);
  appEventsContainer->isEventResponseCached = live.isEventResponseCached;
  appEventSubject().send(true);
}

void BHProfile::resetEvent(const std::string& name) {
  auto& events = *appEventsContainer;
  events.currentEventType.reset();
  events.eventEndDate.reset();
  events.reachedData.reset();
  setCurrentEventName(name);
  setCurrentEventResult(0);
  setBronzePriseAchieved(false);
  setSilverPriseAchieved(false);
  setGoldPriseAchieved(false);
  // The player's profile is the one over the defaults store; asking for user() here could build it anew while
  // its own construction applies the running event.
  if (dynamic_cast<const BHUserProfileStorage*>(&storage())) plat::Defaults::standard().set(kEventTappedKey, false);
}

std::optional<BHEventGoalReachedData> BHProfile::setEventResult(int64_t score) {
  auto& events = *appEventsContainer;
  if (!events.currentEventType) return std::nullopt;
  const BHAppEventType type = *events.currentEventType;
  if (score <= _currentEventResult || score < goal(BHEventMedal::bronze, type)) return std::nullopt;
  setCurrentEventResult(score);

  struct MedalStep {
    BHEventMedal medal;
    bool (BHProfile::*won)() const;
    void (BHProfile::*setWon)(bool);
  };
  const MedalStep steps[] = {
      {BHEventMedal::bronze, &BHProfile::bronzePriseAchieved, &BHProfile::setBronzePriseAchieved},
      {BHEventMedal::silver, &BHProfile::silverPriseAchieved, &BHProfile::setSilverPriseAchieved},
      {BHEventMedal::golden, &BHProfile::goldPriseAchieved, &BHProfile::setGoldPriseAchieved},
  };
  std::optional<BHEventGoalReachedData> reached;
  for (const auto& step : steps) {
    if (score < goal(step.medal, type) || (this->*step.won)()) continue;
    (this->*step.setWon)(true);
    if (auto data = awardEventPrize(step.medal)) reached = data;
  }
  sendEffect(model_effect::Save{});
  events.reachedData = reached;
  return reached;
}

std::optional<BHEventGoalReachedData> BHProfile::awardEventPrize(BHEventMedal medal) {
  const auto type = appEventsContainer->currentEventType;
  if (!type) return std::nullopt;
  auto customize = prizeCustomizeIndex(*type, medal);
  if (!customize) return std::nullopt;
  auto stockKey = prizeStockKey(*type, medal);
  if (!stockKey) return std::nullopt;

  reportEventPrize(medal);
  auto player = user();
  const int64_t count = kPrizeCounts[static_cast<size_t>(medal)];
  player->addStock(*stockKey, count);
  player->addNewCustomize(*customize);
  if (auto avatar = medalAvatar(*customize)) player->setAvatar(std::string(rawValue(*avatar)));
  return BHEventGoalReachedData{goalIconName(medal, *type), "You won: " + std::string(medalTitle(*customize)) +
                                                                " and " + std::to_string(count) + " " +
                                                                strainName(*stockKey)};
}

void BHProfile::reportEventPrize(BHEventMedal medal) {
  auto player = user();
  const auto type = appEventsContainer->currentEventType;
  plat::Value::Dict parameters = playerEventParameters(*player);
  parameters["appEventName"] = type ? std::string(rawValue(*type)) : std::string();
  parameters["appEventPrize"] = rawValue(medal);
  sendEffect(model_effect::Analytics{"eventPrizeAwarded", false, std::move(parameters)});
}

std::optional<std::string> BHProfile::eventTimeLeftText() const {
  const auto& end = appEventsContainer->eventEndDate;
  const plat::Date now = plat::now();
  if (!end || !(now < *end)) return std::nullopt;
  const auto calendar = plat::Calendar::current();
  const int days = calendar.difference(now, *end, {plat::Unit::Day}).day.value_or(0);
  const int hours = calendar.difference(now, *end, {plat::Unit::Hour}).hour.value_or(0);
  const int minutes = calendar.difference(now, *end, {plat::Unit::Minute}).minute.value_or(0);
  if (days >= 1) return std::to_string(days) + "d. " + std::to_string(hours % 24) + "h.";
  if (hours >= 1) return std::to_string(hours) + "h. " + std::to_string(minutes % 60) + "m.";
  return std::to_string(minutes) + " min.";
}

bool BHProfile::shouldHighlightEvent() const {
  auto player = user();
  return player.get() == this && !plat::Defaults::standard().getBool(kEventTappedKey) && isUserShown() &&
         rawValue(player->level()) >= 2 && appEventsContainer->currentEventType.has_value();
}
