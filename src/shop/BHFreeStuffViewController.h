#pragma once
// The shop's free stuff: the social offers of RewardManager as a grid of captioned pictures, two a row; tapping
// one carries it out. The grid reloads whenever an offer has paid and left the list. Main thread only.
#include <memory>
#include <vector>

#include "platform/core/Subjects.h"
#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "ui/BHButton.h"

class BHFreeStuffCollectionViewCell : public plat::CollectionViewCell {
 public:
  BHFreeStuffCollectionViewCell();
  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::Label> textLabel;
  void layoutSubviews() override;
};

class BHFreeStuffViewController : public plat::ViewController,
                                  public plat::CollectionDataSource,
                                  public plat::CollectionDelegate {
 public:
  static constexpr char kCellIdentifier[] = "BHFreeStuffCell";

  std::weak_ptr<plat::CollectionView> collectionView;
  std::vector<plat::Cancellable> cancellables;

  // An item's size on a grid `width` wide: two columns between the side insets.
  static plat::Size itemSize(double width);

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  // Back to the shop.
  void backAction();

  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView& collection, plat::IndexPath indexPath) override;
  void didSelect(plat::CollectionView& collection, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& collection, plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<plat::View> topBar_;
  std::weak_ptr<BHButton> backButton_;
};
