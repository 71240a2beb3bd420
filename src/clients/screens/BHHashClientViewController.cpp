#include "clients/BHHashClientViewController.h"

#include <algorithm>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"
#include "platform/view/Layer.h"
#include "profile/BHClientProfileRules.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

const plat::Color kHashTextColor = colorFromHexString("fd7a08");

std::string hashClientText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }
std::shared_ptr<BHProfile> hashClientPlayer() { return BHProfile::user(); }
bool hashClientEarly(BHLevel level) { return level == BHLevel::Tutorial || level == BHLevel::Shop; }
int64_t hashClientHeld(BHEdible edible) {
  const auto& edibles = hashClientPlayer()->ediblesContainer->edibles;
  auto it = edibles.find(edible);
  return it == edibles.end() ? 0 : it->second;
}

}  // namespace

bool BHHashClientViewController::earnsDiscount(BHClient client, BHClientAction action) {
  const auto& changes = respectChanges(client);
  auto change = [&](BHClientAction a) {
    auto it = changes.find(a);
    return it == changes.end() ? int64_t{0} : it->second;
  };
  const int64_t best =
      std::max({change(BHClientAction::Joint), change(BHClientAction::Bong), change(BHClientAction::Vape), int64_t{0}});
  return change(action) == best;
}

void BHHashClientViewController::loadView() {
  BHClientViewController::loadView();
  bubbleClearsName = true;
  addGoldJointEffect("hashclient");
  const plat::Rect bounds = view().bounds();
  const double size = 64, gap = 10, y = bounds.size.height - 190;
  const double left = (bounds.size.width - 2 * size - gap) / 2;
  std::weak_ptr<BHHashClientViewController> weak =
      std::static_pointer_cast<BHHashClientViewController>(shared_from_this());
  int index = 0;
  for (auto [button, gold, id, caption] : {std::tuple{&jointButton, false, "hashclient.joint", "JOINT"},
                                           std::tuple{&goldJointButton, true, "hashclient.goldjoint", "GOLD"}}) {
    *button = std::make_shared<BHButton>(plat::Rect{{left + index++ * (size + gap), y}, {size, size}});
    (*button)->setAccessibilityId(id);
    (*button)->setType(gold ? "Gold" : "Brown");
    (*button)->setText(caption);
    (*button)->addAction(this, gold ? "goldJointAction" : "jointAction", plat::ControlEvent::TouchUpInside,
                         [weak, gold = gold](plat::Control&) {
                           auto screen = weak.lock();
                           if (!screen) return;
                           if (gold) {
                             screen->goldJointAction();
                           } else {
                             screen->jointAction();
                           }
                         });
    view().insertSubviewBelow(*button, *sellButton);
  }
}

void BHHashClientViewController::viewDidLoad() {
  BHClientViewController::viewDidLoad();
  isEdibleDeal = true;
  if (smokeView) smokeView->setAlpha(0);
  if (prefSmokeView) prefSmokeView->setAlpha(0);
  if (client != BHClient::None) {
    auto me = hashClientPlayer();
    // The basement's own cast only buys; clients from the other rooms smoke first.
    const bool basement = room(client) == BHRoom::Basement;
    if (jointButton)
      jointButton->setHidden(basement || actions.contains(BHClientAction::Joint) || !visibility().rollJointButton);
    if (goldJointButton)
      goldJointButton->setHidden(basement || hashClientHeld(BHEdible::goldblunt) < 1 ||
                                 actions.contains(BHClientAction::GoldJoint) || hashClientEarly(me->level()));
  }
  if (goldJointEffectBack) goldJointEffectBack->setHidden(true);
}

void BHHashClientViewController::viewWillAppear(bool animated) {
  isEdibleDeal = true;
  BHClientViewController::viewWillAppear(animated);
}

void BHHashClientViewController::raiseAmountOnce() {
  if (hashDeal.wasIncreased) return;
  hashDeal.amount += 1;
  hashDeal.wasIncreased = true;
}

void BHHashClientViewController::jointAction() {
  auto me = hashClientPlayer();
  if (me->totalWeed() < 1) {
    BHSoundManager::shared().play(BHSound::Fail);
    showAlert(hashClientText("no_weed_title"), hashClientText("no_weed_message"));
    return;
  }
  if (me->clientRespect(client) == 100) wasSmokedUpOnMaxRespect = true;
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHSoundManager::shared().play(BHSound::Joint);
  smokeAnimation();
  if (jointButton) jointButton->setHidden(true);
  performAction(BHClientAction::Joint, -1, 0, 0);
  BHTasksManager::shared().handleEvent(BHTaskEvent::RollJointWithClient{client, me->totalWeed()});
  if (earnsDiscount(client, BHClientAction::Joint)) applyOfferDiscount();
  if (BHProfile::isUserShown()) BHTrophyManager::shared().addProgress(BHTrophy::Smoker, 1);
  jointSmokedInLesson();
  refreshRespect();
  raiseAmountOnce();
  updateDealText();
  smokeCloudAnimation(isFavouriteAction(BHClientAction::Joint), static_cast<double>(me->clientRespect(client)));
}

void BHHashClientViewController::goldJointAction() {
  if (!smokeGoldJointIfHeld(hashClientHeld(BHEdible::goldblunt), goldJointButton)) return;
  auto me = hashClientPlayer();
  raiseAmountOnce();
  updateDealText();
  smokeCloudAnimation(isFavouriteAction(BHClientAction::GoldJoint), static_cast<double>(me->clientRespect(client)));
}

void BHHashClientViewController::sellEdible() {
  auto me = hashClientPlayer();
  const BHEdible edible = hashDeal.edible;
  const int64_t amount = hashDeal.amount;
  if (!holdsEnoughToSell(
          hashClientHeld(edible), amount, hashClientText("not_enough_title"),
          fillingPlaceholders(hashClientText("no_edible_ingredient_message"), {plat::Value(productTitle(edible))}))) {
    return;
  }
  const auto& changes = respectChanges(client);
  me->addClientRespect(changes.contains(BHClientAction::Sell) ? changes.at(BHClientAction::Sell) : 0, client);
  refreshRespect();
  const int64_t cash = amount * edibleUnitPrice(edible);
  if (!hashClientEarly(me->level())) {
    me->addValues({.xp = client == BHClient::Dean ? amount : actionXp(BHClientAction::Sell),
                   .cash = cash,
                   .saleContext = {.alien = room(client) == BHRoom::Locker || client == BHClient::AlienE ||
                                            client == BHClient::AlienG}});
    // The stock checked above is the one that pays: the player's own, also while a friend's farm is shown.
    me->addEdible(edible, -amount);
  }
  me->recordBestClientSale(std::string(rawValue(client)), cash);
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::addToDealerOfTheWeek(cash);
  std::weak_ptr<BHHashClientViewController> weak =
      std::static_pointer_cast<BHHashClientViewController>(shared_from_this());
  dealExchangeAnimation(
      cash >= 1 ? plat::Image::named("sell_cash") : nullptr,
      plat::Image::named(edible == BHEdible::hash ? "sell_hash_product" : "sell_bubble_hash_product"), false,
      [weak] {
        if (auto screen = weak.lock()) screen->dismissServed();
      },
      1.0);
  updateTutorialVisibility();
}

std::pair<std::string, plat::Color> BHHashClientViewController::dealProductText(int64_t amount, BHEdible edible) {
  if (amount < 1) return {"", kHashTextColor};
  return {std::to_string(amount) + " " + productTitle(edible), kHashTextColor};
}

std::pair<std::string, plat::Color> BHHashClientViewController::noDealProductText() {
  return {hashClientText("no_amount_hash_text"), kHashTextColor};
}

void BHHashClientViewController::clientItemBought() {
  BHSoundManager::shared().play(BHSound::Banknotes);
  BHClientViewController::clientItemBought();
}

void BHHashClientViewController::willDismiss() { BHSoundManager::shared().play(BHSound::DoorClose); }
