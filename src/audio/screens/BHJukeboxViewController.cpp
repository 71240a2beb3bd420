#include "audio/BHJukeboxViewController.h"

#include <algorithm>
#include <cmath>

#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "ui/BHButton.h"

namespace {

// Lengths of the cell's design, scaled to the screen and rounded up to whole points.
struct Metrics {
  double s = BHUIConfig::widthScale();
  double margin = std::ceil(10 * s);   // C: margins, description and price font size
  double picture = std::ceil(65 * s);  // D: the item's picture
  double cash = std::ceil(20 * s);     // V: the cash icon
  double vinyl = std::ceil(40 * s);    // the record image
  double minHeight = std::ceil(85 * s);
  double titleFont = std::ceil(12 * s);
};

const plat::Color& selectedBackground() {
  static const plat::Color colour = colorFromHexString("19451C");
  return colour;
}

const plat::Color& selectedBorder() {
  static const plat::Color colour = colorFromHexString("51E671");
  return colour;
}

const bool kCellClassRegistered = [] {
  ClassRegistry<BHShopCell>::registerClass(BHJukeboxViewController::kCellIdentifier,
                                           [] { return std::make_shared<BHJukeboxCell>(); });
  return true;
}();

}  // namespace

// ---- the cell ---------------------------------------------------------------------------------------------------

BHJukeboxCell::BHJukeboxCell()
    : jukeboxVinylImage(std::make_shared<plat::ImageView>(plat::Image::named("jukebox_vinyl_disabled"))),
      cashImage(std::make_shared<plat::ImageView>(plat::Image::named("icon_cash"))) {
  addSubview(jukeboxVinylImage);
  addSubview(cashImage);
}

plat::Size BHJukeboxCell::cellSize(const BHShopItem& shopItem, std::string_view, std::string_view, double width) const {
  return cellSize(width, shopItem);
}

plat::Size BHJukeboxCell::cellSize(double width, const BHShopItem& item) {
  const Metrics m;
  const double textWidth = width - 4 * m.margin - m.picture - m.vinyl / 1.5;
  const double title = BHShopCell::measuredText(item.title, m.titleFont, textWidth).height;
  const double description = BHShopCell::measuredText(item.itemDescription, m.margin, textWidth).height;
  return {width, std::max(3 * m.margin + title + description, m.minHeight)};
}

void BHJukeboxCell::layoutSubviews() {
  BHShopCell::layoutSubviews();
  if (!item || !item->shopItem) return;
  const Metrics m;
  const double w = bounds().size.width, h = bounds().size.height;
  newBadgeView->setHidden(true);
  buyButton->setHidden(true);
  seasonalBadge->setHidden(true);
  jukeboxVinylImage->setHidden(false);

  const plat::Point vinylAt{std::ceil(w - m.vinyl - 5), std::ceil((h - m.vinyl) * 0.3)};
  jukeboxVinylImage->setFrame({vinylAt, {m.vinyl, m.vinyl}});
  const plat::Point cashAt{vinylAt.x, std::ceil(m.cash + m.vinyl * 0.5 + vinylAt.y)};
  cashImage->setFrame({cashAt, {m.cash, m.cash}});

  if (!cashLabel) {
    cashLabel = std::make_shared<BHOutlineLabel>();
    cashLabel->setAlignment(plat::TextAlignment::Left);
    cashLabel->setTextColor(colorFromHexString("FFF580"));
    cashLabel->setFont(font(BHFont::DinProBlack, m.margin));
    addSubview(cashLabel);
  }
  cashLabel->setFrame({{cashAt.x + m.cash, cashAt.y}, {100, 20}});
  cashLabel->setText(std::to_string(item->shopItem->price));
}

void BHJukeboxCell::draw(plat::Painter& painter, const plat::Rect& dirty) {
  BHShopCell::draw(painter, dirty);
  if (!item || !item->shopItem) return;
  const BHShopItem& shown = *item->shopItem;
  const Metrics m;
  const double w = bounds().size.width, h = bounds().size.height;
  if (auto picture = plat::Image::named(shown.imageName())) {
    painter.drawImage(*picture, {{m.margin, std::ceil((h - m.picture) * 0.5)}, {m.picture, m.picture}});
  }
  const double textWidth = w - 4 * m.margin - m.picture - m.vinyl / 1.5;
  const double textX = m.picture + 2 * m.margin + 19 - m.vinyl * 0.5;
  BHShopCell::drawOutlinedText(painter, shown.title, m.titleFont, plat::Color::white(), {textX, m.margin}, textWidth);
  const double titleHeight = BHShopCell::measuredText(shown.title, m.titleFont, textWidth).height;
  BHShopCell::drawOutlinedText(painter, shown.itemDescription, m.margin, colorFromHexString("a3b8d3"),
                               {textX, 2 * m.margin + titleHeight}, textWidth);
}

// ---- the screen -------------------------------------------------------------------------------------------------

namespace {

// Built on first use and kept, as the shop keeps its jukebox section.
BHShopConfig::Items jukeboxItems() { return BHShopConfig::sectionItems(BHShopSection::Jukebox); }

}  // namespace

void BHJukeboxViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(BHConfig::darkBrown());

  backButton_ = std::make_shared<BHButton>(plat::Rect({10, 20}, {90, 40}));
  backButton_->setAccessibilityId("jukebox.back");
  backButton_->setType("brown");
  backButton_->setText(plat::Localizer::shared().text("jukebox_back"));
  backButton_->shouldPlayTapSound = false;  // going back has a sound of its own
  backButton_->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { backAction(); });

  plat::FlowLayout layout;
  layout.minimumLineSpacing = 0;
  auto collection = std::make_shared<plat::CollectionView>(plat::Rect({0, 66}, {w, h - 140}), layout);
  collection->setAccessibilityId("jukebox.collection");
  collection->setBackgroundColor(plat::Color::clear());

  auto play = std::make_shared<BHButton>(plat::Rect({w / 2 - 70, h - 62}, {140, 48}));
  play->setAccessibilityId("jukebox.play");
  play->setType("green");
  play->setFontSize(16);
  play->setText(plat::Localizer::shared().text("jukebox_play"));
  play->addAction(this, "play", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { playSoundAction(); });

  root->addSubview(collection);
  root->addSubview(backButton_);
  root->addSubview(play);
  collectionView = collection;
  playButton = play;
  setView(root);
}

void BHJukeboxViewController::viewDidLoad() {
  if (auto play = playButton.lock()) play->setEnabled(false);
  auto collection = collectionView.lock();
  if (!collection) return;
  collection->registerCell(kCellIdentifier, [] { return std::make_shared<BHJukeboxCell>(); });
  auto self = shared_from_this();
  collection->dataSource =
      std::shared_ptr<plat::CollectionDataSource>(self, static_cast<plat::CollectionDataSource*>(this));
  collection->delegate = std::shared_ptr<plat::CollectionDelegate>(self, static_cast<plat::CollectionDelegate*>(this));
}

int BHJukeboxViewController::numberOfItems(plat::CollectionView&, int) {
  return static_cast<int>(jukeboxItems().size());
}

plat::CellPtr BHJukeboxViewController::cell(plat::CollectionView& collection, plat::IndexPath indexPath) {
  auto cell = collection.dequeueCell(kCellIdentifier, indexPath);
  auto jukeboxCell = std::dynamic_pointer_cast<BHJukeboxCell>(cell);
  if (!jukeboxCell) return std::make_shared<plat::CollectionViewCell>();
  BHShopCellItem record;
  record.shopItem = jukeboxItems().at(static_cast<size_t>(indexPath.item));
  jukeboxCell->item = record;
  jukeboxCell->setAccessibilityId("jukebox.cell." + std::to_string(indexPath.item));
  jukeboxCell->setNeedsLayout();
  jukeboxCell->setNeedsDisplay();
  return jukeboxCell;
}

std::optional<plat::Size> BHJukeboxViewController::sizeForItem(plat::CollectionView& collection,
                                                               plat::IndexPath indexPath) {
  const BHShopItemRef row = jukeboxItems().at(static_cast<size_t>(indexPath.item));
  return BHShopCell::make(cellClass)->cellSize(*row, "", "", collection.bounds().size.width);
}

void BHJukeboxViewController::selectItem(plat::IndexPath indexPath) {
  sound = fromRaw<JukeboxSound>(jukeboxItems().at(static_cast<size_t>(indexPath.item))->key);
  auto collection = collectionView.lock();
  auto cell = collection ? std::dynamic_pointer_cast<BHJukeboxCell>(collection->cellForItem(indexPath)) : nullptr;
  if (cell) showSelected(*cell);
  if (auto play = playButton.lock()) play->setEnabled(true);
  item = cell && cell->item ? cell->item->shopItem : nullptr;
}

void BHJukeboxViewController::didDeselect(plat::CollectionView& collection, plat::IndexPath indexPath) {
  if (auto cell = std::dynamic_pointer_cast<BHJukeboxCell>(collection.cellForItem(indexPath))) {
    showUnselected(*cell, indexPath);
  }
}

void BHJukeboxViewController::willDisplay(plat::CollectionView&, plat::CollectionViewCell& cell,
                                          plat::IndexPath indexPath) {
  auto* jukeboxCell = dynamic_cast<BHJukeboxCell*>(&cell);
  if (!jukeboxCell) return;
  if (cell.isSelected()) {
    showSelected(*jukeboxCell);
  } else {
    showUnselected(*jukeboxCell, indexPath);
  }
}

void BHJukeboxViewController::didEndDisplaying(plat::CollectionView&, plat::CollectionViewCell& cell,
                                               plat::IndexPath indexPath) {
  if (auto* jukeboxCell = dynamic_cast<BHJukeboxCell*>(&cell)) showUnselected(*jukeboxCell, indexPath);
}

void BHJukeboxViewController::showSelected(BHJukeboxCell& cell) {
  cell.setBackgroundColor(selectedBackground());
  cell.layer().setBorderColor(selectedBorder());
  cell.layer().setBorderWidth(2);
  cell.jukeboxVinylImage->setImage(plat::Image::named("jukebox_vinyl_enabled"));
  cell.setSelected(true);
}

void BHJukeboxViewController::showUnselected(BHJukeboxCell& cell, plat::IndexPath indexPath) {
  cell.setBackgroundColor(indexPath.item % 2 == 0 ? BHConfig::darkBrown() : BHConfig::brown());
  cell.layer().setBorderColor(plat::Color::clear());
  cell.layer().setBorderWidth(2);
  cell.jukeboxVinylImage->setImage(plat::Image::named("jukebox_vinyl_disabled"));
  cell.setSelected(false);
}

void BHJukeboxViewController::playSoundAction() {
  if (!item) return;
  auto shown = BHProfile::current();
  if (shown->freeCash() + shown->savedCash() < item->price) {
    ::performSegue(*this, BHSegue::BankSegue, std::any(static_cast<plat::ViewController*>(this)));
    return;
  }
  if (!sound) return;
  BHHapticManager::shared().playHaptic("tap_pattern");

  // Only the track that was playing or paused goes on where it stood; another track starts from its beginning.
  auto user = BHProfile::user();
  const double start = user->jukeboxSound == sound ? user->jukeboxProgress() : 0.0;
  BHSoundManager::shared().playJukebox(*sound, start);
  close();

  BHAddedValues payment;
  payment.cash = -item->price;
  shown->addValues(payment);
  plat::Value::Dict parameters = playerEventParameters(*user);
  parameters["trackName"] = std::string(rawValue(*sound));
  BHDDNAEventSender::shared().recordEvent("vinylPlay", false, std::move(parameters));
}

void BHJukeboxViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  close();
}

void BHJukeboxViewController::close() {
  dismiss(true, [] { showRoom(); });
}
