#pragma once
// The pop-up that presents one client in full: the full name, the long description, the background picture
// and a paged carousel of the client's pictures with arrows and a close button. The inventory opens it with
// "ClientDescriptionSegue" and sets the client before the view loads; it changes nothing of the player's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHClient.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"

// One picture of the carousel, a little larger than its page and lowered, so the figure stands in it.
class BHClientDescriptionViewCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "BHClientDescriptionViewCell";
  BHClientDescriptionViewCell();
  std::shared_ptr<plat::ImageView> clientImage;
  void setClientImage(plat::ImagePtr image);
  void prepareForReuse() override;
  void layoutSubviews() override;
};

class BHClientDescriptionViewController : public plat::ViewController,
                                          public plat::CollectionDataSource,
                                          public plat::CollectionDelegate {
 public:
  std::shared_ptr<plat::Label> nameLabel, descriptionLabel;
  std::shared_ptr<plat::ImageView> middleImage, backShadowedImage;
  std::shared_ptr<plat::View> shadowView;
  std::shared_ptr<plat::Button> leftArrowBtn, rightArrowBtn, closeBtn;
  std::shared_ptr<plat::CollectionView> collectionView;
  std::optional<BHClient> client;
  std::vector<plat::ImagePtr> clientImages;

  // The client's pictures "pic_<key>_0" to "pic_<key>_10" in order, up to the first one missing.
  static std::vector<std::string> pictureNames(BHClient client, const std::function<bool(std::string_view)>& exists);
  // Every word starting with a capital and going on in lower case.
  static std::string capitalised(std::string_view text);

  void loadView() override;
  void viewDidLoad() override;
  void onCloseTap();
  void onLeftTap() { scrollBy(-1); }
  void onRightTap() { scrollBy(1); }
  // Each arrow takes touches again; it is enabled while there is a page on its side.
  void updateArrows();

  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  std::optional<double> lineSpacing(plat::CollectionView&, int) override { return 0; }
  void didEndScrollingAnimation(plat::ScrollView&) override { updateArrows(); }
  void didEndDecelerating(plat::ScrollView&) override { updateArrows(); }

 private:
  void scrollBy(int pages);
};
