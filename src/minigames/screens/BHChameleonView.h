#pragma once
// The chameleon in a room: a shadow, and either the resting chameleon looping five short idle animations or the
// ready one whose body and scales slowly cross-fade through their colour frames; over it a box with the rest
// time left and two reward labels. The weed room, the locker room and the backyard each hold one and drive it:
//   on each refresh: hidden unless the manager's location equals its playerLocation (by raw identifiers) and the
//     shown profile owns BHItem::Chameleon; state = ready or idle by isReady(); setupImages(ready); startAnimation();
//     highLabel and xpLabel shown only when ready, timeView only when not; timeLable's text = remainingTimeText(); user
//     interaction only when ready;
//   on a tap of the ready chameleon: state = idle; setupImages(false); startAnimation(); the plants screen's
//     visible cells refresh; BHSound::Chameleon; BHProfile::current()->getHighFromChameleon().
// The view has no clock of its own: the time label keeps the text of the last refresh. Its delayed steps hold
// it weakly and end by themselves once it is gone. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHOutlineLabel;

enum class ChameleonState { idle, ready };

// In play order.
enum class ChameleonAnimationType { idle_1, idle_2, idle_3, idle_4, idle_5 };
// "idle_1" to "idle_5".
std::string_view rawValue(ChameleonAnimationType type);
template <>
std::optional<ChameleonAnimationType> fromRaw<ChameleonAnimationType>(std::string_view raw);
template <>
const std::vector<ChameleonAnimationType>& allCases<ChameleonAnimationType>();

class BHChameleonView : public plat::View {
 public:
  // Outlets, connected by whoever builds the view (fromNib does).
  std::weak_ptr<plat::View> timeView;
  std::weak_ptr<BHOutlineLabel> timeLable;
  std::weak_ptr<BHOutlineLabel> highLabel;
  std::weak_ptr<BHOutlineLabel> xpLabel;

  // Made by the view itself; empty when not shown.
  std::shared_ptr<plat::ImageView> chameleonIdleImageView;
  std::shared_ptr<plat::ImageView> chameleonBodyImageView;
  // The lower body layer: it lies below the body view despite its name.
  std::shared_ptr<plat::ImageView> chameleonAboveBodyImageView;
  std::shared_ptr<plat::ImageView> chameleonShadowImageView;
  std::shared_ptr<plat::ImageView> chameleonAboveScaleImageView;
  std::shared_ptr<plat::ImageView> chameleonScaleImageView;

  // The ready cross-fades, or the idle chain, are running.
  bool isRedyAnimated = false;
  bool isIdleAnimated = false;
  // Set by the room.
  ChameleonState state = ChameleonState::idle;

  BHChameleonView() = default;
  explicit BHChameleonView(const plat::Rect& frame) : plat::View(frame) {}

  // The view as a room's layout holds it, every outlet connected ("chameleon", "chameleon.time",
  // "chameleon.time.label", "chameleon.high", "chameleon.xp"), after awakeFromNib.
  static std::shared_ptr<BHChameleonView> fromNib(const plat::Rect& frame);

  // Scales the connected labels' fonts to the screen width, then lays the shadow.
  void awakeFromNib();
  void layoutSubviews() override;

  // Builds the layers of the ready or the resting chameleon (nothing when they are there already).
  void setupImages(bool ready);
  // Starts the animation of `state` unless it runs already; a hidden view starts nothing.
  void startAnimation();

 private:
  // The layer between the shadow (and the layers made before it) and the outlets, which stay on top.
  std::shared_ptr<plat::ImageView> addImageView(const std::string& imageName, std::string id);
  enum class Layers { body, scale };
  static void crossFadeStep(std::weak_ptr<BHChameleonView> weakSelf, Layers layers, int frame);
  void playIdleAnimation(ChameleonAnimationType type);
  void showIdleStill(ChameleonAnimationType type);
  void playNextIdleAnimation(size_t index);
};
