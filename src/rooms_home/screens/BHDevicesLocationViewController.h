#pragma once
// The base of the rooms that hold production devices (the spacebar and the RV). It ties the room's device views
// to the shown profile's device models (every device tick redraws every view), shows the one picker strip above
// a tapped device (the missing recipe elements, or the boosters), plays the drop of an ingredient and the
// application of a booster, charges a profile for an ingredient, and scrolls the room. What a tap on a device
// does is the room's own: it overrides deviceAction and hands its handlers to the pickers. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/DeviceType.h"
#include "devices/BHDevice.h"
#include "devices/BHDeviceView.h"
#include "devices/BHRecipePicker.h"
#include "platform/view/Controls.h"
#include "rooms_home/BHLocationBaseViewController.h"
#include "ui/BHTouchContainers.h"

class BHDevicesLocationViewController : public BHLocationBaseViewController {
 public:
  using IngredientAction = BHRecipePicker::IngredientAction;
  using BoosterAction = std::function<void(BHBoosterType)>;

  BHDevicesLocationViewController();

  // Outlets the room connects: its device views (each view's tag is its DeviceType's number) and the scrolling
  // area that holds them, over which the drop and booster animations play.
  std::vector<std::shared_ptr<BHDeviceView>> deviceViews;
  std::weak_ptr<BHIgnoringButtonsScrollView> topScrollView;
  // The one strip, for recipe elements and for boosters; on the screen's view while it is open.
  const std::shared_ptr<BHRecipePicker> recipePicker;
  const std::shared_ptr<BHPickerView> recipeElementPickerView;

  // What each booster button of the open picker stands for; emptied whenever a picker is built again.
  std::map<const plat::View*, BHBoosterType> tempBoosters;
  std::map<const plat::View*, BoosterAction> tempBoosterCallbacks;

  // ---- hooks
  // Added to the position of both pickers above a device of that type.
  virtual plat::Point recipePickerOffset(DeviceType) { return {0, 0}; }
  // A tap on a device's button (the button is the device view's own).
  virtual void deviceAction(plat::Button&) {}
  virtual void onBoosterTap(plat::Button& button);
  // The room's scroll views report here: the background layers follow and an open picker closes.
  virtual void didScrollRoom(plat::ScrollView& room);

  void scrollToCenter() override;
  void scrollToEnd() override;
  void scrollToStart() override;
  void scrollToDevice(std::optional<DeviceType> type) override;

  // Draws the device's pictures, ready glow and progress on its view.
  static void drawDevice(BHDeviceView& view, const BHDevice& device);
  // Redraws every device view from the shown profile's devices; a view busy with a drop or a booster (it takes
  // no touches meanwhile) is left alone.
  void updateDeviceViews();
  std::shared_ptr<BHDeviceView> deviceView(DeviceType type) const;

  // The strip above `anchor`: one button per element still missing (water counted as one button), half
  // transparent with a red count when the profile holds too little.
  void showRecipeElementPicker(BHDeviceView& anchor, const std::vector<BHRecipeElement>& elements,
                               IngredientAction action);
  // The strip above `anchor` with the boosters in stock; with none, the way to get some (at home) or a word
  // that the friend has none (on a visit).
  void showBoosterPicker(BHDeviceView& anchor, BoosterAction action);
  void closePicker();

  // The element falls into the device for `duration` seconds. When it lands the element goes into `device`
  // whether or not the room is still shown (it was paid for); `completion` then runs only while the room is.
  // A fall that is only a picture (`putsIn` false: the alien grinder's knife) puts nothing in. Without a view for
  // the device nothing happens.
  void animateIngredientDrop(const BHRecipeElement& element, const std::shared_ptr<BHDevice>& device,
                             std::function<void()> completion, double duration, bool putsIn = true);
  void animateBoosterApplied(const BHDevice& device, BHBoosterType booster);

  // Where the drop's frames are centred, from the device view's centre and size.
  static plat::Point dropCenter(DeviceType type, BHIngredient ingredient, plat::Point center, plat::Size size);
  // The booster frames' centre x and bottom, as fractions of the device view's size from its centre and top.
  static plat::Point boosterAnchor(DeviceType type);

  void viewDidLoad() override;

 private:
  void onNoBoosterShopTap();
  void onNoBoosterADTap();
  void tapDone();
  void clearPickerMaps();
  void addNoBoosterPanel(bool own);
  void presentPicker(const BHDeviceView& anchor);
};
