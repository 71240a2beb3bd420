#pragma once
// The backyard: an outdoor scene behind the backyard beds. It has no clients; its objects are a back sign to the
// weed room, the bus that is the RV's door, a sprinkler with one spray per bed, a deweeder, an android with its
// help sign, the weed machine, two get-high boosts (tiki and bbq grill) with the wandering chameleon, and the UFO
// pad whose spaceship flies to the spacebar.
//
// Looks are recomputed from the profiles, the weed machine and the chameleon's manager whenever the room hooks
// run; the screen keeps only the deweeder flag, the fuel picker and the fuel last offered. Actions, delays,
// animations and the subscription hold the screen weakly and do nothing once it is gone. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHIngredient.h"
#include "minigames/BHChameleonManager.h"
#include "minigames/BHChameleonView.h"
#include "platform/view/ImageView.h"
#include "rooms_home/BHPlantsLocationViewController.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHTouchContainers.h"

class BHBackyardViewController;
class BHDashboardViewController;

class BHBackyardRoomViewController : public BHPlantsLocationViewController {
 public:
  static constexpr char kIdentifier[] = "BHBackyardRoomViewController";

  // One boost object's views: the object, its two reward labels, its cool-down box with the time, its border.
  struct BoostViews {
    std::shared_ptr<plat::ImageView> object;
    std::shared_ptr<BHOutlineLabel> highLabel, xpLabel;
    std::shared_ptr<plat::View> timeView;
    std::shared_ptr<BHOutlineLabel> timeLabel;
    std::shared_ptr<plat::ImageView> border;
  };

  // ---- outlets (made by loadView)
  std::shared_ptr<plat::ImageView> signView, hoseReelView, hoseView, deweederView, androidView, androidInfoView;
  std::shared_ptr<plat::ImageView> busView, rvDoorImageView;
  // One spray per backyard bed, in bed order; each stands over its bed's cell.
  std::vector<std::shared_ptr<plat::ImageView>> wateringViews;
  BoostViews tiki, bbqGrill;
  std::shared_ptr<plat::ImageView> weedMachineView, weedMachineBorderView;
  std::shared_ptr<plat::View> weedMachineTimeView;
  std::shared_ptr<BHOutlineLabel> weedMachineTimeLabel, weedMachineCashLabel;
  std::shared_ptr<plat::ImageView> ufoPadImageView, ufoPadInfoView;
  std::shared_ptr<plat::View> spaceshipContainerView;
  std::shared_ptr<plat::ImageView> spaceshipImageView, spaceshipChassisImageView, spaceshipSmokeImageView,
      spaceshipLightImageView;
  std::shared_ptr<BHChameleonView> chameleonView;
  std::shared_ptr<plat::ImageView> sprinklerHint, backSignHint;

  // ---- state
  bool deewederAnimationInProgress = false;
  std::shared_ptr<BHPickerView> pickerView = std::make_shared<BHPickerView>();
  std::optional<BHIngredient> tempIngredient;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // ---- hooks of the plant rooms
  void scrollToCenter() override;
  // The backyard has no client screen to reopen.
  void reopenClient() override {}
  // Items outside the plants' area take their touches here too; then the base answer.
  plat::View* hitView(BHCollectionView& collectionView, const plat::TouchEvent* event, plat::Point point) override;
  void plantsDidScroll(plat::ScrollView& scrollView) override;
  void updateRoomItems() override;
  void updateCustomizes() override;
  void updateValues() override;
  void deweederAnimationStarted() override;
  void deweederAnimationEnded() override;
  // Sprays the bed at `potIndex` of the shown beds and waters it.
  void waterRequested(int potIndex) override;

  // ---- objects
  void updateBusLook();
  void updateChameleonPosition();
  void placeChameleon(ChameleonPositionInBackyard position);
  void backSignTapped();
  void busTapped();
  void sprinklerTapped();
  void androidHelpTapped();

  // ---- boosts
  void tikiTapped();
  void bbqGrillTapped();
  void chameleonTapped();

  // ---- weed machine
  void updateWeedMachineLook();
  void weedMachineTapped();
  // How many cones carry a pay-out of that many loaded items.
  static int64_t coneCount(int64_t loadedItems);

  // ---- UFO pad and spaceship
  void updateUfoPadTappableItem();
  void updateSpaceshipLook();
  void spaceshipTapped();
  void ufoPadInfoTapped();
  void ufoPadTapped();
  void onIngridientTap();
  void onHasNoIngridientTap();
  void refuelSpaceship();
  void launchSpaceship();
  // The travel screen is over: the spacebar becomes the room and the travel screen goes 0.25 s later.
  void spaceshipTravelFinished(std::weak_ptr<plat::ViewController> travel);

 private:
  std::shared_ptr<BHBackyardRoomViewController> self();
  std::shared_ptr<BHBackyardViewController> plants() const;
  std::shared_ptr<BHDashboardViewController> dashboard() const;
  // Registers `view` as a tappable item running `action` on this screen.
  void addItem(const std::shared_ptr<plat::View>& view, TappableItem::Layer layer,
               void (BHBackyardRoomViewController::*action)());
  void layoutObjects(plat::View& scene, double height);
  void placeWateringViews();
  void scaleLabelFonts();
  void updateBoostLooks();
  void openFuelPicker();
  void animateFuelIcon(BHIngredient fuel);
  void flyCones(BHDashboardViewController& hud);
  // The stem of the spaceship's pictures for the shown profile's engine.
  static std::string spaceshipStem();
  static BHIngredient spaceshipFuel();
};
