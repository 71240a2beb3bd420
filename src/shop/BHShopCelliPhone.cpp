#include "shop/BHShopCelliPhone.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "catalogue/BHConfig.h"
#include "catalogue/BHVinyl.h"
#include "common/HexColor.h"
#include "common/Shared.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"

namespace {

// Lengths of the row's design, scaled to the screen and rounded up to whole points.
struct PhoneMetrics {
  double s = BHUIConfig::widthScale();
  double margin = std::ceil(10 * s);
  double picture = std::ceil(65 * s);
  double buyWidth = std::ceil(50 * s), buyHeight = std::ceil(44 * s);
  double titleFont = std::ceil(12 * s);
  double smallFont = std::ceil(8 * s);  // requirement and locked texts
  double circle = std::ceil(16 * s);
  double minHeight = std::ceil(85 * s);
  // The width of the title and description column.
  double textWidth(double w) const { return w - 4 * margin - picture - buyWidth; }
  double textX() const { return picture + 2 * margin; }
};

const plat::Color& descriptionColour() {
  static const plat::Color colour = colorFromHexString("a3b8d3");
  return colour;
}

const plat::Color& unavailableColour() {
  static const plat::Color colour = colorFromHexString("B90303");
  return colour;
}

bool isVinyl(const BHShopItem& item) { return fromRaw<BHVinyl>(item.key).has_value(); }

// What a row's height depends on, besides the measurer.
using SizeKey = std::tuple<std::string, std::string, std::string, std::string, double, bool, bool>;

std::map<SizeKey, plat::Size>& sizeCache() {
  static std::map<SizeKey, plat::Size> cache;
  return cache;
}

[[maybe_unused]] const bool phoneSizesResetWithTheGame = game::testing::addReset(&BHShopCelliPhone::clearSizeCache);

}  // namespace

void BHShopCelliPhone::clearSizeCache() { sizeCache().clear(); }

plat::Size BHShopCelliPhone::cellSize(const BHShopItem& shopItem, std::string_view unavailableText,
                                      std::string_view lockedText, double width) const {
  const bool vinyl = isVinyl(shopItem);
  const bool row = bringsCustomers(shopItem);
  SizeKey key{shopItem.title,
              shopItem.itemDescription,
              std::string(unavailableText),
              std::string(lockedText),
              width,
              vinyl,
              row};
  auto& cache = sizeCache();
  if (auto found = cache.find(key); found != cache.end()) return found->second;

  const PhoneMetrics m;
  const plat::Rect titleLine =
      plat::boundingRect(cellText(shopItem.title, m.titleFont, plat::Color::white(), plat::TextAlignment::Left, true),
                         {INFINITY, INFINITY}, {.lineFragmentOrigin = false, .fontLeading = true});
  const double title = std::ceil(titleLine.size.height);
  const double description = measuredText(shopItem.itemDescription, m.margin, m.textWidth(width)).height;
  const double rowHeight = row ? m.circle + m.margin : 0;
  const double text = vinyl ? 25 * m.s + m.picture + 3.2 * m.margin : 3.5 * title + description + rowHeight;
  const double unavailable =
      2 * m.margin +
      measuredText(std::string(unavailableText), m.smallFont, m.buyWidth, plat::TextAlignment::Center).height;
  const double locked =
      lockedText.empty()
          ? 0
          : 2.5 * m.margin + m.buyHeight +
                measuredText(std::string(lockedText), m.smallFont, m.buyWidth, plat::TextAlignment::Center).height;
  const plat::Size size{std::ceil(320 * m.s), std::max({text, unavailable, m.minHeight, locked})};
  cache.emplace(std::move(key), size);
  return size;
}

void BHShopCelliPhone::layoutSubviews() {
  BHShopCell::layoutSubviews();
  const BHShopItem* shown = shownItem();
  if (!shown) return;
  const PhoneMetrics m;
  const double w = bounds().size.width, h = bounds().size.height;

  buyButton->baseWidth = 65;
  buyButton->setFrame(
      {{std::ceil(w - m.buyWidth - m.margin), std::ceil((h - m.buyHeight) / 2)}, {m.buyWidth, m.buyHeight}});
  newBadgeView->setBackgroundColor(plat::Color::clear());
  newBadgeView->setFrame({{0, 0}, {std::ceil(30 * m.s), std::ceil(30 * m.s)}});
  seasonalBadge->setFrame({{0, 0}, {std::ceil(40 * m.s), std::ceil(40 * m.s)}});
  coinButton->setFrame({{0, 0}, {35 * m.s, 34 * m.s}});
  coinButton->layer().setShadowColor(plat::Color::black());
  coinButton->layer().setShadowOffset({5, 0});
  coinButton->layer().setShadowOpacity(0.3);
  coinButton->layer().setShadowRadius(0);
  showADButton->setFrame({{0, 0}, {59 * m.s, 47.5 * m.s}});
  showControls(14);

  showMusicButtons();
  const double pictureY = isVinyl(*shown) ? m.margin : std::ceil((h - m.picture) / 2);
  const double musicY = pictureY + m.picture + m.margin / 2;
  appleButton->setFrame({{m.margin + 5, musicY}, {25 * m.s, 25 * m.s}});
  spotifyButton->setFrame({{m.margin + 25 * m.s + m.margin, musicY}, {25 * m.s, 25 * m.s}});

  const double installedWidth = std::ceil(50 * m.s), installedHeight = std::ceil(22 * m.s);
  showCustomizeMarks({{std::ceil(w - installedWidth - m.margin), std::ceil((h - installedHeight) / 2)},
                      {installedWidth, installedHeight}});
}

void BHShopCelliPhone::draw(plat::Painter& painter, const plat::Rect& dirty) {
  const BHShopItem* shown = shownItem();
  if (!shown) return;
  BHShopCell::draw(painter, dirty);
  const PhoneMetrics m;
  const double w = bounds().size.width, h = bounds().size.height;

  const double pictureY = isVinyl(*shown) ? m.margin : std::ceil((h - m.picture) / 2);
  if (auto picture = plat::Image::named(shown->imageName())) {
    painter.drawImage(*picture, {{m.margin, pictureY}, {m.picture, m.picture}});
  }

  const double textWidth = m.textWidth(w);
  drawOutlinedText(painter, shown->title, m.titleFont, plat::Color::white(), {m.textX(), m.margin}, textWidth);
  const double titleHeight = measuredText(shown->title, m.titleFont, textWidth).height;

  if (!item->available) {
    const plat::Rect slot = buyButton->frame();
    const plat::Size text =
        measuredText(item->unavailableText, m.smallFont, slot.size.width, plat::TextAlignment::Center);
    drawOutlinedText(painter, item->unavailableText, m.smallFont, unavailableColour(),
                     {std::ceil(slot.origin.x + (slot.size.width - text.width) / 2), std::ceil((h - text.height) / 2)},
                     slot.size.width, plat::TextAlignment::Center);
  }

  const double descriptionY = m.margin + titleHeight + m.margin;
  drawOutlinedText(painter, shown->itemDescription, m.margin, descriptionColour(), {m.textX(), descriptionY},
                   textWidth);

  if (!isStrain(shown->key)) return;
  const std::vector<BHClient> clients = newCustomers(*shown);
  if (clients.empty()) return;
  const std::string label = plat::Localizer::shared().text("new_customers_label");
  const plat::Size labelSize = measuredText(label, m.margin, w - 4 * m.margin, plat::TextAlignment::Center);
  const double description = measuredText(shown->itemDescription, m.margin, textWidth).height;
  const double rowTop = std::ceil(descriptionY + description + 3);
  drawCustomerCircles(painter, clients, m.textX() + labelSize.width + m.margin / 2, rowTop, m.circle, m.margin);
  drawOutlinedText(painter, label, m.margin, descriptionColour(),
                   {m.textX(), std::ceil(rowTop + (m.circle - labelSize.height) / 2 - 6)}, w - 4 * m.margin,
                   plat::TextAlignment::Center);
}
