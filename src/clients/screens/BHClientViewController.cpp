#include "clients/BHClientViewController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHClientConfig.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "catalogue/Holiday.h"
#include "clients/BHClientOffers.h"
#include "clients/BHLockerClientsManager.h"
#include "clients/BHRVClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "liveops/BHAdTag.h"
#include "liveops/BHAdsManager.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHDDNAEventSender.h"
#include "minigames/BHWeedOfFortune.h"
#include "minigames/BHWeedOfFortuneViewController.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/core/Url.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/System.h"
#include "platform/view/Application.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "progression/BHComicsViewController.h"
#include "progression/BHShowComics.h"
#include "progression/BHTrophyManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr char kClientOpenedClient[] = "kOpenedClient";
constexpr char kClientOpenedClientInRoom[] = "kOpenedClientInRoom";
constexpr int64_t kClientApplicationActive = 0, kApplicationBackground = 2;

std::shared_ptr<BHProfile> clientPlayer() { return BHProfile::user(); }

// A caption of several words over two lines, broken at the space nearest its middle, so it fits a button.
std::string inTwoLines(std::string caption) {
  size_t best = std::string::npos;
  for (size_t at = caption.find(' '); at != std::string::npos; at = caption.find(' ', at + 1)) {
    const auto off = [&](size_t i) { return i > caption.size() / 2 ? i - caption.size() / 2 : caption.size() / 2 - i; };
    if (best == std::string::npos || off(at) < off(best)) best = at;
  }
  if (best != std::string::npos) caption[best] = '\n';
  return caption;
}

void setImage(const std::shared_ptr<plat::ImageView>& view, std::string_view name) {
  if (view) view->setImage(plat::Image::namedOrPlaceholder(name, view->frame().size));
}

// The phrase's design size, the smallest it is set in to fit its bubble, and the room left between the bubble and
// what lies below it.
constexpr double kPhraseFontSize = 20, kSmallestPhraseFontSize = 11, kBubbleGap = 8;

// More than half the height of a placeholder card's name.
constexpr double kPlaceholderNameRoom = 60;

// The caption's design font; a caption too wide for the face is set smaller, down to the smallest readable size.
constexpr double kCaptionFontSize = 12, kSmallestCaptionFontSize = 7;

// Sets the caption, shrinking its font until its widest line fits across the button's face, and stacks the icon
// the button already has above the caption so neither hides the other. Set the icon first.
void setCaption(BHButton& button, std::string caption) {
  const bool icon = button.buttonImage() != nullptr;
  const bool twoLines = caption.find('\n') != std::string::npos;
  button.setText(std::move(caption));
  // Design points of a button `baseWidth` wide: a smaller icon leaves room for a caption of two lines.
  button.imageSize = !icon ? plat::Size{0, 0} : twoLines ? plat::Size{26, 26} : plat::Size{32, 32};
  button.imageOffset = !icon ? 0 : twoLines ? -15 : -10;
  button.textOffset = !icon ? 0 : twoLines ? 14 : 17;
  for (double size = kCaptionFontSize;; size -= 0.5) {
    button.setFontSize(size);
    const BHButton::Layout layout = button.layout();
    const double room = layout.right - layout.left - 6 * layout.scale;
    const bool fits = std::ranges::all_of(layout.lines, [room](const BHButton::Layout::Line& line) {
      return plat::boundingRect(line.outline, {INFINITY, INFINITY}).size.width <= room;
    });
    if (fits || size <= kSmallestCaptionFontSize) return;
  }
}

}  // namespace

BHClientViewController::BHClientViewController()
    : hashDeal{.edible = plat::Random::shared().coin() ? BHEdible::hash : BHEdible::bubblehash,
               .amount = 1 + static_cast<int64_t>(plat::Random::shared().below(3))},
      isSpacebar(BHProfile::user()->currentRoom() == BHRoom::Spacebar) {}
BHClientViewController::~BHClientViewController() = default;

std::shared_ptr<BHClientViewController> BHClientViewController::selfPtr() {
  return std::static_pointer_cast<BHClientViewController>(shared_from_this());
}

void BHClientViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::rgb255(24, 20, 30));
  // Top to bottom: the item button, the speech bubble, the name over the picture with the respect meter
  // beside it, the deal line, the room's own buttons, and the sell and piss-off buttons.
  constexpr double kPictureTop = 250, kPictureHeight = 180;
  clientBackgroundImageView = placedSubview<plat::ImageView>(*root, bounds, "client.background");
  clientBackgroundImageView->setContentMode(plat::ContentMode::Top);
  clientImageView =
      placedSubview<plat::ImageView>(*root, {{w * 0.5 - 80, kPictureTop}, {160, kPictureHeight}}, "client.picture");
  nameLabel = placedSubview<BHOutlineLabel>(*root, {{20, kPictureTop - 30}, {w - 40, 28}}, "client.name");
  nameLabel->setAlignment(plat::TextAlignment::Center);
  nameLabel->setTextColor(plat::Color::white());
  auto meter = std::make_shared<BHRespectView>(plat::Rect{{w - 62, kPictureTop + 20}, {40, 113}});
  meter->respectImage = plat::Image::namedOrPlaceholder("respect_frame", {40, 113});
  meter->fullRespectImage = plat::Image::namedOrPlaceholder("respect_full", {40, 113});
  meter->setUp();
  meter->setAccessibilityId("client.respect");
  root->addSubview(meter);
  respectView = meter;
  respectLabel =
      placedSubview<BHOutlineLabel>(*root, {{w - 92, kPictureTop + 136}, {100, 18}}, "client.respect.caption");
  respectLabel->setText("RESPECT");
  respectLabel->setFont(font(BHFont::DinProBlack, 12));
  respectLabel->setAlignment(plat::TextAlignment::Center);
  respectLabel->setTextColor(plat::Color::white());
  textContainer = placedSubview<plat::View>(*root, {{20, 100}, {w - 40, 80}}, "client.bubble");
  textContainer->setBackgroundColor(plat::Color::white());
  textContainer->layer().setCornerRadius(18);
  textLabel = std::make_shared<plat::Label>();
  textLabel->setAccessibilityId("client.phrase");
  textLabel->setNumberOfLines(0);
  textLabel->setAlignment(plat::TextAlignment::Center);
  textContainer->addSubview(textLabel);
  descriptionLabel =
      placedSubview<BHOutlineLabel>(*root, {{10, kPictureTop + kPictureHeight + 4}, {w - 20, 36}}, "client.deal");
  descriptionLabel->setNumberOfLines(0);
  for (auto* smoke : {&smokeView, &prefSmokeView}) {
    *smoke = placedSubview<plat::View>(*root, bounds, smoke == &smokeView ? "client.smoke" : "client.smoke.cloud");
    smoke->get()->setUserInteractionEnabled(false);
  }
  smokeTileView = placedSubview<plat::ImageView>(*smokeView, {{0, 0}, {w, h * 2}}, "client.smoke.tile");
  prefSmoke1TileView = placedSubview<plat::ImageView>(*prefSmokeView, {{0, 0}, {w, h * 2}}, "client.smoke.tile1");
  prefSmoke2TileView = placedSubview<plat::ImageView>(*prefSmokeView, {{0, 0}, {w, h * 2}}, "client.smoke.tile2");
  const double armY = kPictureTop + 60;
  for (auto [arm, object, y, id] :
       {std::tuple{&leftArmView, &objectInArmsFromTedView, armY, "client.arm.left"},
        std::tuple{&bigLeftArmView, &bigObjectInArmsFromTedView, armY - 40, "client.bigarm.left"}}) {
    *arm = placedSubview<plat::ImageView>(*root, {{-200, y}, {200, 90}}, id);
    *object = placedSubview<plat::ImageView>(*root, {{-60, y}, {60, 60}}, std::string(id) + ".object");
  }
  for (auto [arm, object, y, id] :
       {std::tuple{&rightArmView, &objectInArmsFromClientView, armY, "client.arm.right"},
        std::tuple{&bigRightArmView, &bigObjectInArmsFromClientView, armY - 40, "client.bigarm.right"}}) {
    *arm = placedSubview<plat::ImageView>(*root, {{w, y}, {200, 90}}, id);
    *object = placedSubview<plat::ImageView>(*root, {{w, y}, {60, 60}}, std::string(id) + ".object");
  }
  pissOffView = placedSubview<plat::ImageView>(*root, {{w * 0.5 - 80, h}, {160, 200}}, "client.pissoff.picture");
  shootView = placedSubview<plat::ImageView>(*root, {{w * 0.5 - 50, h * 0.45}, {100, 100}}, "client.shot");
  shotgunView = placedSubview<plat::ImageView>(*root, {{0, 0}, {80, 240}}, "client.shotgun");
  const double buttonY = h - 110, buttonW = 96;
  pissOffButton = placedSubview<BHButton>(*root, {{16, buttonY}, {buttonW, 96}}, "client.pissoff");
  pissOffButton->setType("Red");
  setCaption(*pissOffButton, "PISS OFF");
  sellButton = placedSubview<BHButton>(*root, {{w - 16 - buttonW, buttonY}, {buttonW, 96}}, "client.sell");
  sellButton->setType("Green");
  setCaption(*sellButton, "SELL");
  itemButton = placedSubview<BHButton>(*root, {{16, 12}, {79, 79}}, "client.item");
  itemButton->setType("Blue");
  itemButton->setHidden(true);
  tutorialView = placedSubview<plat::View>(*root, {{0, buttonY - 60}, {w, 50}}, "client.tutorial");
  std::weak_ptr<BHClientViewController> weak = std::static_pointer_cast<BHClientViewController>(shared_from_this());
  auto route = [weak](void (BHClientViewController::*action)()) {
    return [weak, action](plat::Control&) {
      if (auto screen = weak.lock()) ((*screen).*action)();
    };
  };
  sellButton->addAction(this, "sell", plat::ControlEvent::TouchUpInside, route(&BHClientViewController::sell));
  pissOffButton->addAction(this, "pissoff", plat::ControlEvent::TouchUpInside, route(&BHClientViewController::pissOff));
  itemButton->addAction(this, "item", plat::ControlEvent::TouchUpInside, route(&BHClientViewController::openItemOffer));
  setView(root);
}

void BHClientViewController::viewDidLoad() {
  if (openedClientState) restoreState(*openedClientState);
  const double scale = BHUIConfig::widthScale();
  phraseFont = font(BHFont::HometownHero, std::round(kPhraseFontSize * scale));
  if (textLabel) textLabel->setFont(phraseFont);
  if (nameLabel) nameLabel->setFont(font(BHFont::DinProBlack, std::round(20 * scale)));
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(selfPtr(),
                         [](BHClientViewController& screen, int64_t state) { screen.handleApplicationState(state); }))
      .storeIn(cancellables_);
  if (textContainer) textContainer->setTransform(plat::AffineTransform::scale(0.001, 0.001));
  if (shootView) shootView->setAlpha(0);
  if (shotgunView && shotgunView->superview()) {
    const plat::Size s = shotgunView->superview()->bounds().size;
    shotgunView->setHidden(true);
    shotgunView->setCenter({s.width * 0.25, s.height + shotgunView->bounds().size.width * 0.5});
    shotgunView->setTransform(plat::AffineTransform::rotation(-M_PI / 2));
  }
  if (tutorialView) tutorialView->setHidden(true);
  adObserver_ = BHAdsManager::adPresentedSubject().publisher().sink(plat::weakly(
      selfPtr(),
      [](BHClientViewController& screen, const BHNotificationAdPresented& ad) { screen.handleAdPresented(ad); }));
  if (client == BHClient::None) return;

  if (nameLabel) nameLabel->setText(fullName(client));
  const std::string key(rawValue(client));
  setImage(clientImageView, "pic_" + key + "_0");
  static const std::set<BHClient> festive = {BHClient::Ian, BHClient::Jane, BHClient::Granny, BHClient::Melony,
                                             BHClient::Kim, BHClient::Hawk, BHClient::AlienA};
  const bool christmas = festive.contains(client) && Holiday::isActive(HolidayKind::christmas);
  if (clientImageView)
    clientImageView->setHighlightedImage(plat::Image::namedOrPlaceholder(
        "pic_" + key + (christmas ? "_1_christmas" : "_1"), clientImageView->frame().size));
  setupClientHands();
  if (auto offer = itemOffer(client)) setClientItem(*offer);
  refreshRespect();
  const bool basement = room(client, clientPlayer()->currentRoom()) == BHRoom::Basement;
  for (plat::View* v : {static_cast<plat::View*>(respectView.get()), static_cast<plat::View*>(respectLabel.get())})
    if (v) v->setHidden(basement && !isDean(client));
  if (!phrase) {
    auto& served = *clientPlayer()->clientsContainer;
    wasServed = served.servedClients.contains(client);
    served.addServedClient(client);
    if (textContainer) textContainer->setHidden(true);
    phraseUpdated = true;
  }
}

void BHClientViewController::viewDidLayoutSubviews() {
  placeBadge();
  refreshRespect();
}

void BHClientViewController::viewWillAppear(bool) {
  if (!bubbleHold_) bubbleHold_ = BHTutorialManager::shared().holdBubble();
  if (descriptionLabel) descriptionLabel->setText("");
  if (client != BHClient::None) setupDealButtons(clientPlayer()->items(), itemOffer(client));
  if (!adShown) chooseItemOffer();
  refreshRespect();
  updateTutorialVisibility();
}

void BHClientViewController::viewDidAppear(bool) {
  if (!adShown && client != BHClient::None) {
    std::optional<PhraseType> kind = openingPhraseType();
    if (!kind && client == BHClient::Zombie && clientPlayer()->currentRoom() == BHRoom::Locker)
      kind = PhraseType::LockerSober;
    if (!kind && isEdibleDeal)
      kind = hashDeal.edible == BHEdible::bubblehash ? PhraseType::NeedBubble : PhraseType::NeedHash;
    showPhrase(kind.value_or(PhraseType::Sober));
    phraseUpdated = true;
    popInPhrase();
  }
  if (appearCompletion) appearCompletion();
  if (clientPlayer()->level() == BHLevel::Tutorial && sellButton) {
    auto hand = BHUIConfig::iPadFactor() > 1 ? leftHand : leftStraightHand;
    hand->showInSight(*sellButton);
  }
}

void BHClientViewController::viewDidDisappear(bool) {
  // The dismissal's own completion (the client served) runs after this: the lesson's next bubble, not the one the
  // screen took, is what comes back.
  plat::dispatch::main([hold = std::shared_ptr<BHBubbleHold>(std::move(bubbleHold_))]() mutable { hold.reset(); });
}

void BHClientViewController::dismissServed() {
  const BHClient served = client;
  dismiss(true, [served] { sendTutorialEvent(BHTutorialEvent::clientServed(served)); });
}

void BHClientViewController::dismiss(bool, std::function<void()> done) {
  // The deal's own end and a button may both ask; the screen leaves, and tells the room, once.
  if (!presenting() || isBeingDismissed()) return;
  willDismiss();
  auto& defaults = plat::Defaults::standard();
  defaults.remove("CurrentTutorialClient");
  defaults.set("CupidPriseRecieved", plat::Value(false));
  defaults.set("SantaPriseRecieved", plat::Value(false));
  const bool bought = itemBought;
  const std::optional<BHItem> item = clientItem ? std::optional(clientItem->item) : std::nullopt;
  plat::ViewController::dismiss(true, [bought, item, done = std::move(done)] {
    showRoom();
    if (bought && item) {
      if (*item == BHItem::WeedMachine) {
        sendTutorialEvent(BHTutorialEvent::Kind::WeedMachineBought);
        BHProfile::current()->setCurrentRoom(BHRoom::Backyard, true, std::nullopt);
      } else if (*item == BHItem::Speakers) {
        sendTutorialEvent(BHTutorialEvent::Kind::SpeakersBought);
      } else if (*item == BHItem::Turntable) {
        sendTutorialEvent(BHTutorialEvent::Kind::TurntableBought);
      } else if (*item == BHItem::Sprinkler) {
        sendTutorialEvent(BHTutorialEvent::Kind::SprinklerBought);
      } else if (*item == BHItem::BushRemove) {
        // The first bush has just gone: the player is shown the cleared bed.
        auto shown = BHProfile::current();
        const auto pots = static_cast<int64_t>(shown->backyardWeedContainer->weedPots.size());
        if (bushes(*shown) == pots - 1) shown->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
      }
    }
    if (done) done();
  });
}

void BHClientViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  auto destination = segue.destination();
  if (!destination) return;
  if (segue.identifier() == rawValue(BHSegue::ItemSegue)) {
    if (clientItem && clientItem->item == BHItem::Pills) BHSoundManager::shared().play(BHSound::Pills);
    if (auto card = std::dynamic_pointer_cast<BHClientItemViewController>(destination)) {
      card->item = clientItem;
      card->delegate = std::static_pointer_cast<BHClientItemViewControllerDelegate>(selfPtr());
      card->discount = itemDiscount;
    }
  }
  if (segue.identifier() == rawValue(BHSegue::ComicsSegue)) {
    if (auto comic = std::dynamic_pointer_cast<BHComicsViewController>(destination)) comic->comics = comics;
    destination->transitioningDelegate = comicsTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
    return;
  }
  if (segue.identifier() == rawValue(BHSegue::WeedInfoSegue)) {
    // The notice names the edible the client asked for and the player has none of.
    auto notice = std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(destination);
    const auto* edible = segueSender<BHEdible>(sender);
    if (notice && edible) {
      notice->weedInfo.reset();
      notice->plasmaInfo.reset();
      notice->edibleInfo = *edible;
    }
  }
  // The wheel gets the fade; a screen of another class under its segue is left alone.
  if (segue.identifier() == rawValue(BHSegue::WeedOfFortuneSegue) &&
      !std::dynamic_pointer_cast<BHWeedOfFortuneViewController>(destination))
    return;
  destination->transitioningDelegate = fadeTransitioningDelegate;
  destination->setModalStyle(plat::ModalStyle::Custom);
}

// ---- set-up ---------------------------------------------------------------------------------------------------

void BHClientViewController::updateTutorialVisibility() {
  const VisbilityModel& shown = visibility();
  updatePissOffButton();
  const bool respect = shown.respect && showsRespect();
  if (respectView) respectView->setHidden(!respect);
  if (respectLabel) respectLabel->setHidden(!respect);
}

void BHClientViewController::updatePissOffButton() {
  if (pissOffButton) pissOffButton->setHidden(!visibility().pissOffButton && canMakeDeal());
}

bool BHClientViewController::showsRespect() const { return !counterItem(client); }

void BHClientViewController::setupClientHands() {
  const auto where = room(client, clientPlayer()->currentRoom());
  if (!where) return;
  std::string hand = "man_hand";
  bool big = true;
  switch (*where) {
    case BHRoom::Locker: hand = "woman_hand"; break;
    case BHRoom::Backyard:
    case BHRoom::RV: hand = "alien_hand"; break;
    case BHRoom::Spacebar: hand = "zombie_hand"; break;
    case BHRoom::Basement:
      big = false;
      if (client == BHClient::Olivia) hand = "woman_hand";
      if (client == BHClient::Lumen8 || client == BHClient::FizzCorvo) hand = "alien_hand";
      break;
    default: break;
  }
  setImage(rightArmView, hand);
  if (big) setImage(bigRightArmView, hand);
}

void BHClientViewController::setupDealButtons(const std::set<BHItem>& items, std::optional<BHItemOffer> offer) {
  auto dress = [](const std::shared_ptr<BHButton>& button, std::string_view picture, std::optional<std::string> text) {
    if (!button) return;
    button->setButtonImage(plat::Image::namedOrPlaceholder(picture, {40, 40}));
    setCaption(*button, text ? inTwoLines(std::move(*text)) : button->text().value_or(""));
  };
  // In the spacebar the two alien guests come as customers, not as sellers of their own goods.
  const auto counter = isSpacebar ? std::nullopt : counterItem(client);
  if (counter) {
    const bool owned = items.contains(counter->item);
    dress(sellButton, owned ? counter->picture : "pay_icon", std::string(owned ? counter->caption : "PAY"));
    if (descriptionLabel) descriptionLabel->setHidden(owned);
  }
  const bool special = counter || isDean(client);
  if (isDean(client)) {
    dress(sellButton, client == BHClient::Dean ? "give_icon" : "give_alien_icon", "GIVE");
    dress(pissOffButton, "btn_no_weed", "SORRY NO WEED");
  }
  if (!special) {
    std::string_view picture = isRVWindow    ? "sell_edible_icon"
                               : isAlienWeed ? "sell_alien_weed_icon"
                                             : "sell_weed_icon";
    if (isEdibleDeal) picture = hashDeal.edible == BHEdible::bubblehash ? "sell_bubble_hash" : "sell_hash";
    dress(sellButton, picture, std::nullopt);
    if (clientBackgroundImageView) {
      // Art of the screen's size shows from the top; a placeholder card over twice as tall fills the screen with
      // its tint and keeps its name (written across its middle) below the screen instead of peeking out round the
      // client.
      const plat::Size screen = clientBackgroundImageView->frame().size;
      clientBackgroundImageView->setImage(
          plat::Image::namedOrPlaceholder(isEdibleDeal ? "bg_client_basement" : "bg_client_vip",
                                          {screen.width, (screen.height + kPlaceholderNameRoom) * 2}));
    }
  }
  if (!itemButton) return;
  bool hidden = itemBought || !offer || items.contains(offer->item);
  if (!special) {
    hidden = hidden || !visibility().sellItemButton;
    // The repeatable items show while they are of use, whatever the rule above found.
    const auto shown = BHProfile::current();
    const BHItem item = offer ? offer->item : BHItem::Ball;
    if (item == BHItem::Barrow) hidden = !hasGarbage(*shown);
    if (item == BHItem::BushRemove) hidden = bushes(*shown) == 0;
    if (item == BHItem::Superpower) hidden = shown->isSuperPowerModeOn;
    if (item == BHItem::Miner) hidden = miners(*shown) > 8;
  }
  itemButton->setHidden(hidden);
}

void BHClientViewController::setClientItem(const BHItemOffer& offer) {
  clientItem = offer;
  if (!itemButton) return;
  auto me = clientPlayer();
  const auto shown = BHProfile::current();
  bool useful = true;
  if (offer.item == BHItem::Barrow) useful = hasGarbage(*shown) && me->items().contains(BHItem::Key);
  if (offer.item == BHItem::BushRemove)
    useful = bushes(*shown) > 0 && me->items().contains(BHItem::Cutters) && me->items().contains(BHItem::Rv);
  itemButton->setHidden(itemBought || !useful || !visibility().sellItemButton);
  const std::string key(rawValue(offer.item));
  if (offer.item == BHItem::RemotePromoItem) {
    // Its picture and caption come with the remote promotion, which shows the button when they arrive.
    itemButton->setHidden(true);
    loadPromotionButton();
  } else {
    itemButton->setButtonImage(plat::Image::namedOrPlaceholder("btn_" + key, {40, 40}));
    const BHClientItemTexts* texts = BHClientConfig::item(offer.item);
    setCaption(*itemButton, inTwoLines(plat::text::upper(texts ? texts->title : key)));
  }
  const bool reached = offer.item != BHItem::Warp && rawValue(me->level()) >= rawValue(offer.level);
  const bool offered = offer.item != BHItem::BonusSpinAd && offer.item != BHItem::Warp;
  const bool ballUsable = offer.item != BHItem::Ball || me->items().contains(BHItem::Key) || miners(*me) >= 1;
  if (!me->items().contains(offer.item) && reached && offered && ballUsable && !badge) showBadge("!");
}

void BHClientViewController::showBadge(const std::string& text) {
  if (!itemButton) return;
  if (!badge) {
    badge = std::make_shared<BHBadgeView>();
    badge->setAccessibilityId("client.item.badge");
    itemButton->addSubview(badge);
  }
  badge->text = text;
  badge->layoutText();
  badge->setTag(1);
  placeBadge();
}

void BHClientViewController::placeBadge() {
  if (!badge || !itemButton) return;
  const plat::Size button = itemButton->bounds().size, size = badge->bounds().size;
  badge->setFrame(
      {{button.width - size.width / 2, button.width / itemButton->baseWidth * itemButton->topOffset - size.height / 2},
       size});
}

void BHClientViewController::applyOfferDiscount() {
  if (!clientItem || client == BHClient::Cupidon || client == BHClient::Santa || isPoromoItem || isPromo) return;
  if (clientItem->item == BHItem::BonusSpinAd || clientItem->item == BHItem::Warp) return;
  if (rawValue(clientPlayer()->level()) < rawValue(clientItem->level)) return;
  itemDiscount = true;
  showBadge("-25%");
}

bool BHClientViewController::hasRemotePromoButton() const {
  const auto& ads = BHAdsParameters::shared();
  const bool second = ads.cfButtonImage && ads.cfButtonText && ads.cfButtonUrl;
  const bool first = ads.appButtonUrl && ads.appButtonImage && ads.appButtonText;
  return client == BHClient::RuskDelano ? second || first : first;
}

std::string BHClientViewController::savedState() const {
  if (client == BHClient::None) return "";
  return BHClientScreenState{client, {actions.begin(), actions.end()}, itemBought}.text();
}

void BHClientViewController::restoreState(std::string_view text) {
  const auto state = BHClientScreenState::parse(text);
  if (!state) return;
  client = state->client;
  actions.insert(state->actions.begin(), state->actions.end());
  itemBought = state->itemBought;
}

// ---- phrase and deal line -------------------------------------------------------------------------------------

std::optional<BHClientViewController::PhraseType> BHClientViewController::openingPhraseType() {
  if (!wasServed) return PhraseType::Intro;
  if (!clientItem) return std::nullopt;
  auto me = clientPlayer();
  const bool reached = clientItem->item != BHItem::Warp && rawValue(me->level()) >= rawValue(clientItem->level);
  static const std::set<BHItem> repeatable{BHItem::Barrow, BHItem::Books,  BHItem::BushRemove, BHItem::License,
                                           BHItem::Phone,  BHItem::Pills,  BHItem::Superpower, BHItem::SpaVoucher,
                                           BHItem::Miner,  BHItem::Hoodoo, BHItem::NeonLamp};
  const bool wanted = !me->items().contains(clientItem->item) || repeatable.contains(clientItem->item);
  const auto& said = BHClientPhrases::clientPhrases(client);
  const bool high = BHProfile::current()->high() >= 50;
  auto halfTheTime = [] { return (plat::Random::shared().next32() & 1) != 0; };
  if (reached && wanted && said.contains(std::string(rawValue(PhraseType::Promo)))) {
    const bool plainOffer =
        itemButton && !itemButton->isHidden() && !isBonusAdSpin && !isPoromoItem && !hasRemotePromoButton();
    if (plainOffer) {
      if (client == BHClient::Lucy && high) return std::nullopt;
      return halfTheTime() ? std::optional(PhraseType::Promo) : std::nullopt;
    }
  }
  if (me->items().contains(BHItem::Spaceship) || high ||
      !said.contains(std::string(rawValue(PhraseType::SpacebarPromo))))
    return std::nullopt;
  if (!isBonusAdSpin && clientItem->item != BHItem::Warp) return std::nullopt;
  return halfTheTime() ? std::optional(PhraseType::SpacebarPromo) : std::nullopt;
}

std::pair<std::string, plat::Color> BHClientViewController::dealProductText(int64_t, BHEdible) {
  return {"", plat::Color::black()};
}

std::pair<std::string, plat::Color> BHClientViewController::noDealProductText() { return {"", plat::Color::black()}; }

BHDealAmounts BHClientViewController::dealAmounts() const {
  return ::dealAmounts({client, phrase, clientPlayer()->clientRespect(client), rawValue(clientPlayer()->level()),
                        wasServed, wasSmokedUpOnMaxRespect});
}

void BHClientViewController::showPhrase(PhraseType type) {
  if (textContainer) textContainer->setTransform(plat::AffineTransform::identity());
  auto me = clientPlayer();
  uint8_t introKind = 0;
  if (rawValue(me->level()) < rawValue(level(client))) {
    introKind = type == PhraseType::SpacebarIntro ? 3
                : type == PhraseType::RVIntro     ? 2
                : type == PhraseType::Intro       ? 1
                                                  : 0;
  }
  const int64_t amount = dealAmounts().amount;
  phrase = BHClientPhrases::phrase(client, type, me->clientRespect(client), me->level(), me->items(),
                                   me->topOwnedCustomizes(), introKind, amount, false);
  const BHRoom shownRoom = BHProfile::current()->currentRoom();
  if (shownRoom != BHRoom::RV && shownRoom != BHRoom::Spacebar) updateDealText();
  if (!phrase || !textLabel || !textContainer) return;
  std::string shown = phrase->substr(0, phrase->find('|'));
  const std::string number = std::to_string(dealAmounts().amount);
  for (size_t at = shown.find("__"); at != std::string::npos; at = shown.find("__", at + number.size()))
    shown.replace(at, 2, number);
  textLabel->setText(shown);
  fitPhraseBubble();
}

void BHClientViewController::fitPhraseBubble() {
  if (!textLabel || !textContainer) return;
  const plat::Rect bubble = textContainer->frame();
  // The bubble grows down to just above the deal line or the first control below its top (and the client's name,
  // where the screen asks), so every button stays in reach and the deal in sight; a phrase too long for that room
  // is set smaller.
  double bottom = view().bounds().size.height;
  for (const plat::ViewPtr& other : view().subviews()) {
    const bool text = other == descriptionLabel || (bubbleClearsName && other == nameLabel && !other->isHidden());
    if (!text && (other == itemButton || !dynamic_cast<plat::Control*>(other.get()))) continue;
    if (other->frame().minY() > bubble.minY()) bottom = std::min(bottom, other->frame().minY() - kBubbleGap);
  }
  const double insets = textOffsetTopLeft.width + textOffsetBottomRight.width;
  const double width = bubble.size.width - textOffsetTopLeft.height - textOffsetBottomRight.height;
  double height = 0;
  for (double size = phraseFont.pointSize();; --size) {
    textLabel->setFont(phraseFont.withSize(size));
    const plat::TextLayout layout(textLabel->effectiveText(), plat::TextContainer{{width, INFINITY}});
    height = std::ceil(layout.usedRect().size.height);
    if (bubble.minY() + height + insets <= bottom || size <= kSmallestPhraseFontSize) break;
  }
  textLabel->setFrame({{textOffsetTopLeft.height, textOffsetTopLeft.width}, {width, height}});
  textContainer->setFrame({bubble.origin, {bubble.size.width, height + insets}});
}

void BHClientViewController::popInPhrase() {
  if (!phraseUpdated || !textContainer) return;
  phraseUpdated = false;
  textContainer->setTransform(plat::AffineTransform::scale(0.001, 0.001));
  textContainer->setHidden(false);
  std::weak_ptr<plat::View> bubble = textContainer;
  plat::anim::animateSpring({.duration = 0.5}, 0.5, 0.5, [bubble] {
    if (auto b = bubble.lock()) b->setTransform(plat::AffineTransform::identity());
  });
}

void BHClientViewController::updateDealText() {
  const BHDealAmounts deal = dealAmounts();
  const auto [productText, productColor] =
      dealProductText(isEdibleDeal ? hashDeal.amount : deal.amount, hashDeal.edible);
  const auto [noText, noColor] = noDealProductText();
  const BHDealLine line = dealLine(
      {client, deal, {productText, productColor}, {noText, noColor}, isEdibleDeal, hashDeal.amount, hashDeal.edible});
  if (sellButton) sellButton->setEnabled(line.enablesSell);
  baseDealFontSize = isEdibleDeal && hashDeal.edible == BHEdible::bubblehash ? 14 : 15;
  showDealText(dealText(line.parts));
}

plat::AttributedString BHClientViewController::dealText(const std::vector<BHDealLinePart>& parts, bool centred) const {
  plat::ParagraphStyle paragraph;
  if (centred) {
    paragraph.alignment = plat::TextAlignment::Center;
    paragraph.paragraphSpacingBefore = 10;
  }
  plat::AttributedString text;
  for (const BHDealLinePart& part : parts) {
    text.append(part.text, {.font = font(BHFont::DinProBlack, std::ceil(baseDealFontSize * BHUIConfig::widthScale())),
                            .foreground = part.color,
                            .strokeColor = plat::Color::black(),
                            .strokeWidth = 15,
                            .paragraph = paragraph});
  }
  return text;
}

void BHClientViewController::showDealText(const plat::AttributedString& text) {
  if (!descriptionLabel) return;
  const auto& shown = descriptionLabel->attributedText();
  if (shown && shown->string() == text.string()) return;
  std::weak_ptr<plat::Label> label = descriptionLabel;
  if (shown) {
    plat::anim::animate(
        {.duration = 0.25},
        [label] {
          if (auto l = label.lock()) l->setAlpha(0);
        },
        [label, text](bool) {
          auto l = label.lock();
          if (!l) return;
          l->setAttributedText(text);
          plat::anim::animate({.duration = 0.25}, [label] {
            if (auto m = label.lock()) m->setAlpha(1);
          });
        });
    return;
  }
  descriptionLabel->setAlpha(0);
  descriptionLabel->setAttributedText(text);
  plat::anim::animate({.duration = 0.25}, [label] {
    if (auto l = label.lock()) l->setAlpha(1);
  });
}

// ---- actions --------------------------------------------------------------------------------------------------

void BHClientViewController::actionStarted() {
  clientPlayer()->completeTutorialTask(BHTutorialTaskType::ClientAction);
  fadeOutTutorialView();
}

void BHClientViewController::fadeOutTutorialView() {
  if (!tutorialView) return;
  std::weak_ptr<plat::View> overlay = tutorialView;
  plat::anim::animate(
      {.duration = 0.5},
      [overlay] {
        if (auto v = overlay.lock()) v->setAlpha(0);
      },
      [overlay](bool) {
        if (auto v = overlay.lock()) v->setHidden(true);
      });
}

void BHClientViewController::performAction(BHClientAction action, int64_t weedChange, int64_t alienWeedChange,
                                           int64_t goldJoints) {
  actionStarted();
  actions.insert(action);
  auto me = clientPlayer();
  const auto& changes = respectChanges(client);
  int64_t change = changes.contains(action) ? changes.at(action) : 0;
  // The first lesson shows respect rising to the top with Jane.
  if (client == BHClient::Jane &&
      BHTutorialManager::shared().isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::RespectLevel,
                                                   BHTutorialText::RespectIncrease))
    change = 100;
  const bool early = me->level() == BHLevel::Tutorial || me->level() == BHLevel::Shop;
  // The first two levels run on the tutorial's figures: no experience, no vinyl bonus.
  me->addValues({.xp = early ? 0 : actionXp(action),
                 .weed = weedChange,
                 .alienWeed = alienWeedChange,
                 .vinylActions = early ? std::nullopt : vinylActions(action),
                 .saleContext = {.alien = room(client, me->currentRoom()) == BHRoom::Locker ||
                                          client == BHClient::AlienE || client == BHClient::AlienG,
                                 .hazeCrew = client == BHClient::HazeCrew,
                                 .philly = client == BHClient::Philly,
                                 .brickbeat = client == BHClient::Brickbeat},
                 .ignoreVinyl = early});
  if (goldJoints > 0) me->addEdible(BHEdible::goldblunt, -goldJoints);
  me->addClientRespect(change, client);
  if (action == BHClientAction::Sell || action == BHClientAction::Pissoff) return;
  if (textContainer) textContainer->setHidden(true);
  phraseUpdated = true;
  const int64_t limit = ::smokeLimit(client);
  PhraseType type = (limit == 1 && smokeLimit >= 3) ? PhraseType::SuperSmokeLimit : PhraseType::SmokeLimit;
  if (limit >= smokeLimit) type = phraseType(action).value_or(type);
  showPhrase(type);
  popInPhrase();
}

void BHClientViewController::advanceSmokeLimit() {
  const int64_t limit = ::smokeLimit(client);
  if (limit == 0) return;
  ++smokeLimit;
  const std::string key(rawValue(client));
  std::optional<std::string> pose;
  if (smokeLimit > limit) pose = "pic_" + key + "_2";
  if (limit == 1 && smokeLimit > 2) pose = "pic_" + key + "_3";
  if (pose && clientImageView)
    clientImageView->setHighlightedImage(plat::Image::namedOrPlaceholder(*pose, clientImageView->frame().size));
  smokeLimitAdvanced();
}

bool BHClientViewController::isFavouriteAction(BHClientAction action) const {
  return ::isFavouriteAction(client, action);
}

void BHClientViewController::sell() {
  wasSellActionPerformed = true;
  BHHapticManager::shared().playHaptic("tap_pattern");
  auto me = clientPlayer();
  const BHDealAmounts deal = dealAmounts();
  if (const auto counter = counterItem(client); counter && client != BHClient::Olivia) {
    if (me->items().contains(counter->item)) {
      if (counter->consumed) me->removeItem(counter->item);
      auto weak = std::weak_ptr<BHClientViewController>(selfPtr());
      const BHClient seller = client;
      auto result = [weak, seller] {
        if (auto screen = weak.lock()) screen->counterItemResult(seller);
      };
      if (counter->item == BHItem::Phone) {
        phoneAnimation(result);
      } else if (counter->item == BHItem::Shotgun || counter->item == BHItem::Plasmagun) {
        shootAnimation(result);
      } else {
        const bool hoodoo = counter->item == BHItem::Hoodoo;
        if (hoodoo) BHSoundManager::shared().play(BHSound::DoorKnockZombie);
        dealExchangeAnimation(nullptr, plat::Image::named(hoodoo ? "hoodoo_deal" : "license"), false, result,
                              hoodoo ? 3.1 : 1.5);
      }
      return;
    }
    if (me->totalCash() < -deal.price) {
      performSegue(rawValue(BHSegue::BankSegue));
      return;
    }
    BHSoundManager::shared().play(BHSound::Banknotes);
    me->addValues({.cash = deal.price, .ignoreVinyl = true});
    std::weak_ptr<BHClientViewController> weak = selfPtr();
    dealExchangeAnimation(
        nullptr, plat::Image::named("sell_cash"), false,
        [weak] {
          if (auto screen = weak.lock()) screen->dismiss(true);
        },
        1.0);
    return;
  }
  if (me->totalCash() < -deal.price) {
    performSegue(rawValue(BHSegue::BankSegue));
    return;
  }
  actionStarted();
  if (isEdibleDeal) {
    sellEdible();
  } else {
    sellProduct();
  }
}

void BHClientViewController::counterItemResult(BHClient seller) {
  auto me = clientPlayer();
  if (seller == BHClient::RickyBarrel || seller == BHClient::FizzCorvo) {
    const bool shotgun = seller == BHClient::RickyBarrel;
    const int64_t bonus = static_cast<int64_t>(plat::Random::shared().below(401));
    me->addValues({.xp = 10, .cash = 100 + bonus, .ignoreVinyl = true});
    if (shotgun && BHProfile::isUserShown()) BHTrophyManager::shared().addProgress(BHTrophy::Warrior, 1);
    dismiss(true);
    sendTutorialEvent(shotgun ? BHTutorialEvent::Kind::UsedGun : BHTutorialEvent::Kind::UsedPlasmaGun);
    return;
  }
  if (seller == BHClient::MrMalone) {
    if (BHProfile::isUserShown()) BHTrophyManager::shared().addProgress(BHTrophy::Conman, 1);
    dismiss(true);
    sendTutorialEvent(BHTutorialEvent::Kind::UsedLicense);
    return;
  }
  dismiss(true);
  if (seller == BHClient::Dae) sendTutorialEvent(BHTutorialEvent::Kind::UsedPhone);
}

void BHClientViewController::pissOff() {
  auto me = clientPlayer();
  const BHClient c = client;
  const int64_t before = me->clientRespect(c);
  actionStarted();
  view().setUserInteractionEnabled(false);
  const auto& changes = respectChanges(c);
  int64_t change = changes.contains(BHClientAction::Pissoff) ? changes.at(BHClientAction::Pissoff) : 0;
  // The first lesson shows how much sending Ian away costs.
  if (c == BHClient::Ian &&
      BHTutorialManager::shared().isActiveTaskStep(BHTutorialTaskType::Level1,
                                                   BHTutorialText::LetsSeeIfWeHaveEnoughWeed, BHTutorialText::PissOff))
    change = -50;
  if (c == BHClient::Dae || c == BHClient::MrMalone || c == BHClient::RickyBarrel) {
    if (c == BHClient::RickyBarrel) BHSoundManager::shared().play(BHSound::BaseballBatGlassCrackHard);
    BHWeedClientsManager::missedSellerConsequence(c);
    dismiss(true);
  } else if (c == BHClient::Olivia) {
    BHRVClientsManager::missedSellerConsequence(c);
    dismiss(true);
  } else if ((c == BHClient::Lumen8 || c == BHClient::FizzCorvo) && !isSpacebar) {
    BHLockerClientsManager::missedSellerConsequence(c);
    dismiss(true);
  } else if (isDean(c)) {
    me->addClientRespect(change, c);
    refreshRespect();
    dismiss(true);
  } else {
    BHSoundManager::shared().play(BHSound::PissOff);
    me->addClientRespect(change, c);
    refreshRespect();
    std::weak_ptr<BHClientViewController> weak = selfPtr();
    plat::anim::animate(
        {.duration = 0.7},
        [weak] {
          auto screen = weak.lock();
          if (!screen || !screen->pissOffView) return;
          plat::Rect frame = screen->pissOffView->frame();
          frame.origin.y = screen->view().bounds().size.height - frame.size.height;
          screen->pissOffView->setFrame(frame);
        },
        [weak](bool) {
          if (auto screen = weak.lock())
            screen->dismiss(true, [] { sendTutorialEvent(BHTutorialEvent::Kind::ClientPissOff); });
        });
  }
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHTasksManager::shared().handleEvent(BHTaskEvent::PissOffClient{c, before, me->clientRespect(c)});
}

void BHClientViewController::openItemOffer() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (isBonusAdSpin) {
    giveFreeGift();
  } else if (isPoromoItem) {
    openPromoAppStore();
  } else if (isPromo) {
    openRemotePromo();
  } else {
    BHSoundManager::shared().play(BHSound::Magic4);
    performSegue(rawValue(BHSegue::ItemSegue), selfPtr());
  }
}

void BHClientViewController::showPurchasePhrase() {
  if (textContainer) textContainer->setHidden(true);
  phraseUpdated = true;
  const std::optional<BHItem> bought = clientItem ? std::optional(clientItem->item) : std::nullopt;
  const auto second = secondItemOffer(client);
  const std::optional<BHItem> secondItem = second ? std::optional(second->item) : std::nullopt;
  showPhrase(bought == secondItem ? PhraseType::Purchase2 : PhraseType::Purchase);
  popInPhrase();
  refreshRespect();
}

void BHClientViewController::refreshRespect() {
  if (!respectView || client == BHClient::None) return;
  respectView->setRespect(static_cast<double>(clientPlayer()->clientRespect(client)) / 100);
  respectView->update();
}

void BHClientViewController::shrinkRespectView() {
  if (respectView) respectView->setTransform(plat::AffineTransform::scale(0.7, 0.7));
}

void BHClientViewController::handleApplicationState(int64_t state) {
  auto& storage = BHProfile::current()->storage();
  if (state == kApplicationBackground && !wasSellActionPerformed) {
    storage.setString(std::string(rawValue(BHProfile::current()->currentRoom())), kClientOpenedClientInRoom);
    storage.setString(savedState(), kClientOpenedClient);
  } else if (state == kClientApplicationActive) {
    storage.setString(std::nullopt, kClientOpenedClientInRoom);
    storage.setString(std::nullopt, kClientOpenedClient);
  }
}

void BHClientViewController::handleAdPresented(const BHNotificationAdPresented& ad) {
  const bool bonusSpin = ad.tag && rawValue(*ad.tag) == "bonus_spin";
  if (bonusSpin && client != BHClient::None) {
    clientPlayer()->addClientRespect(25, client);
    isBonusAdSpin = false;
  }
  refreshRespect();
  showPhrase(PhraseType::GiftForAd);
  phraseUpdated = true;
  popInPhrase();
  refreshAfterAd();
  if (bonusSpin) performSegue(rawValue(BHSegue::WeedOfFortuneSegue));
}

void BHClientViewController::setTouchesEnabled(bool enabled) {
  if (isViewLoaded()) view().setUserInteractionEnabled(enabled);
}

void BHClientViewController::showAlert(const std::string& title, const std::string& message) {
  plat::Window* window = plat::Window::key();
  if (!window) return;
  auto alert = std::make_shared<BHAlertView>(
      BHAlertView::Arguments{.title = title,
                             .images = std::vector<plat::ImagePtr>{nullptr},
                             .message = message,
                             .buttonTitle = plat::Localizer::shared().text("ok_button", "config"),
                             .frame = window->bounds()});
  alert->show();
}

// ---- item offers ----------------------------------------------------------------------------------------------

namespace {

std::string clientLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

// Only web pages on https open; an address of any other form is refused and logged.
std::optional<plat::Url> promotionUrl(const std::string& address, std::string_view what) {
  auto url = plat::Url::parse(address);
  if (url && url->scheme == "https" && !url->host.empty()) return url;
  if (!address.empty()) plat::logWarning(std::string(what) + " is no https address: " + address);
  return std::nullopt;
}

}  // namespace

bool BHClientViewController::hasOwnOffers() const { return ::hasOwnOffers(client, clientPlayer()->currentRoom()); }

void BHClientViewController::chooseItemOffer() {
  if (client == BHClient::None) return;
  auto me = clientPlayer();
  const auto& live = BHAdsParameters::shared();
  const auto& ads = BHAdsManager::shared();
  auto& defaults = plat::Defaults::standard();
  const auto shown = BHProfile::current();
  const BHOfferChoice choice = ::chooseItemOffer({
      .client = client,
      .items = me->items(),
      .level = me->level(),
      .room = me->currentRoom(),
      .ownOffers = hasOwnOffers(),
      .promoApps = live.visibility,
      .bonusAdSpin = isBonusAdSpin,
      .wheelHoldsMegaSpins = BHWeedOfFortune::shared().state == BHWeedOfFortuneState::megaSpins,
      .rewardedAdReady = plat::AdService::shared().isInitialized() && ads.rewardedAd && ads.rewardedAd->isReady(),
      .cupidGiftReceived = defaults.getBool("CupidPriseRecieved"),
      .santaGiftReceived = defaults.getBool("SantaPriseRecieved"),
      .remotePromoButton = hasRemotePromoButton(),
      .remoteFrequency = client == BHClient::RuskDelano ? live.cfButtonFreq : live.appButtonFreq,
      .useful = [shown, me](BHItem item) { return isOfferUseful(item, *shown, *me); },
      .below = [](uint32_t bound) { return plat::Random::shared().below(bound); },
  });
  isBonusAdSpin = isBonusAdSpin || choice.bonusAdSpin;
  isPoromoItem = isPoromoItem || choice.promoApp;
  isPromo = isPromo || choice.remotePromo;
  if (choice.offer) setClientItem(*choice.offer);
  if (choice.hideButton && itemButton) itemButton->setHidden(true);
  if (choice.impression) recordPromotionEvent("appButtonImpression", std::string(rawValue(client)), true);
}

void BHClientViewController::clientItemBought() {
  auto me = clientPlayer();
  if (client != BHClient::None && clientItem) {
    BHTasksManager::shared().handleEvent(
        BHTaskEvent::BuyClientItem{client, clientItem->price, clientItem->price, clientItem->item});
  }
  itemBought = true;
  if (itemButton) itemButton->setHidden(true);
  if (clientItem && clientItem->item == BHItem::Translator) {
    // The translator lets the aliens understand the player: none of them thinks less of the player than 75.
    for (BHClient alien : translatorClients()) {
      me->clientsContainer->addServedClient(alien);
      me->addClientRespect(std::max<int64_t>(0, 75 - me->clientRespect(alien)), alien);
    }
  } else {
    const auto& changes = respectChanges(client);
    me->addClientRespect(changes.contains(BHClientAction::Buy) ? changes.at(BHClientAction::Buy) : 0, client);
  }
  dealExchangeAnimation(nullptr, plat::Image::named("sell_cash"), false, {}, 1.0);
  std::weak_ptr<BHClientViewController> weak = selfPtr();
  auto purchasePhrase = [weak] {
    if (auto screen = weak.lock()) screen->showPurchasePhrase();
  };
  if (client == BHClient::Dean) {
    plat::dispatch::mainAfter(1.0, purchasePhrase);
  } else {
    plat::dispatch::main(purchasePhrase);
  }
}

void BHClientViewController::itemScreenClosed() {
  if (!itemBought || !clientItem) return;
  const auto showComicAfterDismissal = [this](BHComicsName name) { dismiss(true, [name] { showComics({name}); }); };
  switch (clientItem->item) {
    case BHItem::Cutters: showComicAfterDismissal(BHComicsName::OpenBackyard); break;
    case BHItem::Rv: showComicAfterDismissal(BHComicsName::openRV); break;
    case BHItem::Spaceship: showComicAfterDismissal(BHComicsName::spaceship); break;
    case BHItem::BasementLevelLock: showComicAfterDismissal(BHComicsName::basement); break;
    case BHItem::Fridge: sendTutorialEvent(BHTutorialEvent::Kind::FridgeBought); break;
    case BHItem::Key:
      comics = BHComics::named(BHComicsName::OpenRoom);
      performSegue(rawValue(BHSegue::ComicsSegue));
      break;
    case BHItem::Warp:
      performSegue(rawValue(BHSegue::WarpSegue));
      showPhrase(PhraseType::Warp);
      popInPhrase();
      break;
    default: break;
  }
}

void BHClientViewController::giveFreeGift() {
  if (client == BHClient::Cupidon || client == BHClient::Santa) {
    adShown = true;
    if (const auto gift = randomGiftItem(clientPlayer()->level())) {
      clientPlayer()->addStock(gift->key, gift->count);
      if (plat::Window* window = plat::Window::key()) {
        auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
            .title = clientLocalized("free_gift_title"),
            .images = std::vector<plat::ImagePtr>{plat::Image::named(gift->imageName())},
            .message = fillingPlaceholders(clientLocalized("free_gift_message_format"), {plat::Value(gift->title)}),
            .buttonTitle = clientLocalized("ok_button"),
            .frame = window->bounds(),
            .closable = true});
        alert->show();
      }
    }
    plat::Defaults::standard().set(client == BHClient::Cupidon ? "CupidPriseRecieved" : "SantaPriseRecieved",
                                   plat::Value(true));
  } else {
    BHAdsManager::shared().showAd(BHFreebieSource::BonusSpinAD, *this);
    adShown = true;
  }
  if (itemButton) itemButton->setHidden(true);
}

std::string BHClientViewController::promoAppStoreAddress(BHClient client) {
  const auto app = promoAppItem(client);
  if (!app) return "";
  const std::string key(rawValue(app->first));
  return plat::Settings::shared().get("promoApps." + key + ".storeUrl", "https://www.budhaven.game/apps/" + key);
}

void BHClientViewController::openPromoAppStore() {
  const auto app = promoAppItem(client);
  const auto url = promotionUrl(promoAppStoreAddress(client), "the promoted app's store page");
  if (!app || !url) return;
  plat::Application::shared().open(*url);
  recordPromotionEvent("specialCharItem", std::string(rawValue(client)), false);
  const BHItemOffer offer{app->first, app->second, 0};
  std::weak_ptr<BHClientViewController> weak = selfPtr();
  plat::dispatch::mainAfter(0.2, [weak, offer] {
    if (auto screen = weak.lock()) screen->showItemInfo(offer);
  });
  auto me = clientPlayer();
  if (!me->items().contains(app->first)) me->addItem(app->first);
}

void BHClientViewController::openRemotePromo() {
  const auto& live = BHAdsParameters::shared();
  const auto address = (client == BHClient::RuskDelano ? live.cfButtonUrl : live.appButtonUrl).value_or("");
  const auto url = promotionUrl(address, "the promotion's address");
  if (!url) return;
  plat::Application::shared().open(*url);
  recordPromotionEvent("specialCharItem", std::string(rawValue(client)), true);
  auto me = clientPlayer();
  if (!me->items().contains(BHItem::RemotePromoItem)) me->addItem(BHItem::RemotePromoItem);
}

void BHClientViewController::showItemInfo(const BHItemOffer& offer) {
  if (itemButton) itemButton->setHidden(true);
  adShown = true;
  if (plat::Window* window = plat::Window::key()) {
    const std::string key(rawValue(offer.item));
    auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{.title = clientLocalized(key + "_title"),
                                                                      .message = clientLocalized(key + "_message"),
                                                                      .buttonTitle = clientLocalized("ok_button"),
                                                                      .frame = window->bounds(),
                                                                      .closable = true});
    alert->show();
  }
  showPhrase(PhraseType::GiftForAd);
}

void BHClientViewController::loadPromotionButton() {
  const auto& live = BHAdsParameters::shared();
  const bool cf = client == BHClient::RuskDelano;
  const auto address = (cf ? live.cfButtonImage : live.appButtonImage).value_or("");
  const auto url = promotionUrl(address, "the promotion's picture");
  if (!url) return;
  const std::string title = twoLineTitle((cf ? live.cfButtonText : live.appButtonText).value_or(""));
  std::weak_ptr<BHClientViewController> weak = selfPtr();
  const double scale = plat::Screen::main().scale;
  // A blocking download on the background queue; a picture that does not come or does not decode shows nothing.
  plat::dispatch::background([weak, url = *url, title, scale] {
    auto picture = plat::ImageLoader::shared().loadBlocking(url, scale);
    if (!picture) return;
    plat::dispatch::main([weak, picture = *picture, title] {
      auto screen = weak.lock();
      if (!screen || !screen->itemButton) return;
      screen->itemButton->setButtonImage(picture);
      setCaption(*screen->itemButton, title);
      screen->itemButton->setHidden(false);
    });
  });
}

void BHClientViewController::recordPromotionEvent(const std::string& name, const std::string& character, bool full) {
  BHDDNAEventSender::shared().recordEvent(name, false,
                                          promotionEventParameters(BHAdsParameters::shared(), character, full,
                                                                   *clientPlayer(), plat::Tracking::advertisingId()));
}

bool BHClientViewController::holdsEnoughToSell(int64_t held, int64_t needed, const std::string& title,
                                               const std::string& message) {
  triedToSell = true;
  if (held >= needed) return true;
  BHSoundManager::shared().play(BHSound::Fail);
  showAlert(title, message);
  triedToSellButNoWeed = true;
  updateTutorialVisibility();
  return false;
}

bool BHClientViewController::smokeGoldJointIfHeld(int64_t held, const std::shared_ptr<BHButton>& button) {
  if (held < 1) {
    BHSoundManager::shared().play(BHSound::Fail);
    showAlert(outOfProductTitle(BHEdible::goldblunt), outOfProductMessage(BHEdible::goldblunt));
    return false;
  }
  if (clientPlayer()->clientRespect(client) == 100) wasSmokedUpOnMaxRespect = true;
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHSoundManager::shared().play(BHSound::Joint);
  BHSoundManager::shared().play(BHSound::GoldenJointEffect);
  smokeAnimation();
  playGoldJointEffect(goldJointEffectBack, goldJointEffects);
  if (button) button->setHidden(true);
  performAction(BHClientAction::GoldJoint, 0, 0, 1);
  refreshRespect();
  return true;
}

void BHClientViewController::jointSmokedInLesson() {
  auto& tutorial = BHTutorialManager::shared();
  sendTutorialEvent(BHTutorialEvent::Kind::RollJoint);
  if ((client == BHClient::Bob || client == BHClient::Jane) && sellButton &&
      tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::RollAJoint,
                                BHTutorialText::LowRespectLowWeed)) {
    (BHUIConfig::iPadFactor() > 1 ? leftHand : leftStraightHand)->showInSight(*sellButton);
    if (respectView) {
      respectView->layer().removeAllAnimations();
      respectView->setTransform(plat::AffineTransform::identity());
    }
  }
}
