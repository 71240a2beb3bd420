#include "clients/BHLockerClientViewController.h"

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "catalogue/Holiday.h"
#include "clients/BHLockerClientRules.h"
#include "clients/BHLockerClientsManager.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"

namespace {

std::string lockerClientText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }
std::shared_ptr<BHProfile> lockerClientPlayer() { return BHProfile::user(); }
const plat::Color& alienWeedTextColor() {
  static const plat::Color color = colorFromHexString("FF99FF");
  return color;
}
// The phrase label's size before the device factor.
constexpr double kPhraseBaseSize = 20;
bool lockerClientChristmas() { return Holiday::isActive(HolidayKind::christmas); }

template <typename V>
std::shared_ptr<V> add(plat::View& parent, plat::Rect frame, std::string id) {
  auto view = std::make_shared<V>(frame);
  view->setAccessibilityId(std::move(id));
  view->setUserInteractionEnabled(false);
  parent.addSubview(view);
  return view;
}

struct LockerClientSmoke {
  BHSound sound;
  BHTrophy trophy;
};
LockerClientSmoke lockerClientSmokeOf(BHClientAction action) {
  if (action == BHClientAction::DabShot) return {BHSound::DabShot, BHTrophy::Dabber};
  if (action == BHClientAction::AlienVape) return {BHSound::AlienVape, BHTrophy::AlienVape};
  return {BHSound::AlienPipe, BHTrophy::AlienSmoker};
}

}  // namespace

void BHLockerClientViewController::loadView() {
  BHClientViewController::loadView();
  const plat::Rect bounds = view().bounds();
  const double w = bounds.size.width, h = bounds.size.height;
  if (clientImageView) {
    const plat::Rect picture = clientImageView->frame();
    const plat::Rect inside{{0, 0}, picture.size};
    stonedClientView = add<plat::View>(view(), picture, "lockerclient.stoned");
    view().insertSubviewAbove(stonedClientView, *clientImageView);
    stonedClientScaleXView = add<plat::View>(*stonedClientView, inside, "lockerclient.stoned.x");
    stonedClientScaleYView = add<plat::View>(*stonedClientScaleXView, inside, "lockerclient.stoned.y");
    stonedClientImageView = add<plat::ImageView>(*stonedClientScaleYView, inside, "lockerclient.stoned.picture");
  }
  plasmaDropsView = add<plat::ImageView>(view(), {{0, 0}, {w, h * 0.5}}, "lockerclient.plasma.drops");
  plasmaDropsView->setImage(plat::Image::namedOrPlaceholder("plasma_drops", plasmaDropsView->frame().size));
  plasmaDropsView->setAlpha(0);
  if (shotgunView) {
    // The plasma gun rests at the bottom of the screen; its scene moves it in from below and out again.
    const plat::Size gun = shotgunView->frame().size;
    shotgunView->setFrame({{(w - gun.width) / 2, h - gun.height}, gun});
    shotgunView->setImage(plat::Image::namedOrPlaceholder("plasma_gun", gun));
    view().bringSubviewToFront(*shotgunView);
  }
  const double size = 64, gap = 10, y = h - 190;
  const double left = (w - 3 * size - 2 * gap) / 2;
  int index = 0;
  for (auto [button, action, id, caption] :
       {std::tuple{&pipeButton, BHClientAction::Pipe, "lockerclient.pipe", "PIPE"},
        std::tuple{&dabShotButton, BHClientAction::DabShot, "lockerclient.dabshot", "DAB"},
        std::tuple{&alienVapeButton, BHClientAction::AlienVape, "lockerclient.alienvape", "VAPE"}}) {
    *button = std::make_shared<BHButton>(plat::Rect{{left + index++ * (size + gap), y}, {size, size}});
    (*button)->setAccessibilityId(id);
    (*button)->setType("blue");
    (*button)->weedRoom = false;
    (*button)->setText(caption);
    std::weak_ptr<BHLockerClientViewController> weak =
        std::static_pointer_cast<BHLockerClientViewController>(shared_from_this());
    (*button)->addAction(this, id, plat::ControlEvent::TouchUpInside, [weak, action = action](plat::Control&) {
      if (auto screen = weak.lock()) {
        BHHapticManager::shared().playHaptic("tap_pattern");
        screen->smoke(action);
      }
    });
    view().insertSubviewBelow(*button, *sellButton);
  }
  // The swirl lies over the whole screen and lets every touch through; its picture lets the screen show.
  hypnoSmokeView = add<plat::View>(view(), bounds, "lockerclient.hypno");
  hypnoSmokeTransformView = add<plat::View>(*hypnoSmokeView, bounds, "lockerclient.hypno.square");
  hypnoSmokeImageView = add<plat::ImageView>(*hypnoSmokeTransformView, bounds, "lockerclient.hypno.picture");
  hypnoSmokeImageView->setAlpha(0.45);
}

void BHLockerClientViewController::viewDidLoad() {
  // The sell button shows alien weed from the base's first set-up on.
  isAlienWeed = true;
  BHClientViewController::viewDidLoad();
  for (const auto& v : {stonedClientView, hypnoSmokeView, std::shared_ptr<plat::View>(shotgunView)})
    if (v) v->setHidden(true);
  if (smokeView) smokeView->setAlpha(0);
  if (prefSmokeView) prefSmokeView->setAlpha(0);
  if (client == BHClient::None) return;
  if (stonedClientImageView) {
    const plat::Size size = stonedClientImageView->frame().size;
    if (auto frames = stonedFrames(client)) {
      std::vector<plat::ImagePtr> images;
      for (const auto& name : frames->names) images.push_back(plat::Image::namedOrPlaceholder(name, size));
      stonedClientImageView->setAnimationImages(std::move(images));
      stonedClientImageView->setAnimationDuration(frames->seconds);
    } else if (auto picture = stonedPicture(client, lockerClientChristmas())) {
      stonedClientImageView->setImage(plat::Image::namedOrPlaceholder(*picture, size));
      renderStonedImage(stonedClientImageView);
    }
  }
  for (BHClientAction smoke : {BHClientAction::Pipe, BHClientAction::DabShot, BHClientAction::AlienVape})
    updateSmokeButton(smoke);
}

void BHLockerClientViewController::updateSmokeButton(BHClientAction smoke) {
  const auto& button = smoke == BHClientAction::Pipe      ? pipeButton
                       : smoke == BHClientAction::DabShot ? dabShotButton
                                                          : alienVapeButton;
  if (!button) return;
  auto me = lockerClientPlayer();
  button->setHidden(!lockerSmokeShown(smoke, bodyKind(client, me->currentRoom()), me->items(), actions));
}

std::pair<std::string, plat::Color> BHLockerClientViewController::dealProductText(int64_t amount, BHEdible) {
  if (amount <= 0) return {"", alienWeedTextColor()};
  return {fillingPlaceholders(lockerClientText("deal_object_alien_weed_format"), {plat::Value(amount)}),
          alienWeedTextColor()};
}

std::pair<std::string, plat::Color> BHLockerClientViewController::noDealProductText() {
  return {lockerClientText("no_amount_alien_weed_text"), alienWeedTextColor()};
}

void BHLockerClientViewController::showPhrase(PhraseType type) {
  const bool translator = lockerClientPlayer()->items().contains(BHItem::Translator);
  phraseFont = alienPhraseFont(client, translator, kPhraseBaseSize, BHUIConfig::widthScale());
  BHClientViewController::showPhrase(type);
}

void BHLockerClientViewController::clientItemBought() {
  BHSoundManager::shared().play(BHSound::AlienDeal);
  BHClientViewController::clientItemBought();
  if (!clientItem) return;
  if (clientItem->item == BHItem::AlienVaporizer) updateSmokeButton(BHClientAction::AlienVape);
  if (clientItem->item == BHItem::DabRig) updateSmokeButton(BHClientAction::DabShot);
}

void BHLockerClientViewController::smoke(BHClientAction action) {
  auto me = lockerClientPlayer();
  if (me->totalAlienWeed() < 1) {
    BHSoundManager::shared().play(BHSound::Fail);
    showAlert(lockerClientText("no_alien_weed_title"), lockerClientText("no_alien_weed_message"));
    return;
  }
  if (me->clientRespect(client) == 100) wasSmokedUpOnMaxRespect = true;
  if (clientImageView) clientImageView->setHighlighted(false);
  advanceSmokeLimit();
  showHypnoSmoke();
  animateStonedClient();
  const auto& button = action == BHClientAction::DabShot     ? dabShotButton
                       : action == BHClientAction::AlienVape ? alienVapeButton
                                                             : pipeButton;
  if (button) button->setHidden(true);
  performAction(action, 0, -1, 0);
  static constexpr BHClientAction kLockerSmokes[] = {BHClientAction::Pipe, BHClientAction::DabShot,
                                                     BHClientAction::AlienVape};
  if (::isFavouriteAction(client, action, kLockerSmokes)) applyOfferDiscount();
  const LockerClientSmoke kind = lockerClientSmokeOf(action);
  BHSoundManager::shared().play(kind.sound);
  if (BHProfile::isUserShown()) BHTrophyManager::shared().addProgress(kind.trophy, 1);
  refreshRespect();
}

void BHLockerClientViewController::sellProduct() {
  auto me = lockerClientPlayer();
  const BHDealAmounts deal = dealAmounts();
  if (me->totalAlienWeed() < deal.amount) {
    BHSoundManager::shared().play(BHSound::Fail);
    showAlert(lockerClientText("no_alien_weed_title"), lockerClientText("no_alien_weed_message"));
    return;
  }
  const auto& changes = respectChanges(client);
  me->addClientRespect(changes.contains(BHClientAction::Sell) ? changes.at(BHClientAction::Sell) : 0, client);
  refreshRespect();
  // The record's bonus is the locker room's: by the record alone, and none for the alien Dean's trade.
  me->addValues({.xp = alienWeedSaleXp(client, deal.amount),
                 .cash = deal.price,
                 .alienWeed = -deal.amount,
                 .ignoreVinyl = client == BHClient::DeanAlien,
                 .jukeboxMultiplier = 0});
  BHSoundManager::shared().play(BHSound::AlienDeal);
  std::weak_ptr<BHLockerClientViewController> weak =
      std::static_pointer_cast<BHLockerClientViewController>(shared_from_this());
  dealExchangeAnimation(
      plat::Image::named("sell_cash"), plat::Image::named("sell_alien_weed"), false,
      [weak] {
        if (auto screen = weak.lock()) screen->dismiss(true);
      },
      1.0);
  me->recordBestClientSale(std::string(rawValue(client)), deal.price);
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::addToDealerOfTheWeek(deal.price);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::SellToClient{client, deal.price, deal.amount, me->totalAlienWeed()});
  BHTrophyManager::shared().addProgressForClientEvent(client);
}

void BHLockerClientViewController::willDismiss() {
  BHSoundManager::shared().play(BHSound::AlienCardClose);
  BHLockerClientsManager::shared().update(false);
}
