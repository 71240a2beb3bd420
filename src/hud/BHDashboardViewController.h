#pragma once
// The head-up display laid over every room: the counters of the player's own profile, the experience bar and
// level, Ted, the edibles strip, the water bottles, the scroll arrows, the shop, pause, event, gift and home
// buttons, the visited friend's header, the danger marks of troublesome clients out of view, the gains that fly
// to the counters, and the vinyl selector with its drag onto the room's turntable.
//
// The root screen embeds it over the current room and links the two: the room reaches the dashboard as its
// BHLocationDelegate, the dashboard reaches the room as its BHDashboardDelegate. Its own view lets touches on
// its empty parts through to the room. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/BHConfig.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHVinyl.h"
#include "clients/BHEdibleButton.h"
#include "hud/BHLocationDelegate.h"
#include "plants/BHWeedInfoViewController.h"
#include "platform/core/Geometry.h"
#include "platform/core/Subjects.h"
#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/Layer.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Transition.h"
#include "platform/view/View.h"
#include "platform/view/ViewController.h"
#include "social/BHAvatarViews.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialBubble.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHBadgeView.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHRoomsScreen.h"
#include "ui/BHStrechableButton.h"
#include "ui/BHTedView.h"

class BHProfile;

class BHDashboardViewController : public plat::ViewController, public BHLocationDelegate, public plat::GestureDelegate {
 public:
  // How much larger than its phone design the dashboard draws its controls: the width scale on a phone. On a
  // tablet that scale is 1, which would leave phone-sized buttons in the corners of a screen twice as wide, so
  // there the controls grow with the screen (a 768 x 1024 screen draws them 1.6 times as large).
  static double hudScale(const BHUIConfig::Factors& factors, plat::Size screen);
  // For the screen and device the game runs on.
  static double hudScale();

  // What the copies fly to (one byte): 0 to 17 the strip's button of the BHEdible of that ordinal, then the
  // counters and views below.
  static constexpr uint8_t edibleTarget(BHEdible edible) { return static_cast<uint8_t>(edible); }
  static constexpr uint8_t kAlienWeedTarget = 18;
  static constexpr uint8_t kWeedTarget = 19;
  static constexpr uint8_t kCashTarget = 20;
  static constexpr uint8_t kPlasmaTarget = 21;
  static constexpr uint8_t kCoinsTarget = 22;
  static constexpr uint8_t kTedTarget = 24;
  static constexpr uint8_t kXpTarget = 25;

  // Tags of the views the dashboard makes and finds again.
  static constexpr int kWaterLabelTagOffset = 100;
  static constexpr int kWaterMarkerTag = 1000;
  static constexpr int kDangerTag = 1024;
  static constexpr int kBadgeTag = 1;

  // The order of the vinyl selector; a record's picture carries its index here as its tag.
  static const std::array<BHVinyl, 26>& vinylOrder();

  // A dashboard subscribed to the profile, Ted's timer, the stock, the application state, the tutorial's bubble
  // and the task list for as long as it lives.
  static std::shared_ptr<BHDashboardViewController> make();
  ~BHDashboardViewController() override;

  // ---- views (made by loadView; a step whose view is missing is skipped)
  double baseFontSize = 12.0;
  std::shared_ptr<BHStrechableButton> scrollToTopButton, scrollToBottomButton, friendsButton;
  std::shared_ptr<BHOutlineLabel> weedLabel, cashLabel, alienWeedLabel;
  std::shared_ptr<plat::View> waterView;
  std::shared_ptr<BHOutlineLabel> xpLabel, levelLabel;
  std::shared_ptr<plat::ImageView> xpView, xpBackgroundView;
  std::shared_ptr<BHTedView> tedView;
  std::shared_ptr<BHTedTimerModeView> tedTimerModeView;
  std::shared_ptr<plat::View> cashView, remoteProfileView;
  std::shared_ptr<BHFriendImage> remoteProfileFriendView;
  std::shared_ptr<BHOutlineLabel> remoteProfileNameLabel, remoteProfileLevelLabel;
  std::shared_ptr<plat::Button> shopButton, schoolButton, giftButton;
  std::shared_ptr<BHStrechableButton> pauseButton;
  std::shared_ptr<plat::Button> weedButton, cashButton, alienWeedButton;
  std::shared_ptr<plat::ScrollView> ediblesScrollView;
  std::vector<std::shared_ptr<BHEdibleButton>> ediblesOutletCollection;
  std::shared_ptr<plat::View> plasmaView;
  std::shared_ptr<plat::Button> appEventButton;
  std::shared_ptr<plat::View> androidGlitchesView;
  std::shared_ptr<plat::ImageView> androidBottomGlitch;
  std::shared_ptr<BHStrechableButton> plasmaButton;
  std::shared_ptr<BHOutlineLabel> plasmaLabel;
  std::shared_ptr<plat::View> coinView;
  std::shared_ptr<BHStrechableButton> coinButton;
  std::shared_ptr<BHOutlineLabel> coinLabel;
  std::shared_ptr<plat::View> iceView;
  std::shared_ptr<BHStrechableButton> iceButton;
  std::shared_ptr<BHOutlineLabel> iceLabel;
  // The water column's offset from its resting place (the basement moves it down).
  double waterIPadConstant = 0;

  // Run two seconds after each appearance: the what's-new check of the application, which hands it over.
  std::function<void(plat::ViewController&)> whatsNewCheck;

  // ---- state
  bool conesAnimating = false;
  std::weak_ptr<BHDashboardDelegate> delegate;  // the room below
  // The root screen, set when it embeds the dashboard: only under it does a screen opened here pause the game.
  std::weak_ptr<BHRoomsScreen> childDelegate;
  const std::shared_ptr<plat::TransitioningDelegate> fadeTransitioningDelegate;
  const std::shared_ptr<plat::ScrollView> vinylSelector;
  // The hint hand that travels from the open selector to the turntable while the vinyl lesson asks for a drag.
  const std::shared_ptr<plat::ImageView> vinylTutorialHand;
  std::shared_ptr<plat::ImageView> cloneDragView;
  std::optional<plat::Point> cloneStartPoint, cloneStartCenter;
  const std::shared_ptr<plat::ShapeLayer> maskLayer;
  std::string friendUserIdForAvatar;
  std::map<const plat::Button*, BHWateringBottleType> tempWaterBottles;
  std::shared_ptr<BHBadgeView> invitesBadge;

  // The information pop-up's subject: exactly one is set before it opens.
  std::optional<BHWeedInfo> weedInfo;
  std::optional<BHEdible> edibleInfo;
  std::optional<BHPlasmaInfo> plasmaInfo;
  // Covers the experience bar and takes its touches.
  std::shared_ptr<plat::Button> xpButton;

  // ---- tutorial bubble and hint hands
  // The bubble shown, or about to be shown once the one before has faded.
  std::shared_ptr<BHTutorialBubble> tutorialBubble;
  // Hands that travel to the control the tutorial talks about; bubbleHand asks for a tap on the bubble.
  const std::shared_ptr<BHHand> bubbleHand, rightHand, leftHand, leftTopHand;
  // Fixed hands beside the pause button (account texts) and the door (door texts), and the arrow to the door.
  std::shared_ptr<BHHand> facebookHintHand, arrowHintHand;
  std::shared_ptr<plat::ImageView> scrollArrowView;

  // ---- life cycle
  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Pauses the game under the root screen, then hands the destination its data, with its fade and sounds.
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // Back from a friend's farm to the player's own.
  static void goHome();

  // ---- per-room layout and counters
  // Which views show for the shown profile's room, the visit and the tutorial's flags; the edibles strip.
  void updateForRoom() override;
  // The full redraw from the profiles: friend header, counters, experience bar, Ted, badges, then the layout.
  void refreshFromProfile();
  // The filled width of the experience bar.
  double xpBarWidth() const;
  // Whether that rect of the dashboard's view meets a shown view along its top: the counters, the experience bar
  // and level, pause, the event button, the visited friend's header and the hint hand beside pause.
  bool coversTop(const plat::Rect& rect);
  // Whether that rect of the dashboard's view meets a control that keeps the touches over the room: those along
  // the top, the water bottles' column (its empty part too) and the shown edible buttons.
  bool coversControls(const plat::Rect& rect);
  void updateEventButtons();
  // Where a touch on the display goes: none (the room below) for the display's empty parts.
  plat::View* passThroughHitTest(plat::View* hit);
  void hideHUD();
  void showHUD();
  void resetScrollButton();

  // ---- friend header, water bottles, danger marks, invitations
  void layoutWaterBottles();
  void selectWaterBottle(const plat::Button& button);
  void updateInvitesBadge();

  // ---- BHLocationDelegate
  void reloadClientButtons() override;
  void addSideView(plat::ViewPtr view, double rightInset, double centerY) override;
  void closeVinylSelector() override;
  void hideEdiblesStrip() override;
  void pulseScrollButton() override;
  void lessonsThingInSight(bool inSight) override;
  void flyProductIcons(const BHHarvestCones& cones, plat::View& plantView, int64_t amount, bool alienWeed) override;

  // ---- flying gains
  // `count` copies of `image` (none: nothing flies), drawn at `scale` times its size, start at random points
  // of the trapezoid whose top edge runs from points[0] to points[1] and bottom edge from points[2] to
  // points[3], in units of the source view's frame size, and fly to the target, which counts up by `amount`
  // in all. A display only: the caller has changed the profile already.
  virtual void flyItems(plat::ImagePtr image, plat::View& source, int64_t count, int64_t amount, uint8_t target,
                        double scale, const std::array<plat::Point, 4>& points);
  // One copy's flight: to the target point, the cash turning as it goes.
  static void positionFlyingItem(plat::View& copy, uint8_t target, plat::Point targetPoint);
  // Copy `index` of a flight sets off after its delay, later copies flying longer, and `landed` runs with it when
  // it arrives; the harvest sound of a flight plays a moment after it starts. The flight holds the copy weakly: its
  // own layer keeps the flight, and a copy gone with its screen lands nowhere.
  using Landed = std::function<void(const std::shared_ptr<plat::ImageView>&)>;
  static void launchCopy(const std::shared_ptr<plat::ImageView>& copy, int64_t index, uint8_t target,
                         plat::Point targetPoint, Landed landed);
  static void playHarvestSoundSoon();
  // Flights under way; the weed counter and the strip wait for the last to land.
  int flightsInProgress() const { return flightsInProgress_; }
  // A flight starts: the counters are left to it until its last copy lands, and the layout follows.
  void beginFlight();
  // Cone `index` of `count` in a flight of cash the room drew itself (the backyard's weed machine) has reached
  // the cash button: it lands as a flying gain does, counting from `startTotal` by `share` (the last to
  // `startTotal + total`), with the glow but without the pop.
  void coneArrived(int64_t index, int64_t count, int64_t startTotal, int64_t share, int64_t total,
                   const std::shared_ptr<plat::ImageView>& cone);
  // A harvest's cone when its picture is missing.
  static constexpr plat::Size kConeSize{30, 30};

  // ---- actions of the display's buttons
  void connectActions();
  // Opens the information pop-up about exactly one of the three.
  void showInfo(std::optional<BHWeedInfo> weed, std::optional<BHEdible> edible, std::optional<BHPlasmaInfo> plasma,
                plat::Control& sender);
  void pressXpBar();
  void releaseXpBar();
  void xpAction(plat::Control& sender);
  void friendsOffline();
  void backToSchoolAction();
  void sendGiftAction();
  // Opens the shop, at the section the first lesson is about while it asks for a purchase.
  void shopAction();
  void scrollAction(bool toTop);
  // Opens the current challenge event; the button stays hidden from then until a new event.
  void appEventAction();

  // ---- tutorial bubble and hint hands
  // A text from the tutorial (none: clear the bubble and the hands), then the layout for the changed flags.
  void handleBubbleText(const std::shared_ptr<BHTutorialBubbleText>& text);
  void showTutorialBubble(const std::shared_ptr<BHTutorialBubbleText>& text);
  void hideTutorialBubble(const std::shared_ptr<BHTutorialBubble>& bubble, std::function<void()> completion);
  void presentTutorialBubble(const std::shared_ptr<BHTutorialBubble>& bubble);
  // The bubble centred over Ted, its bottom edge a little below Ted's top.
  void placeTutorialBubble(BHTutorialBubble& bubble);
  // Where, in the dashboard's coordinates, the pots on screen and the shown hint hands with their targets stand,
  // outside `bubble`.
  std::vector<plat::Rect> lessonTargets(const BHTutorialBubble& bubble);
  void tutorialBubbleShown();
  void bobHintHand(plat::ImageView& hand);
  // The right hand's finger on the desk button, for a bubble that sends the player to the room's desk end.
  void pointAtTheDeskButton();
  // The arrow to the door, while it shows, at the screen's right edge, where it hides nothing the player reads or
  // taps. Its cost: how many frames it looked at (gathered, then each place tried against those in its way).
  int64_t placeScrollArrow();
  // Hands `meets` the frame, in the dashboard's view, of each shown control that coversControls looks at (or only of
  // those along the top, which coversTop looks at) until it answers true; whether it did.
  bool anyControlFrame(bool alongTheTopOnly, const std::function<bool(const plat::Rect&)>& meets);

  // ---- vinyl selector and drag clones
  void showVinylSelector(plat::View& anchor, plat::View& dropTarget);
  // Shows the hint hand moving, again and again, from the selector to a point of the dashboard's view.
  void showVinylTutorialHand(plat::Point point);
  void vinylDragAction(plat::PanGesture& pan);
  bool shouldBegin(plat::GestureRecognizer& recognizer) override;
  void onBuyVinylsTap();
  void beginCloneDrag(plat::ImageView& dragged, plat::Point start) override;
  void moveCloneDrag(plat::Point point) override;
  void endCloneDrag(plat::View* dragged) override;

 protected:
  BHDashboardViewController();
  void subscribe();

 private:
  struct FlightTarget {
    plat::View* view = nullptr;
    std::shared_ptr<plat::Label> label;
    plat::View* second = nullptr;
    int64_t start = 0;
  };
  FlightTarget flightTarget(uint8_t code);
  // Copy `index` of `count` lands: the label counts up by `step` (the last shows start + amount), the copy goes,
  // the target and the second view glow and, with `pop`, swell for a moment; after the last landing the
  // counters return to the profile's redraw.
  void landCopy(int64_t index, int64_t count, int64_t start, int64_t step, int64_t amount,
                const std::shared_ptr<plat::Label>& label, const std::shared_ptr<plat::ImageView>& copy,
                const std::shared_ptr<plat::View>& target, const std::shared_ptr<plat::View>& second, bool pop);
  void flightLanded();
  void updateCounters(const BHProfile& player);
  void updateXpBar(const BHProfile& player);
  void updateShopBadge(const BHProfile& player);
  void updateFriendHeader();
  void placeWaterBottles();
  void recordVinylPlay(BHVinyl vinyl);
  plat::ImagePtr picture(const std::string& name, plat::Size size);
  void buildVinylRows(const std::map<BHVinyl, int64_t>& owned);
  void buildEmptyVinylBox(bool own);

  int flightsInProgress_ = 0;
  // The frames of controls and of what may stand in the arrow's way looked at so far: the arrow's cost.
  int64_t framesLookedAt_ = 0;
  // While a screen over the whole game (a mini-game) has the dashboard off screen, its bubble is kept back.
  std::unique_ptr<BHBubbleHold> bubbleHold_;
  // Where copies of an edible that has no button on the strip go.
  std::shared_ptr<plat::View> flightSink_;
  plat::CancellableSet cancellables_;
  std::vector<std::shared_ptr<plat::PanGesture>> vinylPans_;
  std::map<std::tuple<std::string, double, double>, plat::ImagePtr> pictures_;
};
