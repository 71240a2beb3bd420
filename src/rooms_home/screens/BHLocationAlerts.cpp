// The alerts every room shows when something a production or a room item needs is missing, and the way from
// them to where the player gets it.
#include <array>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "profile/BHProfile.h"
#include "profile/CatalogueProfileRules.h"
#include "rooms_home/BHLocationBaseViewController.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

namespace {

std::string locationAlertsLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config", ""); }

bool isMadeInGame(BHIngredient ingredient) {
  return isEdibleIngredient(ingredient) || ingredient == BHIngredient::weed || ingredient == BHIngredient::alienweed;
}

// The RV's devices in the order the make action looks through them.
constexpr std::array<DeviceType, 7> kRVDevices{DeviceType::grinder,     DeviceType::press,     DeviceType::oven,
                                               DeviceType::waxkit,      DeviceType::distiller, DeviceType::chocolator,
                                               DeviceType::crystallizer};

std::optional<DeviceType> rvDeviceMaking(BHIngredient ingredient) {
  for (DeviceType device : kRVDevices)
    if (rawValue(product(device)) == rawValue(ingredient)) return device;
  return std::nullopt;
}

// A closable alert over the window whose button titled `actionTitle` runs `action`; any other button only
// closes it.
void showAlert(std::string title, std::string message, std::vector<std::string> buttons, std::string actionTitle,
               std::function<void()> action) {
  BHAlertView::Arguments arguments{.title = std::move(title),
                                   .images = std::vector<plat::ImagePtr>{nullptr},
                                   .message = std::move(message),
                                   .buttonTitles = std::move(buttons)};
  arguments.buttonEventHandler = [actionTitle = std::move(actionTitle), action = std::move(action)](
                                     int64_t index, BHAlertView& alert) {
    if (!action || index < 0 || static_cast<size_t>(index) >= alert.buttonTitles.size()) return;
    if (alert.buttonTitles[static_cast<size_t>(index)] == actionTitle) action();
  };
  showWindowAlert(std::move(arguments));
}

}  // namespace

void BHLocationBaseViewController::showNoIngredientAlert(BHIngredient ingredient) {
  BHSoundManager::shared().play(BHSound::Magic4);
  const std::string name = localizedName(ingredient);
  const std::string ok = locationAlertsLocalized("ok_button");
  if (!BHProfile::isUserShown()) {
    showAlert("NO " + plat::text::upper(name),
              fillingPlaceholders(locationAlertsLocalized("friend_no_ingredient_message"), {name}), {ok}, {}, {});
    return;
  }
  std::weak_ptr<BHLocationBaseViewController> weak =
      std::static_pointer_cast<BHLocationBaseViewController>(shared_from_this());
  if (isMadeInGame(ingredient)) {
    const char* key = ingredient == BHIngredient::weed        ? "go_to_gym_button"
                      : ingredient == BHIngredient::alienweed ? "go_to_locker_room_button"
                                                              : "make_some_button_title";
    const std::string make = locationAlertsLocalized(key);
    showAlert(locationAlertsLocalized("not_enough_title"), fillingPlaceholders(missingMessage(ingredient), {name}),
              {ok, make}, make, [weak, ingredient] {
                if (auto room = weak.lock()) room->makeMissingIngredient(ingredient);
              });
    return;
  }
  const std::string buy = locationAlertsLocalized("buy_some_button");
  showAlert("NO " + plat::text::upper(name),
            fillingPlaceholders(locationAlertsLocalized("you_no_ingredient_message"), {name}), {buy}, buy,
            [weak, ingredient] {
              if (auto room = weak.lock()) room->buyMissingIngredient(ingredient);
            });
}

void BHLocationBaseViewController::makeMissingIngredient(BHIngredient ingredient) {
  const BHRoom here = BHProfile::user()->currentRoom();
  BHRoom target = BHRoom::RV;
  std::optional<DeviceType> device;
  switch (ingredient) {
    case BHIngredient::weed: target = BHRoom::Weed; break;
    case BHIngredient::alienweed: target = BHRoom::Locker; break;
    case BHIngredient::tincture:
      if (here == BHRoom::RV) return scrollToDevice(DeviceType::distiller);
      device = DeviceType::distiller;
      break;
    case BHIngredient::crystal:
      if (here == BHRoom::Spacebar) return scrollToDevice(DeviceType::spacecrystallizer);
      if (here != BHRoom::Backyard) return scrollToDevice(DeviceType::crystallizer);
      device = DeviceType::crystallizer;
      break;
    case BHIngredient::ice: return scrollToDevice(std::nullopt);
    default: device = rvDeviceMaking(ingredient); break;
  }
  if (!isUnlocked(target)) return;
  if (here == BHRoom::Spacebar) {
    travelToRoom(device, target);
  } else {
    BHProfile::current()->setCurrentRoom(target, false, device);
  }
  if (auto dashboard = delegate.lock()) dashboard->hideEdiblesStrip();
}

void BHLocationBaseViewController::buyMissingIngredient(BHIngredient ingredient) {
  if (ingredient == BHIngredient::water) {
    openShopItem(BHShopSection::Watering, "watering_xl");
  } else if (ingredient == BHIngredient::alienfertilizer) {
    openShopItem(BHShopSection::AlienFertilizers, "alienfertilizer");
  } else {
    openShopItem(BHShopSection::Ingredients, std::string(rawValue(ingredient)));
  }
  BHSoundManager::shared().play(BHSound::ShopOpenComplex);
}

void BHLocationBaseViewController::showNoBoostersAlert(BHBoosterType booster) {
  BHSoundManager::shared().play(BHSound::Magic4);
  const std::string name = title(booster);
  const std::string heading = "NO " + plat::text::upper(name);
  if (!BHProfile::isUserShown()) {
    showAlert(heading, fillingPlaceholders(locationAlertsLocalized("friend_no_boosters_message"), {name}),
              {locationAlertsLocalized("ok_button")}, {}, {});
    return;
  }
  std::weak_ptr<BHLocationBaseViewController> weak =
      std::static_pointer_cast<BHLocationBaseViewController>(shared_from_this());
  const std::string buy = locationAlertsLocalized("buy_some_button");
  showAlert(heading, fillingPlaceholders(locationAlertsLocalized("you_no_ingredient_message"), {name}), {buy}, buy,
            [weak, booster] {
              auto room = weak.lock();
              if (!room) return;
              room->openShopItem(BHShopSection::Pots, std::string(rawValue(booster)));
              BHSoundManager::shared().play(BHSound::ShopOpenComplex);
            });
}

void BHLocationBaseViewController::showNoHighAlert() {
  BHSoundManager::shared().play(BHSound::Fail);
  const std::string get = locationAlertsLocalized("get_high_button");
  // The alert lives no longer than the room that shows it, so the room is taken as it is.
  showAlert(locationAlertsLocalized("no_high_title"), locationAlertsLocalized("no_high_message"), {get}, get,
            [this] { openHighScreen(); });
}

void BHLocationBaseViewController::openHighScreen() {
  auto& target = BHShopTarget::shared();
  target.section.reset();
  target.item.reset();
  if (auto root = BHAppWindow::shared().rootController())
    ::performSegue(*root, BHSegue::HighSegue, static_cast<plat::ViewController*>(this));
}

void BHLocationBaseViewController::openShopItem(BHShopSection section, std::optional<std::string> item) {
  auto& target = BHShopTarget::shared();
  target.section = std::string(rawValue(section));
  target.item = std::move(item);
  if (auto root = BHAppWindow::shared().rootController())
    ::performSegue(*root, BHSegue::ShopSegue, static_cast<plat::ViewController*>(this));
}
