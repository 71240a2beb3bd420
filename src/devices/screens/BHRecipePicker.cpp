#include "devices/BHRecipePicker.h"

#include <algorithm>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Dispatch.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"

namespace {

constexpr double kRecipePickerGap = 10;
constexpr double kFade = 0.25;

}  // namespace

std::shared_ptr<BHRecipePicker> BHRecipePicker::make(std::string id, plat::Size itemSize) {
  return std::shared_ptr<BHRecipePicker>(new BHRecipePicker(std::move(id), itemSize));
}

BHRecipePicker::BHRecipePicker(std::string id, plat::Size itemSize)
    : view(std::make_shared<BHPickerView>()), id_(std::move(id)), itemSize_(itemSize) {
  view->setAccessibilityId(id_);
}

plat::Font BHRecipePicker::labelFont(double size) {
  return font(BHFont::DinProBlack, size).withSize(std::round(size * BHUIConfig::widthScale()));
}

std::shared_ptr<BHOutlineLabel> BHRecipePicker::makeLabel(const plat::Rect& frame, const std::string& text, double size,
                                                          plat::Color color) {
  auto label = std::make_shared<BHOutlineLabel>(frame);
  label->setFont(labelFont(size));
  label->setTextColor(color);
  label->setAlignment(plat::TextAlignment::Center);
  label->setText(text);
  label->setUserInteractionEnabled(false);
  return label;
}

void BHRecipePicker::clear() {
  view->removeAllItems();
  tempActions.clear();
  tempRecipes.clear();
  tempIngredients.clear();
}

std::shared_ptr<plat::Button> BHRecipePicker::addButton(const std::string& image, size_t index) {
  auto button = std::make_shared<plat::Button>(plat::Rect{
      {(itemSize_.width + kRecipePickerGap) * static_cast<double>(index) + kRecipePickerGap, kRecipePickerGap},
      itemSize_});
  button->setImage(plat::Image::namedOrPlaceholder(image, itemSize_));
  button->imageView().setContentMode(plat::ContentMode::AspectFit);
  button->setAccessibilityId(id_ + "." + std::to_string(index));
  view->addSubview(button);
  return button;
}

void BHRecipePicker::showRecipe(plat::View& host, const plat::View& anchor, plat::Point offset,
                                const std::vector<BHRecipeElement>& elements, IngredientAction action) {
  clear();
  const auto waters = std::count_if(elements.begin(), elements.end(), [](const BHRecipeElement& element) {
    return element.ingredient == BHIngredient::water;
  });
  bool waterShown = false;
  for (size_t i = 0; i < elements.size(); ++i) {
    const BHRecipeElement& element = elements[i];
    const bool water = element.ingredient == BHIngredient::water;
    // Water stands as one button for all of it; the recipes list their water last.
    if (water) {
      if (waterShown) break;
      waterShown = true;
    }
    const int64_t needed = water ? waters : element.count;
    const bool isShort = BHProfile::current()->availableCount(element.ingredient) < needed;

    auto button = addButton(stockKey(element.ingredient), i);
    button->setAlpha(isShort ? 0.5 : 1);
    if (isShort) {
      tempIngredients[button.get()] = element.ingredient;
      button->addAction(this, "onHasNoIngridientTap", plat::ControlEvent::TouchUpInside,
                        plat::weakly(shared_from_this(), [](BHRecipePicker& picker, plat::Control& sender) {
                          picker.onHasNoIngridientTap(static_cast<plat::Button&>(sender));
                        }));
    } else {
      tempActions[button.get()] = action;
      tempRecipes[button.get()] = element;
      button->addAction(this, "onIngridientTap", plat::ControlEvent::TouchUpInside,
                        plat::weakly(shared_from_this(), [](BHRecipePicker& picker, plat::Control& sender) {
                          picker.onIngridientTap(static_cast<plat::Button&>(sender));
                        }));
    }
    if (isShort || needed >= 2) {
      button->addSubview(makeLabel(button->bounds(), std::to_string(needed), 12,
                                   isShort ? BHConfig::warningRed() : BHConfig::cashYellow()));
    }
  }
  present(host, anchor, offset);
}

void BHRecipePicker::present(plat::View& host, const plat::View& anchor, plat::Point offset) {
  auto& strip = *view;
  double width = kRecipePickerGap, height = 0;
  for (const auto& item : strip.subviews()) {
    width += item->frame().size.width + kRecipePickerGap;
    height = std::max(height, item->frame().size.height);
  }
  height += 2 * kRecipePickerGap;
  strip.setFrame(plat::Rect{{0, 0}, {std::min(width, host.bounds().size.width), height}});
  strip.setContentSize({width, height});
  strip.setContentOffset({0, 0});
  strip.setAlpha(0);
  strip.setHidden(false);

  const plat::Point p = anchor.superview() ? anchor.superview()->convert(anchor.center(), &host) : anchor.center();
  // Over its anchor, but never past the host's sides: a device half out at the edge of the screen would otherwise
  // open its ingredients where no finger reaches them.
  const double half = strip.frame().size.width / 2, hostWidth = host.bounds().size.width;
  const double x = std::clamp(offset.x + p.x, half, std::max(half, hostWidth - half));
  const double above = offset.y + p.y - anchor.bounds().size.height / 2 - height / 2;
  const double below = offset.y + p.y + anchor.bounds().size.height / 2 + height / 2;
  strip.setCenter({x, above});
  if (covered && covered(strip.frame())) {
    // Right below the device instead; where what covers the host hides both places, the strip slides toward the
    // middle of the screen until one of them comes clear.
    const double middle = std::clamp(hostWidth / 2, half, std::max(half, hostWidth - half));
    bool clear = false;
    for (double along = x; !clear;) {
      for (const double y : {above, below}) {
        strip.setCenter({along, y});
        if ((clear = !covered(strip.frame()))) break;
      }
      if (clear || along == middle) break;
      along = along < middle ? std::min(middle, along + kRecipePickerGap) : std::max(middle, along - kRecipePickerGap);
    }
    if (!clear) strip.setCenter({x, below});
  }

  std::weak_ptr<BHPickerView> weakStrip = view;
  plat::anim::animate(
      {.duration = kFade}, [&strip] { strip.setAlpha(1); },
      [weakStrip](bool) {
        if (auto shown = weakStrip.lock()) shown->flashScrollIndicators();
      });
  host.addSubview(view);
  host.bringSubviewToFront(strip);
  BHSoundManager::shared().play(BHSound::Selector);
}

void BHRecipePicker::close() { view->removeFromSuperview(); }

void BHRecipePicker::tapDone() {
  if (playsHaptic) BHHapticManager::shared().playHaptic("tap_pattern");
  close();
}

void BHRecipePicker::onIngridientTap(plat::Button& button) {
  auto action = tempActions.find(&button);
  auto element = tempRecipes.find(&button);
  if (action != tempActions.end() && element != tempRecipes.end() && action->second) {
    // The maps are emptied by the next strip, which the action may open.
    const auto run = action->second;
    const BHRecipeElement chosen = element->second;
    run(chosen);
  }
  tapDone();
}

void BHRecipePicker::onHasNoIngridientTap(plat::Button& button) {
  auto ingredient = tempIngredients.find(&button);
  if (ingredient != tempIngredients.end() && onShortIngredient) onShortIngredient(ingredient->second);
  tapDone();
}

void BHRecipePicker::spendIngredient(BHIngredient ingredient, int64_t count, int64_t high) {
  auto profile = BHProfile::current();
  int64_t weed = 0, alienWeed = 0;
  if (ingredient == BHIngredient::weed) {
    weed = -count;
  } else if (ingredient == BHIngredient::alienweed) {
    alienWeed = -count;
  } else if (auto edible = isEdibleIngredient(ingredient) ? fromRaw<BHEdible>(rawValue(ingredient)) : std::nullopt) {
    // Taken from where availableCount counts it, so what the strip offered is what is paid.
    profile->addEdible(*edible, -count);
  } else {
    profile->addStock(stockKey(ingredient), -count);
  }
  profile->addValues({.weed = weed, .alienWeed = alienWeed, .high = -high});
}

std::vector<BHRecipeElement> BHRecipePicker::remainingRecipe(const BHDevice& device) {
  std::vector<BHRecipeElement> missing = recipe(device.type, product(device.type));
  for (const auto& added : device.addedRecipeElements) {
    auto it = std::find_if(missing.begin(), missing.end(),
                           [&](const BHRecipeElement& element) { return element.ingredient == added.ingredient; });
    if (it != missing.end()) missing.erase(it);
  }
  return missing;
}

void BHRecipePicker::landAfter(double seconds, std::shared_ptr<BHDevice> device, BHRecipeElement element,
                               std::weak_ptr<const void> room, std::function<void()> landed, bool startsProduction) {
  runAfterDelay(
      [device = std::move(device), element, room = std::move(room), landed = std::move(landed), startsProduction] {
        auto& manager = BHEdiblesManager::shared();
        manager.addIngredient(element.ingredient, element.count, *device);
        if (startsProduction) {
          manager.startProduction(*device);
          BHEdiblesManager::tellVisitedFriend(*device);
        }
        if (room.expired()) return;
        if (landed) landed();
      },
      seconds);
}
