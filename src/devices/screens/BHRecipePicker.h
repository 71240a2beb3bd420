#pragma once
// The strip of buttons a room shows right above a tapped production device: one button per recipe element still
// missing (water counted as one button for all of it), half transparent with a red count when the shown profile
// holds too little. A tap on an affordable button runs the room's action with its element; a tap on a short one
// hands the missing ingredient to the room (which explains what is missing). Either tap closes the strip. The
// devices rooms also fill it with boosters through addButton and present. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/BHIngredient.h"
#include "devices/BHDevice.h"
#include "platform/view/Controls.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHTouchContainers.h"

class BHRecipePicker : public std::enable_shared_from_this<BHRecipePicker> {
 public:
  using IngredientAction = std::function<void(const BHRecipeElement&)>;

  // `id` names the strip for the tests (its buttons are id + "." + position); `itemSize` is each button's size.
  static std::shared_ptr<BHRecipePicker> make(std::string id, plat::Size itemSize);

  const std::shared_ptr<BHPickerView> view;
  // What the room does with a short ingredient's tap.
  std::function<void(BHIngredient)> onShortIngredient;
  // Whether a tap plays the tap haptic; the basement's strip is silent to the hand.
  bool playsHaptic = true;
  // Whether a strip at that frame of the host would lie under what covers the room and keeps its touches (the
  // dashboard's controls); such a strip stands right below its device instead. Unset: nothing covers the host.
  std::function<bool(const plat::Rect&)> covered;

  // What each button of the open strip stands for; emptied whenever the strip is built again.
  std::map<const plat::View*, IngredientAction> tempActions;
  std::map<const plat::View*, BHRecipeElement> tempRecipes;
  std::map<const plat::View*, BHIngredient> tempIngredients;

  // Empties the strip and forgets its buttons.
  void clear();
  // A button with the image at `index` of the strip.
  std::shared_ptr<plat::Button> addButton(const std::string& image, size_t index);
  // Builds the recipe strip (after clear) and shows it over `anchor` in `host`, moved by `offset`.
  void showRecipe(plat::View& host, const plat::View& anchor, plat::Point offset,
                  const std::vector<BHRecipeElement>& elements, IngredientAction action);
  // Sizes the strip to its buttons and fades it in on `host`, centred right above `anchor` (below it where above
  // is covered, and moved toward the middle where both are), whole within the host's width when asked.
  void present(plat::View& host, const plat::View& anchor, plat::Point offset);
  bool isShown() const { return view->superview() != nullptr; }
  void close();
  // The haptic of every tap (when it plays one), then the strip closes.
  void tapDone();
  void onIngridientTap(plat::Button& button);
  void onHasNoIngridientTap(plat::Button& button);

  // A centred, touch-transparent label of the strip, in its font (`size` design points, scaled for the screen).
  static std::shared_ptr<BHOutlineLabel> makeLabel(const plat::Rect& frame, const std::string& text, double size,
                                                   plat::Color color);
  static plat::Font labelFont(double size);

  // Takes `count` of the ingredient from the shown profile (a friend's on a visit) and `high` from the player,
  // by the profile's one cost rule.
  static void spendIngredient(BHIngredient ingredient, int64_t count, int64_t high);

  // The device's recipe less what it already holds: each added element takes out the first listed element
  // of the same ingredient.
  static std::vector<BHRecipeElement> remainingRecipe(const BHDevice& device);

  // The end of a paid element's drop: after `seconds` the element goes into `device` (and `started` devices
  // start producing, which a visited friend's backend hears) whatever became of the room, since it was paid for;
  // `landed` then runs only while `room` is still alive.
  static void landAfter(double seconds, std::shared_ptr<BHDevice> device, BHRecipeElement element,
                        std::weak_ptr<const void> room, std::function<void()> landed, bool startsProduction = false);

 private:
  BHRecipePicker(std::string id, plat::Size itemSize);
  std::string id_;
  plat::Size itemSize_;
};
