#pragma once
// The information pop-up over a room: a card with a picture, a kind, a title and a description, about weed,
// alien weed, an edible or plasma. The presenter sets exactly one of the content fields before it appears;
// configureContent fills the card from them (a variant of the pop-up may replace it).
#include <memory>
#include <optional>

#include "catalogue/BHEdible.h"
#include "platform/view/Constraints.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"

enum class BHWeedInfo { AlienWeed, Weed };
enum class BHPlasmaInfo { plasma };

class BHWeedInfoViewController;

class BHWeedInfoDelegate {
 public:
  virtual ~BHWeedInfoDelegate() = default;
  // The player closed the pop-up with its button.
  virtual void weedInfoClosed(BHWeedInfoViewController& info) = 0;
};

class BHWeedInfoViewController : public plat::ViewController {
 public:
  std::optional<BHWeedInfo> weedInfo;
  std::optional<BHEdible> edibleInfo;
  std::optional<BHPlasmaInfo> plasmaInfo;
  std::weak_ptr<BHWeedInfoDelegate> delegate;

  // The card's width (a share of the screen's) and its height to width.
  plat::ConstraintPtr backgroundViewWidth;
  plat::ConstraintPtr backgroundViewAspectRatio;
  std::shared_ptr<plat::View> backgroundView;
  std::shared_ptr<plat::View> contentView;
  std::shared_ptr<plat::Label> typeLabel;
  std::shared_ptr<plat::Label> titleLabel;
  std::shared_ptr<plat::Label> descriptionLabel;
  std::shared_ptr<plat::View> polaroidBackground;
  // The framed picture of the card.
  std::shared_ptr<plat::ImageView> imageBackgroundView;
  std::shared_ptr<plat::ImageView> weedImageView;
  std::shared_ptr<plat::Button> okButton;
  std::shared_ptr<plat::Button> addEdibleButton;

  void loadView() override;
  // Hides addEdibleButton, fills the card (configureContent) and titles okButton with "ok_button".
  void viewDidLoad() override;
  virtual void configureContent();

 protected:
  // Shows the picture and the texts of these keys of the "config" table.
  void fill(const std::string& image, const std::string& typeKey, const std::string& titleKey,
            const std::string& descriptionKey);
};
