#include "liveops/BHAdsPopupManager.h"

#include "app/BHFirstLaunchPopupViewController.h"
#include "common/Shared.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsPopupViewController.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Url.h"
#include "platform/services/ImageLoader.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHRoomsScreen.h"

namespace {

// Only pictures on https count: a configured picture must never name a file on this machine, nor travel in the clear.
std::optional<plat::Url> pictureUrl(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto url = plat::Url::parse(*text);
  if (!url || url->scheme != "https" || url->host.empty()) return std::nullopt;
  return url;
}

const plat::Storyboard* shopsStoryboard() {
  return plat::Storyboard::named(plat::Device::current().idiom == plat::Idiom::Phone ? "Shops_iPhone" : "Shops_iPad");
}

// The game's root screen: the first screen of the window's root navigation (the window's root itself otherwise).
plat::ViewController* rootViewController() {
  plat::Window* window = plat::Window::key();
  plat::ViewController* root = window ? window->rootViewController().get() : nullptr;
  auto* navigation = dynamic_cast<plat::NavigationController*>(root);
  if (!navigation) return root;
  return navigation->viewControllers().empty() ? nullptr : navigation->viewControllers().front().get();
}

}  // namespace

BHAdsPopupManagerType& BHAdsPopupManager::shared() {
  return game::Shared<BHAdsPopupManager>::get([] { return new BHAdsPopupManager(); });
}

void BHAdsPopupManager::resetShared() { game::Shared<BHAdsPopupManager>::reset(); }

void BHAdsPopupManager::preloadFirstLaunchImage() {
  auto url = pictureUrl(BHAdsParameters::shared().firstLaunchPopupBackgroundImageURL);
  if (!url) {
    needToShowFirstLaunch_ = false;
    return;
  }
  preloadImageView = std::make_shared<plat::ImageView>(plat::Rect{});
  plat::ImageLoader::shared().load(
      *url, preloadImageView, nullptr,
      plat::weakly(shared_from_this(),
                   [](BHAdsPopupManager& manager, const plat::Result<plat::ImagePtr>& picture) {
                     manager.needToShowFirstLaunch_ = picture.ok();
                     if (picture) manager.openFirstLaunchPopupInItsTurn();
                   }),
      plat::Screen::main().scale);
}

void BHAdsPopupManager::openFirstLaunchPopupInItsTurn() {
  // As the other pop-ups: never over a lesson's bubble nor beside another pop-up, and the lessons wait while it is
  // open, their next bubble held back until it has gone. When it cannot open now (another screen is up), the flag
  // stays raised for the room's next pass of pop-ups.
  BHTutorialManager::shared().pauseAtBubbleEnd([weak = std::weak_ptr(shared_from_this())] {
    auto manager = weak.lock();
    const auto ended = [] { BHTutorialManager::shared().endPause(); };
    if (!manager || !manager->openFirstLaunchPopup(ended)) ended();
  });
}

void BHAdsPopupManager::showFirstLaunchPopupIfNeeded() { openFirstLaunchPopup({}); }

bool BHAdsPopupManager::openFirstLaunchPopup(std::function<void()> gone) {
  if (!needToShowFirstLaunch_) return false;
  const auto& parameters = BHAdsParameters::shared();
  if (!parameters.attParametersLoaded || !pictureUrl(parameters.firstLaunchPopupBackgroundImageURL)) {
    needToShowFirstLaunch_ = false;
    return false;
  }
  if (parameters.firstLaunchCooldown > 0 && isInFirstLaunchCooldown()) {
    needToShowFirstLaunch_ = false;
    return false;
  }
  plat::ViewController* root = rootViewController();
  if (!preloadImageView || !preloadImageView->image() || !root || root->presented()) return false;
  needToShowFirstLaunch_ = false;
  const bool presented = presentFirstLaunchPopup(preloadImageView->image(), std::move(gone));
  preloadImageView.reset();
  return presented;
}

bool BHAdsPopupManager::isInFirstLaunchCooldown() const {
  const double shown = plat::Defaults::standard().getDouble(kFirstLaunchShowDate);
  const auto elapsed = plat::Calendar::current().difference(plat::Date{shown}, plat::now(), {plat::Unit::Hour});
  return elapsed.hour.value_or(0) < BHAdsParameters::shared().firstLaunchCooldown;
}

bool BHAdsPopupManager::presentFirstLaunchPopup(const plat::ImagePtr& image, std::function<void()> gone) {
  const plat::Storyboard* board = shopsStoryboard();
  auto screen = std::dynamic_pointer_cast<BHFirstLaunchPopupViewController>(
      board ? board->instantiate("BHFirstLaunchPopupViewController") : nullptr);
  plat::ViewController* root = rootViewController();
  if (!screen || !root) return false;
  plat::Defaults::standard().set(kFirstLaunchShowDate, plat::now().sinceEpoch);
  screen->backImage = image;
  screen->gone = std::move(gone);
  recordPopUpDisplayed(BHAdsParameters::shared().firstLaunchCampaign);
  screen->setModalStyle(plat::ModalStyle::OverFullScreen);
  screen->setTransitionStyle(plat::TransitionStyle::CrossDissolve);
  root->present(screen, true);
  return true;
}

void BHAdsPopupManager::showPopup(BHAdsPopupType type) {
  const plat::Storyboard* board = shopsStoryboard();
  auto screen = std::dynamic_pointer_cast<BHAdsPopupViewController>(
      board ? board->instantiate("BHAdsPopupViewController") : nullptr);
  plat::ViewController* root = rootViewController();
  if (!screen || !root || root->presented()) return;
  screen->needToNotify = dynamic_cast<BHRoomsScreen*>(root) != nullptr;
  screen->popupType = type;
  recordPopUpDisplayed(std::string(rawValue(type)));
  screen->setModalStyle(plat::ModalStyle::OverFullScreen);
  screen->setTransitionStyle(plat::TransitionStyle::CrossDissolve);
  root->present(screen, true);
}

void BHAdsPopupManager::recordPopUpDisplayed(const std::string& campaign) {
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters["campaign"] = campaign;
  BHDDNAEventSender::shared().recordEvent("popUpDisplayed", false, std::move(parameters));
}
