#include "social/BHGiftsViewController.h"

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "common/HexColor.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHRoomsScreen.h"

namespace {

constexpr int kPatternColumns = 3;
constexpr int kPatternRows = 2;

std::string giftsText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::shared_ptr<plat::Label> giftsCaption(plat::View& parent, const plat::Rect& frame, const std::string& text) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(BHConfig::blackFont12());
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  label->setText(text);
  parent.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<BHButton> giftsButton(plat::View& parent, const plat::Rect& frame, const char* id, BHButtonType type,
                                      const std::string& title) {
  auto button = std::make_shared<BHButton>(frame);
  button->setAccessibilityId(id);
  button->setType(std::string(rawValue(type)));
  button->setText(title);
  button->shouldPlayTapSound = false;  // the gift screens play their own sounds
  parent.addSubview(button);
  return button;
}

BHBoxType randomStartingPaper() {
  return fromRaw<BHBoxType>(plat::Random::shared().below(3)).value_or(BHBoxType::Lines);
}

bool performOnDashboard(const std::string& segue, const std::any& sender) {
  auto root = BHAppWindow::shared().rootController();
  auto* rooms = dynamic_cast<BHRoomsScreen*>(root.get());
  auto dashboard = rooms ? rooms->dashboard() : nullptr;
  if (!dashboard) return false;
  dashboard->performSegue(segue, sender);
  return true;
}

BHGiftsViewController::BHGiftsViewController()
    : boxType(randomStartingPaper()),
      delegate_(
          std::make_shared<BHItemListsDelegate>([this](plat::CollectionView& collection, plat::IndexPath indexPath) {
            didSelectItem(collection, indexPath);
          })) {}

void BHGiftsViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  const double w = screen.size.width, h = screen.size.height;
  auto root = std::make_shared<plat::View>(screen);
  root->setAccessibilityId("gifts");
  root->setBackgroundColor(plat::Color::black(0.6));

  auto panel = std::make_shared<plat::View>(plat::Rect(w * 0.04, h * 0.06, w * 0.92, h * 0.88));
  panel->setBackgroundColor(colorFromHexString("2b3a2e"));
  panel->layer().setCornerRadius(14);
  panel->layer().setBorderWidth(2);
  panel->layer().setBorderColor(colorFromHexString("8fc46a"));
  root->addSubview(panel);
  const double pw = panel->bounds().size.width, ph = panel->bounds().size.height;

  auto title = std::make_shared<BHOutlineLabel>(plat::Rect(pw * 0.1, 8, pw * 0.8, 30));
  title->setAccessibilityId("gifts.title");
  title->setFont(BHConfig::blackFont20());
  title->setTextColor(plat::Color::white());
  title->setAlignment(plat::TextAlignment::Center);
  title->setText(giftsText("gifts_title"));
  panel->addSubview(title);

  giftsCaption(*panel, plat::Rect(10, 42, pw - 20, 18), giftsText("gifts_stock_title"));
  const double stockHeight = ph * 0.34;
  stockCollectionView = makeItemList(*panel, kStockId, 2, plat::Rect(10, 62, pw - 20, stockHeight), delegate_);

  // The open box: its paper in tiles, the bow on its lid, and what it holds in front.
  const double boxTop = 62 + stockHeight + 10;
  giftsCaption(*panel, plat::Rect(10, boxTop, pw - 20, 18), giftsText("gifts_box_title"));
  const double boxHeight = ph - boxTop - 20 - 70;
  boxView_ = std::make_shared<plat::View>(plat::Rect(10, boxTop + 20, pw - 20, boxHeight));
  boxView_->setAccessibilityId("gifts.boxPanel");
  boxView_->setClipsToBounds(true);
  boxView_->layer().setCornerRadius(8);
  panel->addSubview(boxView_);
  const double bw = boxView_->bounds().size.width, bh = boxView_->bounds().size.height;
  for (int row = 0; row < kPatternRows; ++row) {
    for (int column = 0; column < kPatternColumns; ++column) {
      auto tile = std::make_shared<plat::ImageView>(
          plat::Rect(bw * column / kPatternColumns, bh * row / kPatternRows, bw / kPatternColumns, bh / kPatternRows));
      tile->setAccessibilityId("gifts.pattern");
      tile->setContentMode(plat::ContentMode::ScaleToFill);
      boxView_->addSubview(tile);
      patternImageViews.push_back(tile);
    }
  }
  bowImageView = std::make_shared<plat::ImageView>(plat::Rect(bw / 2 - 30, 0, 60, 40));
  bowImageView->setAccessibilityId("gifts.bow");
  bowImageView->setContentMode(plat::ContentMode::AspectFit);
  boxView_->addSubview(bowImageView);
  giftCollectionView = makeItemList(*boxView_, kBoxId, 2, plat::Rect(8, 44, bw - 16, bh - 52), delegate_);

  const double buttonTop = ph - 62;
  const double buttonWidth = (pw - 40) / 3;
  giftsButton(*panel, plat::Rect(10, buttonTop, buttonWidth, 50), kBackId, BHButtonType::Red,
              giftsText("gifts_back_button"))
      ->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { backAction(); });
  giftsButton(*panel, plat::Rect(20 + buttonWidth, buttonTop, buttonWidth, 50), kPaperId, BHButtonType::Blue,
              giftsText("gifts_paper_button"))
      ->addAction(this, "paper", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { selectPaperAction(); });
  wrapGiftButton = giftsButton(*panel, plat::Rect(30 + 2 * buttonWidth, buttonTop, buttonWidth, 50), kWrapId,
                               BHButtonType::Green, giftsText("gifts_wrap_button"));
  wrapGiftButton->addAction(this, "wrap", plat::ControlEvent::TouchUpInside,
                            [this](plat::Control&) { wrapGiftAction(); });
  setView(root);
}

void BHGiftsViewController::viewDidLoad() {
  stockDataSource = std::make_shared<BHGiftsStockDataSource>(friend_ && friend_->os == "iOS");
  showPaper();
  stockCollectionView->dataSource = stockDataSource;
  giftCollectionView->dataSource = stockDataSource->giftDataSource;
  stockCollectionView->reloadData();
  giftCollectionView->reloadData();
  updateWrapButton();
  BHSoundManager::shared().play(BHSound::PaperGift);
}

void BHGiftsViewController::showPaper() {
  // Without the art, the paper's name on a tinted card still shows which paper is chosen.
  bowImageView->setImage(plat::Image::namedOrPlaceholder(bowImageName(boxType), bowImageView->bounds().size));
  const auto paper =
      plat::Image::namedOrPlaceholder(patternImageName(boxType), patternImageViews.front()->bounds().size);
  // A paper drawn whole covers the box with one picture; the others repeat over the tiles.
  const bool tiles = patternTiles(boxType);
  for (size_t i = 0; i < patternImageViews.size(); ++i) {
    auto& tile = patternImageViews[i];
    tile->setImage(paper);
    tile->setHidden(!tiles && i > 0);
    if (i == 0 && boxView_) {
      tile->setFrame(tiles ? plat::Rect(0, 0, boxView_->bounds().size.width / kPatternColumns,
                                        boxView_->bounds().size.height / kPatternRows)
                           : boxView_->bounds());
    }
  }
}

void BHGiftsViewController::updateWrapButton() {
  wrapGiftButton->setEnabled(!stockDataSource->giftDataSource->items.empty());
}

void BHGiftsViewController::didSelectItem(plat::CollectionView& collection, plat::IndexPath indexPath) {
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  moveBetweenItemLists(
      view(), collection, indexPath,
      {.stock = stockCollectionView,
       .box = giftCollectionView,
       .move = [this](plat::IndexPath path,
                      const plat::CollectionDataSource& source) { stockDataSource->moveItem(path, source); },
       .boxLanding =
           [this](const BHGiftItemCell*) {
             return giftCollectionView->superview()->convert(giftCollectionView->center(), &view());
           },
       .boxShown =
           [weak] {
             if (auto screen = std::static_pointer_cast<BHGiftsViewController>(weak.lock())) screen->updateWrapButton();
           },
       .landed = {}});
}

void BHGiftsViewController::selectPaperAction() {
  BHSoundManager::shared().play(BHSound::OpenPlan);
  boxType = next(boxType);
  showPaper();
}

void BHGiftsViewController::wrapGiftAction() {
  BHSoundManager::shared().play(BHSound::PaperGift);
  auto self = std::static_pointer_cast<BHGiftsViewController>(shared_from_this());
  dismiss(true, [self] { performOnDashboard(std::string(rawValue(BHSegue::WrapGiftSegue)), self); });
}

void BHGiftsViewController::backAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true, [] { showRoom(); });
}
