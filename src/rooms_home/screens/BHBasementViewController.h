#pragma once
// The basement, the second home room: the basement pots, five devices that make ice, hash and bubble hash
// (ice maker, washing machine, bucket, sieve, press), the hashienda, the window where one client at a time
// waits, and the door back to the weed room. Laid out in code.
//
// "Shown profile" below is BHProfile::current() (a friend's on a visit); rewards and high always go to the
// player's own. Deferred work holds the room weakly and does nothing once it is gone. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devices/BHDeviceSwipableView.h"
#include "devices/BHDeviceView.h"
#include "devices/BHHashiendaView.h"
#include "devices/BHRecipePicker.h"
#include "platform/view/ImageView.h"
#include "rooms_home/BHBasementWindow.h"
#include "rooms_home/BHPlantsLocationViewController.h"
#include "ui/BHHashFlyView.h"

// The client at the window is the rooms' client figure: its picture right-aligned at the view's height.
using BHBasementClientView = BHRoomClientView;

class BHBasementViewController : public BHPlantsLocationViewController, public BHDeviceSwipableViewDelegate {
 public:
  static constexpr char kIdentifier[] = "BHBasementViewController";
  static constexpr double BasementClientSize = 87.0;
  static constexpr double BasementDissedFontSize = 11.0;
  static constexpr double BasementDoorViewFontSize = 13.0;
  // Seconds between two get-highs of the hashienda, and what one gives.
  static constexpr double kHashiendaRecharge = 200;
  static constexpr int64_t kHashiendaXp = 12;
  // What a collected product gives and costs before the rasta bonus, the high it needs, and the swipes.
  static constexpr int64_t kCollectXp = 10;
  static constexpr int64_t kCollectHighNeeded = 4;
  static constexpr int64_t kBucketSwipeHighNeeded = 5;
  static constexpr int64_t kBucketPortionSwipes = 10;
  static constexpr double kHoseSeconds = 5.5;
  // The one-time hints, kept in the installation's settings (not in a profile).
  static constexpr char kBundle1Shown[] = "Budle1TutorialWasShown";
  static constexpr char kBundle2Shown[] = "Budle2TutorialWasShown";
  static constexpr char kHashSwipeShown[] = "hash_swipe_was_showed";
  static constexpr char kPotsSwipeShown[] = "pots_swipe_was_showed";

  // Whether the shown profile's items let a tap on a device of that type through.
  static bool deviceUnlocked(DeviceType type);
  // The high a collection or bucket portion costs before the rasta bonus.
  static int64_t baseHighCost(BHEdible edible);

  // ---- views (made by loadView)
  std::vector<std::shared_ptr<BHDeviceView>> deviceViews;
  std::shared_ptr<BHDeviceSwipableView> bucketSlider, hashSlider;
  std::shared_ptr<plat::View> backView;
  std::shared_ptr<plat::ImageView> exitDoorImageView;
  std::shared_ptr<plat::ScrollView> topScrollView;
  std::shared_ptr<BHHashiendaView> hashiendaView;
  std::shared_ptr<plat::View> hand1View, hand2View;
  std::shared_ptr<plat::View> windowCommonView;
  std::shared_ptr<BHBasementWindow> windowImage;
  std::shared_ptr<BHHashFlyView> hashFlyView;
  // The strip of recipe elements over a tapped device (made by loadView).
  std::shared_ptr<BHRecipePicker> recipePicker;
  std::shared_ptr<BHPickerView> recipeElementPickerView;

  // ---- state
  std::optional<BHItem> item;
  std::shared_ptr<BHBasementClientView> basementClientView;
  std::shared_ptr<BHHand> bubble1Hand, bubble2Hand;
  std::shared_ptr<plat::ImageView> handForHashSwipeTutorial, handForHashpotsSwipeTutorial;
  bool wasUpdatedIceMaker = false;

  std::shared_ptr<BHDeviceView> deviceView(DeviceType type) const;

  // ---- the room
  void exitDoorTapped();
  void hashiendaTapped();
  void updateHashiendaLabels();

  // ---- devices
  void deviceAction(plat::View& tapped);
  void updateDevices();
  void didRegisterSwipe(BHDeviceSwipableView& control) override;
  void didRegisterSwipeType(SwipeType type, BHDeviceSwipableView& control) override;
  // The ingredient picker of an empty or partly loaded device (the ice maker, washing machine and sieve).
  void showIngredientPicker(BHDeviceView& view, BHDevice& device);
  // Spends the chosen element and drops it into the device of `view`; it goes in when the drop ends.
  void loadElement(const BHRecipeElement& element, BHDeviceView& view);
  // The high one loaded element needs and costs before the rasta bonus.
  static constexpr int64_t kLoadHigh = 4;
  // Seconds an element takes to drop into its device.
  static double dropDuration(BHIngredient ingredient);

  // ---- hints
  void removeBundleHands();
  void removeSwipeHands();
  void offerBundleTutorials();
  void offerSwipeHint(DeviceType type);

  // ---- hooks of the bases
  RoomClients clientsManager() const override;
  void handleClientsQueue(const BHRoomQueueMessage& message) override;
  void updateRoomItems() override;
  void openClient(BHClient client) override;
  void emptyLampTapped() override;
  std::map<int64_t, std::shared_ptr<BHRoomClientView>> roomClientViews() override;

  void loadView() override;
  void awakeFromBuild() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void plantsDidScroll(plat::ScrollView& scrollView) override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

 private:
  std::shared_ptr<BHBasementViewController> self();
  void addTappable(const std::shared_ptr<plat::View>& view, TappableItem::Layer layer,
                   std::function<void(BHBasementViewController&)> action);
  void registerDeviceTaps();
  void showEdiblesStripForProfile();
  // The window's client.
  void clientArrives(BHClient client);
  void clientLeaves();
  void showDissedText(BHClient client);
  void showWindowPhrase(BHBasementClientView& figure);
  // Devices. Whether the collection went through (not without its icon or the high it needs).
  bool collect(BHDeviceView& view, BHDevice& device);
  void payBucketPortion(BHDeviceView& view, int64_t portion);
  void flyIcons(BHDeviceView& view, BHEdible edible, int64_t count, int64_t amount);
  void refreshDevice(DeviceType type, BHDeviceView& view, const std::shared_ptr<BHDevice>& washer);
  void runHose(BHDeviceView& washerView);
  void dropElement(const BHRecipeElement& element, BHDeviceView& view, const std::shared_ptr<BHDevice>& device);
};
