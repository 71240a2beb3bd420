#include "devices/BHRackView.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/ViewHelpers.h"
#include "catalogue/BHConfig.h"
#include "devices/BHDeviceProductionProgressView.h"
#include "devices/BHRackManager.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"

BHRackProductionProgressView::BHRackProductionProgressView() { setup(); }

BHRackProductionProgressView::BHRackProductionProgressView(const plat::Rect& frame) : plat::View(frame) { setup(); }

void BHRackProductionProgressView::setup() {
  addIconTextAndBar(*this, "rackProgress", 1, imageView, label, progressView);
}

void BHRackProductionProgressView::layoutSubviews() {
  plat::View::layoutSubviews();
  placeIconTextAndBar(bounds(), *imageView, *label, *progressView, bounds().size.height * 0.35);
  imageView->setImage(plat::Image::named("bh_clock"));
  label->setText(longDurationText(timeLeft + 0.5));
  const double done = std::ceil(timeToComplete) - std::ceil(timeLeft);
  progressView->setProgress(timeToComplete > 0 ? static_cast<float>(done / timeToComplete) : 0.f, false);
}

BHRackView::BHRackView() { setup(); }

BHRackView::BHRackView(const plat::Rect& frame) : plat::View(frame) { setup(); }

void BHRackView::setup() {
  rackImageView = std::make_shared<plat::ImageView>();
  rackImageView->setAccessibilityId("rack.picture");
  rackImageView->setImage(plat::Image::named("rec"));
  rackImageView->setContentMode(plat::ContentMode::AspectFit);
  addSubview(rackImageView);
  for (int tag = 0; tag < 3; ++tag) {
    auto slot = std::make_shared<plat::ImageView>();
    slot->setTag(tag);
    slot->setAccessibilityId("rack.miner." + std::to_string(tag));
    slot->setImage(plat::Image::named("miner_" + std::to_string(tag + 1)));
    slot->setContentMode(plat::ContentMode::AspectFit);
    // An empty slot is the room's tap target that offers a miner: a picture ignores touches unless told.
    slot->setUserInteractionEnabled(true);
    addSubview(slot);
    miners.push_back(slot);
  }
  coinsScrollView = std::make_shared<plat::ScrollView>();
  coinsScrollView->setAccessibilityId("rack.coins");
  addSubview(coinsScrollView);
  for (int i = 0; i < 3; ++i) {
    auto coin = std::make_shared<plat::ImageView>();
    coin->setImage(plat::Image::named("rack_coin"));
    coin->setContentMode(plat::ContentMode::AspectFit);
    coin->setHidden(true);
    coinsScrollView->addSubview(coin);
    coinImageViews.push_back(coin);
  }
  progressView = std::make_shared<BHRackProductionProgressView>();
  progressView->setAccessibilityId("rack.progress");
  progressView->setHidden(true);
  addSubview(progressView);
  adsButtonView = std::make_shared<plat::View>();
  adsButtonView->setAccessibilityId("rack.ad");
  adsButtonView->setHidden(true);
  addSubview(adsButtonView);
  for (auto [button, id, image] : {std::tuple{&adsButton, "rack.ad.play", "rack_ads_button"},
                                   std::tuple{&closeAdsButton, "rack.ad.close", "button_close_normal_vector"}}) {
    *button = std::make_shared<plat::ImageView>();
    (*button)->setAccessibilityId(id);
    (*button)->setImage(plat::Image::namedOrPlaceholder(image, {28, 28}));
    (*button)->setContentMode(plat::ContentMode::AspectFit);
    (*button)->setUserInteractionEnabled(true);
    adsButtonView->addSubview(*button);
  }
}

void BHRackView::layoutSubviews() {
  plat::View::layoutSubviews();
  const double w = bounds().size.width, h = bounds().size.height;
  rackImageView->setFrame(bounds());
  // Three miners stand side by side on the lower shelf; coins lie on the upper one.
  const double slot = w / 3;
  for (const auto& miner : miners) {
    miner->setFrame(plat::Rect(slot * miner->tag(), h * 0.5, slot, h * 0.34));
  }
  coinsScrollView->setFrame(plat::Rect(w * 0.1, h * 0.22, w * 0.8, h * 0.2));
  const double coin = coinsScrollView->bounds().size.height;
  for (size_t i = 0; i < coinImageViews.size(); ++i) {
    coinImageViews[i]->setFrame(plat::Rect(
        coinsScrollView->bounds().size.width / 2 - coin * 1.5 + coin * static_cast<double>(i), 0, coin, coin));
  }
  progressView->setFrame(plat::Rect(w * 0.05, h * 0.8, w * 0.9, h * 0.18));
  // The play button in the offer's lower left, the close cross over its upper right corner.
  const double offer = w * 0.4;
  adsButtonView->setFrame(plat::Rect(w - offer, 0, offer, offer));
  adsButton->setFrame(plat::Rect(0, offer * 0.25, offer * 0.75, offer * 0.75));
  closeAdsButton->setFrame(plat::Rect(offer * 0.55, 0, offer * 0.45, offer * 0.45));
}

bool BHRackView::isPlaceholder(const plat::ImageView& slot) const {
  return std::any_of(emptyMiners.begin(), emptyMiners.end(), [&](const auto& view) { return view.get() == &slot; });
}

bool BHRackView::stands(const plat::ImageView& slot) const { return !slot.isHidden() && !isPlaceholder(slot); }

plat::ImageView* BHRackView::standingMiner() const {
  for (const auto& slot : miners)
    if (stands(*slot)) return slot.get();
  return nullptr;
}

void BHRackView::updateMiners() {
  std::sort(miners.begin(), miners.end(), [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
  emptyMiners.clear();
  if (type) {
    for (const auto& miner : miners) miner->setHidden(true);
    const int64_t count = std::min<int64_t>(BHRackManager::shared().minersCount(*type), 3);
    for (int64_t k = 1; k <= count; ++k) {
      for (const auto& miner : miners)
        if (miner->tag() == k - 1) miner->setHidden(false);
    }
    auto free = std::find_if(miners.begin(), miners.end(), [](const auto& miner) { return miner->isHidden(); });
    if (free != miners.end()) {
      // A slot that worked before the miners changed must not keep playing over the placeholder.
      (*free)->stopAnimating();
      (*free)->setAnimationImages({});
      (*free)->setImage(plat::Image::named("empty_miner"));
      (*free)->setHidden(false);
      emptyMiners.push_back(*free);
    }
  }
  if (isAnimate) animateMiners();
}

void BHRackView::removeGlow() {
  rackImageView->layer().setShadowOpacity(0);
  rackImageView->layer().removeAllAnimations();
}

void BHRackView::startProducingLook() {
  if (isAnimate) return;
  isAnimate = true;
  rackImageView->setImage(plat::Image::named("rec"));
  removeGlow();
  progressView->setHidden(false);
  coinsScrollView->setHidden(true);
  animateMiners();
}

void BHRackView::animateMiners() {
  int i = 0;
  for (const auto& miner : miners) {
    if (!stands(*miner)) continue;
    if (++i > 3) break;
    miner->setAnimationImages(plat::Image::frames("miner_" + std::to_string(i) + "_"));
    miner->setAnimationDuration(0.3);
    miner->startAnimating();
  }
}

void BHRackView::showComplete() {
  for (size_t position = 1; position <= std::min<size_t>(miners.size(), 3); ++position) {
    auto& miner = *miners[position - 1];
    if (isPlaceholder(miner)) continue;
    miner.stopAnimating();
    miner.setAnimationImages({});
    miner.layer().removeAllAnimations();
    miner.setImage(plat::Image::named("miner_" + std::to_string(position)));
  }
  isAnimate = false;
  progressView->setHidden(true);
  if (!type) return;
  auto rack = BHRackManager::shared().rack(*type);
  const bool ready = rack && rack->state == RackState::ready;
  rackImageView->setImage(plat::Image::named(ready ? "rec_complete" : "rec"));
  if (ready) {
    startGlowing(*rackImageView, BHUIConfig::glowColor(), 10);
  } else {
    removeGlow();
  }
  coinsScrollView->setHidden(!ready);
  for (const auto& coin : coinImageViews) coin->setHidden(!ready);
}

void BHRackView::configure(RackType rackType, double timeToComplete, double timeLeft) {
  type = rackType;
  setRestorationId(std::string(rawValue(rackType)));
  progressView->timeToComplete = timeToComplete;
  progressView->timeLeft = timeLeft;
  progressView->setNeedsLayout();
  progressView->layoutIfNeeded();
  if (timeLeft > 0) {
    startProducingLook();
  } else {
    showComplete();
  }
}

void BHRackView::updateAdsButton(bool canShowAd) { adsButtonView->setHidden(!(BHProfile::isUserShown() && canShowAd)); }
