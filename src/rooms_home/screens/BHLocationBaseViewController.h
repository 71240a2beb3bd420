#pragma once
// The base of every room screen. It owns what all rooms share: the background layers that move behind the
// room, the scaling of the room's constraints to the screen, the font sizes of client texts, the links to the
// dashboard and to the root screen, the following of the tutorial's bubble, the first update of the room's
// client queue, and the alerts that tell the player something is missing. Rooms add their behaviour by
// overriding the hooks below; a hook not overridden keeps the base behaviour, mostly nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHConfig.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopSection.h"
#include "catalogue/DeviceType.h"
#include "hud/BHLocationDelegate.h"
#include "platform/core/Subjects.h"
#include "platform/draw/Font.h"
#include "platform/view/Constraints.h"
#include "platform/view/ScrollView.h"
#include "platform/view/ViewController.h"
#include "ui/BHRoomsScreen.h"

// The font of texts drawn in the rooms (door phrases, the labels of some rooms) at ceil(size) points; the
// 20-point room font when the face cannot be made at that size.
plat::Font roomTextFont(double size);

class BHLocationBaseViewController : public plat::ViewController, public BHDashboardDelegate {
 public:
  BHLocationBaseViewController();

  // The root screen and the dashboard; both set by the root screen when it installs the room.
  std::weak_ptr<BHRoomsScreen> childDelegate;
  std::weak_ptr<BHLocationDelegate> delegate;

  // The room's outlets: the parallax layers (scroll view i holds background view i), and the constraints
  // scaled to the screen at load.
  std::vector<std::shared_ptr<plat::ScrollView>> backgroundScrollViews;
  std::vector<plat::ConstraintPtr> topConstraints;
  std::vector<plat::ConstraintPtr> leftConstraints;
  std::vector<plat::ViewPtr> backgroundViews;

  // Base point sizes of door phrases and of the notice that a client left unserved.
  double doorFontSize = 16.0;
  double dissedFontSize = 14.0;

  // Each scaled constraint's constant as the room set it, recorded at load.
  std::map<plat::ConstraintPtr, double> topConstraintsConstants;
  std::map<plat::ConstraintPtr, double> leftConstraintsConstants;

  // The screen factors the room's code-made sizes follow; the process's unless a test sets others before load.
  BHUIConfig::Factors uiFactors;

  // ---- hooks, in slot order
  // 1. The font of a client's door phrase.
  virtual plat::Font doorTextFont(BHClient client, double size);
  // 2. The tutorial's bubble changed.
  virtual void tutorialBubbleChanged();
  // 3 to 6. Scroll requests of the root screen and the dashboard.
  virtual void scrollToCenter() {}
  virtual void prepareScrollToFirstItem() {}
  virtual void scrollToEnd() {}
  virtual void scrollToStart() {}
  // 7. Shows the device in place (none: nothing to show).
  virtual void scrollToDevice(std::optional<DeviceType>) {}
  // 8 to 10 and the scroll to an edge: what the dashboard asks.
  bool isVinylDropTarget(plat::Point, const plat::View&) override { return false; }
  void vinylDragChanged(bool) override {}
  std::map<int64_t, std::shared_ptr<BHRoomClientView>> roomClientViews() override { return {}; }
  void scrollToEdge(bool top) override { top ? scrollToStart() : scrollToEnd(); }
  // 11. Leaves for `room` by the room's own way of travel.
  virtual void travelToRoom(std::optional<DeviceType>, BHRoom) {}

  // ---- shared alerts
  // An ingredient is missing: on a friend's farm only said; at home the way to make or buy it is offered.
  void showNoIngredientAlert(BHIngredient ingredient);
  // A device booster is missing; at home the shop is offered.
  void showNoBoostersAlert(BHBoosterType booster);
  // No high is left; the high screen is offered.
  void showNoHighAlert();
  // Opens the shop at the section and item, through the root screen.
  void openShopItem(BHShopSection section, std::optional<std::string> item);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 protected:
  plat::CancellableSet cancellables;

 private:
  void makeMissingIngredient(BHIngredient ingredient);
  void buyMissingIngredient(BHIngredient ingredient);
  void openHighScreen();
};
