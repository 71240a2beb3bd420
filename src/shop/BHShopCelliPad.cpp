#include "shop/BHShopCelliPad.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/BHConfig.h"
#include "catalogue/BHVinyl.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"

namespace {

// The card's lengths for one item at the cell's size: what the layout pass places and the drawing draws.
struct PadGeometry {
  double s = BHUIConfig::widthScale();
  double margin = std::ceil(12 * s);
  double band = std::ceil(150 * s);  // the picture-and-button band under the title
  double titleFont = std::ceil(22 * s);
  double unavailableFont = std::ceil(13 * s);
  double labelFont = std::ceil(17 * s);
  double circle = std::ceil(32 * s);
  plat::Size title;
  double titleBottom = 0;      // B
  double descriptionTop = 0;   // D
  double descriptionFont = 0;  // after shrinking
  plat::Size description;
  bool vinyl = false;
  std::vector<BHClient> customers;  // empty unless the item is a strain that brings some

  PadGeometry(const BHShopItem& item, double w, double h) {
    title = BHShopCell::measuredText(item.title, titleFont, w, plat::TextAlignment::Center);
    titleBottom = 1.5 * margin + title.height;
    descriptionTop = band + titleBottom;
    vinyl = fromRaw<BHVinyl>(item.key).has_value();
    if (BHShopCell::isStrain(item.key)) customers = BHShopCell::newCustomers(item);
    double room = h - descriptionTop;
    if (!customers.empty()) room -= 1.25 * margin + circle;
    if (vinyl) room -= 40 * s + 10;
    descriptionFont = BHShopCelliPad::descriptionFontSize(item.itemDescription, w - 2 * margin, room);
    description =
        BHShopCell::measuredText(item.itemDescription, descriptionFont, w - 2 * margin, plat::TextAlignment::Center);
  }
};

}  // namespace

double BHShopCelliPad::descriptionFontSize(const std::string& text, double width, double height) {
  double size = std::ceil(16 * BHUIConfig::widthScale());
  while (size > 1 && measuredText(text, size, width, plat::TextAlignment::Center).height > height) {
    size = std::max(1.0, std::round(size - 1));
  }
  return size;
}

void BHShopCelliPad::layoutSubviews() {
  BHShopCell::layoutSubviews();
  const BHShopItem* shown = shownItem();
  if (!shown) return;
  const double w = bounds().size.width, h = bounds().size.height;
  const PadGeometry g(*shown, w, h);
  const double s = g.s, m = g.margin;

  const plat::Size buy{std::ceil(80 * s), std::ceil(70 * s)};
  const bool coinShown = item->buyCoin && item->available && !shown->isADItem;
  const double buyX = coinShown ? std::ceil(55 * s + m + w / 2)
                      : g.vinyl ? std::ceil(40 * s + m + w / 2)
                                : std::ceil(m + w / 2);
  buyButton->baseWidth = 64;
  buyButton->setFrame({{buyX, std::ceil((g.band - buy.height) / 2 + g.titleBottom)}, buy});
  newBadgeView->setBackgroundColor(plat::Color::clear());
  newBadgeView->setFrame({{0, 0}, {std::ceil(50 * s), std::ceil(50 * s)}});
  seasonalBadge->setFrame({{0, 0}, {std::ceil(40 * s), std::ceil(40 * s)}});
  coinButton->setFrame({{0, 0}, {55 * s, 54 * s}});
  coinButton->layer().setShadowColor(plat::Color::black());
  coinButton->layer().setShadowOffset({5, 0});
  coinButton->layer().setShadowOpacity(0.3);
  coinButton->layer().setShadowRadius(0);
  showADButton->setFrame({{0, 0}, {88.5 * s, 71.25 * s}});
  showControls(14);

  showMusicButtons();
  const double musicY = g.descriptionTop + g.description.height + 5;
  appleButton->setFrame({{w / 3, musicY}, {40 * s, 40 * s}});
  spotifyButton->setFrame({{w / 3 + m + 40 * s, musicY}, {40 * s, 40 * s}});

  const double installedWidth = std::ceil(80 * s), installedHeight = std::ceil(40 * s);
  showCustomizeMarks(
      {{std::ceil(w - installedWidth - m), std::ceil((h - installedHeight) / 2)}, {installedWidth, installedHeight}});
}

void BHShopCelliPad::draw(plat::Painter& painter, const plat::Rect& dirty) {
  const BHShopItem* shown = shownItem();
  if (!shown) return;
  BHShopCell::draw(painter, dirty);
  const double w = bounds().size.width, h = bounds().size.height;
  const PadGeometry g(*shown, w, h);
  const double m = g.margin;
  static const plat::Color descriptionColour = colorFromHexString("a3b8d3");

  drawOutlinedText(painter, shown->title, g.titleFont, plat::Color::white(), {(w - g.title.width) / 2, 1.5 * m}, w,
                   plat::TextAlignment::Center);

  if (auto picture = plat::Image::named(shown->imageName())) {
    const double height = g.band - 4 * m;
    const plat::Size size = picture->size();
    const double width = size.height > 0 ? std::ceil(height * size.width / size.height) : 0;
    painter.drawImage(*picture, {{std::ceil(w / 2 - width - m), g.titleBottom + 2 * m}, {width, height}});
  }

  if (!item->available) {
    static const plat::Color unavailableColour = colorFromHexString("B90303");
    const plat::Rect slot = buyButton->frame();
    const plat::Size text =
        measuredText(item->unavailableText, g.unavailableFont, slot.size.width, plat::TextAlignment::Center);
    drawOutlinedText(
        painter, item->unavailableText, g.unavailableFont, unavailableColour,
        {slot.origin.x + (slot.size.width - text.width) / 2, g.titleBottom + std::ceil((g.band - text.height) / 2)},
        slot.size.width, plat::TextAlignment::Center);
  }

  drawOutlinedText(painter, shown->itemDescription, g.descriptionFont, descriptionColour,
                   {(w - m - g.description.width) / 2, g.descriptionTop}, w - 2 * m, plat::TextAlignment::Center);

  if (g.customers.empty()) return;
  const std::string label = plat::Localizer::shared().text("new_customers_label");
  const plat::Size labelSize = measuredText(label, g.labelFont, w - 4 * m, plat::TextAlignment::Center);
  const double n = customerCircleCount(g.customers);
  const double x0 = (w - std::ceil(n * g.circle + n * m / 2 + labelSize.width)) / 2;
  const double rowY = g.descriptionTop + g.description.height + 6;
  drawOutlinedText(painter, label, g.labelFont, descriptionColour, {x0, rowY}, w - 4 * m, plat::TextAlignment::Center);
  drawCustomerCircles(painter, g.customers, x0 + labelSize.width + m / 2, rowY - m / 4, g.circle, m,
                      std::ceil(0.15 * g.circle));
}
