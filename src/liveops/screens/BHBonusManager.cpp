#include "liveops/BHBonusManager.h"

#include <algorithm>
#include <utility>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "common/Helpers.h"
#include "common/Shared.h"
#include "liveops/BHAdsManager.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "platform/view/ImageView.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

namespace {

std::string bonusLocalized(std::string_view key) { return plat::Localizer::shared().text(key); }
std::string configText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

// One of the two energy texts, with equal chance.
std::string energyContentKey() {
  return plat::Random::shared().below(2) == 0 ? "notify_high_refill_content2" : "notify_high_refill_content1";
}

// The pop-up's text of an energy content key, with the high a refill reaches.
std::string energyPopupText(const std::string& contentKey) {
  return fillingPlaceholders(bonusLocalized(contentKey + "_popup"), {plat::Value(BHBonusManager::kRefilledHigh)});
}

void showEnergyAlert(const std::string& message) {
  showWindowAlert({.title = bonusLocalized("notify_high_refill_popup_title"),
                   .images = std::vector<plat::ImagePtr>{nullptr},
                   .message = message});
}

}  // namespace

// ---- remembered notifications --------------------------------------------------------------------------------

BHBonusManager::NotificationData BHBonusManager::NotificationData::fromNotification(
    const plat::LocalNotification& notification) {
  return {notification.userInfo, notification.fireDate, notification.title};
}

plat::Value::Dict BHBonusManager::NotificationData::dictionary() const {
  return {{"date", date}, {"title", title}, {"userInfo", userInfo}};
}

BHBonusManager::NotificationData BHBonusManager::NotificationData::fromDictionary(const plat::Value::Dict& stored) {
  const auto entry = [&stored](std::string_view key) -> const plat::Value* {
    auto found = stored.find(key);
    return found == stored.end() ? nullptr : &found->second;
  };
  NotificationData data{{}, plat::now(), {}};
  if (const auto* date = entry("date"); date && date->is<plat::Date>()) data.date = *date->getIf<plat::Date>();
  if (const auto* title = textEntry(stored, "title")) data.title = *title;
  if (const auto* info = entry("userInfo"); info && info->is<plat::Value::Dict>()) {
    data.userInfo = *info->getIf<plat::Value::Dict>();
  }
  return data;
}

// ---- the shared manager ---------------------------------------------------------------------------------------

BHBonusManager::BHBonusManager() { loadPending(); }

BHBonusManager& BHBonusManager::shared() {
  return game::Shared<BHBonusManager>::get([] { return new BHBonusManager(); });
}

void BHBonusManager::resetShared() { game::Shared<BHBonusManager>::reset(); }

// The records are read once and deleted: the next save writes them again.
void BHBonusManager::loadPending() {
  auto& defaults = plat::Defaults::standard();
  if (auto stored = defaults.getDict(kEnergyCategory)) energy = NotificationData::fromDictionary(*stored);
  if (auto stored = defaults.getArray(kBonusCategory)) {
    const bool allRecords =
        std::all_of(stored->begin(), stored->end(), [](const plat::Value& v) { return v.is<plat::Value::Dict>(); });
    for (const auto& record : allRecords ? *stored : plat::Value::Array{}) {
      bonuses.push_back(NotificationData::fromDictionary(*record.getIf<plat::Value::Dict>()));
    }
  }
  defaults.remove(kEnergyCategory);
  defaults.remove(kBonusCategory);
  defaults.synchronize();
}

void BHBonusManager::savePending() {
  auto& defaults = plat::Defaults::standard();
  if (bonuses.empty()) {
    defaults.remove(kBonusCategory);
  } else {
    plat::Value::Array records;
    for (const auto& record : bonuses) records.emplace_back(record.dictionary());
    defaults.set(kBonusCategory, std::move(records));
  }
  if (energy) {
    defaults.set(kEnergyCategory, energy->dictionary());
  } else {
    defaults.remove(kEnergyCategory);
  }
  defaults.synchronize();
}

// ---- energy refill --------------------------------------------------------------------------------------------

void BHBonusManager::scheduleEnergyNotification() {
  const int64_t high = BHProfile::user()->high();
  if (high > kEnergyNotificationHigh) return;
  const std::string contentKey = energyContentKey();
  plat::LocalNotification notification;
  notification.id = kEnergyCategory;
  notification.title = bonusLocalized("notify_high_refill_title");
  notification.body = fillingPlaceholders(bonusLocalized(contentKey), {plat::Value(kRefilledHigh)});
  notification.userInfo = {{"high", kRefilledHigh - high}, {"text", energyPopupText(contentKey)}};
  notification.category = kEnergyCategory;
  notification.fireDate = plat::now() + kEnergyNotificationDelay;
  plat::Defaults::standard().set(kEnergyRefillIntervalKey, notification.fireDate.sinceEpoch);
  energy = NotificationData::fromNotification(notification);
  plat::LocalNotifications::shared().schedule(std::move(notification));
  savePending();
}

void BHBonusManager::refillEnergyIfDue() {
  auto& defaults = plat::Defaults::standard();
  const double refillAt = defaults.getDouble(kEnergyRefillIntervalKey);
  auto user = BHProfile::user();
  const int64_t high = user->high();
  if (high <= kEnergyNotificationHigh && !(plat::now() < plat::Date{refillAt}) && refillAt > 1) {
    user->addValues({.high = kRefilledHigh - high});
    showEnergyAlert(energyPopupText(energyContentKey()));
  }
  defaults.remove(kEnergyRefillIntervalKey);
}

void BHBonusManager::refillEnergy(int64_t high, const std::string& message) {
  auto user = BHProfile::user();
  if (user->high() > kEnergyNotificationHigh) return;
  if (const auto window = BHAppWindow::shared().window()) {
    const auto views = window->subviews();
    for (const auto& view : views) {
      auto* alert = dynamic_cast<BHAlertView*>(view.get());
      if (!alert) continue;
      alert->setAlpha(0);
      alert->removeFromSuperview();
      // Taken away without a tap, it must still give up its showing flag, or its kind would never show again.
      alert->dismiss();
    }
  }
  showEnergyAlert(message);
  user->addValues({.high = high});
  if (user->high() < kRefilledHigh) user->addValues({.high = kRefilledHigh - user->high()});
}

// A payload without an integer "high" pays nothing.
void BHBonusManager::refillEnergy(const plat::Value::Dict& payload) {
  const auto found = payload.find("high");
  const auto high = found == payload.end() ? std::nullopt : found->second.bridged<int64_t>();
  if (!high) return;
  const auto* text = textEntry(payload, "text");
  refillEnergy(*high, text ? *text : std::string());
}

void BHBonusManager::collectDueBonuses() {
  if (!energy) return;
  if (energy->date < plat::now()) {
    refillEnergy(energy->userInfo);
  }
  energy.reset();
}

void BHBonusManager::cancelEnergyNotification() {
  plat::Defaults::standard().remove(kEnergyRefillIntervalKey);
  plat::LocalNotifications::shared().cancelWhere(
      [](const plat::LocalNotification& notification) { return notification.category == kEnergyCategory; });
}

// ---- daily bonus ----------------------------------------------------------------------------------------------

void BHBonusManager::cancelBonusNotifications() {
  plat::LocalNotifications::shared().cancelWhere([](const plat::LocalNotification& notification) {
    return textEntry(notification.userInfo, "item") != nullptr || notification.category == kBonusCategory;
  });
}

void BHBonusManager::scheduleDailyBonusNotifications() {
  const auto calendar = plat::Calendar::current();
  std::vector<plat::LocalNotification> daily;
  for (int day = 0; day < kDailyBonusDays; ++day) {
    const auto fireDate = calendar.setting(plat::now() + day * 86400.0, kDailyBonusHour, kDailyBonusMinute, 0);
    if (!fireDate || !(plat::now() < *fireDate)) continue;
    plat::LocalNotification notification;
    notification.id = std::string(kBonusCategory) + "." + std::to_string(day);
    notification.title = bonusLocalized("notify_daily_bonus_title");
    notification.body = bonusLocalized("notify_daily_bonus_content");
    notification.category = kBonusCategory;
    notification.fireDate = *fireDate;
    notification.timeZone = plat::TimeZone::current();
    notification.sound = "default";
    bonuses.push_back(NotificationData::fromNotification(notification));
    daily.push_back(std::move(notification));
  }
  plat::LocalNotifications::shared().schedule(std::move(daily));
  savePending();
}

void BHBonusManager::refreshBonuses() {
  if (bonuses.empty()) return;
  const plat::Date now = plat::now();
  if (std::any_of(bonuses.begin(), bonuses.end(), [now](const NotificationData& b) { return b.date < now; })) {
    runAfterDelay([] { shared().openWeedOfFortune(); }, kWheelDelay);
  }
  bonuses.clear();
}

void BHBonusManager::handleNotification(const plat::LocalNotification& notification) {
  if (notification.category == kBonusCategory) {
    runAfterDelay([] { shared().openWeedOfFortune(); }, kWheelDelay);
    bonuses.clear();
    return;
  }
  if (notification.category == kEnergyCategory) {
    refillEnergy(notification.userInfo);
    energy.reset();
  }
}

void BHBonusManager::openWeedOfFortune() {
  auto& wheel = BHWeedOfFortune::shared();
  if (wheel.state != BHWeedOfFortuneState::megaSpins) {
    wheel.avaliableSpins = 1;
    wheel.state = BHWeedOfFortuneState::freeSpin;
    wheel.makeBonuses();
    wheel.save();
  }
  auto& shop = BHShopTarget::shared();
  shop.section.reset();
  shop.item.reset();
  if (auto root = BHAppWindow::shared().rootController()) {
    performSegue(*root, BHSegue::WeedOfFortuneSegue, this);
  }
}

// ---- prizes ---------------------------------------------------------------------------------------------------

void BHBonusManager::showWheelWinAlert(const BHWeedOfFortune& wheel, const BHBonusItem& item,
                                       std::shared_ptr<plat::ViewController> presenting) {
  std::string title, message;
  std::vector<std::string> buttonTitles;
  switch (wheel.state) {
    case BHWeedOfFortuneState::freeSpin:
      // An ad spin pending means the spin being paid is the ad's.
      title = configText(wheel.adSpins >= 1 ? "ad_bonus_spin_title" : "notify_daily_bonus_title");
      message = fillingPlaceholders(configText("daily_bonus_alert_text"), {plat::Value(item.title)});
      buttonTitles.push_back(configText("x2_bonus_for_ad"));
      break;
    case BHWeedOfFortuneState::megaSpins:
      title = configText("mega_weed_bonus_title");
      message = fillingPlaceholders(configText("mega_weed_bonus_text"), {plat::Value(item.title)});
      break;
    case BHWeedOfFortuneState::locked: break;
  }
  grantBonus(item, title, message, std::move(buttonTitles),
             std::vector<plat::ImagePtr>{plat::Image::named("button_watch_ad")}, std::move(presenting), false);
}

void BHBonusManager::grantBonus(const BHBonusItem& item, const std::string& title, const std::string& message,
                                std::optional<std::vector<std::string>> buttonTitles,
                                std::optional<std::vector<plat::ImagePtr>> buttonImages,
                                std::shared_ptr<plat::ViewController> presenting, bool overlay) {
  BHSoundManager::shared().play(BHSound::Bonus);
  const plat::ImagePtr image = plat::Image::named(item.imageName);
  if (const auto window = BHAppWindow::shared().window()) {
    auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
        .title = title,
        .images = std::vector<plat::ImagePtr>{image},
        .message = message,
        .buttonTitle = bonusLocalized("ok_button"),
        .buttonTitles = std::move(buttonTitles),
        .buttonImages = std::move(buttonImages),
        .frame = window->bounds(),
        .buttonEventHandler = [presenting, item](int64_t index,
                                                 BHAlertView&) { bonusAlertButtonTapped(index, presenting, item); },
        .closable = true});
    alert->messageLabel->setTextColor(plat::Color::white());
    if (overlay && !alert->imageViews.empty()) {
      const auto& under = alert->imageViews.front();
      auto copy = std::make_shared<plat::ImageView>(under->frame().offsetBy(15, 15));
      copy->setImage(image);
      copy->setContentMode(plat::ContentMode::AspectFit);
      alert->contentView->addSubview(copy);
    }
    alert->show();
  }
  auto user = BHProfile::user();
  if (item.cash >= 1) user->addValues({.cash = item.cash});
  for (const auto& [key, count] : item.stockItems) user->addStock(key, count);
}

void BHBonusManager::bonusAlertButtonTapped(int64_t index, const std::shared_ptr<plat::ViewController>& presenting,
                                            const BHBonusItem& item) {
  if (index != 1 || !presenting) return;
  BHAdsManager::shared().showAd(BHFreebieSource::X2BonusAD, *presenting, item);
}
