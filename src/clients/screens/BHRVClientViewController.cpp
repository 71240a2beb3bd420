#include "clients/BHRVClientViewController.h"

#include <algorithm>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "clients/BHRVClientsManager.h"
#include "common/Helpers.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/view/Layer.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"

namespace {

std::string rvClientText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }
std::shared_ptr<BHProfile> rvClientPlayer() { return BHProfile::user(); }

constexpr size_t kRvClientEdibleButtons = 4;
constexpr double kSlotSide = 40, kCartHeight = 40;
constexpr double kFilledAlpha = 1.0, kEmptyAlpha = 0.5;
constexpr double kButton = 64, kRvClientButtonGap = 12;

// The left edge of a centred row of `count` edible buttons.
double rowLeft(double width, size_t count) {
  const auto n = static_cast<double>(count);
  return (width - n * kButton - (n - 1) * kRvClientButtonGap) / 2;
}

}  // namespace

void BHRVClientViewController::loadView() {
  BHClientViewController::loadView();
  const plat::Size size = view().bounds().size;
  // The cart sits where the deal line would: "takes", the slots, then the price.
  const double cartY = descriptionLabel ? descriptionLabel->frame().origin.y : size.height * 0.65;
  takesLabel = std::make_shared<BHOutlineLabel>();
  takesLabel->setAccessibilityId("rvclient.takes");
  takesLabel->setText("takes");
  takesLabel->setAlignment(plat::TextAlignment::Right);
  ediblesScrollView = std::make_shared<plat::ScrollView>(plat::Rect{{0, cartY}, {0, kCartHeight}});
  ediblesScrollView->setAccessibilityId("rvclient.cart");
  for (size_t i = 0; i < kRvClientEdibleButtons; ++i) {
    auto slot = std::make_shared<plat::ImageView>(
        plat::Rect{{kSlotPitch * static_cast<double>(i) + (kSlotPitch - kSlotSide) / 2, 0}, {kSlotSide, kSlotSide}});
    slot->setAccessibilityId("rvclient.cart." + std::to_string(i));
    slot->setAlpha(kEmptyAlpha);
    ediblesScrollView->addSubview(slot);
    cartSlots.push_back(slot);
  }
  cashLabel = std::make_shared<BHOutlineLabel>();
  cashLabel->setAccessibilityId("rvclient.price");
  noRespectLabel = std::make_shared<BHOutlineLabel>(plat::Rect{{10, cartY - 8}, {size.width - 20, 52}});
  noRespectLabel->setAccessibilityId("rvclient.norespect");
  noRespectLabel->setNumberOfLines(0);
  for (const auto& label : {takesLabel, cashLabel}) label->setFrame({{0, cartY}, {0, kCartHeight}});
  for (const plat::ViewPtr& part : {plat::ViewPtr(takesLabel), plat::ViewPtr(ediblesScrollView),
                                    plat::ViewPtr(cashLabel), plat::ViewPtr(noRespectLabel)})
    view().insertSubviewBelow(part, *sellButton);

  // The edible buttons stand in a row over the sell and piss-off buttons; the hint lies over them.
  const double rowY = size.height - 190, left = rowLeft(size.width, kRvClientEdibleButtons);
  std::weak_ptr<BHRVClientViewController> weak = std::static_pointer_cast<BHRVClientViewController>(shared_from_this());
  for (size_t i = 0; i < kRvClientEdibleButtons; ++i) {
    auto button = std::make_shared<BHEdibleButton>(
        plat::Rect{{left + static_cast<double>(i) * (kButton + kRvClientButtonGap), rowY}, {kButton, kButton}});
    const std::string id = "rvclient.edible." + std::to_string(i);
    button->setAccessibilityId(id);
    button->setHidden(true);
    button->addAction(this, id, plat::ControlEvent::TouchUpInside, [weak](plat::Control& sender) {
      if (auto screen = weak.lock()) screen->edibleTapped(static_cast<BHEdibleButton&>(sender));
    });
    view().insertSubviewBelow(button, *sellButton);
    edibleButtons.push_back(button);
  }
  if (tutorialView) {
    tutorialView->setFrame({{left - 6, rowY - 6}, {4 * kButton + 3 * kRvClientButtonGap + 12, kButton + 12}});
    tutorialView->setUserInteractionEnabled(false);
    tutorialView->layer().setCornerRadius(14);
    tutorialView->layer().setBorderWidth(3);
    tutorialView->layer().setBorderColor(plat::Color::rgb255(0xFF, 0xF5, 0x80));
    view().bringSubviewToFront(*tutorialView);
  }
}

void BHRVClientViewController::viewDidLoad() {
  isRVWindow = true;
  BHClientViewController::viewDidLoad();
  if (client == BHClient::None) return;
  auto me = rvClientPlayer();
  auto& served = *me->clientsContainer;
  wasServedInRV = served.rvServedClients.contains(client);
  served.addRVServedClient(client);
  if (itemButton) itemButton->setHidden(true);
  const bool hintDone = me->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::RVClientAction);
  if (tutorialView) tutorialView->setHidden(hintDone || rawValue(me->level()) > rawValue(BHLevel::grinder));
}

void BHRVClientViewController::viewWillAppear(bool animated) {
  BHClientViewController::viewWillAppear(animated);
  refreshWishList();
  updateScreen();
}

void BHRVClientViewController::willDismiss() { BHRVClientsManager::shared().update(false); }

std::optional<BHClientViewController::PhraseType> BHRVClientViewController::openingPhraseType() {
  const bool special = bodyKind(client, rvClientPlayer()->currentRoom()) == 5;
  return wasServedInRV || special ? PhraseType::RVBeforePurchase : PhraseType::RVIntro;
}

void BHRVClientViewController::actionStarted() {
  rvClientPlayer()->completeTutorialTask(BHTutorialTaskType::RVClientAction);
  fadeOutTutorialView();
}

void BHRVClientViewController::clientItemBought() {
  BHClientViewController::clientItemBought();
  refreshWishList();
}

// ---- the wish list and the cart -------------------------------------------------------------------------------

BHWishList BHRVClientViewController::makeWishList() const {
  const auto candidates = BHRVClientsManager::shared().candidateClients();
  if (std::ranges::find(candidates, client) == candidates.end()) return {};
  const auto shown = BHProfile::current();
  const BHShownFarm farm{shown->level(), shown->items(), shown->ediblesContainer->edibles};
  return ::makeWishList(edibles(client), wishListLength(client, rvClientPlayer()->clientRespect(client)), farm);
}

void BHRVClientViewController::refreshWishList() {
  if (client == BHClient::Olivia) return;
  BHWishList list = makeWishList();
  if (list.edibles.size() == cart.wanted().size()) return;
  cart = BHShoppingCart(std::move(list), BHProfile::current()->ediblesContainer->edibles);
  updateScreen();
}

void BHRVClientViewController::updateScreen() {
  if (client == BHClient::Olivia) {
    if (respectView) respectView->setHidden(true);
    if (respectLabel) respectLabel->setHidden(true);
  } else if (sellButton) {
    sellButton->setEnabled(!cart.wanted().empty());
  }
  if (descriptionLabel) descriptionLabel->setText("");
  if (cart.isComplete()) {
    showPhrase(PhraseType::RVAfterPurchase);
    if (clientImageView) clientImageView->setHighlighted(true);
    phraseUpdated = true;
    popInPhrase();
  }
  updateDealLabels();

  const auto& wanted = cart.wanted();
  for (size_t i = 0; i < cartSlots.size(); ++i) {
    cartSlots[i]->setClipsToBounds(true);
    cartSlots[i]->setHidden(i >= wanted.size());
  }
  // Buttons beyond the wanted edibles would still show an edible and count of an earlier list.
  const std::vector<BHEdible> distinct = cart.distinctWanted();
  for (size_t k = 0; k < edibleButtons.size(); ++k) {
    BHEdibleButton& button = *edibleButtons[k];
    button.setHidden(k >= distinct.size());
    if (k >= distinct.size()) continue;
    const double left = rowLeft(view().bounds().size.width, distinct.size());
    button.setFrame({{left + static_cast<double>(k) * (kButton + kRvClientButtonGap), button.frame().origin.y},
                     {kButton, kButton}});
    const BHEdible edible = distinct[k];
    button.edible = edible;
    button.setBackgroundImage(
        plat::Image::namedOrPlaceholder("icon_" + std::string(key(edible)), button.bounds().size));
    button.setTitle(std::to_string(cart.stock(edible)));
    button.isDashboard = false;
    button.updateAppearance();
  }
  for (size_t i = 0; i < wanted.size() && i < cartSlots.size(); ++i) {
    const auto& slot = cartSlots[i];
    slot->setImage(plat::Image::namedOrPlaceholder("icon_" + std::string(key(wanted[i])), slot->bounds().size));
    const double before = slot->alpha(), now = cart.filled()[i] ? kFilledAlpha : kEmptyAlpha;
    slot->setAlpha(now);
    if (before != kEmptyAlpha || now != kFilledAlpha) continue;
    // A slot that has just been filled pops.
    slot->layer().removeAllAnimations();
    slot->setTransform(plat::AffineTransform::identity());
    BHSoundManager::shared().play(BHSound::OrderFill);
    std::weak_ptr<plat::ImageView> weakSlot = slot;
    plat::anim::animate(
        {.duration = 0.1, .curve = plat::Curve::Linear},
        [weakSlot] {
          if (auto s = weakSlot.lock()) s->setTransform(plat::AffineTransform::scale(1.6, 1.6));
        },
        [weakSlot](bool) {
          plat::anim::animate({.duration = 0.1, .curve = plat::Curve::Linear}, [weakSlot] {
            if (auto s = weakSlot.lock()) s->setTransform(plat::AffineTransform::identity());
          });
        });
  }
  layOutCart();
  refreshRespect();
}

void BHRVClientViewController::layOutCart() {
  if (!ediblesScrollView || !takesLabel || !cashLabel) return;
  const double width = kSlotPitch * static_cast<double>(cart.wanted().size());
  const auto measured = [](const plat::Label& label) {
    return std::ceil(
        plat::TextLayout(label.effectiveText(), plat::TextContainer{{INFINITY, INFINITY}}).usedRect().size.width);
  };
  const double takes = measured(*takesLabel), price = measured(*cashLabel), gap = 4;
  const double left = (view().bounds().size.width - takes - width - price - 2 * gap) / 2;
  const double y = ediblesScrollView->frame().origin.y;
  takesLabel->setFrame({{left, y}, {takes, kCartHeight}});
  ediblesScrollView->setFrame({{left + takes + gap, y}, {width, kCartHeight}});
  ediblesScrollView->setContentSize({width, kCartHeight});
  cashLabel->setFrame({{left + takes + width + 2 * gap, y}, {price, kCartHeight}});
}

void BHRVClientViewController::updateDealLabels() {
  const bool sells = sellButton && sellButton->isEnabled() && client != BHClient::Olivia;
  shoppingCartIsHidden = !sells;
  if (sells) {
    if (cashLabel) cashLabel->setAttributedText(dealText(cartPriceLine(cart.cost()), false));
    if (takesLabel) {
      takesLabel->setFont(font(BHFont::DinProBlack, std::ceil(baseDealFontSize * BHUIConfig::widthScale())));
      takesLabel->setTextColor(cartPriceLine(0).front().color);
    }
  } else if (noRespectLabel) {
    noRespectLabel->setAttributedText(dealText(noCartLine(client, rvClientPlayer()->level())));
  }
  applyCartVisibility();
}

void BHRVClientViewController::applyCartVisibility() {
  for (const plat::ViewPtr& part :
       {plat::ViewPtr(ediblesScrollView), plat::ViewPtr(takesLabel), plat::ViewPtr(cashLabel)})
    if (part) part->setHidden(shoppingCartIsHidden);
  if (noRespectLabel) noRespectLabel->setHidden(!shoppingCartIsHidden);
}

void BHRVClientViewController::edibleTapped(const BHEdibleButton& button) {
  if (!button.edible) return;
  const BHEdible edible = *button.edible;
  BHHapticManager::shared().playHaptic("tap_pattern");
  switch (cart.add(edible)) {
    case BHShoppingCart::Tap::Filled: updateScreen(); break;
    case BHShoppingCart::Tap::Ignored: break;
    case BHShoppingCart::Tap::OutOfStock:
      BHSoundManager::shared().play(BHSound::Fail);
      performSegue(rawValue(BHSegue::WeedInfoSegue), edible);
      break;
  }
  actionStarted();
}

// ---- the sale -------------------------------------------------------------------------------------------------

void BHRVClientViewController::sell() {
  if (client == BHClient::Olivia) {
    sellToSpa();
  } else {
    sellCart();
  }
}

void BHRVClientViewController::sellToSpa() {
  auto me = rvClientPlayer();
  std::weak_ptr<BHRVClientViewController> weak = std::static_pointer_cast<BHRVClientViewController>(shared_from_this());
  if (me->items().contains(BHItem::SpaVoucher)) {
    wasSellActionPerformed = true;
    me->removeItem(BHItem::SpaVoucher);
    dealExchangeAnimation(
        nullptr, plat::Image::named("spa_voucher"), false,
        [weak] {
          if (auto screen = weak.lock())
            screen->closeAfterSale(true);
          else
            sendTutorialEvent(BHTutorialEvent::Kind::SpaVoucherUsed);
        },
        1.5);
    return;
  }
  const int64_t price = spaPrice(me->level());
  if (me->totalCash() < price) {
    performSegue(rawValue(BHSegue::BankSegue), sellButton);
    return;
  }
  wasSellActionPerformed = true;
  BHSoundManager::shared().play(BHSound::Banknotes);
  me->addValues({.cash = -price});
  dealExchangeAnimation(
      nullptr, plat::Image::named("sell_cash"), false,
      [weak] {
        if (auto screen = weak.lock()) screen->closeAfterSale(false);
      },
      1.0);
}

void BHRVClientViewController::sellCart() {
  if (!cart.isComplete()) {
    BHSoundManager::shared().play(BHSound::Fail);
    showMissingEdiblesAlert();
    return;
  }
  wasSellActionPerformed = true;
  auto me = rvClientPlayer();
  const auto shown = BHProfile::current();
  const int64_t cost = cart.cost();
  for (BHEdible edible : cart.wanted()) {
    shown->addEdible(edible, -1);
    BHTasksManager::shared().handleEvent(BHTaskEvent::SellEdibleExtractToClient{
        client, cost, 1, static_cast<int64_t>(me->ediblesContainer->edibles.size()), edible});
  }
  std::weak_ptr<BHRVClientViewController> weak = std::static_pointer_cast<BHRVClientViewController>(shared_from_this());
  dealExchangeAnimation(
      nullptr, plat::Image::named("sell_edible"), true,
      [weak] {
        if (auto screen = weak.lock()) screen->closeAfterSale(false);
      },
      1.0);
  const auto& changes = respectChanges(client);
  me->addClientRespect(changes.contains(BHClientAction::Sell) ? changes.at(BHClientAction::Sell) : 0, client);
  refreshRespect();
  me->addValues({.xp = static_cast<int64_t>(cart.wanted().size()) + 4,
                 .cash = cost,
                 .saleContext = {.alien = bodyKind(client, me->currentRoom()) == 1 || client == BHClient::AlienE ||
                                          client == BHClient::AlienG},
                 .jukeboxMultiplier = 0});
  me->recordBestClientSale(std::string(rawValue(client)), cost);
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::addToDealerOfTheWeek(cost);
}

void BHRVClientViewController::showMissingEdiblesAlert() {
  std::string names;
  for (BHEdible edible : cart.missing()) {
    if (!names.empty()) names += " and ";
    names += rvClientText("product_" + std::string(key(edible)));
  }
  plat::Window* window = plat::Window::key();
  if (!window) return;
  auto alert = std::make_shared<BHAlertView>(
      BHAlertView::Arguments{.title = rvClientText("not_enough_title"),
                             .images = std::vector<plat::ImagePtr>{nullptr},
                             .message = fillingPlaceholders(rvClientText("no_edible_message"), {plat::Value(names)}),
                             .buttonTitle = rvClientText("ok_button"),
                             .frame = window->bounds(),
                             .buttonEventHandler = [](int64_t, BHAlertView&) {},
                             .closable = true});
  alert->show();
}

void BHRVClientViewController::closeAfterSale(bool voucher) {
  dismiss(true);
  if (voucher) sendTutorialEvent(BHTutorialEvent::Kind::SpaVoucherUsed);
}
