#pragma once
// The basement's hashienda: a glowing, flickering picture with sparks while it recharges, a pulsing border when
// it is ready, and a harvest animation after a tap. The basement sets `state` (and calls updateState only when
// it changed), fills the labels and grants the reward; the view only looks.
#include <functional>
#include <memory>
#include <optional>

#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

enum class HashiendaHighItemState { inprogress = 0, ready = 1, harvest = 2 };

class BHHashiendaView : public plat::View {
 public:
  BHHashiendaView();
  explicit BHHashiendaView(const plat::Rect& frame);

  std::shared_ptr<plat::ImageView> backImageView;
  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::ImageView> frontImageView;
  std::shared_ptr<plat::ImageView> borderImageView;
  std::shared_ptr<plat::Label> highLabel;
  std::shared_ptr<plat::Label> xpLabel;
  std::shared_ptr<plat::View> timeView;
  std::shared_ptr<plat::Label> timeLabel;
  std::shared_ptr<plat::ImageView> sparkLeftImageView;
  std::shared_ptr<plat::ImageView> sparkRightImageView;
  bool isAnimateSparks = false;
  bool isStopAnimate = false;
  int64_t repeatCount = 0;
  std::optional<HashiendaHighItemState> state;

  void updateState();
  // Ends the flicker; picture and glow fade back to full.
  void stopAnimation();
  void startFlicker();
  void flickerStep();
  // Twelve quick flashes (n = 0 to 11), then sparks and a new flicker.
  void flashBurst(int n);
  void showSparks();
  void hideSparks();
  void playHarvest();

  void layoutSubviews() override;

 private:
  void setup();
  void resetHighlight();
  std::weak_ptr<BHHashiendaView> weakSelf();
  // This view while the flicker loop it was made in still runs: stopped loops end at their next step.
  std::function<std::shared_ptr<BHHashiendaView>()> loopGuard();

  int64_t flickerLoop_ = 0;
};
