#pragma once
// The cells of the plants collection. A plant cell lists its touch views, the parts that belong to the plant
// itself: a touch there goes to the plant, never to a room item drawn over it. BHPotCell is the one kind of
// cell the four rooms use: a pot, the plant in it, its water bar, its ready glow and its name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plants/BHWaterView.h"
#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "tutorial/BHHand.h"

class BHPlantsCell;

// The picture of that name; a picture the package lacks draws as a card of `size` with its name. None for an
// empty name.
plat::ImagePtr plantPicture(const std::string& name, plat::Size size);

class BHPlantsCellDelegate {
 public:
  virtual ~BHPlantsCellDelegate() = default;
  // The plants scrolled (or were told they did): the cell may need drawing again.
  virtual void plantsCellScrolled(BHPlantsCell& cell) = 0;
};

class BHPlantsCell : public plat::CollectionViewCell {
 public:
  using plat::CollectionViewCell::CollectionViewCell;

  std::weak_ptr<BHPlantsCellDelegate> delegate;

  // Empty for a plain cell; each kind of plant cell lists its own.
  virtual std::vector<plat::View*> touchViews() { return {}; }
  // Passes the news of a scroll on to the delegate.
  void plantsDidScroll();
};

// What one pot cell shows. Picture names are empty for nothing.
struct BHPotCellModel {
  std::string potImage;
  std::string plantImage;
  std::string title;
  std::optional<double> water;  // 0 to 1; none hides the bar
  bool ready = false;
  bool hint = false;        // the sprinkler hint over the pot
  bool lessonHand = false;  // the lesson's hand, its finger on the pot: the lesson asks for a tap on it

  bool operator==(const BHPotCellModel&) const = default;
};

class BHPotCell : public BHPlantsCell {
 public:
  static constexpr char kReuseId[] = "PotCell";

  BHPotCell();

  void configure(const BHPotCellModel& model);
  const BHPotCellModel& model() const { return model_; }

  plat::ImageView& potView() { return *potView_; }
  plat::ImageView& plantView() { return *plantView_; }
  BHWaterView& waterView() { return *waterView_; }
  plat::View& glowView() { return *glowView_; }
  plat::Label& titleLabel() { return *titleLabel_; }
  plat::ImageView& hintView() { return *hintView_; }

  std::vector<plat::View*> touchViews() override;
  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  std::shared_ptr<plat::View> glowView_;
  std::shared_ptr<plat::ImageView> potView_;
  std::shared_ptr<plat::ImageView> plantView_;
  std::shared_ptr<BHWaterView> waterView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> hintView_;
  std::shared_ptr<BHHand> lessonHand_;
  BHPotCellModel model_;
  // Puts the lesson's hand where the model wants it (its finger in the pot's middle), or takes it away.
  void placeLessonHand();
};
