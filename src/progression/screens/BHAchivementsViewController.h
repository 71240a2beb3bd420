#pragma once
// The achievements screen, opened from the weed room ("AchivementsSegue"): the trophies tab lists every trophy
// not yet at Gold with the level it works towards, the stickers tab the eleven single-level achievements (bright
// once earned, faded before). A button opens Game Center's achievements; closing brings the rooms back.
#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Constraints.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHTrophy.h"

class BHAchivementsViewController : public plat::ViewController,
                                    public plat::CollectionDataSource,
                                    public plat::CollectionDelegate {
 public:
  // The offset of the tab marker's centre from the tab bar's centre: left under trophies, right under stickers.
  static constexpr double kTrophiesTabOffset = 100;

  BHAchivementsViewController();

  std::weak_ptr<plat::CollectionView> collectionView;
  std::weak_ptr<plat::Button> stickersBtn;
  std::weak_ptr<plat::Button> trophiesBtn;
  std::weak_ptr<plat::ImageView> leftPixelIV;
  std::weak_ptr<plat::ImageView> leftBackgroundIV;
  std::weak_ptr<plat::ImageView> rightPixelIV;
  std::weak_ptr<plat::ImageView> rightBackgroundIV;
  // Places the tab marker: 100 on the trophies tab, -100 on the stickers tab.
  plat::ConstraintPtr centerConstraint;

  // The trophies not yet at Gold on the shown profile, in catalogue order; taken once, when first asked for.
  const std::vector<BHTrophy>& trophys();
  // One sticker per entry of `achievements` (faded until earned), filled when the view loads.
  std::vector<plat::ImagePtr> achievementImages;
  // The single-level achievements by experience, ascending; equal ones keep their catalogue order.
  std::vector<BHSingleLevelAchievement> achievements;
  // The tab shown: false for the trophies; the presenter may set it before the screen shows.
  bool isStickersTurnedOn = false;

  void loadView() override;
  void viewDidLoad() override;

  void onTrophiesTap();
  void onStickersTap();
  // Game Center's achievements when the player is signed in; otherwise nothing the player sees.
  void achivementsAction();
  void closeAction();
  // Buttons, colours, pictures and the marker of the tab shown, then the list again.
  void applyTabState();

  // ---- the list
  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  std::optional<double> lineSpacing(plat::CollectionView&, int section) override;
  std::optional<double> interitemSpacing(plat::CollectionView&, int section) override;

 private:
  std::optional<std::vector<BHTrophy>> trophys_;
};
