#include "shop/BHFreeStuffViewController.h"

#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/view/Screen.h"
#include "progression/BHBonus.h"
#include "progression/RewardManager.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kSideInset = 13;
// The grid's width less the insets and the gap between the columns, shared by the two columns.
constexpr double kGridMargins = 37;
constexpr double kItemAspect = 1.87;
constexpr double kFreeStuffTopBarHeight = 48;
constexpr double kCaptionHeight = 44;

}  // namespace

// ---- cell -------------------------------------------------------------------------------------------------------

BHFreeStuffCollectionViewCell::BHFreeStuffCollectionViewCell()
    : imageView(std::make_shared<plat::ImageView>()), textLabel(std::make_shared<BHOutlineLabel>()) {
  setBackgroundColor(colorFromHexString("2e2a2a"));
  layer().setCornerRadius(8);
  setClipsToBounds(true);
  imageView->setContentMode(plat::ContentMode::AspectFit);
  textLabel->setFont(font(BHFont::DinProBlack, 13));
  textLabel->setTextColor(plat::Color::white());
  textLabel->setAlignment(plat::TextAlignment::Center);
  textLabel->setNumberOfLines(2);
  textLabel->setAdjustsFontSizeToFitWidth(true);
  textLabel->setMinimumScaleFactor(0.6);
  contentView().addSubview(imageView);
  contentView().addSubview(textLabel);
}

void BHFreeStuffCollectionViewCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  const double caption = std::min(kCaptionHeight, size.height / 3);
  imageView->setFrame({{6, 6}, {size.width - 12, size.height - caption - 6}});
  textLabel->setFrame({{6, size.height - caption}, {size.width - 12, caption - 4}});
}

// ---- screen -----------------------------------------------------------------------------------------------------

plat::Size BHFreeStuffViewController::itemSize(double width) {
  return {(width - kGridMargins) * 0.5, (width - kGridMargins) / kItemAspect};
}

void BHFreeStuffViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId("freeStuff");
  root->setBackgroundColor(BHConfig::darkBrown());

  topBar_ = std::make_shared<plat::View>();
  topBar_->setBackgroundColor(colorFromHexString("1b1818"));
  auto back = std::make_shared<BHButton>();
  back->setAccessibilityId("freeStuff.back");
  back->setType("brown");
  back->setFontSize(13);
  back->setText(plat::Localizer::shared().text("shop_back_button"));
  back->shouldPlayTapSound = false;  // going back has a sound of its own
  back->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { backAction(); });
  topBar_->addSubview(back);
  auto title = std::make_shared<BHOutlineLabel>(plat::Localizer::shared().text("shop_free_stuff_button"));
  title->setAccessibilityId("freeStuff.title");
  title->setFont(font(BHFont::DinProBlack, 18));
  title->setTextColor(colorFromHexString("FFF580"));
  title->setAlignment(plat::TextAlignment::Center);
  topBar_->addSubview(title);
  root->addSubview(topBar_);

  plat::FlowLayout layout;
  layout.minimumLineSpacing = 10;
  layout.minimumInteritemSpacing = 0;
  layout.sectionInset = {10, kSideInset, 10, kSideInset};
  auto collection = std::make_shared<plat::CollectionView>(plat::Rect{}, layout);
  collection->setAccessibilityId("freeStuff.collection");
  collection->setBackgroundColor(BHConfig::darkBrown());
  root->addSubview(collection);

  collectionView = collection;
  backButton_ = back;
  setView(root);
}

void BHFreeStuffViewController::viewDidLoad() {
  auto collection = collectionView.lock();
  collection->registerCell(kCellIdentifier, [] { return std::make_shared<BHFreeStuffCollectionViewCell>(); });
  auto self = shared_from_this();
  collection->dataSource =
      std::shared_ptr<plat::CollectionDataSource>(self, static_cast<plat::CollectionDataSource*>(this));
  collection->delegate = std::shared_ptr<plat::CollectionDelegate>(self, static_cast<plat::CollectionDelegate*>(this));
  auto screen = std::static_pointer_cast<BHFreeStuffViewController>(self);
  cancellables.push_back(RewardManager::offersChangedSubject().publisher().sink(
      plat::weakly(screen, [](BHFreeStuffViewController& shown, const BHOffersChanged&) {
        auto weak = std::weak_ptr<BHFreeStuffViewController>(
            std::static_pointer_cast<BHFreeStuffViewController>(shown.shared_from_this()));
        plat::dispatch::main([weak] {
          auto strong = weak.lock();
          if (!strong) return;
          if (auto list = strong->collectionView.lock()) list->reloadData();
        });
      })));
}

void BHFreeStuffViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (auto collection = collectionView.lock()) collection->flashScrollIndicators();
}

void BHFreeStuffViewController::viewDidLayoutSubviews() {
  const plat::Size size = view().bounds().size;
  topBar_->setFrame({{0, 0}, {size.width, kFreeStuffTopBarHeight}});
  if (auto back = backButton_.lock()) back->setFrame({{8, 6}, {84, kFreeStuffTopBarHeight - 12}});
  if (auto* title = topBar_->find("freeStuff.title")) {
    title->setFrame({{100, 0}, {size.width - 200, kFreeStuffTopBarHeight}});
  }
  if (auto collection = collectionView.lock()) {
    collection->setFrame({{0, kFreeStuffTopBarHeight}, {size.width, size.height - kFreeStuffTopBarHeight}});
  }
}

void BHFreeStuffViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismissToRooms(*this);
}

int BHFreeStuffViewController::numberOfItems(plat::CollectionView&, int) {
  return static_cast<int>(RewardManager::shared().avaliableSocialActions.size());
}

plat::CellPtr BHFreeStuffViewController::cell(plat::CollectionView& collection, plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<BHFreeStuffCollectionViewCell>(collection.dequeueCell(kCellIdentifier, indexPath));
  const auto& offers = RewardManager::shared().avaliableSocialActions;
  if (!cell || indexPath.item < 0 || static_cast<size_t>(indexPath.item) >= offers.size()) {
    return std::make_shared<plat::CollectionViewCell>();
  }
  const RewardedSocialAction& offer = offers[static_cast<size_t>(indexPath.item)];
  cell->setAccessibilityId("freeStuff.cell." + std::string(rawValue(offer.action)));
  cell->textLabel->setText(offerDescription(offer));
  cell->imageView->setImage(offerImage(offer));
  return cell;
}

void BHFreeStuffViewController::didSelect(plat::CollectionView&, plat::IndexPath indexPath) {
  auto& manager = RewardManager::shared();
  if (indexPath.item < 0 || static_cast<size_t>(indexPath.item) >= manager.avaliableSocialActions.size()) return;
  // A copy: performing the offer may take it out of the list.
  const RewardedSocialAction offer = manager.avaliableSocialActions[static_cast<size_t>(indexPath.item)];
  BHSoundManager::shared().play(BHSound::Barcode);
  manager.performAction(offer.action, offer.reward, *this);
}

std::optional<plat::Size> BHFreeStuffViewController::sizeForItem(plat::CollectionView& collection, plat::IndexPath) {
  return itemSize(collection.frame().size.width);
}
