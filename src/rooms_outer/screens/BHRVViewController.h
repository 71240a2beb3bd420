#pragma once
// The RV, the devices room reached from the backyard: the grinder, press, oven, wax kit, distiller, chocolator
// and crystallizer on the device-room base screen, a fan whose boost is ready every five minutes, the spa
// voucher, the tutorial's hint hands over the devices, and the door back to the backyard. The room is laid out
// in code; every device view and hint hand carries its DeviceType's number as its tag. What a device tap does
// in each state (filling through the picker, starting, tapping, boosting, harvesting) lives here too, and so
// does the one client at the door: it slides in with its phrase, is served with a tap and opens its screen.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Subjects.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "rooms_home/BHDevicesLocationViewController.h"
#include "rooms_outer/BHDeviceRoomSteps.h"
#include "ui/BHButton.h"
#include "ui/BHDoorTextView.h"
#include "ui/BHFadeTransitioningDelegate.h"
#include "ui/BHOutlineLabel.h"

class BHRVViewController : public BHDevicesLocationViewController, public plat::ScrollViewDelegate {
 public:
  static constexpr double kFanCooldown = 300;
  // The fan's reward texts are made for this amount.
  static constexpr int64_t kFanAmount = 15;
  // How far from the right end the room may scroll before the danger button calls the player back to the door.
  static constexpr double kDoorAreaWidth = 180;
  using Queue = BHDeviceRoomQueue;

  // ---- the room's views
  std::shared_ptr<plat::Button> doorButton;
  std::vector<std::shared_ptr<plat::ImageView>> hintHand;
  std::shared_ptr<plat::View> fanView;
  std::shared_ptr<plat::ImageView> borderFanView;
  std::shared_ptr<plat::ImageView> screwImageView;
  std::shared_ptr<BHOutlineLabel> fanHighLabel, fanXPLabel;
  std::shared_ptr<plat::View> fanTimeView;
  std::shared_ptr<BHOutlineLabel> fanTimeLabel;
  std::shared_ptr<plat::View> itemsView;
  std::shared_ptr<plat::Button> clientButton;
  std::shared_ptr<plat::View> clientTapView;
  std::shared_ptr<BHDoorTextView> clientTextView;
  std::shared_ptr<BHButton> dangerButton;
  std::shared_ptr<BHFadeTransitioningDelegate> fadeTransitioningDelegate =
      std::make_shared<BHFadeTransitioningDelegate>();
  std::optional<BHClient> client;
  bool isCame = false;
  std::shared_ptr<plat::ImageView> spaVoucherImageView;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  ~BHRVViewController() override;

  void didScroll(plat::ScrollView& scroll) override {
    didScrollRoom(scroll);
    updateDangerButton();
  }
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;
  plat::Point recipePickerOffset(DeviceType type) override;
  void deviceAction(plat::Button& button) override { handleDeviceTap(button); }

  // Whether the shown profile's fan may be used now: owned and its five minutes since the last use are over.
  static bool isFanReady();
  // The fan, its badge, the voucher and the device views, from the shown profile.
  void updateFan();
  void updateScrew(bool ready);
  void updateFanLabels();
  // The tutorial's walk over the devices: the hand goes to the first device whose lesson is not over.
  void updateHintHands();
  void showHintHand(DeviceType type);
  // A tap on the room, `point` in itemsView: a ready fan gives its boost, and the client at the door is served.
  void handleTap(plat::Point point);
  // A tap on the client at the door: the figure lights up and the client is served a moment later.
  void tapClient();
  void exitAction();

  // ---- the client at the door
  void handleClientsQueue(const Queue& message);
  void showClient();
  void hideClient();
  // The danger button shows while "olivia" waits and the door is scrolled out of view.
  void updateDangerButton();
  void returnToDoor();
  void serveClient();

  // ---- device operations
  void handleDeviceTap(plat::Button& button);
  void ingredientSelected(const BHRecipeElement& element, DeviceType type);
  void boosterSelected(BHBoosterType booster, plat::Button& button, DeviceType type);

 private:
  void buildDevices(plat::View& room, double height);
  void buildFan(plat::View& room, double height);
  void buildClient(plat::View& room);
  void dropDangerButton();
  // Where the client stands: at the door, or out of sight beyond it.
  double clientCenterX(bool in) const;
  // Whether the harvest went through (not without the high it needs).
  bool harvest(BHDeviceView& view, BHDevice& device);
  void ingredientLanded(const BHRecipeElement& element, DeviceType type);
  static void sendIngredientTutorialEvent(DeviceType type, BHIngredient ingredient);

  std::shared_ptr<plat::TapGesture> tapRecognizer_;
  plat::Cancellable adObserver_;
};
