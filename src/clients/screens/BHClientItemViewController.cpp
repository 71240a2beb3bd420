#include "clients/BHClientItemViewController.h"

#include <algorithm>
#include <cmath>

#include "app/BHShowRoom.h"
#include "app/GamePause.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHClientConfig.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientOffers.h"
#include "clients/BHWeedClientsManager.h"
#include "common/Helpers.h"
#include "devices/BHRackManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHRacksContainer.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

std::shared_ptr<BHProfile> clientItemPlayer() { return BHProfile::user(); }

std::string clientItemLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

int64_t boughtBasementPots(BHProfile& profile) {
  return std::ranges::count_if(profile.basementWeedPots(), [](const auto& pot) { return pot && pot->bought; });
}

std::shared_ptr<plat::Label> clientItemLabel(plat::View& parent, plat::Rect frame, std::string id, double size,
                                             bool outlined) {
  auto text = outlined ? placedSubview<BHOutlineLabel>(parent, frame, std::move(id))
                       : placedSubview<plat::Label>(parent, frame, std::move(id));
  text->setAlignment(plat::TextAlignment::Center);
  text->setNumberOfLines(0);
  text->setFont(font(BHFont::DinProBlack, size));
  text->setTextColor(outlined ? plat::Color::white() : plat::Color::rgb255(40, 34, 30));
  return text;
}

constexpr plat::Size kCard{300, 450};

}  // namespace

void BHClientItemViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId("item");
  backgroundImage = placedSubview<plat::ImageView>(*root, bounds, "item.background");
  root->setBackgroundColor(plat::Color::black().withAlpha(0.6));
  contentView = placedSubview<plat::View>(*root, {{0, 0}, kCard}, "item.card");
  contentView->setBackgroundColor(plat::Color::rgb255(246, 240, 226));
  polaroidBackground = placedSubview<plat::ImageView>(*contentView, {{0, 0}, kCard}, "item.polaroid");
  polaroidBackground->setImage(plat::Image::named("item_polaroid"));
  const double w = kCard.width;
  typeLabel = clientItemLabel(*contentView, {{20, 14}, {w - 70, 20}}, "item.type", 12, false);
  imageBackgroundView = placedSubview<plat::View>(*contentView, {{w / 2 - 75, 42}, {150, 150}}, "item.frame");
  imageBackgroundView->setBackgroundColor(plat::Color::white());
  itemImageView = placedSubview<plat::ImageView>(*imageBackgroundView, {{8, 8}, {134, 134}}, "item.picture");
  titleLabel = clientItemLabel(*contentView, {{15, 198}, {w - 30, 30}}, "item.title", 20, true);
  descriptionLabel = clientItemLabel(*contentView, {{20, 230}, {w - 40, 84}}, "item.description", 13, false);
  descriptionLabel->setFont(font(BHFont::DinProMedium, 13));
  levelLabel = clientItemLabel(*contentView, {{90, 350}, {w - 100, 70}}, "item.requirement", 13, false);
  levelLabel->setTextColor(plat::Color::rgb255(180, 30, 30));
  clientView = placedSubview<plat::View>(*contentView, {{8, 336}, {72, 108}}, "item.client");
  clientImageView = placedSubview<plat::ImageView>(*clientView, clientView->bounds(), "item.client.picture");
  clientImageView->setContentMode(plat::ContentMode::AspectFit);
  for (auto [button, id] : {std::pair{&buyForCashButton, "item.buy"}, std::pair{&buyForCoinButton, "item.buy.coins"}}) {
    *button = placedSubview<BHButton>(*contentView, {{0, 366}, {120, 66}}, id);
    (*button)->baseWidth = 120;
    (*button)->setFontSize(14);
  }
  // The coin price shows only for a card that has one.
  buyForCoinButton->setHidden(true);
  buyForCashButton->addAction(this, "buy", plat::ControlEvent::TouchUpInside,
                              [this](plat::Control&) { buyWithCash(); });
  buyForCoinButton->addAction(this, "buyCoins", plat::ControlEvent::TouchUpInside,
                              [this](plat::Control&) { buyWithCoins(); });
  backButton = placedSubview<BHButton>(*contentView, {{w - 46, 6}, {40, 40}}, "item.close");
  backButton->baseWidth = 40;
  backButton->setType("red");
  backButton->setText("X");
  backButton->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { close(); });
  setView(root);
}

void BHClientItemViewController::viewDidLoad() {
  setUpTexts();
  showClientFigure();
}

void BHClientItemViewController::viewWillAppear(bool) {
  configureButtons();
  const auto task = BHTutorialManager::shared().activeTask;
  if (task && task->type() == BHTutorialTaskType::BuyFridge && buyForCashButton) leftHand->show(*buyForCashButton);
}

void BHClientItemViewController::viewDidLayoutSubviews() { placeViews(); }

void BHClientItemViewController::placeViews() {
  if (!contentView || !buyForCashButton) return;
  const plat::Rect bounds = view().bounds();
  contentView->setCenter({bounds.size.width / 2, bounds.size.height / 2});
  plat::Rect cash = buyForCashButton->frame();
  cash.origin.x = kCard.width / 2 + buyForCashButtonCenterX - cash.size.width / 2;
  buyForCashButton->setFrame(cash);
  plat::Rect coins = buyForCoinButton->frame();
  coins.origin.x = kCard.width / 2 - coins.size.width / 2;
  buyForCoinButton->setFrame(coins);
}

void BHClientItemViewController::setUpTexts() {
  if (!item) return;
  if (const BHClientItemTexts* texts = BHClientConfig::item(item->item)) {
    typeLabel->setText(plat::text::upper(texts->type));
    titleLabel->setText(texts->title);
    descriptionLabel->setText(texts->description);
  }
  const double scale = BHUIConfig::widthScale() * BHUIConfig::iPadFactor();
  for (const auto& text : {typeLabel, titleLabel, descriptionLabel})
    text->setFont(text->font().withSize(std::round(scale * text->font().pointSize())));
  itemImageView->setImage(
      plat::Image::namedOrPlaceholder("item_" + std::string(rawValue(item->item)), itemImageView->frame().size));
  auto& shadow = imageBackgroundView->layer();
  shadow.setShadowOffset({2, 2});
  shadow.setShadowColor(plat::Color::black());
  shadow.setShadowOpacity(0.5);
  shadow.setShadowRadius(0.5);
  if (auto picture = polaroidBackground->image())
    polaroidBackground->setImage(picture->resizable({}, plat::ResizeMode::Tile));
  buyForCashButton->setType("green");
  buyForCoinButton->setType("none");
  buyForCashButton->setNeedsDisplay();
  buyForCoinButton->setNeedsDisplay();
}

void BHClientItemViewController::showClientFigure() {
  clientView->setHidden(!client);
  if (client) clientImageView->setImage(image(*client));
}

int64_t BHClientItemViewController::cashPrice() const {
  if (!item) return 0;
  auto me = clientItemPlayer();
  return ::cashPrice(*item, discount, miners(*me), boughtBasementPots(*me));
}

void BHClientItemViewController::configureButtons() {
  if (!item || !isViewLoaded()) return;
  const int64_t price = cashPrice();
  const BHItemCardButtons card = itemCardButtons({.offer = *item,
                                                  .items = clientItemPlayer()->items(),
                                                  .level = clientItemPlayer()->level(),
                                                  .itemAvailable = itemAvailable,
                                                  .fromInventory = fromInventory});
  // Each set-up starts from the card as built, so a requirement met since the last one shows the button again.
  buyForCashButton->setHidden(false);
  buyForCashButtonCenterX = kCashButtonOffset;
  buyForCoinButton->setHidden(!card.coinShown);
  if (card.coinShown) {
    buyForCoinButton->setText(std::to_string(price));
    buyForCoinButton->setButtonImage(plat::Image::namedOrPlaceholder("coin_icon", {22, 22}));
  }
  if (card.cashShown) buyForCashButton->setHidden(!*card.cashShown);
  if (card.lineShown) levelLabel->setHidden(!*card.lineShown);
  if (card.roomTextKey) {
    levelLabel->setText(fillingPlaceholders(clientItemLocalized("client_item_something_required"),
                                            {plat::Value(clientItemLocalized(*card.roomTextKey))}));
  }
  if (card.requiredLevel) {
    levelLabel->setText(fillingPlaceholders(clientItemLocalized("client_item_level_required"),
                                            {plat::Value(std::to_string(*card.requiredLevel))}));
  }
  if (card.cashTitle) {
    const plat::Font& face = font(BHFont::DinProBlack, 12);
    if (card.titleShowsPrice) {
      buyForCashButton->setAttributedText(
          BHButton::strokedAttributedText(*card.cashTitle, price, false, std::nullopt, face, false));
    } else {
      plat::AttributedString ok;
      ok.append(
          *card.cashTitle,
          {.font = face, .foreground = plat::Color::white(), .strokeColor = plat::Color::black(), .strokeWidth = 15});
      buyForCashButton->setAttributedText(ok);
    }
    buyForCashButton->setNeedsDisplay();
  }
  if (card.centred) buyForCashButtonCenterX = 0;
  placeViews();
}

void BHClientItemViewController::close() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismissThenClose();
}

void BHClientItemViewController::dismissThenClose() {
  std::weak_ptr<BHClientItemViewController> weak =
      std::static_pointer_cast<BHClientItemViewController>(shared_from_this());
  dismiss(true, [weak] { afterClose(weak); });
}

void BHClientItemViewController::afterClose(const std::weak_ptr<BHClientItemViewController>& weak) {
  auto card = weak.lock();
  if (!card) return;
  if (auto told = card->delegate.lock()) told->itemScreenClosed();
  if (card->needToNotify) showRoom();
}

void BHClientItemViewController::buyWithCash() {
  if (fromInventory) {
    dismissThenClose();
    return;
  }
  BHHapticManager::shared().playHaptic("tap_pattern");
  const int64_t price = cashPrice();
  if (clientItemPlayer()->totalCash() >= price) {
    completePurchase(price);
  } else {
    performSegue(rawValue(BHSegue::BankSegue), shared_from_this());
  }
}

void BHClientItemViewController::buyWithCoins() {
  const int64_t price = cashPrice();
  auto me = clientItemPlayer();
  if (me->coins() < price) {
    performSegue(rawValue(BHSegue::CoinBankSegue), shared_from_this());
    return;
  }
  BHHapticManager::shared().playHaptic("tap_pattern");
  me->addValues({.ignoreVinyl = true, .coins = -price});
  BHBasementWeedManager::shared().buyNextPot();
  dismissThenClose();
}

void BHClientItemViewController::applyItem(int64_t& xp, int64_t& high) {
  auto me = clientItemPlayer();
  const BHItem bought = item->item;
  switch (bought) {
    case BHItem::Barrow:
      BHAlienWeedManager::shared().removeGarbageBox();
      BHSoundManager::shared().play(BHSound::ClearAwayBox);
      break;
    case BHItem::Books:
      me->markInventoryItemViewed(std::string(rawValue(bought)));
      xp = 10 + static_cast<int64_t>(plat::Random::shared().below(41));
      BHSoundManager::shared().play(BHSound::Lesson);
      break;
    case BHItem::Android: {
      me->addItem(BHItem::Android);
      // The android comes next; an empty queue gets it as its only client.
      auto& queue = BHWeedClientsManager::shared().nextClient;
      if (queue.empty()) {
        queue.push_back(BHClient::Android);
      } else {
        queue.front() = BHClient::Android;
      }
      break;
    }
    case BHItem::BushRemove:
      BHBackyardWeedManager::shared().clearBushes(false);
      me->addItem(BHItem::Android);
      break;
    case BHItem::Pills:
      me->markInventoryItemViewed(std::string(rawValue(bought)));
      high = 15;
      BHSoundManager::shared().play(BHSound::PillsSwallow);
      break;
    case BHItem::Superpower:
      me->markInventoryItemViewed(std::string(rawValue(bought)));
      startSuperPowerMode(*me);
      break;
    case BHItem::Miner:
      for (const auto& rack : me->racksContainer->racks) {
        if (!rack || rack->minersCount >= 3) continue;
        auto& racks = BHRackManager::shared();
        racks.setMiners(rack->type, racks.minersCount(rack->type) + 1);
        break;
      }
      me->ensureRack();
      break;
    default: me->addItem(bought); break;
  }
}

void BHClientItemViewController::completePurchase(int64_t price) {
  if (!item) return;
  // No rack with a free slot: no miner to place, so nothing is bought.
  if (item->item == BHItem::Miner &&
      std::ranges::none_of(clientItemPlayer()->racksContainer->racks,
                           [](const auto& rack) { return rack && rack->minersCount < 3; })) {
    dismissThenClose();
    return;
  }
  int64_t xp = 0, high = 0;
  applyItem(xp, high);
  if (const auto event = unlockEventName(item->item))
    BHDDNAEventSender::shared().recordEvent(*event, false,
                                            unlockEventParameters(*clientItemPlayer(), plat::now().sinceEpoch));
  if (auto told = delegate.lock()) told->itemPurchased();
  clientItemPlayer()->addValues({.xp = xp, .cash = -price, .high = high, .ignoreVinyl = true});
  dismissThenClose();
}
