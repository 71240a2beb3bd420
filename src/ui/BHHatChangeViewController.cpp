#include "ui/BHHatChangeViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/Holiday.h"
#include "platform/core/Defaults.h"
#include "platform/draw/Image.h"
#include "platform/view/Constraints.h"
#include "profile/BHProfile.h"
#include "ui/BHPopupPanel.h"
#include "ui/PlacedSubview.h"

namespace {

// Hats 1 to 3 are small pictures; from 4 on they fill their frame.
constexpr int kFirstFullSizeHat = 4;

std::string hatPicture(int n) { return "ted_vip_hat_select_" + std::to_string(n); }
// A hat whose picture is missing still shows, as its named card: the strip and the preview are the screen.
plat::ImagePtr hatPictureOrCard(int n) { return plat::Image::namedOrPlaceholder(hatPicture(n), {80, 80}); }
std::string christmasPicture(int n) { return hatPicture(n) + "_christmas"; }
bool isChristmas() { return Holiday::isActive(HolidayKind::christmas); }

}  // namespace

// ---- cell ------------------------------------------------------------------------------------------------

BHHatSelectCell::BHHatSelectCell() {
  plat::View& content = contentView();
  auto frame = std::make_shared<plat::ImageView>(plat::Image::named("hat_select_frame"));
  if (!frame->image()) {
    // Without its picture the chosen hat is still marked.
    frame->layer().setBorderWidth(3);
    frame->layer().setBorderColor(plat::Color::rgb255(240, 200, 60));
    frame->layer().setCornerRadius(8);
  }
  auto small = std::make_shared<plat::ImageView>();
  auto full = std::make_shared<plat::ImageView>();
  auto xmas = std::make_shared<plat::ImageView>();
  for (const auto& part : {frame, small, full, xmas}) {
    part->setContentMode(plat::ContentMode::AspectFit);
    content.addSubview(part);
    // The small hats keep a margin inside the cell; the other parts fill it.
    double margin = part == small ? 16 : 0;
    plat::pinEdges(*part, content, {margin, margin, margin, margin});
  }
  frame->setAccessibilityId("hat.cell.selection");
  selectionImage = frame;
  hatImage = small;
  fullHatImage = full;
  xmasHatImage = xmas;
}

void BHHatSelectCell::configure(int n, int s) {
  auto xmas = xmasHatImage.lock();
  auto small = hatImage.lock();
  auto full = fullHatImage.lock();
  if (xmas) xmas->setHidden(true);
  if (auto frame = selectionImage.lock()) frame->setHidden(n != s);
  bool fullSize = n >= kFirstFullSizeHat;
  if (small) {
    small->setHidden(fullSize);
    small->setImage(hatPictureOrCard(n));
  }
  if (full) {
    full->setHidden(!fullSize);
    full->setImage(hatPictureOrCard(n));
  }
  if (isChristmas() && plat::ImageCatalog::shared().contains(christmasPicture(n))) {
    if (xmas) {
      xmas->setImage(plat::Image::named(christmasPicture(n)));
      xmas->setHidden(false);
    }
    if (small) small->setHidden(true);
    if (full) full->setHidden(true);
  }
}

// ---- screen ----------------------------------------------------------------------------------------------

int BHHatChangeViewController::currentHatIndex() {
  int64_t stored = plat::Defaults::standard().getInt(kDefaultsKey);
  return stored == 0 ? 1 : int(stored);
}

void BHHatChangeViewController::loadView() {
  auto root = std::make_shared<plat::RootView<plat::View>>(plat::Rect{{0, 0}, {320, 480}});
  root->setBackgroundColor(plat::Color::black(0.6));
  root->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  auto panel = placedSubview<plat::View>(*root, {{10, 60}, {300, 360}}, "hat.panel");
  panel->setAutoresizing(plat::autoresize::FlexibleLeftMargin | plat::autoresize::FlexibleRightMargin |
                         plat::autoresize::FlexibleTopMargin | plat::autoresize::FlexibleBottomMargin);
  BHPopupPanel::drawAsCard(*panel);

  auto big = placedSubview<plat::ImageView>(*panel, {{75, 20}, {150, 150}}, "hat.preview.big");
  auto small = placedSubview<plat::ImageView>(*panel, {{100, 45}, {100, 100}}, "hat.preview");
  auto xmas = placedSubview<plat::ImageView>(*panel, {{100, 45}, {100, 100}}, "hat.preview.christmas");
  for (const auto& preview : {big, small, xmas}) preview->setContentMode(plat::ContentMode::AspectFit);

  plat::FlowLayout strip;
  strip.horizontal = true;
  strip.sectionInset = {};
  auto collection = std::make_shared<plat::CollectionView>(plat::Rect{{40, 190}, {220, 80}}, strip);
  collection->setAccessibilityId("hat.strip");
  collection->registerCell(kCellId, [] { return std::make_shared<BHHatSelectCell>(); });
  panel->addSubview(collection);

  // The arrows keep clear of the strip: a hat scrolled half out at its edge must not run into them.
  auto left = placedSubview<plat::Button>(*panel, {{4, 200}, {26, 60}}, "hat.left");
  auto right = placedSubview<plat::Button>(*panel, {{270, 200}, {26, 60}}, "hat.right");
  for (const auto& arrow : {left, right}) arrow->setImage(plat::Image::named("hat_arrow"));
  left->setAccessibilityLabel("Previous");
  right->setAccessibilityLabel("Next");
  auto ok = placedSubview<plat::Button>(*panel, {{100, 296}, {100, 44}}, "hat.ok");
  ok->setTitle("OK");
  ok->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  ok->layer().setCornerRadius(8);
  auto back = placedSubview<plat::Button>(*panel, {{8, 8}, {36, 36}}, "hat.back");
  back->setImage(plat::Image::named("back_button"));
  back->setAccessibilityLabel("Back");

  auto act = [this](void (BHHatChangeViewController::*action)()) {
    std::weak_ptr<plat::ViewController> weak = weak_from_this();
    return [weak, action](plat::Control&) {
      if (auto self = weak.lock()) (static_cast<BHHatChangeViewController&>(*self).*action)();
    };
  };
  left->addAction(this, "onLeftTap", plat::ControlEvent::TouchUpInside, act(&BHHatChangeViewController::onLeftTap));
  right->addAction(this, "onRightTap", plat::ControlEvent::TouchUpInside, act(&BHHatChangeViewController::onRightTap));
  ok->addAction(this, "okAction", plat::ControlEvent::TouchUpInside, act(&BHHatChangeViewController::okAction));
  back->addAction(this, "backAction", plat::ControlEvent::TouchUpInside, act(&BHHatChangeViewController::backAction));

  hatCurrentImageView = small;
  hatBigImageView = big;
  hatXMasCurrentImageView = xmas;
  leftArrowBtn = left;
  rightArrowBtn = right;
  collectionView = collection;
  setView(root);
}

void BHHatChangeViewController::viewDidLoad() {
  selectionIndex = currentHatIndex();
  updateHatImages();
  if (auto right = rightArrowBtn.lock()) right->setTransform(plat::AffineTransform::scale(-1, 1));
  BHSoundManager::shared().play(BHSound::VipPackOpen);
  if (auto collection = collectionView.lock()) {
    collection->setBackgroundColor(plat::Color::clear());
    auto self = std::static_pointer_cast<BHHatChangeViewController>(shared_from_this());
    collection->delegate = std::static_pointer_cast<plat::CollectionDelegate>(self);
    collection->dataSource = std::static_pointer_cast<plat::CollectionDataSource>(self);
    collection->reloadData();
  }
  updateArrows();
  scrollToSelection();
}

void BHHatChangeViewController::viewDidLayoutSubviews() {
  if (!wasDidAppear) scrollToSelection();
}

void BHHatChangeViewController::viewDidAppear(bool) { wasDidAppear = true; }

void BHHatChangeViewController::updateHatImages() {
  int n = selectionIndex;
  auto small = hatCurrentImageView.lock();
  auto big = hatBigImageView.lock();
  auto xmas = hatXMasCurrentImageView.lock();
  if (small) small->setImage(hatPictureOrCard(n));
  if (big) big->setImage(hatPictureOrCard(n));
  if (xmas) {
    // The Christmas preview stays empty when the picture does not exist.
    std::string name = christmasPicture(n);
    xmas->setImage(plat::ImageCatalog::shared().contains(name) ? plat::Image::named(name) : nullptr);
  }
  bool smallHat = n < kFirstFullSizeHat;
  bool christmas = smallHat && isChristmas();
  if (small) small->setHidden(!smallHat || christmas);
  if (xmas) xmas->setHidden(!christmas);
  if (big) big->setHidden(smallHat);
}

double BHHatChangeViewController::scrollLimit() const {
  auto collection = collectionView.lock();
  if (!collection) return 0;
  plat::Size size = collection->bounds().size;
  return HatsCount * size.height + (HatsCount - 1) * CellSpacing - size.width;
}

void BHHatChangeViewController::scrollToSelection() {
  auto collection = collectionView.lock();
  if (!collection) return;
  double h = collection->bounds().size.height, w = collection->bounds().size.width;
  int i = selectionIndex;
  double g = (i - 1) * std::trunc(h) + (i - 1) * CellSpacing - std::trunc(w * 0.5) + std::trunc(h * 0.5);
  double offset = std::min(std::max(g, 0.0), scrollLimit() + 3);
  collection->setContentOffset({offset, 0}, false);
  updateArrows();
}

void BHHatChangeViewController::updateArrows() {
  auto collection = collectionView.lock();
  double x = collection ? collection->contentOffset().x : 0;
  if (auto left = leftArrowBtn.lock()) {
    left->setUserInteractionEnabled(true);
    left->setEnabled(x > 0);
  }
  if (auto right = rightArrowBtn.lock()) {
    right->setUserInteractionEnabled(true);
    right->setEnabled(x < scrollLimit());
  }
}

void BHHatChangeViewController::onRightTap() { page(+1); }
void BHHatChangeViewController::onLeftTap() { page(-1); }

void BHHatChangeViewController::page(int direction) {
  if (auto collection = collectionView.lock()) {
    double x = collection->contentOffset().x + direction * collection->bounds().size.width;
    x = direction > 0 ? std::min(x, scrollLimit()) : std::max(x, 0.0);
    collection->setContentOffset({x, 0}, true);
  }
  // Until the scrolling animation has ended.
  for (const auto& arrow : {leftArrowBtn.lock(), rightArrowBtn.lock()})
    if (arrow) arrow->setUserInteractionEnabled(false);
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHHatChangeViewController::selectHat(int row) {
  if (row + 1 == selectionIndex) return;
  BHSoundManager::shared().play(BHSound::Tap);
  selectionIndex = row + 1;
  updateHatImages();
  reloadKeepingOffset();
}

void BHHatChangeViewController::reloadKeepingOffset() {
  auto collection = collectionView.lock();
  if (!collection) return;
  plat::Point offset = collection->contentOffset();
  collection->reloadData();
  collection->setContentOffset(offset, false);
}

void BHHatChangeViewController::okAction() {
  plat::Defaults::standard().set(kDefaultsKey, selectionIndex);
  BHProfile::refreshAll();
  BHProfile::announceStockChanged();
  BHSoundManager::shared().play(BHSound::VipPackOpen);
  BHHapticManager::shared().playHaptic("tap_pattern");
  closeAfterDismissal();
}

void BHHatChangeViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  closeAfterDismissal();
}

void BHHatChangeViewController::closeAfterDismissal() {
  // Opened from the pause screen's hat icon it goes back to that screen: the rooms come back when it closes.
  dismissToRooms(*this);
}

// ---- the strip -------------------------------------------------------------------------------------------

int BHHatChangeViewController::numberOfItems(plat::CollectionView&, int) { return HatsCount; }

plat::CellPtr BHHatChangeViewController::cell(plat::CollectionView& collection, plat::IndexPath path) {
  plat::CellPtr cell = collection.dequeueCell(kCellId, path);
  auto hatCell = std::dynamic_pointer_cast<BHHatSelectCell>(cell);
  if (!hatCell) return std::make_shared<plat::CollectionViewCell>();
  hatCell->configure(path.row() + 1, selectionIndex);
  return hatCell;
}

void BHHatChangeViewController::didSelect(plat::CollectionView&, plat::IndexPath path) { selectHat(path.row()); }

std::optional<plat::Size> BHHatChangeViewController::sizeForItem(plat::CollectionView& collection, plat::IndexPath) {
  double h = collection.bounds().size.height;
  return plat::Size{h, h};
}

std::optional<double> BHHatChangeViewController::lineSpacing(plat::CollectionView&, int) { return CellSpacing; }

void BHHatChangeViewController::didEndDragging(plat::ScrollView&, bool) { updateArrows(); }
void BHHatChangeViewController::didEndDecelerating(plat::ScrollView&) { updateArrows(); }
void BHHatChangeViewController::didEndScrollingAnimation(plat::ScrollView&) { updateArrows(); }
