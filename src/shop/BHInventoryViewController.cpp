#include "shop/BHInventoryViewController.h"

#include <cmath>
#include <string>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientDescriptionViewController.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "shop/BHInventoryCells.h"
#include "shop/BHShopItemViewController.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kBarHeight = 50;
constexpr double kTop = 64;
constexpr double kMargin = 12;
constexpr double kCellSize = 64;
constexpr double kCellSpacing = 10;

const BHProfile::BHInventoryBadgesContainer& badges() { return *BHProfile::user()->inventroyBadgesContainer; }

template <class Row>
const Row* rowAt(const std::vector<Row>& rows, int index) {
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

// The row's cell of the list; a plain cell when the list hands out another class or has no such row.
template <class Cell, class Row>
plat::CellPtr configuredCell(plat::CollectionView& collection, plat::IndexPath path, const std::vector<Row>& rows) {
  auto cell = std::dynamic_pointer_cast<Cell>(collection.dequeueCell(Cell::kReuseIdentifier, path));
  const Row* row = rowAt(rows, path.row());
  if (!cell || !row) return std::make_shared<plat::CollectionViewCell>();
  cell->configure(*row);
  return cell;
}

}  // namespace

void BHInventoryViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("inventory");
  root->setBackgroundColor(colorFromHexString("1b2a38"));
  auto title = placedSubview<BHOutlineLabel>(*root, {{60, 20}, {bounds.size.width - 120, 34}}, "inventory.title");
  title->setText(plat::Localizer::shared().text("inventory_title"));
  title->setFont(font(BHFont::DinProBlack, 24));
  title->setTextColor(BHConfig::white());
  title->setAlignment(plat::TextAlignment::Center);
  backButton = placedSubview<plat::Button>(*root, {{kMargin, 18}, {44, 38}}, "inventory.back");
  backButton->setImage(plat::Image::namedOrPlaceholder("btn_back", {44, 38}));
  backButton->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { back(); });

  segmentedView = std::make_shared<BHInventorySegmentedView>(
      plat::Rect({kMargin, kTop}, {bounds.size.width - 2 * kMargin, kBarHeight}));
  segmentedView->setAccessibilityId("inventory.segments");
  root->addSubview(segmentedView);
  for (const auto& button : *segmentedView->buttons) {
    button->addAction(this, "page", plat::ControlEvent::TouchUpInside,
                      [this](plat::Control& sender) { selectPage(dynamic_cast<plat::Button*>(&sender)); });
  }

  const double listTop = kTop + kBarHeight;
  collectionView = std::make_shared<plat::CollectionView>(
      plat::Rect({0, listTop}, {bounds.size.width, bounds.size.height - listTop}),
      plat::FlowLayout{.itemSize = {kCellSize, kCellSize},
                       .minimumLineSpacing = kCellSpacing,
                       .minimumInteritemSpacing = kCellSpacing,
                       .sectionInset = {kMargin, kMargin, kMargin, kMargin}});
  collectionView->setAccessibilityId("inventory.list");
  collectionView->setBackgroundColor(colorFromHexString("24384a"));
  collectionView->registerCell(BHInventoryShopItemCell::kReuseIdentifier,
                               [] { return std::make_shared<BHInventoryShopItemCell>(); });
  collectionView->registerCell(BHInvenrotyClientItemCell::kReuseIdentifier,
                               [] { return std::make_shared<BHInvenrotyClientItemCell>(); });
  collectionView->registerCell(BHClientDescriptionCell::kReuseIdentifier,
                               [] { return std::make_shared<BHClientDescriptionCell>(); });
  root->addSubview(collectionView);
  setView(root);
}

void BHInventoryViewController::viewDidLoad() {
  auto self = std::static_pointer_cast<BHInventoryViewController>(shared_from_this());
  collectionView->dataSource = self;
  collectionView->delegate = self;
  segmentedView->select(static_cast<int>(itemType));
  reloadInventory();
  BHProfile::badgesSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHInventoryViewController& vc, const bool&) { vc.reloadInventory(); }))
      .storeIn(cancellables);
}

void BHInventoryViewController::reloadInventory() {
  inventoryShopItemsManager.reloadShopItems();
  if (collectionView) {
    const plat::Point offset = collectionView->contentOffset();
    collectionView->reloadData();
    collectionView->layoutIfNeeded();
    collectionView->setContentOffset(offset, false);
  }
  if (segmentedView) {
    if (segmentedView->charactersBadgeView) segmentedView->charactersBadgeView->setCount(badges().badgedClientCount);
    if (segmentedView->itemsBadgeView) segmentedView->itemsBadgeView->setCount(badges().badgedItemsCount);
  }
}

void BHInventoryViewController::selectPage(plat::Button* sender) {
  BHSoundManager::shared().play(BHSound::TabClicked);
  const int tag = sender ? sender->tag() : 0;
  if (segmentedView) segmentedView->select(tag);
  itemType = tag == 2 ? ItemType::clientDescription : tag == 1 ? ItemType::client : ItemType::shop;
  if (!collectionView) return;
  if (collectionView->numberOfItems(0) > 0) collectionView->scrollToItem({0, 0}, plat::ScrollPosition::Top, false);
  collectionView->reloadData();
}

void BHInventoryViewController::back() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  // Opened over another screen (the pause screen), the inventory goes back to that screen, not to the rooms: their
  // pop-ups wait until that screen closes and brings the rooms back itself.
  dismissToRooms(*this);
}

int BHInventoryViewController::numberOfItems(plat::CollectionView&, int) {
  switch (itemType) {
    case ItemType::shop: return static_cast<int>(inventoryShopItemsManager.shopItems.size());
    case ItemType::client: return static_cast<int>(badges().clientItems.size());
    case ItemType::clientDescription: return static_cast<int>(badges().clientsDescriptions.size());
  }
  return 0;
}

plat::CellPtr BHInventoryViewController::cell(plat::CollectionView& collection, plat::IndexPath path) {
  switch (itemType) {
    case ItemType::shop:
      return configuredCell<BHInventoryShopItemCell>(collection, path, inventoryShopItemsManager.shopItems);
    case ItemType::client: return configuredCell<BHInvenrotyClientItemCell>(collection, path, badges().clientItems);
    case ItemType::clientDescription:
      return configuredCell<BHClientDescriptionCell>(collection, path, badges().clientsDescriptions);
  }
  return std::make_shared<plat::CollectionViewCell>();
}

std::optional<plat::Size> BHInventoryViewController::sizeForItem(plat::CollectionView&, plat::IndexPath) {
  const double side = std::round(kCellSize * BHUIConfig::widthScale());
  return plat::Size{side, side};
}

void BHInventoryViewController::didSelect(plat::CollectionView&, plat::IndexPath path) {
  switch (itemType) {
    case ItemType::shop:
      if (const auto* row = rowAt(inventoryShopItemsManager.shopItems, path.row())) selectHolding(*row);
      break;
    case ItemType::client:
      if (const auto* row = rowAt(badges().clientItems, path.row())) selectClientItem(*row, path.row());
      break;
    case ItemType::clientDescription:
      if (const auto* row = rowAt(badges().clientsDescriptions, path.row())) selectCharacter(*row);
      break;
  }
}

void BHInventoryViewController::selectHolding(const BHInventoryShopItem& row) {
  inventoryShopItem = row;
  if (row.name == "icon_cash") return ::performSegue(*this, BHSegue::BankSegue, this);
  if (row.name == "icon_coin") return ::performSegue(*this, BHSegue::CoinBankSegue, this);
  if (row.description.empty()) return;
  showDetail(row);
}

void BHInventoryViewController::showDetail(const BHInventoryShopItem& row) {
  const auto window = BHAppWindow::shared().window();
  if (!window) return;
  auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
      .title = row.title,
      .images = std::vector<plat::ImagePtr>{plat::Image::named(row.name)},
      .message = row.description,
      .buttonTitles = std::vector<std::string>{"OK"},
      .frame = window->bounds(),
      .closable = true,
  });
  if (alert->messageLabel) alert->messageLabel->setTextColor(colorFromHexString("92a9c9"));
  if (row.requieredText && !row.requieredText->empty() && !alert->buttons.empty()) {
    const auto& button = alert->buttons.front();
    auto required = std::make_shared<BHOutlineLabel>(button->frame());
    required->setAccessibilityId("inventory.requirement");
    required->setText(*row.requieredText);
    required->setTextColor(colorFromHexString("b90303"));
    required->setAlignment(plat::TextAlignment::Center);
    required->setNumberOfLines(0);
    required->setLineBreakMode(plat::LineBreak::WordWrap);
    required->setFont(font(BHFont::DinProBlack, std::ceil(10 * BHUIConfig::widthScale())));
    alert->contentView->addSubview(required);
    button->setHidden(true);
  }
  alert->show();
}

void BHInventoryViewController::selectClientItem(const BHInventoryClientItem& row, int index) {
  const auto item = fromRaw<BHItem>(row.name);
  if (!item) return;
  if (const auto seller = itemSeller(*item)) {
    clientItem = seller->second;
    openClientItem(seller->first, index);
  }
  // Seen whether anybody sells it or not; a tap while another mark runs waits for it.
  BHProfile::user()->markInventoryItemViewed(row.name);
}

void BHInventoryViewController::openClientItem(BHClient client, int row) {
  const auto* shown = rowAt(badges().clientItems, row);
  selectedClient = shown && shown->available ? std::nullopt : std::optional(client);
  ::performSegue(*this, BHSegue::ItemSegue, this);
}

void BHInventoryViewController::selectCharacter(const BHInventoryClientDescription& row) {
  if (!row.isAvailable) return;
  const auto client = fromRaw<BHClient>(row.name);
  if (!client) return;
  ::performSegue(*this, BHSegue::ClientDescriptionSegue, *client);
  BHProfile::user()->markInventoryCharacterViewed(row.name);
  reloadInventory();
}

void BHInventoryViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  const auto& destination = segue.destination();
  const std::string& id = segue.identifier();
  const auto fadeIn = [&] {
    destination->transitioningDelegate = fadeTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
  };
  if (id == rawValue(BHSegue::ItemSegue)) {
    if (auto* card = dynamic_cast<BHClientItemViewController*>(destination.get())) {
      card->item = clientItem;
      card->itemAvailable = !selectedClient;
      card->delegate = std::static_pointer_cast<BHInventoryViewController>(shared_from_this());
      card->client = selectedClient;
      card->fromInventory = true;
      fadeIn();
      card->needToNotify = false;
      BHSoundManager::shared().play(BHSound::Magic4);
    }
    return;
  }
  if (id == rawValue(BHSegue::OpenShopItem)) {
    if (auto* popup = dynamic_cast<BHShopItemViewController*>(destination.get())) {
      popup->shopItem = inventoryShopItem;
      fadeIn();
      BHSoundManager::shared().play(BHSound::Magic4);
    }
    return;
  }
  if (auto* description = dynamic_cast<BHClientDescriptionViewController*>(destination.get())) {
    if (const auto* client = segueSender<BHClient>(sender)) description->client = *client;
    return;
  }
  fadeIn();
}
