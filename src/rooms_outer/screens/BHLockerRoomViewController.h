#pragma once
// The locker room: alien pots and the alien clients at its one door, a door back to the weed room, the poster
// and the portal that follow the portal state, the heap of free alien weed the player drags into the alien safe,
// the ball (high and experience every 600 s), the visiting chameleon, decorations that only explain themselves
// and, in the Christmas season, three blinking lights. Laid out in code; the pots are the embedded alien plants
// screen. Aliens speak their own lettering until the shown profile owns the translator.
//
// Objects, boosts and the heap follow the shown profile; the drag banks the shown profile's alien weed and only
// when that profile owns the safe. Deferred work holds the room weakly. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/BHChameleonView.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "rooms_home/BHPlantsLocationViewController.h"
#include "rooms_outer/BHPortalView.h"
#include "ui/BHOutlineLabel.h"

class BHLockerRoomViewController : public BHPlantsLocationViewController {
 public:
  // Seconds the ball rests after use.
  static constexpr double kBallCooldown = 600;
  // High the ball and the chameleon give; their labels show what that brings.
  static constexpr int64_t kBallHigh = 20;
  static constexpr int64_t kChameleonHigh = 40;
  static constexpr int kCapsuleFlights = 4;

  // The heap's picture for `amount` free alien weed; none (heap hidden) below 1.
  static std::optional<std::string> alienWeedPileImage(int64_t amount);
  // "poster_1" closed and visible, "poster_2" torn, "poster_3" opened.
  static std::string posterImage(BHPortalState state);

  // Outlets, made by loadView.
  std::vector<std::shared_ptr<plat::ImageView>> roomViews;
  std::vector<std::shared_ptr<plat::ImageView>> decorViews;
  std::shared_ptr<plat::ImageView> doorView;
  std::shared_ptr<plat::View> doorTouchView;
  std::shared_ptr<plat::ImageView> posterView;
  std::shared_ptr<BHPortalView> portalView;
  std::shared_ptr<plat::ImageView> hoodooImageView;
  std::shared_ptr<plat::ImageView> alienWeedHeap;
  std::shared_ptr<plat::ImageView> translatorView;
  std::shared_ptr<plat::ImageView> ballView;
  std::shared_ptr<BHOutlineLabel> ballHighLabel;
  std::shared_ptr<BHOutlineLabel> ballXPLabel;
  std::shared_ptr<plat::View> ballTimeView;
  std::shared_ptr<BHOutlineLabel> ballTimeLabel;
  std::shared_ptr<plat::ImageView> ballBorderView;
  std::shared_ptr<plat::ImageView> dabRigView;
  std::shared_ptr<plat::ImageView> alienVaporizerView;
  std::shared_ptr<plat::ImageView> plasmagunImageView;
  std::shared_ptr<plat::ImageView> alienSafeImageView;
  std::shared_ptr<plat::ImageView> alienWeedCapsuleImageView;
  std::shared_ptr<BHChameleonView> chameleonView;

  // The pan of the heap: take, carry over the safe, drop.
  void dragAlienWeedAction(plat::GestureRecognizer& pan);
  void updatePosterAndPortal();
  // Gives the three lights their blinking pictures.
  void showChristmasDecor();

  // ---- hooks
  plat::Font doorTextFont(BHClient client, double size) override;
  RoomClients clientsManager() const override;
  void updateRoomItems() override;
  void updateCustomizes() override;
  void updateValues() override;
  void openClient(BHClient client) override;

  void loadView() override;
  void awakeFromBuild() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void viewDidAppear(bool animated) override;

 private:
  std::shared_ptr<BHLockerRoomViewController> self();
  void registerTappableItems();
  void addTappable(const std::shared_ptr<plat::View>& view, TappableItem::Layer layer, std::function<void()> action);
  void updateBall();
  void updateChameleon();
  void updateGainLabels();
  void tapDoor();
  void tapChameleon();
  // The safe lights up while the carried heap is over it; the sounds mark each change.
  void setSafeHighlighted(bool highlighted);
  void bankAlienWeed();
  void bounceCapsule(int flight);
  void resetAlienSafe();

  std::shared_ptr<plat::PanGesture> heapPan_;
  bool safeHighlighted_ = false;
};
