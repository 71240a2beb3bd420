#include "clients/BHSpacebarClientViewController.h"

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "common/Helpers.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "tasks/BHTasksManager.h"

namespace {

std::shared_ptr<BHProfile> spacebarClientPlayer() { return BHProfile::user(); }
int64_t spacebarClientHeld(const BHProfile& profile, BHEdible edible) {
  const auto& edibles = profile.ediblesContainer->edibles;
  auto it = edibles.find(edible);
  return it == edibles.end() ? 0 : it->second;
}
bool spacebarClientIsPad() { return BHUIConfig::iPadFactor() > 1; }

// The bar's springs: the glasses slide in as the order is served and out as the screen leaves.
constexpr double kSlideInSeconds = 0.7, kSlideOutSeconds = 0.4, kDamping = 2, kVelocity = 3;
constexpr double kDrinkDelay = 1, kDrinkSeconds = 0.1, kDrinkScale = 1.3;

}  // namespace

std::shared_ptr<BHSpacebarClientViewController> BHSpacebarClientViewController::self() {
  return std::static_pointer_cast<BHSpacebarClientViewController>(shared_from_this());
}

void BHSpacebarClientViewController::loadView() {
  BHClientViewController::loadView();
  const plat::Size size = view().bounds().size;
  constexpr double kStockButton = 72;
  productStockButton = std::make_shared<BHEdibleButton>(plat::Rect{
      {(size.width - kStockButton) / 2, size.height - 110 + (96 - kStockButton) / 2}, {kStockButton, kStockButton}});
  productStockButton->setAccessibilityId("spacebarclient.product");
  std::weak_ptr<BHSpacebarClientViewController> weak = self();
  productStockButton->addAction(this, "product", plat::ControlEvent::TouchUpInside, [weak](plat::Control&) {
    if (auto screen = weak.lock()) screen->giveProduct();
  });
  view().insertSubviewBelow(productStockButton, *sellButton);
  // The glasses stand on the bar just above the client's name: the speech bubble moves up beside the item
  // button to leave them in sight.
  if (textContainer && itemButton) {
    const double left = itemButton->frame().maxX() + 8;
    textContainer->setFrame({{left, itemButton->frame().origin.y}, {size.width - left - 16, 80}});
  }
  // The glasses come in from the left edge of the bar.
  productOnBarImageView = std::make_shared<plat::ImageView>(plat::Rect{{-60, 0}, {40, 60}});
  productOnBarImageView->setHidden(true);
  view().addSubview(productOnBarImageView);
  // The spacebar sends its own guests away: the room must hear of every client that leaves.
  pissOffButton->removeActions(static_cast<BHClientViewController*>(this), "pissoff");
  pissOffButton->addAction(this, "pissoff", plat::ControlEvent::TouchUpInside, [weak](plat::Control&) {
    if (auto screen = weak.lock()) screen->sendAway();
  });
}

void BHSpacebarClientViewController::viewDidLoad() {
  BHClientViewController::viewDidLoad();
  if (smokeView) smokeView->setAlpha(0);
  if (prefSmokeView) prefSmokeView->setAlpha(0);
  if (client == BHClient::None) return;
  auto& served = *spacebarClientPlayer()->clientsContainer;
  wasServedInSpacebar = served.spacebarServedClients.contains(client);
  served.addSpacebarServedClient(client);
}

void BHSpacebarClientViewController::viewWillAppear(bool animated) {
  // The base clears the deal label and dresses the sell button; the order and its text come after, and the
  // order stays the same when the screen reappears under a closed screen, since its units may be served.
  BHClientViewController::viewWillAppear(animated);
  if (!spaceDeal) makeSpaceDeal();
  updateDealText();
  if (client != BHClient::None && sellButton && spaceDeal) {
    sellButton->setButtonImage(
        plat::Image::namedOrPlaceholder("sell_" + std::string(key(spaceDeal->product)) + "_icon", {40, 40}));
  }
}

std::optional<BHClientViewController::PhraseType> BHSpacebarClientViewController::openingPhraseType() {
  return wasServedInSpacebar ? PhraseType::SpacebarBeforePurchase : PhraseType::SpacebarIntro;
}

void BHSpacebarClientViewController::makeSpaceDeal() {
  const auto shown = BHProfile::current();
  spaceDeal = makeSpaceOrder(client, alienEdibles(client),
                             BHShownFarm{shown->level(), shown->items(), shown->ediblesContainer->edibles});
  updateProductControls();
}

void BHSpacebarClientViewController::updateDealText() {
  if (spaceDeal) showDealText(dealText(spaceOrderLine(*spaceDeal)));
}

void BHSpacebarClientViewController::updateProductControls() {
  if (sellButton) sellButton->setEnabled(productIsGiven);
  if (!spaceDeal || !productStockButton) return;
  BHEdibleButton& button = *productStockButton;
  button.edible = spaceDeal->product;
  button.setBackgroundImage(
      plat::Image::namedOrPlaceholder("icon_" + std::string(key(spaceDeal->product)), button.bounds().size));
  button.setTitle(std::to_string(spacebarClientHeld(*BHProfile::current(), spaceDeal->product)));
  button.isDashboard = false;
  button.updateAppearance();
}

void BHSpacebarClientViewController::clientItemBought() {
  BHSoundManager::shared().play(BHSound::AlienDeal);
  BHClientViewController::clientItemBought();
}

// ---- serving ----------------------------------------------------------------------------------------------------

void BHSpacebarClientViewController::giveProduct() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (productIsGiven || !spaceDeal) return;
  const BHSpaceOrder order = *spaceDeal;
  auto me = spacebarClientPlayer();
  if (spacebarClientHeld(*me, order.product) < order.amount) {
    BHSoundManager::shared().play(BHSound::Fail);
    performSegue(rawValue(BHSegue::WeedInfoSegue), order.product);
    return;
  }
  me->addEdible(order.product, -order.amount);
  BHSoundManager::shared().play(BHSound::SpacebarBubble);
  const auto& changes = respectChanges(client);
  me->addClientRespect(changes.contains(BHClientAction::Sell) ? changes.at(BHClientAction::Sell) : 0, client);
  updateProductControls();
  refreshRespect();
  productIsGiven = true;

  const plat::Size bounds = view().bounds().size;
  const std::string stem(rawValue(order.product));
  const double nameY = nameLabel ? nameLabel->frame().origin.y : bounds.height / 3;
  const plat::View* background = clientBackgroundImageView.get();
  for (int64_t unit = 0; unit < order.amount; ++unit) {
    auto image = plat::Image::namedOrPlaceholder(stem + "_bar", {60, 90});
    plat::Size size = image->size();
    if (!spacebarClientIsPad()) size = {size.width / 1.5, size.height / 1.5};
    const double y = spacebarClientIsPad() ? nameY - 70 - size.height : nameY - bounds.height / 20 - size.height;
    auto view = std::make_shared<plat::ImageView>(plat::Rect{{productOnBarImageView->frame().origin.x, y}, size});
    view->setImage(image);
    view->setAccessibilityId("spacebarclient.glass." + std::to_string(unit));
    // On the bar: above the picture behind the client, below everything else.
    if (background) {
      this->view().insertSubviewAbove(view, *background);
    } else {
      this->view().insertSubview(view, 0);
    }
    productImageViews.push_back(view);
  }
  std::weak_ptr<BHSpacebarClientViewController> weak = self();
  plat::anim::animateSpring(
      {.duration = kSlideInSeconds}, kDamping, kVelocity,
      [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        const double width = screen->view().bounds().size.width;
        for (size_t i = 0; i < screen->productImageViews.size(); ++i) {
          auto& glass = *screen->productImageViews[i];
          plat::Rect frame = glass.frame();
          frame.origin.x = glassX(width, frame.size.width, i, spacebarClientIsPad());
          glass.setFrame(frame);
        }
      },
      [weak](bool) {
        auto screen = weak.lock();
        if (!screen) return;
        if (auto room = screen->delegate.lock()) room->showServedClient(screen->client);
        if (screen->spaceDeal && screen->spaceDeal->product == BHEdible::alienblunt) screen->smokeAnimation();
        runAfterDelay(
            [weak] {
              if (auto later = weak.lock()) later->drink();
            },
            kDrinkDelay);
      });
}

void BHSpacebarClientViewController::drink() {
  if (!spaceDeal) return;
  const BHEdible product = spaceDeal->product;
  std::weak_ptr<BHSpacebarClientViewController> weak = self();
  if (const auto sound = drinkSound(product)) BHSoundManager::shared().play(*sound);
  plat::anim::animate(
      {.duration = kDrinkSeconds},
      [weak] {
        if (auto screen = weak.lock())
          for (const auto& glass : screen->productImageViews)
            glass->setTransform(plat::AffineTransform::scale(kDrinkScale, kDrinkScale));
      },
      [weak](bool) {
        plat::anim::animate({.duration = kDrinkSeconds}, [weak] {
          if (auto screen = weak.lock())
            for (const auto& glass : screen->productImageViews) glass->setTransform(plat::AffineTransform::identity());
        });
      });
  const std::string empty = std::string(rawValue(product)) + "_bar_empty";
  for (const auto& glass : productImageViews)
    glass->setImage(plat::Image::namedOrPlaceholder(empty, glass->bounds().size));
  updateProductControls();
  phraseUpdated = true;
  showPhrase(PhraseType::SpacebarAfterPurchase);
  popInPhrase();
}

// ---- payment and leaving --------------------------------------------------------------------------------------

void BHSpacebarClientViewController::sell() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  sellProduct();
}

void BHSpacebarClientViewController::sellProduct() {
  if (!productIsGiven || !spaceDeal) return;
  wasSellActionPerformed = true;
  const BHSpaceOrder order = *spaceDeal;
  BHSoundManager::shared().play(BHSound::AlienDeal);
  const auto& jukebox = BHSoundManager::shared().jukeboxPlayer;
  const bool playing = jukebox && jukebox->sound && jukebox->isPlaying();
  const int64_t factor = spacebarJukeboxFactor(playing ? jukebox->sound : std::nullopt, order.product);
  auto me = spacebarClientPlayer();
  me->addValues({.xp = spacebarOrderXp(client), .cash = order.cash, .ignoreVinyl = true, .jukeboxMultiplier = factor});
  me->recordBestClientSale(std::string(rawValue(client)), order.cash);
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::addToDealerOfTheWeek(order.cash);
  std::weak_ptr<BHSpacebarClientViewController> weak = self();
  dealExchangeAnimation(
      plat::Image::named("sell_cash"), nullptr, false,
      [weak] {
        if (auto screen = weak.lock()) screen->closeAfterSale();
      },
      1.0);
  BHTasksManager::shared().handleEvent(BHTaskEvent::SellEdibleExtractToClient{client, order.cash, 1, 0, order.product});
}

void BHSpacebarClientViewController::closeAfterSale() {
  dismiss(true);
  if (auto room = delegate.lock(); room && client != BHClient::None) room->serveClient(client);
}

void BHSpacebarClientViewController::willDismiss() {
  if (productIsGiven) {
    std::weak_ptr<BHSpacebarClientViewController> weak = self();
    plat::anim::animateSpring({.duration = kSlideOutSeconds}, kDamping, kVelocity, [weak] {
      auto screen = weak.lock();
      if (!screen) return;
      const double width = screen->view().bounds().size.width;
      for (const auto& glass : screen->productImageViews) {
        plat::Rect frame = glass->frame();
        frame.origin.x = frame.size.width + width;
        glass->setFrame(frame);
      }
    });
  }
  BHSoundManager::shared().play(BHSound::SpacebarClientClose);
}

void BHSpacebarClientViewController::sendAway() {
  // The screen may be gone by then; the room still takes the client from its door.
  if (client != BHClient::None) {
    runAfterDelay(
        [room = delegate, guest = client] {
          if (auto shown = room.lock()) shown->serveClient(guest);
        },
        1);
  }
  pissOff();
}
