#pragma once
// The screen where the player picks Ted's hat among ten: the chosen hat large at the top, a strip of square
// hat cells with a left and a right arrow, OK to keep the choice and back to leave without it. The choice is
// one integer in the standard defaults ("current_hat_index"), written only by OK; Ted reads it whenever he
// redraws. Presented by the segue "HatChangeSegue" (from Ted and from the pause screen).
#include <memory>
#include <optional>

#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"

// One hat of the strip: a small or a full-size hat picture, or its Christmas picture, and the selection frame.
class BHHatSelectCell : public plat::CollectionViewCell {
 public:
  BHHatSelectCell();

  std::weak_ptr<plat::ImageView> selectionImage;
  std::weak_ptr<plat::ImageView> hatImage;
  std::weak_ptr<plat::ImageView> fullHatImage;
  std::weak_ptr<plat::ImageView> xmasHatImage;

  // Shows hat `n`, framed when it is the chosen hat `s`.
  void configure(int n, int s);
};

class BHHatChangeViewController : public plat::ViewController,
                                  public plat::CollectionDataSource,
                                  public plat::CollectionDelegate {
 public:
  static constexpr char kDefaultsKey[] = "current_hat_index";
  static constexpr char kCellId[] = "BHHatSelectCell";

  // The stored hat, 1 to 10; nothing stored (or 0) is hat 1. A number outside 1 to 10 is returned as it is.
  static int currentHatIndex();

  std::weak_ptr<plat::ImageView> hatCurrentImageView;
  std::weak_ptr<plat::ImageView> hatBigImageView;
  std::weak_ptr<plat::ImageView> hatXMasCurrentImageView;
  std::weak_ptr<plat::Button> rightArrowBtn;
  std::weak_ptr<plat::Button> leftArrowBtn;
  std::weak_ptr<plat::CollectionView> collectionView;

  const int HatsCount = 10;
  const double CellSpacing = 13.0;
  // The hat shown as chosen, kept only by okAction.
  int selectionIndex = 1;
  bool wasDidAppear = false;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;

  void okAction();
  void backAction();
  void onRightTap();
  void onLeftTap();

  // The large preview of the chosen hat.
  void updateHatImages();
  // Centres the strip on the chosen hat, without animation.
  void scrollToSelection();
  // Each arrow works only where the strip can move its way.
  void updateArrows();
  void selectHat(int row);
  void reloadKeepingOffset();

  // ---- the strip's data source and layout
  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  void didSelect(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  std::optional<double> lineSpacing(plat::CollectionView&, int section) override;
  void didEndDragging(plat::ScrollView&, bool decelerate) override;
  void didEndDecelerating(plat::ScrollView&) override;
  void didEndScrollingAnimation(plat::ScrollView&) override;

 private:
  // How far the strip can scroll: ten cells as wide as the strip is tall, nine gaps of 13, less its width.
  double scrollLimit() const;
  // One strip width to the right (+1) or the left (-1), animated, within the strip.
  void page(int direction);
  void closeAfterDismissal();
};
