#pragma once
// One miner rack in the weed room: the rack picture, three miner slots, one add-a-miner placeholder slot, coins
// lying on a ready rack, a production bar with a clock and the time left, and the rack's ad offer. It only
// draws: the room decides when to call it, and the view asks the rack manager for the miners and the state.
// Its restoration id is the rack type's raw value, which is how the room finds the rack of a tapped view.
#include <memory>
#include <optional>
#include <vector>

#include "devices/BHRack.h"
#include "platform/view/Constraints.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ScrollView.h"
#include "platform/view/View.h"

class BHRackProductionProgressView : public plat::View {
 public:
  BHRackProductionProgressView();
  explicit BHRackProductionProgressView(const plat::Rect& frame);

  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::Label> label;
  std::shared_ptr<plat::ProgressView> progressView;
  double timeToComplete = 0;
  double timeLeft = 0;

  // Clock, long time text of the time left and the bar, from the two times.
  void layoutSubviews() override;

 private:
  void setup();
};

class BHRackView : public plat::View {
 public:
  BHRackView();
  explicit BHRackView(const plat::Rect& frame);

  std::vector<std::shared_ptr<plat::ImageView>> miners;
  std::vector<std::shared_ptr<plat::ImageView>> coinImageViews;
  std::shared_ptr<plat::ImageView> rackImageView;
  std::shared_ptr<BHRackProductionProgressView> progressView;
  // The coins area's width; the room sets it from the number of miners.
  plat::ConstraintPtr widthCoinsScrollViewsConstraints;
  std::shared_ptr<plat::ScrollView> coinsScrollView;
  // The ad offer, and in it the picture that plays the ad and the cross that turns the offer down: the room's
  // taps reach them as its other objects (it gives both their actions); hidden with the offer.
  std::shared_ptr<plat::View> adsButtonView;
  std::shared_ptr<plat::ImageView> adsButton;
  std::shared_ptr<plat::ImageView> closeAdsButton;
  std::vector<std::shared_ptr<plat::ImageView>> emptyMiners;
  std::optional<RackType> type;
  bool isAnimate = false;

  // The rack, its production length and time left; producing look while time is left, else idle or ready.
  void configure(RackType rackType, double timeToComplete, double timeLeft);
  void updateMiners();
  // The first miner standing on the rack in slot order, the placeholder aside; nullptr when none stands there.
  plat::ImageView* standingMiner() const;
  // The ad offer shows only on the player's own farm and when the rack offers it.
  void updateAdsButton(bool canShowAd);
  void showComplete();
  void startProducingLook();
  void animateMiners();

  void layoutSubviews() override;

 private:
  void setup();
  bool isPlaceholder(const plat::ImageView& slot) const;
  // A miner shown in the slot: not hidden, not the placeholder.
  bool stands(const plat::ImageView& slot) const;
  void removeGlow();
};
