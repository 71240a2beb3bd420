#pragma once
// The weed room's speakers. While a record plays, the cone images beat to its loudness every 0.13 seconds:
// each swells by up to 10 % and dims a little, more for louder music. Beside them a label shows the XP the
// records have earned, and once that reaches maxXP a glow image pulses.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHOutlineLabel;

// An image view that interface files may name; it behaves as a plain image view.
class BHSpeakerView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;
};

class BHNewSpeakerView : public plat::View {
 public:
  // The beat interval and the length of one beat's animation.
  static constexpr double TimeForAnimation = 0.13;

  BHNewSpeakerView();
  explicit BHNewSpeakerView(const plat::Rect& frame);
  ~BHNewSpeakerView() override;

  // Settable by the room that builds the view.
  bool isGlowMirrored = false;
  int64_t maxXP = 256;
  std::weak_ptr<BHOutlineLabel> xpLabel;
  std::weak_ptr<plat::ImageView> glowImageView;
  // The cone images that beat; without them beats, resets and stops do nothing.
  std::optional<std::vector<std::shared_ptr<plat::ImageView>>> speakers;
  std::shared_ptr<plat::Timer> timer;
  // The scale the previous beat reached; all cones of the view share it.
  float pastScaleValue = 1.0f;
  bool wasMirrored = false;

  // Hiding or showing the view decides the glow again.
  void setHidden(bool hidden) override;

  // Every cone at rest: transparent, no animations, no transform.
  void resetAnimations();
  void startTimer();
  void stopAnimations();
  // One beat at the playing record's loudness.
  void beat();
  void pulseLayer(plat::Layer& layer, float scale, float opacity);

  // Shows or hides the glow and the XP label for the player's vinyl XP.
  void updateGlow();
  void updateXpLabel();
  void startOpacityAnimation();
  void hideGlow();

  void layoutSubviews() override;
};
