#include "clients/BHWeedClientViewController.h"

#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/view/Layer.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

const plat::Color kWeedTextColor = plat::Color::rgb255(0x3A, 0xFF, 0xCE);

std::string weedClientText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }
std::shared_ptr<BHProfile> weedClientPlayer() { return BHProfile::user(); }
bool weedClientEarly(BHLevel level) { return level == BHLevel::Tutorial || level == BHLevel::Shop; }
int64_t goldJoints() {
  const auto& edibles = weedClientPlayer()->ediblesContainer->edibles;
  auto it = edibles.find(BHEdible::goldblunt);
  return it == edibles.end() ? 0 : it->second;
}

struct WeedClientSmoke {
  BHSound sound;
  BHTrophy trophy;
};
WeedClientSmoke weedClientSmokeOf(BHClientAction action) {
  if (action == BHClientAction::Bong) return {BHSound::Bong, BHTrophy::BongLover};
  if (action == BHClientAction::Vape) return {BHSound::SmokeMask, BHTrophy::Vaporazer};
  return {BHSound::Joint, BHTrophy::Smoker};
}

}  // namespace

void BHWeedClientViewController::loadView() {
  BHClientViewController::loadView();
  const plat::Rect bounds = view().bounds();
  addGoldJointEffect("weedclient");
  const double size = 64, gap = 10, y = bounds.size.height - 190;
  const double left = (bounds.size.width - 4 * size - 3 * gap) / 2;
  int index = 0;
  for (auto [button, action, id, caption] :
       {std::tuple{&jointButton, BHClientAction::Joint, "weedclient.joint", "JOINT"},
        std::tuple{&bongButton, BHClientAction::Bong, "weedclient.bong", "BONG"},
        std::tuple{&vapeButton, BHClientAction::Vape, "weedclient.vape", "VAPE"},
        std::tuple{&goldJointButton, BHClientAction::GoldJoint, "weedclient.goldjoint", "GOLD"}}) {
    *button = std::make_shared<BHButton>(plat::Rect{{left + index++ * (size + gap), y}, {size, size}});
    (*button)->setAccessibilityId(id);
    (*button)->setType(action == BHClientAction::GoldJoint ? "Gold" : "Brown");
    (*button)->setText(caption);
    std::weak_ptr<BHWeedClientViewController> weak =
        std::static_pointer_cast<BHWeedClientViewController>(shared_from_this());
    (*button)->addAction(this, id, plat::ControlEvent::TouchUpInside, [weak, action = action](plat::Control&) {
      auto screen = weak.lock();
      if (!screen) return;
      if (action == BHClientAction::GoldJoint) {
        screen->smokeGoldJoint();
      } else {
        screen->smoke(action);
      }
    });
    view().insertSubviewBelow(*button, *sellButton);
  }
}

void BHWeedClientViewController::viewDidLoad() {
  BHClientViewController::viewDidLoad();
  if (smokeView) smokeView->setAlpha(0);
  if (prefSmokeView) prefSmokeView->setAlpha(0);
  if (client == BHClient::None) return;
  updateProductButtons();
  auto me = weedClientPlayer();
  if (client == BHClient::Dean && !me->storage().boolForKey("kDeanClientOpen"))
    me->storage().setBool(true, "kDeanClientOpen");
  topUpForLesson();
  if (goldJointEffectBack) goldJointEffectBack->setHidden(true);
}

void BHWeedClientViewController::updateTutorialVisibility() {
  BHClientViewController::updateTutorialVisibility();
  if (client == BHClient::None) return;
  auto me = weedClientPlayer();
  const auto& tutorial = BHTutorialManager::shared();
  const bool pad = BHUIConfig::iPadFactor() > 1;
  const BHLevel level = me->level();
  const bool firstLevels = level == BHLevel::Tutorial || level == BHLevel::Shop || level == BHLevel::High;
  auto lessonStep = [&](BHTutorialText shown, BHTutorialText notShown) {
    return tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, shown, notShown);
  };
  const bool jointStep = lessonStep(BHTutorialText::RollAJoint, BHTutorialText::BetterRespectBetterDeal);
  if (jointButton && !jointButton->isHidden() && (jointStep || (firstLevels && me->high() <= 4)))
    (pad ? leftHand : leftStraightHand)->showInSight(*jointButton);
  if (client == BHClient::Jane && !triedToSell && respectView &&
      lessonStep(BHTutorialText::RespectLevel, BHTutorialText::RespectIncrease))
    pulseRespectLater();
  if (client == BHClient::Ian && !triedToSell && sellButton &&
      lessonStep(BHTutorialText::LetsSeeIfWeHaveEnoughWeed, BHTutorialText::PissOff))
    leftHand->show(*sellButton);
  if (level == BHLevel::Shop && triedToSellButNoWeed && pissOffButton) leftHand->show(*pissOffButton);
  if (tutorial.activeTask && tutorial.activeTask->type() == BHTutorialTaskType::BuyFridge && client == BHClient::Ryan &&
      itemButton)
    leftHand->showInSight(*itemButton);
}

bool BHWeedClientViewController::canMakeDeal() const {
  if (counterItem(client)) return true;
  const int64_t amount = dealAmounts().amount;
  return amount > 0 && weedClientPlayer()->totalWeed() >= amount;
}

void BHWeedClientViewController::pulseRespectLater() {
  constexpr double kRespectPulseDelay = 0.65, kRespectPulseSeconds = 0.3;
  std::weak_ptr<BHWeedClientViewController> weak =
      std::static_pointer_cast<BHWeedClientViewController>(shared_from_this());
  plat::dispatch::mainAfter(kRespectPulseDelay, [weak] {
    auto screen = weak.lock();
    if (!screen || !screen->respectView) return;
    std::weak_ptr<plat::View> meter = screen->respectView;
    screen->respectView->layer().removeAllAnimations();
    screen->respectView->setTransform(plat::AffineTransform::identity());
    plat::anim::animate(
        {.duration = kRespectPulseSeconds, .curve = plat::Curve::Linear, .repeat = true, .autoreverse = true}, [meter] {
          if (auto v = meter.lock()) v->setTransform(plat::AffineTransform::scale(0.7, 0.7));
        });
  });
}

void BHWeedClientViewController::updateProductButtons() {
  auto me = weedClientPlayer();
  const bool special = bodyKind(client, me->currentRoom()) == 5;
  auto show = [&](const std::shared_ptr<BHButton>& button, bool shown) {
    if (button) button->setHidden(special || !shown);
  };
  show(jointButton, !actions.contains(BHClientAction::Joint) && visibility().rollJointButton);
  show(bongButton, me->items().contains(BHItem::Bong) && !actions.contains(BHClientAction::Bong));
  show(vapeButton, me->items().contains(BHItem::Vaporizer) && !actions.contains(BHClientAction::Vape));
  show(goldJointButton,
       goldJoints() >= 1 && !actions.contains(BHClientAction::GoldJoint) && !weedClientEarly(me->level()));
}

std::pair<std::string, plat::Color> BHWeedClientViewController::dealProductText(int64_t amount, BHEdible) {
  if (amount <= 0) return {"", kWeedTextColor};
  return {fillingPlaceholders(weedClientText("deal_object_weed_format"), {plat::Value(amount)}), kWeedTextColor};
}

std::pair<std::string, plat::Color> BHWeedClientViewController::noDealProductText() {
  return {weedClientText("no_amount_weed_text"), kWeedTextColor};
}

void BHWeedClientViewController::clientItemBought() {
  BHSoundManager::shared().play(BHSound::Banknotes);
  BHClientViewController::clientItemBought();
  updateProductButtons();
}

void BHWeedClientViewController::smoke(BHClientAction action) {
  auto me = weedClientPlayer();
  if (me->totalWeed() < 1) {
    BHSoundManager::shared().play(BHSound::Fail);
    showAlert(weedClientText("no_weed_title"), weedClientText("no_weed_message"));
    return;
  }
  if (me->clientRespect(client) == 100) wasSmokedUpOnMaxRespect = true;
  const WeedClientSmoke kind = weedClientSmokeOf(action);
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHSoundManager::shared().play(kind.sound);
  smokeAnimation();
  const std::shared_ptr<BHButton>& button = action == BHClientAction::Bong   ? bongButton
                                            : action == BHClientAction::Vape ? vapeButton
                                                                             : jointButton;
  if (button) button->setHidden(true);
  performAction(action, -1, 0, 0);
  const int64_t weed = me->totalWeed();
  if (action == BHClientAction::Bong) {
    BHTasksManager::shared().handleEvent(BHTaskEvent::HitBongWithClient{client, weed});
  } else if (action == BHClientAction::Vape) {
    BHTasksManager::shared().handleEvent(BHTaskEvent::VaporizeWithClient{client, weed});
  } else {
    BHTasksManager::shared().handleEvent(BHTaskEvent::RollJointWithClient{client, weed});
  }
  if (isFavouriteAction(action)) applyOfferDiscount();
  if (BHProfile::isUserShown()) BHTrophyManager::shared().addProgress(kind.trophy, 1);
  if (action == BHClientAction::Joint) jointSmokedInLesson();
  refreshRespect();
  updatePissOffButton();
  smokeCloudAnimation(isFavouriteAction(action), static_cast<double>(me->clientRespect(client)));
}

void BHWeedClientViewController::smokeGoldJoint() {
  if (!smokeGoldJointIfHeld(goldJoints(), goldJointButton)) return;
  auto me = weedClientPlayer();
  smokeCloudAnimation(isFavouriteAction(BHClientAction::GoldJoint), static_cast<double>(me->clientRespect(client)));
}

// The first sales never fail for want of weed: the tutorial tops the stock up to the deal, also after the joint
// the lesson asks for has taken its weed.
void BHWeedClientViewController::topUpForLesson() {
  auto me = weedClientPlayer();
  const bool lesson = me->level() == BHLevel::Tutorial ||
                      (BHTutorialManager::shared().activeTask &&
                       BHTutorialManager::shared().activeTask->type() == BHTutorialTaskType::Level1 &&
                       me->level() == BHLevel::Shop && client != BHClient::Ian);
  const int64_t amount = dealAmounts().amount;
  if (lesson && me->totalWeed() < amount)
    me->addValues({.weed = amount - me->totalWeed(), .silent = true, .ignoreVinyl = true});
}

void BHWeedClientViewController::sellProduct() {
  topUpForLesson();
  auto me = weedClientPlayer();
  const BHDealAmounts deal = dealAmounts();
  if (!holdsEnoughToSell(me->totalWeed(), deal.amount, weedClientText("no_weed_title"),
                         weedClientText("no_weed_message")))
    return;
  const auto& changes = respectChanges(client);
  me->addClientRespect(changes.contains(BHClientAction::Sell) ? changes.at(BHClientAction::Sell) : 0, client);
  refreshRespect();
  const bool noXp = weedClientEarly(me->level());
  me->addValues({.xp = noXp ? 0 : (client == BHClient::Dean ? deal.amount : actionXp(BHClientAction::Sell)),
                 .cash = deal.price,
                 .weed = -deal.amount,
                 .saleContext = {.alien = bodyKind(client, me->currentRoom()) == 1 || client == BHClient::AlienE ||
                                          client == BHClient::AlienG},
                 .ignoreVinyl = noXp,
                 .jukeboxMultiplier = 0});
  me->recordBestClientSale(std::string(rawValue(client)), deal.price);
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::addToDealerOfTheWeek(deal.price);
  BHTrophyManager::shared().addProgressForClientEvent(client);
  std::weak_ptr<BHWeedClientViewController> weak =
      std::static_pointer_cast<BHWeedClientViewController>(shared_from_this());
  dealExchangeAnimation(
      deal.price >= 1 ? plat::Image::named("sell_cash") : nullptr, plat::Image::named("sell_weed"), false,
      [weak] {
        if (auto screen = weak.lock()) screen->dismissServed();
      },
      1.0);
  BHTasksManager::shared().handleEvent(BHTaskEvent::SellToClient{client, deal.price, deal.amount, me->totalWeed()});
  updateTutorialVisibility();
}

void BHWeedClientViewController::willDismiss() {
  BHSoundManager::shared().play(BHSound::DoorClose);
  if (client == BHClient::Dean && !weedClientPlayer()->items().contains(BHItem::Key))
    sendTutorialEvent(BHTutorialEvent::Kind::DeanCame);
}
