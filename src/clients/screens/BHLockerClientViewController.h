#pragma once
// The locker room's client screen: smoke alien weed with the client through the pipe, the dab rig or the alien
// vaporizer, and sell it alien weed for cash. After each smoke a psychedelic swirl turns over the screen and the
// client's stoned picture fades in and out; aliens talk in their own lettering until the player owns the
// translator; the plasma gun stands in for the shotgun.
#include <memory>
#include <optional>

#include "clients/BHClientViewController.h"
#include "platform/core/RunLoop.h"

class BHLockerClientViewController : public BHClientViewController {
 public:
  // The swirl: a full-screen container, a square inside it that carries the swirl's size and aspect, and the
  // turning picture.
  std::shared_ptr<plat::View> hypnoSmokeView, hypnoSmokeTransformView;
  std::shared_ptr<plat::ImageView> hypnoSmokeImageView;
  // The stoned client over the client's picture, inside two wrappers that pulse on one axis each.
  std::shared_ptr<plat::View> stonedClientView, stonedClientScaleXView, stonedClientScaleYView;
  std::shared_ptr<plat::ImageView> stonedClientImageView;
  std::shared_ptr<BHButton> pipeButton, dabShotButton, alienVapeButton;
  // The drops that run down the screen while the plasma gun comes in.
  std::shared_ptr<plat::ImageView> plasmaDropsView;
  // Shots the gun fired on this screen; it keeps counting, so a second gun scene fires once.
  int64_t shootCount = 0;
  // Alternates with every swirl: the green picture, and which way it turns.
  bool hypnoSmokeTinted = false;
  // Stops the stoned frames of the two animated aliens.
  std::shared_ptr<plat::Timer> stonedClientAnimationTimer;

  void loadView() override;
  void viewDidLoad() override;
  void willDismiss() override;

  std::pair<std::string, plat::Color> dealProductText(int64_t amount, BHEdible edible) override;
  std::pair<std::string, plat::Color> noDealProductText() override;
  void showPhrase(PhraseType type) override;
  void clientItemBought() override;
  void sellProduct() override;
  void shootAnimation(Completion completion) override;
  void smokeLimitAdvanced() override;

  // Pipe, DabShot or AlienVape with the client, for one alien weed.
  void smoke(BHClientAction action);

  // ---- effects
  void showHypnoSmoke();
  void animateStonedClient();
  void stopClientAnimation();
  // Replaces the view's picture by its chromatic double, drawn off the main thread; the view keeps its plain
  // picture when it has moved on to another one meanwhile.
  void renderStonedImage(const std::shared_ptr<plat::ImageView>& imageView);

 private:
  void updateSmokeButton(BHClientAction smoke);
  void fireShot(std::function<void(bool)> finish);
};

// A picture's chromatic double: the picture, a red copy `shift` points to the left and a green one `shift` points
// to the right lightening it at 30 %, and two faint copies `faint` points either side; at one pixel a point, as
// big as the picture. The stoned locker client uses 10 and 2.5, the spacebar's glitch 6 and 2. None when the
// picture has no pixels or no context can be made.
plat::ImagePtr chromaticDoubleImage(const plat::Image& image, double shift = 10, double faint = 2.5);
