#pragma once
// The spacebar, the devices room the backyard's spaceship lands in: three layers that scroll sideways (far
// space, the room behind the bar, the bar itself with the six alien devices and up to three alien clients),
// the disco ball, the jukebox, a floating cow, asteroids to collect as the devices' fuel, Christmas gifts and
// the parked spaceship that flies back. One tap recogniser routes every tap on the room to the object under
// it, moving objects by where they are on screen. Serving a client zooms the room on it. Laid out in code;
// every device view carries its DeviceType's number as its tag. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHRoom.h"
#include "clients/BHSpacebarClientViewController.h"
#include "platform/core/Subjects.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "rooms_home/BHDevicesLocationViewController.h"
#include "rooms_outer/BHDeviceRoomSteps.h"
#include "rooms_outer/BHHighItemView.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/tasks/BHSpacebarOpenTutorialTask.h"
#include "ui/BHDoorTextView.h"
#include "ui/BHFadeTransitioningDelegate.h"
#include "ui/BHOutlineLabel.h"

class BHSpacebarViewController : public BHDevicesLocationViewController,
                                 public BHSpacebarClientDelegate,
                                 public plat::ScrollViewDelegate {
 public:
  static constexpr double kDiscoBallCooldown = 180;
  static constexpr int64_t kDiscoBallAmount = 25;
  static constexpr int64_t kCowXP = 7;
  static constexpr double kCowReturn = 60;
  static constexpr double kAsteroidReturn = 10;
  static constexpr double kZoomSeconds = 0.5;
  // A served client's picture fades into its glitched copy over this long.
  static constexpr double kGlitchDissolve = 0.87;
  using Queue = BHDeviceRoomQueue;

  static plat::PassthroughSubject<BHNotificationSpacebarOpenComplete>& openCompleteSubject();

  // ---- the layers
  std::shared_ptr<plat::ScrollView> roomScrollView, spaceScrollView;
  std::shared_ptr<plat::View> barBackgroundView, roomBackgroundView, asteroidsBackgroundView;
  std::shared_ptr<plat::View> barbackgroundItemsView;
  std::shared_ptr<plat::View> bowlStartView;
  std::shared_ptr<plat::ImageView> backgroundRoomImageView, backgroundBarImageView;

  // ---- the objects
  std::shared_ptr<plat::ImageView> smallAsteroid, largeAsteroid;
  std::vector<std::shared_ptr<plat::ImageView>> asteroidsView;
  std::vector<std::shared_ptr<plat::ImageView>> stonesImageViews;
  std::shared_ptr<plat::ImageView> jukeboxImageView, jukeboxGlowImageView;
  std::shared_ptr<plat::ImageView> discoBallView, discoBallBorderView, discoBallCircleView, discoBallCircleBorderView;
  std::shared_ptr<BHOutlineLabel> discoBallHighLabel, discoBallXPLabel, discoBallTimeLabel;
  std::shared_ptr<plat::View> discoBallTimeView;
  std::shared_ptr<plat::ImageView> spaceshipInfoView, spaceshipImageView, spaceshipLishImageView;
  std::shared_ptr<plat::ImageView> cowView, cowBorderView;
  std::vector<std::shared_ptr<BHHighItemView>> giftViews;
  std::vector<std::shared_ptr<plat::ImageView>> clientViews;

  // ---- state
  std::shared_ptr<plat::ImageView> bowlImageView;  // set while an asteroid collection runs
  std::shared_ptr<BHFadeTransitioningDelegate> fadeTransitioningDelegate =
      std::make_shared<BHFadeTransitioningDelegate>();
  bool clientZoomed = false;
  // The bubble is off screen with the rest of the dashboard while a client is zoomed in on.
  std::unique_ptr<BHBubbleHold> clientZoomHold;
  std::map<int64_t, BHClient> clients;
  std::map<int64_t, std::shared_ptr<BHDoorTextView>> doorTextViews;
  std::shared_ptr<BHHand> deviceHand = std::make_shared<BHHand>(BHHandStyle::left);
  bool discoBallIsON = false;
  double savedContentOffset = 0;
  std::optional<BHRoom> room;
  std::optional<DeviceType> deviceType;
  bool canScrollSubviews = true;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  ~BHSpacebarViewController() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;
  void didScroll(plat::ScrollView& scroll) override {
    if (canScrollSubviews) didScrollRoom(scroll);
  }
  plat::Point recipePickerOffset(DeviceType type) override;
  void deviceAction(plat::Button& button) override { handleDeviceTap(button); }
  // Leaves by spaceship for `to`, scrolling there to the device.
  void travelToRoom(std::optional<DeviceType> device, BHRoom to) override;

  // ---- the room
  // A tap on the room: the three points are the tap in the bar's, the space's and the room layer's views.
  void handleTap(plat::Point bar, plat::Point space, plat::Point roomPoint);
  void zoomToClient(plat::ImageView& clientView);
  void becameActive();
  // Where the trip ends: the room and device stored by travelToRoom, else the backyard.
  void spaceshipTravelFinished(std::weak_ptr<plat::ViewController> travel);

  // ---- the objects
  void updateBarItems();
  void updateDiscoBallLabels();
  void updateCustomizeImages();
  void startSceneAnimations();
  void startJukeboxAnimation();
  void stopJukeboxAnimation();
  void tapDiscoBall();
  void collectGift(BHHighItemView& gift);
  void tapJukebox();
  void tapCow();
  void tapSpaceshipInfo();
  void launchSpaceship();
  void collectAsteroid(plat::ImageView& asteroid);
  // The high a gift of that size class gives.
  static int64_t giftHigh(int64_t sizeType);
  static bool jukeboxPlays();

  // ---- the devices
  void handleDeviceTap(plat::Button& button);
  void ingredientSelected(const BHRecipeElement& element, DeviceType type);
  void boosterSelected(BHBoosterType booster, DeviceType type);
  void updateDeviceHand();
  void showDeviceHand(DeviceType type);
  void animateAsteroidAdded(DeviceType type);
  // The experience of a harvest of `edible` while `track` plays (none: nothing plays).
  static int64_t harvestXP(BHEdible edible, std::optional<JukeboxSound> track);

  // ---- the clients
  void handleClientsQueue(const Queue& message);
  void serveClient(BHClient client) override;
  void showServedClient(BHClient client) override { playSaleReaction(client); }
  void playSaleReaction(BHClient client);
  // The client's picture after a sale: AlienA dresses up for Christmas.
  static std::string salePictureName(BHClient client);
  static double clientScale(BHClient client);
  // How far up a zoomed client moves, as a divisor of its height.
  static double zoomOffsetDivisor(BHClient client);
  std::optional<int64_t> clientPosition(BHClient client) const;

 private:
  std::shared_ptr<BHSpacebarViewController> self();
  void buildSpace(plat::View& root, double width, double height);
  void buildRoomLayer(plat::View& root, double width, double height);
  void buildBar(plat::View& root, double width, double height);
  void pauseDeviceAnimations();
  void zoomIn(plat::ImageView& clientView, BHClient client);
  void zoomOut(plat::ImageView& clientView);
  void startCowFlight();
  void startGiftFlight(const std::shared_ptr<BHHighItemView>& gift);
  void drift(const std::shared_ptr<plat::View>& view, std::function<void()> again);
  void pulseJukeboxGlow();
  void popCopy(plat::View& view);
  // Whether the harvest went through (not without the high it needs).
  bool harvest(BHDeviceView& view, BHDevice& device);
  void ingredientLanded(const BHRecipeElement& element, DeviceType type);
  // The edible's icon flies down into the device for 1 s, fading; as it lands the element goes into `device`
  // whether or not the room is still shown (it was paid for), and `completion` runs while the room is.
  void animateEdibleIngredient(const BHRecipeElement& element, const std::shared_ptr<BHDevice>& device,
                               std::function<void()> completion);
  void updateClients(const std::map<int64_t, BHClient>& queue);
  void removeClients(const std::map<int64_t, BHClient>& queue);
  void hideClientView(int64_t position);
  void showClientView(int64_t position, BHClient client);
  void showDoorPhrase(int64_t position, BHClient client);
  void applyGlitchImage(plat::ImageView& view);

  std::shared_ptr<plat::TapGesture> tapRecognizer_;
  plat::Cancellable openObserver_;
};
