#include "devices/WeedMachineViewController.h"

#include <algorithm>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "ui/BHAlertView.h"
#include "ui/BHGiftItemCell.h"

namespace {

std::string weedMachineText(const std::string& key) { return plat::Localizer::shared().text(key); }

// The products the machine takes as they are, one a portion.
const std::vector<BHEdible>& weedMachineStockEdibles() {
  static const std::vector<BHEdible> edibles{BHEdible::blunt,  BHEdible::rosin,    BHEdible::spacecake,
                                             BHEdible::wax,    BHEdible::tincture, BHEdible::chocolate,
                                             BHEdible::crystal};
  return edibles;
}

std::vector<BHWeedMachineRow> sortedRows(std::vector<BHWeedMachineRow> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
  return rows;
}

std::string timeText(int64_t value) { return value == 0 ? "00" : std::to_string(value); }

std::shared_ptr<plat::Label> caption(plat::View& parent, const plat::Rect& frame, const std::string& id,
                                     const plat::Font& font) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setAccessibilityId(id);
  label->setFont(font);
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.5);
  parent.addSubview(label);
  return label;
}

}  // namespace

// ---- The machine list ------------------------------------------------------------------------------------------

void BHWeedMachineStockDataSource::BHWeedMachineDataSource::add(const std::string& itemId, int64_t count,
                                                                int64_t sortOrder) {
  auto it = items.find(itemId);
  const int64_t now = (it == items.end() ? 0 : it->second.count) + count;
  if (now <= 0) {
    items.erase(itemId);
  } else {
    items[itemId] = {.count = now, .sortOrder = sortOrder};
  }
  reloadObjects();
}

void BHWeedMachineStockDataSource::BHWeedMachineDataSource::reloadObjects() {
  std::vector<BHWeedMachineRow> rows;
  for (const auto& [id, entry] : items) rows.push_back({id, entry.count, entry.sortOrder});
  objects = sortedRows(std::move(rows));
}

plat::CellPtr BHWeedMachineStockDataSource::BHWeedMachineDataSource::cell(plat::CollectionView& collection,
                                                                          plat::IndexPath indexPath) {
  const auto& row = objects.at(indexPath.item);
  return collectionViewCellForItemBridge(collection, indexPath, row.itemId, row.count);
}

// ---- The stock list --------------------------------------------------------------------------------------------

BHWeedMachineStockDataSource::BHWeedMachineStockDataSource()
    : weedMachineDataSource(std::make_shared<BHWeedMachineDataSource>()) {
  reloadObjects();
}

std::map<std::string, BHWeedMachineStockDataSource::StockItem> BHWeedMachineStockDataSource::buildItems() {
  std::map<std::string, StockItem> table;
  const auto stock = [](const std::string& id) { return BHWeedMachine::stockCount(id); };
  if (const int64_t weed = stock("weed"); weed >= 1) table["weed"] = {weed, 10, 1};
  if (const int64_t alien = stock("alien_weed"); alien > 0) table["alien_weed"] = {alien, 10, 2};
  if (const int64_t hash = stock("chash"); hash > 5) table["chash"] = {hash, 5, 3};
  if (const int64_t bubble = stock("cbubblehash"); bubble > 5) table["cbubblehash"] = {bubble, 5, 4};
  for (BHEdible edible : weedMachineStockEdibles()) {
    const std::string id(rawValue(edible));
    if (const int64_t count = stock(id); count >= 1) table[id] = {count, 1, 5};
  }
  return table;
}

const std::map<std::string, BHWeedMachineStockDataSource::StockItem>& BHWeedMachineStockDataSource::items() {
  if (!items_) items_ = buildItems();
  return *items_;
}

void BHWeedMachineStockDataSource::reloadObjects() {
  std::vector<BHWeedMachineRow> rows;
  for (const auto& [id, item] : items()) {
    const auto loaded = weedMachineDataSource->items.find(id);
    const int64_t free = item.count - (loaded == weedMachineDataSource->items.end() ? 0 : loaded->second.count);
    if (free > 0) rows.push_back({id, free, item.sortOrder});
  }
  objects = sortedRows(std::move(rows));
}

void BHWeedMachineStockDataSource::moveItem(plat::IndexPath indexPath, const plat::CollectionDataSource& source) {
  const bool fromStock = &source == this;
  const auto& rows = fromStock ? objects : weedMachineDataSource->objects;
  if (indexPath.item < 0 || indexPath.item >= static_cast<int>(rows.size())) return;
  const BHWeedMachineRow row = rows[indexPath.item];
  const auto stock = items().find(row.itemId);
  if (stock == items().end()) return;
  int64_t amount = 0, sortOrder = row.sortOrder;
  if (fromStock) {
    amount = std::min(row.count, stock->second.addCount);
    sortOrder = lastSortOrder--;
  } else {
    amount = -stock->second.addCount;
  }
  weedMachineDataSource->add(row.itemId, amount, sortOrder);
  reloadObjects();
}

void BHWeedMachineStockDataSource::refreshStock() {
  items_ = buildItems();
  auto& loaded = weedMachineDataSource->items;
  for (auto it = loaded.begin(); it != loaded.end();) {
    const auto stock = items_->find(it->first);
    const int64_t held = stock == items_->end() ? 0 : stock->second.count;
    it->second.count = std::min(it->second.count, held);
    it = it->second.count <= 0 ? loaded.erase(it) : std::next(it);
  }
  weedMachineDataSource->reloadObjects();
  reloadObjects();
}

plat::CellPtr BHWeedMachineStockDataSource::cell(plat::CollectionView& collection, plat::IndexPath indexPath) {
  const auto& row = objects.at(indexPath.item);
  return collectionViewCellForItemBridge(collection, indexPath, row.itemId, row.count);
}

// ---- The screen ------------------------------------------------------------------------------------------------

WeedMachineViewController::WeedMachineViewController()
    : delegate_(std::make_shared<BHItemListsDelegate>(
          [this](plat::CollectionView& collection, plat::IndexPath indexPath) { moveItem(collection, indexPath); })) {}

void WeedMachineViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  const double w = screen.size.width, h = screen.size.height;
  auto root = std::make_shared<plat::View>(screen);
  root->setBackgroundColor(plat::Color::black(0.6));

  auto panel = std::make_shared<plat::View>(plat::Rect(w * 0.05, h * 0.12, w * 0.9, h * 0.76));
  panel->setAccessibilityId("weedMachine.panel");
  panel->setBackgroundColor(colorFromHexString("2b3a2e"));
  panel->layer().setCornerRadius(14);
  panel->layer().setBorderWidth(2);
  panel->layer().setBorderColor(colorFromHexString("8fc46a"));
  root->addSubview(panel);
  const double pw = panel->bounds().size.width, ph = panel->bounds().size.height;

  caption(*panel, plat::Rect(pw * 0.2, 8, pw * 0.6, 28), "weedMachine.title", BHConfig::blackFont20())
      ->setText(weedMachineText("weed_machine_title"));
  caption(*panel, plat::Rect(10, 40, pw - 20, 18), "weedMachine.stockTitle", BHConfig::blackFont12())
      ->setText(weedMachineText("weed_machine_stock"));
  stockCollectionView = makeItemList(*panel, "weedMachine.stock", 2, plat::Rect(10, 60, pw - 20, ph * 0.36), delegate_);
  const double machineTop = 60 + ph * 0.36 + 8;
  caption(*panel, plat::Rect(10, machineTop, pw - 20, 18), "weedMachine.loadTitle", BHConfig::blackFont12())
      ->setText(weedMachineText("weed_machine_load"));
  inMachineCollectionView =
      makeItemList(*panel, "weedMachine.machine", 1, plat::Rect(10, machineTop + 20, pw - 20, ph * 0.18), delegate_);

  const double infoTop = machineTop + 20 + ph * 0.18 + 10;
  caption(*panel, plat::Rect(10, infoTop, pw * 0.4, 16), "weedMachine.profitTitle", BHConfig::blackFont10())
      ->setText(weedMachineText("weed_machine_profit"));
  profitLabel =
      caption(*panel, plat::Rect(10, infoTop + 16, pw * 0.4, 26), "weedMachine.profit", BHConfig::blackFont20());
  caption(*panel, plat::Rect(pw * 0.45, infoTop, pw * 0.5, 16), "weedMachine.timeTitle", BHConfig::blackFont10())
      ->setText(weedMachineText("weed_machine_time"));
  const std::vector<std::pair<std::shared_ptr<plat::Label>*, const char*>> units{
      {&daysLabel, "duration_days_short"},
      {&hoursLabel, "duration_hours_short"},
      {&minutesLabel, "duration_minutes_short"}};
  for (size_t i = 0; i < units.size(); ++i) {
    const double x = pw * 0.45 + static_cast<double>(i) * pw * 0.17;
    *units[i].first = caption(*panel, plat::Rect(x, infoTop + 16, pw * 0.11, 26),
                              std::string("weedMachine.") + units[i].second, BHConfig::blackFont20());
    caption(*panel, plat::Rect(x + pw * 0.11, infoTop + 22, pw * 0.05, 18), "", BHConfig::blackFont12())
        ->setText(weedMachineText(units[i].second));
  }

  const double buttonTop = ph - 64;
  backButton = std::make_shared<BHButton>(plat::Rect(pw * 0.06, buttonTop, pw * 0.38, 52));
  backButton->setAccessibilityId("weedMachine.back");
  backButton->setType(std::string(rawValue(BHButtonType::Red)));
  backButton->setText(weedMachineText("weed_machine_back"));
  backButton->shouldPlayTapSound = false;
  backButton->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { backAction(); });
  panel->addSubview(backButton);
  startButton = std::make_shared<BHButton>(plat::Rect(pw * 0.56, buttonTop, pw * 0.38, 52));
  startButton->setAccessibilityId("weedMachine.start");
  startButton->setType(std::string(rawValue(BHButtonType::Green)));
  startButton->setText(weedMachineText("weed_machine_start"));
  startButton->shouldPlayTapSound = false;
  startButton->addAction(this, "start", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { startAction(); });
  panel->addSubview(startButton);

  coinFallImageView = std::make_shared<plat::ImageView>(panel->bounds());
  coinFallImageView->setAccessibilityId("weedMachine.coinFall");
  coinFallImageView->setUserInteractionEnabled(false);
  panel->addSubview(coinFallImageView);
  setView(root);
}

void WeedMachineViewController::viewDidLoad() {
  stockDataSource = std::make_shared<BHWeedMachineStockDataSource>();
  stockCollectionView->dataSource = stockDataSource;
  inMachineCollectionView->dataSource = stockDataSource->weedMachineDataSource;
  stockCollectionView->reloadData();
  inMachineCollectionView->reloadData();
  updateStartButton();
  updateLabels();
  coinFallImageView->setHidden(true);
  // The coin frames load after the screen shows, and only while it is still there.
  std::weak_ptr<plat::ImageView> coins = coinFallImageView;
  plat::dispatch::main([coins] {
    auto view = coins.lock();
    if (!view) return;
    view->setAnimationImages(plat::Image::frames("coin_animation_", 0));
    view->setAnimationDuration(1.0);
    view->setAnimationRepeatCount(1);
  });
}

void WeedMachineViewController::updateStartButton() {
  startButton->setEnabled(!stockDataSource->weedMachineDataSource->items.empty());
}

void WeedMachineViewController::moveItem(plat::CollectionView& collection, plat::IndexPath indexPath) {
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  auto later = [weak](void (WeedMachineViewController::*step)()) {
    return [weak, step] {
      if (auto screen = std::static_pointer_cast<WeedMachineViewController>(weak.lock())) ((*screen).*step)();
    };
  };
  moveBetweenItemLists(
      view(), collection, indexPath,
      {.stock = stockCollectionView,
       .box = inMachineCollectionView,
       .move = [this](plat::IndexPath path,
                      const plat::CollectionDataSource& source) { stockDataSource->moveItem(path, source); },
       // The picture lands at the left end of the machine's list, half its own width in.
       .boxLanding =
           [this](const BHGiftItemCell* cell) {
             const double width = cell ? cell->imageView->bounds().size.width : 0;
             return inMachineCollectionView->superview()->convert(
                 plat::Point{width / 2, inMachineCollectionView->center().y}, &view());
           },
       .boxShown = later(&WeedMachineViewController::updateStartButton),
       .landed = later(&WeedMachineViewController::updateLabels)});
}

void WeedMachineViewController::updateLabels() {
  const auto& list = stockDataSource->weedMachineDataSource->items;
  if (list.empty()) {
    profitLabel->setText("000000");
    for (const auto& label : {daysLabel, hoursLabel, minutesLabel}) label->setText("00");
    return;
  }
  const BHWeedMachineLoad load = BHWeedMachine::shared().calculateLoad(list, false);
  profitLabel->setText(std::to_string(load.cash));
  const auto s = static_cast<int64_t>(load.readyDate - plat::now() + 1);
  const int64_t days = s / 86'400;
  const int64_t hours = s / 3'600 - 24 * days;
  const int64_t minutes = s / 60 - 60 * hours - 1'440 * days;
  daysLabel->setText(timeText(days));
  hoursLabel->setText(timeText(hours));
  minutesLabel->setText(timeText(minutes));
}

void WeedMachineViewController::startAction() { startMachine(); }

void WeedMachineViewController::startMachine() {
  auto player = BHProfile::user();
  if (player->coins() < 1) {
    const auto window = BHAppWindow::shared().window();
    auto alert = std::make_shared<BHAlertView>(
        BHAlertView::Arguments{.title = weedMachineText("no_coins_title"),
                               .images = std::vector<plat::ImagePtr>{plat::Image::named("no_coin_image")},
                               .message = weedMachineText("no_coins_message"),
                               .buttonTitle = weedMachineText("ok_button"),
                               .frame = window ? window->bounds() : plat::Screen::main().bounds,
                               .closable = true});
    alert->show();
    return;
  }
  // The stock may have changed since the screen opened: the coin buys only a load the machine can take.
  stockDataSource->refreshStock();
  stockCollectionView->reloadData();
  inMachineCollectionView->reloadData();
  updateStartButton();
  updateLabels();
  const auto& list = stockDataSource->weedMachineDataSource->items;
  if (list.empty()) return;
  player->addValues({.coins = -1});
  for (plat::View* view : std::vector<plat::View*>{startButton.get(), backButton.get(), stockCollectionView.get(),
                                                   inMachineCollectionView.get()})
    view->setUserInteractionEnabled(false);
  BHWeedMachine::shared().start(list);
  showCoinFall();
  closeAfterStart();
}

void WeedMachineViewController::showCoinFall() {
  BHSoundManager::shared().play(BHSound::BuyForCoin);
  coinFallImageView->startAnimating();
  coinFallImageView->setHidden(false);
}

void WeedMachineViewController::closeAfterStart() {
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  plat::dispatch::mainAfter(1.0, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    BHSoundManager::shared().play(BHSound::WeedMachineStart);
    screen->dismiss(true, [] { showRoom(); });
  });
}

void WeedMachineViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true, [] { showRoom(); });
}
