#include "shop/BHShopCell.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/BHConfig.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "shop/BHShopLinks.h"

namespace {

// Customizations the shop never sells: they are installed (or selected) without being owned.
constexpr std::array<std::string_view, 5> kGivenCustomizes = {"vip_wall", "gold_couch", "gold_gym_toilet",
                                                              "audio_couch", "speakers_vip"};

}  // namespace

BHShopCell::BHShopCell()
    : buyButton(std::make_shared<BHButton>()),
      selectButton(std::make_shared<BHButton>()),
      newBadgeView(std::make_shared<BHNewBadgeView>()),
      installedLabel(std::make_shared<BHOutlineLabel>()),
      seasonalBadge(std::make_shared<plat::ImageView>(plat::Image::named("seasonal_badge"))),
      appleButton(std::make_shared<BHButton>()),
      spotifyButton(std::make_shared<BHButton>()),
      coinButton(std::make_shared<BHCoinButton>()),
      showADButton(std::make_shared<plat::Button>()),
      hand(std::make_shared<BHHand>(BHHandStyle::leftStraight)) {
  buyButton->addAction(this, "buy", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { buttonAction(); });
  showADButton->addAction(this, "buy", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { buttonAction(); });
  selectButton->addAction(this, "select", plat::ControlEvent::TouchUpInside,
                          [this](plat::Control&) { selectButtonAction(); });

  installedLabel->setText("Installed");
  installedLabel->setTextColor(colorFromHexString("FFF580"));
  installedLabel->setAlignment(plat::TextAlignment::Center);
  installedLabel->layer().setCornerRadius(4);
  installedLabel->layer().setBorderColor(colorFromHexString("FFF580"));
  installedLabel->layer().setBorderWidth(2);
  buyButton->shouldPlayTapSound = false;
  selectButton->shouldPlayTapSound = false;
  // Nothing shows until the first layout with an item.
  const std::vector<plat::ViewPtr> controls{buyButton,    newBadgeView, seasonalBadge, installedLabel, selectButton,
                                            showADButton, coinButton,   appleButton,   spotifyButton};
  for (const auto& control : controls) control->setHidden(true);
  // Later ones lie above earlier ones.
  addSubview(selectButton);
  addSubview(buyButton);
  addSubview(newBadgeView);
  addSubview(seasonalBadge);
  addSubview(installedLabel);
  addSubview(showADButton);
  addSubview(coinButton);
  addSubview(appleButton);
  addSubview(spotifyButton);
}

std::shared_ptr<BHShopCell> BHShopCell::make(std::string_view typeName) {
  if (auto factory = classFromTypeName<BHShopCell>(typeName)) {
    if (auto cell = (*factory)()) return cell;
  }
  return std::make_shared<BHShopCell>();
}

plat::Size BHShopCell::cellSize(const BHShopItem&, std::string_view, std::string_view, double) const {
  const double s = BHUIConfig::widthScale();
  return {std::ceil(341 * s), std::ceil(310 * s)};
}

void BHShopCell::buttonAction() {
  if (action) action(*this);
  showHand = false;
  hand->hide();
}

void BHShopCell::selectButtonAction() {
  if (selectAction) selectAction(*this);
}

std::vector<BHClient> BHShopCell::newCustomers(const BHShopItem& shopItem) {
  const auto& served = BHProfile::user()->clientsContainer->servedClients;
  std::vector<BHClient> clients;
  for (BHClient client : allClients()) {
    if (served.contains(client)) continue;
    const int arrival = rawValue(level(client));
    const bool byLevel = arrival != 0 && arrival == shopItem.level;
    const bool firstStrain =
        (client == BHClient::HazeCrew || client == BHClient::Granny) && shopItem.iapId == "bh2_seeds_6";
    if (byLevel || firstStrain) clients.push_back(client);
  }
  return clients;
}

bool BHShopCell::isStrain(std::string_view key) {
  return fromRaw<BHWeedType>(key) || fromRaw<BHAlienWeedType>(key) || fromRaw<BHBackyardWeedType>(key);
}

bool BHShopCell::bringsCustomers(const BHShopItem& shopItem) {
  return isStrain(shopItem.key) && !newCustomers(shopItem).empty();
}

// ---- controls ---------------------------------------------------------------------------------------------------

void BHShopCell::showControls(double buyFontSize) {
  const BHShopItem* shown = shownItem();
  if (!shown) return;
  // A layout pass runs more often than the list hands out cells again, so the marks that only some items show
  // start hidden at every pass.
  installedLabel->setHidden(true);
  selectButton->setHidden(true);
  showADButton->setHidden(true);

  auto user = BHProfile::user();
  newBadgeView->setHidden(!user->shopContainer->newShopItems.contains(shown->iapId) ||
                          !user->isNewShopItemVisible(shown->iapId));
  seasonalBadge->setHidden(shown->iapId != "bh2_seeds_18");
  coinButton->setHidden(!item->buyCoin);
  buyButton->setHidden(item->buyCoin);
  if (!item->available) {
    buyButton->setHidden(true);
    coinButton->setHidden(true);
    buyButton->setAttributedText(plat::AttributedString());
    buyButton->setText(std::nullopt);
  } else if (!item->buyCoin) {
    buyButton->setType("brown");
    buyButton->setFontSize(buyFontSize);
    buyButton->textFont = font(BHFont::DinProBlack, buyFontSize);
    buyButton->setText(std::nullopt);
    buyButton->setAttributedText(BHButton::strokedAttributedText(
        plat::Localizer::shared().text("buy_button"), shown->price, false, std::nullopt, buyButton->textFont, false));
  }

  // The screen decides on the hint hand; it goes on the buy button once the button has its size.
  if (showHand && !hand->isShown()) hand->show(*buyButton);

  const plat::Rect slot = buyButton->frame();
  coinButton->setTitle(std::to_string(shown->coinPrice));
  coinButton->updateAppearance();
  coinButton->setCenter(slot.center());

  if (shown->isADItem) {
    showADButton->setHidden(false);
    showADButton->setCenter(slot.center());
    showADButton->setImage(plat::Image::named("ad_button_fertilizer_normal"), plat::ControlState::Normal);
    showADButton->setImage(plat::Image::named("ad_button_fertilizer_active"), plat::ControlState::Highlighted);
    showADButton->setHorizontalAlignment(plat::ContentHAlign::Fill);
    showADButton->setVerticalAlignment(plat::ContentVAlign::Fill);
    showADButton->imageView().setContentMode(plat::ContentMode::AspectFit);
    buyButton->setHidden(true);
    coinButton->setHidden(true);
  }
}

void BHShopCell::showCustomizeMarks(const plat::Rect& installedFrame) {
  const BHShopItem* shown = shownItem();
  if (!shown) return;
  const auto customize = fromRaw<BHCustomize>(shown->key);
  if (!customize) return;
  auto user = BHProfile::user();
  const BHCustomize current = user->currentCustomize(type(*customize));
  const bool matches = current != BHCustomize::None && tier(current) == tier(*customize);
  const auto showInstalled = [&] {
    installedLabel->setFont(font(BHFont::DinProBlack, titleFontSize()));
    installedLabel->setFrame(installedFrame);
    installedLabel->setHidden(false);
    coinButton->setHidden(true);
  };

  if (std::ranges::find(kGivenCustomizes, shown->key) != kGivenCustomizes.end()) {
    coinButton->setHidden(true);
    buyButton->setHidden(true);
    selectButton->setHidden(true);
    if (matches) {
      showInstalled();
    } else if (*customize != BHCustomize::speakersVip || user->items().contains(BHItem::Speakers)) {
      showSelectButton();
    }
    return;
  }
  const bool owned = user->isCustomizeOwned(*customize);
  if (owned && matches) {
    showInstalled();
    return;
  }
  if (*customize == BHCustomize::NewFloor) {
    // Any wall in place, the new floor included, stands on the floor already.
    const BHCustomize wall = user->currentCustomize(BHCustomizeCType::gymWall);
    if (wall != BHCustomize::None && tier(wall) >= 1) return;
  }
  if (owned) showSelectButton();
}

void BHShopCell::showSelectButton() {
  selectButton->setFontSize(16);
  selectButton->textFont = font(BHFont::DinProBlack, 16);
  selectButton->setText("select");
  selectButton->setType("green");
  const plat::Rect slot = buyButton->frame();
  selectButton->setFrame({slot.origin, {slot.size.width, slot.size.height / 1.5}});
  selectButton->setHidden(false);
}

void BHShopCell::showMusicButtons() {
  const BHShopItem* shown = shownItem();
  const auto vinyl = shown ? fromRaw<BHVinyl>(shown->key) : std::nullopt;
  if (!vinyl) {
    appleButton->setHidden(true);
    spotifyButton->setHidden(true);
    return;
  }
  appleButton->setButtonImage(plat::Image::named(storeLink(*vinyl) ? "icon_apple" : "icon_distrokid"));
  appleButton->setHidden(!recordStorePage(*vinyl));
  spotifyButton->setButtonImage(plat::Image::named(streamLink(*vinyl) ? "icon_spotify" : "icon_soundcloud"));
  spotifyButton->setHidden(!recordStreamPage(*vinyl));
  for (const auto& button : {appleButton, spotifyButton}) button->setType("none");
}

namespace {

// One name per circle: a client without pictures still takes one, empty.
std::vector<std::string> circlePictures(const std::vector<BHClient>& clients) {
  std::vector<std::string> names;
  for (BHClient client : clients) {
    const auto& pictures = BHClientPictures::shared().names(client);
    if (pictures.empty()) names.emplace_back();
    names.insert(names.end(), pictures.begin(), pictures.end());
  }
  return names;
}

}  // namespace

int BHShopCell::customerCircleCount(const std::vector<BHClient>& clients) {
  return static_cast<int>(circlePictures(clients).size());
}

void BHShopCell::drawCustomerCircles(plat::Painter& painter, const std::vector<BHClient>& clients, double x, double top,
                                     double d, double m, std::optional<double> pictureInset) {
  for (const std::string& name : circlePictures(clients)) {
    const plat::Rect circle{{x, top}, {d, d}};
    painter.save();
    painter.beginShadow({-1, 2}, 0, plat::Color::black());
    painter.fill(plat::Path::ellipse(circle), plat::Color::white());
    painter.endShadow();
    painter.restore();
    if (auto picture = name.empty() ? nullptr : plat::Image::named(name)) {
      const plat::Size size = picture->size();
      const double height = std::ceil(0.95 * d);
      const double width = size.height > 0 ? std::ceil(height * size.width / size.height) : 0;
      const double left = pictureInset ? x + *pictureInset : x + (d - width) / 2;
      painter.drawImage(*picture, {{left, top + (d - height) / 2}, {width, height}});
    }
    x += std::ceil(d + m / 2);
  }
}

// ---- text -------------------------------------------------------------------------------------------------------

plat::AttributedString BHShopCell::cellText(const std::string& text, double size, plat::Color colour,
                                            plat::TextAlignment alignment, bool outline) {
  plat::TextAttributes attributes;
  attributes.font = font(BHFont::DinProBlack, size);
  attributes.foreground = colour;
  plat::ParagraphStyle paragraph;
  paragraph.alignment = alignment;
  paragraph.lineBreak = plat::LineBreak::WordWrap;
  attributes.paragraph = paragraph;
  if (outline) {
    attributes.strokeColor = plat::Color::black();
    attributes.strokeWidth = size;
  }
  return plat::AttributedString(text, attributes);
}

plat::Size BHShopCell::measuredText(const std::string& text, double size, double width, plat::TextAlignment alignment) {
  const plat::Rect box =
      plat::boundingRect(cellText(text, size, plat::Color::white(), alignment, true), {width, INFINITY});
  return {std::ceil(box.size.width), std::ceil(box.size.height)};
}

void BHShopCell::drawOutlinedText(plat::Painter& painter, const std::string& text, double size, plat::Color colour,
                                  plat::Point at, double width, plat::TextAlignment alignment) {
  const plat::Size box = measuredText(text, size, width, alignment);
  for (bool outline : {true, false}) {
    plat::TextLayout layout(cellText(text, size, colour, alignment, outline), plat::TextContainer{.size = box});
    painter.drawText(layout, at);
  }
}
