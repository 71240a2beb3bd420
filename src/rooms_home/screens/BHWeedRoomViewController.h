#pragma once
// The weed room, the first room of the game: the pots in the middle, clients at the doors on the right, and
// around them the items the player buys or unlocks (racks, trophies and stickers, heaps of cash and weed, the
// medicine cabinet, fridge, ybox, turntable with speakers, the gold grinder, the basketball game, the
// chameleon, the doors to the locker room, the backyard and the basement). The room is laid out in code on a
// wall wider than the screen that moves behind the plants.
//
// Visiting a friend shows the friend's profile in the same screen: "shown profile" below is
// BHProfile::current(). Deferred work (subscriptions, item taps, the basement door) holds the room weakly and
// does nothing once it is gone. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/BHNewSpeakerView.h"
#include "clients/BHBestClientView.h"
#include "devices/BHDeviceView.h"
#include "devices/BHGuestsAlarmView.h"
#include "devices/BHRackView.h"
#include "devices/BHRecipePicker.h"
#include "minigames/BHBasketballBackboardView.h"
#include "minigames/BHChameleonManager.h"
#include "minigames/BHChameleonView.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "progression/BHTrophyView.h"
#include "rooms_home/BHBasementLockViewController.h"
#include "rooms_home/BHMedCabinetView.h"
#include "rooms_home/BHPlantsLocationViewController.h"
#include "shop/BHBadgeInventoryView.h"
#include "social/BHGift.h"
#include "tasks/BHBlackboardView.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "ui/BHDiskRotatedView.h"
#include "ui/BHStickerView.h"
#include "ui/BHTouchContainers.h"

class BHProfile;

class BHWeedRoomViewController : public BHPlantsLocationViewController, public BHSuccessBasementLockDelegate {
 public:
  static constexpr char kIdentifier[] = "BHWeedRoomViewController";
  // The size of the animated ingredient images (gold grinder and recipe picker).
  static plat::Size ingredientAnimationSize();
  // How long each step of the basement door takes.
  static constexpr double kBasementDoorStep = 0.25;
  // The client offer an empty miner slot opens.
  static constexpr int64_t kMinerOfferPrice = 1000;

  // ---- rules of the refreshes, by themselves
  // The heap picture of a free amount (cash or weed table, largest threshold not above it); none below 0.
  static std::optional<std::string> heapImage(int64_t amount, bool cash);
  // The wall letter of a room view by its tag ("a" for any tag without a letter of its own).
  static std::string_view wallLetter(int tag);
  // What the wait of a get-high item shows: the time left, at most the cooldown, up in tens of seconds.
  static std::string cooldownText(plat::Date lastHigh, double cooldown, plat::Date now);
  // The high the basketball game gives with the shown profile's ball.
  static int64_t basketballAmount(const BHProfile& profile);
  // The style of the speakers to show: -1 without the speakers item, 0 without a speakers customize, else the
  // style number the speaker views are tagged with.
  static int speakersStyle(BHProfile& profile);

  BHWeedRoomViewController();

  // ---- the room's views (made by loadView; the lists in their order of registration)
  std::vector<std::shared_ptr<BHStickerView>> stickersViews;
  std::shared_ptr<plat::View> stickersView;
  std::vector<std::shared_ptr<plat::ImageView>> roomViews;
  std::vector<plat::ConstraintPtr> backyardConstraints;
  std::vector<plat::ConstraintPtr> basementConstrains;
  std::vector<std::shared_ptr<BHTrophyView>> throphys;
  std::vector<std::shared_ptr<BHRackView>> racksViews;
  std::vector<std::shared_ptr<plat::View>> racksContainers;
  std::vector<std::shared_ptr<plat::ImageView>> rackAdsButtons;
  std::vector<std::shared_ptr<plat::ImageView>> closeRackAdsButtons;
  std::vector<std::shared_ptr<BHNewSpeakerView>> speakerViews;
  std::shared_ptr<plat::ImageView> cabinetView, cashHeapView, weedHeapView, rightLampView;
  // The task board; its refresh button and its list are the board's tap targets.
  std::shared_ptr<BHBlackboardView> blackboardView;
  // The wall board's refresh button and row area.
  std::shared_ptr<plat::View> blackboardRefreshButton, blackboardTaskListView;
  std::shared_ptr<plat::ImageView> infoView, blackboardInfoView;
  std::shared_ptr<plat::View> giftsView;
  std::shared_ptr<plat::ImageView> backyardInfoView, backyardBack;
  std::shared_ptr<BHMedCabinetView> medCabinetView;
  std::shared_ptr<plat::ImageView> fourTwentyCakeImageView;
  std::shared_ptr<plat::View> goldGrinderView;
  std::shared_ptr<BHBasketballBackboardView> basketballBackboardView;
  std::shared_ptr<BHDeviceView> deviceView;
  std::shared_ptr<plat::ImageView> basketballGameImageView;
  std::shared_ptr<plat::Label> basketballGameHighLabel, basketballGameXPLabel;
  std::shared_ptr<plat::View> basketballGameTimeView;
  std::shared_ptr<plat::Label> basketballGameTimeLabel;
  std::shared_ptr<plat::ImageView> basketballGameBorderView;
  std::shared_ptr<BHChameleonView> chameleonView;
  std::shared_ptr<plat::ImageView> backpackImageView;
  plat::ConstraintPtr phoneTopConstraint, capTopConstraint, vapeTopConstraint;
  std::shared_ptr<plat::ImageView> skatersView, bongView, weedOfFortuneImageView, fridgeView, leftLampView, licenceView,
      phoneView, safeView, shotgunView, turntableView, turntableHeadView, yboxView, vboxView, vaporizerView;
  std::shared_ptr<BHDiskRotatedView> vinylDiskView;
  std::shared_ptr<plat::ImageView> fridgeBorderView;
  std::shared_ptr<plat::Label> fridgeHighLabel, fridgeXPLabel;
  std::shared_ptr<plat::View> fridgeTimeView;
  std::shared_ptr<plat::Label> fridgeTimeLabel;
  std::shared_ptr<plat::ImageView> yboxBorderView;
  std::shared_ptr<plat::Label> yboxHighLabel, yboxXPLabel;
  std::shared_ptr<plat::View> yboxTimeView;
  std::shared_ptr<plat::Label> yboxTimeLabel;
  std::shared_ptr<plat::ImageView> closedDoorView, doorView, basementdoorView, doorBackView, rastaCapView,
      rastaGuitarView, rastaSignView, rastaLionView, sofaView, chainView, backyardDoorView;
  std::shared_ptr<plat::View> shelvesView;
  std::shared_ptr<plat::ImageView> evacuationPlan;
  std::shared_ptr<BHBadgeInventoryView> inventoryBadge;
  std::shared_ptr<BHBestClientView> bestClientView;
  std::shared_ptr<BHGuestsAlarmView> guestAlarmView;
  // The seasonal garlands, each named by its restoration id ("a" to "e").
  std::vector<std::shared_ptr<plat::ImageView>> holidayDecorViews;

  // ---- the room's own state
  const std::shared_ptr<BHRecipePicker> recipePicker;
  const std::shared_ptr<BHPickerView> recipeElementPickerView;
  std::shared_ptr<BHHand> deviceHand, rightHand, leftHand, leftRackHand, leftMinerHand, leftBasketbalHoopHand;
  // The basement preview's offset before the scroll adds its share.
  double basementPreviewLeftConstraing = 0;
  std::vector<std::shared_ptr<plat::ImageView>> evacuationPlanImages;
  std::shared_ptr<BHNewSpeakerView> currentSpeaker1, currentSpeaker2;
  std::shared_ptr<plat::PanGesture> cashDrag, weedDrag;

  // ---- hooks of the bases
  RoomClients clientsManager() const override;
  bool potsStandOnTheWall() const override { return true; }
  void plantsDidScroll(plat::ScrollView& scrollView) override;
  void updateRoomItems() override;
  void updateCustomizes() override;
  void updateValues() override;
  void updateStock() override;
  void updateHighItems() override;
  void openClient(BHClient client) override;
  bool isVinylDropTarget(plat::Point point, const plat::View& space) override;
  void vinylDragChanged(bool started) override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // ---- refreshes
  // What the lessons have opened of the room (the lamp, the map, the wheel), shown as soon as the step that opens it
  // comes.
  void showWhatTheLessonsOpened();
  // The cash and weed heaps, which show once the lessons have opened the three-wheeler.
  void updateHeaps();
  void refreshTrophiesAndStickers();
  void updateEvacuationPlanLayers();
  void updateBasketballLabels();
  void setUpSpeakers(int style);
  void refreshSpeakerGlows();
  // Draws the gifts (ordered by sortGiftsByHeight) into giftsView, each a front tappable item.
  void showGifts(const std::vector<std::shared_ptr<BHGift>>& gifts);
  static void sortGiftsByHeight(std::vector<std::shared_ptr<BHGift>>& gifts);
  void openGift(const std::shared_ptr<BHGift>& gift, plat::ImageView& box);

  // ---- navigation
  // One body for both heaps: the clone follows the finger, the safe opens under it, and a release inside the
  // safe runs `deposit` on the shown profile.
  void dragHeap(plat::GestureRecognizer& gesture, void (BHProfile::*deposit)());
  void openBasementDoor() override;
  // The desk button: the room's start, or the rack while the third level's lesson has its hand on the rack's
  // empty slot (the lesson points the player at the desk button, and the racks stand screens from the start).
  void scrollToStart() override;

  // ---- operations whose behaviour comes with the room's hints, racks, item taps and timers
  // ---- hints and signs
  // The tutorial's bubble moved on: the hands at the board, the fridge or records and the racks, the items
  // the first level hides, the backpack's badge, the hoop.
  void tutorialBubbleChanged() override;
  // The backboard too: the basketball lesson sends the player to look at it.
  void reportStandingAt(BHLessonPlace place) override;
  bool backboardOnScreen() const;
  // On the screen, in the player's own room.
  bool backboardInSight() const;
  // Swings the net as the backboard comes into sight, and tells the tutorial.
  void followBackboard();
  void roomScrolled() override;
  // Tells the dashboard whether the map or the rack's empty slot, which the lesson's hand points at and the desk
  // button leads to, stands in sight: the desk button's hand shows only while it does not.
  void showTheWayToTheLessonsThing();
  // A hoop still lit from the tap that opened its game goes dark: at each bubble and each refresh of the room's items.
  void darkenBackboard();
  void updateInventoryBadge();
  void refreshInfoSigns();
  void refreshBlackboardInfoSign();
  // ---- the gold grinder
  // What a tap on the gold grinder (its view or its button) does, by the device's state.
  void handleDeviceTap(plat::View& tapped);
  // The strip of the recipe's missing elements right above the device.
  void showRecipePicker(BHDeviceView& device, const std::vector<BHRecipeElement>& elements,
                        BHRecipePicker::IngredientAction action);
  // The high check, the charge and the ingredient's flight into the device.
  void putIngredientInDevice(const BHRecipeElement& element);
  // The ingredient's frames above the device for `delay` seconds; then `completion`, while the room lives.
  void flyIngredient(BHIngredient ingredient, double delay, std::function<void()> completion);
  // How long an ingredient flies into the gold grinder.
  static double flightDuration(const BHRecipeElement& element);
  static void sendGoldGrinderTutorialEvent(DeviceType type, BHIngredient ingredient);
  void updateDeviceView();
  void devicesUpdated();
  // The gold grinder's hint hand, while its lesson waits for the player.
  void refreshDeviceHand();

  // ---- racks
  void refreshRacks();
  // How many icons fly for the speakers' experience: the root of half of it, at least one.
  static int64_t speakerIcons(int64_t xp);

  // ---- timers and the chameleon
  // The backboard's grid every 5 s while the room lives, and the basketball lesson once after 400 s.
  void startRoomTimers();
  void placeChameleon();
  // Christmas garlands (all but "e"), else the April ones, else none.
  void updateHolidayDecorations();
  void placeChameleonView(ChameleonPositionInGym position);
  std::shared_ptr<plat::Timer> backboardTimer() const { return backboardTimer_; }

  ~BHWeedRoomViewController() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void awakeFromBuild() override;
  void loadView() override;
  void viewDidLoad() override;

 private:
  std::shared_ptr<BHWeedRoomViewController> self();
  // A lesson's bubble that asks for a thing of the room brings it into view once: the bubble it was brought for.
  void bringIntoViewFor(const plat::View& item);
  std::weak_ptr<BHTutorialBubbleText> broughtIntoViewFor_;
  // Whether the backboard stood on the screen, and in sight in the player's own room, at the last scroll.
  bool backboardOnScreen_ = false, backboardInSight_ = false;
  // Registers an item under `key` (hit on `hit`, the key when none) whose action runs on the room, weakly.
  void addItem(const std::shared_ptr<plat::View>& key, TappableItem::Layer layer,
               std::function<void(BHWeedRoomViewController&)> action, const std::shared_ptr<plat::View>& hit = nullptr);
  template <class V>
  void addItems(const std::vector<std::shared_ptr<V>>& views, TappableItem::Layer layer,
                void (BHWeedRoomViewController::*action)(plat::View&));
  void registerTappableItems();
  // A rack's container: starts a rack with miners, collects a ready one with its coins' flight.
  void rackTapped(plat::View& container);
  void rackAdTapped(plat::View& button);
  void closeRackAdTapped(plat::View& button);
  // The experience the speakers gathered from the records goes to the player.
  void speakerTapped(plat::View& speaker);
  void reloadBlackboard();
  void updateGetHighItem(plat::ImageView& item, plat::ImageView* border, plat::View* timeView, plat::Label* timeLabel,
                         std::array<plat::Label*, 2> labels, bool ready, plat::Date date, double cooldown,
                         plat::Date now);
  void scaleFont(plat::Label* label) const;
  // The phone lower without the fridge, the vape and cap lower without the sofa.
  void placeSmallItems();
  // Shows the turntable at rest or playing: disk, head, highlight and the speakers' beat.
  void showTurntablePlaying(bool playing);

  void animateBackboardGrid();

  plat::Cancellable newLevelSubscription_;
  std::shared_ptr<plat::Timer> backboardTimer_;
};
