// The basement's ingredient picker: the shared recipe strip over the ice maker, the washing machine or the
// sieve, the spending of a chosen element, and its drop into the device.
#include <cmath>

#include "audio/BHSoundManager.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/ImageView.h"
#include "profile/BHProfile.h"
#include "rooms_home/BHBasementViewController.h"
#include "rooms_home/BHDevicesLocationViewController.h"

namespace {

using D = DeviceType;
using G = BHIngredient;

// The washing machine's strip would cover its own lid; it sits this far lower.
constexpr double kWasherPickerDrop = 100;
constexpr double kDropFrameSeconds = 0.4;

}  // namespace

double BHBasementViewController::dropDuration(BHIngredient ingredient) {
  return ingredient == G::weed || ingredient == G::ice ? 1.2 : 1.0;
}

void BHBasementViewController::showIngredientPicker(BHDeviceView& view, BHDevice& device) {
  // The bucket fills from the washing machine and the press from the sieve.
  if (device.type == D::bubblehashpot || device.type == D::hashpress || !recipePicker) return;
  const plat::Point offset{0, device.type == D::bubblehash ? kWasherPickerDrop : 0};
  std::weak_ptr<BHDeviceView> weakView = std::static_pointer_cast<BHDeviceView>(view.shared_from_this());
  recipePicker->showRecipe(this->view(), view, offset, BHRecipePicker::remainingRecipe(device),
                           plat::weakly(self(), [weakView](BHBasementViewController& room, const BHRecipeElement& e) {
                             if (auto tapped = weakView.lock()) room.loadElement(e, *tapped);
                           }));
}

void BHBasementViewController::loadElement(const BHRecipeElement& element, BHDeviceView& view) {
  if (BHProfile::user()->high() < kLoadHigh) {
    showNoHighAlert();
    return;
  }
  const auto type = fromRaw<DeviceType>(view.tag());
  auto device = type ? BHProfile::current()->deviceOfType(*type) : nullptr;
  if (!device || deviceView(*type).get() != &view) return;
  BHRecipePicker::spendIngredient(element.ingredient, element.count, kLoadHigh);
  // Only water, weed and ice go into the basement's devices, and each of them drops in.
  auto& sound = BHSoundManager::shared();
  if (element.ingredient == G::water) sound.play(BHSound::WaterPouringXL);
  if (element.ingredient == G::ice) sound.play(BHSound::Ice);
  if (element.ingredient == G::weed) sound.play(BHSound::Ferts);
  dropElement(element, view, device);
}

void BHBasementViewController::dropElement(const BHRecipeElement& element, BHDeviceView& view,
                                           const std::shared_ptr<BHDevice>& device) {
  const double s = uiFactors.heightScale * uiFactors.iPadFactor;
  const plat::Size size{88 * s, 113 * s};
  auto drop = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, size});
  std::vector<plat::ImagePtr> frames;
  for (const auto& name : imageNames(element.ingredient)) frames.push_back(plat::Image::namedOrPlaceholder(name, size));
  drop->setAnimationImages(frames);
  if (!frames.empty()) drop->setImage(frames.front());
  drop->setContentMode(plat::ContentMode::AspectFit);
  drop->setAnimationDuration(kDropFrameSeconds);
  drop->setAccessibilityId("basement.drop");
  const plat::Point center =
      BHDevicesLocationViewController::dropCenter(device->type, element.ingredient, view.center(), view.frame().size);
  plat::View* parent = view.superview();
  drop->setCenter(topScrollView && parent ? parent->convert(center, topScrollView.get()) : center);
  drop->startAnimating();
  if (topScrollView) topScrollView->addSubview(drop);
  view.setUserInteractionEnabled(false);

  std::weak_ptr<BHDeviceView> weakView = std::static_pointer_cast<BHDeviceView>(view.shared_from_this());
  std::weak_ptr<plat::ImageView> weakDrop = drop;
  std::weak_ptr<BHBasementViewController> weakRoom = self();
  // Told as the drop starts: by the time it lands the player may have left the friend's farm.
  BHEdiblesManager::tellVisitedFriendIngredient(element, device->type);
  BHRecipePicker::landAfter(
      dropDuration(element.ingredient), device, element, weakRoom,
      [weakRoom, weakView, weakDrop, device] {
        if (auto shown = weakDrop.lock()) shown->removeFromSuperview();
        auto room = weakRoom.lock();
        auto landed = weakView.lock();
        if (!room || !landed) return;
        landed->setUserInteractionEnabled(true);
        // The picker comes back for the next element until the recipe is complete.
        if (device->state == DeviceState::filled) room->deviceAction(*landed);
      },
      device->type == D::hash);
}

void BHBasementViewController::plantsDidScroll(plat::ScrollView& scrollView) {
  BHPlantsLocationViewController::plantsDidScroll(scrollView);
  if (recipePicker) recipePicker->close();
}
